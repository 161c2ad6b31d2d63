// merge: CSV rows into pages of a data template over a fixed form.
#include "tests/support/TestSupport.h"
#include "tests/tools/CliRunner.h"
#include "tests/tools/FormFixtures.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using clitest::contains;
using clitest::run;
using clitest::RunResult;

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

std::string shellOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

// A data template made from the fixture form, in its own directory with
// the form's font list, and the fixed form to merge.
class MergeCommand : public ::testing::Test {
protected:
    void SetUp() override {
        m_fixture = clitest::writeFormFixture(m_dir.path());
        m_template = m_dir / "invoice.tf";
        ASSERT_EQ(run("template " + quoted(m_fixture.form) + " -o " + quoted(m_template)).status, 0);
    }

    RunResult merge(const std::string& csv, const std::string& extra = "") {
        clitest::writeBytes(m_dir / "rows.csv", csv);
        return run("merge " + quoted(m_template) + " --form " + quoted(fixedForm()) + " --data " +
                   quoted(m_dir / "rows.csv") + " -o " + quoted(m_dir / "out.pdf") + " " + extra);
    }
    static std::filesystem::path fixedForm() {
        return std::filesystem::path(TESSERA_SAMPLE_DATA) / "test2.wmf";
    }
    std::string pdfText() { return shellOutput("pdftotext " + quoted(m_dir / "out.pdf") + " - 2>/dev/null"); }
    std::string pdfPages() {
        std::string info = shellOutput("pdfinfo " + quoted(m_dir / "out.pdf") + " 2>/dev/null");
        auto at = info.find("Pages:");
        return at == std::string::npos ? "" : info.substr(at, info.find('\n', at) - at);
    }

    testsupport::ScratchDir m_dir;
    clitest::FormFixture m_fixture;
    std::filesystem::path m_template;
};

TEST_F(MergeCommand, FillsOnePagePerRowByFieldId) {
    RunResult result = merge("CUSTOMER,AMOUNT,NOTE\r\n"
                             "Alice Archer,10.50,x\r\n"
                             "\"Baker, \"\"Bob\"\"\",20.75,y\r\n"
                             "Carol Carter,30.00\r\n");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(contains(result.output, "column 3 ('NOTE') matches no field")) << result.output;
    EXPECT_EQ(pdfPages(), "Pages:           3");
    std::string text = pdfText();
    for (const char* value : {"Alice Archer", "10.50", "Baker, \"Bob\"", "20.75", "Carol Carter", "30.00"})
        EXPECT_TRUE(contains(text, value)) << value << " missing from\n" << text;
}

TEST_F(MergeCommand, FillsByFieldNumber) {
    RunResult result = merge("2,1\nfirst amount,first name\n", "--by-number");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(pdfPages(), "Pages:           1");
    EXPECT_TRUE(contains(pdfText(), "first name"));
    EXPECT_TRUE(contains(pdfText(), "first amount"));
}

TEST_F(MergeCommand, RefusesBadDataNamingTheLine) {
    struct Case {
        std::string csv;
        std::string extra;
        std::string fault;
    } cases[] = {
        {"CUSTOMER,AMOUNT\r\na,1\r\nb,2,extra\r\n", "", "line 3 has 3 fields, the header row 2"},
        {"CUSTOMER\r\n\"open\r\n", "", "line 2: a quoted field is not closed"},
        {"CUSTOMER,AMOUNT\r\n", "", "no data rows"},
        {"", "", "no header row"},
        {"one,2\r\na,b\r\n", "--by-number", "'one', is not a field number"},
    };
    for (const Case& c : cases) {
        RunResult result = merge(c.csv, c.extra);
        EXPECT_EQ(result.status, 1) << c.csv;
        EXPECT_TRUE(contains(result.output, "rows.csv: ")) << result.output;
        EXPECT_TRUE(contains(result.output, c.fault)) << c.csv << "\n" << result.output;
    }
}

// Names of eight scripts, as customers write them: every one comes back out
// of the PDF's text exactly.
const char* const kNames[] = {
    "José Müller Zürich",   "Łukasz Żółć Kraków", "Иван Петров Москва", "Γιώργος Αθήνα",
    "Ayşe Yılmaz İstanbul", "张伟 北京市",        "佐藤 花子 東京都",   "김민준 서울",
};

TEST_F(MergeCommand, PrintsEveryNameAsWritten) {
    std::string csv = "CUSTOMER,AMOUNT\r\n";
    for (const char* name : kNames)
        csv += std::string(name) + ",1.00\r\n";
    RunResult result = merge(csv);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_FALSE(contains(result.output, "character set holds")) << result.output;
    const std::string text = pdfText();
    for (const char* name : kNames)
        EXPECT_TRUE(contains(text, name)) << name << " missing from\n" << text;
}

TEST_F(MergeCommand, ReadsDataThatIsNotUtf8AsWindows1252OrAsTold) {
    // "Müller" in 1252, then "Łódź" in ISO-8859-2 (a byte 1252 reads as "£").
    ASSERT_EQ(merge("CUSTOMER\r\nM\xFCller\r\n").status, 0);
    EXPECT_TRUE(contains(pdfText(), "Müller")) << pdfText();

    RunResult told = merge("CUSTOMER\r\n\xA3\xF3"
                           "d\xBC\r\n",
                           "--encoding ISO-8859-2");
    ASSERT_EQ(told.status, 0) << told.output;
    EXPECT_TRUE(contains(pdfText(), "Łódź")) << pdfText();

    RunResult unknown = merge("CUSTOMER\r\nx\r\n", "--encoding no-such-encoding");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(contains(unknown.output, "'no-such-encoding' is not an encoding")) << unknown.output;
}

TEST_F(MergeCommand, TellsUsageErrorsFromBadFiles) {
    clitest::writeBytes(m_dir / "rows.csv", "CUSTOMER\r\nx\r\n");
    clitest::writeBytes(m_dir / "junk.wmf", "not a metafile");
    const std::string tf = quoted(m_template);
    const std::string form = " --form " + quoted(fixedForm());
    const std::string data = " --data " + quoted(m_dir / "rows.csv");
    const std::string out = " -o " + quoted(m_dir / "out.pdf");
    struct Case {
        std::string arguments;
        int status;
    } cases[] = {
        {"merge --help", 0},
        {"merge " + tf + form + out, 2},
        {"merge " + tf + data + out, 2},
        {"merge " + tf + form + data, 2},
        {"merge " + tf + form + data + out + " --print", 2},
        {"merge " + tf + form + data + " -o " + quoted(m_dir / "out.png"), 2},
        {"merge " + quoted(m_dir / "missing.tf") + form + data + out, 1},
        {"merge " + tf + " --form " + quoted(m_dir / "junk.wmf") + data + out, 1},
        {"merge " + tf + " --form " + quoted(m_dir / "missing.wmf") + data + out, 1},
        {"merge " + tf + form + " --data " + quoted(m_dir / "missing.csv") + out, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.arguments).status, c.status) << "tessera " << c.arguments;
}

} // namespace

namespace {

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::vector<std::string> filesIn(const std::filesystem::path& dir, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST_F(MergeCommand, ReadsRowsAsTheyComeAndBoundsWhatOneRowHolds) {
    const std::string big(std::size_t(1) << 20 | 1, 'x'); // one byte over a megabyte
    clitest::writeBytes(m_dir / "big.csv", "CUSTOMER,AMOUNT\r\nsmall,1\r\n" + big + ",2\r\n");
    clitest::writeBytes(m_dir / "rows.csv", "CUSTOMER,AMOUNT\r\nAlice,1\r\nBob,2\r\n");
    std::string wide = "CUSTOMER";
    for (int i = 0; i < 17; ++i)
        wide += ",A" + std::to_string(i);
    wide += "\r\n";
    for (int i = 0; i < 18; ++i)
        wide += std::string(1000000, 'y') + (i < 17 ? "," : "\r\n"); // 18 MB in one row
    clitest::writeBytes(m_dir / "wide.csv", wide);
    const std::string head = "merge " + quoted(m_template) + " --form " + quoted(fixedForm()) + " -o " +
                             quoted(m_dir / "out.pdf") + " --data ";
    struct Case {
        std::string data;
        int status;
        std::string said;
    } cases[] = {
        {"- < " + quoted(m_dir / "rows.csv"), 0, "Merged 2 rows"},
        {"- < /dev/null", 1, "standard input: no header row"},
        {quoted(m_dir / "big.csv"), 1, "record 3 (line 3): field 1 is over 1 MB"},
        {quoted(m_dir / "wide.csv"), 1, "record 2 (line 2): the record is over 16 MB"},
        {"/dev/zero", 1, "record 1 (line 1): field 1 is over 1 MB"},
        {quoted(m_dir.path()), 1, "a directory, not a file of rows"},
        {"/proc/self/mem", 1, "cannot be read"},
        {"''", 1, "an empty file name"},
    };
    for (const Case& c : cases) {
        RunResult result = run(head + c.data);
        EXPECT_EQ(result.status, c.status) << c.data << "\n" << result.output;
        EXPECT_TRUE(contains(result.output, c.said)) << c.data << "\n" << result.output;
    }
}

TEST_F(MergeCommand, AnEngineErrorFailsTheMergeAndIsShownOnce) {
    std::filesystem::remove(m_fixture.fontList); // the template's font list
    RunResult result = merge("CUSTOMER,AMOUNT\r\na,1\r\nb,2\r\nc,3\r\n");
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_EQ(occurrences(result.output, "could not be found"), 1u) << result.output;
    EXPECT_FALSE(contains(result.output, "Merged")) << result.output;
    EXPECT_FALSE(std::filesystem::exists(m_dir / "out.pdf"));
}

TEST_F(MergeCommand, PrintsToNumberedPdfFilesAndNeverOverAnother) {
    clitest::writeBytes(m_dir / "rows.csv", "CUSTOMER,AMOUNT\r\na,1\r\nb,2\r\n");
    clitest::writeBytes(m_dir / "job-7.pdf", "an earlier run's job");
    const std::string printMerge = "merge " + quoted(m_template) + " --form " + quoted(fixedForm()) +
                                   " --data " + quoted(m_dir / "rows.csv") + " --print";
    // Each row is one job; a pattern without %d is numbered before its extension.
    RunResult first = clitest::runWith("TESSERA_PRINT_TO_PDF=" + quoted(m_dir / "job.pdf"), printMerge);
    ASSERT_EQ(first.status, 0) << first.output;
    RunResult second = clitest::runWith("TESSERA_PRINT_TO_PDF=" + quoted(m_dir / "job-%d.pdf"), printMerge);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(filesIn(m_dir.path(), "job"),
              (std::vector<std::string>{"job-10.pdf", "job-11.pdf", "job-7.pdf", "job-8.pdf", "job-9.pdf"}));
    EXPECT_EQ(clitest::readBytes(m_dir / "job-7.pdf"), "an earlier run's job");

    struct Case {
        std::string environment;
        std::string said;
    } failing[] = {
        {"TESSERA_PRINT_TO_PDF=" + quoted(m_dir / "missing" / "job-%d.pdf"), "could not"},
        {"TESSERA_PRINT_TO_PDF=" + quoted(m_dir / "job-%d.pdf" / "x-%d.pdf"), "could not"},
        {"-u TESSERA_PRINT_TO_PDF CUPS_SERVER=/nonexistent/cups.sock", "printer"},
    };
    for (const Case& c : failing) {
        RunResult result = clitest::runWith(c.environment, printMerge);
        EXPECT_EQ(result.status, 1) << c.environment << "\n" << result.output;
        EXPECT_FALSE(contains(result.output, "Merged")) << c.environment << "\n" << result.output;
    }
}
