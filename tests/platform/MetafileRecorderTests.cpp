// What the recording context writes: exact record bytes, the object table and
// the header it fills in when closed.
#include "MetafileTestSupport.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/MetafileRecorder.h"

#include <functional>
#include <gtest/gtest.h>

using namespace gdi;
using metafiletest::allRecordWords;
using metafiletest::words;

using Words = std::vector<std::uint16_t>;

// Each test drives a recorder through ordinary drawing calls, closes it and checks the resulting
// metafile, either as raw 16-bit words or as parsed records. Close ends the recording and hands
// over the bytes, so whatever a test wants to see in the metafile has to be called before it,
// while the drawing state is read from the recorder itself. The parsed record lists leave out the
// end record, which shows up just in the raw words. Object tests follow table slots through select
// and delete; blit tests use a second recorder as the source of pixels.
TEST(MetafileRecorder, PageSetupBytesAreTheStandardLayout) {
    MetafileRecorder rec;
    rec.SetWindowOrg(0, 0);
    rec.SetWindowExt(2550, 3300);
    Metafile mf = rec.Close();

    // The total is 9 header words + 5 + 5 + 3 = 22 (0x16). A record's size is a double word, low
    // word first, and counts itself and the function word: 3 + 2 parameters = 5.
    const Words expected = {// header: memory, 9 words, version 3.0, 22 words, no objects, largest record 5, 0
                            0x0001, 0x0009, 0x0300, 0x0016, 0x0000, 0x0000, 0x0005, 0x0000, 0x0000,
                            // META_SETWINDOWORG y=0 x=0
                            0x0005, 0x0000, 0x020B, 0x0000, 0x0000,
                            // META_SETWINDOWEXT cy=3300 cx=2550
                            0x0005, 0x0000, 0x020C, 3300, 2550,
                            // META_EOF
                            0x0003, 0x0000, 0x0000};
    EXPECT_EQ(words(mf.bits()), expected);
    EXPECT_EQ(mf.header().sizeWords, 22u);
    EXPECT_EQ(mf.header().maxRecordWords, 5u);
}

TEST(MetafileRecorder, PenLifecycleFreesItsSlotForTheNextObject) {
    MetafileRecorder rec;
    {
        // The scope is part of the test: its end deletes the pen, which writes META_DELETEOBJECT
        // and frees slot 0 before the brush is created.
        SelectedObject pen(rec, CreatePen(PS_SOLID, 3, RGB(0x11, 0x22, 0x33)));
        rec.MoveTo(1, 2);
        rec.LineTo(30, 40);
    }
    // Still selected when the recorder closes, so the metafile ends with its select record and has
    // no delete for it.
    SelectedObject brush(rec, CreateHatchBrush(HS_CROSS, RGB(0, 0, 255)));
    Metafile mf = rec.Close();

    // A colour is stored low word first: RGB(0x11, 0x22, 0x33) is 0x00332211, hence 0x2211 then
    // 0x0033. The pen width is a point whose y stays 0.
    const std::vector<Words> expected = {
        {META_CREATEPENINDIRECT, PS_SOLID, 3, 0, 0x2211, 0x0033},
        {META_SELECTOBJECT, 0},
        {META_MOVETO, 2, 1},
        {META_LINETO, 40, 30},
        {META_DELETEOBJECT, 0},
        {META_CREATEBRUSHINDIRECT, BS_HATCHED, 0x0000, 0x00FF, HS_CROSS},
        {META_SELECTOBJECT, 0},
    };
    EXPECT_EQ(allRecordWords(mf), expected);
    // Two objects were created, but never more than one at a time, and the header counts table
    // slots.
    EXPECT_EQ(mf.header().numObjects, 1);
}

TEST(MetafileRecorder, NewObjectTakesTheLowestFreeSlot) {
    MetafileRecorder rec;
    // The pointers are kept because the recorder recognises an object it has already written, as
    // when penC is selected again.
    GdiObjectPtr penA = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    GdiObjectPtr brushB = CreateSolidBrush(RGB(0, 255, 0));
    GdiObjectPtr penC = CreatePen(PS_DASH, 1, RGB(0, 0, 255));
    GdiObjectPtr penD = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    rec.SelectObject(penA);   // slot 0
    rec.SelectObject(brushB); // slot 1
    rec.SelectObject(penC);   // slot 2
    rec.DeleteObject(penA);   // frees 0
    rec.DeleteObject(brushB); // frees 1
    rec.SelectObject(penD);   // lowest free: 0
    rec.SelectObject(penC);   // already in the table: no new create record
    Metafile mf = rec.Close();

    // Slot numbers are gathered in call order: five selections but four create records, since the
    // last selection reuses penC's slot 2.
    std::vector<int> selected;
    int creates = 0;
    for (const MetaRecord& r : mf.records()) {
        if (r.function == META_SELECTOBJECT)
            selected.push_back(r.param(0));
        if (r.function == META_CREATEPENINDIRECT || r.function == META_CREATEBRUSHINDIRECT)
            ++creates;
    }
    EXPECT_EQ(selected, (std::vector<int>{0, 1, 2, 0, 2}));
    EXPECT_EQ(creates, 4);
    // The most slots in use at once, not the four objects created.
    EXPECT_EQ(mf.header().numObjects, 3);
}

TEST(MetafileRecorder, ObjectsOutsideTheTableWriteNoDeleteRecord) {
    MetafileRecorder rec;
    rec.DeleteObject(CreatePen(PS_SOLID, 1, 0)); // never selected
    // A stock object gets a create record and a slot like any other, so the metafile describes the
    // pen in full.
    rec.SelectObject(GetStockObject(BLACK_PEN));
    // Deleting a stock object is refused, and its slot stays taken: no delete record follows.
    EXPECT_FALSE(rec.DeleteObject(GetStockObject(BLACK_PEN)));
    GdiObjectPtr bitmap = CreateBitmap(8, 8, true);
    rec.SelectObject(bitmap); // bitmaps live in memory contexts, not metafiles
    Metafile mf = rec.Close();
    // The stock pen accounts for both records; the unselected pen and the bitmap leave no trace.
    const std::vector<Words> expected = {{META_CREATEPENINDIRECT, PS_SOLID, 0, 0, 0, 0},
                                         {META_SELECTOBJECT, 0}};
    EXPECT_EQ(allRecordWords(mf), expected);
}

TEST(MetafileRecorder, CallsAreWrittenWithParametersLastToFirst) {
    struct Case {
        const char* name;
        std::function<void(DeviceContext&)> call;
        Words record; // function, then parameter words
    };
    // The lambdas that need these locals capture them by reference, so they must stay in scope
    // until the loop below has run.
    const Rect opaque{1, 2, 30, 40};
    const int advances[] = {7, 8, 9};
    const std::vector<std::vector<Point>> twoTriangles = {{{0, 0}, {10, 0}, {0, 10}},
                                                          {{20, 20}, {30, 20}, {20, 30}}};
    // Scalars go in reverse, but some calls have their own layout. ExtTextOut starts with y, x,
    // length and flags, then the rectangle from left to bottom, the text and the advances; a
    // rectangle without a flag, or a flag without a rectangle, is dropped and the flags word is 0.
    // Text packs two characters to a word, the first in the low byte, with a zero pad after an odd
    // length. Double words go low half first: WHITENESS, 0x00FF0062, becomes 0x0062, 0x00FF.
    const Case cases[] = {
        {"rectangle", [](DeviceContext& dc) { dc.Rectangle(1, 2, 3, 4); }, {META_RECTANGLE, 4, 3, 2, 1}},
        {"ellipse", [](DeviceContext& dc) { dc.Ellipse(1, 2, 3, 4); }, {META_ELLIPSE, 4, 3, 2, 1}},
        {"roundrect",
         [](DeviceContext& dc) { dc.RoundRect(1, 2, 3, 4, 5, 6); },
         {META_ROUNDRECT, 6, 5, 4, 3, 2, 1}},
        {"arc",
         [](DeviceContext& dc) { dc.Arc(1, 2, 3, 4, 5, 6, 7, 8); },
         {META_ARC, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"pie",
         [](DeviceContext& dc) { dc.Pie(1, 2, 3, 4, 5, 6, 7, 8); },
         {META_PIE, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"chord",
         [](DeviceContext& dc) { dc.Chord(1, 2, 3, 4, 5, 6, 7, 8); },
         {META_CHORD, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"negative coordinates", [](DeviceContext& dc) { dc.LineTo(-1, -2); }, {META_LINETO, 0xFFFE, 0xFFFF}},
        {"patblt",
         [](DeviceContext& dc) { dc.PatBlt(0, 0, 2550, 3300, WHITENESS); },
         {META_PATBLT, 0x0062, 0x00FF, 3300, 2550, 0, 0}},
        {"setpixel",
         [](DeviceContext& dc) { dc.SetPixel(5, 6, RGB(1, 2, 3)); },
         {META_SETPIXEL, 0x0201, 0x0003, 6, 5}},
        {"textout odd length",
         [](DeviceContext& dc) { dc.TextOut(10, 20, "abc"); },
         {META_TEXTOUT, 3, 'a' | ('b' << 8), 'c', 20, 10}},
        {"exttextout rect and dx",
         [&](DeviceContext& dc) { dc.ExtTextOut(10, 20, ETO_OPAQUE, &opaque, "abc", advances); },
         {META_EXTTEXTOUT, 20, 10, 3, ETO_OPAQUE, 1, 2, 30, 40, 'a' | ('b' << 8), 'c', 7, 8, 9}},
        {"exttextout rect unused",
         [&](DeviceContext& dc) { dc.ExtTextOut(10, 20, 0, &opaque, "ab", {}); },
         {META_EXTTEXTOUT, 20, 10, 2, 0, 'a' | ('b' << 8)}},
        {"exttextout flags without rect",
         [](DeviceContext& dc) { dc.ExtTextOut(1, 2, ETO_CLIPPED, nullptr, "", {}); },
         {META_EXTTEXTOUT, 2, 1, 0, 0}},
        {"polyline",
         [](DeviceContext& dc) {
             // The count comes first, then each point as x, y in its given order: the contents of
             // arrays are not reversed.
             dc.Polyline(std::vector<Point>{{1, 2}, {3, 4}});
         },
         {META_POLYLINE, 2, 1, 2, 3, 4}},
        {"polypolygon",
         [&](DeviceContext& dc) { dc.PolyPolygon(twoTriangles); },
         {META_POLYPOLYGON, 2, 3, 3, 0, 0, 10, 0, 0, 10, 20, 20, 30, 20, 20, 30}},
        {"text justification",
         [](DeviceContext& dc) { dc.SetTextJustification(12, 3); },
         {META_SETTEXTJUSTIFICATION, 3, 12}},
        {"text colour",
         [](DeviceContext& dc) { dc.SetTextColor(RGB(0x10, 0x20, 0x30)); },
         {META_SETTEXTCOLOR, 0x2010, 0x0030}},
        {"offset window origin is one record",
         [](DeviceContext& dc) { dc.OffsetWindowOrg(5, 6); },
         {META_OFFSETWINDOWORG, 6, 5}},
        {"scale viewport extent is one record",
         [](DeviceContext& dc) { dc.ScaleViewportExt(1, 2, 3, 4); },
         {META_SCALEVIEWPORTEXT, 4, 3, 2, 1}},
        {"intersect clip",
         [](DeviceContext& dc) { dc.IntersectClipRect(1, 2, 3, 4); },
         {META_INTERSECTCLIPRECT, 4, 3, 2, 1}},
        {"restore relative", [](DeviceContext& dc) { dc.RestoreDC(-1); }, {META_RESTOREDC, 0xFFFF}},
    };
    for (const Case& c : cases) {
        // A fresh recorder per case keeps the comparison strict: the call must give exactly one
        // record, so an extra one fails as well as a wrong one.
        MetafileRecorder rec;
        c.call(rec);
        Metafile mf = rec.Close();
        EXPECT_EQ(allRecordWords(mf), std::vector<Words>{c.record}) << c.name;
    }
}

// Recording a call must also update the state a real context would keep, because callers rely on
// the returned previous values. The state is read before any Close, which would reset it.
TEST(MetafileRecorder, SettersKeepTheStateAndReturnThePreviousValue) {
    MetafileRecorder rec;
    EXPECT_EQ(rec.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(rec.SetBkMode(OPAQUE), TRANSPARENT);
    EXPECT_EQ(rec.SetTextColor(RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(rec.SetTextColor(RGB(4, 5, 6)), RGB(1, 2, 3));
    // A new recorder starts with an extent of 1 x 1.
    EXPECT_EQ(rec.SetWindowExt(2550, 3300), (Size{1, 1}));
    EXPECT_EQ(rec.OffsetWindowOrg(5, 5), (Point{0, 0}));
    EXPECT_EQ(rec.state().windowOrg, (Point{5, 5}));
    // Each axis is multiplied by its first factor and divided by its second: 2550 * 1 / 2 = 1275
    // and 3300 * 1 / 3 = 1100. The call returns the extent from before.
    EXPECT_EQ(rec.ScaleWindowExt(1, 2, 1, 3), (Size{2550, 3300}));
    EXPECT_EQ(rec.state().windowExt, (Size{1275, 1100}));
    GdiObjectPtr pen = CreatePen(PS_SOLID, 1, 0);
    // No pen is selected at the start, so the first selection returns null, and callers that
    // restore the previous object must allow for that.
    EXPECT_EQ(rec.SelectObject(pen), nullptr);
    EXPECT_EQ(rec.SelectObject(GetStockObject(BLACK_PEN)), pen);
}

TEST(MetafileRecorder, FontRecordCarriesTheLogFontAndAFullFaceField) {
    MetafileRecorder rec;
    LogFont lf;
    lf.height = -42;
    lf.escapement = 900;
    lf.weight = FW_BOLD;
    lf.italic = 1;
    lf.charSet = ANSI_CHARSET;
    lf.faceName = "Times New Roman";
    rec.SelectObject(CreateFontIndirect(lf));
    Metafile mf = rec.Close();
    std::vector<MetaRecord> records = mf.records();
    ASSERT_EQ(records.size(), 2u);
    const MetaRecord& font = records[0];
    EXPECT_EQ(font.function, META_CREATEFONTINDIRECT);
    // Three words of size and function, 18 bytes of fixed fields and a 32-byte face name: 28
    // words, however short the name is.
    EXPECT_EQ(font.sizeWords, 3u + 9u + 16u);
    // Read as signed; the plain word would be 65494.
    EXPECT_EQ(font.sparam(0), -42);
    // param() counts words while params[] counts bytes. Five words (height, width, escapement,
    // orientation, weight) fill bytes 0 to 9, so the single-byte fields start at byte 10 and the
    // face name at byte 18.
    EXPECT_EQ(font.param(2), 900);
    EXPECT_EQ(font.param(4), FW_BOLD);
    EXPECT_EQ(font.params[10], 1); // italic
    EXPECT_EQ(font.params[13], ANSI_CHARSET);
    // The string is read up to its first zero, so this relies on the terminator being inside the
    // field.
    std::string face(reinterpret_cast<const char*>(font.params.data() + 18));
    EXPECT_EQ(face, "Times New Roman");
}

TEST(MetafileRecorder, LongFaceNamesAreCutToFitTheTerminator) {
    MetafileRecorder rec;
    LogFont lf;
    // Longer than the 32-byte field: 31 characters are kept and the last byte is the terminator.
    lf.faceName = std::string(40, 'x');
    rec.SelectObject(CreateFontIndirect(lf));
    Metafile mf = rec.Close();
    // Copied by value, so that it does not depend on the life of the list returned by records().
    const MetaRecord font = mf.records().at(0);
    EXPECT_EQ(font.params.size(), 18u + 32u);
    EXPECT_EQ(font.params[18 + 30], 'x');
    EXPECT_EQ(font.params[18 + 31], 0);
}

TEST(MetafileRecorder, BlitFromAMemoryContextEmbedsTheSourceRectangleAsADib) {
    QImage pixels(4, 3, QImage::Format_RGB32);
    pixels.fill(qRgb(255, 255, 255));
    // The one red pixel sits where the first blit's source rectangle starts, so it must arrive as
    // pixel (0, 0) of the embedded DIB.
    pixels.setPixel(1, 1, qRgb(255, 0, 0));
    GdiObjectPtr colour = std::make_shared<GdiObject>(Bitmap{pixels});
    QImage mono(16, 8, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(1);
    GdiObjectPtr monochrome = std::make_shared<GdiObject>(Bitmap{mono});

    MetafileRecorder memory; // any context with a bitmap selected is a source
    MetafileRecorder rec;
    memory.SelectObject(colour);
    ASSERT_TRUE(rec.BitBlt(100, 200, 2, 2, memory, 1, 1, SRCCOPY));
    memory.SelectObject(monochrome);
    // Both colours must be set before the monochrome blit, which takes them into its DIB. Each
    // call also writes a record, which puts that blit at index 3 of five.
    rec.SetTextColor(RGB(255, 0, 0));
    rec.SetBkColor(RGB(255, 255, 0));
    ASSERT_TRUE(rec.StretchBlt(0, 0, 32, 16, memory, 0, 0, 16, 8, SRCAND));
    ASSERT_TRUE(rec.BitBlt(0, 0, 10, 10, memory, 0, 0, PATCOPY)); // no source: a pattern fill
    Metafile mf = rec.Close();

    std::vector<MetaRecord> records = mf.records();
    ASSERT_EQ(records.size(), 5u);
    const MetaRecord& blit = records[0];
    // BitBlt is recorded as a stretch with equal sizes. The source origin becomes 0, 0 because the
    // DIB holds just the copied rectangle, not the whole 4 x 3 bitmap.
    ASSERT_EQ(blit.function, META_DIBSTRETCHBLT);
    // rop, srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest
    EXPECT_EQ((Words{blit.param(0), blit.param(1), blit.param(2), blit.param(3), blit.param(4), blit.param(5),
                     blit.param(6), blit.param(7), blit.param(8), blit.param(9)}),
              (Words{0x0020, 0x00CC, 2, 2, 0, 0, 2, 2, 200, 100}));
    // The DIB follows ten parameter words, two for the raster operation and eight for the
    // rectangles: 20 bytes.
    std::optional<Dib> dib = Dib::FromPacked(blit.params.subspan(20));
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->width(), 2);
    EXPECT_EQ(dib->height(), 2);
    EXPECT_EQ(dib->toImage().pixel(0, 0), qRgb(255, 0, 0)); // source (1, 1)

    std::optional<Dib> monoDib = Dib::FromPacked(records[3].params.subspan(20));
    ASSERT_TRUE(monoDib);
    // One bit per pixel in the source, but eight in the record, with a table of two entries.
    EXPECT_EQ(monoDib->bitCount(), 8);
    // The colours it shows, text for its black bits and background for its
    // white ones, stand in its two-entry table for readers that play it.
    EXPECT_EQ(monoDib->colorTable(), (std::vector<COLORREF>{RGB(255, 0, 0), RGB(255, 255, 0)}));
    EXPECT_EQ(records[4].function, META_PATBLT);
}

TEST(MetafileRecorder, CloseLeavesAnEmptyRecorder) {
    MetafileRecorder rec;
    rec.SelectObject(CreatePen(PS_SOLID, 1, 0));
    rec.SetBkMode(TRANSPARENT);
    Metafile first = rec.Close();
    // Create, select and background mode.
    EXPECT_EQ(first.records().size(), 3u);
    rec.SelectObject(CreatePen(PS_SOLID, 1, 0));
    Metafile second = rec.Close();
    // Just create and select: the first recording's records are gone, and a pen has to be written
    // again for the new metafile.
    ASSERT_EQ(second.records().size(), 2u);
    EXPECT_EQ(second.records()[1].param(0), 0); // the table started afresh
    EXPECT_EQ(rec.GetBkMode(), OPAQUE);
    rec.SaveDC();
    rec.Close();
    EXPECT_FALSE(rec.RestoreDC(-1)); // no saved level survives a close
}
