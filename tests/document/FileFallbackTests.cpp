/*
 * Checks which file a path ends up at when it cannot be opened as written, first by calling
 * OpenFileWithFallback and then by reading and writing through CDesignDoc. Reading may fall back
 * to the bare name in the current directory, ignoring case; writing does so for a Windows path but
 * not for a missing folder of this machine. The fixture makes its scratch directory the current
 * one, so a relative name and file() reach the same file.
 */
#include "DocumentFixture.h"
#include "designer/document/FileFallback.h"
#include "tests/formats/ByteImage.h"

namespace {

using FileFallbackTest = DocumentTest;

TEST_F(FileFallbackTest, ReadingFindsTheBareNameIgnoringCase) {
    writeBytes(file("order.tsw"), {1});
    std::filesystem::create_directory(file("sub"));
    writeBytes(file("sub/Mixed.TSW"), {2});
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"C:\\FORMS\\ORDER.TSW", "order.tsw"},
        {"/nowhere/Order.Tsw", "order.tsw"},
        {"order.tsw", "order.tsw"},
        {"sub/mixed.tsw", "sub/Mixed.TSW"},
        {"C:\\FORMS\\MISSING.TSW", std::nullopt},
        {"sub", std::nullopt}, // a directory is not a file
    };
    for (const auto& [path, found] : cases)
        EXPECT_EQ(OpenFileWithFallback(path, FileMode::Read), found) << path;
}

TEST_F(FileFallbackTest, OnlyAWindowsPathIsWrittenUnderItsBareName) {
    writeBytes(file("order.tsw"), {1});
    const std::string inScratch = (m_dir / "new.tsw").string();
    // The scratch path comes back unchanged although new.tsw does not exist yet, because its
    // folder does. OTHER.TSW matches no file here, so it keeps its own case.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {inScratch, inScratch},
        // A folder of this machine that is not there is not replaced by this one.
        {"/no/such/dir/new.tsw", std::nullopt},
        {"no/such/new.tsw", std::nullopt},
        // A copied Windows form is written back over the file it was read from.
        {"C:\\FORMS\\ORDER.TSW", "order.tsw"},
        {"C:\\FORMS\\OTHER.TSW", "OTHER.TSW"},
        {(m_dir / "..").string(), std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [path, target] : cases)
        EXPECT_EQ(OpenFileWithFallback(path, FileMode::Write), target) << path;
}

TEST_F(FileFallbackTest, AFormWhoseFolderIsGoneIsReadFromHereButNeverWrittenHere) {
    CDesignDoc here;
    here.setPathName("lost.tsw");
    here.addObject(KIND_TEXT, {}, "kept", "K");
    ASSERT_TRUE(here.writeForm());
    const std::vector<std::uint8_t> before = readBytes(file("lost.tsw"));

    CDesignDoc doc;
    doc.setPathName("/no/such/dir/lost.tsw");
    // The read finds lost.tsw in the current directory, yet the document must go on treating the
    // missing folder as its place, or writeForm below would overwrite that copy.
    ASSERT_TRUE(doc.readForm());
    ASSERT_EQ(doc.objectCount(), 1);
    EXPECT_EQ(doc.objectAt(0).m_text, "kept");
    doc.objectAt(0).m_text = "changed";
    EXPECT_FALSE(doc.writeForm());
    EXPECT_EQ(readBytes(file("lost.tsw")), before) << "the file found by its bare name is not overwritten";
}

TEST_F(FileFallbackTest, WindowsFormAndItsFontListOpenFromCopies) {
    CDesignDoc windows;
    windows.setFontListPath("c:\\fonts\\MY.TFL");
    windows.addDefaultFont().m_id = "Copied";
    ASSERT_TRUE(windows.writeFontList());
    windows.setPathName("C:\\FORMS\\ORDER.TSW");
    windows.addObject(KIND_TEXT, {}, "t", "i");
    ASSERT_TRUE(windows.writeForm());
    // Copied onto this machine under lower-case names.
    std::filesystem::rename(file("MY.TFL"), file("my.tfl"));
    std::filesystem::rename(file("ORDER.TSW"), file("order.tsw"));

    CDesignDoc doc;
    doc.setPathName("C:\\FORMS\\ORDER.TSW");
    ASSERT_TRUE(doc.readForm());
    EXPECT_EQ(doc.objectCount(), 1);
    // No font list path is set on this document, so the font "Copied" shows that readForm also
    // followed the list path stored in the form.
    ASSERT_EQ(doc.fontCount(), 1);
    EXPECT_EQ(doc.fontAt(0).m_id, "Copied");
}

} // namespace
