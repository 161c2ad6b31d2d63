// The tessera program end to end: exit codes, outputs and their contents.
#include "tests/support/TestSupport.h"
#include "tests/tools/CliRunner.h"

#include <QImage>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using clitest::contains;
using clitest::run;
using clitest::RunResult;

std::string sampleWmf() {
    return std::string(TESSERA_SAMPLE_DATA) + "/test2.wmf";
}

TEST(CommandLine, ExitCodesTellUsageFromBadInput) {
    testsupport::ScratchDir dir;
    std::ofstream(dir / "junk.wmf") << "not a metafile at all";
    struct Case {
        std::string arguments;
        int status;
    } cases[] = {
        {"", 2},
        {"frobnicate", 2},
        {"--help", 0},
        {"render --help", 0},
        {"render", 2},
        {"render " + sampleWmf() + " -o " + (dir / "x.bmpx").string(), 2},
        {"render " + sampleWmf() + " --dpi zero -o " + (dir / "x.png").string(), 2},
        {"render " + (dir / "junk.wmf").string() + " -o " + (dir / "x.png").string(), 1},
        {"render " + (dir / "missing.wmf").string() + " -o " + (dir / "x.png").string(), 1},
        {"info " + (dir / "junk.wmf").string(), 1},
        {"info", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.arguments).status, c.status) << "tessera " << c.arguments;
}

TEST(CommandLine, RenderPlaysAMetafileAtItsOwnSize) {
    testsupport::ScratchDir dir;
    ASSERT_EQ(run("render " + sampleWmf() + " -o " + (dir / "page.png").string()).status, 0);
    QImage page((dir / "page.png").c_str());
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(2550, 3300)); // the window extent, one pixel per unit
    EXPECT_EQ(page.pixelColor(10, 10), QColor(Qt::white));

    // Through a placeable copy the size comes from its header at --dpi.
    ASSERT_EQ(run("render " + sampleWmf() + " --placeable -o " + (dir / "page.wmf").string()).status, 0);
    ASSERT_EQ(
        run("render " + (dir / "page.wmf").string() + " --dpi 30 -o " + (dir / "small.png").string()).status,
        0);
    EXPECT_EQ(QImage((dir / "small.png").c_str()).size(), QSize(255, 330));
}

TEST(CommandLine, InfoListsRecordsAsJson) {
    RunResult result = run("info " + sampleWmf());
    ASSERT_EQ(result.status, 0) << result.output;
    const auto json = nlohmann::ordered_json::parse(result.output);
    ASSERT_TRUE(json.at("records").is_array());
    const auto extent = std::find_if(json["records"].begin(), json["records"].end(),
                                     [](const auto& record) { return record["function"] == "META_SETWINDOWEXT"; });
    ASSERT_NE(extent, json["records"].end());
    EXPECT_EQ(*extent, nlohmann::ordered_json::parse(
                           R"({"function": "META_SETWINDOWEXT", "sizeWords": 5, "params": [3300, 2550]})"));
    // The members keep the order they are listed in, one record a line.
    EXPECT_EQ(json.begin().key(), "kind");
    EXPECT_TRUE(clitest::contains(result.output, "\n    {\"function\": \"META_SETWINDOWEXT\", \"sizeWords\": 5"));
}

TEST(CommandLine, RenderAndInfoNameTheRecordsNotPlayed) {
    testsupport::ScratchDir dir;
    const std::string skipped = testsupport::dataFile("platform/records/skipped.wmf").string();
    RunResult render = run("render " + skipped + " -o " + (dir / "skipped.png").string());
    ASSERT_EQ(render.status, 0) << render.output;
    EXPECT_TRUE(contains(render.output, "records not played: META_SELECTCLIPREGION, META_UNKNOWN_0999"))
        << render.output;
    RunResult info = run("info " + skipped);
    ASSERT_EQ(info.status, 0) << info.output;
    EXPECT_TRUE(
        contains(info.output, "\"notPlayed\": {\"META_SELECTCLIPREGION\": 1, \"META_UNKNOWN_0999\": 1}"))
        << info.output;
    EXPECT_TRUE(contains(run("info " + sampleWmf()).output, "\"notPlayed\": {}"));
}

TEST(CommandLine, RenderPlaysAFileWithoutWindowExtentAtItsDrawingsBounds) {
    testsupport::ScratchDir dir;
    const std::string input = testsupport::dataFile("platform/records/no_window.wmf").string();
    RunResult result = run("render " + input + " -o " + (dir / "bounds.png").string());
    ASSERT_EQ(result.status, 0) << result.output;
    QImage image((dir / "bounds.png").c_str());
    // Red (100,200)-(300,400) and blue (200,300)-(400,500) fill 300 x 300.
    ASSERT_EQ(image.size(), QSize(300, 300));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(295, 295), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(295, 5), QColor(Qt::white));
}

TEST(CommandLine, CalibrateWritesRulersAndWholeInchCrosses) {
    testsupport::ScratchDir dir;
    EXPECT_EQ(run("calibrate").status, 2);
    EXPECT_EQ(run("calibrate -o " + (dir / "x.png").string()).status, 2);
    EXPECT_EQ(run("calibrate --print -o " + (dir / "x.pdf").string()).status, 2);
    const std::string pdf = (dir / "calibrate.pdf").string();
    RunResult result = run("calibrate -o " + pdf);
    ASSERT_EQ(result.status, 0) << result.output;
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    // At 100 pixels per inch the crosses centre on whole hundreds.
    ASSERT_EQ(std::system(("pdftoppm -r 100 -png -singlefile " + pdf + " " + (dir / "page").string()).c_str()), 0);
    QImage page((dir / "page.png").c_str());
    ASSERT_EQ(page.size(), QSize(850, 1100));
    auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    for (QPoint cross : {QPoint(100, 100), QPoint(700, 1000), QPoint(400, 600)}) {
        EXPECT_TRUE(dark(cross.x() + 8, cross.y()) || dark(cross.x() + 8, cross.y() + 1)) << cross.x() << "," << cross.y();
        EXPECT_TRUE(dark(cross.x(), cross.y() + 8) || dark(cross.x() + 1, cross.y() + 8)) << cross.x() << "," << cross.y();
        EXPECT_FALSE(dark(cross.x() + 30, cross.y() + 30));
    }
    // Inch ticks on all four edges.
    EXPECT_TRUE(dark(400, 20) || dark(401, 20));
    EXPECT_TRUE(dark(400, 1080) || dark(401, 1080));
    EXPECT_TRUE(dark(20, 500) || dark(20, 501));
    EXPECT_TRUE(dark(830, 500) || dark(830, 501));
}

TEST(CommandLine, SampleWritesATwoPagePdf) {
    testsupport::ScratchDir dir;
    RunResult result = run("sample -o " + (dir / "sample.pdf").string());
    ASSERT_EQ(result.status, 0) << result.output;
    std::ifstream pdf(dir / "sample.pdf", std::ios::binary);
    std::string head(5, '\0');
    pdf.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    EXPECT_NE(result.output.find("2 pages"), std::string::npos);
}

} // namespace
