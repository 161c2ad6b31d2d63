// Text beyond code page 1252: the engine's UTF-8 mode, pages that keep every
// script in the character sets of their fonts, and the PDF text our player
// makes of them.
#include "EngineFiles.h"
#include "engine/EngineInstance.h"
#include "engine/ViewerFrame.h"
#include "engine/include/rvdll.h"
#include "platform/gdi/CharacterSets.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/OutputSurface.h"
#include "platform/ui/ScriptedServices.h"
#include "tests/support/TestSupport.h"

#include <QString>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace enginefiles;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The order matters: the expected character sets in the first test follow it one by one. Each name
// also has a space after its first word, which the playback test uses to cut that word out.
const char* const kNames[] = {
    "José Müller Zürich",   "Łukasz Żółć Kraków", "Иван Петров Москва", "Γιώργος Αθήνα",
    "Ayşe Yılmaz İstanbul", "张伟 北京市",        "佐藤 さくら 東京都", "김민준 서울",
};

// Gives each test a new engine instance in the default ANSI mode. Text is drawn through the engine
// and read back either from the page's recording or from a PDF that the player makes of the saved
// file.
class TextEncodingTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scripted = std::make_unique<ui::ScriptedServices>();
        m_services = scripted.get();
        m_previous = ui::setServices(std::move(scripted));
        RVINITINSTANCE(0, "Names");
    }
    void TearDown() override {
        // The instance has to end before the scripted services are replaced, since replacing them
        // destroys them.
        RVEXITINSTANCE();
        ui::setServices(std::move(m_previous));
    }
    void AddPage() {
        // A failed ASSERT returns from this helper only, so the calling test would go on without
        // its page.
        ASSERT_NE(RVADDPAGE("", "Page", 8.5f, 11.0f, 300, 0), 0);
        RVSELECTFONT(12.0f, "Arial", 4, 0, 0, 0.0f);
    }
    // Closes the open page and returns its text outputs.
    std::vector<TextOutRecord> ClosePage() {
        CViewerFrame* frame = CurrentInstance();
        frame->ClosePage();
        // The page just closed is the last in the store. At least one page must have been added,
        // as back() on an empty vector is undefined.
        const CDocPage& page = frame->m_pageStore.m_pages.back();
        // A page without a recording gives an empty list, which then fails the caller's comparison
        // instead of crashing.
        return page.m_recording ? TextOuts(*page.m_recording) : std::vector<TextOutRecord>{};
    }
    // What the text outputs say, each read through its font's character set.
    static std::vector<std::string> Decoded(const std::vector<TextOutRecord>& records) {
        // The bytes alone are ambiguous: 0xC5 is a Latin letter in code page 1252 and a Cyrillic
        // one in 1251. Each record is therefore decoded with its own character set.
        std::vector<std::string> texts;
        for (const TextOutRecord& r : records)
            texts.push_back(gdi::DecodeText(r.text, static_cast<std::uint8_t>(r.charSet)).toStdString());
        return texts;
    }
    // The metafile file played by our player into a PDF, and its text.
    std::string PlayedText(const std::filesystem::path& wmf) {
        // Loading from disk makes the check cover what was saved, not the recording in memory. A
        // file that can't be loaded yields an empty text, so the caller's substring checks fail.
        const std::optional<gdi::Metafile> metafile = gdi::Metafile::Load(wmf.string());
        if (!metafile)
            return {};
        const std::filesystem::path pdf = m_dir / "played.pdf";
        auto surface = gdi::OutputSurface::CreatePdf(pdf.string(), 8.5f, 11.0f, 300);
        gdi::PlayMetaFile(surface->dc(), *metafile);
        // The PDF has to be finished before its text is read from the file.
        surface->Finish();
        return PdfText(pdf);
    }
    std::vector<std::string> Messages() const { return m_services->messageTexts(); }

    testsupport::ScratchDir m_dir;
    ui::ScriptedServices* m_services = nullptr;
    std::unique_ptr<ui::Services> m_previous;
};

TEST_F(TextEncodingTest, EachScriptIsRecordedInTheCharacterSetThatHoldsIt) {
    ASSERT_EQ(RVSETTEXTENCODING(RV_TEXT_UTF8), 1);
    AddPage();
    float y = 1.0f;
    for (const char* name : kNames) {
        RVDRAWTEXT(1.0f, y, name, 6.0f, 0.0f, 0.3f, 0);
        // Half an inch per name puts the eight names at 1.0 to 4.5 inches, each on its own line
        // and well within the 11-inch page.
        y += 0.5f;
    }
    const std::vector<TextOutRecord> drawn = ClosePage();
    std::vector<int> charSets;
    for (const TextOutRecord& r : drawn)
        charSets.push_back(r.charSet);
    // Text that fits code page 1252 keeps the default character set; the others get the set of
    // their script, one record per name.
    EXPECT_THAT(charSets, ElementsAre(gdi::DEFAULT_CHARSET, gdi::EASTEUROPE_CHARSET, gdi::RUSSIAN_CHARSET,
                                      gdi::GREEK_CHARSET, gdi::TURKISH_CHARSET, gdi::GB2312_CHARSET,
                                      gdi::SHIFTJIS_CHARSET, gdi::HANGUL_CHARSET));
    // Choosing the right set isn't enough, so the bytes are decoded again and must give back the
    // exact names.
    EXPECT_THAT(Decoded(drawn), ElementsAre(kNames[0], kNames[1], kNames[2], kNames[3], kNames[4], kNames[5],
                                            kNames[6], kNames[7]));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TextEncodingTest, ASavedPagePlaysBackWithEveryName) {
    RVSETTEXTENCODING(RV_TEXT_UTF8);
    AddPage();
    float y = 1.0f;
    for (const char* name : kNames) {
        RVDRAWTEXT(1.0f, y, name, 6.0f, 0.0f, 0.3f, 3); // full: character by character
        y += 0.5f;
    }
    // A line of several scripts is one paragraph of several runs.
    RVDRAWTEXT(1.0f, y, "Kunde: Иван, 张伟 und José", 6.0f, 0.0f, 0.3f, 0);
    // The page is still open here; saving works without closing it first.
    ASSERT_EQ(RVSAVEPAGE((m_dir / "page.wmf").c_str()), 1);
    const std::string text = PlayedText(m_dir / "page.wmf");
    for (const char* name : kNames) {
        // Fully justified names come out with their words spread.
        const std::string first = std::string(name).substr(0, std::string(name).find(' '));
        EXPECT_THAT(text, HasSubstr(first)) << text;
    }
    // The runs have different character sets but must join again in their original order, with the
    // spaces and comma between them intact.
    EXPECT_THAT(text, HasSubstr("Kunde: Иван, 张伟 und José"));
}

TEST_F(TextEncodingTest, AnsiIsTheDefaultAndReadsBytesAs1252) {
    AddPage();
    RVDRAWTEXT(1.0f, 1.0f, "M\xFCller \xC5", 6.0f, 0.0f, 0.3f, 0);
    const std::vector<TextOutRecord> drawn = ClosePage();
    ASSERT_EQ(drawn.size(), 1u);
    // In ANSI mode the bytes pass into the record unchanged: 0xFC is ü and 0xC5 is Å in code page
    // 1252.
    EXPECT_EQ(drawn[0].text, "M\xFCller \xC5");
    EXPECT_EQ(drawn[0].charSet, gdi::DEFAULT_CHARSET);
    // An unknown encoding number is refused with 0, where an accepted one returns 1.
    EXPECT_EQ(RVSETTEXTENCODING(7), 0);
}

TEST_F(TextEncodingTest, InvalidUtf8PrintsReplacementCharactersAndIsReportedOnce) {
    RVSETTEXTENCODING(RV_TEXT_UTF8);
    AddPage();
    RVDRAWTEXT(1.0f, 1.0f, "M\xFCller", 6.0f, 0.0f, 0.3f, 0); // 1252, not UTF-8
    // 0xC3 opens a two-byte character, but the bracket can't continue one. Only the bad byte is
    // replaced, so the bracket and the x survive as "?(x".
    RVDRAWTEXT(1.0f, 2.0f, "\xC3(x", 6.0f, 0.0f, 0.3f, 0);
    const std::vector<TextOutRecord> drawn = ClosePage();
    EXPECT_THAT(Decoded(drawn), ElementsAre("M?ller", "?(x"));
    // Two faulty texts give one message, and the question marks that replace bad bytes raise no
    // second one about characters without a character set.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_THAT(Messages()[0], HasSubstr("not valid UTF-8"));
}

TEST_F(TextEncodingTest, CharactersNoCodePageHoldsAreCountedAndKeptInTheirNearestForm) {
    RVSETTEXTENCODING(RV_TEXT_UTF8);
    AddPage();
    // A ligature decomposes into letters 1252 has; an emoji has no such form.
    RVDRAWTEXT(1.0f, 1.0f, "\xEF\xAC\x81le \xF0\x9F\x98\x80", 6.0f, 0.0f, 0.3f, 0);
    // The ligature becomes the letters f and i, giving "file", while the emoji becomes a single
    // question mark although it takes four bytes in UTF-8.
    EXPECT_THAT(Decoded(ClosePage()), ElementsAre("file ?"));
    ASSERT_EQ(Messages().size(), 1u);
    // Both characters count, including the ligature whose letters could still be printed.
    EXPECT_THAT(Messages()[0], HasSubstr("Page 1: 2 characters that no Windows character set holds"));
}

TEST_F(TextEncodingTest, OurPlayerDrawsWhatNoCodePageHoldsFromAFaceThatHasIt) {
    // Armenian has no Windows code page: the page keeps "?" for other readers
    // and the characters themselves in a comment our player reads.
    RVSETTEXTENCODING(RV_TEXT_UTF8);
    AddPage();
    RVDRAWTEXT(1.0f, 1.0f, "Երևան, Армения", 6.0f, 0.0f, 0.3f, 0);
    ASSERT_EQ(RVSAVEPAGE((m_dir / "page.wmf").c_str()), 1);
    // The five Armenian letters become five question marks, matching the count in the message, and
    // the Cyrillic word stays readable.
    EXPECT_THAT(Decoded(TextOuts(*CurrentInstance()->m_pageStore.m_pages.back().m_recording)),
                ElementsAre("?????, Армения"));
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Page 1: 5 characters")));
    EXPECT_THAT(PlayedText(m_dir / "page.wmf"), HasSubstr("Երևան, Армения"));
}

TEST_F(TextEncodingTest, TemplateFieldsMeetUtf8FieldIds) {
    // The template is opened by its bare name and names its font list the same way, so both must
    // be found in the current directory.
    testsupport::CurrentDirectory cwd(m_dir.path());
    WriteFile(m_dir / "LIST.TFL", FontListBytes({FontRecord{}}));
    FieldRecord street;
    // The literal is split because a hex escape takes every hex digit that follows: "\xDFe" would
    // be read as one escape. 0xDF is ß in code page 1252.
    street.text = "Stra\xDF"
                  "e"; // 1252 in the file
    street.id = "Stra\xDF"
                "e";
    // The copy keeps the text of the first field, so the second shows "Straße" too; only its ID
    // and vertical position change.
    FieldRecord city = street;
    city.id = "Ort";
    city.y1 = 600;
    city.y2 = 660;
    WriteFile(m_dir / "form.tf", TemplateBytes("LIST.TFL", {street, city}));
    RVSETTEXTENCODING(RV_TEXT_UTF8);
    ASSERT_NE(RVADDPAGE("form.tf", "Page", 8.5f, 11.0f, 300, 0), 0);
    // The ID arrives as UTF-8, where ß is two bytes, and has to match the single 1252 byte in the
    // template. Comparing raw bytes would not find the field.
    RVFILLFIELDID("Straße", "Łódzka 5");
    // The filled field shows the new value, and the unfilled one keeps its template text, still
    // read as 1252 although the engine is in UTF-8 mode.
    EXPECT_THAT(Decoded(ClosePage()), ElementsAre("Łódzka 5", "Straße"));
}

} // namespace
