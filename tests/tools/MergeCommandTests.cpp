// merge: CSV rows into pages of a data template over a fixed form.
#include "tests/support/TestSupport.h"
#include "tests/tools/CliRunner.h"
#include "tests/tools/FormFixtures.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

// One process writes the pages as it reads the rows, across the engine
// documents it renews: every page refers to the one copy of the form, and a
// row that fails part way leaves the previous file and no temporary.
TEST_F(MergeCommand, OneProcessStreamsPagesThatShareOneFormAndFailsWithoutAHalfFile) {
    std::string csv = "CUSTOMER,AMOUNT\r\n";
    for (int n = 1; n <= 450; ++n)
        csv += "Customer " + std::to_string(n) + "," + std::to_string(n) + ".25\r\n";
    RunResult result = merge(csv, "--jobs 1");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(contains(result.output, "Merged 450 rows")) << result.output;
    EXPECT_EQ(pdfPages(), "Pages:           450");
    const std::string text = pdfText();
    for (const char* value : {"Customer 1\n", "Customer 200\n", "Customer 201\n", "Customer 450\n", "450.25"})
        EXPECT_TRUE(contains(text, value)) << value;
    const std::string bytes = clitest::readBytes(m_dir / "out.pdf");
    EXPECT_EQ(occurrences(bytes, "/Subtype /Form"), 1u);
    EXPECT_EQ(occurrences(bytes, "/Type /Pattern"), 1u);

    clitest::writeBytes(m_dir / "out.pdf", "previous");
    result = merge(csv + "Too,many,fields\r\n", "--jobs 1");
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_TRUE(contains(result.output, "line 452 has 3 fields")) << result.output;
    EXPECT_EQ(clitest::readBytes(m_dir / "out.pdf"), "previous");
    EXPECT_TRUE(filesIn(m_dir.path(), "out.pdf").size() == 1) << "a temporary was left";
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

namespace {

// The same rows from every kind of source, and split every way, give the
// same pages with the same text as one CSV merge.
class MergeSources : public MergeCommand {
protected:
    void SetUp() override {
        MergeCommand::SetUp();
        std::string csv = "CUSTOMER,AMOUNT\r\n";
        std::string json = "[";
        for (int row = 1; row <= 450; ++row) {
            const std::string name = row == 2 ? "O'Brien \"Pat\"" : "Customer " + std::to_string(row);
            csv += "\"" + (row == 2 ? std::string("O'Brien \"\"Pat\"\"") : name) + "\"," +
                   std::to_string(row) + ".50\r\n";
            json += std::string(row > 1 ? "," : "") + "{\"CUSTOMER\": \"" +
                    (row == 2 ? std::string("O'Brien \\\"Pat\\\"") : name) + "\", \"AMOUNT\": \"" +
                    std::to_string(row) + ".50\"}";
        }
        clitest::writeBytes(m_dir / "rows.csv", csv);
        clitest::writeBytes(m_dir / "rows.json", json + "]");
        std::system(("sqlite3 -csv -cmd 'CREATE TABLE t (CUSTOMER, AMOUNT)' " + quoted(m_dir / "rows.db") +
                     " \".import --skip 1 " + (m_dir / "rows.csv").string() + " t\" 2>/dev/null")
                        .c_str());
    }
    RunResult mergeWith(const std::string& source, const std::filesystem::path& out,
                        const std::string& extra) {
        return run("merge " + quoted(m_template) + " --form " + quoted(fixedForm()) + " " + source + " -o " +
                   quoted(out) + " --quiet " + extra);
    }
    std::string textOf(const std::filesystem::path& pdf) {
        return shellOutput("pdftotext " + quoted(pdf) + " - 2>/dev/null");
    }
};

TEST_F(MergeSources, EverySourceAndEverySplitGivesTheSamePages) {
    ASSERT_EQ(mergeWith("--data " + quoted(m_dir / "rows.csv"), m_dir / "csv.pdf", "--jobs 1").status, 0);
    const std::string expected = textOf(m_dir / "csv.pdf");
    ASSERT_TRUE(contains(expected, "O'Brien \"Pat\"")) << expected.substr(0, 400);
    ASSERT_TRUE(contains(expected, "Customer 450"));

    const bool haveSqlite = std::system("command -v sqlite3 >/dev/null") == 0;
    struct Case {
        std::string name, source, extra;
    } cases[] = {
        {"json", "--data " + quoted(m_dir / "rows.json"), "--jobs 1"},
        {"sqlite", "--db sqlite:" + quoted(m_dir / "rows.db") + " --query 'SELECT * FROM t ORDER BY rowid'",
         "--jobs 1"},
        {"workers", "--data " + quoted(m_dir / "rows.csv"), "--jobs 2"},
    };
    for (const Case& c : cases) {
        if (c.name == "sqlite" && !haveSqlite)
            continue;
        const std::filesystem::path out = m_dir / (c.name + ".pdf");
        RunResult result = mergeWith(c.source, out, c.extra);
        ASSERT_EQ(result.status, 0) << c.name << ": " << result.output;
        EXPECT_EQ(textOf(out), expected) << c.name;
    }

    std::string shards;
    for (int k = 1; k <= 3; ++k) {
        const std::filesystem::path out = m_dir / ("shard-" + std::to_string(k) + ".pdf");
        ASSERT_EQ(
            mergeWith("--data " + quoted(m_dir / "rows.csv"), out, "--shard " + std::to_string(k) + "/3")
                .status,
            0);
        shards += " " + quoted(out);
    }
    ASSERT_EQ(run("join " + quoted(m_dir / "joined.pdf") + shards).status, 0);
    EXPECT_EQ(textOf(m_dir / "joined.pdf"), expected);
}

// From 2,000 rows a merge runs in a worker a core by default; the joined
// pages are those of one process. A join takes other programs' PDFs too.
TEST_F(MergeSources, ManyRowsRunInWorkersByDefaultAndJoinWithForeignPdfs) {
    std::string csv = "CUSTOMER,AMOUNT\r\n";
    for (int row = 1; row <= 2500; ++row)
        csv += "Customer " + std::to_string(row) + "," + std::to_string(row) + ".50\r\n";
    clitest::writeBytes(m_dir / "many.csv", csv);
    const std::string data = "--data " + quoted(m_dir / "many.csv");
    ASSERT_EQ(mergeWith(data, m_dir / "one.pdf", "--jobs 1").status, 0);
    // The parts folder of a run that was killed goes with the next run.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    const std::filesystem::path stale = m_dir / (".default.pdf.parts-" + std::to_string(gone) + "-x1y2z3");
    std::filesystem::create_directory(stale);
    clitest::writeBytes(stale / "part-1.pdf", "%PDF-1.6\n");
    const RunResult parallel = mergeWith(data, m_dir / "default.pdf", "");
    ASSERT_EQ(parallel.status, 0) << parallel.output;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.path()))
        EXPECT_FALSE(contains(entry.path().filename().string(), ".parts-")) << entry.path();
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_TRUE(contains(parallel.output, " workers")) << parallel.output;
    }
    EXPECT_EQ(textOf(m_dir / "default.pdf"), textOf(m_dir / "one.pdf"));
    // Three workers take six parts in turn.
    ASSERT_EQ(mergeWith(data, m_dir / "three.pdf", "--jobs 3").status, 0);
    EXPECT_EQ(textOf(m_dir / "three.pdf"), textOf(m_dir / "one.pdf"));
    EXPECT_EQ(shellOutput("qpdf --check " + quoted(m_dir / "default.pdf") + " >/dev/null 2>&1; echo $?"),
              "0\n");

    const std::string cairo =
        "pdftocairo -pdf -f 1 -l 2 " + quoted(m_dir / "one.pdf") + " " + quoted(m_dir / "cairo.pdf");
    ASSERT_EQ(std::system(cairo.c_str()), 0);
    ASSERT_EQ(run("join " + quoted(m_dir / "mixed.pdf") + " " + quoted(m_dir / "cairo.pdf") + " " +
                  quoted(m_dir / "one.pdf"))
                  .status,
              0);
    EXPECT_EQ(shellOutput("pdfinfo " + quoted(m_dir / "mixed.pdf") + " | awk '/^Pages:/ { print $2 }'"),
              "2502\n");
}

TEST_F(MergeSources, BadSourcesFailNamingWhatIsWrongAndWriteNothing) {
    struct Case {
        std::string source, extra, fault;
        int status;
    } cases[] = {
        {"--db sqlite:" + quoted(m_dir / "missing.db") + " --query 'SELECT 1'", "", "no SQLite database file",
         1},
        {"--db sqlite:" + quoted(m_dir / "rows.db") + " --query 'SELECT * FROM nowhere'", "",
         "the query failed", 1},
        {"--db postgresql://ann:secret@127.0.0.1:1/db?connect_timeout=2 --query 'SELECT 1'", "",
         "cannot connect", 1},
        {"--db sqlite:x.db", "", "--db URL and --query SQL go together", 2},
        {"--data " + quoted(m_dir / "rows.csv"), "--shard 4/3", "--shard takes K/N", 1},
        {"--data " + quoted(m_dir / "rows.csv"), "--jobs 0", "jobs", 2},
    };
    for (const Case& c : cases) {
        const std::filesystem::path out = m_dir / "bad.pdf";
        RunResult result = mergeWith(c.source, out, c.extra);
        EXPECT_EQ(result.status, c.status) << c.source << "\n" << result.output;
        EXPECT_TRUE(contains(result.output, c.fault)) << result.output;
        EXPECT_FALSE(contains(result.output, "secret")) << "a password is never shown: " << result.output;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.source;
    }
}

// The Slurm recipe of docs/batch, run for real: a throw-away single-node
// cluster (tests/tools/services) runs the array job, the shards are joined,
// and the joined PDF has the pages and text of a single run.
class SlurmBatch : public MergeSources {
protected:
    void SetUp() override {
        MergeSources::SetUp();
        m_cluster = std::filesystem::temp_directory_path() / ("tessera-slurm-" + std::to_string(getpid()));
        const std::string start = std::string(SERVICES_DIR) + "/start_slurm.sh " + quoted(m_cluster) + " " +
                                  std::to_string(getpid());
        std::string output;
        int status = -1;
        if (FILE* pipe = popen(start.c_str(), "r")) {
            char buffer[512];
            while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
                output.append(buffer, n);
            status = pclose(pipe);
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
            if (std::getenv("CI"))
                FAIL() << "CI installs Slurm: " << output;
            GTEST_SKIP() << output;
        }
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        m_conf = output.substr(0, output.find('\n'));
    }
    void TearDown() override {
        std::system((std::string(SERVICES_DIR) + "/stop_slurm.sh " + quoted(m_cluster)).c_str());
        std::error_code ec;
        std::filesystem::remove_all(m_cluster, ec);
    }
    std::string slurm(const std::string& command) {
        return shellOutput("SLURM_CONF=" + quoted(m_conf) + " timeout 10 " + command + " 2>&1");
    }
    std::filesystem::path m_cluster, m_conf;
};

TEST_F(SlurmBatch, TheArrayJobRecipeGivesTheSamePagesAsOneRun) {
    ASSERT_EQ(mergeWith("--data " + quoted(m_dir / "rows.csv"), m_dir / "single.pdf", "--jobs 1").status, 0);
    const std::filesystem::path shards = m_dir / "shards";
    const std::string submit = "sbatch --parsable --array=0-3 --chdir=" + quoted(m_dir.path()) +
                               " --output=" + quoted(m_dir / "task-%a.log") +
                               " --export=ALL,QT_QPA_PLATFORM=offscreen,TESSERA=" + quoted(TESSERA_CLI) +
                               ",TEMPLATE=" + quoted(m_template) + ",FORM=" + quoted(fixedForm()) +
                               ",DATA=" + quoted(m_dir / "rows.csv") + ",OUT=" + quoted(shards) + " " +
                               quoted(testsupport::sourceFile("docs/batch/merge-array.sbatch"));
    const std::string job = slurm(submit);
    ASSERT_FALSE(job.empty()) << job;
    ASSERT_EQ(job.find_first_not_of("0123456789\n"), std::string::npos) << job;
    // Wait for the array to leave the queue (a few seconds).
    for (int i = 0; i < 300 && !slurm("squeue -h -j " + job).empty(); ++i)
        usleep(100000);
    EXPECT_EQ(slurm("squeue -h -j " + job), "") << "the array job did not finish";

    std::string parts;
    for (int k = 1; k <= 4; ++k) {
        const std::filesystem::path part = shards / ("shard-" + std::to_string(k) + ".pdf");
        ASSERT_TRUE(std::filesystem::exists(part))
            << part << "\n"
            << shellOutput("cat " + quoted(m_dir.path()) + "/task-*.log");
        parts += " " + quoted(part);
    }
    ASSERT_EQ(run("join " + quoted(m_dir / "joined.pdf") + parts).status, 0);
    EXPECT_EQ(shellOutput("pdfinfo " + quoted(m_dir / "joined.pdf") + " | grep Pages"),
              shellOutput("pdfinfo " + quoted(m_dir / "single.pdf") + " | grep Pages"));
    EXPECT_EQ(textOf(m_dir / "joined.pdf"), textOf(m_dir / "single.pdf"));
}

} // namespace
