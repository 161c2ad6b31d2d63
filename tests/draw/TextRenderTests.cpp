// Text through the drawing context with the installed Liberation fonts: ink
// lands where the layout put it, pages scale, and the designer's font and
// text rules reach the recording.
#include "DrawSupport.h"
#include "engine/draw/DrawContext.h"
#include "platform/gdi/WmfRecords.h"
#include "platform/ui/ScriptedServices.h"

#include <gtest/gtest.h>
#include <vector>

using drawtest::InkBox;
using drawtest::Play;

namespace {

// Records of one function in a page, in order; they point into the page.
std::vector<gdi::MetaRecord> RecordsOf(const gdi::Metafile& page, std::uint16_t function) {
    // The records point into the page's data, so a caller that reads their parameters has to keep
    // the page in a variable. The calls below that pass a temporary page only take the size of the
    // result.
    std::vector<gdi::MetaRecord> found;
    for (const gdi::MetaRecord& record : page.records())
        if (record.function == function)
            found.push_back(record);
    return found;
}

// Top-left reference of a META_TEXTOUT record.
QPoint TextOutPosition(const gdi::MetaRecord& record) {
    // The first parameter is the length of the string in bytes, and the string is padded to whole
    // words. After it come y and then x, so the indexes depend on the length: "ab" fills one word,
    // which puts y at parameter 2 and x at parameter 3.
    const std::size_t stringWords = (record.param(0) + 1u) / 2u;
    return {record.sparam(2 + stringWords), record.sparam(1 + stringWords)};
}

// Replaces the global services for the length of one test, so that a test can read back the
// messages the drawing context reported and no replacement is left behind for the next test.
class TextRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto services = std::make_unique<ui::ScriptedServices>();
        // The plain pointer has to be taken before the move on the next line, which leaves the
        // local unique_ptr empty.
        m_services = services.get();
        m_previous = ui::setServices(std::move(services));
    }
    void TearDown() override { ui::setServices(std::move(m_previous)); }

    // Does not own the services and must not be used once TearDown has put the former ones back.
    ui::ScriptedServices* m_services = nullptr;
    std::unique_ptr<ui::Services> m_previous;
};

// One turn of the whole page in degrees, counter-clockwise. The point (1, 2) inches is (100, 200)
// dots on a page of 850 x 1100. At 90 degrees x becomes 200 and y becomes 1100 - 100 = 1000; at
// 180 degrees the point is (850 - 100, 1100 - 200) = (750, 900).
struct RotationCase {
    float rotation;
    QPoint baselineStart; // the page point the turned (1, 2) becomes, in dots
    QPoint up;            // where the tops of the letters point
};

TEST_F(TextRenderTest, RotatedTextInksWhereTheLayoutPutsIt) {
    // 8.5 x 11 inches at 100 dots per inch; 36 points = 50 dots.
    const RotationCase cases[] = {
        {0.0f, {100, 200}, {0, -1}},
        {90.0f, {200, 1000}, {-1, 0}},
        {180.0f, {750, 900}, {0, 1}},
        {270.0f, {650, 100}, {1, 0}},
    };
    for (const RotationCase& c : cases) {
        CDrawContext dc;
        dc.StartRecording(8.5f, 11.0f, 100);
        dc.SelectFont(36.0f, "Arial", 4, 0, 0, c.rotation);
        dc.DrawText(1.0f, 2.0f, "HHHH", 4.0f, 0.0f, 0.5f, 0);
        const QImage image = Play(dc.EndRecording(), 850, 1100);

        ASSERT_EQ(dc.fontHeight(), 50);
        const QPoint end(dc.cursorX(), dc.cursorY());
        // The cursor is the baseline's end: four H widths along the text.
        const int advance = 4 * dc.charWidths()['H'];
        // Each case runs parallel to a page edge, so the sum of the two offsets is the length of
        // the text. A cursor that left the baseline sideways would add to the sum and fail here.
        EXPECT_EQ((end - c.baselineStart).manhattanLength(), advance) << c.rotation;

        // Capitals rise about 0.716 of the character height over the baseline.
        const QPoint rise = c.up * static_cast<int>(0.716 * dc.fontHeight());
        // Joins the baseline with the same line moved up by the height of a capital, 0.716 x 50 =
        // 35.8, cut to 35 dots. Unturned, that spans y from 165 to 200. At 90 and 180 degrees the
        // end lies above or left of the start, so the rectangles must be normalized before they
        // can be united.
        const QRect expected =
            QRect(c.baselineStart, end).normalized() | QRect(c.baselineStart + rise, end + rise).normalized();
        const auto ink = InkBox(image);
        // A blank page has no ink box, so this must stop the test before the edges are read.
        ASSERT_TRUE(ink) << c.rotation;
        constexpr int tolerance = 5; // side bearings and hinting
        EXPECT_NEAR(ink->left(), expected.left(), tolerance) << c.rotation;
        EXPECT_NEAR(ink->right(), expected.right(), tolerance) << c.rotation;
        EXPECT_NEAR(ink->top(), expected.top(), tolerance) << c.rotation;
        EXPECT_NEAR(ink->bottom(), expected.bottom(), tolerance) << c.rotation;
    }
}

TEST_F(TextRenderTest, TextOfFallbackFacesInksWhereTheLayoutMeasuredIt) {
    // Right-justified, so the ink must end on the margin that the measured
    // widths aimed at: 1 + 4 inches = 500 dots.
    for (const char* text : {"ЖЖ Ωλ", "张伟北京", "김민준 サクラ", "José 张伟"}) {
        CDrawContext dc;
        // The literals below hold several bytes per character, so the context has to be told to
        // read them as UTF-8 before it measures or draws them.
        dc.SetTextEncoding(TextEncoding::Utf8);
        dc.StartRecording(8.5f, 11.0f, 100);
        dc.SelectFont(36.0f, "Arial", 4, 0, 0, 0.0f);
        EXPECT_EQ(dc.WideCharWidth(U'张'), dc.fontHeight()) << "a full-width character is one em";
        dc.DrawText(1.0f, 2.0f, text, 4.0f, 0.0f, 0.5f, 2);
        const auto ink = InkBox(Play(dc.EndRecording(), 850, 1100));
        ASSERT_TRUE(ink) << text;
        // A right-justified line starts at the margin minus its measured width. If a fallback face
        // were drawn wider or narrower than it was measured, the difference would show up at this
        // edge.
        EXPECT_NEAR(ink->right(), 500, 5) << text;
        // The field starts at 100 dots. Ink right of that shows the text was moved towards the
        // right margin and did not spill out on the left.
        EXPECT_GT(ink->left(), 100) << text;
    }
}

// Rows that carry ink, as runs [first, last].
std::vector<std::pair<int, int>> InkRows(const QImage& image) {
    // Both ends of a run are inclusive, and a row without ink ends it. Ink in rows 3, 4 and 7
    // gives {3, 4} and {7, 7}. A run counts as one line of text only while blank rows separate the
    // lines.
    std::vector<std::pair<int, int>> rows;
    bool inRun = false;
    for (int y = 0; y < image.height(); ++y) {
        // Reads the row as 32-bit pixels, so the image must be in a 32-bit format.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = drawtest::NotWhite(line[x]);
        if (ink && !inRun)
            rows.push_back({y, y});
        // Moves the end along on every inked row, so a run that touches the bottom of the image
        // needs no closing step. The run to extend exists by now, as a first inked row has just
        // added it.
        if (ink)
            rows.back().second = y;
        inRun = ink;
    }
    return rows;
}

TEST_F(TextRenderTest, JustifiedParagraphPlaysTheSameAtHalfTheResolution) {
    CDrawContext dc;
    dc.StartRecording(8.5f, 11.0f, 300);
    dc.SelectFont(10.0f, "Arial", 4, 0, 0, 0.0f);
    dc.DrawText(1.0f, 1.0f,
                "Invoice total due within thirty days of the date shown above, payable to the account below",
                2.0f, 0.25f, 0.2f, 3);
    const gdi::Metafile page = dc.EndRecording();

    const QImage full = Play(page, 2550, 3300);
    // Plays the same recording into 1275 x 1650 dots. The line breaks and spacing were settled at
    // 300 dots per inch, so the smaller picture has to show the same lines at half the
    // coordinates.
    const QImage half = Play(page, 2550, 3300, 1275, 1650);
    const auto fullInk = InkBox(full);
    const auto halfInk = InkBox(half);
    ASSERT_TRUE(fullInk && halfInk);
    EXPECT_NEAR(halfInk->left(), fullInk->left() / 2, 2);
    EXPECT_NEAR(halfInk->right(), fullInk->right() / 2, 2);
    EXPECT_NEAR(halfInk->top(), fullInk->top() / 2, 2);
    EXPECT_NEAR(halfInk->bottom(), fullInk->bottom() / 2, 2);

    const auto fullRows = InkRows(full);
    const auto halfRows = InkRows(half);
    // Makes sure the text did wrap, as a single line would prove little about line positions. The
    // sizes are then asserted equal because the loop indexes both lists.
    ASSERT_GE(fullRows.size(), 3u);
    ASSERT_EQ(halfRows.size(), fullRows.size());
    for (std::size_t i = 0; i < fullRows.size(); ++i) {
        EXPECT_NEAR(halfRows[i].first, fullRows[i].first / 2, 2) << "line " << i;
        EXPECT_NEAR(halfRows[i].second, fullRows[i].second / 2, 2) << "line " << i;
    }
    // Full lines reach the right margin: 3.0 inches.
    EXPECT_NEAR(fullInk->right(), 900, 4);
}

TEST_F(TextRenderTest, TextWithoutAPageIsSkipped) {
    CDrawContext dc;
    dc.SelectFont(12.0f, "Arial", 4, 0, 0, 0.0f);
    // Skipping is not reported as a failure: the call returns 1 although no recording was started.
    // The cursor still at 0 shows that no layout took place.
    EXPECT_EQ(dc.DrawText(1.0f, 1.0f, "abc", 2.0f, 0.0f, 0.2f, 0), 1);
    EXPECT_EQ(dc.cursorX(), 0);
}

TEST_F(TextRenderTest, SelectFontMeasuresTheWidthTableAtThePageResolution) {
    CDrawContext dc;
    dc.StartRecording(8.5f, 11.0f, 300);
    dc.SelectFont(12.0f, "Arial", 4, 0, 0, 0.0f);
    // 12 points at 300 dots per inch are 12 x 300 / 72 = 50 dots, the em that the widths below are
    // scaled from.
    EXPECT_EQ(dc.fontHeight(), 50);
    // Liberation Sans keeps Arial's advances: space 569/2048, "W" 1933/2048 em.
    EXPECT_NEAR(dc.spaceWidth(), 50 * 569 / 2048, 1);
    // In whole numbers this is 47, and the space above is 13 (13.89 cut off). One dot of tolerance
    // covers a table that rounds instead.
    EXPECT_NEAR(dc.charWidths()['W'], 50 * 1933 / 2048, 1);
    EXPECT_EQ(dc.spaceWidth(), dc.charWidths()[' ']);
}

// LOGFONT16 fields of a META_CREATEFONTINDIRECT record.
struct RecordedFont {
    // FontOf fills these by position, so the order here and in its return statement must stay the
    // same.
    int height, escapement, weight, italic, underline, strikeOut;
};

RecordedFont FontOf(const gdi::MetaRecord& record) {
    // The five leading 16-bit fields take bytes 0 to 9, which puts the italic, underline and
    // strikeout flags at bytes 10, 11 and 12. Width and orientation, words 1 and 3, are left out.
    const auto byte = [&](std::size_t i) { return static_cast<int>(record.params[i]); };
    return {record.sparam(0), record.sparam(2), record.sparam(4), byte(10), byte(11), byte(12)};
}

TEST_F(TextRenderTest, FontSelectionsOfBothVariantsReachThePage) {
    CDrawContext engine;
    engine.StartRecording(8.5f, 11.0f, 300);
    engine.SelectFont(12.0f, "Arial", 7, 1, 0x101, 90.0f); // flags from the low byte
    const gdi::Metafile enginePage = engine.EndRecording();
    const auto engineFonts = RecordsOf(enginePage, gdi::META_CREATEFONTINDIRECT);
    ASSERT_EQ(engineFonts.size(), 1u);
    const RecordedFont e = FontOf(engineFonts[0]);
    // A negative height asks GDI for the character height instead of the cell height.
    EXPECT_EQ(e.height, -50);
    // GDI counts the angle in tenths of a degree, so 90 becomes 900.
    EXPECT_EQ(e.escapement, 900);
    // The engine call takes the weight in hundreds, 7 for 700, while the designer call below
    // passes the full number.
    EXPECT_EQ(e.weight, 700);
    EXPECT_EQ(e.italic, 1);
    EXPECT_EQ(e.underline, 1);
    // The underline argument 0x101 also has a bit in its second byte. That bit must not end up in
    // the strikeout flag, the byte next to the underline in the record.
    EXPECT_EQ(e.strikeOut, 0);

    CDrawContext designer(DrawVariant::Designer);
    designer.SetZoom(0.5f);
    designer.StartRecording(8.5f, 11.0f, 300);
    designer.SelectDesignerFont(12.0f, "Arial", 300, 0, 0, 1, 0.0f);
    const gdi::Metafile designerPage = designer.EndRecording();
    const auto designerFonts = RecordsOf(designerPage, gdi::META_CREATEFONTINDIRECT);
    ASSERT_EQ(designerFonts.size(), 1u);
    const RecordedFont d = FontOf(designerFonts[0]);
    EXPECT_EQ(d.height, -25); // scaled by the zoom
    EXPECT_EQ(d.weight, 300); // passed unchanged
    EXPECT_EQ(d.strikeOut, 1);
    EXPECT_TRUE(m_services->messages().empty());
}

TEST_F(TextRenderTest, DesignerRefusesAFaceThatIsNotInstalled) {
    CDrawContext designer(DrawVariant::Designer);
    designer.StartRecording(8.5f, 11.0f, 300);
    designer.SelectDesignerFont(12.0f, "Arial", 400, 0, 0, 0, 0.0f);
    // At 30 points this font would be 125 dots high, so a height that still reads 50 proves that
    // the refused call changed nothing.
    EXPECT_EQ(designer.SelectDesignerFont(30.0f, "No Such Face 12", 400, 0, 0, 0, 0.0f), 0);
    EXPECT_EQ(m_services->messageTexts(),
              std::vector<std::string>{"The font:\nNo Such Face 12\nwas not found."});
    EXPECT_EQ(designer.fontHeight(), 50); // the previous font stays
    // The refused font must leave no record behind either; the one found belongs to the first
    // selection.
    EXPECT_EQ(RecordsOf(designer.EndRecording(), gdi::META_CREATEFONTINDIRECT).size(), 1u);
}

TEST_F(TextRenderTest, DesignerSpreadsFullLinesThroughTextJustification) {
    CDrawContext designer(DrawVariant::Designer);
    designer.StartRecording(8.5f, 11.0f, 300);
    designer.SelectDesignerFont(12.0f, "Arial", 400, 0, 0, 0, 0.0f);
    designer.DrawDesignerText(1.0f, 1.0f, "Ship to the address below soon", 2.0f, 0.0f, 0.25f, 3,
                              gdi::RGB(0, 0, 0));
    const gdi::Metafile page = designer.EndRecording();

    const auto justification = RecordsOf(page, gdi::META_SETTEXTJUSTIFICATION);
    ASSERT_GE(justification.size(), 2u);      // set for the full line, then cleared
    EXPECT_GT(justification[0].sparam(1), 0); // extra dots
    EXPECT_GT(justification[0].sparam(0), 0); // over the line's spaces
    // The setting stays in force in a device context until it is replaced, so without this reset
    // the text that follows would be spread too.
    EXPECT_EQ(justification.back().sparam(1), 0);

    // The line is one call and its ink reaches the field's right edge (3.0 inches).
    const QImage image = Play(page, 2550, 3300);
    const auto ink = InkBox(image, [](QRgb p) { return drawtest::NotWhite(p); });
    ASSERT_TRUE(ink);
    EXPECT_NEAR(ink->left(), 300, 4);
    EXPECT_NEAR(ink->right(), 900, 4);
}

TEST_F(TextRenderTest, DesignerSetsTheTextColourOnlyWhenItChanges) {
    // Draws the same line in red, red and blue and counts the colour records. The engine writes
    // one per call, which gives 3; the designer leaves out the repeated red, which gives 2.
    const auto colourRecords = [](DrawVariant variant) {
        CDrawContext dc(variant);
        dc.StartRecording(8.5f, 11.0f, 300);
        dc.SelectFontWithWeight(12.0f, "Arial", 400, 0, 0, 0, 0.0f);
        for (gdi::COLORREF color : {gdi::RGB(255, 0, 0), gdi::RGB(255, 0, 0), gdi::RGB(0, 0, 255)})
            dc.DrawTextInColor(1.0f, 1.0f, "one line", 3.0f, 0.0f, 0.25f, 0, color);
        return RecordsOf(dc.EndRecording(), gdi::META_SETTEXTCOLOR).size();
    };
    EXPECT_EQ(colourRecords(DrawVariant::Engine), 3u);
    EXPECT_EQ(colourRecords(DrawVariant::Designer), 2u);
}

TEST_F(TextRenderTest, DesignerPositionsScaleWithTheZoom) {
    CDrawContext designer(DrawVariant::Designer);
    designer.SetZoom(0.5f);
    designer.StartRecording(8.5f, 11.0f, 300);
    designer.SelectDesignerFont(12.0f, "Arial", 400, 0, 0, 0, 0.0f);
    designer.DrawDesignerText(1.0f, 2.0f, "ab", 2.0f, 0.0f, 0.25f, 0, gdi::RGB(0, 0, 0));
    const gdi::Metafile page = designer.EndRecording();
    // The y passed in is the baseline, but the record holds the top of the text, so the expected y
    // is the scaled 2 inches less the baseline offset.
    const auto texts = RecordsOf(page, gdi::META_TEXTOUT);
    ASSERT_EQ(texts.size(), 1u);
    // 150 dots per inch; font height 25, baseline offset trunc(25 x 0.92) = 23.
    EXPECT_EQ(TextOutPosition(texts[0]), QPoint(150, 300 - 23));
}

} // namespace
