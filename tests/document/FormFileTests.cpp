/*
 * Pins the form file down to the byte and checks what a document keeps, replaces or reports when
 * it writes and reads one. A form is a 26-byte header, the font list path, then one record per
 * object with 30 fixed bytes followed by its text and id. Most tests write with one CDesignDoc and
 * read with a second, so nothing can survive in memory and pass for file content. Reading a form
 * also loads the font list it names, so tests that check fonts write that list first.
 */
#include "DocumentFixture.h"
#include "tests/formats/ByteImage.h"

namespace {

using FormFileTest = DocumentTest;

// The fields hold different values, and one offset is negative, so that two fields swapped in the
// record, or a lost sign, show up in the comparison.
CFormObject sampleText() {
    CFormObject o;
    o.m_kind = KIND_TEXT;
    o.m_style = 250;
    o.m_flags = JUSTIFY_CENTER | TEXT_DATA_FIELD;
    o.m_weight = 2;
    o.m_repeats = 1;
    o.m_color = 0x00112233;
    o.m_repeatOffsetX = 100;
    o.m_repeatOffsetY = -5;
    o.m_rect = {10, 20, 300, 400};
    o.m_text = "Text";
    o.m_id = "ID1";
    return o;
}

// Leaves out m_selected, which has no place in the record, and the two stored lengths, which
// follow from the strings.
void expectSameObject(const CFormObject& a, const CFormObject& b) {
    EXPECT_EQ(a.m_kind, b.m_kind);
    EXPECT_EQ(a.m_style, b.m_style);
    EXPECT_EQ(a.m_flags, b.m_flags);
    EXPECT_EQ(a.m_weight, b.m_weight);
    EXPECT_EQ(a.m_repeats, b.m_repeats);
    EXPECT_EQ(a.m_color, b.m_color);
    EXPECT_EQ(a.m_repeatOffsetX, b.m_repeatOffsetX);
    EXPECT_EQ(a.m_repeatOffsetY, b.m_repeatOffsetY);
    EXPECT_EQ(a.m_rect, b.m_rect);
    EXPECT_EQ(a.m_text, b.m_text);
    EXPECT_EQ(a.m_id, b.m_id);
}

TEST_F(FormFileTest, WritesEveryOffsetOfHeaderAndRecord) {
    CDesignDoc doc;
    doc.setPathName("form.tsw");
    doc.setFontListPath("fonts.tfl");
    doc.appendObject(std::make_unique<CFormObject>(sampleText()));
    ASSERT_TRUE(doc.writeForm());

    ByteImage expected;
    // The header holds the object count at 12, the length of the font list path at 14, the
    // resolution at 16 and the page size in two floats at 18 and 22. The path has no terminator,
    // so the first record starts at 26 + 9 = 35.
    expected.putText(0, "TSRAVer:1.00").put16(12, 1).put16(14, 9).put16(16, 300);
    expected.putFloat(18, 8.5f).putFloat(22, 11.0f).putText(26, "fonts.tfl");
    const std::size_t r = 26 + 9;
    // The flags 0x11 are JUSTIFY_CENTER and TEXT_DATA_FIELD together. The lengths 4 and 3 at +6
    // and +8 are the only way to tell where the text ends and the id begins: text at +30, id at
    // +34, end of file at 35 + 37 = 72.
    expected.put16(r + 0, KIND_TEXT).put16(r + 2, 250).put16(r + 4, 0x11).put16(r + 6, 4).put16(r + 8, 3);
    expected.put16(r + 10, 2).put16(r + 12, 1).put32(r + 14, 0x00112233).put16(r + 18, 100).put16(r + 20, -5);
    expected.put16(r + 22, 10).put16(r + 24, 20).put16(r + 26, 300).put16(r + 28, 400);
    expected.putText(r + 30, "Text").putText(r + 34, "ID1");
    EXPECT_EQ(readBytes(file("form.tsw")), expected.bytes);
    // The lengths are stored into the object as it is written.
    EXPECT_EQ(doc.objectAt(0).m_textLength, 4);
    EXPECT_EQ(doc.objectAt(0).m_idLength, 3);
}

TEST_F(FormFileTest, RoundTripKeepsEveryObjectAndThePage) {
    CDesignDoc doc;
    doc.setPathName("round.tsw");
    // No list exists under this path. Reading the form must still succeed and keep the path.
    doc.setFontListPath("/somewhere/list.tfl");
    doc.setResolution(CENTIMETRE_RESOLUTION);
    doc.setPageSize(21.0f, 29.7f);
    doc.appendObject(std::make_unique<CFormObject>(sampleText()));
    CFormObject line;
    line.m_kind = KIND_LINE;
    line.m_flags = LINE_REVERSED_DIAGONAL;
    line.m_weight = 3;
    // Covers both ends of the 16-bit range, and a right edge above a bottom edge that is below the
    // top, to show that coordinates are stored without being put in order.
    line.m_rect = {-20, 5, 32767, -32768};
    line.m_id = IDG_DIAGLINE;
    doc.appendObject(std::make_unique<CFormObject>(line));
    CFormObject unknown; // a kind this designer does not know is kept as it is
    unknown.m_kind = 7;
    unknown.m_style = 0x7FFF;
    unknown.m_text = "payload";
    doc.appendObject(std::make_unique<CFormObject>(unknown));
    CFormObject bitmap;
    bitmap.m_kind = KIND_BITMAP;
    bitmap.m_style = BITMAP_OPAQUE | BITMAP_ALLOW_RESIZE;
    bitmap.m_text = "C:\\PICS\\LOGO.BMP";
    doc.appendObject(std::make_unique<CFormObject>(bitmap));
    ASSERT_TRUE(doc.writeForm());

    CDesignDoc back;
    back.setPathName("round.tsw");
    ASSERT_TRUE(back.readForm());
    EXPECT_EQ(back.resolution(), CENTIMETRE_RESOLUTION);
    EXPECT_FLOAT_EQ(back.pageWidth(), 21.0f);
    EXPECT_FLOAT_EQ(back.pageHeight(), 29.7f);
    EXPECT_EQ(back.fontListPath(), "/somewhere/list.tfl");
    ASSERT_EQ(back.objectCount(), doc.objectCount());
    for (int i = 0; i < doc.objectCount(); ++i)
        expectSameObject(back.objectAt(i), doc.objectAt(i));
    EXPECT_EQ(back.objectAt(2).m_text, "payload");
    EXPECT_EQ(back.objectAt(2).m_id, "");
}

TEST_F(FormFileTest, EmptyTextAfterATextReadsBackEmpty) {
    CDesignDoc doc;
    doc.setPathName("texts.tsw");
    doc.addObject(KIND_TEXT, {0, 0, 100, 50}, "first", "A");
    // The empty strings come after filled ones on purpose: a reader that skips zero lengths but
    // reuses its buffer would return "first" and "A" here. Unlike in a font list, an empty string
    // in a form gets no default.
    doc.addObject(KIND_TEXT, {0, 60, 100, 110}, "", "");
    ASSERT_TRUE(doc.writeForm());
    CDesignDoc back;
    back.setPathName("texts.tsw");
    ASSERT_TRUE(back.readForm());
    ASSERT_EQ(back.objectCount(), 2);
    EXPECT_EQ(back.objectAt(1).m_text, "");
    EXPECT_EQ(back.objectAt(1).m_id, "");
    EXPECT_EQ(back.objectAt(1).m_textLength, 0);
}

TEST_F(FormFileTest, EmptyFormIsHeaderAndPathOnly) {
    CDesignDoc doc;
    doc.setPathName("empty.tsw");
    doc.setFontListPath("default.tfl");
    ASSERT_TRUE(doc.writeForm());
    // The 11 is the length of "default.tfl".
    EXPECT_EQ(readBytes(file("empty.tsw")).size(), 26u + 11u);
}

TEST_F(FormFileTest, VersionOfTheLastFormReadGoesIntoLaterFiles) {
    ByteImage form;
    // A form with another version is accepted and its signature becomes the document's, whereas a
    // font list with a differing version is refused. The path length at 14 is 0, so this form is
    // the 26-byte header alone.
    form.putText(0, "TSRAVer:2.50").put16(12, 0).put16(14, 0).put16(16, 300);
    form.putFloat(18, 8.5f).putFloat(22, 11.0f);
    writeBytes(file("old.tsw"), form.bytes);

    CDesignDoc doc;
    doc.setFontListPath("keep.tfl");
    doc.setPathName("old.tsw");
    ASSERT_TRUE(doc.readForm());
    // An empty font list path leaves the document's own.
    EXPECT_EQ(doc.fontListPath(), "keep.tfl");
    EXPECT_EQ(std::string(doc.signature().begin(), doc.signature().end()), "TSRAVer:2.50");

    doc.setPathName("new.tsw");
    ASSERT_TRUE(doc.writeForm());
    ASSERT_TRUE(doc.writeFontList());
    ASSERT_TRUE(doc.writeDataTemplate("new.tf"));
    for (const char* name : {"new.tsw", "keep.tfl", "new.tf"}) {
        const std::vector<std::uint8_t> bytes = readBytes(file(name));
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 12), "TSRAVer:2.50") << name;
    }
}

TEST_F(FormFileTest, ReadingReplacesObjectsLoadsTheListAndClearsModified) {
    CDesignDoc writer;
    writer.setPathName("with-fonts.tsw");
    writer.setFontListPath("two.tfl");
    writer.addDefaultFont();
    writer.addDefaultFont().m_id = "Second";
    ASSERT_TRUE(writer.writeFontList());
    writer.addObject(KIND_RECTANGLE, {1, 2, 3, 4}, "", IDG_RECTANGLE);
    ASSERT_TRUE(writer.writeForm());

    CDesignDoc doc;
    doc.addObject(KIND_TEXT, {0, 0, 1, 1}, "old", "old");
    // Index 5 would point past the two fonts about to be loaded, so reading has to set it back to
    // 0.
    doc.defaults().m_currentFont = 5;
    doc.setModified(true);
    doc.setPathName("with-fonts.tsw");
    ASSERT_TRUE(doc.readForm());
    ASSERT_EQ(doc.objectCount(), 1);
    EXPECT_TRUE(doc.objectAt(0).isRectangle());
    ASSERT_EQ(doc.fontCount(), 2);
    EXPECT_EQ(doc.fontAt(1).m_id, "Second");
    EXPECT_TRUE(doc.isFontListLoaded());
    EXPECT_EQ(doc.defaults().m_currentFont, 0);
    EXPECT_FALSE(doc.isModified());
}

TEST_F(FormFileTest, FailedWriteReportsFailureKeepsModifiedAndStillNotifies) {
    std::filesystem::create_directory(file("taken"));
    RecordingView view;
    CDesignDoc doc;
    doc.setView(&view);
    // An empty path and a path taken by a directory both leave nothing to write to. The flag is
    // set again for each path so that the second check does not lean on the first.
    for (const char* path : {"", "taken"}) {
        doc.setModified(true);
        doc.setPathName(path);
        EXPECT_FALSE(doc.writeForm()) << path;
        EXPECT_TRUE(doc.isModified());
    }
    // The hint is sent after a failed write too, once per attempt, so a view must not take
    // HINT_FORM_SAVED as proof that the form is on disk.
    EXPECT_EQ(view.m_hints, (std::vector<int>{HINT_FORM_SAVED, HINT_FORM_SAVED}));
}

} // namespace
