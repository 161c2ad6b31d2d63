// Playing a metafile into a recorder: the copy shows that every record is
// read back into the call that wrote it, and that bad records are dropped
// without harming the rest.
#include "MetafileTestSupport.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/MetafileRecorder.h"

#include <gtest/gtest.h>
#include <random>

using namespace gdi;
using metafiletest::allRecordWords;
using metafiletest::RawMetafile;

using Words = std::vector<std::uint16_t>;

namespace {

// Everything the recorder can write, once.
Metafile everyRecord() {
    MetafileRecorder rec;
    // The anisotropic mode comes first because window and viewport extents can be set freely only
    // in that mode.
    rec.SetMapMode(MM_ANISOTROPIC);
    rec.SetWindowOrg(-5, -6);
    rec.SetWindowExt(2550, 3300);
    rec.SetViewportOrg(1, 2);
    rec.SetViewportExt(300, 400);
    rec.OffsetWindowOrg(1, 1);
    rec.OffsetViewportOrg(2, 2);
    rec.ScaleWindowExt(1, 2, 3, 4);
    rec.ScaleViewportExt(5, 6, 7, 8);
    rec.SetTextColor(RGB(1, 2, 3));
    rec.SetBkColor(RGB(4, 5, 6));
    rec.SetBkMode(TRANSPARENT);
    rec.SetROP2(R2_XORPEN);
    rec.SetStretchBltMode(COLORONCOLOR);
    rec.SetPolyFillMode(WINDING);
    rec.SetTextAlign(TA_BASELINE | TA_CENTER);
    rec.SetTextCharacterExtra(2);
    rec.SetTextJustification(10, 2);
    // Paired with the RestoreDC(-1) at the end, so the clip rectangle and the selections below are
    // undone within the metafile.
    rec.SaveDC();
    rec.IntersectClipRect(0, 0, 2000, 3000);
    // Kept in a variable because it is deleted further down. The pen takes slot 0, and the hatch
    // brush, pattern brush and font take slots 1 to 3.
    GdiObjectPtr pen = CreatePen(PS_DASH, 4, RGB(10, 20, 30));
    rec.SelectObject(pen);
    rec.SelectObject(CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0)));
    QImage pattern(8, 8, QImage::Format_Mono);
    pattern.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    pattern.fill(0);
    pattern.setPixel(3, 3, 1);
    rec.SelectObject(CreatePatternBrush(std::make_shared<const Dib>(Dib::FromImage(pattern))));
    LogFont lf;
    lf.height = -50;
    lf.faceName = "Arial";
    rec.SelectObject(CreateFontIndirect(lf));
    // The pen is deleted by the metafile itself, while the other three objects are still in the
    // table when it ends. The reproduction test counts on exactly this.
    rec.DeleteObject(pen);
    rec.MoveTo(10, 10);
    rec.LineTo(20, 20);
    rec.Polyline(std::vector<Point>{{1, 1}, {2, 2}, {3, 1}});
    rec.Polygon(std::vector<Point>{{1, 1}, {9, 1}, {5, 7}});
    rec.PolyPolygon(std::vector<std::vector<Point>>{{{0, 0}, {4, 0}, {0, 4}}, {{8, 8}, {9, 9}, {8, 9}}});
    rec.Rectangle(1, 2, 3, 4);
    rec.RoundRect(1, 2, 30, 40, 5, 6);
    rec.Ellipse(5, 6, 7, 8);
    rec.Arc(0, 0, 100, 100, 100, 50, 50, 0);
    rec.Pie(0, 0, 100, 100, 100, 50, 50, 0);
    rec.Chord(0, 0, 100, 100, 100, 50, 50, 0);
    rec.SetPixel(3, 4, RGB(9, 9, 9));
    rec.PatBlt(0, 0, 10, 10, PATINVERT);
    rec.TextOut(50, 60, "Total");
    const Rect box{40, 50, 400, 90};
    // One advance for each of the four characters.
    const int dx[] = {10, 11, 12, 13};
    rec.ExtTextOut(50, 60, ETO_OPAQUE | ETO_CLIPPED, &box, "Four", dx);
    // Three characters leave half a word over, which tests the padding of the text, and there is
    // neither a rectangle nor a list of advances.
    rec.ExtTextOut(50, 60, 0, nullptr, "odd", {});
    QImage bitmap(3, 2, QImage::Format_RGB32);
    bitmap.fill(qRgb(200, 100, 50));
    rec.StretchDIBits(0, 0, 30, 20, 0, 0, 3, 2, Dib::FromImage(bitmap), SRCCOPY);
    // A second recorder serves as the source device of the blit, and the bitmap selected into it
    // supplies the pixels.
    MetafileRecorder memory;
    memory.SelectObject(std::make_shared<GdiObject>(Bitmap{bitmap}));
    rec.StretchBlt(5, 5, 6, 4, memory, 0, 0, 3, 2, SRCAND);
    rec.RestoreDC(-1);
    return rec.Close();
}

// Plays bytes into a recorder and returns the records of the copy without
// the player's own SAVEDC / RESTOREDC bracket.
std::vector<Words> copyOf(const Metafile& mf) {
    MetafileRecorder copy;
    EXPECT_TRUE(PlayMetaFile(copy, mf));
    std::vector<Words> records = allRecordWords(copy.Close());
    // The save and the restore are there even if nothing in between could be played.
    EXPECT_GE(records.size(), 2u);
    EXPECT_EQ(records.front(), Words{META_SAVEDC});
    records.erase(records.begin());
    // Searched from the back, because a metafile may hold restores of its own, and because deletes
    // of leftover objects can follow the player's restore. The 1 is an absolute level, so it also
    // undoes saves that the metafile left open.
    auto restore = std::find(records.rbegin(), records.rend(), (Words{META_RESTOREDC, 1}));
    EXPECT_NE(restore, records.rend());
    // The base of a reverse iterator points one element past it, so stepping on by one first gives
    // the position of the restore record itself.
    records.erase(std::next(restore).base());
    return records;
}

// Reads the bytes first and then takes the other overload. The check is not fatal because
// GoogleTest's fatal checks cannot be used in a function that returns a value, so an unreadable
// metafile gives an empty list instead.
std::vector<Words> copyOf(const std::vector<std::uint8_t>& bytes) {
    std::optional<Metafile> mf = Metafile::FromBits(bytes);
    EXPECT_TRUE(mf);
    return mf ? copyOf(*mf) : std::vector<Words>{};
}

} // namespace

TEST(MetafileCopy, PlayingIntoARecorderReproducesEveryRecord) {
    Metafile original = everyRecord();
    std::vector<Words> copied = copyOf(original);
    // The objects still in the table at the end are released after the copy's restore.
    std::vector<Words> expected = allRecordWords(original);
    // A blit's DIB is played through StretchDIBits, so the copy holds it as
    // META_STRETCHDIB: the same words with the colour usage after the rop.
    for (Words& w : expected)
        if (w[0] == META_DIBSTRETCHBLT) {
            // Word 0 is the function number, and words 1 and 2 hold the two halves of the raster
            // operation. The colour usage therefore goes in at index 3, and the words after it
            // keep their order.
            w[0] = META_STRETCHDIB;
            w.insert(w.begin() + 3, wmf::DIB_RGB_COLORS);
        }
    // These are the hatch brush, pattern brush and font. Slot 0 is absent because the metafile
    // deletes its pen itself.
    for (int slot : {1, 2, 3})
        expected.push_back({META_DELETEOBJECT, static_cast<std::uint16_t>(slot)});
    EXPECT_EQ(copied, expected);
}

TEST(MetafileCopy, MergedMetafileTakesFreeSlotsOfTheTarget) {
    MetafileRecorder inner;
    {
        SelectedObject pen(inner, CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
        inner.LineTo(5, 5);
    }
    Metafile merged = inner.Close();

    MetafileRecorder page;
    // This pen and the merged one both had slot 0 in their own recorders, so the merged index has
    // to be translated when it is played.
    GdiObjectPtr pagePen = CreatePen(PS_SOLID, 2, 0);
    page.SelectObject(pagePen); // slot 0 belongs to the page
    PlayMetaFile(page, merged);
    Metafile result = page.Close();
    std::vector<int> selects;
    for (const MetaRecord& r : result.records())
        if (r.function == META_SELECTOBJECT)
            selects.push_back(r.param(0));
    // The merged pen goes to slot 1; the page's pen comes back through the
    // player's RESTOREDC, not through a select record.
    EXPECT_EQ(selects, (std::vector<int>{0, 1}));
}

TEST(MetafileCopy, BadRecordsAreSkippedAndTheRestPlays) {
    // The one record that must come through in each case. Coordinates are stored in reverse, so
    // this is a line to x 8, y 9.
    const Words lineTo{META_LINETO, 9, 8};
    struct Case {
        const char* name;
        RawMetafile bad;
    };
    // Parameters are given as raw words, in the order in which the record stores them. Most cases
    // claim more data than they hold, such as a polyline of 1000 points with words for two.
    Case cases[] = {
        {"select beyond the table", RawMetafile().record(META_SELECTOBJECT, {99})},
        {"delete beyond the table", RawMetafile().record(META_DELETEOBJECT, {0xFFFF})},
        {"select a freed slot", RawMetafile()
                                    .record(META_CREATEPENINDIRECT, {0, 1, 0, 0, 0})
                                    .record(META_DELETEOBJECT, {0})
                                    .record(META_SELECTOBJECT, {0})},
        {"short line", RawMetafile().record(META_LINETO, {1})},
        {"short rectangle", RawMetafile().record(META_RECTANGLE, {1, 2, 3})},
        {"polyline count beyond the record", RawMetafile().record(META_POLYLINE, {1000, 1, 2, 3, 4})},
        {"polypolygon counts beyond the record",
         RawMetafile().record(META_POLYPOLYGON, {2, 0xFFFF, 0xFFFF, 1, 1})},
        {"polypolygon without counts", RawMetafile().record(META_POLYPOLYGON, {0xFFFF})},
        {"textout count beyond the record", RawMetafile().record(META_TEXTOUT, {500, 'a', 1, 2})},
        {"exttextout count beyond the record", RawMetafile().record(META_EXTTEXTOUT, {1, 2, 300, 0, 'a'})},
        {"exttextout rect missing", RawMetafile().record(META_EXTTEXTOUT, {1, 2, 0, ETO_OPAQUE, 0})},
        {"dib blit with a broken dib",
         RawMetafile().record(META_DIBSTRETCHBLT,
                              {0x20, 0xCC, 1, 1, 0, 0, 1, 1, 0, 0, 40, 0, 0xFFFF, 0x7FFF})},
        {"stretchdib with a short header",
         RawMetafile().record(META_STRETCHDIB, {0x20, 0xCC, 0, 1, 1, 0, 0, 1, 1, 0, 0, 40, 0})},
        {"pattern brush with a broken dib", RawMetafile().record(META_DIBCREATEPATTERNBRUSH, {5, 0, 12, 0})},
        {"short font", RawMetafile().record(META_CREATEFONTINDIRECT, {10, 0, 0})},
        {"unknown function", RawMetafile().record(0x0A99, {1, 2, 3})},
        {"restore without save", RawMetafile().record(META_RESTOREDC, {0xFFFF}).record(META_RESTOREDC, {1})},
        {"escape", RawMetafile().record(META_ESCAPE, {15, 4, 1, 2})},
    };
    for (Case& c : cases) {
        // The good line follows the bad record. Finding it alone in the copy shows both that the
        // bad record drew nothing and that playing went on after it.
        std::vector<Words> copied = copyOf(c.bad.record(META_LINETO, {9, 8}).eof().bytes(1, 1));
        // Objects the bad records created are released at the end; they are
        // the only other records allowed.
        std::erase_if(copied, [](const Words& w) {
            // A case may create an object before its bad record, as "select a freed slot" does
            // with a pen, so records about objects are left out of the comparison.
            return w[0] == META_CREATEPENINDIRECT || w[0] == META_SELECTOBJECT || w[0] == META_DELETEOBJECT ||
                   w[0] == META_CREATEBRUSHINDIRECT;
        });
        EXPECT_EQ(copied, std::vector<Words>{lineTo}) << c.name;
    }
}

TEST(MetafileCopy, PlaceholdersKeepObjectIndicesAligned) {
    // A palette and a region take slots 0 and 1 without being drawable; the
    // pen in slot 2 must still be the one selected.
    std::vector<std::uint8_t> bytes = RawMetafile()
                                          .record(META_CREATEPALETTE, {0x0300, 1, 0x00FF, 0x0000})
                                          .record(META_CREATEREGION, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
                                          .record(META_CREATEPENINDIRECT, {PS_SOLID, 7, 0, 0x00FF, 0})
                                          .record(META_SELECTPALETTE, {0})
                                          .record(META_REALIZEPALETTE, {})
                                          .record(META_SELECTOBJECT, {2})
                                          .record(META_LINETO, {1, 1})
                                          .record(META_DELETEOBJECT, {0})
                                          .record(META_CREATEBRUSHINDIRECT, {BS_SOLID, 0, 0xFF, 0})
                                          .record(META_SELECTOBJECT, {0})
                                          .eof()
                                          .bytes(1, 3);
    // The copy numbers its objects afresh. The pen from slot 2 becomes 0 because the palette and
    // the region never reach the recorder. The brush takes slot 0, freed by deleting the palette,
    // and becomes 1 in the copy.
    std::vector<Words> copied = copyOf(bytes);
    // The palette records and the delete of the palette leave no trace here. If the placeholders
    // took no slots, the select of 2 would find nothing and the pen would be missing.
    const std::vector<Words> expected = {
        {META_CREATEPENINDIRECT, PS_SOLID, 7, 0, 0x00FF, 0},
        {META_SELECTOBJECT, 0},
        {META_LINETO, 1, 1},
        {META_CREATEBRUSHINDIRECT, BS_SOLID, 0, 0xFF, 0},
        {META_SELECTOBJECT, 1},
        {META_DELETEOBJECT, 1}, // released in the player's slot order: brush (0), pen (2)
        {META_DELETEOBJECT, 0},
    };
    EXPECT_EQ(copied, expected);
}

TEST(MetafileCopy, TextRecordsOfOtherWritersAreUnderstood) {
    // Some writers store the rectangle of EXTTEXTOUT without the option that
    // uses it, and write SETTEXTALIGN / SETBKMODE with a second, reserved word.
    std::vector<Words> copied =
        copyOf(RawMetafile()
                   .record(META_EXTTEXTOUT, {20, 10, 2, 0, 1, 2, 3, 4, 'a' | ('b' << 8)})
                   .record(META_SETTEXTALIGN, {TA_BASELINE, 0})
                   .record(META_SETBKMODE, {TRANSPARENT, 0})
                   .eof()
                   .bytes());
    // The four rectangle words are gone since no option uses them, while the count of 2 and the
    // text remain, with 'a' in the low byte. The reserved second words are dropped too.
    const std::vector<Words> expected = {
        {META_EXTTEXTOUT, 20, 10, 2, 0, 'a' | ('b' << 8)},
        {META_SETTEXTALIGN, TA_BASELINE},
        {META_SETBKMODE, TRANSPARENT},
    };
    EXPECT_EQ(copied, expected);
}

TEST(MetafileCopy, PlayingRestoresTheTargetState) {
    MetafileRecorder inner;
    inner.SetMapMode(MM_TEXT);
    inner.SetWindowOrg(100, 100);
    inner.SetTextColor(RGB(255, 0, 0));
    // These two saves have no restore, so going back by just one level afterwards would land
    // inside the metafile's own state.
    inner.SaveDC();
    inner.SaveDC(); // unbalanced saves inside the metafile
    inner.SelectObject(CreatePen(PS_SOLID, 1, 0));
    Metafile mf = inner.Close();

    MetafileRecorder target;
    target.SetMapMode(MM_ANISOTROPIC);
    // Width 5 tells this pen from the one in the metafile, and the check below compares the object
    // itself and not just its attributes.
    GdiObjectPtr pen = CreatePen(PS_SOLID, 5, 0);
    target.SelectObject(pen);
    EXPECT_TRUE(PlayMetaFile(target, mf));
    EXPECT_EQ(target.GetMapMode(), MM_ANISOTROPIC);
    // The target never set an origin or a text colour, so the defaults must be back in place of
    // the metafile's 100, 100 and red.
    EXPECT_EQ(target.state().windowOrg, (Point{0, 0}));
    EXPECT_EQ(target.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(target.state().pen, pen);
    // A metafile with no content is reported as not played.
    EXPECT_FALSE(PlayMetaFile(target, Metafile()));
}

TEST(MetafileCopy, DamagedBitsNeverLeadOutsideTheRecords) {
    // Random damage to a metafile that uses every record kind: whatever
    // survives the header check plays, and the copy is a sound metafile.
    const std::vector<std::uint8_t> original = everyRecord().bits();
    // The fixed seed repeats the same damage on each run, so a round number in a failure message
    // can be played again.
    std::mt19937 random(20240601);
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bits = original;
        // Every fourth round also cuts the data, at a length from nothing up to the full size.
        if (round % 4 == 0)
            bits.resize(std::uniform_int_distribution<std::size_t>(0, bits.size())(random));
        int changes = std::uniform_int_distribution<int>(1, 6)(random);
        // The first 18 bytes are the header and are left as they are, so the damage goes to the
        // records. The size check keeps the range valid: with 18 bytes or fewer there would be no
        // position to pick.
        for (int i = 0; i < changes && bits.size() > 18; ++i) {
            std::size_t at = std::uniform_int_distribution<std::size_t>(18, bits.size() - 1)(random);
            bits[at] = static_cast<std::uint8_t>(random());
        }
        // Being refused is a valid outcome, so such a round ends here.
        std::optional<Metafile> damaged = Metafile::FromBits(bits);
        if (!damaged)
            continue;
        MetafileRecorder copy;
        // The result is not checked, since damaged records may be skipped. What counts is that
        // playing ends and that the copy can be read.
        PlayMetaFile(copy, *damaged);
        Metafile copied = copy.Close();
        ASSERT_TRUE(Metafile::FromBits(copied.bits())) << "round " << round;
        // Reading the copy and writing it out again must give the same bytes, so the recorder
        // produced nothing that the reader had to drop or correct.
        ASSERT_EQ(Metafile::FromBits(copied.bits())->bits(), copied.bits()) << "round " << round;
    }
}
