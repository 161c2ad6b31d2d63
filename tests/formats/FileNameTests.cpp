// The one rule that finds a file named inside another file.
#include "formats/FileNames.h"
#include "tests/formats/ByteImage.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using formats::BareFileName;
using formats::ResolveNamedFile;

TEST(BareFileName, SeparatorsDrivesAndPlainNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\FORMS\\ORDER.TSW", "ORDER.TSW"},
        {"D:\\A/B\\c.tfl", "c.tfl"},
        {"\\\\server\\share\\f.tsw", "f.tsw"},
        {"/home/me/forms/b.tsw", "b.tsw"},
        {"rel/x.tsw", "x.tsw"},
        {"plain.tsw", "plain.tsw"},
        {"C:ORDER.TSW", "ORDER.TSW"},
        {"C:\\FORMS\\", ""},
        {"ab:c.tfl", "ab:c.tfl"}, // only a drive letter's ':' separates
        {"", ""},
    };
    for (const auto& [path, bare] : cases)
        EXPECT_EQ(BareFileName(path), bare) << path;
}

class ResolveNamedFileTest : public ::testing::Test {
protected:
    ResolveNamedFileTest() : m_cwd(m_work.path()) { std::filesystem::create_directory(m_forms / "sub"); }
    std::string formsFile(const std::string& name) const { return (m_forms / name).string(); }

    testsupport::ScratchDir m_forms;
    testsupport::ScratchDir m_work;
    testsupport::CurrentDirectory m_cwd;
};

TEST_F(ResolveNamedFileTest, StoredThenBesideTheNamingFileThenHereThenCaseBlind) {
    const std::string form = formsFile("invoice.tf");
    writeBytes(m_forms / "exact.tfl", {1});
    writeBytes(m_forms / "beside.tfl", {1});
    writeBytes(m_work / "here.tfl", {1});
    writeBytes(m_forms / "invoice.tfl", {1});
    writeBytes(m_work / "Mixed.TFL", {1});
    writeBytes(m_work / "mixed.tfl.bak", {1});
    writeBytes(m_forms / "B.tfl", {1});
    writeBytes(m_forms / "b.TFL", {1});
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {formsFile("exact.tfl"), formsFile("exact.tfl")},
        {"/elsewhere/beside.tfl", formsFile("beside.tfl")},
        {"C:\\FORMS\\here.tfl", "here.tfl"},
        // A Windows-made template naming an upper-case path.
        {"C:\\FORMS\\INVOICE.TFL", formsFile("invoice.tfl")},
        {"C:MIXED.tfl", "Mixed.TFL"},
        {"X:\\b.tfl", formsFile("B.tfl")}, // first of two in name order
        {"C:\\FORMS\\MISSING.TFL", std::nullopt},
        {"C:\\FORMS\\", std::nullopt},
        {"", std::nullopt},
        {"SUB", std::nullopt}, // case-blind matches are regular files only
    };
    for (const auto& [name, found] : cases)
        EXPECT_EQ(ResolveNamedFile(name, form), found) << name;
}

TEST_F(ResolveNamedFileTest, ANameAsStoredIsTakenEvenWhenTheReaderWillRefuseIt) {
    // The reader then says the file is not a regular file, rather than
    // another file being read in its place.
    EXPECT_EQ(ResolveNamedFile("/dev/zero", formsFile("a.tf")), "/dev/zero");
}

} // namespace
