// info, template and codegen on the designer's files.
#include "designer/document/DataTemplateFile.h"
#include "designer/document/DesignDoc.h"
#include "designer/document/FormObject.h"
#include "formats/FormFile.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/CliRunner.h"
#include "tests/tools/FormFixtures.h"

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace {

using clitest::contains;
using clitest::run;
using clitest::RunResult;

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Runs info on files of each kind the fixture offers and checks chosen members of the JSON. The
// template has to be made first, as one of the cases reads it.
TEST(InfoCommand, ShowsEveryKindOfDesignerFile) {
    testsupport::ScratchDir dir;
    clitest::FormFixture fixture = clitest::writeFormFixture(dir.path());
    ASSERT_EQ(run("template " + quoted(fixture.form) + " -o " + quoted(dir / "invoice.tf")).status, 0);
    // Content, not the name, tells a font list from a form.
    std::filesystem::copy_file(fixture.fontList, dir / "fonts.dat");

    // Members by JSON pointer and the values they must hold.
    using Json = nlohmann::ordered_json;
    // A case lists only some members, so new ones in the output do not break it. With ordered_json
    // the order of members counts when objects are compared: m_rect must print x1, y1, x2, y2 in
    // that sequence.
    struct Case {
        std::filesystem::path file;
        std::vector<std::pair<std::string, Json>> expected;
    } cases[] = {
        {fixture.form,
         {{"/kind", "form"},
          {"/signature", "TSRAVer:1.00"},
          {"/version", "1.00"},
          {"/recordCount", 4},
          {"/resolution", 300},
          {"/pageWidth", 8.5},
          {"/fontListPath", fixture.fontList.string()},
          {"/objects/0/m_text", "Invoice \xE2\x82\xAC"}, // the ANSI euro sign as UTF-8
          {"/objects/2/m_rect", Json{{"x1", 300}, {"y1", 800}, {"x2", 2200}, {"y2", 800}}},
          {"/objects/3/m_id", "AMOUNT"},
          {"/objects/3/fieldNumber", 2},
          {"/dataFields/0", Json{{"number", 1}, {"kindName", "text"}, {"m_id", "CUSTOMER"}}}}},
        {dir / "invoice.tf",
         {{"/kind", "data template"}, {"/recordCount", 2}, {"/objects/0/m_textLength", 13}}},
        {fixture.fontList,
         {{"/kind", "font list"},
          {"/entryCount", 2},
          {"/entries/1/m_faceName", "Liberation Serif"},
          {"/entries/1/m_pointSize", 18},
          {"/entries/0/m_id", "Default Font"}}},
        {dir / "fonts.dat", {{"/kind", "font list"}}},
        {fixture.settings,
         {{"/kind", "settings"},
          {"/m_textDisplayOption", 3},
          {"/m_reserved68", Json::array({8.5, 11, 0})},
          {"/lastFormPath", fixture.form.string()}}},
        {fixture.codeOptions, {{"/kind", "code options"}, {"/m_tab1", 7}, {"/options/visualCpp", true}}},
    };
    for (const Case& c : cases) {
        RunResult result = run("info " + quoted(c.file));
        ASSERT_EQ(result.status, 0) << c.file << "\n" << result.output;
        const Json json = Json::parse(result.output);
        for (const auto& [pointer, value] : c.expected) {
            const Json::json_pointer at(pointer);
            ASSERT_TRUE(json.contains(at)) << c.file << " lacks " << pointer << "\n" << result.output;
            EXPECT_EQ(json.at(at), value) << c.file << " " << pointer;
        }
    }
    // Every record of a listing is one line.
    const std::string listing = run("info " + quoted(fixture.form)).output;
    // The sum is 21 line ends. The form has four object records and two data fields, so a record
    // printed over several lines, or a record too many, changes the total. Adding an object to the
    // fixture means changing these numbers too.
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 9 + 4 + 2 + 4 + 2) << listing;
}

// Most of the damaged files are good fixture bytes cut short, lengthened or given a false length.
// The output must hold the file's full path and words that tell one fault from another, so a
// general failure message does not pass.
TEST(InfoCommand, RefusesDamagedFilesNamingThemAndTheFault) {
    testsupport::ScratchDir dir;
    clitest::FormFixture fixture = clitest::writeFormFixture(dir.path());
    const std::string form = clitest::readBytes(fixture.form);
    const std::string fonts = clitest::readBytes(fixture.fontList);
    const std::string settings = clitest::readBytes(fixture.settings);
    std::string longPath = settings;
    longPath[2] = '\x7F'; // path length beyond the end of the file

    // The cuts fall in chosen places: 20 bytes end inside the 26-byte form header, three bytes off
    // the end leave the fourth record incomplete, and 50 bytes are less than the 106-byte settings
    // block.
    struct Case {
        std::string name;
        std::string bytes;
        std::string fault;
    } cases[] = {
        {"short.tsw", form.substr(0, 20), "header takes 26 bytes"},
        {"cut.tsw", form.substr(0, form.size() - 3), "ends inside object record 4 of 4"},
        {"long.tsw", form + "xyz", "3 bytes follow the last of its 4 object records"},
        {"cut.tfl", fonts.substr(0, fonts.size() - 2), "ends inside its 2 font entries"},
        {"TESSA.INI", settings.substr(0, 50), "106-byte block"},
        {"tessa.ini", longPath, "runs past the end of the file"},
        {"codeopts.ini", "\x01\x00", "holds 16 bytes"},
        {"junk.bin", "neither a form nor a metafile", "not a form, data template, font list or readable"},
    };
    for (const Case& c : cases) {
        // Two of the names, TESSA.INI and tessa.ini, differ only in case, so a directory for each
        // case keeps them apart on a file system that ignores case.
        testsupport::ScratchDir caseDir;
        clitest::writeBytes(caseDir / c.name, c.bytes);
        RunResult result = run("info " + quoted(caseDir / c.name));
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_TRUE(contains(result.output, (caseDir / c.name).string())) << result.output;
        EXPECT_TRUE(contains(result.output, c.fault)) << c.name << ": " << result.output;
    }
}

TEST(InfoCommand, RefusesWhatIsNotARegularFileAtOnce) {
    testsupport::ScratchDir dir;
    const std::filesystem::path fifo = dir / "pipe.tsw";
    // A named pipe without a writer blocks an ordinary open for reading, and /dev/zero never comes
    // to an end. The program therefore has to look at the kind of file before it reads; if it did
    // not, this test would hang rather than fail.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "/dev/zero: is not a regular file"},
        {fifo.string(), fifo.string() + ": is not a regular file"},
        {dir.path().string(), dir.path().string() + ": is a directory, not a file"},
    };
    for (const auto& [path, message] : cases) {
        RunResult result = run("info " + quoted(std::filesystem::path(path)));
        EXPECT_EQ(result.status, 1) << path;
        EXPECT_TRUE(contains(result.output, message)) << result.output;
    }
}

// Compares the command with the designer's own code: CDesignDoc reads the same form in this
// process, and the two templates must match byte for byte. The listing is then looked for under
// the template's name with .txt, so out.tf gives out.txt.
TEST(TemplateCommand, WritesWhatTheDocumentWrites) {
    testsupport::ScratchDir dir;
    clitest::FormFixture fixture = clitest::writeFormFixture(dir.path());
    const std::filesystem::path templatePath = dir / "out.tf";
    RunResult result = run("template " + quoted(fixture.form) + " -o " + quoted(templatePath));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(contains(result.output, "2 fields"));

    CDesignDoc document;
    document.setPathName(fixture.form.string());
    ASSERT_TRUE(document.readForm());
    ASSERT_TRUE(document.writeDataTemplate((dir / "expected.tf").string()));
    EXPECT_EQ(clitest::readBytes(templatePath), clitest::readBytes(dir / "expected.tf"));
    std::string listing = clitest::readBytes(dir / "out.txt");
    EXPECT_TRUE(contains(listing, "    1       CUSTOMER\r\n    2       AMOUNT\r\n")) << listing;
    EXPECT_TRUE(contains(listing, "Field Listing for Template File: " + templatePath.string() + "\r\n"));
}

TEST(CodegenCommand, GeneratesSourceForEachLanguageAndInterface) {
    testsupport::ScratchDir dir;
    clitest::FormFixture fixture = clitest::writeFormFixture(dir.path());
    struct Case {
        std::string flags;
        std::string expected;
    } cases[] = {
        {"", "rvInitInstance"},
        {"--cpp --dll", "rvInitInstance"},
        {"--vb --dll", "rvInitInstance"},
        {"--vb --control", "CreateDocument = True"},
    };
    for (const Case& c : cases) {
        RunResult result = run("codegen " + quoted(fixture.form) + " " + c.flags);
        EXPECT_EQ(result.status, 0) << c.flags << "\n" << result.output;
        EXPECT_TRUE(contains(result.output, c.expected)) << c.flags << "\n" << result.output;
    }
    // The table cannot tell the languages apart, since rvInitInstance is expected from both --cpp
    // --dll and --vb --dll. Comparing the two outputs shows that the language flag has an effect.
    EXPECT_NE(run("codegen " + quoted(fixture.form) + " --vb").output,
              run("codegen " + quoted(fixture.form) + " --cpp").output);
}

// Ink in a band of rows of an image: the darkest pixel's grey level.
int darkestIn(const QImage& image, int top, int bottom) {
    // 255 is white, so an empty band or one with no ink returns 255, and a darker pixel lowers it.
    // The row bottom is not included: 398 to 403 looks at rows 398 to 402 over the whole width.
    int darkest = 255;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

// The hostile inputs of tests/data/hostile (make_hostile.py) that once ran
// for ever: a rectangle mapped 32767 times past the picture and a text with
// 32767 repeats render like any other file.
TEST(RenderCommand, HostileInputsRenderLikeAnyOther) {
    testsupport::ScratchDir dir;
    const RunResult lines = run("render " + quoted(testsupport::dataFile("hostile/line_hang.wmf")) +
                                " --width 64 --height 64 -o " + quoted(dir / "lines.png"));
    ASSERT_EQ(lines.status, 0) << lines.output;
    const QImage picture((dir / "lines.png").c_str());
    // A file that cannot be loaded gives a null image, so this comes before a pixel is read.
    ASSERT_FALSE(picture.isNull());
    EXPECT_LT(qGray(picture.pixel(0, picture.height() / 2)), 128) << "the rectangle's left edge";

    const RunResult repeats = run("render " + quoted(testsupport::dataFile("hostile/repeats.tsw")) +
                                  " --dpi 30 -o " + quoted(dir / "repeats.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "repeats.png")) << repeats.output;
}

// Renders the same form decorated and with --plain and compares bands of rows. Form units are 300
// to the inch, so at 150 dpi two units make one pixel, and units 600 to 700 become pixel rows 300
// to 350.
TEST(RenderCommand, DrawsAFormAsTheDesignerShowsItOrItsFixedContentOnly) {
    testsupport::ScratchDir dir;
    clitest::FormFixture fixture = clitest::writeFormFixture(dir.path());
    ASSERT_EQ(run("render " + quoted(fixture.form) + " --dpi 150 -o " + quoted(dir / "form.png")).status, 0);
    ASSERT_EQ(
        run("render " + quoted(fixture.form) + " --plain --dpi 150 -o " + quoted(dir / "plain.png")).status,
        0);
    const QImage form((dir / "form.png").c_str());
    const QImage plain((dir / "plain.png").c_str());
    ASSERT_EQ(form.size(), QSize(1275, 1650)); // 8.5 x 11 inches at 150 dpi
    ASSERT_EQ(plain.size(), form.size());
    // The rule at y = 800 form units (400 pixels) and the fixed text are in both.
    EXPECT_LT(darkestIn(form, 398, 403), 128);
    EXPECT_LT(darkestIn(plain, 398, 403), 128);
    EXPECT_LT(darkestIn(plain, 150, 200), 128);
    // The customer field (y 600 to 700 units) shows only when decorated.
    EXPECT_LT(darkestIn(form, 300, 350), 128);
    // 255 means that not one pixel in the band was touched: even a faint grey trace of the field
    // would fail this.
    EXPECT_EQ(darkestIn(plain, 300, 350), 255);

    // As a placeable metafile the page keeps its size in form units.
    ASSERT_EQ(
        run("render " + quoted(fixture.form) + " --plain --placeable -o " + quoted(dir / "form.wmf")).status,
        0);
    RunResult info = run("info " + quoted(dir / "form.wmf"));
    const auto placeable = nlohmann::json::parse(info.output).at("placeable");
    // 8.5 by 11 inches at 300 units to the inch is 2550 by 3300. A placeable metafile carries this
    // box and its units per inch in its header, which is why no --dpi is given above.
    EXPECT_EQ(placeable,
              nlohmann::json::parse(R"({"left": 0, "top": 0, "right": 2550, "bottom": 3300, "inch": 300})"));
}

// Three exit codes are told apart: 0 for help, 2 for a command line that is incomplete, unknown or
// contradicts itself, and 1 for a proper command line whose file is bad or missing.
TEST(DocumentCommands, TellUsageErrorsFromBadFiles) {
    testsupport::ScratchDir dir;
    clitest::FormFixture fixture = clitest::writeFormFixture(dir.path());
    // The text starts with a form's signature but is 22 bytes long, less than the 26 of a form
    // header, so the file looks like a form and then ends inside its header.
    clitest::writeBytes(dir / "bad.tsw", "TSRAVer:1.00 too short");
    const std::string form = quoted(fixture.form);
    struct Case {
        std::string arguments;
        int status;
    } cases[] = {
        {"info --help", 0},
        {"template --help", 0},
        {"codegen --help", 0},
        {"template " + form, 2},
        {"template -o " + quoted(dir / "x.tf"), 2},
        {"codegen", 2},
        {"codegen " + form + " --vb --cpp", 2},
        {"codegen " + form + " --dll --control", 2},
        {"codegen " + form + " --java", 2},
        {"template " + quoted(dir / "bad.tsw") + " -o " + quoted(dir / "x.tf"), 1},
        {"template " + quoted(dir / "missing.tsw") + " -o " + quoted(dir / "x.tf"), 1},
        {"codegen " + quoted(dir / "bad.tsw"), 1},
        {"info " + quoted(dir / "missing.tsw"), 1},
        {"render " + quoted(dir / "bad.tsw") + " -o " + quoted(dir / "x.png"), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.arguments).status, c.status) << "tessera " << c.arguments;
}

TEST(RenderCommand, AMissingBitmapFailsTheRenderAndIsShownOnce) {
    testsupport::ScratchDir dir;
    clitest::FormFixture fixture = clitest::writeFormFixture(dir.path());
    CFormObject bitmap;
    bitmap.m_kind = KIND_BITMAP;
    bitmap.m_rect = {300, 1200, 900, 1800};
    // Nothing here creates this file, while the font list named in the header does exist, so the
    // bitmap is the one thing missing.
    bitmap.m_text = (dir / "missing.bmp").string();
    bitmap.m_id = IDG_BITMAP;
    // The array holds pointers, not copies, so bitmap has to stay alive and unchanged until
    // EncodeFormFile has returned the bytes.
    formats::FormRecord* objects[] = {&bitmap};
    formats::FormFileHeader header;
    header.fontListPath = fixture.fontList.string();
    const std::vector<std::uint8_t> bytes = formats::EncodeFormFile(header, objects);
    clitest::writeBytes(dir / "logo.tsw", std::string(bytes.begin(), bytes.end()));

    // The failure must look the same for a PNG, a PDF and an SVG: status 1, one message and no
    // output file.
    for (const char* ext : {".png", ".pdf", ".svg"}) {
        const std::filesystem::path out = dir / (std::string("logo") + ext);
        RunResult result = run("render " + quoted(dir / "logo.tsw") + " --dpi 30 -o " + quoted(out));
        EXPECT_EQ(result.status, 1) << ext << "\n" << result.output;
        std::size_t shown = 0;
        // Counts how often the words occur by restarting the search one character after each hit;
        // two warnings for the same bitmap would give 2.
        for (std::size_t at = result.output.find("could not be found"); at != std::string::npos;
             at = result.output.find("could not be found", at + 1))
            ++shown;
        EXPECT_EQ(shown, 1u) << ext << "\n" << result.output;
        EXPECT_FALSE(std::filesystem::exists(out)) << ext;
    }
}

} // namespace
