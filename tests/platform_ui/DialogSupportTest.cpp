/*
 * Runs modal dialogs without a user. DoModal loads the members into the controls through
 * DoDataExchange, then runs the script queued beforehand, or accepts the initial values when there
 * is none. OK runs the same DoDataExchange in the other direction and closes the dialog if the
 * fields are valid; Cancel leaves the members as they were. Controls are found by number, so the
 * ids set in a dialog's constructor must match those used in its exchange.
 */
#include "platform/ui/DialogSupport.h"

#include "ScriptedFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace ui;

namespace {

// A dialog shaped like the print options: copies 1..999, a float, a flag.
class CopiesDialog : public ModalDialog {
public:
    std::int16_t m_copies = 1;
    float m_horizontal = 0.0f;
    bool m_allPages = true;

    CopiesDialog() : ModalDialog(nullptr, "Print Options") {
        auto* layout = new QVBoxLayout(this);
        auto* copies = new QLineEdit(this);
        setControlId(copies, 1082);
        layout->addWidget(copies);
        auto* horizontal = new QLineEdit(this);
        setControlId(horizontal, 1078);
        layout->addWidget(horizontal);
        auto* all = new QCheckBox("Print All Pages", this);
        setControlId(all, 1068);
        layout->addWidget(all);
        addOkCancelButtons();
    }

    // Gives null when the id is unknown or belongs to a control that is not a line edit.
    QLineEdit* edit(int id) { return qobject_cast<QLineEdit*>(findControl(this, id)); }

protected:
    // Serves both loading and saving, so each member is tied to its control and range in one
    // place.
    void DoDataExchange(DataExchange& dx) override {
        dx.Text(control(1082), m_copies, 1, 999);
        dx.Text(control(1078), m_horizontal);
        dx.Check(control(1068), m_allPages);
    }
};

} // namespace

TEST(ControlIds, FindControlReachesNestedControlsByTheirId) {
    QWidget dialog;
    auto* group = new QWidget(&dialog);
    auto* nested = new QLineEdit(group);
    auto* label = new QLabel("inches", &dialog);
    setControlId(nested, 1071);
    setControlId(label, 1080);
    EXPECT_EQ(findControl(&dialog, 1071), nested);
    EXPECT_EQ(findControl(&dialog, 1080), label);
    EXPECT_EQ(findControl(&dialog, 1072), nullptr);
    // Widgets without an id report 0, so a search for 0 must find nothing; otherwise it would
    // match the unnumbered group.
    EXPECT_EQ(findControl(&dialog, 0), nullptr);
    EXPECT_EQ(controlId(nested), 1071);
    EXPECT_EQ(controlId(group), 0);
}

TEST(WidgetFields, ReadAndWriteEachKindOfControl) {
    QLineEdit edit;
    QComboBox combo;
    combo.setEditable(true);
    QLabel label;
    QCheckBox check;
    WidgetField(&edit).setText("0.500");
    WidgetField(&combo).setText("Arial");
    WidgetField(&label).setText("centimeters");
    WidgetField(&check).setChecked(true);
    EXPECT_EQ(edit.text(), QString("0.500"));
    EXPECT_EQ(WidgetField(&combo).text(), "Arial");
    EXPECT_EQ(label.text(), QString("centimeters"));
    EXPECT_TRUE(WidgetField(&check).checked());
    // QLineEdit cuts text that exceeds a new limit, so this comes after the check of "0.500".
    WidgetField(&edit).setMaxLength(3);
    EXPECT_EQ(edit.maxLength(), 3);
    EXPECT_EQ(WidgetField(nullptr).text(), ""); // a missing control reads empty
}

using ModalDialogTest = ScriptedServicesFixture;

TEST_F(ModalDialogTest, OkWithABadValueKeepsTheDialogOpenUntilCorrected) {
    CopiesDialog dialog;
    dialog.m_copies = 2;
    // The script has to be queued before DoModal, which runs it while the dialog is open.
    scripted().queueDialog([](ModalDialog& shown) {
        auto& d = static_cast<CopiesDialog&>(shown);
        EXPECT_EQ(d.edit(1082)->text(), QString("2")); // loaded before the dialog ran
        d.edit(1082)->setText("0");
        d.edit(1078)->setText("0.5");
        // 0 is below the minimum of 1, so this click shows the message and leaves the result at 0.
        // The later PressButton finds 3 in the field and closes the dialog.
        QTest::mouseClick(findControl(&d, IDOK), Qt::LeftButton);
        EXPECT_EQ(d.result(), 0) << "still open";
        EXPECT_EQ(d.edit(1082)->selectedText(), QString("0")) << "bad text selected for retyping";
        d.edit(1082)->setText("3");
        d.PressButton(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_copies, 3);
    EXPECT_FLOAT_EQ(dialog.m_horizontal, 0.5f);
    EXPECT_EQ(scripted().messageTexts(),
              std::vector<std::string>{"Please enter an integer between 1 and 999."});
    EXPECT_EQ(scripted().dialogCaptions(), std::vector<std::string>{"Print Options"});
}

TEST_F(ModalDialogTest, CancelAndEscapeLeaveTheMembersAlone) {
    // The unary plus turns each lambda into a plain function pointer; without it the two would
    // have different types and could not share one list.
    for (auto close :
         {+[](ModalDialog& d) { d.PressButton(IDCANCEL); }, +[](ModalDialog& d) { d.reject(); }}) {
        CopiesDialog dialog;
        scripted().queueDialog([close](ModalDialog& d) {
            // 9 is a valid count, so it would show up in m_copies if closing read the controls.
            static_cast<CopiesDialog&>(d).edit(1082)->setText("9");
            close(d);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.m_copies, 1);
    }
}

TEST_F(ModalDialogTest, WithoutAScriptTheDialogTakesItsInitialValues) {
    CopiesDialog dialog;
    dialog.m_copies = 4;
    dialog.m_allPages = false;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_copies, 4);
    EXPECT_FALSE(dialog.m_allPages);

    CopiesDialog invalid;
    invalid.m_copies = 0; // refused by its own range: the headless run cancels
    EXPECT_EQ(invalid.DoModal(), IDCANCEL);
    EXPECT_EQ(scripted().messages().size(), 1u);
}
