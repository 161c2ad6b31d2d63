// The ZENTA control against the engine linked into this test: its class and
// defaults, the actions and pass-through settings as they reach the engine,
// the preview callbacks raising events, the button under the mouse and the
// page view.
#include "controls/zenta/ZentaData.h"
#include "controls/zenta/ZentaModule.h"
#include "engine/EngineInstance.h"
#include "engine/ViewerFrame.h"
#include "engine/include/rvdll.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/WmfRecords.h"
#include "platform/ui/HandleRegistry.h"
#include "platform/vbhost/ControlWindow.h"
#include "tests/controls/ControlTestSupport.h"
#include "tests/engine_print/EngineFiles.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <set>

// Drives the control the way a host program would: a test sets properties as text, the control
// passes them to the engine, and the test then looks at the engine's instance, a rendered page,
// the recorded drawing records or the host's event log. Plain settings are held by the control
// until an action property uses them, so values must be set before the action. A document must
// exist before pages and drawings can be made. Host, engine instance and the control's module data
// are shared by the tests in the process, so the fixture creates a fresh control before a test and
// ends the instance and destroys the controls after it.
extern "C" int16_t VBINITCC(uint16_t hostVersion, int16_t runTime);
// Declared here so that a test can call the engine's print callback directly, with no document or
// preview open.
extern "C" int16_t PRINTCALLBACK(void);

namespace {

using controltest::Get;
using controltest::Host;
using controltest::PixelAt;
using controltest::Set;

using controltest::kBlack;
using controltest::kGrey;
using controltest::kLightGrey;
using controltest::kWhite;
// Pixel and mouse coordinates in the button tests follow from this size: columns run 0 to 119,
// rows 0 to 39, and x = 60 is the middle.
constexpr int kWidth = 120;
constexpr int kHeight = 40;

class ZentaTest : public ::testing::Test {
protected:
    // The derived page view suite inherits this function, so it runs once more for that suite. The
    // lookup keeps the class from being registered twice with the same host.
    static void SetUpTestSuite() {
        if (!Host().FindModel("ZENTA")) {
            ASSERT_FALSE(Host().RegisterLibrary(VBINITCC, nullptr, "ZENTA.VBX").empty());
        }
    }
    // The order matters: the string count is taken before the control exists, so it is a baseline
    // without the control's own strings, and the event log is emptied after creation, so tests
    // count just what they cause.
    void SetUp() override {
        // Run mode makes the run-time write rules apply; with it off, the designer's rules hold
        // and a property such as GetXTextPos accepts a value.
        Host().setRunMode(true);
        liveStrings = Host().strings().liveCount();
        zenta = Create();
        Host().clearEvents();
    }
    // Ends the engine instance while the controls, whose window is its parent, still exist. It
    // also runs after tests that made no document. Walking the host's list, not the member
    // pointer, also catches second controls and copes with a test that has destroyed its own.
    void TearDown() override {
        RVEXITINSTANCE();
        for (VBControl* control : Host().controls())
            if (control->model->className() == std::string_view("ZENTA"))
                Host().DestroyControl(control);
    }
    static VBControl* Create(int width = kWidth, int height = kHeight) {
        return Host().CreateControl("ZENTA", {0, 0, width, height});
    }
    // Fetches the record anew at each use through the control handle, so a test does not keep a
    // pointer across calls that change the control. Without an argument it takes the fixture's
    // control.
    ZentaData& Data(VBControl* control = nullptr) {
        return *static_cast<ZentaData*>(VBDerefControl(control ? control : zenta));
    }
    // Applies the pairs strictly in the order written, so an action belongs after the values it
    // uses and a name may occur twice. A refused setting leaves this helper at once: the pairs
    // after it are not applied, while the calling test goes on.
    void SetAll(std::initializer_list<std::pair<const char*, const char*>> settings,
                VBControl* control = nullptr) {
        for (const auto& [name, value] : settings)
            ASSERT_EQ(Set(control ? *control : *zenta, name, value), VBERR_NONE) << name << " = " << value;
    }
    // Leaves a document with exactly one page, made from whatever the control holds at that
    // moment. With the defaults that is an 8.5 by 11 page at 300 dpi; other page or template
    // settings must be set before this call.
    void StartDocument() {
        SetAll({{"CreateDocument", "True"}, {"CreatePage", "True"}});
        ASSERT_NE(CurrentInstance(), nullptr);
    }
    // Page n of the document drawn at 1/10 scale (85 x 110 for a letter page).
    static QImage RenderPage(int page) {
        QImage image(85, 110, QImage::Format_RGB32);
        // The background has to be white, since tests read a white pixel as a place where nothing
        // was drawn.
        image.fill(Qt::white);
        {
            // The scope ends the painter before the image is returned. Inside it the handle is
            // released before the device it stands for goes away.
            gdi::PainterDevice dc(&image);
            const ui::Handle handle = ui::HandleRegistry::instance().RegisterDC(&dc);
            const RV_RECT rect{0, 0, 85, 110};
            // Pages count from 1 here, while the engine's page vector counts from 0: page 1 is
            // m_pages[0].
            RVDRAWPAGE(handle, &rect, static_cast<int16_t>(page));
            ui::HandleRegistry::instance().Release(handle);
        }
        return image;
    }
    // Compares for exact white, so a single pixel of the palest grey is enough for false.
    static bool AllWhite(const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (PixelAt(image, x, y) != kWhite)
                    return false;
        return true;
    }
    // Gives the log as "control.event" in firing order, so one comparison checks which control
    // raised an event, which event it was and in what sequence.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const vbhost::FiredEvent& event : Host().events())
            names.push_back(event.control + "." + event.name);
        return names;
    }

    // As a fixture member it is built before SetUp and outlives TearDown, and a new one serves
    // each test. Printer switches set by one test therefore do not reach the next.
    controltest::ScriptedUi ui;
    VBControl* zenta = nullptr;
    // Count of live host strings before the control was created; the lifetime test expects to
    // return to exactly this number.
    std::size_t liveStrings = 0;
};

// --- The class -------------------------------------------------------------------

TEST_F(ZentaTest, ClassAsRegistered) {
    const VBMODEL& model = zenta->model->model;
    EXPECT_EQ(model.version, VB_VERSION);
    // 107 entries give the indices 0 to 106, so hWnd at 106 is the last one.
    EXPECT_EQ(model.propertyCount, 107);
    EXPECT_EQ(model.eventCount, 3);
    // Index 9 is Caption, which thus serves as both default and value property; the default event,
    // index 2, is ClickIn.
    EXPECT_EQ(model.defaultProperty, 9);
    EXPECT_EQ(model.valueProperty, 9);
    EXPECT_EQ(model.defaultEvent, 2);
    EXPECT_EQ(model.recordSize, sizeof(ZentaData));
    EXPECT_STREQ(model.className, "ZENTA");
    EXPECT_STREQ(model.defaultName, "Zenta");
    // Samples spread over the table reveal an entry added or moved: one more property before index
    // 52 would push Polygon to 53 and fail here. The help test depends on the same numbers.
    const std::pair<int, const char*> names[] = {
        {9, "Caption"},        {10, "ButtonDown"}, {11, "RunDemo"}, {12, "CreateDocument"},
        {52, "Polygon"},       {63, "LineWeight"}, {95, "hMetaDC"}, {101, "PrintEventOnly"},
        {105, "PictureScale"}, {106, "hWnd"},
    };
    for (const auto& [index, name] : names)
        EXPECT_STREQ(model.properties[index].name, name) << index;
    EXPECT_STREQ(model.events[0].name, "PrintEvent");
    EXPECT_STREQ(model.events[1].name, "PreviewClosing");
    EXPECT_STREQ(model.events[2].name, "ClickIn");
}

// The size of 222 is no multiple of 4, so the record cannot have the usual four-byte alignment. A
// change of packing, field type or field order shifts the offsets below.
TEST_F(ZentaTest, RecordLayoutHasNoGaps) {
    EXPECT_EQ(sizeof(ZentaData), 222u);
    EXPECT_EQ(offsetof(ZentaData, m_buttonDown), 8u);
    EXPECT_EQ(offsetof(ZentaData, m_pageTitle), 10u);
    // LineWeight takes two bytes and LineColor follows directly; natural alignment of a four-byte
    // colour could leave a gap here.
    EXPECT_EQ(offsetof(ZentaData, m_lineColor), offsetof(ZentaData, m_lineWeight) + 2)
        << "LineWeight comes before LineColor in the record";
    EXPECT_EQ(offsetof(ZentaData, m_pictureScale), 218u);
}

// Derives the expected flags of a property from the sets it belongs to, so a new property needs an
// entry in the right set as well as in the model's table.
TEST_F(ZentaTest, PropertyKinds) {
    // Actions have no storage in the record. That is why they can be neither read nor saved, and
    // they are hidden from the property list too.
    const std::set<std::string> actions = {
        "RunDemo",     "CreateDocument", "CreatePage",    "DeleteDocument",
        "Preview",     "MergeForm",      "MergeMetaFile", "FillFieldNumber",
        "FillFieldID", "ClearFields",    "PrintDocument", "SetPoint",
        "Polygon",     "FillPolygon",    "DrawCircle",    "FillCircle",
        "Pie",         "ThreeDPie",      "ThreeDBar",     "DrawLine",
        "Rectangle",   "FillRectangle",  "MakeOpaque",    "MakeTransparent",
        "SelectFont",  "Paragraph",      "DrawBitmap",    "SavePage",
        "DrawNow",
    };
    const std::set<std::string> hidden = {"ButtonDown",   "FieldNumber", "FieldID",
                                          "PrintCurrent", "PrintRange",  "CurrentPoint",
                                          "GetXTextPos",  "GetYTextPos", "hMetaDC"};
    const std::set<std::string> readOnlyAtRunTime = {"GetXTextPos", "GetYTextPos", "hMetaDC"};
    const VBMODEL& model = zenta->model->model;
    // Covers the control's own properties from ButtonDown at 10 to PictureScale at 105, leaving
    // out Caption before them and hWnd after them.
    for (int index = 10; index < 106; ++index) {
        const VBPROPINFO& info = model.properties[index];
        const std::string name = info.name;
        SCOPED_TRACE(name);
        const bool action = actions.contains(name);
        EXPECT_EQ(info.dataOffset == VB_NO_DATA, action);
        // PrintEventOnly is the exception among properties with storage: it has a place in the
        // record and is saved, yet it cannot be read back.
        EXPECT_EQ((info.flags & (VBPF_GET_DATA | VBPF_GET_MSG)) == 0, action || name == "PrintEventOnly")
            << "readable";
        EXPECT_EQ((info.flags & VBPF_SAVE) != 0, !action && name != "ButtonDown") << "saved";
        EXPECT_EQ((info.flags & VBPF_NO_SHOW) != 0, action || hidden.contains(name)) << "hidden";
        EXPECT_EQ((info.flags & VBPF_NO_RUNTIME_WRITE) != 0, readOnlyAtRunTime.contains(name));
        // HideButton has to be known before the window exists, so it alone in this range is set
        // ahead of window creation; a test below loads it that way.
        EXPECT_EQ((info.flags & VBPF_PRE_HWND) != 0, name == "HideButton");
        // The table states 0 even where a new control reads something else, such as 300 for
        // Resolution, so the real defaults are not to be looked for in the property table.
        EXPECT_EQ(info.defaultValue, 0);
    }
    // A refused read comes back from the helper as text with the error code in it, so it can be
    // compared like a value.
    EXPECT_EQ(Get(*zenta, "CreatePage"), "(refused 4)");
    EXPECT_EQ(Get(*zenta, "PrintEventOnly"), "(refused 4)");
}

TEST_F(ZentaTest, DefaultsOfANewControl) {
    // Values are compared in the host's text form. The last one is computed at run time because
    // the desk colour follows the system's workspace colour, and it is the reason for std::string
    // here.
    const std::pair<const char*, std::string> defaults[] = {
        {"BackColor", "&H00C0C0C0&"},
        {"ButtonDown", "False"},
        {"PageTitle", "Untitled"},
        {"PaperWidth", "8.5"},
        {"PaperHeight", "11"},
        {"Resolution", "300"},
        {"DocTitle", "Document Viewer"},
        {"FormFile", ""},
        {"PercentScreen", "95"},
        {"ShadowWidth", "7"},
        {"FieldNumber", "1"},
        {"FirstPrintPage", "1"},
        {"LastPrintPage", "1"},
        {"PrintAll", "True"},
        {"PrintCurrent", "False"},
        {"ThreeDThickness", "0.2"},
        {"ThreeDAngle", "45"},
        {"EndAngle", "360"},
        {"Aspect", "1"},
        {"Pattern", "-1"},
        {"LineColor", "&H00000000&"},
        {"CurrentPoint", "1"},
        {"SizeFont", "12"},
        {"NameFont", "Arial"},
        {"WeightFont", "3"},
        {"FieldWidth", "5"},
        {"Indent", "0.5"},
        {"LineSpacing", "0.16"},
        {"MultiLine", "True"},
        {"PrintDialog", "True"},
        {"HideButton", "False"},
        {"DisplayPageNum", "0"},
        {"PictureScale", "0"},
        {"DeskColor", vbhost::FormatValue(VBDT_COLOR, vbhost::Colour{VBGetSysColor(VB_COLOR_APPWORKSPACE)})},
    };
    for (const auto& [name, value] : defaults)
        EXPECT_EQ(Get(*zenta, name), value) << name;
}

// Passes the setting along with the creation call, as a form load does, and not afterwards through
// SetAll. This is the route on which a value set before the window could be overwritten by the
// defaults.
TEST_F(ZentaTest, HideButtonFromAFormSurvivesCreation) {
    VBControl* loaded =
        Host().CreateControl("ZENTA", {0, 0, 50, 20}, nullptr, "Loaded", {{"HideButton", "True"}});
    EXPECT_EQ(Get(*loaded, "HideButton"), "True");
    EXPECT_TRUE(AllWhite(Host().Paint(*loaded))) << "a hidden button paints nothing";
}

// --- Actions -----------------------------------------------------------------------

TEST_F(ZentaTest, DocumentAndPageFromTheHeldValues) {
    // The title is held first, then taken over when the document is made; the reverse order would
    // leave the default title in the frame.
    SetAll({{"DocTitle", "Invoice"}, {"CreateDocument", "True"}});
    CViewerFrame* frame = CurrentInstance();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_preview.m_title, "Invoice");
    EXPECT_EQ(frame->m_parentWnd, VBGetControlHwnd(zenta));

    // These five values stay with the control until CreatePage at the end turns them into a page.
    // All differ from the defaults, so a value that was not passed on shows up.
    SetAll({{"PageTitle", "Sheet 1"},
            {"PaperWidth", "11"},
            {"PaperHeight", "8.5"},
            {"Resolution", "200"},
            {"Landscape", "True"},
            {"CreatePage", "True"}});
    ASSERT_EQ(frame->m_pageStore.m_pages.size(), 1u);
    const CDocPage& page = frame->m_pageStore.m_pages[0];
    EXPECT_EQ(page.m_title, "Sheet 1");
    EXPECT_EQ(page.m_width, 11.0f);
    EXPECT_EQ(page.m_height, 8.5f);
    EXPECT_EQ(page.m_resolution, 200);
    EXPECT_NE(page.m_landscape, 0);
    // The unary plus makes a temporary copy of the field. The test macros take their arguments by
    // reference, and a reference cannot bind to a packed field.
    EXPECT_NE(+Data().m_hMetaDC, 0);
    // The cast compares both sides as unsigned 16-bit numbers: a handle such as 0x8001 would read
    // as -32767 from a signed field and still match.
    EXPECT_EQ(static_cast<std::uint16_t>(Data().m_hMetaDC), frame->m_pageStore.m_hRecordHandle);
    EXPECT_EQ(Set(*zenta, "hMetaDC", "1"), VBERR_READ_ONLY);

    SetAll({{"DeleteDocument", "True"}});
    EXPECT_EQ(CurrentInstance(), nullptr);
}

// Checks both halves: False leaves page 1 blank, and the same held values do leave a mark on page
// 2 once the action is True. Without the second half, a shape too faint to see would pass as well.
TEST_F(ZentaTest, ActionsSetToFalseCallNothing) {
    SetAll({{"CreateDocument", "False"}, {"RunDemo", "False"}});
    EXPECT_EQ(CurrentInstance(), nullptr);
    StartDocument();
    SetAll({{"CreatePage", "False"}});
    EXPECT_EQ(CurrentInstance()->m_pageStore.m_pages.size(), 1u);
    // The line runs corner to corner. Its weight of 30 dots is 0.1 inch at 300 dpi, about one
    // pixel in the 1/10 scale rendering, so it cannot vanish there.
    SetAll({{"XPos", "0"}, {"YPos", "0"}, {"X2", "8.5"}, {"Y2", "11"}, {"LineWeight", "30"}});
    SetAll(
        {{"DrawLine", "False"}, {"FillRectangle", "False"}, {"Rectangle", "False"}, {"DrawCircle", "False"}});
    SetAll({{"CreatePage", "True"}});
    SetAll({{"DrawLine", "True"}});
    EXPECT_TRUE(AllWhite(RenderPage(1)));
    EXPECT_FALSE(AllWhite(RenderPage(2)));
}

// For these actions the assignment itself is the trigger and the value does not count, unlike the
// drawing actions in the test above. Programs may depend on either behaviour.
TEST_F(ZentaTest, SomeActionsRunOnFalseToo) {
    // The template and its font list are named without a path, so the scratch folder has to be the
    // current directory. Locals are destroyed in reverse order, so the folder stops being current
    // before it is given up.
    testsupport::ScratchDir dir;
    testsupport::CurrentDirectory inDir(dir.path());
    enginefiles::WriteFile(dir / "LIST.TFL", enginefiles::FontListBytes({enginefiles::FontRecord{}}));
    enginefiles::FieldRecord first;
    first.id = "Name";
    enginefiles::FieldRecord second;
    second.id = "Total";
    second.y1 = 600;
    second.y2 = 660;
    enginefiles::WriteFile(dir / "form.tf", enginefiles::TemplateBytes("LIST.TFL", {first, second}));

    // Must come before StartDocument, which builds the fields from the template held at that time.
    SetAll({{"TemplateFile", "form.tf"}});
    StartDocument();
    CViewerFrame* frame = CurrentInstance();
    ASSERT_EQ(frame->m_dataFields.size(), 2u);
    // Field numbers count from 1, so number 1 fills m_dataFields[0]. The next line reaches the
    // second field by its ID.
    SetAll({{"FieldNumber", "1"}, {"FieldData", "Ada"}, {"FillFieldNumber", "False"}});
    SetAll({{"FieldID", "Total"}, {"FieldData", "42.00"}, {"FillFieldID", "False"}});
    EXPECT_EQ(frame->m_dataFields[0].m_value, "Ada");
    EXPECT_EQ(frame->m_dataFields[1].m_value, "42.00");

    // Opaque is set first and transparent second, so the second check sees a real change whatever
    // mode the page started with.
    SetAll({{"MakeOpaque", "False"}});
    EXPECT_EQ(frame->m_drawContext.bkMode(), gdi::OPAQUE);
    SetAll({{"MakeTransparent", "False"}});
    EXPECT_EQ(frame->m_drawContext.bkMode(), gdi::TRANSPARENT);
}

// Covers settings that go to the engine as soon as they are assigned, with no action needed. The
// document must exist first, as they change the current instance.
TEST_F(ZentaTest, PassThroughSettingsReachTheEngine) {
    StartDocument();
    CViewerFrame& frame = *CurrentInstance();
    const CDrawContext& draw = frame.m_drawContext;
    // A property, the text to assign, and a check that reads the matching engine state when
    // called, after the assignment.
    struct Case {
        const char* name;
        const char* value;
        std::function<bool()> reached;
    };
    // The order counts for the two line weights, which write the same engine value: LineWeight
    // sets 7 dots, then LineWeightR gives inches, 0.1 x 300 dpi = 30 dots.
    const Case cases[] = {
        {"FirstPrintPage", "3", [&] { return frame.m_print.m_firstPrintPage == 3; }},
        {"LastPrintPage", "4", [&] { return frame.m_print.m_lastPrintPage == 4; }},
        {"PrintAll", "False", [&] { return frame.m_print.m_printAll == 0; }},
        {"ThreeDThickness", "0.5", [&] { return draw.threeDThickness() == 0.5f; }},
        {"FaceColor", "RGB(1,2,3)", [&] { return draw.faceColor() == gdi::RGB(1, 2, 3); }},
        {"EdgeColor", "RGB(4,5,6)", [&] { return draw.edgeColor() == gdi::RGB(4, 5, 6); }},
        {"Pattern", "3", [&] { return draw.pattern() == 3; }},
        {"LineColor", "RGB(0,255,0)", [&] { return draw.lineColor() == gdi::RGB(0, 255, 0); }},
        {"LineWeight", "7", [&] { return draw.lineWeight() == 7; }},
        {"BackGroundColor", "RGB(9,9,9)", [&] { return draw.backColor() == gdi::RGB(9, 9, 9); }},
        {"StartCloseUp", "True", [&] { return frame.m_preview.m_zoomedIn != 0; }},
        {"MultiLine", "False", [&] { return draw.multiLine() == 0; }},
        {"XPrintOffset", "0.25", [&] { return frame.m_print.m_horzAdjust == 0.25f; }},
        {"YPrintOffset", "-0.5", [&] { return frame.m_print.m_vertAdjust == -0.5f; }},
        {"PrintDialog", "False", [&] { return frame.m_print.m_printDialog == 0; }},
        {"LineWeightR", "0.1", [&] { return draw.lineWeight() == 30; }},
        {"PrintEventOnly", "True", [&] { return frame.m_callbacks.m_printEventOnly != 0; }},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Set(*zenta, c.name, c.value), VBERR_NONE) << c.name;
        EXPECT_TRUE(c.reached()) << c.name;
    }
    // Held values are not sent again for a new document.
    SetAll({{"CreateDocument", "True"}});
    // Asks for the instance again, because the reference above belongs to the earlier document.
    // The control still holds 3 from the loop, while the new document starts at 1.
    EXPECT_EQ(CurrentInstance()->m_print.m_firstPrintPage, 1);
}

// Point n occupies entries 2(n - 1) and 2(n - 1) + 1, x before y: point 2 fills entries 2 and 3
// with 7 and 10.
TEST_F(ZentaTest, PointTableFeedsThePolygon) {
    StartDocument();
    SetAll({{"CurrentPoint", "1"}, {"XPos", "1"}, {"YPos", "2"}, {"SetPoint", "True"}});
    SetAll({{"CurrentPoint", "2"}, {"XPos", "7"}, {"YPos", "10"}, {"SetPoint", "True"}});
    // The table belongs to the module and not to one control; it goes when the last control goes.
    const zenta::PointTable& table = *zenta::Module().points;
    EXPECT_EQ(table[0], 1.0f);
    EXPECT_EQ(table[1], 2.0f);
    EXPECT_EQ(table[2], 7.0f);
    EXPECT_EQ(table[3], 10.0f);
    EXPECT_EQ(table[4], 0.0f) << "the third point of a new table";
    EXPECT_EQ(table[5], 0.0f);

    // Point numbers outside the table are ignored.
    const zenta::PointTable before = table;
    // 0 and -3 lie below the first point and 101 lies just past the last. An index computed from
    // them without a check would fall outside the table, which is compared as a whole with the
    // copy made before.
    for (const char* point : {"0", "101", "-3"})
        SetAll({{"CurrentPoint", point}, {"XPos", "5"}, {"SetPoint", "True"}});
    EXPECT_EQ(table, before);

    // The three points are (1, 2), (7, 10) and the untouched (0, 0). They are not on one line and
    // enclose 2 square inches, about 200 pixels in the rendering, so the filled shape is visible.
    SetAll({{"NumPoints", "3"}, {"FillPolygon", "True"}});
    // A count beyond the table is held to it rather than read past its end.
    SetAll({{"NumPoints", "500"}, {"FillPolygon", "True"}});
    EXPECT_FALSE(AllWhite(RenderPage(1)));
}

TEST_F(ZentaTest, ParagraphLeavesTheTextCursor) {
    StartDocument();
    // Position, text and font come before Paragraph, which draws with the font selected last.
    SetAll({{"XPos", "1"},
            {"YPos", "1"},
            {"PrintText", "Hello world"},
            {"SelectFont", "True"},
            {"Paragraph", "True"}});
    // The action copies the engine's cursor back into the record, so a program can read where the
    // text ended and go on from there.
    EXPECT_EQ(+Data().m_getXTextPos, RVGETXCURSOR());
    EXPECT_EQ(+Data().m_getYTextPos, RVGETYCURSOR());
    EXPECT_GT(+Data().m_getXTextPos, 1.0f) << "after the text";
    EXPECT_EQ(Set(*zenta, "GetXTextPos", "3"), VBERR_READ_ONLY);
    // The read-only rule is one of run mode; at design time the same assignment is accepted.
    Host().setRunMode(false);
    EXPECT_EQ(Set(*zenta, "GetXTextPos", "3"), VBERR_NONE) << "the designer may";
}

// --- Preview and its callbacks --------------------------------------------------------

// Presses a button of the Document Viewer.
bool PressViewerButton(const char* text) {
    // A viewer closed by an earlier test may still wait for its deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Skips other windows and viewers that are closed but not yet deleted, so the button found
        // belongs to the viewer on screen.
        if (window->objectName() != QStringLiteral("DocumentViewer") || !window->isVisible())
            continue;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->text() == QLatin1String(text)) {
                // The click is handled before this call returns, and Close takes the viewer down
                // with it. Returning at once avoids touching the window or its buttons afterwards.
                button->click();
                return true;
            }
    }
    // Also the result when no viewer is open, so callers assert on it to notice a preview that
    // never appeared.
    return false;
}

// --- Drawing, merging and printing actions ------------------------------------------------

// The records of one kind in a page's recording.
std::vector<gdi::MetaRecord> RecordsOf(const CDocPage& page, std::uint16_t function) {
    // Collects copies, so the result stays usable when the page or its recording changes later. A
    // page without a recording gives an empty list.
    std::vector<gdi::MetaRecord> found;
    if (page.m_recording)
        for (const gdi::MetaRecord& record : page.m_recording->records())
            if (record.function == function)
                found.push_back(record);
    return found;
}

// Each action on a page of its own, with the held values it is to pass: the
// page's recording must hold what the engine drew for it. Arc and pie records
// end with the bounding box (bottom, right, top, left), in dots at 300 dpi.
TEST_F(ZentaTest, DrawingActionsPassTheHeldShape) {
    StartDocument();
    // A quarter turn around (2, 3) with radius 1 inch. At 300 dpi the circle's box runs from 300
    // to 900 across and from 600 to 1200 down.
    SetAll({{"XPos", "2"}, {"YPos", "3"}, {"Radius", "1"}, {"StartAngle", "0"}, {"EndAngle", "90"}});
    struct Case {
        const char* action;
        std::uint16_t function;
        bool boxIsTheCircle; // the record ends with the circle's bounding box
    };
    // Pie stands here twice because it is drawn from two kinds of records, an arc and straight
    // lines, and both have to be there.
    const Case cases[] = {
        {"DrawCircle", gdi::META_ARC, true},    {"FillCircle", gdi::META_PIE, true},
        {"Pie", gdi::META_ARC, true},           {"Pie", gdi::META_LINETO, false},
        {"ThreeDPie", gdi::META_PIE, false},    {"ThreeDBar", gdi::META_RECTANGLE, false},
        {"Rectangle", gdi::META_LINETO, false},
    };
    int pageNumber = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.function));
        // Sets the sizes again for each case, then runs the action. The rectangle takes its
        // corners from XPos, YPos and X2, Y2, here (2, 3) to (4, 5).
        SetAll({{"ObjWidth", "1"}, {"ObjHeight", "1"}, {"X2", "4"}, {"Y2", "5"}, {c.action, "True"}});
        // The rendered image is not used; the call is made for its effect on the page, and the
        // recording is read after it.
        RenderPage(pageNumber); // closes the page
        const std::vector<gdi::MetaRecord> records =
            RecordsOf(CurrentInstance()->m_pageStore.m_pages[pageNumber - 1], c.function);
        ASSERT_FALSE(records.empty());
        if (c.boxIsTheCircle) {
            const gdi::MetaRecord& record = records.front();
            EXPECT_NEAR(record.sparam(7), 300, 1) << "left: XPos - Radius";
            EXPECT_NEAR(record.sparam(5), 900, 1) << "right: XPos + Radius";
            // Top 600 and bottom 1200 average to 900, which is YPos 3 at 300 dpi. The tolerance of
            // one dot allows for rounding.
            EXPECT_NEAR((record.sparam(6) + record.sparam(4)) / 2, 900, 1) << "centred on YPos";
        }
        // Gives the next case a page of its own, so records of earlier shapes cannot satisfy its
        // check. After the loop an empty page is ready for the aspect check.
        SetAll({{"CreatePage", "True"}});
        ++pageNumber;
    }
    // The aspect flattens the circle: half as tall as wide.
    SetAll({{"Aspect", "0.5"}, {"DrawCircle", "True"}});
    RenderPage(pageNumber);
    const auto arcs = RecordsOf(CurrentInstance()->m_pageStore.m_pages[pageNumber - 1], gdi::META_ARC);
    ASSERT_EQ(arcs.size(), 1u);
    // The circle stays 600 dots wide, so an aspect of 0.5 makes it 300 high; bottom minus top
    // gives that height.
    EXPECT_NEAR(arcs[0].sparam(4) - arcs[0].sparam(6), 300, 2);
}

TEST_F(ZentaTest, SelectFontPassesTheHeldFont) {
    StartDocument();
    SetAll({{"SizeFont", "24"},
            {"NameFont", "Courier New"},
            {"WeightFont", "7"},
            {"Italic", "True"},
            {"SelectFont", "True"}});
    const CDrawContext& draw = CurrentInstance()->m_drawContext;
    // A point is 1/72 inch: 24 / 72 x 300 = 100 dots.
    EXPECT_EQ(draw.fontHeight(), 100) << "24 points at 300 dpi";
    SetAll({{"XPos", "1"}, {"YPos", "1"}, {"PrintText", "Hi"}, {"Paragraph", "True"}});
    RenderPage(1);
    const auto fonts = RecordsOf(CurrentInstance()->m_pageStore.m_pages[0], gdi::META_CREATEFONTINDIRECT);
    ASSERT_FALSE(fonts.empty());
    // Takes the last font record, as the page may have recorded other fonts before the selected
    // one.
    const gdi::MetaRecord& font = fonts.back();
    // A font height may be stored negative to mean character height without internal leading, so
    // the sign is dropped.
    EXPECT_EQ(std::abs(font.sparam(0)), 100);
    EXPECT_EQ(font.sparam(4), 700) << "weight code 7 is 700";
    // The italic flag is the low byte of this word; the high byte is the underline flag and is
    // masked off.
    EXPECT_NE(font.param(5) & 0xFF, 0) << "italic";
    // The face name starts at byte 18 of the font record, after five 16-bit numbers and eight
    // single-byte fields, and is read up to its terminating zero.
    const std::string face(reinterpret_cast<const char*>(font.params.data()) + 18);
    EXPECT_EQ(face.substr(0, 11), "Courier New");
}

// Writes a 2 x 2 in metafile filled with one colour.
void WriteSolidMetafile(const std::filesystem::path& path, gdi::COLORREF colour) {
    // Uses an engine instance of its own and ends it below, so it must be called before the test
    // starts its document; called later, it would end that one.
    RVINITINSTANCE(0, "Fixture");
    RVADDPAGE("", "Fixture", 2.0f, 2.0f, 300, 0);
    RVSETPATTERN(0);
    RVSETFACECOLOR(colour);
    // Line and face get the same colour, so the outline does not stand out from the filling. The
    // rectangle covers the whole 2 by 2 page.
    RVSETLINECOLOR(colour);
    RVFILLRECTANGLE(0, 0, 2, 2);
    ASSERT_EQ(RVSAVEPAGE(path.string().c_str()), 1);
    RVEXITINSTANCE();
}

TEST_F(ZentaTest, MergeActionsAndSavePageUseTheHeldFileNames) {
    testsupport::ScratchDir dir;
    constexpr gdi::COLORREF kRed = gdi::RGB(255, 0, 0);
    WriteSolidMetafile(dir / "solid.wmf", kRed);
    StartDocument();
    // The path's temporary string lives until the end of the full statement, so the pointer stays
    // valid while SetAll uses it.
    SetAll({{"FormFile", (dir / "solid.wmf").string().c_str()}, {"MergeForm", "True"}});
    EXPECT_TRUE(CurrentInstance()->currentPage()->m_formMetafile);

    // The merged metafile takes its corner from XPos and YPos and its size from ObjWidth and
    // ObjHeight. Four different numbers make swapped arguments visible.
    SetAll({{"MetaFile", (dir / "solid.wmf").string().c_str()},
            {"XPos", "1"},
            {"YPos", "2"},
            {"ObjWidth", "3"},
            {"ObjHeight", "4"},
            {"MergeMetaFile", "True"}});
    const CDocPage& page = *CurrentInstance()->currentPage();
    EXPECT_TRUE(page.m_mergedMetafile);
    EXPECT_EQ(page.m_mergeX, 1.0f);
    EXPECT_EQ(page.m_mergeY, 2.0f);
    EXPECT_EQ(page.m_mergeWidth, 3.0f);
    EXPECT_EQ(page.m_mergeHeight, 4.0f);

    SetAll({{"XPos", "0.5"}, {"YPos", "0.5"}, {"X2", "1.5"}, {"Y2", "0.5"}, {"DrawLine", "True"}});
    // Filename is the name SavePage writes to; FormFile and MetaFile, set earlier, still hold the
    // source file and must not be overwritten.
    SetAll({{"Filename", (dir / "page.wmf").string().c_str()}, {"SavePage", "True"}});
    const std::optional<gdi::Metafile> saved = gdi::Metafile::Load((dir / "page.wmf").string());
    ASSERT_TRUE(saved);
    std::size_t lines = 0;
    for (const gdi::MetaRecord& record : saved->records())
        lines += record.function == gdi::META_LINETO;
    // One straight line is one such record, so exactly 1 shows that the saved file holds the line
    // drawn above and holds it once.
    EXPECT_EQ(lines, 1u);
}

TEST_F(ZentaTest, DrawBitmapPassesPlaceSizeFileAndStretch) {
    testsupport::ScratchDir dir;
    std::filesystem::copy_file(testsupport::dataFile("codegen/yellow8x8.bmp"), dir / "y.bmp");
    StartDocument();
    SetAll({{"XPos", "1"},
            {"YPos", "1"},
            {"ObjWidth", "2"},
            {"ObjHeight", "2"},
            {"StretchBitmap", "True"},
            {"Filename", (dir / "y.bmp").string().c_str()},
            {"DrawBitmap", "True"}});
    const QImage image = RenderPage(1); // 1/10 scale: the bitmap covers 10..30 x 10..30
    const gdi::COLORREF centre = PixelAt(image, 20, 20);
    // Pixel (20, 20) is the middle of the held rectangle. The two points checked next lie outside
    // it, before its top left and past its bottom right corner, so the three together pin down
    // place and size.
    EXPECT_NE(centre, kWhite) << "stretched over the held rectangle";
    EXPECT_EQ(PixelAt(image, 5, 5), kWhite);
    EXPECT_EQ(PixelAt(image, 40, 40), kWhite);
}

TEST_F(ZentaTest, ClearFieldsEmptiesTheFieldValues) {
    testsupport::ScratchDir dir;
    testsupport::CurrentDirectory inDir(dir.path());
    enginefiles::WriteFile(dir / "LIST.TFL", enginefiles::FontListBytes({enginefiles::FontRecord{}}));
    enginefiles::FieldRecord field;
    field.id = "Name";
    enginefiles::WriteFile(dir / "form.tf", enginefiles::TemplateBytes("LIST.TFL", {field}));
    SetAll({{"TemplateFile", "form.tf"}});
    StartDocument();
    SetAll({{"FieldID", "Name"}, {"FieldData", "Ada"}, {"FillFieldID", "True"}});
    // A reference, not a copy, so the checks after ClearFields see the engine's current fields.
    const std::vector<CDataField>& fields = CurrentInstance()->m_dataFields;
    ASSERT_EQ(fields.size(), 1u);
    // Unlike the two fill actions, clearing does need True.
    SetAll({{"ClearFields", "False"}});
    EXPECT_EQ(fields[0].m_value, "Ada");
    SetAll({{"ClearFields", "True"}});
    ASSERT_EQ(fields.size(), 1u) << "the fields stay, their values go";
    EXPECT_EQ(fields[0].m_value, "");
}

TEST_F(ZentaTest, PrintDocumentPrintsTheHeldRange) {
    StartDocument();
    // Together with the page from StartDocument this makes three, so the range 2 to 3 leaves one
    // page out.
    SetAll({{"CreatePage", "True"}, {"CreatePage", "True"}});
    // The range counts only with PrintAll off, which is on by default. The dialog is turned off so
    // that printing goes ahead without asking the user.
    SetAll({{"PrintDialog", "False"},
            {"PrintAll", "False"},
            {"FirstPrintPage", "2"},
            {"LastPrintPage", "3"},
            {"PrintDocument", "False"}});
    EXPECT_TRUE(ui.services().printJobs().empty());
    SetAll({{"PrintDocument", "True"}});
    const std::vector<ui::PrintJobRecord> jobs = ui.services().printJobs();
    ASSERT_FALSE(jobs.empty());
    // Adds up the pages over all jobs, so the test does not depend on how the pages are divided
    // among them.
    std::size_t pages = 0;
    for (const ui::PrintJobRecord& job : jobs)
        pages += job.pages.size();
    EXPECT_EQ(pages, 2u);
}

// A print that reached no printer is an error the program can trap.
TEST_F(ZentaTest, PrintDocumentThatPrintsNothingFails) {
    StartDocument();
    SetAll({{"PrintDialog", "False"}});
    ui.services().printer().hasDefaultPrinter = false;
    EXPECT_EQ(Set(*zenta, "PrintDocument", "True"), VBERR_FAILED) << "no default printer";
    // The first fault is removed before the second is set up, so each failure has a single cause.
    // The success at the end shows that an earlier failure does not stick to the document.
    ui.services().printer().hasDefaultPrinter = true;
    ui.services().printer().failStartDoc = true;
    EXPECT_EQ(Set(*zenta, "PrintDocument", "True"), VBERR_FAILED) << "a printer error";
    ui.services().printer().failStartDoc = false;
    EXPECT_EQ(Set(*zenta, "PrintDocument", "True"), VBERR_NONE);
}

// The demo makes its own document, so no StartDocument comes first. Its picture files are copied
// to the scratch folder, which is the current directory while it runs.
TEST_F(ZentaTest, RunDemoBuildsAndPreviewsTheSample) {
    testsupport::ScratchDir dir;
    testsupport::CurrentDirectory inDir(dir.path());
    for (const char* file : {"test2.wmf", "sample.bmp"})
        std::filesystem::copy_file(testsupport::sourceFile("data") / file, dir / file);
    SetAll({{"RunDemo", "True"}});
    CViewerFrame* frame = CurrentInstance();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_pageStore.m_pages.size(), 2u);
    EXPECT_EQ(frame->m_parentWnd, VBGetControlHwnd(zenta));
    EXPECT_FALSE(AllWhite(RenderPage(1)));
    // The demo leaves its viewer open; closing it here keeps it from being found by a later test.
    ASSERT_TRUE(PressViewerButton("Close"));
}

TEST_F(ZentaTest, PreviewRelaysTheEngineCallbacksAsEvents) {
    StartDocument();
    // The viewer settings are held values that Preview hands over, so Preview has to come last.
    SetAll({{"DeskColor", "RGB(10,20,30)"},
            {"PercentScreen", "80"},
            {"ShadowWidth", "4"},
            {"PrintEventOnly", "True"},
            {"Preview", "True"}});
    CViewerFrame* frame = CurrentInstance();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_preview.m_deskColor, gdi::RGB(10, 20, 30));
    // The property is a percentage and the engine keeps a fraction, 80 / 100 = 0.8. That has no
    // exact float form, hence the comparison with tolerance.
    EXPECT_FLOAT_EQ(frame->m_preview.m_percentScreen, 0.8f);
    EXPECT_EQ(frame->m_preview.m_shadowWidth, 4);
    // The module holds its callbacks just for the time of a preview: set here, null again once the
    // viewer has closed.
    EXPECT_NE(zenta::Module().printCallback, nullptr);
    EXPECT_EQ(frame->m_callbacks.m_printCallback, zenta::Module().printCallback);
    EXPECT_EQ(frame->m_callbacks.m_closingCallback, zenta::Module().closingCallback);

    ASSERT_TRUE(PressViewerButton("Print"));
    EXPECT_EQ(EventNames(), std::vector<std::string>{zenta->name + ".PrintEvent"});
    EXPECT_TRUE(ui.services().printJobs().empty()) << "the event instead of printing";

    ASSERT_TRUE(PressViewerButton("Close"));
    // The log is not cleared in between, so the list still starts with the print event. The frame
    // pointer must not be used from here on, as the instance has ended.
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{zenta->name + ".PrintEvent", zenta->name + ".PreviewClosing"}));
    EXPECT_EQ(zenta::Module().printCallback, nullptr) << "instances released";
    EXPECT_EQ(zenta::Module().closingCallback, nullptr);
    EXPECT_EQ(CurrentInstance(), nullptr) << "closing the viewer ends the document";
}

// The engine's callbacks carry no control, so the module remembers which control last received a
// message. The first control opens the preview, yet the print event goes to the second, which
// heard a mouse move in between.
TEST_F(ZentaTest, EventsGoToTheControlThatHeardLast) {
    VBControl* second = Create();
    StartDocument();
    SetAll({{"PrintEventOnly", "True"}, {"Preview", "True"}});
    // (500, 500) is outside both controls, so the message marks the control as the latest one
    // without pressing its button.
    Host().Mouse(*second, VBM_MOUSEMOVE, 500, 500);
    ASSERT_TRUE(PressViewerButton("Print"));
    Host().Mouse(*zenta, VBM_MOUSEMOVE, 500, 500);
    ASSERT_TRUE(PressViewerButton("Close"));
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{second->name + ".PrintEvent", zenta->name + ".PreviewClosing"}));
}

// The second control is made the event target and then destroyed. The callback must neither reach
// for the freed control nor pick the remaining one, and it still returns 1 to the engine.
TEST_F(ZentaTest, ADestroyedControlReceivesNoEvents) {
    VBControl* second = Create();
    Host().Mouse(*second, VBM_MOUSEMOVE, 500, 500);
    Host().DestroyControl(second);
    EXPECT_EQ(PRINTCALLBACK(), 1);
    EXPECT_TRUE(Host().events().empty());
}

// --- The button -------------------------------------------------------------------------

TEST_F(ZentaTest, ButtonPixels) {
    // Without a caption no text can cover the pixels sampled along the middle row and column.
    SetAll({{"Caption", ""}});
    // The copy keeps this picture apart from the host's own image, which the next paint may
    // change.
    const QImage released = Host().Paint(*zenta).copy();
    const int middle = kHeight / 2;
    // From the outside in: one black frame pixel, two pixels of edge, then the light grey face.
    // The edge is white at the left and top and grey at the right and bottom; on the right that is
    // 119 black, 118 and 117 grey, 116 face.
    const std::tuple<int, int, gdi::COLORREF> releasedPixels[] = {
        {0, middle, kBlack},
        {1, middle, kWhite},
        {2, middle, kWhite},
        {3, middle, kLightGrey},
        {60, 1, kWhite},
        {60, 2, kWhite},
        {kWidth - 1, middle, kBlack},
        {kWidth - 2, middle, kGrey},
        {kWidth - 3, middle, kGrey},
        {kWidth - 4, middle, kLightGrey},
        {60, kHeight - 2, kGrey},
        {60, kHeight - 3, kGrey},
        {60, kHeight - 1, kBlack},
    };
    for (const auto& [x, y, color] : releasedPixels)
        EXPECT_EQ(PixelAt(released, x, y), color) << "released " << x << "," << y;

    Host().Mouse(*zenta, VBM_LBUTTONDOWN, 60, middle, VBMK_LBUTTON);
    const QImage& pressed = Host().Paint(*zenta);
    // Pressed, the grey edge moves to the left, and the right and bottom edges take the colour of
    // the face.
    const std::tuple<int, int, gdi::COLORREF> pressedPixels[] = {
        {1, middle, kGrey},
        {2, middle, kGrey},
        {kWidth - 2, middle, kLightGrey},
        {60, kHeight - 2, kLightGrey},
    };
    for (const auto& [x, y, color] : pressedPixels)
        EXPECT_EQ(PixelAt(pressed, x, y), color) << "pressed " << x << "," << y;
}

TEST_F(ZentaTest, PressedCaptionMovesDownAndRight) {
    SetAll({{"Caption", "Go"}});
    // Finds the box around the caption's dark pixels. The outer four pixels are left out, since
    // the black frame would otherwise stretch the box to the whole button, and a grey level below
    // 64 excludes the edge's grey.
    auto darkBounds = [](const QImage& image) {
        QRect bounds;
        for (int y = 4; y < kHeight - 4; ++y)
            for (int x = 4; x < kWidth - 4; ++x)
                if (qGray(image.pixel(x, y)) < 64)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    };
    const QRect released = darkBounds(Host().Paint(*zenta));
    ASSERT_FALSE(released.isEmpty());
    EXPECT_NEAR(released.center().x(), kWidth / 2, 2);
    EXPECT_NEAR(released.center().y(), kHeight / 2, 3);
    Host().Mouse(*zenta, VBM_LBUTTONDOWN, 60, 20, VBMK_LBUTTON);
    // Comparing whole boxes demands a shift of exactly one pixel each way and an unchanged text
    // size.
    EXPECT_EQ(darkBounds(Host().Paint(*zenta)), released.translated(1, 1));
}

TEST_F(ZentaTest, ClickSequences) {
    struct Step {
        uint16_t message;
        int x;
        int y;
    };
    // A sequence of mouse messages and whether it must end in one ClickIn event.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool clicked;
    };
    const uint16_t down = VBM_LBUTTONDOWN;
    const uint16_t move = VBM_MOUSEMOVE;
    const uint16_t up = VBM_LBUTTONUP;
    // The hit area runs from 1 to 119 across and 1 to 39 down. What decides is the position at
    // release: a press at x = 0 that moves in and is released inside clicks, while one that ends
    // outside does not.
    const Case cases[] = {
        {"press and release inside", {{down, 60, 20}, {up, 60, 20}}, true},
        {"press inside, move out, release outside", {{down, 60, 20}, {move, 200, 20}, {up, 200, 20}}, false},
        {"press inside, release outside", {{down, 60, 20}, {up, 200, 20}}, false},
        {"press outside, move in, release inside", {{down, 0, 20}, {move, 60, 20}, {up, 60, 20}}, true},
        {"the hit area's corners count", {{down, 1, 1}, {up, kWidth - 1, kHeight - 1}}, true},
        {"the outermost pixels do not", {{down, 0, 0}, {up, kWidth, 20}}, false},
        {"double click presses", {{VBM_LBUTTONDBLCLK, 60, 20}, {up, 60, 20}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Events are counted per case, so those of the case before must go first.
        Host().clearEvents();
        // The button flag accompanies press and move but not the release, when the button is no
        // longer held.
        for (const Step& step : c.steps)
            Host().Mouse(*zenta, step.message, step.x, step.y, step.message == up ? 0 : VBMK_LBUTTON);
        EXPECT_EQ(Host().events().size(), c.clicked ? 1u : 0u);
        if (c.clicked) {
            EXPECT_EQ(Host().events()[0].name, "ClickIn");
        }
        EXPECT_EQ(+Data().m_buttonDown, 0);
        EXPECT_EQ(VBGetCapture(), 0) << "the mouse is free afterwards";
    }
    // Shows the state in mid-press: the control holds the mouse, so it hears a release outside its
    // window too. The release below gives the mouse back before the test ends.
    Host().Mouse(*zenta, down, 60, 20, VBMK_LBUTTON);
    EXPECT_NE(+Data().m_buttonDown, 0);
    EXPECT_EQ(VBGetCapture(), VBGetControlHwnd(zenta));
    Host().Mouse(*zenta, up, 60, 20);
}

TEST_F(ZentaTest, HiddenButtonPaintsNothingButStillClicks) {
    SetAll({{"HideButton", "True"}});
    EXPECT_TRUE(AllWhite(Host().Paint(*zenta)));
    Host().Click(*zenta);
    EXPECT_EQ(EventNames(), std::vector<std::string>{zenta->name + ".ClickIn"});
    // Painted again after the click, because a press and release must not bring the button into
    // view.
    EXPECT_TRUE(AllWhite(Host().Paint(*zenta)));
}

// --- The page view ------------------------------------------------------------------------

class ZentaPageViewTest : public ZentaTest {
protected:
    // The base set-up must run first, as it creates the control that is resized here. 103 by 203
    // leaves 100 by 200 for the page, and filling the whole page makes its extent measurable in
    // the picture.
    void SetUp() override {
        ZentaTest::SetUp();
        Host().MoveControl(*zenta, {0, 0, 103, 203});
        StartDocument();
        SetAll({{"XPos", "0"}, {"YPos", "0"}, {"X2", "8.5"}, {"Y2", "11"}, {"FillRectangle", "True"}});
    }
    // The columns and rows of the client area that are neither white nor the
    // black frame.
    static QRect PagePixels(const QImage& image) {
        // Starts empty and grows to the smallest box around the matching pixels; an empty result
        // means no page was painted.
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const gdi::COLORREF c = PixelAt(image, x, y); c != kWhite && c != kBlack)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
    // Returns a reference to the control's own scroll state, so later scrolling and scaling show
    // through it.
    zenta::PageScroll& Scroll() { return zenta::ScrollOf(zenta); }
};

TEST_F(ZentaPageViewTest, PageFillsTheClientAreaLessThreePixels) {
    // 0, the default, and 1 both mean the whole page fitted to the control, with nothing to
    // scroll.
    for (const char* scale : {"0", "1"}) {
        SCOPED_TRACE(scale);
        // A page number other than 0 switches the control from button to page view.
        SetAll({{"PictureScale", scale}, {"DisplayPageNum", "1"}});
        const QImage& image = Host().Paint(*zenta);
        EXPECT_FALSE(zenta->window->scrollBarShown(VBSB_HORZ));
        EXPECT_FALSE(zenta->window->scrollBarShown(VBSB_VERT));
        // Of the 103 by 203 pixels the page takes columns 1 to 100 and rows 1 to 200.
        const QRect page = PagePixels(image);
        EXPECT_NEAR(page.left(), 1, 1);
        EXPECT_NEAR(page.top(), 1, 1);
        EXPECT_NEAR(page.right(), 100, 1);
        EXPECT_NEAR(page.bottom(), 200, 1);
        EXPECT_EQ(PixelAt(image, 0, 100), kBlack) << "frame";
        EXPECT_EQ(PixelAt(image, 102, 100), kBlack) << "frame on the right without scrolling";
    }
    // The document has one page, so number 7 leaves the view without page pixels and must not
    // fail.
    SetAll({{"DisplayPageNum", "7"}});
    EXPECT_TRUE(PagePixels(Host().Paint(*zenta)).isEmpty()) << "no such page";
}

TEST_F(ZentaPageViewTest, EnlargedPageScrolls) {
    SetAll({{"DisplayPageNum", "1"}, {"PictureScale", "2"}});
    ASSERT_TRUE(zenta->window->scrollBarShown(VBSB_HORZ));
    ASSERT_TRUE(zenta->window->scrollBarShown(VBSB_VERT));
    // Read after the bars have appeared, because they make the client area smaller than the
    // control.
    const int clientWidth = Data().m_client.right;
    EXPECT_LT(clientWidth, 103) << "the bars take their room";
    // At scale 2 the page is twice as wide as the view, so the hidden part equals one view width,
    // the client width less three.
    EXPECT_EQ(Scroll().extent[VBSB_HORZ], clientWidth - 3);
    EXPECT_EQ(Scroll().pageStep[VBSB_HORZ], 50);

    struct Step {
        int request;
        int thumb;
        int position;
    };
    // Positions run from 0 to 100. A line moves by 1 and a page by 50, held to the ends: 51 + 50
    // stops at 100, and a thumb at 150 does too. Dragging alone (80) changes nothing until the
    // thumb is let go.
    const Step steps[] = {
        {VBSB_LINEUP, 0, 0},
        {VBSB_LINEDOWN, 0, 1},
        {VBSB_PAGEDOWN, 0, 51},
        {VBSB_PAGEDOWN, 0, 100},
        {VBSB_THUMBPOSITION, 30, 30},
        {VBSB_THUMBTRACK, 80, 30},
        {VBSB_THUMBPOSITION, 150, 100},
    };
    for (const Step& step : steps) {
        Host().Scroll(*zenta, VBSB_HORZ, step.request, step.thumb);
        EXPECT_EQ(Scroll().position[VBSB_HORZ], step.position) << step.request << "/" << step.thumb;
        // Multiplies before dividing, as whole numbers: with an extent of 83, position 51 gives
        // 4233 / 100 = 42 pixels. Dividing first would give 0 for any position below 100.
        EXPECT_EQ(Scroll().offset[VBSB_HORZ], Scroll().extent[VBSB_HORZ] * step.position / 100);
        EXPECT_EQ(VBGetScrollPos(VBGetControlHwnd(zenta), VBSB_HORZ), step.position);
    }
    EXPECT_EQ(Scroll().offset[VBSB_HORZ], clientWidth - 3) << "a full scroll moves by the extent";
    // Even at the far end the page still reaches the left side of the view, so no empty strip
    // shows.
    const QRect page = PagePixels(Host().Paint(*zenta));
    EXPECT_LE(page.left(), 1);

    // Going back to a fitted page must also drop the old offset, or the page would stay shifted
    // with no bar to bring it back.
    SetAll({{"PictureScale", "1"}});
    EXPECT_FALSE(zenta->window->scrollBarShown(VBSB_HORZ));
    EXPECT_EQ(Scroll().extent[VBSB_HORZ], 0);
    EXPECT_EQ(Scroll().offset[VBSB_HORZ], 0);
}

TEST_F(ZentaPageViewTest, ScaleBarelyAboveOneLeavesNothingToScroll) {
    // A 10 pixel control leaves 7 for the page, and 7 x 1.01 = 7.07 adds less than a whole pixel.
    // The extent is then 0 although the scale is above 1, a case in which a step computed by
    // dividing by the extent would fail.
    Host().MoveControl(*zenta, {0, 0, 10, 10});
    SetAll({{"DisplayPageNum", "1"}, {"PictureScale", "1.01"}});
    EXPECT_EQ(Scroll().extent[VBSB_HORZ], 0);
    EXPECT_EQ(Scroll().pageStep[VBSB_HORZ], 0);
    Host().Scroll(*zenta, VBSB_HORZ, VBSB_PAGEDOWN);
    EXPECT_EQ(Scroll().offset[VBSB_HORZ], 0);
    // Painting with a zero extent has to work as well.
    Host().Paint(*zenta);
}

// Scales the 16-bit page rectangle cannot hold show the largest zoom that
// fits (not a page wrapped out of sight), and scales that are no number the
// whole page: every one paints something defined.
TEST_F(ZentaPageViewTest, HugeAndNonFiniteScalesStillShowThePage) {
    // The view is 850 pixels wide, so even scale 50 would need 42500, beyond the 32767 a signed
    // 16-bit coordinate can hold.
    Host().MoveControl(*zenta, {0, 0, 853, 603});
    SetAll({{"DisplayPageNum", "1"}});
    // The value is set as a float through the property's index and not as text, so infinity and
    // NaN arrive unchanged.
    const int scaleIndex = Host().FindProperty(*zenta, "PictureScale");
    const float inf = std::numeric_limits<float>::infinity();
    for (const float scale : {50.0f, 1000.0f, 3.4e38f, inf, -1000.0f, -inf, std::nanf("")}) {
        SCOPED_TRACE(scale);
        ASSERT_EQ(Host().SetProperty(*zenta, scaleIndex, vbhost::PropertyValue{scale}), VBERR_NONE);
        const QRect page = PagePixels(Host().Paint(*zenta));
        // NaN fails every comparison, so it needs its own test to get in. For the negative scales
        // just the extents are checked.
        if (scale > 0 || std::isnan(scale)) {
            EXPECT_FALSE(page.isEmpty());
            EXPECT_LE(page.left(), 2) << "the page starts at the left of the view";
        }
        for (int bar : {VBSB_HORZ, VBSB_VERT})
            EXPECT_GE(Scroll().extent[bar], 0);
    }
}

TEST_F(ZentaPageViewTest, MouseIgnoredAndDrawNowRepaints) {
    SetAll({{"DrawNow", "True"}});
    Host().Paint(*zenta);
    // The count is taken after a paint, and again after the page view is turned on, so that just
    // the DrawNow that follows can change it.
    int before = zenta->window->invalidationCount();
    SetAll({{"DrawNow", "True"}});
    EXPECT_EQ(zenta->window->invalidationCount(), before) << "no page view, nothing to redraw";

    SetAll({{"DisplayPageNum", "1"}});
    Host().Paint(*zenta);
    before = zenta->window->invalidationCount();
    SetAll({{"DrawNow", "True"}});
    EXPECT_GT(zenta->window->invalidationCount(), before);
    // In page view a click neither presses the hidden button nor raises ClickIn.
    Host().Click(*zenta);
    EXPECT_TRUE(Host().events().empty());
    EXPECT_EQ(+Data().m_buttonDown, 0);
}

// --- Help and lifetime ---------------------------------------------------------------------

TEST_F(ZentaTest, Help) {
    // A property with its own topic is opened by its index, 12 or 105 here. RunDemo (11) and
    // Caption (9) are not handled by the control, while help on the control or on an event opens
    // the contents.
    const controltest::HelpCase cases[] = {
        {VBHELP_PROPERTY, 12, true, ui::HelpCommand::Context, 12},
        {VBHELP_PROPERTY, 105, true, ui::HelpCommand::Context, 105},
        {VBHELP_PROPERTY, 11, false},
        {VBHELP_PROPERTY, 9, false},
        {VBHELP_CONTROL, 0, true, ui::HelpCommand::Contents, 0},
        {VBHELP_EVENT, 2, true, ui::HelpCommand::Contents, 0},
    };
    controltest::ExpectHelp(*zenta, ui.services(), "zenta.hlp", cases);
}

TEST_F(ZentaTest, DestructionReleasesStringsAndTheLastControlTheTable) {
    VBControl* second = Create();
    // The second control gets strings of its own, so that there is something to release besides
    // the defaults.
    SetAll({{"PrintText", "a long paragraph"}, {"Filename", "x.bmp"}}, second);
    Host().DestroyControl(second);
    // The point table is shared, so destroying one control must not free it while the other still
    // uses it.
    ASSERT_NE(zenta::Module().points, nullptr) << "still used by the other control";
    Host().DestroyControl(zenta);
    zenta = nullptr;
    EXPECT_EQ(zenta::Module().points, nullptr);
    // Back to the count taken before the first control was created: both controls have released
    // all their strings.
    EXPECT_EQ(Host().strings().liveCount(), liveStrings);
}

} // namespace
