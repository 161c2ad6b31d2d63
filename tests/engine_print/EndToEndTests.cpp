// The whole road from a C program: a templated page with a merged form,
// fields filled by number and I.D., printed to PDF and read back as text.
#include "EngineFiles.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/MetafileRecorder.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

using namespace enginefiles;

namespace {

// The form's fixed content as the designer exports it: a metafile of the
// whole page in 300 dots per inch.
void WriteFormMetafile(const std::filesystem::path& path) {
    gdi::MetafileRecorder recorder;
    recorder.SetWindowOrg(0, 0);
    recorder.SetWindowExt(2550, 3300);
    gdi::LogFont font;
    font.height = -50;
    font.weight = gdi::FW_BOLD;
    font.faceName = "Liberation Sans";
    {
        gdi::SelectedObject selected(recorder, gdi::CreateFontIndirect(font));
        recorder.TextOut(300, 150, "INVOICE FORM");
        recorder.MoveTo(300, 260);
        recorder.LineTo(2250, 260);
    }
    ASSERT_TRUE(recorder.Close().CopyTo(path.string()));
}

std::string PdfText(const std::filesystem::path& pdf) {
    QProcess process;
    process.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    if (!process.waitForFinished(30000))
        return {};
    return process.readAllStandardOutput().toStdString();
}

TEST(EndToEndTest, CProgramPrintsFormAndFieldValuesToPdf) {
    testsupport::ScratchDir dir;
    WriteFile(dir / "LIST.TFL", FontListBytes({FontRecord{"Liberation Sans", "Body"}}));
    FieldRecord customer;
    customer.text = "Customer name";
    customer.id = "Customer";
    FieldRecord total;
    total.text = "0.00";
    total.id = "Total";
    total.y1 = 900;
    total.y2 = 960;
    WriteFile(dir / "invoice.tf", TemplateBytes("C:\\FORMS\\LIST.TFL", {customer, total}));
    WriteFormMetafile(dir / "invoice.wmf");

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
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("INVOICE FORM"), std::string::npos) << text;
    EXPECT_NE(text.find("ACME Tools Ltd"), std::string::npos) << text;
    EXPECT_NE(text.find("1234.50"), std::string::npos) << text;
    EXPECT_EQ(text.find("Customer name"), std::string::npos) << text;
}

} // namespace
