// The Barcode tool through the command table and the mouse, the object it
// makes, its Properties reaching the file, and the apply commands keeping a
// barcode's font.
#include "ViewFixture.h"
#include "designer/view/BarcodeProperties.h"
#include "designer/view/PropertiesWnd.h"
#include "designer/view/ViewCodes.h"
#include "formats/BarcodeSymbology.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <fstream>
#include <iterator>

namespace {

using viewtest::ViewTest;

std::vector<char> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BarcodeToolTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        m_doc.addDefaultFont().m_id = "Second";
        m_doc.defaults().m_currentFont = 1;
    }
};

TEST_F(BarcodeToolTest, ADragMakesACode128OfSampleDataInTheCurrentFont) {
    CDesignView& view = openView();
    ASSERT_TRUE(command(ID_TOOL_BARCODE));
    EXPECT_TRUE(query(ID_TOOL_BARCODE).checked);
    EXPECT_FALSE(query(ID_TOOL_PICK).checked);
    drag({400, 300}, {100, 200}); // from bottom-right: the band is normalised
    ASSERT_EQ(m_doc.objectCount(), 1);
    const CFormObject& made = m_doc.objectAt(0);
    EXPECT_EQ(made.m_kind, KIND_BARCODE);
    EXPECT_EQ(made.m_rect, (FormRect{100, 200, 400, 300}));
    EXPECT_EQ(made.m_style, 1) << "Code 128";
    EXPECT_EQ(formats::BarcodeSymbologyName(made.m_style), "Code 128");
    EXPECT_EQ(made.m_flags, BARCODE_HUMAN_READABLE | BARCODE_QUIET_ZONES);
    EXPECT_EQ(made.m_text, "12345678");
    EXPECT_EQ(made.m_id, IDG_BARCODE);
    EXPECT_EQ(made.m_weight, 1) << "the current font";
    EXPECT_EQ(made.m_color, gdi::RGB(0, 0, 0));
    EXPECT_FALSE(made.isDataField());

    EXPECT_EQ(view.tools().tool(), TOOL_PICK);
    EXPECT_TRUE(query(ID_TOOL_PICK).checked);
    EXPECT_EQ(view.currentObject(), 0);
    EXPECT_TRUE(m_doc.isModified());
    EXPECT_EQ(m_frame.panes[PANE_FONT], "Barcode");
    EXPECT_EQ(m_frame.panes[PANE_FILTER], "All Objects");
    EXPECT_TRUE(messages().empty()) << "a new barcode draws without a refusal";
}

TEST_F(BarcodeToolTest, PropertiesReachTheFileAndTheFormReopensByteForByte) {
    testsupport::ScratchDir dir;
    testsupport::CurrentDirectory cwd(dir.path());
    openView();
    command(ID_TOOL_BARCODE);
    drag({100, 100}, {400, 400});
    command(ID_VIEW_PROPERTIES);
    auto* window = dynamic_cast<CPropertiesDlg*>(m_view->properties().window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Barcode Properties");
    qobject_cast<QComboBox*>(ui::findControl(window, IDC_PROP_SYMBOLOGY))
        ->setCurrentIndex(SymbologyChoiceOf(9));
    window->ChooseListEntry(IDC_PROP_SYMBOLOGY);
    qobject_cast<QComboBox*>(ui::findControl(window, IDC_PROP_ECC))->setCurrentIndex(3);
    window->ChooseListEntry(IDC_PROP_ECC);
    qobject_cast<QPlainTextEdit*>(ui::findControl(window, IDC_PROP_TEXT))->setPlainText("INV-2027-0001");
    window->LeaveField(IDC_PROP_TEXT);
    window->control(IDC_PROP_ID).setText("INVOICE_NO");
    window->LeaveField(IDC_PROP_ID);
    ASSERT_TRUE(messages().empty());

    const auto path = dir / "barcode.tsw";
    m_doc.setPathName(path.string());
    ASSERT_TRUE(m_doc.writeForm());
    CDesignDoc reopened;
    reopened.setPathName(path.string());
    ASSERT_TRUE(reopened.readForm());
    ASSERT_EQ(reopened.objectCount(), 1);
    const CFormObject& barcode = reopened.objectAt(0);
    EXPECT_EQ(barcode.m_kind, KIND_BARCODE);
    EXPECT_EQ(barcode.m_style, 9);
    EXPECT_EQ(formats::BarcodeErrorCorrection(barcode.m_flags), 3);
    EXPECT_EQ(barcode.m_text, "INV-2027-0001");
    EXPECT_EQ(barcode.m_id, "INVOICE_NO");
    const auto again = dir / "again.tsw";
    reopened.setPathName(again.string());
    ASSERT_TRUE(reopened.writeForm());
    EXPECT_EQ(FileBytes(again), FileBytes(path));
}

// The window takes the size of the current object's controls before it is
// placed, and keeps its top-right corner when another kind needs more room.
TEST_F(BarcodeToolTest, PropertiesOpenAtTheViewsTopRightWithTheBarcodesControls) {
    m_doc.addObject(KIND_LINE, {100, 500, 400, 500}, "", IDG_HORZLINE);
    m_doc.addObject(KIND_BARCODE, {100, 100, 400, 200}, NEW_BARCODE_DATA, IDG_BARCODE);
    openView(600, 400);
    m_view->setCurrentObject(0);
    command(ID_VIEW_PROPERTIES);
    QWidget* window = m_view->properties().window()->widget();
    const QPoint corner = viewport()->mapToGlobal(QPoint(viewport()->width(), 0));
    const auto topRight = [window] { return window->frameGeometry().topRight() + QPoint(1, 0); };
    EXPECT_EQ(topRight(), corner);
    m_view->properties().OnPropNotify(PN_SELECT, 1);
    ASSERT_EQ(window->windowTitle(), "Barcode Properties");
    EXPECT_GE(window->width(), window->minimumSizeHint().width()) << "room for the barcode's controls";
    EXPECT_EQ(topRight(), corner);
}

TEST_F(BarcodeToolTest, ApplyCommandsGiveABarcodeFontsNeverLineWeights) {
    m_doc.addObject(KIND_BARCODE, {100, 100, 400, 200}, NEW_BARCODE_DATA, IDG_BARCODE).m_selected = 1;
    m_doc.addObject(KIND_RECTANGLE, {500, 100, 600, 200}, "", IDG_RECTANGLE).m_selected = 1;
    openView();
    m_view->setCurrentObject(0);
    m_doc.defaults().setLineWeight(9);
    ASSERT_TRUE(command(ID_APPLY_LINE_WEIGHT));
    EXPECT_EQ(m_doc.objectAt(0).m_weight, 1) << "still its font";
    EXPECT_EQ(m_doc.objectAt(1).m_weight, 9);
    m_doc.defaults().m_currentFont = 0;
    ASSERT_TRUE(command(ID_APPLY_FONT));
    EXPECT_EQ(m_doc.objectAt(0).m_weight, 0);
    EXPECT_EQ(m_doc.objectAt(1).m_weight, 9);
}

} // namespace
