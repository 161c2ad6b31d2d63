// The atomic writer keeps the replaced file's mode, clears the temporaries
// of writers that died, writes through a symbolic link, and takes a file in
// pieces that reach the target only when committed.
#include "formats/AtomicFile.h"
#include "tests/formats/ByteImage.h"
#include "tests/support/TestSupport.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Three bytes long, so it can't be mistaken for the one-byte or "old" contents that the targets
// start with.
const std::vector<std::uint8_t> NEW_BYTES = {'n', 'e', 'w'};

// Follows symbolic links, since it uses stat rather than lstat. The mask drops the file type bits,
// so a regular file's 0100600 comes out as 0600 and compares directly with a chmod value.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(AtomicFile, KeepsTheModeOfTheFileItReplaces) {
    testsupport::ScratchDir dir;
    // None of these is 0644, the mode a new file gets under the common umask 022, so a writer that
    // just put a fresh file in place would fail here.
    for (mode_t mode : {0600, 0640, 0755}) {
        const fs::path target = dir / "form.tsw";
        writeBytes(target, {1});
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        ASSERT_TRUE(formats::WriteFileAtomically(target.string(), NEW_BYTES));
        EXPECT_EQ(modeOf(target), mode);
        EXPECT_EQ(readBytes(target), NEW_BYTES);
    }
    // A new file takes the umask as any other.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(formats::WriteFileAtomically((dir / "new.tsw").string(), NEW_BYTES));
    ::umask(mask);
    // 0666 with the bits of 022 cleared is 0644. The umask belongs to the whole process, so it is
    // fixed only around the write and put back before this check.
    EXPECT_EQ(modeOf(dir / "new.tsw"), 0644u);
}

TEST(AtomicFile, RemovesOnlyStaleTemporariesOfItsOwnPattern) {
    testsupport::ScratchDir dir;
    const fs::path target = dir / "form.tsw";
    // Process ids above the kernel's limit (4194304) never run.
    const fs::path stale = dir / "form.tsw.tmp-9999999-3";
    // The parent process is running throughout the test, so its id stands for another writer still
    // at work.
    const fs::path live = dir / ("form.tsw.tmp-" + std::to_string(::getppid()) + "-0");
    // The same dead process id, but the temporary of a different target.
    const fs::path other = dir / "other.tsw.tmp-9999999-0";
    // Shares the prefix but has no process id after it, so it doesn't fit the pattern.
    const fs::path notOurs = dir / "form.tsw.tmp-notes";
    for (const fs::path& p : {stale, live, other, notOurs})
        writeBytes(p, {1});
    // No separate cleaning call is made: writing form.tsw is itself what clears its stale
    // temporaries.
    ASSERT_TRUE(formats::WriteFileAtomically(target.string(), NEW_BYTES));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(notOurs));
}

TEST(AtomicFile, WritesThroughASymbolicLink) {
    testsupport::ScratchDir dir;
    fs::create_directory(dir / "real");
    writeBytes(dir / "real" / "form.tsw", {1});
    ::chmod((dir / "real" / "form.tsw").c_str(), 0600);
    // A relative link target counts from the link's own directory, not the working directory. With
    // link2.tsw on top, the writer has two hops to follow before it reaches real/form.tsw.
    fs::create_symlink("real/form.tsw", dir / "link.tsw");
    fs::create_symlink("link.tsw", dir / "link2.tsw");
    ASSERT_TRUE(formats::WriteFileAtomically((dir / "link2.tsw").string(), NEW_BYTES));
    // Renaming a temporary over the given path would turn the link into a regular file; is_symlink
    // looks at the link itself, so it would show that.
    EXPECT_TRUE(fs::is_symlink(dir / "link.tsw"));
    EXPECT_TRUE(fs::is_symlink(dir / "link2.tsw"));
    EXPECT_EQ(readBytes(dir / "real" / "form.tsw"), NEW_BYTES);
    EXPECT_EQ(modeOf(dir / "real" / "form.tsw"), 0600u);

    // A dangling link creates the file it names.
    fs::create_symlink("real/later.tsw", dir / "dangling.tsw");
    ASSERT_TRUE(formats::WriteFileAtomically((dir / "dangling.tsw").string(), NEW_BYTES));
    EXPECT_EQ(readBytes(dir / "real" / "later.tsw"), NEW_BYTES);
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.tsw"));

    // A directory is never replaced.
    EXPECT_FALSE(formats::WriteFileAtomically((dir / "real").string(), NEW_BYTES));
}

TEST(AtomicFile, AFileWrittenInPiecesAppearsWholeOnCommitOrNotAtAll) {
    testsupport::ScratchDir dir;
    const fs::path target = dir / "pages.pdf";
    writeBytes(target, {'o', 'l', 'd'});
    // Small pieces gather in the writer; one larger than its buffer goes
    // straight to the file between them.
    std::vector<std::uint8_t> expected;
    // Records each piece in expected as it hands it over, so expected grows in the order of the
    // Write calls, to 100 * 1000 + 200000 + 10 = 300010 bytes.
    auto piece = [&expected](std::size_t size, std::uint8_t value) {
        std::vector<std::uint8_t> bytes(size, value);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
        return bytes;
    };
    {
        formats::AtomicFileWriter writer(target.string());
        ASSERT_TRUE(writer.ok());
        // Each piece is filled with its own number, so a lost or misplaced one shows in the final
        // comparison.
        for (std::uint8_t n = 0; n < 100; ++n)
            ASSERT_TRUE(writer.Write(piece(1000, n)));
        ASSERT_TRUE(writer.Write(piece(200000, 'x')));
        ASSERT_TRUE(writer.Write(piece(10, 'y')));
        EXPECT_EQ(readBytes(target), std::vector<std::uint8_t>({'o', 'l', 'd'})) << "not before the commit";
        ASSERT_TRUE(writer.Commit());
    }
    EXPECT_EQ(readBytes(target), expected);
    {
        // Goes out of scope without a Commit, which is what abandons it.
        formats::AtomicFileWriter abandoned(target.string());
        abandoned.Write(std::vector<std::uint8_t>(5000, 'z'));
    }
    EXPECT_EQ(readBytes(target), expected) << "an abandoned writer leaves the file";
    // The one entry left is pages.pdf itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1) << "and no temporary";

    // The parent directory doesn't exist, so no temporary can be created beside the target. Every
    // later call must fail too, and errno must still give the cause after Commit.
    formats::AtomicFileWriter nowhere((dir / "missing" / "pages.pdf").string());
    EXPECT_FALSE(nowhere.ok());
    EXPECT_FALSE(nowhere.Write(NEW_BYTES));
    EXPECT_FALSE(nowhere.Commit());
    EXPECT_EQ(errno, ENOENT);
}

} // namespace
