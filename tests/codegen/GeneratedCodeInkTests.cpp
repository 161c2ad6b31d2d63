// The four choices of generated code for the sample form (every object
// kind, a repeated line): Visual C++ or Visual Basic, through the engine's
// functions or through the ZENTA control. Each runs as it is generated
// (compiled against rvdll.h or the control host's CVBControl.h; Visual
// Basic through vbrun --basic) and draws a page that shares its ink with the
// designer's own picture of the form.
#include "SampleForm.h"
#include "designer/codegen/CodeGenerator.h"
#include "designer/document/PagePicture.h"
#include "engine/draw/DrawContext.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/PainterDevice.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QProcess>
#include <fstream>
#include <gtest/gtest.h>

using namespace codegentest;

namespace {

constexpr int kDpi = 300; // the form's own units: one pixel per form unit
// Leaves room for 2% of either picture's ink to miss the other, such as edge pixels that the two
// drawing paths round differently.
constexpr double kSharedInk = 0.98;

bool Ink(QRgb pixel) {
    // The mask drops the alpha byte, so anything short of pure white counts as ink, even a faint
    // grey edge pixel.
    return (pixel & 0xFFFFFF) != 0xFFFFFF;
}

struct InkShare {
    double ofProgram; // of the program's ink, the part the designer's picture has too
    double ofDesigner;
};

// Walks the designer's size over both pictures and reads each row as 32-bit pixels. The caller
// must therefore pass pictures of equal size in a 32-bit format; ExpectSharedInk checks the size,
// and the Run helpers convert the format.
InkShare Share(const QImage& program, const QImage& designer) {
    long both = 0, programInk = 0, designerInk = 0;
    for (int y = 0; y < designer.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(program.constScanLine(y));
        const auto* d = reinterpret_cast<const QRgb*>(designer.constScanLine(y));
        for (int x = 0; x < designer.width(); ++x) {
            programInk += Ink(p[x]);
            designerInk += Ink(d[x]);
            both += Ink(p[x]) && Ink(d[x]);
        }
    }
    // Two shares are needed because one alone misses half the errors. With 1000 ink pixels in the
    // program's picture, 1100 in the designer's and 990 in both, the shares are 0.99 and 0.90: the
    // program draws little that is wrong but leaves something out. A picture without ink scores
    // 0.0, so a blank page fails instead of dividing by zero.
    return {programInk ? double(both) / programInk : 0.0, designerInk ? double(both) / designerInk : 0.0};
}

class GeneratedCodeInk : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = new testsupport::ScratchDir();
        CDesignDoc doc;
        BuildSampleForm(doc, Bitmap());
        CDrawContext recorder(DrawVariant::Designer);
        const PagePicture picture = RecordPagePicture(recorder, doc, 1.0f, false);
        // At 300 dots per inch this is 850 * 300 / 100 = 2550 by 11 * 300 = 3300 pixels.
        // Multiplying before dividing keeps the 8.5 inches exact in integers.
        s_designer = new QImage(850 * kDpi / 100, 11 * kDpi, QImage::Format_RGB32);
        s_designer->fill(Qt::white);
        gdi::PainterDevice dc(s_designer);
        gdi::PlayMetaFile(dc, picture.metafile);
    }
    static void TearDownTestSuite() {
        delete s_designer;
        delete s_dir;
    }
    static std::string Bitmap() { return testsupport::dataFile("codegen/yellow8x8.bmp").string(); }

    // The program gets the PNG path and the resolution as its two arguments. If it writes no
    // picture, the image loaded here is null and fails the size check in ExpectSharedInk.
    static QImage RunCompiled(const char* program, const std::string& name) {
        const std::string png = (*s_dir / (name + ".png")).string();
        QProcess process;
        process.start(program, {QString::fromStdString(png), QString::number(kDpi)});
        process.waitForFinished(60000);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    }

    // Generates the Basic source in the test itself, from a fresh copy of the form, because the
    // interface choice is part of the document's code options. Preview code is switched on so that
    // the run produces a page image to compare.
    static QImage RunBasic(std::uint16_t interface, const std::string& name) {
        CDesignDoc doc;
        BuildSampleForm(doc, Bitmap());
        doc.codeOptions().m_optionBits =
            CODE_VISUAL_BASIC | interface | CODE_ADD_COMMENTS | CODE_ADD_LINE_FEEDS;
        doc.codeOptions().m_addPreviewCode = 1;
        const std::filesystem::path program = *s_dir / (name + ".bas");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before vbrun opens it. Binary mode keeps the generated line ends as they are.
        std::ofstream(program, std::ios::binary) << codegen::GenerateCode(doc);
        const std::filesystem::path pages = *s_dir / name;
        QProcess process;
        process.start(VBRUN_PROGRAM,
                      {"--basic", QString::fromStdString(program.string()), "--pages",
                       QString::fromStdString(pages.string()), "--control-path", TESSERA_CONTROL_PLUGIN_DIR});
        process.waitForFinished(60000);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        EXPECT_FALSE(std::filesystem::exists(pages / "page-2.png")) << "one page previewed";
        return QImage(QString::fromStdString((pages / "page-1.png").string()))
            .convertToFormat(QImage::Format_RGB32);
    }

    static void ExpectSharedInk(const QImage& page) {
        // Must come before Share, which would read past the end of a smaller picture.
        ASSERT_EQ(page.size(), s_designer->size());
        const InkShare share = Share(page, *s_designer);
        RecordProperty("inkOfProgramShared", std::to_string(share.ofProgram));
        RecordProperty("inkOfDesignerShared", std::to_string(share.ofDesigner));
        EXPECT_GE(share.ofProgram, kSharedInk);
        EXPECT_GE(share.ofDesigner, kSharedInk);
    }

    static testsupport::ScratchDir* s_dir;
    static QImage* s_designer;
};

testsupport::ScratchDir* GeneratedCodeInk::s_dir = nullptr;
QImage* GeneratedCodeInk::s_designer = nullptr;

TEST_F(GeneratedCodeInk, VisualCppThroughTheEngine) {
    ExpectSharedInk(RunCompiled(GENERATED_FORM_PROGRAM, "cpp-dll"));
}

TEST_F(GeneratedCodeInk, VisualCppThroughTheControl) {
    ExpectSharedInk(RunCompiled(CONTROL_HOST_PROGRAM, "cpp-control"));
}

TEST_F(GeneratedCodeInk, VisualBasicThroughTheEngine) {
    ExpectSharedInk(RunBasic(CODE_DLL_INTERFACE, "vb-dll"));
}

TEST_F(GeneratedCodeInk, VisualBasicThroughTheControl) {
    ExpectSharedInk(RunBasic(CODE_VBX_INTERFACE, "vb-control"));
}

} // namespace
