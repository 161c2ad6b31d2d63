// The pane control loaded from libpane.so: its class, defaults, painting
// (face, outline, caption, bevels), what repaints, strings and help.
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/WmfRecords.h"
#include "platform/vbhost/ControlWindow.h"
#include "tests/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

namespace {

using controltest::Get;
using controltest::Host;
using controltest::PixelAt;
using controltest::Set;

using controltest::kBlack;
using controltest::kGrey;
using controltest::kLightGrey;
using controltest::kWhite;
constexpr int kWidth = 100;
constexpr int kHeight = 30;

// Loads the control library once for the suite and gives each test its own new pane. The host is
// one shared instance, so events left by an earlier test are cleared before each pane is created.
class PaneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Host().addSearchDirectory(TESSERA_CONTROL_PLUGIN_DIR);
        std::string error;
        ASSERT_FALSE(Host().LoadControlLibrary("PANE.VBX", &error).empty()) << error;
    }
    void SetUp() override {
        Host().clearEvents();
        // Counted before the pane exists, so the strings it allocates for its own defaults are
        // included in what its destruction must release.
        liveStrings = Host().strings().liveCount();
        pane = Host().CreateControl("PANE", {0, 0, kWidth, kHeight});
        ASSERT_NE(pane, nullptr);
    }
    void TearDown() override { Host().DestroyControl(pane); }
    // Returns a reference to a picture held outside the fixture. A test that compares pictures
    // across repaints takes a copy first.
    const QImage& Picture() { return Host().Paint(*pane); }
    // The dark pixels of the caption: leftmost and rightmost column.
    std::pair<int, int> CaptionColumns() {
        const QImage& image = Picture();
        // These start values are outside the picture on opposite sides, so the first dark pixel
        // replaces both. A caption without dark pixels gives {100, -1}.
        int left = kWidth;
        int right = -1;
        for (int y = 2; y < kHeight - 2; ++y)
            for (int x = 1; x < kWidth - 1; ++x)
                if (qGray(image.pixel(x, y)) < 100) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return {left, right};
    }

    VBControl* pane = nullptr;
    std::size_t liveStrings = 0;
};

TEST_F(PaneTest, ClassAsRegistered) {
    const VBMODEL& model = pane->model->model;
    EXPECT_EQ(model.version, VB_VERSION);
    EXPECT_EQ(model.propertyCount, 34);
    EXPECT_EQ(model.eventCount, 2);
    EXPECT_EQ(model.defaultProperty, 10);
    EXPECT_EQ(model.valueProperty, 10);
    EXPECT_EQ(model.defaultEvent, 0);
    EXPECT_EQ(model.bitmapId, 8000);
    EXPECT_EQ(model.classStyle, VB_CS_VREDRAW | VB_CS_HREDRAW);
    EXPECT_STREQ(model.defaultName, "Pane");
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and accepts whatever follows it in the name.
    EXPECT_EQ(pane->name.rfind("Pane", 0), 0u);
    // The last of the 34 properties; checking its name at its index also catches a table that has
    // shifted.
    EXPECT_STREQ(model.properties[33].name, "hWnd");
    EXPECT_STREQ(model.events[0].name, "ClickIn");
    EXPECT_STREQ(model.events[0].profile, "X As Single,Y As Single");
    EXPECT_EQ(model.events[0].paramWords, 4);
    EXPECT_STREQ(model.events[1].name, "ClickOut");

    struct Flags {
        const char* name;
        bool hidden;
        bool saved;
        uint16_t extra; // further flags it carries
    };
    const Flags flags[] = {
        {"FlashColor", false, true, VBPF_SET_MSG},
        {"ClickMode", true, true, VBPF_SET_MSG},
        {"ButtonDown", true, false, 0},
        {"PaneText", false, true, VBPF_UPDATE_ON_EDIT},
        {"AlignCaption", false, true, VBPF_PRE_HWND},
        {"Margin", false, true, VBPF_PRE_HWND},
        {"FontName", true, true, 0},
        {"FontUnderline", true, true, 0},
        {"FontNameNS", false, true, 0},
        {"RecessStyle", false, true, 0},
    };
    for (const Flags& f : flags) {
        const VBPROPINFO& info = model.properties[Host().FindProperty(*pane, f.name)];
        EXPECT_EQ((info.flags & VBPF_NO_SHOW) != 0, f.hidden) << f.name;
        EXPECT_EQ((info.flags & VBPF_SAVE) != 0, f.saved) << f.name;
        // Compares with the whole mask, so every extra flag must be set; a mask of 0 passes
        // whatever the flags are.
        EXPECT_EQ(info.flags & f.extra, f.extra) << f.name;
        EXPECT_TRUE(info.flags & VBPF_GET_DATA) << f.name << " is readable at run time";
    }
}

TEST_F(PaneTest, DefaultsOfANewPane) {
    const std::pair<const char*, const char*> defaults[] = {
        {"FlashColor", "&H00C0C0C0&"},
        {"Shape", "0"},
        {"Bevel", "1"},
        {"ClickMode", "True"},
        {"Outline", "False"},
        {"ButtonDown", "False"},
        {"PaneText", ""},
        {"AlignPaneText", "0"},
        {"AlignCaption", "0"},
        {"Margin", "2"},
        {"PaneWidthPercent", "75"},
        {"FontName", "Arial"},
        {"FontSize", "12"},
        {"FontBold", "False"},
        {"FontItalic", "False"},
        {"FontUnderline", "False"},
        {"FontNameNS", "Arial"},
        {"FontSizeNS", "12"},
        {"FontBoldNS", "False"},
        {"FontItalicNS", "False"},
        {"FontUnderlineNS", "False"},
        {"RecessStyle", "1"},
        {"FillColor", "&H00C0C0C0&"},
    };
    // Values are compared in the text form that Get produces, so a refused read shows up as a
    // mismatch with the host's error number in it.
    for (const auto& [name, value] : defaults)
        EXPECT_EQ(Get(*pane, name), value) << name;
}

TEST_F(PaneTest, NewPaneIsGreyWithARecessedBevelAtTheEdge) {
    // An empty caption keeps text off the pixels sampled below.
    Set(*pane, "Caption", "");
    const QImage& image = Picture();
    EXPECT_EQ(PixelAt(image, 50, 15), kLightGrey) << "face";
    EXPECT_EQ(PixelAt(image, 0, 15), kGrey) << "left bevel";
    EXPECT_EQ(PixelAt(image, 50, 0), kGrey) << "top bevel";
    EXPECT_EQ(PixelAt(image, kWidth - 1, 0), kGrey) << "the top line runs to the right edge";
    EXPECT_EQ(PixelAt(image, 50, kHeight - 1), kWhite) << "bottom bevel";
    EXPECT_EQ(PixelAt(image, kWidth - 1, 15), kWhite) << "right bevel";
    EXPECT_EQ(PixelAt(image, 1, 15), kLightGrey) << "one line only";
}

TEST_F(PaneTest, OutlineRecessStyleAndBevelLines) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> settings;
        std::vector<std::tuple<int, int, gdi::COLORREF>> pixels;
    };
    // Each case lists the settings, then sample pixels on both sides of an expected edge. In the
    // third, Shape 2 moves the bevel two pixels in and Bevel 3 makes it three lines wide: columns
    // 2 to 4 are grey and 1 and 5 are face, mirrored on the right as 97 down to 95 with 98 and 94
    // as face. In the last, the high bit of &H80000001& marks a system colour and the rest is its
    // index, 1.
    const Case cases[] = {
        {"black outline without bevel",
         {{"Outline", "True"}, {"RecessStyle", "0"}},
         {{0, 15, kBlack},
          {kWidth - 1, 15, kBlack},
          {50, 0, kBlack},
          {50, kHeight - 1, kBlack},
          {1, 15, kLightGrey}}},
        {"raised",
         {{"RecessStyle", "2"}},
         {{0, 15, kWhite}, {50, 0, kWhite}, {kWidth - 1, 15, kGrey}, {50, kHeight - 1, kGrey}}},
        {"three lines two pixels in",
         {{"Bevel", "3"}, {"Shape", "2"}},
         {{1, 15, kLightGrey},
          {2, 15, kGrey},
          {3, 15, kGrey},
          {4, 15, kGrey},
          {5, 15, kLightGrey},
          {70, 2, kGrey},
          {70, 4, kGrey},
          {70, 5, kLightGrey},
          {kWidth - 3, 15, kWhite},
          {kWidth - 5, 15, kWhite},
          {kWidth - 6, 15, kLightGrey},
          {kWidth - 2, 15, kLightGrey},
          {70, kHeight - 3, kWhite},
          {70, kHeight - 5, kWhite}}},
        {"flash colour as a system colour", {{"FlashColor", "&H80000001&"}}, {{50, 15, VBGetSysColor(1)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new pane for each case starts from the defaults, so no setting carries over. Its first
        // picture also shows RecessStyle, which does not cause a repaint by itself.
        VBControl* fresh = Host().CreateControl("PANE", {0, 0, kWidth, kHeight});
        Set(*fresh, "Caption", "");
        for (const auto& [name, value] : c.settings)
            ASSERT_EQ(Set(*fresh, name, value), VBERR_NONE) << name;
        const QImage& image = Host().Paint(*fresh);
        for (const auto& [x, y, color] : c.pixels)
            EXPECT_EQ(PixelAt(image, x, y), color) << x << "," << y;
        Host().DestroyControl(fresh);
    }
}

// A bevel wider than the pane paints what a bevel just past its size does,
// and a huge one (which once walked 32767 strokes pixel by pixel) at once.
TEST_F(PaneTest, BevelWiderThanThePane) {
    // Uses EXPECT checks because the lambda returns a value, and a fatal ASSERT can only be used
    // where the function returns void.
    auto picture = [this](const char* bevel, const char* shape) {
        VBControl* fresh = Host().CreateControl("PANE", {0, 0, kWidth, kHeight});
        Set(*fresh, "Caption", "");
        EXPECT_EQ(Set(*fresh, "Shape", shape), VBERR_NONE);
        EXPECT_EQ(Set(*fresh, "Bevel", bevel), VBERR_NONE);
        // The copy must be taken before the control is destroyed, as the picture is used after
        // that.
        QImage image = Host().Paint(*fresh).copy();
        Host().DestroyControl(fresh);
        return image;
    };
    // 300 lines cover the 100 by 30 pane from each of these starting points: even from -40 they
    // reach 260 pixels in. More lines can then add nothing, and the two pictures must be equal.
    for (const char* shape : {"0", "2", "-40"}) {
        EXPECT_EQ(picture("32767", shape), picture("300", shape)) << shape;
    }
}

// A caption font far beyond any real size is drawn at the largest size the
// device handles, not at a height wrapped to INT_MIN.
TEST_F(PaneTest, HugeCaptionFontPaints) {
    Set(*pane, "Caption", "Mm");
    // The size is passed as a float through the property's index, which avoids a trip through text
    // for values this large.
    const int index = Host().FindProperty(*pane, "FontSizeNS");
    for (const float size : {1e30f, -1e30f, 3.4e38f}) {
        ASSERT_EQ(Host().SetProperty(*pane, index, vbhost::PropertyValue{size}), VBERR_NONE);
        const QImage& image = Picture();
        EXPECT_EQ(image.size(), QSize(kWidth, kHeight)) << size;
    }
}

TEST_F(PaneTest, CaptionAlignment) {
    Set(*pane, "Caption", "Mm");
    const auto [left, leftEnd] = CaptionColumns();
    EXPECT_GE(left, 2);
    EXPECT_LE(left, 4) << "starts at the margin";
    // The distance between the outer columns, one less than the width in pixels. The centred
    // caption is measured the same way at the end, so the two can be compared directly.
    const int textWidth = leftEnd - left;

    Set(*pane, "AlignPaneText", "2");
    Set(*pane, "Caption", "Mm"); // a repaint
    const auto [rightStart, right] = CaptionColumns();
    // With the default margin of 2 the last free column is 100 - 2 - 1 = 97. The lower limit of 94
    // allows for the blank space a font leaves beside a letter.
    EXPECT_LE(right, kWidth - 2 - 1);
    EXPECT_GE(right, kWidth - 2 - 4) << "ends at the margin";

    Set(*pane, "AlignPaneText", "1");
    Set(*pane, "Caption", "Mm");
    const auto [centreLeft, centreRight] = CaptionColumns();
    // The midpoint may be two pixels off, which absorbs integer rounding and uneven space beside
    // the letters.
    EXPECT_NEAR((centreLeft + centreRight) / 2.0, kWidth / 2.0, 2.0);
    // Alignment may move the caption but must not change its size or clip it.
    EXPECT_EQ(centreRight - centreLeft, textWidth);
    (void)rightStart;
}

// The font of the caption as a recording context sees it.
struct RecordedFont {
    // The zeros and the empty face remain if the painting creates no font, so such a pane fails
    // the checks on height and face.
    int height = 0;
    int weight = 0;
    int italic = 0;
    int underline = 0;
    std::string face;
};

// Paints the pane into a metafile and reads the font from its records, which gives the exact
// values requested instead of guessing them from pixels. If several fonts are created, the last
// one is returned.
RecordedFont CaptionFont(VBControl& pane) {
    gdi::MetafileRecorder recorder;
    Host().PaintInto(pane, recorder);
    const gdi::Metafile metafile = recorder.Close();
    RecordedFont font;
    gdi::EnumMetaFile(metafile, [&](const gdi::MetaRecord& record) {
        if (record.function != gdi::META_CREATEFONTINDIRECT)
            return true;
        // The record holds a 16-bit LOGFONT. sparam counts in words and params in bytes: word 4,
        // the weight, starts at byte 8, and the italic and underline flags are the single bytes 10
        // and 11.
        font.height = record.sparam(0);
        font.weight = record.sparam(4);
        font.italic = record.params[10];
        font.underline = record.params[11];
        font.face.clear();
        // The face name follows the fixed part and ends at a zero byte or, failing that, at the
        // end of the record.
        for (std::size_t i = gdi::wmf::LogFont16Bytes; i < record.params.size() && record.params[i]; ++i)
            font.face.push_back(static_cast<char>(record.params[i]));
        return true;
    });
    return font;
}

TEST_F(PaneTest, CaptionFontFollowsTheNSProperties) {
    RecordedFont font = CaptionFont(*pane);
    // A negative height asks GDI for the height of the characters without the internal leading; 12
    // is the default FontSizeNS.
    EXPECT_EQ(font.height, -12);
    EXPECT_EQ(font.weight, 500);
    EXPECT_EQ(font.face, "Arial");
    EXPECT_EQ(font.italic, 0);

    Set(*pane, "FontBoldNS", "True");
    Set(*pane, "FontItalicNS", "True");
    Set(*pane, "FontUnderlineNS", "True");
    Set(*pane, "FontSizeNS", "20.7");
    Set(*pane, "FontNameNS", "Courier New");
    Set(*pane, "FontBold", "False"); // the hidden font properties draw nothing
    font = CaptionFont(*pane);
    EXPECT_EQ(font.height, -20) << "the whole part of the size";
    EXPECT_EQ(font.weight, 700);
    // True is stored as -1, whose bits are all set, so its low byte is 0xFF and not 1.
    EXPECT_EQ(font.italic, 0xFF) << "the low byte of True";
    EXPECT_EQ(font.underline, 0xFF);
    EXPECT_EQ(font.face, "Courier New");
}

TEST_F(PaneTest, OnlyTheDrawingPropertiesRepaint) {
    // Almost all of these differ from the pane's defaults, for example Bevel goes from 1 to 2, so
    // each step is a real change and not a repeat of the stored value.
    const std::pair<const char*, const char*> repainting[] = {
        {"Caption", "x"},       {"FlashColor", "255"}, {"Shape", "1"},     {"Bevel", "2"},
        {"ClickMode", "False"}, {"Outline", "True"},   {"FillColor", "0"},
    };
    const std::pair<const char*, const char*> quiet[] = {
        {"PaneText", "text"},   {"Margin", "9"},      {"RecessStyle", "0"},
        {"AlignPaneText", "2"}, {"FontSizeNS", "30"}, {"PaneWidthPercent", "10"},
    };
    for (const auto& [name, value] : quiet) {
        // Painting first settles any repaint still pending from the previous setting, so the count
        // that follows reflects this property alone.
        Picture();
        const int before = pane->window->invalidationCount();
        ASSERT_EQ(Set(*pane, name, value), VBERR_NONE) << name;
        EXPECT_EQ(pane->window->invalidationCount(), before) << name;
    }
    for (const auto& [name, value] : repainting) {
        Picture();
        const int before = pane->window->invalidationCount();
        ASSERT_EQ(Set(*pane, name, value), VBERR_NONE) << name;
        EXPECT_GT(pane->window->invalidationCount(), before) << name;
    }
}

TEST_F(PaneTest, StoredValuesShowAtTheNextRepaint) {
    Set(*pane, "Caption", "");
    const QImage before = Picture().copy();
    Set(*pane, "RecessStyle", "0");
    EXPECT_EQ(Picture(), before) << "nothing changes on screen yet";
    // Setting the caption repaints even when the text stays the same, which makes it a way to
    // force a repaint without changing anything else.
    Set(*pane, "Caption", "");
    EXPECT_EQ(PixelAt(Picture(), 0, 15), kLightGrey) << "the bevel is gone after a repaint";
}

// The class registers ClickIn and ClickOut, yet neither a click nor a double click raises them.
// The event list was cleared in SetUp, so anything found here would come from this test.
TEST_F(PaneTest, ClicksRaiseNoEvent) {
    Host().Click(*pane);
    Host().Mouse(*pane, VBM_LBUTTONDBLCLK, 5, 5, VBMK_LBUTTON);
    EXPECT_TRUE(Host().events().empty());
}

TEST_F(PaneTest, DestructionReleasesItsStrings) {
    Set(*pane, "PaneText", "some text");
    Set(*pane, "FontNameNS", "Times New Roman");
    Host().DestroyControl(pane);
    // Keeps TearDown from passing the destroyed control to DestroyControl a second time.
    pane = nullptr;
    EXPECT_EQ(Host().strings().liveCount(), liveStrings);
}

TEST_F(PaneTest, Help) {
    // The variable does not hide the namespace in ui::HelpCommand below, because a name before ::
    // is looked up among namespaces and types only.
    controltest::ScriptedUi ui;
    // For properties 12 and 32 the help context equals the property's index, while 11 and 0 open
    // nothing. Help on the control or on an event opens the contents page, and the event's index
    // of 1 is not passed on as a context.
    const controltest::HelpCase cases[] = {
        {VBHELP_PROPERTY, 12, true, ui::HelpCommand::Context, 12},
        {VBHELP_PROPERTY, 32, true, ui::HelpCommand::Context, 32},
        {VBHELP_PROPERTY, 11, false},
        {VBHELP_PROPERTY, 0, false},
        {VBHELP_CONTROL, 0, true, ui::HelpCommand::Contents, 0},
        {VBHELP_EVENT, 1, true, ui::HelpCommand::Contents, 0},
    };
    controltest::ExpectHelp(*pane, ui.services(), "pane.hlp", cases);
}

} // namespace
