// The whole road from the designer's files to paper: a form made with the
// document library (its form, data template and font list files), its fixed
// content recorded as a metafile, and a C program that merges them, fills
// fields by number and I.D. and prints to PDF, read back as text.
#include "EngineFiles.h"
#include "designer/document/DesignDoc.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/MetafileRecorder.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The form's fixed content, everything but its data fields, drawn as the
// designer lays it out: a metafile of the whole page in form units.
bool RecordFixedContent(const CDesignDoc& doc, const std::filesystem::path& path) {
    gdi::MetafileRecorder recorder;
    recorder.SetWindowOrg(0, 0);
    recorder.SetWindowExt(static_cast<int>(doc.pageWidth() * doc.resolution()),
                          static_cast<int>(doc.pageHeight() * doc.resolution()));
    for (int i = 0; i < doc.objectCount(); ++i) {
        const CFormObject& object = doc.objectAt(i);
        if (object.isLine()) {
            recorder.MoveTo(object.lineStart().x, object.lineStart().y);
            recorder.LineTo(object.lineEnd().x, object.lineEnd().y);
        } else if (object.isText() && !object.isDataField()) {
            const CFontEntry* entry = doc.fontOf(object);
            if (entry == nullptr)
                return false;
            gdi::LogFont font;
            font.height = -static_cast<int>(std::lround(entry->m_pointSize * doc.resolution() / 72.0));
            font.weight = entry->fontWeight();
            font.faceName = entry->m_faceName;
            gdi::SelectedObject selected(recorder, gdi::CreateFontIndirect(font));
            recorder.TextOut(object.m_rect.x1, object.m_rect.y1, object.m_text);
        }
    }
    return recorder.Close().CopyTo(path.string());
}

// An invoice form: a heading and a rule, a customer field and a total field.
// The font list is named by a Windows path, as a form made there would name
// it; both the designer and the engine fall back to its bare name here.
void BuildInvoiceForm(CDesignDoc& doc) {
    doc.deleteAllFonts();
    CFontEntry body;
    body.m_faceName = "Liberation Sans";
    body.m_id = "Body";
    body.m_weightCode = 2;
    doc.fonts().append(body);
    doc.setFontListPath("C:\\FORMS\\INVOICE.TFL");

    doc.addObject(KIND_TEXT, {300, 150, 1500, 210}, "INVOICE FORM", IDG_TEXT);
    doc.addObject(KIND_LINE, {300, 260, 2250, 260}, "", IDG_HORZLINE);
    CFormObject& customer = doc.addObject(KIND_TEXT, {300, 600, 1500, 660}, "Customer name", "Customer");
    customer.m_flags |= TEXT_DATA_FIELD;
    CFormObject& total = doc.addObject(KIND_TEXT, {300, 900, 1500, 960}, "0.00", "Total");
    total.m_flags |= TEXT_DATA_FIELD;
}

TEST(EndToEndTest, CProgramPrintsDesignedFormAndFieldValuesToPdf) {
    testsupport::ScratchDir dir;
    {
        testsupport::CurrentDirectory inFormsDirectory(dir.path());
        CDesignDoc doc;
        BuildInvoiceForm(doc);
        doc.setPathName("invoice.tsw");
        ASSERT_TRUE(doc.writeForm());
        ASSERT_TRUE(doc.writeFontList());
        ASSERT_TRUE(doc.writeDataTemplate("invoice.tf"));
        ASSERT_TRUE(RecordFixedContent(doc, dir / "invoice.wmf"));
        ASSERT_EQ(doc.fieldNumberOf(2), 1);
    }
    ASSERT_TRUE(std::filesystem::exists(dir / "INVOICE.TFL"));

    QProcess program;
    program.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TESSERA_PRINT_TO_PDF", QString::fromStdString((dir / "job-%d.pdf").string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(INVOICE_PRINT_PROGRAM, {"invoice.tf", "invoice.wmf"});
    ASSERT_TRUE(program.waitForFinished(60000));
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    const std::filesystem::path pdf = dir / "job-1.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = enginefiles::PdfText(pdf);
    EXPECT_NE(text.find("INVOICE FORM"), std::string::npos) << text;
    EXPECT_NE(text.find("ACME Tools Ltd"), std::string::npos) << text;
    EXPECT_NE(text.find("1234.50"), std::string::npos) << text;
    // Filled fields replace their sample texts.
    EXPECT_EQ(text.find("Customer name"), std::string::npos) << text;
    EXPECT_EQ(text.find("0.00"), std::string::npos) << text;
}

} // namespace
