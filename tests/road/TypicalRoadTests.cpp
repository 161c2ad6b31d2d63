// The typical road, walked with the real pieces: an invoice drawn in the
// designer, saved, its fixed content exported as a metafile and its data
// template written by the designer's own commands; then the engine's C
// interface merges the two, fills the fields by number and by I.D., draws
// the page into a PNG and prints it to PDF. The engine's page must carry the
// same ink as the designer's own picture of the form.
#include "designer/app/CommandIds.h"
#include "designer/app/DesignApp.h"
#include "designer/app/MainFrame.h"
#include "designer/document/DataTemplateFile.h"
#include "designer/document/DesignDoc.h"
#include "designer/document/PagePicture.h"
#include "designer/view/DesignView.h"
#include "engine/draw/DrawContext.h"
#include "engine/include/rvdll.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/OutputSurface.h"
#include "platform/ui/ScriptedServices.h"
#include "tests/engine_print/EngineFiles.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QRect>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

namespace {

constexpr int PAGE_PIXELS_WIDE = 850; // 8.5 x 11 in at 100 dpi
constexpr int PAGE_PIXELS_HIGH = 1100;
constexpr int PAGE_DPI = 100;

bool isInk(QRgb pixel) {
    return qGray(pixel) < 160;
}

// Ink of an image inside a rectangle: its bounding box and its pixel count.
struct Ink {
    QRect box;
    int pixels = 0;
};

Ink inkIn(const QImage& image, const QRect& area) {
    Ink ink;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (isInk(image.pixel(x, y))) {
                ink.box |= QRect(x, y, 1, 1);
                ++ink.pixels;
            }
    return ink;
}

// Pixels inked in both images over those inked in either.
double sharedInk(const QImage& a, const QImage& b) {
    int both = 0, either = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool inA = isInk(a.pixel(x, y));
            const bool inB = isInk(b.pixel(x, y));
            both += inA && inB;
            either += inA || inB;
        }
    return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pixel rectangle of a form rectangle (300 units per inch) on the 100 dpi page.
QRect onPage(const FormRect& r) {
    return QRect(QPoint(r.x1 / 3, r.y1 / 3), QPoint(r.x2 / 3, r.y2 / 3));
}

class TypicalRoadTest : public ::testing::Test {
protected:
    TypicalRoadTest() : m_cwd(m_dir.path()) {
        auto scripted = std::make_unique<ui::ScriptedServices>();
        m_services = scripted.get();
        m_previousServices = ui::setServices(std::move(scripted));
    }
    ~TypicalRoadTest() override {
        RVEXITINSTANCE();
        m_app.reset();
        ui::setServices(std::move(m_previousServices));
    }

    // The invoice: a heading, a rule under it, a box around the lines, a
    // vertical divider, labels, and two data fields whose sample texts the
    // engine must replace.
    void drawInvoice() {
        m_app = std::make_unique<CDesignApp>(*static_cast<QApplication*>(QApplication::instance()));
        ASSERT_TRUE(m_app->InitInstance());
        CDesignDoc& doc = m_app->document();
        doc.fonts().at(0).m_faceName = "Liberation Sans";
        doc.fonts().at(0).m_pointSize = 14.0f;
        doc.addObject(KIND_TEXT, {300, 150, 1500, 230}, "INVOICE FORM", IDG_TEXT);
        doc.addObject(KIND_LINE, {300, 260, 2250, 260}, "", IDG_HORZLINE);
        doc.addObject(KIND_RECTANGLE, {300, 450, 2250, 1050}, "", IDG_RECTANGLE);
        doc.addObject(KIND_LINE, {1200, 450, 1200, 1050}, "", IDG_VERTLINE);
        doc.addObject(KIND_TEXT, {360, 500, 1100, 580}, "Bill to:", IDG_TEXT);
        doc.addObject(KIND_TEXT, {1260, 500, 2000, 580}, "Amount due:", IDG_TEXT);
        CFormObject& customer = doc.addObject(KIND_TEXT, m_customerRect, "Customer name", "Customer");
        customer.m_flags |= TEXT_DATA_FIELD;
        CFormObject& total = doc.addObject(KIND_TEXT, m_totalRect, "0.00", "Total");
        total.m_flags |= TEXT_DATA_FIELD;
        m_app->view().OnUpdate(0);
    }

    // Save, export the fixed content and the data template with the
    // designer's commands, answering their file dialogs.
    void saveAndExport() {
        CMainFrame& frame = m_app->frame();
        m_services->queueFileName((m_dir / "invoice.tfl").string());
        ASSERT_TRUE(frame.OnCommand(ID_FONTS_SAVE_LIST_AS));
        m_services->queueFileName((m_dir / "invoice.tsw").string());
        ASSERT_TRUE(frame.OnCommand(ID_FILE_SAVE_AS));
        m_services->queueFileName((m_dir / "invoice.wmf").string());
        ASSERT_TRUE(frame.OnCommand(ID_CREATE_METAFILE));
        m_services->queueFileName((m_dir / "invoice.tf").string());
        ASSERT_TRUE(frame.OnCommand(ID_FILE_CREATE_TEMPLATE));
        EXPECT_TRUE(m_services->messageTexts().empty());
    }

    // A page of the invoice in a new engine instance, the form merged.
    void openEnginePage() {
        ASSERT_EQ(RVINITINSTANCE(0, "Invoice"), 1);
        ASSERT_NE(RVADDPAGE(file("invoice.tf").c_str(), "Invoice 1", 8.5f, 11.0f, 300, 0), RV_HDC{0});
        ASSERT_NE(RVMERGETSWFORM(file("invoice.wmf").c_str()), RV_HMETAFILE{0});
    }

    QImage drawEnginePage(const std::string& name) {
        const RV_HDC png = RVCREATEPNGDC(file(name).c_str(), PAGE_PIXELS_WIDE, PAGE_PIXELS_HIGH, PAGE_DPI);
        EXPECT_NE(png, RV_HDC{0});
        const RV_RECT whole{0, 0, PAGE_PIXELS_WIDE, PAGE_PIXELS_HIGH};
        EXPECT_EQ(RVDRAWPAGE(png, &whole, 1), 1);
        EXPECT_EQ(RVCLOSEDC(png), 1);
        return QImage(QString::fromStdString(file(name))).convertToFormat(QImage::Format_RGB32);
    }

    // The designer's own picture of the page with its data fields showing
    // their sample texts, unframed and unshaded, as an unfilled page prints
    // them; played to fill an image of the engine page's size.
    QImage designerPicture() {
        DesignSettings& display = m_app->document().defaults();
        display.m_drawFieldOutline = 0;
        display.m_shadeFieldArea = 0;
        display.m_textDisplayOption = FIELD_SHOW_SAMPLE_TEXT;
        CDrawContext recorder{DrawVariant::Designer};
        const PagePicture picture = RecordPagePicture(recorder, m_app->document(), 1.0f, true);
        EXPECT_FALSE(picture.missingFont);
        auto surface =
            gdi::OutputSurface::CreatePng(file("designer.png"), PAGE_PIXELS_WIDE, PAGE_PIXELS_HIGH, PAGE_DPI);
        surface->dc().SetMapMode(gdi::MM_ANISOTROPIC);
        surface->dc().SetViewportExt(PAGE_PIXELS_WIDE, PAGE_PIXELS_HIGH);
        EXPECT_TRUE(gdi::PlayMetaFile(surface->dc(), picture.metafile));
        EXPECT_TRUE(surface->Finish());
        return QImage(QString::fromStdString(file("designer.png"))).convertToFormat(QImage::Format_RGB32);
    }

    std::string file(const std::string& name) const { return (m_dir / name).string(); }

    const FormRect m_customerRect{360, 650, 1150, 730};
    const FormRect m_totalRect{1260, 650, 2200, 730};
    testsupport::ScratchDir m_dir;
    testsupport::CurrentDirectory m_cwd;
    ui::ScriptedServices* m_services = nullptr;
    std::unique_ptr<ui::Services> m_previousServices;
    std::unique_ptr<CDesignApp> m_app;
};

TEST_F(TypicalRoadTest, DesignedInvoiceIsFilledDrawnAndPrinted) {
    drawInvoice();
    saveAndExport();
    ASSERT_FALSE(HasFailure());

    // The saved form reads back whole.
    CDesignDoc reread;
    reread.setPathName(file("invoice.tsw"));
    ASSERT_TRUE(reread.readForm());
    EXPECT_EQ(reread.objectCount(), m_app->document().objectCount());
    EXPECT_EQ(reread.dataFieldCount(), 2);
    const std::string listing = readText(FieldListingPath(file("invoice.tf")));
    EXPECT_NE(listing.find("Customer"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Total"), std::string::npos) << listing;

    // Before any field is filled the engine's page shows the fields' sample
    // texts over the fixed content, each object where the designer draws it.
    openEnginePage();
    const QImage blank = drawEnginePage("blank.png");
    const QImage designer = designerPicture();
    ASSERT_EQ(blank.size(), designer.size());
    EXPECT_GE(sharedInk(blank, designer), 0.98);
    const CDesignDoc& doc = m_app->document();
    for (int i = 0; i < doc.objectCount(); ++i) {
        const CFormObject& object = doc.objectAt(i);
        const QRect area = onPage(object.m_rect).adjusted(-6, -6, 6, 6);
        const Ink engineInk = inkIn(blank, area);
        const Ink designerInk = inkIn(designer, area);
        ASSERT_GT(designerInk.pixels, 0) << "object " << i;
        for (const auto& [engineEdge, designerEdge] :
             {std::pair{engineInk.box.left(), designerInk.box.left()},
              std::pair{engineInk.box.top(), designerInk.box.top()},
              std::pair{engineInk.box.right(), designerInk.box.right()},
              std::pair{engineInk.box.bottom(), designerInk.box.bottom()}})
            EXPECT_NEAR(engineEdge, designerEdge, 2) << "object " << i;
    }
    RVEXITINSTANCE();

    // Filled by number and by I.D., drawn and printed.
    openEnginePage();
    EXPECT_EQ(RVFILLFIELDNUMBER(1, "ACME Tools Ltd"), 1);
    EXPECT_EQ(RVFILLFIELDID("Total", "1234.50"), 1);
    const QImage filled = drawEnginePage("filled.png");
    EXPECT_GT(inkIn(filled, onPage(m_customerRect).adjusted(-6, -6, 6, 6)).pixels, 0);
    EXPECT_GT(inkIn(filled, onPage(m_totalRect).adjusted(-6, -6, 6, 6)).pixels, 0);

    // The engine shares the process's services: print through the real
    // printer seam, which writes numbered PDFs when told to.
    qputenv("TESSERA_PRINT_TO_PDF", QByteArray::fromStdString(file("job-%d.pdf")));
    std::unique_ptr<ui::Services> scripted = ui::setServices(std::move(m_previousServices));
    EXPECT_EQ(RVSETPRINTDIALOG(0), 1);
    RVPRINTONLY();
    m_previousServices = ui::setServices(std::move(scripted));
    qunsetenv("TESSERA_PRINT_TO_PDF");
    const std::string text = enginefiles::PdfText(m_dir / "job-1.pdf");
    for (const char* expected : {"INVOICE FORM", "Bill to:", "Amount due:", "ACME Tools Ltd", "1234.50"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    for (const char* replaced : {"Customer name", "0.00"})
        EXPECT_EQ(text.find(replaced), std::string::npos) << replaced << " in\n" << text;
}

} // namespace
