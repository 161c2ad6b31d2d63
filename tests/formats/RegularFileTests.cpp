// Reading only regular files, and no more than a format can hold.
#include "formats/FormFile.h"
#include "formats/RegularFile.h"
#include "tests/formats/ByteImage.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using formats::FormatError;

// Passes paths that are not readable files, and files longer than the limit, to ReadRegularFile
// and checks the kind and text of each refusal. The form reader is tried on a pipe as well, to
// show that it refuses in the same way.
TEST(RegularFile, RefusesWhatIsNotARegularFileWithoutBlocking) {
    testsupport::ScratchDir dir;
    const std::string fifo = (dir / "pipe").string();
    // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang the
    // test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        FormatError::Kind kind;
        std::string what;
    } cases[] = {
        {fifo, FormatError::Kind::NotRegular, "is not a regular file"},
        {"/dev/zero", FormatError::Kind::NotRegular, "is not a regular file"},
        {dir.path().string(), FormatError::Kind::NotRegular, "is a directory, not a file"},
        {(dir / "missing").string(), FormatError::Kind::CannotOpen,
         "cannot be opened: No such file or directory"},
        {"", FormatError::Kind::CannotOpen, "no file name given"},
    };
    for (const auto& c : cases) {
        const auto read = formats::ReadRegularFile(c.path, 1000);
        ASSERT_FALSE(read) << c.path;
        EXPECT_EQ(read.error().kind, c.kind) << c.path;
        // The message starts with the path, as in "/dev/zero: is not a regular file"; with an
        // empty path the reason stands alone.
        EXPECT_EQ(read.error().message(), c.path.empty() ? c.what : c.path + ": " + c.what);
    }
    // The layouts' readers go the same way.
    const auto form = formats::ReadFormFile(fifo);
    ASSERT_FALSE(form);
    EXPECT_EQ(form.error().message(), fifo + ": is not a regular file");
}

TEST(RegularFile, ReadsNoMoreThanAsked) {
    testsupport::ScratchDir dir;
    writeBytes(dir / "ten", std::vector<std::uint8_t>(10, 7));
    const std::string path = (dir / "ten").string();
    // By default the limit cuts: the first 4 of 10 bytes are returned without an error.
    EXPECT_EQ(formats::ReadRegularFile(path, 4)->size(), 4u);
    EXPECT_EQ(formats::ReadRegularFile(path, 100)->size(), 10u);
    // With the third argument true, a file longer than the limit is refused, so the caller never
    // takes a part for the whole.
    const auto refused = formats::ReadRegularFile(path, 4, true);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, FormatError::Kind::TooLarge);
}

} // namespace
