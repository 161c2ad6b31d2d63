// Joining the streaming writer's documents: the pages of every input in
// order, a file general readers take, and nothing written for a damaged or
// foreign input.
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/PdfStream.h"
#include "platform/gdi/PdfStreamJoin.h"
#include "tests/platform/PdfRowPages.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace gdi;

namespace {

// Picks the count out of pdfinfo's report; stoi skips the blanks after the six characters of
// "Pages:". Without such a line, as when pdfinfo did not finish, the result is -1, which equals no
// count a test expects.
int pageCount(const std::string& path) {
    std::istringstream info(pdftest::ProgramOutput("pdfinfo", {QString::fromStdString(path)}));
    for (std::string line; std::getline(info, line);)
        if (line.starts_with("Pages:"))
            return std::stoi(line.substr(6));
    return -1;
}

// The row pages first to last in a file of their own.
std::string writeRows(const std::filesystem::path& path, int first, int last) {
    std::ofstream file(path, std::ios::binary);
    pdftest::WriteRowPages(
        [&file](std::span<const std::uint8_t> bytes) {
            file.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            // A stream that has failed stays failed, so one lost write is reported to the device
            // and shows up in the Finish check of WriteRowPages.
            return static_cast<bool>(file);
        },
        first, last);
    return path.string();
}

std::string bytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // caller hands the path on.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(PdfStreamJoin, GivesThePagesOfOneDocumentInInputOrder) {
    testsupport::ScratchDir dir;
    constexpr int ROWS = 12;
    const std::string single = writeRows(dir / "single.pdf", 1, ROWS);
    // One input, two, and many of unequal length (one of a single page).
    const std::vector<std::vector<int>> splits = {{ROWS}, {5, ROWS}, {1, 4, 5, 9, ROWS}};
    // Each number is the last row of a part: {1, 4, 5, 9, 12} gives rows 1, 2 to 4, 5, 6 to 9 and
    // 10 to 12.
    for (const std::vector<int>& ends : splits) {
        std::vector<std::string> inputs;
        int first = 1;
        for (int last : ends) {
            // Parts are named by their last row, so a later split writes over part-12.pdf, which
            // by then has been joined.
            inputs.push_back(writeRows(dir / ("part-" + std::to_string(last) + ".pdf"), first, last));
            first = last + 1;
        }
        const std::string joined = (dir / "joined.pdf").string();
        std::string error;
        // From the second split on, joined.pdf already exists, so this also checks that a join
        // replaces an earlier output.
        ASSERT_EQ(JoinStreamedPdfs(inputs, joined, error), StreamJoin::Joined) << error;
        int status = -1;
        const std::string check =
            pdftest::ProgramOutput("qpdf", {"--check", QString::fromStdString(joined)}, &status);
        // qpdf exits with 0 only when it has neither errors nor warnings; the -1 set before stays
        // if it does not finish.
        EXPECT_EQ(status, 0) << ends.size() << " inputs: " << check;
        ASSERT_EQ(pageCount(joined), ROWS);
        for (int page = 1; page <= ROWS; ++page)
            EXPECT_EQ(pdftest::PageText(joined, page), pdftest::PageText(single, page))
                << ends.size() << " inputs, page " << page;
        EXPECT_TRUE(bytesOf(joined).starts_with(PDF_STREAM_HEADER));
    }

    // The joined file has the writer's layout: it joins again.
    const std::string twice = (dir / "twice.pdf").string();
    std::string error;
    // joined.pdf is still the one from the last split, made of five parts.
    ASSERT_EQ(JoinStreamedPdfs({(dir / "joined.pdf").string(), single}, twice, error), StreamJoin::Joined)
        << error;
    EXPECT_EQ(pageCount(twice), 2 * ROWS);
    // Page 15 of the 24 is the third page of the second input, hence row 3.
    EXPECT_EQ(pdftest::PageText(twice, ROWS + 3), pdftest::PageText(single, 3));
}

TEST(PdfStreamJoin, RefusesADamagedInputNamingItAndWritesNothing) {
    testsupport::ScratchDir dir;
    const std::string good = writeRows(dir / "good.pdf", 1, 3);
    const std::string whole = bytesOf(good);
    // The seven characters of "stream\n" are skipped, so this is the offset of the first byte of
    // stream data.
    const std::size_t firstStream = whole.find("stream\n") + 7;
    // Each case pairs damaged bytes with a word the error must contain. The last one cuts out the
    // cross-reference table but keeps the trailer behind it.
    struct Case {
        const char* name;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"half", whole.substr(0, whole.size() / 2), "cut short"},
        {"last-byte", whole.substr(0, whole.size() - 1), "cut short"},
        // A byte more in the first stream: every later object is off its place.
        {"shifted", whole.substr(0, firstStream) + "x" + whole.substr(firstStream), "damaged"},
        {"no-xref",
         whole.substr(0, whole.rfind("xref\n0 ")) + "trailer" + whole.substr(whole.rfind("\ntrailer") + 8),
         "damaged"},
    };
    // c must stay a reference into the array: the file count below takes its index from its
    // address.
    for (const Case& c : cases) {
        const std::string bad = (dir / (std::string(c.name) + ".pdf")).string();
        writeBytes(bad, c.bytes);
        const std::string joined = (dir / "joined.pdf").string();
        std::string error;
        // The good file comes first, so the fault lies in the second input and still no output may
        // appear.
        EXPECT_EQ(JoinStreamedPdfs({good, bad}, joined, error), StreamJoin::Failed) << c.name;
        EXPECT_NE(error.find(bad + ": "), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(std::filesystem::exists(joined)) << c.name;
        // The directory holds good.pdf and one bad file for each case so far: 2 in the first
        // round, 5 in the fourth.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2 + (&c - cases))
            << c.name << ": a temporary is left";
    }
}

TEST(PdfStreamJoin, LeavesAnotherProgramsPdfToTheGeneralJoin) {
    testsupport::ScratchDir dir;
    const std::string ours = writeRows(dir / "ours.pdf", 1, 2);
    const std::string rewritten = (dir / "rewritten.pdf").string();
    int status = -1;
    pdftest::ProgramOutput("qpdf", {QString::fromStdString(ours), QString::fromStdString(rewritten)},
                           &status);
    // Without the rewritten file the join would be given a missing input, not a foreign one.
    ASSERT_EQ(status, 0);
    // An update appended by another program keeps our header, not our end.
    const std::string appended = (dir / "appended.pdf").string();
    writeBytes(appended, bytesOf(ours) +
                             "4 0 obj\n<< >>\nendobj\nxref\n4 1\n0000000000 00000 n \ntrailer\n<< /Size 9 "
                             "/Root 1 0 R /Prev 0 >>\nstartxref\n0\n%%EOF\n");
    for (const std::string& foreign : {rewritten, appended}) {
        const std::string joined = (dir / "joined.pdf").string();
        std::string error;
        // NotOurs is kept apart from Failed: the input is not damaged, only laid out differently.
        // One such input decides the result even after one of ours.
        EXPECT_EQ(JoinStreamedPdfs({ours, foreign}, joined, error), StreamJoin::NotOurs) << foreign << error;
        EXPECT_FALSE(std::filesystem::exists(joined));
    }
}

} // namespace
