// Barcode objects through the command line: merge fills barcode fields from
// the data and refuses a row a symbol cannot take, render draws a form's
// barcodes, template and info show them. What a page holds is read back by
// a scanner program from the PDF rasterised or the PNG.
#include "tests/support/Scanners.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/CliRunner.h"
#include "tests/tools/FormFixtures.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using clitest::contains;
using clitest::run;
using clitest::RunResult;

std::string quoted(const std::filesystem::path& path) {
    return clitest::quoted(path.string());
}

// Scanned and expected lines both pass through here before they are compared. Where a symbol
// stands on the page then does not matter, but one that is missing, extra or read twice still
// fails.
std::vector<std::string> sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// What zbarimg reads in the picture, one symbol a line, sorted.
std::vector<std::string> scan(const std::filesystem::path& png) {
    std::vector<std::string> lines;
    std::istringstream in(testsupport::Decode(testsupport::Decoder::Zbar, png));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return sorted(lines);
}

// The label form, its data template and its fixed content as a standard
// metafile (the designer's export), in a scratch directory.
class BarcodeCommands : public ::testing::Test {
protected:
    // Builds in order what merge() reads: the fixture, the barcode form, the data template and the
    // fixed content as fixed.wmf. gtest does not enter a test's body after a fatal failure here,
    // so a test does not start when either command has failed.
    void SetUp() override {
        m_fixture = clitest::writeFormFixture(m_dir.path());
        m_form = clitest::writeBarcodeForm(m_fixture);
        m_template = m_dir / "labels.tf";
        ASSERT_EQ(run("template " + quoted(m_form) + " -o " + quoted(m_template)).status, 0);
        const RunResult fixed =
            run("render " + quoted(m_form) + " --plain -o " + quoted(m_dir / "fixed.wmf"));
        ASSERT_EQ(fixed.status, 0) << fixed.output;
    }

    // Merges csv with the template and metafile from SetUp. Each call overwrites rows.csv and aims
    // at the same out.pdf, so a test that calls it in a loop must look at the result before the
    // next call.
    RunResult merge(const std::string& csv, const std::string& extra = "") {
        clitest::writeBytes(m_dir / "rows.csv", csv);
        return run("merge " + quoted(m_template) + " --form " + quoted(m_dir / "fixed.wmf") + " --data " +
                   quoted(m_dir / "rows.csv") + " -o " + quoted(out()) + " --quiet " + extra);
    }
    std::filesystem::path out() const { return m_dir / "out.pdf"; }

    testsupport::ScratchDir m_dir;
    clitest::FormFixture m_fixture;
    std::filesystem::path m_form;
    std::filesystem::path m_template;
};

TEST_F(BarcodeCommands, MergedPagesScanBackWithTheirRowsData) {
    SKIP_WITHOUT_PROGRAMS("zbarimg", "pdftoppm");
    // Row 2 leaves the product blank: no symbol, no complaint. Row 1's
    // payment text scans as written, whatever its script.
    const RunResult result = merge("CUSTOMER,ORDER,PAYMENT,PRODUCT\r\n"
                                   "Alice,ORD-1,Grüße 10 € Иван,400638133393\r\n"
                                   "Bob,ORD-2,https://example.org/pay/2,\r\n");
    ASSERT_EQ(result.status, 0) << result.output;
    // The PRODUCT cell holds twelve digits and the scanner returns thirteen, the last being the
    // EAN-13 check digit. For 400638133393 the odd places add up to 20 and the even ones to 23,
    // tripled to 69; 89 needs 1 to reach a multiple of ten, hence 4006381333931. The form's fixed
    // symbol is expected on both pages.
    const std::vector<std::vector<std::string>> expected = {
        sorted({"ORD-1", "Grüße 10 € Иван", "4006381333931", clitest::FIXED_EAN13_SCANNED}),
        sorted({"ORD-2", "https://example.org/pay/2", clitest::FIXED_EAN13_SCANNED}),
    };
    for (int page = 1; page <= 2; ++page) {
        const std::filesystem::path png = m_dir / ("page" + std::to_string(page) + ".png");
        ASSERT_TRUE(testsupport::RasterisePdf(out(), 300, png, page));
        EXPECT_EQ(scan(png), expected[page - 1]) << "page " << page;
    }
}

TEST_F(BarcodeCommands, ARowItsSymbolCannotTakeStopsTheMergeNamingTheRow) {
    // Merges that run in one process and in workers, the bad row in the
    // middle and last (whose page only the end of the run closes).
    const auto rows = [](int count, int bad) {
        // rows(3, 2) gives a header and ORD-1 to ORD-3, with the letter X in place of the twelfth
        // digit of the second product only. Rows count from 1 without the header, and the message
        // must use the same count.
        std::string csv = "ORDER,PRODUCT\r\n";
        for (int row = 1; row <= count; ++row)
            csv +=
                "ORD-" + std::to_string(row) + "," + (row == bad ? "40063813339X" : "400638133393") + "\r\n";
        return csv;
    };
    // The first two runs differ just in whether a good row follows the bad one. The 2500 rows are
    // merged with and without --jobs 2, and both must name row 2400: the row's place in the whole
    // data, not in one worker's share.
    struct Case {
        int count, bad;
        const char* extra;
    } cases[] = {{3, 2, ""}, {3, 3, ""}, {401, 390, "--jobs 2"}, {2500, 2400, ""}, {2500, 2400, "--jobs 2"}};
    for (const Case& c : cases) {
        const RunResult result = merge(rows(c.count, c.bad), c.extra);
        const std::string label = std::to_string(c.bad) + " of " + std::to_string(c.count);
        EXPECT_EQ(result.status, 1) << label << "\n" << result.output;
        EXPECT_TRUE(contains(result.output, "row " + std::to_string(c.bad) + " could not be drawn"))
            << label << "\n"
            << result.output;
        EXPECT_TRUE(contains(result.output, "EAN-13")) << result.output;
        EXPECT_FALSE(std::filesystem::exists(out())) << label;
        // No file with .parts- in its name may stay beside the output after a failed merge. All
        // the cases share the directory, so a leftover from one would fail the later ones as well.
        for (const auto& entry : std::filesystem::directory_iterator(out().parent_path()))
            EXPECT_FALSE(contains(entry.path().filename().string(), ".parts-"))
                << label << ": " << entry.path();
    }
}

TEST_F(BarcodeCommands, RenderDrawsTheFixedSymbolsAndTheFieldsSamplesWhenDecorated) {
    SKIP_WITHOUT_PROGRAMS("zbarimg");
    ASSERT_EQ(run("render " + quoted(m_form) + " --plain --dpi 300 -o " + quoted(m_dir / "plain.png")).status,
              0);
    EXPECT_EQ(scan(m_dir / "plain.png"), std::vector<std::string>{clitest::FIXED_EAN13_SCANNED});
    ASSERT_EQ(run("render " + quoted(m_form) + " --dpi 300 -o " + quoted(m_dir / "form.png")).status, 0);
    EXPECT_EQ(scan(m_dir / "form.png"),
              sorted({"ORD-SAMPLE", "pay-sample", "4006381333931", clitest::FIXED_EAN13_SCANNED}));
}

TEST_F(BarcodeCommands, RenderRefusesAFormWhoseFixedSymbolCannotBeDrawn) {
    // Seven digits are too few for an EAN-13. The form itself can still be written; the refusal
    // comes when it is drawn, and no picture may be left.
    const std::filesystem::path form = clitest::writeBarcodeForm(m_fixture, "5901234");
    const RunResult result =
        run("render " + quoted(form) + " --plain --dpi 100 -o " + quoted(m_dir / "bad.png"));
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_TRUE(contains(result.output, "The barcode cannot be drawn: EAN-13")) << result.output;
    EXPECT_FALSE(std::filesystem::exists(m_dir / "bad.png"));
}

TEST_F(BarcodeCommands, TemplateAndInfoShowBarcodeFieldsAndObjects) {
    // SetUp has already written this template but drops the message, so the command runs again for
    // its text. The three barcode fields are ORDER, PAYMENT and PRODUCT; CUSTOMER is plain text.
    const RunResult written = run("template " + quoted(m_form) + " -o " + quoted(m_template));
    EXPECT_TRUE(contains(written.output, "Data template (4 fields, 3 of them barcodes)")) << written.output;
    EXPECT_TRUE(contains(
        clitest::readBytes(m_dir / "labels.txt"),
        "    1       CUSTOMER\r\n    2       ORDER\r\n    3       PAYMENT\r\n    4       PRODUCT\r\n"));
    using Json = nlohmann::json;
    const Json options = {{"humanReadable", true}, {"quietZones", true}, {"errorCorrection", 0}};
    struct Case {
        std::filesystem::path file;
        std::vector<std::pair<std::string, Json>> expected;
    } cases[] = {
        {m_template,
         {{"/recordCount", 4},
          {"/objects/1/kindName", "barcode"},
          {"/objects/1/symbology", "Code 128"},
          {"/objects/1/options", options},
          {"/objects/1/m_text", "ORD-SAMPLE"},
          {"/objects/2/symbology", "QR Code"},
          {"/dataFields/0/kindName", "text"},
          {"/dataFields/2", Json{{"number", 3}, {"kindName", "barcode"}, {"m_id", "PAYMENT"}}}}},
        {m_form,
         {{"/objects/4/kindName", "barcode"},
          {"/objects/4/symbology", "EAN-13"},
          {"/objects/4/m_text", clitest::FIXED_EAN13},
          {"/objects/3/fieldNumber", 4}}},
    };
    for (const Case& c : cases) {
        const RunResult result = run("info " + quoted(c.file));
        ASSERT_EQ(result.status, 0) << result.output;
        const Json json = Json::parse(result.output);
        for (const auto& [pointer, value] : c.expected) {
            // Positions in the pointers count from 0 while field numbers count from 1:
            // /dataFields/2 is field 3, PAYMENT. Presence is asserted first because at() would
            // throw on a missing member, and the file and pointer would go unreported.
            const Json::json_pointer at(pointer);
            ASSERT_TRUE(json.contains(at)) << c.file << " lacks " << pointer << "\n" << result.output;
            EXPECT_EQ(json.at(at), value) << c.file << " " << pointer;
        }
        if (c.file == m_form)
            EXPECT_FALSE(json.at(Json::json_pointer("/objects/4")).contains("fieldNumber"))
                << "a fixed symbol";
    }
}

} // namespace
