// The barcode form's generated code run as a user would run it: the Visual
// C++ compiled against rvdll.h, the Visual Basic through vbrun --basic. Each
// symbol on the page is read back by zbarimg at 300 and 600 dots per inch,
// the data field leaves its place blank, and both languages draw the same
// page.
#include "SampleForm.h"
#include "designer/codegen/CodeGenerator.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <fstream>
#include <gtest/gtest.h>

using namespace codegentest;

namespace {

// Room around a symbol, in form units: white to the scanner, clear of the
// next symbol.
constexpr int kMargin = 150;

std::string Output(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode != nullptr) {
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    std::string output = process.readAllStandardOutput().toStdString();
    while (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    return output;
}

class GeneratedBarcodeCode : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::make_unique<testsupport::ScratchDir>();
        // A letter page at 600 dpi is past Qt's default limit of 128 MB.
        QImageReader::setAllocationLimit(256);
    }

    QImage RunCpp(int dpi) {
        const std::string png = (*m_dir / ("cpp-" + std::to_string(dpi) + ".png")).string();
        int exitCode = -1;
        Output(BARCODE_FORM_PROGRAM, {QString::fromStdString(png), QString::number(dpi)}, &exitCode);
        EXPECT_EQ(exitCode, 0);
        return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    }

    QImage RunBasic() {
        CDesignDoc doc;
        BuildBarcodeForm(doc);
        doc.codeOptions().m_optionBits =
            CODE_VISUAL_BASIC | CODE_DLL_INTERFACE | CODE_ADD_COMMENTS | CODE_ADD_LINE_FEEDS;
        doc.codeOptions().m_addPreviewCode = 1; // vbrun writes the previewed pages
        const std::filesystem::path program = *m_dir / "barcodes.bas";
        std::ofstream(program, std::ios::binary) << codegen::GenerateCode(doc);
        QProcess process;
        process.start(VBRUN_PROGRAM, {"--basic", QString::fromStdString(program.string()), "--pages",
                                      QString::fromStdString((*m_dir / "vb").string())});
        process.waitForFinished(60000);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QImage(QString::fromStdString((*m_dir / "vb" / "page-1.png").string()))
            .convertToFormat(QImage::Format_RGB32);
    }

    // The part of the page around a place (form units at 300 per inch).
    static QImage Around(const QImage& page, int dpi, const FormRect& place) {
        const auto px = [dpi](int units) { return units * dpi / 300; };
        return page.copy(px(place.x1 - kMargin), px(place.y1 - kMargin),
                         px(place.x2 - place.x1 + 2 * kMargin), px(place.y2 - place.y1 + 2 * kMargin));
    }

    std::string Scan(const QImage& image, const std::string& name) {
        const std::string png = (*m_dir / (name + ".png")).string();
        EXPECT_TRUE(image.save(QString::fromStdString(png)));
        return Output("zbarimg", {"--quiet", "--raw", QString::fromStdString(png)});
    }

    static long Ink(const QImage& image) {
        long ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                ink += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            }
        }
        return ink;
    }

    std::unique_ptr<testsupport::ScratchDir> m_dir;
};

TEST_F(GeneratedBarcodeCode, VisualCppSymbolsScanAt300And600Dpi) {
    for (const int dpi : {300, 600}) {
        const QImage page = RunCpp(dpi);
        ASSERT_EQ(page.size(), QSize(85 * dpi / 10, 11 * dpi)) << dpi;
        const std::string at = "-" + std::to_string(dpi);
        EXPECT_EQ(Scan(Around(page, dpi, BarcodePlaces::code128), "code128" + at), kCode128Data) << dpi;
        EXPECT_EQ(Scan(Around(page, dpi, BarcodePlaces::qrCode), "qr" + at), kQrCodeData) << dpi;
        EXPECT_EQ(Ink(Around(page, dpi, BarcodePlaces::dataField)), 0) << "the template draws the field";
    }
}

TEST_F(GeneratedBarcodeCode, VisualBasicDrawsTheSamePage) {
    const QImage basic = RunBasic();
    const QImage cpp = RunCpp(300);
    ASSERT_EQ(basic.size(), cpp.size());
    EXPECT_GT(Ink(Around(basic, 300, BarcodePlaces::code128)), 0);
    EXPECT_TRUE(basic == cpp) << "the same calls draw the same page";
}

} // namespace
