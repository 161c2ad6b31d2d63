// vbrun --basic as a program runs it: the engine's exports with and without
// Declare lines, Me.hWnd, a ZENTA named Zenta1 whose events call the
// program's handlers, pages written with --pages, and the exit status and
// message of a faulty program.
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

struct Result {
    int exitCode;
    std::string out;
    std::string err;
};

class BasicCommand : public ::testing::Test {
protected:
    Result Run(const std::string& program, bool pages = true) {
        const std::filesystem::path file = m_dir / "program.bas";
        std::ofstream(file, std::ios::binary) << program;
        QStringList arguments{"--basic", QString::fromStdString(file.string()), "--control-path",
                              TESSERA_CONTROL_PLUGIN_DIR};
        if (pages)
            arguments << "--pages" << QString::fromStdString((m_dir / "pages").string());
        QProcess process;
        process.setWorkingDirectory(QString::fromStdString(m_dir.path().string()));
        process.start(VBRUN_PROGRAM, arguments);
        process.waitForFinished(60000);
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }
    QImage Page(int n) {
        return QImage(
            QString::fromStdString((m_dir / "pages" / ("page-" + std::to_string(n) + ".png")).string()));
    }

    testsupport::ScratchDir m_dir;
};

TEST_F(BasicCommand, DllCodeRunsWithAndWithoutDeclarations) {
    const Result result =
        Run(R"(Declare Function rvDrawLine Lib "RVDLL" (ByVal x1 As Single, ByVal y1 As Single, _
    ByVal x2 As Single, ByVal y2 As Single) As Integer
success% = rvInitInstance(Me.hWnd, "Two pages")
For page% = 1 To 2
    success% = rvAddPage("", "Page", 2.0, 1.0, 100, False)
    Call rvSetLineColor(RGB(255, 0, 0))
    Call rvSetLineWeight(5)
    success% = rvDrawLine(0.5, 0.5 * page%, 1.5, 0.5 * page%)
    Debug.Print "page "; page%; " drawn "; success%
Next page%
Call rvPreviewWindow
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "page 1 drawn 1\npage 2 drawn 1\n");
    const QImage first = Page(1), second = Page(2);
    ASSERT_EQ(first.size(), QSize(200, 100)) << "at the page's resolution";
    EXPECT_EQ(first.pixel(100, 50) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(second.pixel(100, 50) & 0xFFFFFF, 0xFFFFFFu) << "the second page's line is lower";
}

TEST_F(BasicCommand, ControlCodeGetsAZentaWhoseEventsCallTheHandlers) {
    const Result result = Run(R"(Sub Zenta1_PreviewClosing()
    Debug.Print "closing; title was "; Zenta1.DocTitle
End Sub
Zenta1.DocTitle = "Control"
Zenta1.CreateDocument = True
Zenta1.PaperWidth = 1.0
Zenta1.PaperHeight = 1.0
Zenta1.Resolution = 50
Zenta1.CreatePage = True
Zenta1.FaceColor = RGB(0, 0, 255)
Zenta1.EdgeColor = RGB(0, 0, 255)
Zenta1.XPos = 0.2: Zenta1.YPos = 0.2: Zenta1.X2 = 0.8: Zenta1.Y2 = 0.8
Zenta1.FillRectangle = True
Zenta1.Preview = True
Debug.Print "after"
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "closing; title was Control\nafter\n");
    ASSERT_EQ(Page(1).size(), QSize(50, 50));
    EXPECT_EQ(Page(1).pixel(25, 25) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(BasicCommand, ErrorsNameTheFileTheLineAndWhatWasExpected) {
    Result result = Run("x = 1\nFor i = 1 To 3\nIf i > 1\nEnd If\nNext\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("program.bas:3: expected Then after the If condition"), std::string::npos)
        << result.err;

    result = Run("Declare Function rvNoSuch Lib \"RVDLL\" () As Integer\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(":1: RVDLL has no export rvNoSuch"), std::string::npos) << result.err;

    result = Run("Declare Function rvDrawBarcode Lib \"RVDLL\" (ByVal x As Single, ByVal y As Single, _\n"
                 "    ByVal w As Single, ByVal h As Single, ByVal s As Integer, ByVal d As Integer, _\n"
                 "    ByVal o As Integer) As Integer\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(":1: RVDRAWBARCODE takes parameter 6 As String, the Declare says As Integer"),
              std::string::npos)
        << result.err;

    result = Run("Zenta1.NoSuchProperty = 1\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(":1: Zenta1 has no property NoSuchProperty"), std::string::npos) << result.err;
}

} // namespace
