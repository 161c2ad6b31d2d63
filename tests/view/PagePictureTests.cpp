// The page picture's records for each object kind, repeats and data fields.
#include "ViewFixture.h"
#include "designer/document/PagePicture.h"
#include "engine/draw/DrawContext.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/PlaybackIndex.h"
#include "tests/support/TestSupport.h"

#include <QImage>

namespace {

using viewtest::RecordsOf;

// Records a document's page into a metafile and checks the records that come out, since they hold
// exact coordinates, pens, brushes and fonts; the last test plays the picture back and compares
// pixels. A test adds objects to the fixture's document, records it, and picks out records by
// function. Metafile records store the last argument first, so y comes before x in moves and
// lines. Scripted services replace the previous ones from set-up to tear-down, so a message box
// would be noted instead of shown.
class PagePictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scripted = std::make_unique<ui::ScriptedServices>();
        // The raw pointer is taken before ownership moves away, and is good until TearDown puts
        // the previous services back.
        m_services = scripted.get();
        m_previous = ui::setServices(std::move(scripted));
        m_doc.addDefaultFont();
    }
    void TearDown() override { ui::setServices(std::move(m_previous)); }

    CFormObject& add(std::int16_t kind, FormRect rect) { return m_doc.addObject(kind, rect, "", "X"); }
    PagePicture record(float zoom = 1.0f, bool decorated = true) {
        return RecordPagePicture(m_recorder, m_doc, zoom, decorated);
    }
    // Every text output's y in the picture.
    static std::vector<int> TextRows(const gdi::Metafile& mf) {
        std::vector<int> rows;
        for (const gdi::MetaRecord& r : mf.records()) {
            // The two text records keep y in different places. In the extended one it comes first;
            // the plain one begins with the character count and the string, packed two to a word.
            // A string of 5 takes words 1 to 3, so y is at (5 + 1) / 2 + 1 = 4.
            if (r.function == gdi::META_EXTTEXTOUT)
                rows.push_back(r.sparam(0));
            else if (r.function == gdi::META_TEXTOUT)
                rows.push_back(r.sparam((r.param(0) + 1) / 2 + 1));
        }
        return rows;
    }

    CDesignDoc m_doc;
    CDrawContext m_recorder{DrawVariant::Designer};
    ui::ScriptedServices* m_services = nullptr;

private:
    std::unique_ptr<ui::Services> m_previous;
};

TEST_F(PagePictureTest, ExtentIsThePageAtTheZoom) {
    const PagePicture picture = record(0.5f);
    const auto ext = RecordsOf(picture.metafile, gdi::META_SETWINDOWEXT);
    ASSERT_EQ(ext.size(), 1u);
    // The page is 2550 by 3300 units, so half of it is 1275 by 1650; the height is stored first.
    EXPECT_EQ(ext[0].sparam(1), 1275);
    EXPECT_EQ(ext[0].sparam(0), 1650);
}

// Copies wholly off the page are never drawn, nor wrapped back onto it by
// the 16-bit coordinates: 32767 repeats cost what can be seen.
TEST_F(PagePictureTest, RepeatCopiesOffThePageAreLeftOut) {
    CFormObject& text = add(KIND_TEXT, {100, 100, 400, 160});
    text.m_text = "copy";
    // Repeats count the copies after the original, and this is the largest signed 16-bit value. In
    // steps of 100 the positions soon pass what a 16-bit coordinate can hold.
    text.m_repeats = 32767;
    text.m_repeatOffsetY = 100;
    CFormObject& box = add(KIND_RECTANGLE, {100, 100, 400, 160});
    box.m_repeats = 32767;
    box.m_repeatOffsetX = 1000;
    const PagePicture picture = record(0.5f);
    EXPECT_EQ(TextRows(picture.metafile).size(), 33u); // tops 100 .. 3300 of an 11-inch page
    // An outlined box is four lines: lefts 100, 1100, 2100 of an 8.5-inch page.
    EXPECT_EQ(RecordsOf(picture.metafile, gdi::META_LINETO).size(), 3u * 4u);
}

TEST_F(PagePictureTest, LineRepeatsAtItsOffsetsWithAScaledPen) {
    CFormObject& line = add(KIND_LINE, {100, 200, 400, 200});
    line.m_weight = 5;
    line.m_repeats = 2;
    line.m_repeatOffsetY = 100;
    line.m_color = gdi::RGB(0, 0, 255);
    const PagePicture picture = record(0.5f);
    const auto moves = RecordsOf(picture.metafile, gdi::META_MOVETO);
    const auto lines = RecordsOf(picture.metafile, gdi::META_LINETO);
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(moves.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        // The original and two copies lie at y 200, 300 and 400, which halve to 100, 150 and 200.
        EXPECT_EQ(moves[static_cast<std::size_t>(k)].sparam(0), (200 + 100 * k) / 2); // y
        EXPECT_EQ(lines[static_cast<std::size_t>(k)].sparam(1), 200);                 // x at zoom 0.5
    }
    const auto pens = RecordsOf(picture.metafile, gdi::META_CREATEPENINDIRECT);
    ASSERT_FALSE(pens.empty());
    // Half of 5 is 2.5, and the pen gets the whole part.
    EXPECT_EQ(pens[0].sparam(1), 2) << "5 form units at 0.5";
}

TEST_F(PagePictureTest, ReversedDiagonalRunsFromTopRightToBottomLeft) {
    CFormObject& line = add(KIND_LINE, {100, 100, 300, 200});
    // The rectangle is normalised, so this flag alone says which diagonal is meant; here the
    // stroke goes from (300, 100) to (100, 200).
    line.m_flags = LINE_REVERSED_DIAGONAL;
    const PagePicture picture = record();
    const auto moves = RecordsOf(picture.metafile, gdi::META_MOVETO);
    const auto lines = RecordsOf(picture.metafile, gdi::META_LINETO);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(moves[0].sparam(1), 300);
    EXPECT_EQ(moves[0].sparam(0), 100);
    EXPECT_EQ(lines[0].sparam(1), 100);
    EXPECT_EQ(lines[0].sparam(0), 200);
}

TEST_F(PagePictureTest, RectangleFillStylesPickOutlineSolidOrHatch) {
    struct Case {
        std::int16_t fill;
        std::size_t rectangles;
        std::size_t lines;
        int brushStyle; // -1: no brush
        int hatch;
    } cases[] = {
        {FILL_NONE, 0, 4, -1, 0},
        {FILL_SOLID, 1, 0, gdi::BS_SOLID, 0},
        {FILL_HORIZONTAL_HATCH, 1, 0, gdi::BS_HATCHED, gdi::HS_HORIZONTAL},
        {FILL_DIAGONAL_CROSS_HATCH, 1, 0, gdi::BS_HATCHED, gdi::HS_DIAGCROSS},
    };
    for (const Case& c : cases) {
        m_doc.deleteAllObjects();
        CFormObject& box = add(KIND_RECTANGLE, {10, 20, 110, 220});
        box.m_style = c.fill;
        box.m_color = gdi::RGB(0, 128, 0);
        const PagePicture picture = record();
        EXPECT_EQ(RecordsOf(picture.metafile, gdi::META_RECTANGLE).size(), c.rectangles) << c.fill;
        EXPECT_EQ(RecordsOf(picture.metafile, gdi::META_LINETO).size(), c.lines) << c.fill;
        const auto brushes = RecordsOf(picture.metafile, gdi::META_CREATEBRUSHINDIRECT);
        // An unfilled box is drawn as four lines and creates no brush, so there is no record to
        // look at below.
        if (c.brushStyle < 0) {
            EXPECT_TRUE(brushes.empty());
            continue;
        }
        ASSERT_EQ(brushes.size(), 1u);
        EXPECT_EQ(brushes[0].sparam(0), c.brushStyle);
        // A brush record holds the style, the low and high colour words, then the hatch. Red sits
        // in the lowest byte, so green 128 is 0x8000 in the low word.
        EXPECT_EQ(brushes[0].param(1), 0x8000u) << "the rectangle's colour";
        if (c.brushStyle == gdi::BS_HATCHED) {
            EXPECT_EQ(brushes[0].sparam(3), c.hatch);
        }
    }
}

TEST_F(PagePictureTest, TextIsDrawnOncePerCopyWithItsFontSelectedOnce) {
    CFormObject& text = m_doc.addObject(KIND_TEXT, {100, 100, 400, 150}, "Hello", "T");
    text.m_repeats = 2;
    text.m_repeatOffsetY = 100;
    const PagePicture picture = record();
    EXPECT_FALSE(picture.missingFont);
    // Three copies share one font record; creating it for each copy would make the picture grow
    // with the repeats.
    EXPECT_EQ(RecordsOf(picture.metafile, gdi::META_CREATEFONTINDIRECT).size(), 1u);
    const std::vector<int> rows = TextRows(picture.metafile);
    ASSERT_EQ(rows.size(), 3u);
    // Positions reach the layout in measuring units, so a copy may land a
    // truncated dot short.
    EXPECT_NEAR(rows[1] - rows[0], 100, 1);
    EXPECT_NEAR(rows[2] - rows[1], 100, 1);
}

TEST_F(PagePictureTest, DataFieldsFollowTheDisplayOptionsAndArePlainlyAbsent) {
    m_doc.addObject(KIND_TEXT, {100, 100, 400, 150}, "plain", "P");
    for (const char* id : {"FIRST", "SECOND"}) {
        CFormObject& field = m_doc.addObject(KIND_TEXT, {100, 300, 400, 350}, "sample", id);
        field.m_flags = TEXT_DATA_FIELD;
    }
    EXPECT_EQ(FieldDisplayText(m_doc.objectAt(2), 2, FIELD_SHOW_NUMBER), "Field No: 2");
    EXPECT_EQ(FieldDisplayText(m_doc.objectAt(2), 2, FIELD_SHOW_ID), "SECOND");
    EXPECT_EQ(FieldDisplayText(m_doc.objectAt(2), 2, FIELD_SHOW_SAMPLE_TEXT), "sample");
    EXPECT_EQ(FieldDisplayText(m_doc.objectAt(2), 2, FIELD_SHOW_NOTHING), "");

    const PagePicture decorated = record();
    EXPECT_EQ(TextRows(decorated.metafile).size(), 3u);
    // Shading: a solid grey brush; outline: a red pen two units wide.
    bool shaded = false;
    // RGB(192, 192, 192) is split into a low word with green and red, 0xC0C0, and a high word with
    // blue, 0xC0.
    for (const auto& b : RecordsOf(decorated.metafile, gdi::META_CREATEBRUSHINDIRECT))
        shaded |= b.param(1) == 0xC0C0 && b.param(2) == 0xC0;
    EXPECT_TRUE(shaded);
    bool outlined = false;
    for (const auto& p : RecordsOf(decorated.metafile, gdi::META_CREATEPENINDIRECT))
        outlined |= p.sparam(1) == 2 && p.param(3) == 0x00FF;
    EXPECT_TRUE(outlined);

    m_doc.defaults().m_textDisplayOption = FIELD_SHOW_NOTHING;
    m_doc.defaults().m_drawFieldOutline = 0;
    m_doc.defaults().m_shadeFieldArea = 0;
    EXPECT_EQ(TextRows(record().metafile).size(), 1u) << "blank fields draw no text";

    const PagePicture plain = record(1.0f, false);
    EXPECT_EQ(TextRows(plain.metafile).size(), 1u);
    EXPECT_TRUE(RecordsOf(plain.metafile, gdi::META_CREATEBRUSHINDIRECT).empty());
}

TEST_F(PagePictureTest, MissingFontsAreReportedOnlyForTextThatWasToBeDrawn) {
    CFormObject& text = m_doc.addObject(KIND_TEXT, {100, 100, 400, 150}, "Hello", "T");
    text.m_weight = 3;
    EXPECT_TRUE(record().missingFont);
    text.m_weight = -1; // a stored index below the list is missing as well
    EXPECT_TRUE(record().missingFont);

    // A field with nothing to show needs no font, so the bad index goes unreported until the id
    // has to be drawn.
    text.m_flags = TEXT_DATA_FIELD;
    m_doc.defaults().m_textDisplayOption = FIELD_SHOW_NOTHING;
    EXPECT_FALSE(record().missingFont);
    EXPECT_FALSE(record(1.0f, false).missingFont);
    m_doc.defaults().m_textDisplayOption = FIELD_SHOW_ID;
    EXPECT_TRUE(record().missingFont);
}

// A barcode the engine draws shows as it prints; one it refuses shows as the
// outline of its box, and the picture keeps the reason (once for all its
// copies) instead of interrupting every redraw with a message.
TEST_F(PagePictureTest, BarcodesShowAsTheyPrintOrAsAnOutlineWithTheReason) {
    // The page without objects may use the same kind of record, so its count is the baseline for
    // counting bars.
    const std::size_t background = RecordsOf(record().metafile, gdi::META_PATBLT).size();
    CFormObject& code = m_doc.addObject(KIND_BARCODE, {300, 300, 1200, 600}, "590123412345", "B");
    code.m_style = 3; // EAN-13
    code.m_repeats = 2;
    code.m_repeatOffsetY = 400;
    const PagePicture good = record();
    // EAN-13 draws two bars for each of twelve digits and two for each of its three guards: 24 + 6
    // = 30, so the original and two copies give 90. The text holds twelve digits; the thirteenth
    // is the check digit that follows from them.
    EXPECT_EQ(RecordsOf(good.metafile, gdi::META_PATBLT).size(), background + 3 * 30) << "30 bars a copy";
    EXPECT_TRUE(good.barcodeRefusals.empty());

    code.m_text = "59012341234A";
    const PagePicture refused = record();
    EXPECT_EQ(RecordsOf(refused.metafile, gdi::META_PATBLT).size(), background);
    EXPECT_FALSE(RecordsOf(refused.metafile, gdi::META_RECTANGLE).empty() &&
                 RecordsOf(refused.metafile, gdi::META_LINETO).empty())
        << "the outline";
    ASSERT_EQ(refused.barcodeRefusals.size(), 1u);
    EXPECT_NE(refused.barcodeRefusals[0].find("EAN-13"), std::string::npos) << refused.barcodeRefusals[0];
    EXPECT_TRUE(m_services->messages().empty());
}

TEST_F(PagePictureTest, BitmapsCopyOrAndWithThePage) {
    testsupport::ScratchDir dir;
    const std::string path = (dir / "mark.bmp").string();
    // The pixel size matches the object's rectangle, which spans 50 to 69 and 60 to 69 with both
    // ends counted.
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));

    CFormObject& bitmap = m_doc.addObject(KIND_BITMAP, {50, 60, 69, 69}, path, IDG_BITMAP);
    // The raster operation is 32 bits wide and stored low word first, in the first two parameters
    // of either blit record. A result of 0 means that no bitmap was drawn; neither of the expected
    // operations has that value.
    const auto ropOf = [](const gdi::Metafile& mf) -> std::uint32_t {
        for (const gdi::MetaRecord& r : mf.records())
            if (r.function == gdi::META_STRETCHDIB || r.function == gdi::META_DIBSTRETCHBLT)
                return r.param(0) | (static_cast<std::uint32_t>(r.param(1)) << 16);
        return 0;
    };
    EXPECT_EQ(ropOf(record().metafile), gdi::SRCAND);
    bitmap.m_style = BITMAP_OPAQUE;
    EXPECT_EQ(ropOf(record().metafile), gdi::SRCCOPY);
    bitmap.m_text = (dir / "missing.bmp").string();
    EXPECT_EQ(ropOf(record().metafile), 0u) << "an unreadable file draws nothing";
}

TEST_F(PagePictureTest, ABitmapNamedByAWindowsPathIsFoundBesideItsForm) {
    testsupport::ScratchDir dir;
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    ASSERT_TRUE(image.save(QString::fromStdString((dir / "mark.bmp").string()), "BMP"));
    m_doc.setPathName((dir / "form.tsw").string());
    // The stored name has a drive, backslashes and capitals, while the file is mark.bmp in the
    // form's own directory. The match has to drop the folders and, where the file system
    // distinguishes it, ignore case.
    m_doc.addObject(KIND_BITMAP, {50, 60, 69, 69}, "C:\\FORMS\\MARK.BMP", IDG_BITMAP);
    ASSERT_TRUE(m_doc.writeForm());
    ASSERT_TRUE(m_doc.readForm());
    int blits = 0;
    for (const gdi::MetaRecord& r : record().metafile.records())
        blits += r.function == gdi::META_STRETCHDIB || r.function == gdi::META_DIBSTRETCHBLT;
    EXPECT_EQ(blits, 1);
}

// A window onto the page painted from the picture's index has the pixels of
// the whole picture played there, wherever the window is scrolled to and at
// every zoom: rotated, italic and bold text, wide and hatched objects, data
// fields with their shading and outlines, repeats across the window's edges.
TEST_F(PagePictureTest, WindowPaintedFromTheIndexHasTheWholePicturesPixels) {
    // Index 0 is the font from SetUp; the turned one gets 1 and the italic one 2, and row % 3
    // below spreads the texts over the three.
    CFontEntry& turned = m_doc.addDefaultFont();
    turned.m_rotation = 90.0f;
    turned.m_pointSize = 18.0f;
    CFontEntry& italic = m_doc.addDefaultFont();
    italic.m_italic = 1;
    italic.m_weightCode = 3;
    italic.m_pointSize = 24.0f;
    // Rows start at 60, 310 and so on to 2810, and the lowest box ends at 3010, inside the page.
    // The remainders vary the objects: line weights 1, 7, 13 and 19, fill styles 0 to 7, box
    // weights 1, 6 and 11.
    for (int row = 0; row < 12; ++row) {
        const auto y = static_cast<std::int16_t>(60 + 250 * row);
        CFormObject& text = m_doc.addObject(KIND_TEXT, {40, y, 900, static_cast<std::int16_t>(y + 90)},
                                            "Description of item " + std::to_string(row), "T");
        text.m_weight = static_cast<std::int16_t>(row % 3);
        CFormObject& line = add(
            KIND_LINE, {40, static_cast<std::int16_t>(y + 120), 2400, static_cast<std::int16_t>(y + 120)});
        line.m_weight = static_cast<std::int16_t>(1 + row % 4 * 6);
        CFormObject& box = add(KIND_RECTANGLE, {1000, y, 1600, static_cast<std::int16_t>(y + 200)});
        box.m_style = static_cast<std::int16_t>(row % 8);
        box.m_weight = static_cast<std::int16_t>(1 + row % 3 * 5);
        CFormObject& field =
            m_doc.addObject(KIND_TEXT, {1700, y, 2400, static_cast<std::int16_t>(y + 80)}, "sample", "F");
        field.m_flags = TEXT_DATA_FIELD;
        field.m_repeats = 2;
        field.m_repeatOffsetX = 37;
        // The field is 80 high, so copies 83 apart stay just clear of each other, and the third
        // ends at y + 246, before the next row.
        field.m_repeatOffsetY = 83;
    }
    m_doc.defaults().m_shadeFieldArea = 1;
    m_doc.defaults().m_drawFieldOutline = 1;
    int windowsWithInk = 0;
    std::vector<QPoint> scrolls;
    // Gives 48 heights by 3 columns, 144 positions. Starting at -40 brings in space outside the
    // page, and the step of 71 keeps window edges from lining up with rows that are 250 apart.
    for (int y = -40; y < 3300; y += 71)
        for (int x : {-40, 97, 1051})
            scrolls.emplace_back(x, y);
    for (float zoom : {0.25f, 0.5f, 1.0f}) {
        const PagePicture picture = record(zoom);
        for (const QPoint scroll : scrolls) {
            SCOPED_TRACE(testing::Message()
                         << "zoom " << zoom << ", scrolled to " << scroll.x() << "," << scroll.y());
            // Both calls use the same window and origin and differ only in whether the index is
            // passed, so a difference in pixels comes from the index.
            auto paint = [&](bool indexed) {
                QImage window(300, 200, QImage::Format_RGB32);
                window.fill(Qt::white);
                gdi::PainterDevice dc(&window);
                // The origin is negated so that the page point at the scroll position lands in the
                // window's top left corner.
                dc.SetViewportOrg(-scroll.x(), -scroll.y());
                if (indexed)
                    gdi::PlayMetaFile(dc, picture.metafile, picture.index);
                else
                    gdi::PlayMetaFile(dc, picture.metafile);
                dc.flush();
                return window;
            };
            const QImage whole = paint(false);
            EXPECT_EQ(paint(true), whole);
            // Two blank windows are equal whatever the index does. Counting the windows with
            // something in them keeps the test from passing on empty paper: at least 100 of the
            // 432 must have ink.
            QImage blank(whole.size(), whole.format());
            blank.fill(Qt::white);
            windowsWithInk += whole != blank;
        }
    }
    EXPECT_GE(windowsWithInk, 100);
}

} // namespace
