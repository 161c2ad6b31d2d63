// Data fields of templated pages: reading, filling, drawing at page close,
// the font list, and damaged or changing files.
#include "EngineFiles.h"
#include "engine/DataFields.h"
#include "engine/EngineInstance.h"
#include "engine/ViewerFrame.h"
#include "engine/include/rvdll.h"
#include "formats/FontListFile.h"
#include "formats/FormFile.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/WmfRecords.h"
#include "platform/ui/ScriptedServices.h"
#include "tests/support/Scanners.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

using namespace enginefiles;
using testing::ElementsAre;

namespace {

// Runs an engine instance inside a scratch directory, with scripted services collecting the
// messages it would show. Fields are filled between AddPage and ClosePage, and the text to check
// comes from the recording of the closed page.
class DataFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scripted = std::make_unique<ui::ScriptedServices>();
        // Taken before the pointer is moved away, since setServices takes ownership. m_services
        // only observes.
        m_services = scripted.get();
        m_previous = ui::setServices(std::move(scripted));
        WriteFile(m_dir / "LIST.TFL", FontListBytes({FontRecord{}}));
        RVINITINSTANCE(0, "Fields");
    }
    // The instance exits while the scripted services are still installed, so anything it reports
    // on the way out goes to them and not to the real ones.
    void TearDown() override {
        RVEXITINSTANCE();
        ui::setServices(std::move(m_previous));
    }

    // Overwrites form.tf, so a test can change the template between an add and a close. The
    // default font list name is a full Windows path, though SetUp puts LIST.TFL into the scratch
    // directory; the engine has to find it there.
    void WriteTemplate(const std::vector<FieldRecord>& fields, std::int16_t resolution = 300, int count = -1,
                       const std::string& fontList = "C:\\FORMS\\LIST.TFL") {
        WriteFile(m_dir / "form.tf", TemplateBytes(fontList, fields, resolution, count));
    }
    // The add is expected to succeed even when the template is damaged: the page exists, it just
    // has no fields. A failed ASSERT leaves only this helper, not the calling test.
    void AddPage() { ASSERT_NE(RVADDPAGE("form.tf", "Page", 8.5f, 11.0f, 300, 0), 0); }
    // Closes the open page and returns what it drew.
    std::vector<TextOutRecord> ClosePage() {
        // Fields are drawn when the page closes, so nothing can be read earlier. The page just
        // closed is the last in the store, and one without a recording counts as having drawn
        // nothing.
        CViewerFrame* frame = CurrentInstance();
        frame->ClosePage();
        const CDocPage& page = frame->m_pageStore.m_pages.back();
        return page.m_recording ? TextOuts(*page.m_recording) : std::vector<TextOutRecord>{};
    }
    // Empty strings are dropped, so a field drawn with empty text and a field not drawn at all
    // look alike to the callers.
    static std::vector<std::string> Texts(const std::vector<TextOutRecord>& records) {
        std::vector<std::string> texts;
        for (const TextOutRecord& r : records)
            if (!r.text.empty())
                texts.push_back(r.text);
        return texts;
    }
    std::vector<std::string> Messages() const { return m_services->messageTexts(); }

    testsupport::ScratchDir m_dir;
    // Has to stay below m_dir: members are built in order of declaration and this one needs the
    // directory's path. It is also destroyed first, while the directory still exists.
    testsupport::CurrentDirectory m_cwd{m_dir.path()};
    ui::ScriptedServices* m_services = nullptr;
    std::unique_ptr<ui::Services> m_previous;
};

// A field 60 units high whose lower edge is y. The default covers 300 to 360, and the tests step y
// by 300 to keep fields apart.
FieldRecord Field(std::string text, std::string id, std::int16_t y = 360) {
    FieldRecord field;
    field.text = std::move(text);
    field.id = std::move(id);
    field.y1 = static_cast<std::int16_t>(y - 60);
    field.y2 = y;
    return field;
}

// Two fields share the id Name, and only the first takes the value given by id. Numbers count from
// 1, so 2 reaches the second Name, while 0 and 4 lie outside the three fields. Fills that match
// nothing are ignored without a message.
TEST_F(DataFieldTest, FillsByIdFirstMatchCaseSensitivelyAndByNumber) {
    WriteTemplate({Field("one", "Name", 360), Field("two", "Name", 660), Field("three", "City", 960)});
    AddPage();
    RVFILLFIELDID("Name", "first");
    RVFILLFIELDID("NAME", "wrong case");
    RVFILLFIELDID("Nobody", "nowhere");
    RVFILLFIELDNUMBER(2, "second");
    RVFILLFIELDNUMBER(0, "before");
    RVFILLFIELDNUMBER(4, "after");
    EXPECT_THAT(Texts(ClosePage()), ElementsAre("first", "second", "three"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DataFieldTest, UnfilledFieldsPrintTheirTextAndClearedFieldsNothing) {
    WriteTemplate({Field("Sample", "A"), Field("Other", "B", 660)});
    AddPage();
    EXPECT_THAT(Texts(ClosePage()), ElementsAre("Sample", "Other"));

    // Adding the page again reads the template's own texts afresh. The clear then empties the
    // filled field and also B, which was never filled.
    AddPage();
    RVFILLFIELDID("A", "filled");
    RVCLEARDATAFIELDS();
    EXPECT_TRUE(Texts(ClosePage()).empty());
}

TEST_F(DataFieldTest, FillsAfterTheCloseChangeNothing) {
    WriteTemplate({Field("Sample", "A")});
    AddPage();
    // Saving is what closes the page here, so the recording exists before the late fill and must
    // not change with it.
    RVSAVEPAGE((m_dir / "page.wmf").c_str());
    RVFILLFIELDNUMBER(1, "late");
    const CDocPage& page = CurrentInstance()->m_pageStore.m_pages.back();
    EXPECT_THAT(Texts(TextOuts(*page.m_recording)), ElementsAre("Sample"));
}

// The repeat count does not include the field itself: 2 repeats give three texts, at 0, 300 and
// 600 dots below the first, all with the same value and colour.
TEST_F(DataFieldTest, RepeatsDrawCopiesOffsetByTheRepeatDistance) {
    FieldRecord field = Field("x", "Line");
    field.repeats = 2;
    field.repeatY = 300; // one inch at U = 300
    field.color = 0x0000FF;
    WriteTemplate({field});
    AddPage();
    RVFILLFIELDID("Line", "same");
    const std::vector<TextOutRecord> drawn = ClosePage();
    ASSERT_EQ(drawn.size(), 3u);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].text, "same");
        EXPECT_EQ(drawn[i].x, 300);
        EXPECT_EQ(drawn[i].y, drawn[0].y + static_cast<int>(i) * 300);
        EXPECT_EQ(drawn[i].color, 0x0000FFu);
    }
}

// 32767 copies of a field cost only the ones on the page: a copy whose
// rectangle is off the 8.5 x 11 inch page is never laid out.
TEST_F(DataFieldTest, RepeatCopiesOffThePageAreLeftOut) {
    // Repeat distance and the number of texts expected, the original included. A copy that just
    // touches the page edge still counts: with a step of 300 down, tops run from 300 to 3300,
    // which makes 11. With a step of 1 across, left edges run from 300 to 2550, which makes 2251.
    struct Case {
        std::int16_t repeatX, repeatY;
        std::size_t drawn;
    };
    // The last case needs sums wider than 16 bits. Copy 2 starts at 300 + 2 x 32767 = 65834, which
    // would wrap to 298 and reappear on the page.
    for (const Case& c : {Case{0, 300, 11}, Case{-300, 0, 6}, Case{1, 0, 2251}, Case{32767, 32767, 1}}) {
        FieldRecord field = Field("x", "Line");
        field.repeats = 32767;
        field.repeatX = c.repeatX;
        field.repeatY = c.repeatY;
        WriteTemplate({field});
        AddPage();
        RVFILLFIELDID("Line", "same");
        EXPECT_EQ(ClosePage().size(), c.drawn) << c.repeatX << "," << c.repeatY;
    }
}

// Template units are divided by the resolution U and then multiplied by the page's 300 dots: x1 =
// 600 at U = 600 is 300 dots. The indent is in thousandths of an inch, so 500 adds 150 dots.
TEST_F(DataFieldTest, PositionsAndFontSizeFollowTheTemplateResolution) {
    FieldRecord field = Field("Scaled", "S");
    field.x1 = 600; // one inch at U = 600
    field.x2 = 3000;
    field.y1 = 1080;
    field.y2 = 1200;    // two inches
    field.indent = 500; // half an inch whatever U is
    WriteTemplate({field}, 600);
    AddPage();
    const std::vector<TextOutRecord> drawn = ClosePage();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].x, 300 + 150);
    // 12 points x 300 / 600 = 6 points = 25 dots; the baseline sits on y2.
    EXPECT_EQ(drawn[0].height, -25);
    // The recorded y lies above the 600 dots of y2, but by less than the font height of 25.
    EXPECT_LT(drawn[0].y, 600);
    EXPECT_GT(drawn[0].y, 600 - 25);
}

TEST_F(DataFieldTest, FontListIsOpenedByItsBareNameAndKeptForLaterPages) {
    FontRecord font;
    font.face = "Liberation Mono";
    font.pointSize = 24.0f;
    WriteFile(m_dir / "LIST.TFL", FontListBytes({FontRecord{}, font}));
    FieldRecord field = Field("Mono", "M");
    // Font indexes count from 0, so 1 picks the second record. The default record in front of it
    // would give another face and size if the index were off.
    field.fontIndex = 1;
    WriteTemplate({field});

    AddPage();
    std::vector<TextOutRecord> drawn = ClosePage();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].face, "Liberation Mono");
    // 24 points are a third of an inch, or 100 dots. The minus sign is GDI's way of giving
    // character height rather than cell height.
    EXPECT_EQ(drawn[0].height, -100);
    // The remembered name is the full string from the template, not the bare name that opened the
    // file.
    EXPECT_EQ(CurrentInstance()->m_fontListName, "C:\\FORMS\\LIST.TFL");

    // The list stays loaded: a second page with the same template draws
    // even though the file is gone now.
    std::filesystem::remove(m_dir / "LIST.TFL");
    AddPage();
    drawn = ClosePage();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].face, "Liberation Mono");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DataFieldTest, FontListIsFoundByTheRuleForNamesInsideFiles) {
    // A Windows-made template naming an upper-case path finds the lower-case
    // copy, beside the template rather than in the current directory.
    testsupport::ScratchDir forms;
    FontRecord font;
    font.face = "Liberation Mono";
    WriteFile(forms / "invoice.tfl", FontListBytes({FontRecord{}, font}));
    FieldRecord field = Field("Mono", "M");
    field.fontIndex = 1;
    WriteFile(forms / "invoice.tf", TemplateBytes("C:\\FORMS\\INVOICE.TFL", {field}, 300, -1));
    ASSERT_NE(RVADDPAGE((forms / "invoice.tf").string().c_str(), "Page", 8.5f, 11.0f, 300, 0), 0);
    std::vector<TextOutRecord> drawn = ClosePage();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].face, "Liberation Mono");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DataFieldTest, AFontListThatIsNoRegularFileIsRefusedAtOnce) {
    const std::string fifo = (m_dir / "pipe.tfl").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe for reading waits for a writer, and /dev/zero never ends. The kind of file
    // has to be checked before reading, or the test would hang instead of failing.
    for (const std::string& name : {fifo, std::string("/dev/zero")}) {
        m_services->clearLog();
        WriteTemplate({Field("x", "X")}, 300, -1, name);
        AddPage();
        EXPECT_TRUE(Texts(ClosePage()).empty()) << name;
        ASSERT_EQ(Messages().size(), 1u) << name;
        EXPECT_THAT(Messages()[0], testing::EndsWith("is not valid!")) << name;
    }
    // The template itself, too.
    m_services->clearLog();
    // No close follows, so only the message from the add is expected.
    RVADDPAGE("/dev/zero", "Page", 8.5f, 11.0f, 300, 0);
    EXPECT_TRUE(CurrentInstance()->m_dataFields.empty());
    EXPECT_THAT(Messages(), ElementsAre("ERROR: The File:\n\n/DEV/ZERO\n\nis not valid!"));
}

TEST_F(DataFieldTest, MissingOrDamagedFilesAreReportedAndDrawNothing) {
    // A template that is not there: reported at the add and at the close.
    RVADDPAGE("d:\\forms\\nope.tf", "Page", 8.5f, 11.0f, 300, 0);
    EXPECT_TRUE(CurrentInstance()->m_dataFields.empty());
    EXPECT_TRUE(Texts(ClosePage()).empty());
    // Two reports because the template is read again at the close. A name passed by the caller is
    // shown with its whole path, in upper case.
    EXPECT_THAT(Messages(), ElementsAre("ERROR: The File:\n\nD:\\FORMS\\NOPE.TF\n\ncould not be found!",
                                        "ERROR: The File:\n\nD:\\FORMS\\NOPE.TF\n\ncould not be found!"));
    m_services->clearLog();

    // Shorter than its header.
    WriteFile(m_dir / "form.tf", {'T', 'S', 'R', 'A', 'V'});
    AddPage();
    EXPECT_TRUE(Texts(ClosePage()).empty());
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "ERROR: The File:\n\nFORM.TF\n\nis not valid!");
    m_services->clearLog();

    // A font list that is missing, then one cut inside its header.
    WriteTemplate({Field("Lost", "L")}, 300, -1, "C:\\OTHER\\gone.tfl");
    AddPage();
    EXPECT_TRUE(Texts(ClosePage()).empty());
    // A font list is reported once, and by its bare name without the directory stored in the
    // template.
    EXPECT_THAT(Messages(), ElementsAre("ERROR: The File:\n\nGONE.TFL\n\ncould not be found!"));
    m_services->clearLog();
    // The earlier failure is not remembered: the next page looks for the list again and now finds
    // a file of three bytes, so the message changes from not found to not valid.
    WriteFile(m_dir / "gone.tfl", {'T', 'S', 'R'});
    AddPage();
    EXPECT_TRUE(Texts(ClosePage()).empty());
    EXPECT_THAT(Messages(), ElementsAre("ERROR: The File:\n\nGONE.TFL\n\nis not valid!"));
}

TEST_F(DataFieldTest, NeverReadsBeyondTheFieldsOrFonts) {
    // A field whose font is not in the list is left out; the others draw.
    FieldRecord noFont = Field("no font", "N");
    // The list from SetUp holds one font, so 0 is the only usable index; 5 lies past the end and
    // -1 before the start.
    noFont.fontIndex = 5;
    FieldRecord negativeFont = Field("negative", "G", 660);
    negativeFont.fontIndex = -1;
    WriteTemplate({noFont, negativeFont, Field("drawn", "D", 960)});
    AddPage();
    EXPECT_THAT(Texts(ClosePage()), ElementsAre("drawn"));

    // The template gains fields between the add and the close: only the
    // fields that were read have values to draw.
    WriteTemplate({Field("first", "F")});
    AddPage();
    // The close reads the file again and meets three fields, while the add stored a value for one.
    // The number of stored values has to limit the drawing.
    WriteTemplate({Field("first", "F"), Field("new", "N", 660), Field("newer", "W", 960)});
    EXPECT_THAT(Texts(ClosePage()), ElementsAre("first"));

    // A header that promises more records than the file holds, and a record
    // cut inside its text.
    std::vector<std::uint8_t> bytes =
        TemplateBytes("C:\\FORMS\\LIST.TFL", {Field("whole", "W"), Field("cut short", "C", 660)}, 300, 9);
    bytes.resize(bytes.size() - 5);
    WriteFile(m_dir / "form.tf", bytes);
    AddPage();
    EXPECT_EQ(CurrentInstance()->m_dataFields.size(), 1u);
    EXPECT_THAT(Texts(ClosePage()), ElementsAre("whole"));
    EXPECT_TRUE(Messages().empty());
}

// In inches the rectangle is (1, 2) to (3, 2.5). Text starts at the lower left for 0 degrees,
// lower right for 90, upper right for 180 and upper left for 270. Width and line spacing swap at
// 90 and 270, and their signs follow the direction. 45 degrees is placed like 0.
TEST(FieldPlacementTest, FollowsTheFontRotation) {
    struct Case {
        float rotation;
        FieldPlacement expected;
    };
    // Rectangle (300, 600) - (900, 750) at U = 300.
    const Case cases[] = {
        {0.0f, {1.0f, 2.5f, 2.0f, 0.5f}},     {90.0f, {3.0f, 2.5f, -0.5f, 2.0f}},
        {180.0f, {3.0f, 2.0f, -2.0f, -0.5f}}, {270.0f, {1.0f, 2.0f, 0.5f, -2.0f}},
        {45.0f, {1.0f, 2.5f, 2.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        const FieldPlacement at = PlaceField(c.rotation, 300, 600, 900, 750, 300);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.rotation;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.rotation;
        EXPECT_FLOAT_EQ(at.fieldWidth, c.expected.fieldWidth) << c.rotation;
        EXPECT_FLOAT_EQ(at.lineSpacing, c.expected.lineSpacing) << c.rotation;
    }
}

// Reads the list without an engine instance. An empty face or id in the file leaves the entry's
// default in place, while the numbers are taken as stored.
TEST(EngineFontList, EntriesKeepDefaultsForEmptyStrings) {
    testsupport::ScratchDir dir;
    FontRecord unnamed;
    unnamed.face.clear();
    unnamed.id.clear();
    unnamed.weightCode = 3;
    unnamed.italic = 1;
    WriteFile(dir / "fonts.tfl", FontListBytes({unnamed}));
    const formats::Decoded<formats::FontListContents> list =
        formats::ReadFontListFile((dir / "fonts.tfl").string(), nullptr, formats::ReadPolicy::Engine());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->entries.size(), 1u);
    EXPECT_EQ(list->entries[0].m_faceName, "Arial");
    EXPECT_EQ(list->entries[0].m_id, "Default Font");
    EXPECT_EQ(list->entries[0].m_weightCode, 3);
    EXPECT_EQ(list->entries[0].m_italic, 1);
}

// --- Barcode fields -----------------------------------------------------

// A barcode data field of the template: symbology, the flags of the form
// model (data field, human-readable text, quiet zones) and its box.
FieldRecord BarcodeField(std::int16_t symbology, std::string sample, std::string id, std::int16_t x1,
                         std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    FieldRecord field;
    field.kind = formats::KIND_BARCODE;
    field.indent = symbology; // m_style
    field.flags =
        formats::BARCODE_DATA_FIELD | formats::BARCODE_HUMAN_READABLE | formats::BARCODE_QUIET_ZONES;
    field.text = std::move(sample);
    field.id = std::move(id);
    field.x1 = x1, field.y1 = y1, field.x2 = x2, field.y2 = y2;
    return field;
}

// The bar and module rectangles of a page: every PATBLT but its white background.
std::size_t BarsOf(const gdi::Metafile& page) {
    std::size_t bars = 0;
    gdi::EnumMetaFile(page, [&](const gdi::MetaRecord& record) {
        bars += record.function == gdi::META_PATBLT ? 1 : 0;
        return true;
    });
    return bars > 0 ? bars - 1 : 0;
}

std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

class BarcodeFieldTest : public DataFieldTest {
protected:
    // Field 1 a Code 128 symbol four inches wide, field 2 a text field,
    // field 3 a QR Code two inches square.
    void WriteInvoiceTemplate() {
        WriteTemplate({BarcodeField(RV_BARCODE_CODE128, "SAMPLE-1", "Invoice", 300, 300, 1500, 600),
                       Field("Name", "Name", 900),
                       BarcodeField(RV_BARCODE_QRCODE, "sample", "Pay", 300, 1200, 900, 1800)});
    }
    // Every page of the instance into one PNG each and one PDF rasterised;
    // the zbarimg reading of each picture.
    std::vector<std::vector<std::string>> ScanPages(int pages) {
        std::vector<std::vector<std::string>> scans;
        const RV_RECT rect = {0, 0, 2550, 3300};
        const std::filesystem::path pdf = m_dir / "pages.pdf";
        const RV_HDC pdfDc = RVCREATEPDFDC(pdf.c_str(), 8.5f, 11.0f, 300);
        for (int n = 1; n <= pages; ++n) {
            const std::filesystem::path png = m_dir / ("page" + std::to_string(n) + ".png");
            const RV_HDC hdc = RVCREATEPNGDC(png.c_str(), 2550, 3300, 300);
            EXPECT_EQ(RVDRAWPAGE(hdc, &rect, static_cast<std::int16_t>(n)), 1);
            EXPECT_EQ(RVCLOSEDC(hdc), 1);
            scans.push_back(SortedLines(testsupport::Decode(testsupport::Decoder::Zbar, png)));
            if (n > 1)
                RVNEWSIZEDPDFPAGE(pdfDc, 8.5f, 11.0f);
            RVDRAWPAGE(pdfDc, &rect, static_cast<std::int16_t>(n));
        }
        EXPECT_EQ(RVCLOSEDC(pdfDc), 1);
        // The PDF's first page, as a printer would put it on paper.
        EXPECT_TRUE(testsupport::RasterisePdf(pdf, 300, m_dir / "pdf.png"));
        scans.push_back(SortedLines(testsupport::Decode(testsupport::Decoder::Zbar, m_dir / "pdf.png")));
        return scans;
    }
    const gdi::Metafile& LastRecording() const {
        return *CurrentInstance()->m_pageStore.m_pages.back().m_recording;
    }
};

TEST_F(BarcodeFieldTest, FilledCodesScanBackFromThePageAndItsPdf) {
    SKIP_WITHOUT_PROGRAMS("zbarimg", "pdftoppm");
    WriteInvoiceTemplate();
    AddPage();
    RVFILLFIELDID("Invoice", "INV-2027/0001");
    RVFILLFIELDNUMBER(3, "https://example.org/pay?id=7");
    AddPage(); // not filled: the template's sample data
    CurrentInstance()->ClosePage();

    const std::vector<std::string> filled = {"INV-2027/0001", "https://example.org/pay?id=7"};
    const std::vector<std::string> samples = {"SAMPLE-1", "sample"};
    const auto scans = ScanPages(2);
    EXPECT_EQ(scans[0], filled) << "PNG page 1";
    EXPECT_EQ(scans[1], samples) << "PNG page 2";
    EXPECT_EQ(scans[2], filled) << "PDF page 1";
    EXPECT_TRUE(Messages().empty());
}

TEST_F(BarcodeFieldTest, TheTextUnderTheBarsTakesTheFieldsFontOrIsLeftOut) {
    FieldRecord code = BarcodeField(RV_BARCODE_EAN13, "590123412345", "Product", 300, 300, 1500, 600);
    FieldRecord unknownFont = code;
    unknownFont.fontIndex = 7; // past the font list
    unknownFont.id = "Other";
    unknownFont.y1 = 900, unknownFont.y2 = 1200;
    WriteTemplate({code, unknownFont});
    AddPage();
    // The check digit is the symbol's own; the font is the list's.
    const std::vector<TextOutRecord> texts = ClosePage();
    ASSERT_EQ(Texts(texts), std::vector<std::string>{"5901234123457"});
    EXPECT_EQ(texts[0].face, "Liberation Serif");
    EXPECT_EQ(BarsOf(LastRecording()), 2 * 30u) << "an EAN-13 symbol has 30 bars; both are drawn";
    EXPECT_TRUE(Messages().empty());
}

TEST_F(BarcodeFieldTest, AValueTheSymbologyRefusesDrawsNothingAndSaysSoOnce) {
    FieldRecord product = BarcodeField(RV_BARCODE_EAN13, "590123412345", "Product", 300, 300, 1500, 600);
    product.repeats = 2;
    product.repeatY = 400;
    struct Case {
        const char* value; // null: the fields cleared
        bool bars;
        const char* message; // null: none
    } cases[] = {
        {"590123412345", true, nullptr},
        {"59012341234A", false, "EAN-13"},
        {"5901234123450", false, "check digit"}, // the wrong one
        {nullptr, false, nullptr},               // a cleared field is blank, as a text field is
    };
    WriteTemplate({product, Field("Name", "Name", 2000)});
    for (const Case& c : cases) {
        m_services->clearLog();
        AddPage();
        if (c.value)
            RVFILLFIELDID("Product", c.value);
        else
            RVCLEARDATAFIELDS();
        RVFILLFIELDID("Name", "drawn all the same");
        const std::vector<std::string> texts = Texts(ClosePage());
        const std::string label = c.value ? c.value : "(cleared)";
        EXPECT_EQ(BarsOf(LastRecording()) > 0, c.bars) << label;
        EXPECT_NE(std::find(texts.begin(), texts.end(), "drawn all the same"), texts.end()) << label;
        if (!c.message) {
            EXPECT_TRUE(Messages().empty()) << label;
            continue;
        }
        ASSERT_EQ(Messages().size(), 1u) << label << ": one message for the three copies";
        EXPECT_NE(Messages()[0].find(c.message), std::string::npos) << Messages()[0];
    }
}

} // namespace
