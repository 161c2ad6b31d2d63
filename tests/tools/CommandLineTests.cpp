// The tessera program end to end: exit codes, outputs and their contents.
#include "tests/support/TestSupport.h"
#include "tests/tools/CliRunner.h"

#include <QImage>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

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
    // Status 2 marks a command line that cannot be used: no command, an unknown one, a missing
    // operand, an output extension such as .bmpx or a --dpi that is no number. Status 1 marks a
    // usable command line whose input is unreadable or absent.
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
    // 2550 by 3300 units shrink to 255 by 330 pixels, a factor of 30/300, so the placeable header
    // has to record 300 units per inch for this to hold.
    EXPECT_EQ(QImage((dir / "small.png").c_str()).size(), QSize(255, 330));
}

TEST(CommandLine, InfoListsRecordsAsJson) {
    RunResult result = run("info " + sampleWmf());
    ASSERT_EQ(result.status, 0) << result.output;
    const auto json = nlohmann::ordered_json::parse(result.output);
    // at() throws when the member is missing, while operator[] on a const object requires it to
    // exist. This check therefore has to come before the lookups below.
    ASSERT_TRUE(json.at("records").is_array());
    const auto extent = std::find_if(json["records"].begin(), json["records"].end(), [](const auto& record) {
        return record["function"] == "META_SETWINDOWEXT";
    });
    ASSERT_NE(extent, json["records"].end());
    // A metafile record stores its parameters last to first, so the height 3300 precedes the width
    // 2550. The size of 5 words is two for the size itself, one for the function and two
    // parameters.
    EXPECT_EQ(*extent, nlohmann::ordered_json::parse(
                           R"({"function": "META_SETWINDOWEXT", "sizeWords": 5, "params": [3300, 2550]})"));
    // The members keep the order they are listed in, one record a line.
    EXPECT_EQ(json.begin().key(), "kind");
    // Parsing discards the layout, so the raw text is searched for the line break and indent.
    EXPECT_TRUE(
        clitest::contains(result.output, "\n    {\"function\": \"META_SETWINDOWEXT\", \"sizeWords\": 5"));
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
    // A metafile played in full still has the member, as an empty object.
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
    // The union of the two rectangles runs from (100,200) to (400,500), so pixel (5,5) is unit
    // (105,205), inside the red one. The top right corner belongs to the union but to neither
    // rectangle and stays white.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(295, 295), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(295, 5), QColor(Qt::white));
}

TEST(CommandLine, CalibrateWritesRulersAndWholeInchCrosses) {
    testsupport::ScratchDir dir;
    // A missing destination, an output that is not a PDF, and --print combined with -o are all
    // usage errors.
    EXPECT_EQ(run("calibrate").status, 2);
    EXPECT_EQ(run("calibrate -o " + (dir / "x.png").string()).status, 2);
    EXPECT_EQ(run("calibrate --print -o " + (dir / "x.pdf").string()).status, 2);
    const std::string pdf = (dir / "calibrate.pdf").string();
    RunResult result = run("calibrate -o " + pdf);
    ASSERT_EQ(result.status, 0) << result.output;
    // The skip comes after the command has run, so its exit status is tested even where the PDF
    // cannot be rasterised.
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    // At 100 pixels per inch the crosses centre on whole hundreds.
    ASSERT_EQ(
        std::system(("pdftoppm -r 100 -png -singlefile " + pdf + " " + (dir / "page").string()).c_str()), 0);
    QImage page((dir / "page.png").c_str());
    ASSERT_EQ(page.size(), QSize(850, 1100));
    auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    for (QPoint cross : {QPoint(100, 100), QPoint(700, 1000), QPoint(400, 600)}) {
        // A line centred on a pixel boundary may darken the pixel on either side, so two
        // neighbours are accepted. Eight pixels from the centre lies on an arm of the cross;
        // thirty pixels away on the diagonal must be blank, which rules out a filled area.
        EXPECT_TRUE(dark(cross.x() + 8, cross.y()) || dark(cross.x() + 8, cross.y() + 1))
            << cross.x() << "," << cross.y();
        EXPECT_TRUE(dark(cross.x(), cross.y() + 8) || dark(cross.x() + 1, cross.y() + 8))
            << cross.x() << "," << cross.y();
        EXPECT_FALSE(dark(cross.x() + 30, cross.y() + 30));
    }
    // Inch ticks on all four edges.
    EXPECT_TRUE(dark(400, 20) || dark(401, 20));
    // The bottom and right samples mirror the 20 pixel inset of the others: 1100 - 20 = 1080 and
    // 850 - 20 = 830.
    EXPECT_TRUE(dark(400, 1080) || dark(401, 1080));
    EXPECT_TRUE(dark(20, 500) || dark(20, 501));
    EXPECT_TRUE(dark(830, 500) || dark(830, 501));
}

TEST(CommandLine, SampleWritesATwoPagePdf) {
    testsupport::ScratchDir dir;
    RunResult result = run("sample -o " + (dir / "sample.pdf").string());
    ASSERT_EQ(result.status, 0) << result.output;
    std::ifstream pdf(dir / "sample.pdf", std::ios::binary);
    // The buffer starts as five NULs, so a missing or shorter file fails the comparison below.
    std::string head(5, '\0');
    pdf.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    EXPECT_NE(result.output.find("2 pages"), std::string::npos);
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> namesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order; sorting makes the result comparable with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// Every kind of output the command line writes, into OUT.
struct OutputKind {
    const char* name;
    std::string arguments; // with OUT where the output goes
    std::string magic;     // how the written file starts
};

std::vector<OutputKind> outputKinds() {
    const std::string wmf = sampleWmf();
    // The plain metafile's magic contains NUL bytes and needs its explicit length, or the string
    // would end after the first byte. Plain and placeable metafiles share an extension and are
    // told apart by their magic alone.
    return {
        {"png", "render " + wmf + " -o OUT.png", "\x89PNG"},
        {"pdf", "render " + wmf + " -o OUT.pdf", "%PDF-"},
        {"svg", "render " + wmf + " -o OUT.svg", "<?xml"},
        {"wmf", "render " + wmf + " -o OUT.wmf", std::string("\x01\x00\x09\x00", 4)},
        {"placeable wmf", "render " + wmf + " --placeable -o OUT.wmf", "\xD7\xCD\xC6\x9A"},
        {"sample pdf", "sample -o OUT.pdf", "%PDF-"},
    };
}

std::string withOutput(std::string arguments, const std::filesystem::path& out) {
    // The first OUT in the text has to be the placeholder, followed by a dot and three letters.
    // For "-o OUT.png" the extension is ".png", and the seven characters OUT.png become the quoted
    // path, such as '/tmp/d/out.png'.
    const std::size_t at = arguments.find("OUT");
    const std::string ext = arguments.substr(at + 3, 4);
    return arguments.replace(at, 7, "'" + out.string() + ext + "'");
}

TEST(Outputs, AFullDiskFailsTheCommandAndLeavesThePreviousFile) {
    for (const OutputKind& kind : outputKinds()) {
        testsupport::ScratchDir dir;
        const std::string arguments = withOutput(kind.arguments, dir / "out");
        const std::string ext = kind.arguments.substr(kind.arguments.find("OUT") + 3, 4);
        const std::filesystem::path out = dir.path() / ("out" + ext);
        std::ofstream(out) << "the previous file";
        // One block allows 512 bytes per file, enough for the 17 bytes already there but too few
        // for the new output. The command has to notice the failed write before it touches the old
        // file.
        RunResult result = clitest::runOnFullDisk(1, arguments);
        EXPECT_EQ(result.status, 1) << kind.name << "\n" << result.output;
        EXPECT_TRUE(clitest::contains(result.output, "could not write")) << kind.name << "\n"
                                                                         << result.output;
        EXPECT_FALSE(clitest::contains(result.output, "written")) << kind.name << "\n" << result.output;
        EXPECT_EQ(fileText(out), "the previous file") << kind.name;
        // The old file must be the sole entry, so a partial or temporary file left behind fails
        // the test.
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{out.filename().string()}) << kind.name;
        // With room it is written whole.
        ASSERT_EQ(run(arguments).status, 0) << kind.name;
        EXPECT_EQ(fileText(out).substr(0, kind.magic.size()), kind.magic) << kind.name;
    }
}

TEST(Outputs, ASymbolicLinkIsWrittenThroughToItsTarget) {
    for (const OutputKind& kind : outputKinds()) {
        testsupport::ScratchDir dir;
        const std::string ext = kind.arguments.substr(kind.arguments.find("OUT") + 3, 4);
        const std::filesystem::path link = dir.path() / ("out" + ext);
        const std::filesystem::path target = dir.path() / ("target" + ext);
        std::ofstream(target) << "old";
        // The link holds just a file name, which resolves against the link's own directory, not
        // the working directory of the command.
        std::filesystem::create_symlink(target.filename(), link);
        ASSERT_EQ(run(withOutput(kind.arguments, dir / "out")).status, 0) << kind.name;
        // Replacing the output path by a rename would turn the link into a regular file and leave
        // the target with its old content.
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << kind.name;
        EXPECT_EQ(fileText(target).substr(0, kind.magic.size()), kind.magic) << kind.name;
        EXPECT_EQ(namesIn(dir.path()).size(), 2u) << kind.name;
    }
}

// A standard metafile that draws one diagonal and says nothing of its size.
std::string metafileWithoutExtent() {
    std::string bytes;
    // Metafile words are little-endian, so the low byte goes first whatever the host's byte order.
    auto word = [&](unsigned value) {
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>(value >> 8 & 0xFF);
    };
    // The nine header words are followed by two records of 5 words and an end record of 3, 22
    // words in total. The total and the largest record size, 5, are 32-bit values written as low
    // word, then high word. Adding or resizing a record means updating both.
    word(1), word(9), word(0x0300), word(9 + 5 + 5 + 3), word(0), word(0), word(5), word(0), word(0);
    word(5), word(0), word(0x0214), word(0), word(0);   // MoveTo 0, 0
    word(5), word(0), word(0x0213), word(49), word(99); // LineTo 99, 49
    word(3), word(0), word(0);                          // end
    return bytes;
}

TEST(CommandLine, PlaysAMetafileWithoutExtentAtTheSizeGiven) {
    testsupport::ScratchDir dir;
    std::ofstream(dir / "bare.wmf", std::ios::binary) << metafileWithoutExtent();
    const std::string bare = "render '" + (dir / "bare.wmf").string() + "'";
    RunResult played = run(bare + " --width 100 --height 50 -o '" + (dir / "bare.png").string() + "'");
    ASSERT_EQ(played.status, 0) << played.output;
    const QImage image((dir / "bare.png").c_str());
    ASSERT_EQ(image.size(), QSize(100, 50));
    // The line falls about half a unit for each unit across: at x = 50 it has reached 50 * 49 /
    // 99, about 25. The next sample, (90, 5), lies well above it.
    EXPECT_LT(qGray(image.pixel(50, 25)), 128); // on the diagonal
    EXPECT_EQ(qGray(image.pixel(90, 5)), 255);
}

TEST(CommandLine, RefusesOptionsOutOfRangeNamingTheRange) {
    testsupport::ScratchDir dir;
    // The quote opened here is closed by each case after its extension, which keeps the path one
    // shell word.
    const std::string render = "render " + sampleWmf() + " -o '" + (dir / "x").string();
    // 2147483647 still fits a 32-bit int while the twenty-digit number overflows even 64 bits;
    // both must give the range message rather than a wrapped value.
    struct Case {
        std::string arguments;
        std::string said;
    } cases[] = {
        {render + ".wmf' --dpi 70000 --placeable", "--dpi needs a whole number from 1 to 32767, not '70000'"},
        {render + ".png' --dpi 2147483647", "from 1 to 32767"},
        {render + ".png' --dpi 99999999999999999999", "from 1 to 32767"},
        {render + ".png' --width 40000", "--width needs a whole number from 1 to 30000"},
        {render + ".png' --height 0", "--height needs a whole number from 1 to 30000"},
        {render + ".png' --frobnicate", "unknown option --frobnicate"},
        {render + ".png' --dpi", "missing value after '--dpi'"},
        {render + ".png' --plain=yes", "unexpected value after '--plain'"},
    };
    for (const Case& c : cases) {
        RunResult result = run(c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments << "\n" << result.output;
        EXPECT_TRUE(clitest::contains(result.output, c.said)) << c.arguments << "\n" << result.output;
    }
    // A refused option must stop the command before it creates an output file.
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

TEST(CommandLine, ReportsWhatItCannotReadInsteadOfAborting) {
    testsupport::ScratchDir dir;
    std::filesystem::create_directory(dir / "folder.tsw");
    const std::string folder = "'" + (dir / "folder.tsw").string() + "'";
    // For render, an empty output name or an existing folder is a usage error, 2. An output below
    // a directory that does not exist, folder.tsw/.pngx, is found out on writing and gives 1, as
    // do empty and unreadable inputs.
    struct Case {
        std::string arguments;
        int status;
    } cases[] = {
        {"info " + folder, 1},
        {"render " + folder + " -o '" + (dir / "x.png").string() + "'", 1},
        {"template " + folder + " -o '" + (dir / "x.tf").string() + "'", 1},
        {"codegen " + folder, 1},
        {"render " + sampleWmf() + " -o ''", 2},
        {"render " + sampleWmf() + " -o " + folder, 2},
        {"render " + sampleWmf() + " -o '" + (dir / "folder.tsw" / ".png").string() + "x/y.png'", 1},
        {"info ''", 1},
        {"template '' -o '" + (dir / "x.tf").string() + "'", 1},
        {"codegen ''", 1},
        {"sample --data ''", 1},
        {"sample --data " + folder + " -o ''", 1},
    };
    for (const Case& c : cases) {
        RunResult result = run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments << "\n" << result.output;
        // The GNU C++ runtime prints "terminate called" for an uncaught exception, and the runner
        // captures stderr too.
        EXPECT_FALSE(clitest::contains(result.output, "terminate")) << c.arguments << "\n" << result.output;
    }
}

TEST(CommandLine, PrintsOnlyItsOwnMessages) {
    testsupport::ScratchDir dir;
    // Qt warns on stderr when XDG_RUNTIME_DIR is unset, so removing it provokes a message that the
    // command has to keep out of its output.
    RunResult result = clitest::runWith("-u XDG_RUNTIME_DIR", "render " + sampleWmf() + " --dpi 10 -o '" +
                                                                  (dir / "x.png").string() + "'");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "");
}

} // namespace
