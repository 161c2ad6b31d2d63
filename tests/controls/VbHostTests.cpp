// The control host with a small control of the test's own: registration,
// string handles, property flags, events, capture, painting, library names
// and the toolbox pictures libraries serve.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/HandleRegistry.h"
#include "platform/vbhost/ControlWindow.h"
#include "platform/vbhost/Host.h"
#include "platform/vbhost/include/vbhost.h"

#include <QImage>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

#pragma pack(push, 1)
// The host fills this record by byte offset and ProbeProc reads it by member, so both depend on
// this one layout. Packing leaves no gaps between members, which means that some may be
// misaligned. Label holds a string handle that the record owns: replacing the property releases
// the old handle, and ProbeProc releases the last one when the control is destroyed.
struct ProbeData {
    VBRECT client;
    int16_t count;
    float ratio;
    VB_COLORREF tint;
    HLSTR label;
    int16_t result;
    int16_t secret;
    int16_t early;
};
#pragma pack(pop)

// Each value is an index into kProbeProperties, and ProbeProc receives the same number in wParam.
// Numbering starts at 1 because entry 0 is CtlName. A property added to the table needs its
// enumerator at the same place, or the tests would silently address a neighbour.
enum ProbeProperty : uint16_t {
    kProbeCaption = 1,
    kProbeLeft,
    kProbeCount,
    kProbeRatio,
    kProbeTint,
    kProbeLabel,
    kProbeAction,
    kProbeResult,
    kProbeSecret,
    kProbeEarly,
    kProbeAsked,
};

// The value is written to and read from the record directly and is saved with the form. The
// control hears of a set only where an entry adds VBPF_SET_MSG.
constexpr uint16_t kStored = VBPF_SET_DATA | VBPF_GET_DATA | VBPF_SAVE;

// Gives the member's offset within the packed record. Properties that have no storage use
// VB_NO_DATA instead.
#define PROBE_FIELD(member) static_cast<uint16_t>(offsetof(ProbeData, member))
// The entries differ so that each path through the host has a property of its own. Count and Label
// are stored and notified, Ratio and Tint stored without a message, and Action only notified.
// Secret can be written but not read, Early is set before the window exists, and Asked is computed
// by ProbeProc on request.
const VBPROPINFO kProbeProperties[] = {
    VB_STANDARD_PROPERTY("CtlName", VBSTD_CTLNAME),
    VB_STANDARD_PROPERTY("Caption", VBSTD_CAPTION),
    VB_STANDARD_PROPERTY("Left", VBSTD_LEFT),
    {"Count", VBDT_SHORT, kStored | VBPF_SET_MSG, PROBE_FIELD(count), 0, 0},
    {"Ratio", VBDT_SINGLE, kStored, PROBE_FIELD(ratio), 0, 0},
    {"Tint", VBDT_COLOR, kStored, PROBE_FIELD(tint), 0, 0},
    {"Label", VBDT_HLSTR, kStored | VBPF_SET_MSG, PROBE_FIELD(label), 0, 0},
    {"Action", VBDT_BOOL, VBPF_SET_MSG | VBPF_NO_SHOW, VB_NO_DATA, 0, 0},
    {"Result", VBDT_SHORT, kStored | VBPF_NO_RUNTIME_WRITE, PROBE_FIELD(result), 0, 0},
    {"Secret", VBDT_SHORT, VBPF_SET_DATA | VBPF_SAVE, PROBE_FIELD(secret), 0, 0},
    {"Early", VBDT_SHORT, kStored | VBPF_PRE_HWND, PROBE_FIELD(early), 0, 0},
    {"Asked", VBDT_SINGLE, VBPF_GET_MSG, VB_NO_DATA, 0, 0},
};
#undef PROBE_FIELD

const uint16_t kPointTypes[] = {VBDT_SINGLE, VBDT_SINGLE};
// The position in this table is the event number passed to VBFireEvent: 0 is Point, 1 is Poke, and
// 2 is the first number refused.
const VBEVENTINFO kProbeEvents[] = {
    {"Point", 2, 4, kPointTypes, "X As Single,Y As Single"},
    {"Poke", 0, 0, nullptr, ""},
};

// What the probe saw, for the tests to read.
struct ProbeLog {
    // Each message in order of arrival, logged before it is handled, so the order of creation can
    // be checked.
    std::vector<uint16_t> messages;
    // The wParam and lParam of each VBM_SETPROPERTY: the property's index, then its value or
    // string handle.
    std::vector<std::pair<uint16_t, int32_t>> sets;
    std::string labelSeenInRecord; // the record's text when Label was notified
    int16_t earlySeenAtCreation = 0;
    int paints = 0;
    bool blackenOnPaint = false; // paint the whole client area black
    // Used for comparing addresses only. It may name a control that has since been destroyed, so
    // it must not be dereferenced.
    HCTL lastControl = nullptr;
};
// A control procedure has a fixed signature with no room for a test's own pointer, so the log is
// global. SetUp replaces it before each test, which also discards what the previous TearDown
// logged.
ProbeLog g_log;

// Logs the message, updates the record where needed and then hands on to VBDefControlProc. Only
// two cases return early with an answer of their own: the read of Asked, and a paint while
// blackenOnPaint is set.
int32_t ProbeProc(HCTL control, VB_HWND window, uint16_t message, uint16_t wParam, int32_t lParam) {
    auto* data = static_cast<ProbeData*>(VBDerefControl(control));
    g_log.messages.push_back(message);
    g_log.lastControl = control;
    switch (message) {
    case VBM_CREATE:
        // Copied now because a later look at the record could not tell whether Early was set
        // before or after creation.
        g_log.earlySeenAtCreation = data->early;
        break;
    case VBM_SIZE:
        // The low word of lParam is the client width and the high word its height, so a 100 by 40
        // control stores {0, 0, 100, 40}.
        data->client = {0, 0, static_cast<int16_t>(VB_LOWORD(lParam)),
                        static_cast<int16_t>(VB_HIWORD(lParam))};
        break;
    case VBM_SETPROPERTY:
        g_log.sets.emplace_back(wParam, lParam);
        // The text is read through the record rather than from lParam, which shows that the new
        // handle was already stored when the message came.
        if (wParam == kProbeLabel)
            g_log.labelSeenInRecord = VBDerefHlstr(data->label);
        // Any nonzero value triggers the action. The null rectangle marks the whole window
        // invalid; the painting itself waits for the host's next Paint.
        if (wParam == kProbeAction && lParam)
            VBInvalidateRect(control, nullptr, 1);
        break;
    case VBM_GETPROPERTY:
        // The procedure can only return an int32_t, so the float is packed into one for the host
        // to unpack.
        if (wParam == kProbeAsked)
            return VBSingleToValue(2.5f);
        break;
    case VBM_PAINT:
        ++g_log.paints;
        if (g_log.blackenOnPaint && wParam == 0) {
            const VB_HDC dc = VBBeginPaint(window);
            // The handle has to be looked up to reach the drawing object. The fill asks for the
            // whole client area on purpose: whatever stays unpainted was held back by the paint
            // context's clipping.
            if (gdi::DeviceContext* context = ui::HandleRegistry::instance().DC(dc))
                context->PatBlt(0, 0, data->client.right, data->client.bottom, gdi::BLACKNESS);
            // Runs even when the lookup finds no context, so that each VBBeginPaint has its end.
            // The return after it keeps the default procedure from handling the same paint again.
            VBEndPaint(window, dc);
            return 0;
        }
        break;
    case VBM_DESTROY:
        // The handle is zero if Label was never set. Otherwise this is its last release, since the
        // record goes with the control.
        if (data->label)
            VBDestroyHlstr(data->label);
        break;
    default:
        break;
    }
    return VBDefControlProc(control, window, message, wParam, lParam);
}

// Fields not assigned here stay zero through the empty braces. The property count follows its
// table, but the event count is written by hand and must change along with kProbeEvents.
VBMODEL ProbeModel(const char* className) {
    VBMODEL model{};
    model.version = VB_VERSION;
    model.controlProc = ProbeProc;
    model.recordSize = sizeof(ProbeData);
    model.defaultName = "Probe";
    model.className = className;
    model.properties = kProbeProperties;
    model.propertyCount = static_cast<uint16_t>(std::size(kProbeProperties));
    model.events = kProbeEvents;
    model.eventCount = 2;
    return model;
}

// What the probe library's VBINITCC registers: the model named by
// g_registerClass, and then whatever g_extraRegister does.
const char* g_registerClass = "PROBE";
// Kept outside ProbeInit so that the pointer given to VBRegisterModel stays valid after the
// function returns.
VBMODEL g_model;
// Passes on the result of VBRegisterModel, so a refused class makes the whole library's
// initialisation fail. RegistrationOnlyDuringInitAndOnlyOnce relies on this.
int16_t ProbeInit(uint16_t, int16_t) {
    g_model = ProbeModel(g_registerClass);
    return VBRegisterModel(nullptr, &g_model);
}

// The host is a single object shared by all tests, so whatever a test changes in it lasts until it
// is reset. The library is registered once for the suite because a second registration of the same
// class is refused; the log, run mode, events, control and capture are renewed around each test.
class HostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        vbhost::Host::instance().RegisterLibrary(ProbeInit, nullptr, "PROBE.VBX");
    }
    void SetUp() override {
        // The log must be cleared before CreateControl, because the creation messages are part of
        // what the tests read.
        g_log = ProbeLog{};
        // RefusedSetsAndReads switches to design mode and does not switch back, so each test sets
        // run mode for itself.
        host().setRunMode(true);
        host().clearEvents();
        // The rectangle gives edges, not a size: 110 - 10 by 60 - 20 makes a control of 100 by 40
        // pixels. The class is registered as PROBE, so this also relies on lookup ignoring case.
        control = host().CreateControl("probe", {10, 20, 110, 60});
        ASSERT_NE(control, nullptr);
    }
    void TearDown() override {
        host().DestroyControl(control);
        host().setCapture(0);
    }
    static vbhost::Host& host() { return vbhost::Host::instance(); }
    // Asks the host for the record on each call, so no test holds a pointer beyond the control's
    // life.
    ProbeData& record() { return *static_cast<ProbeData*>(VBDerefControl(control)); }

    VBControl* control = nullptr;
};

TEST_F(HostTest, ControlStartsWithCreationThenItsSize) {
    ASSERT_GE(g_log.messages.size(), 2u);
    EXPECT_EQ(g_log.messages[0], VBM_CREATE);
    EXPECT_EQ(g_log.messages[1], VBM_SIZE);
    // The unary plus passes a copy of the value, so that the test macro's reference parameters do
    // not bind to a member of a packed record.
    EXPECT_EQ(+record().client.right, 100);
    EXPECT_EQ(+record().client.bottom, 40);
    // With a start position of 0, rfind can match only at the beginning, so this checks the prefix
    // and leaves the rest of the generated name open.
    EXPECT_EQ(control->name.rfind("Probe", 0), 0u);
    EXPECT_NE(VBGetControlHwnd(control), 0);
    EXPECT_EQ(host().ControlOfWindow(VBGetControlHwnd(control)), control);
}

// A control's edges stay within the form's 16-bit coordinates, and a name
// is one control's only.
TEST_F(HostTest, BoundsBeyondSixteenBitsAndTakenNamesAreRefused) {
    EXPECT_EQ(host().CreateControl("probe", {0, 0, 60000, 60000}), nullptr);
    EXPECT_EQ(host().CreateControl("probe", {0, 0, 10, 10}, nullptr, control->name), nullptr);
    // 32767 is the largest signed 16-bit value, so a right edge of 32768 is refused and the next
    // line's 32767 is the last one accepted.
    EXPECT_FALSE(host().MoveControl(*control, {0, 0, 32768, 10}));
    EXPECT_TRUE(host().MoveControl(*control, {0, 0, 32767, 10}));
    EXPECT_EQ(control->bounds.right, 32767);
    // The control now spans 0 to 32767. Left is in twips, so 100 asks for a shift of more than six
    // pixels, and any shift to the right passes the limit. The refusal must leave the left edge at
    // 0.
    EXPECT_EQ(host().SetProperty(*control, host().FindProperty(*control, "Left"), std::int16_t{100}),
              VBERR_BAD_VALUE)
        << "the right edge would pass 32767";
    EXPECT_EQ(control->bounds.left, 0);
}

TEST_F(HostTest, RegistrationOnlyDuringInitAndOnlyOnce) {
    VBMODEL model = ProbeModel("LATE");
    EXPECT_EQ(VBRegisterModel(nullptr, &model), 0) << "outside a library's VBINITCC";

    std::string error;
    g_registerClass = "PROBE"; // a class that exists already
    // SetUpTestSuite has already registered PROBE, so ProbeInit fails here. The empty class list
    // reports the failure and the error text names the library.
    EXPECT_TRUE(host().RegisterLibrary(ProbeInit, nullptr, "AGAIN.VBX", &error).empty());
    EXPECT_NE(error.find("AGAIN.VBX"), std::string::npos);
    EXPECT_TRUE(host().RegisterLibrary(nullptr, nullptr, "NONE.VBX", &error).empty());
    g_registerClass = "PROBE";
}

TEST_F(HostTest, StringHandles) {
    // Compared with a count taken here rather than with zero, because the host may hold strings
    // for other controls.
    const std::size_t before = host().strings().liveCount();
    // The length decides what is copied, not the terminator: 5 takes "Hello" out of "Hello there".
    const HLSTR hello = VBCreateHlstr("Hello there", 5);
    EXPECT_NE(hello, 0u);
    EXPECT_STREQ(VBDerefHlstr(hello), "Hello");
    EXPECT_EQ(VBGetHlstrLen(hello), 5);
    // Null text of length zero still makes a real handle, which has to be destroyed like any
    // other.
    const HLSTR empty = VBCreateHlstr(nullptr, 0);
    EXPECT_STREQ(VBDerefHlstr(empty), "");
    EXPECT_NE(empty, hello);
    VBDestroyHlstr(hello);
    VBDestroyHlstr(empty);
    EXPECT_EQ(host().strings().liveCount(), before);
    // A destroyed or unknown handle reads as nothing and destroys nothing.
    EXPECT_STREQ(VBDerefHlstr(hello), "");
    EXPECT_EQ(VBGetHlstrLen(hello), 0);
    VBDestroyHlstr(hello);
    VBDestroyHlstr(0);
}

TEST_F(HostTest, StoredValuesLandInTheRecordBeforeTheNotification) {
    EXPECT_EQ(host().SetProperty(*control, kProbeCount, std::int16_t{-7}), VBERR_NONE);
    EXPECT_EQ(host().SetProperty(*control, kProbeRatio, 0.25f), VBERR_NONE);
    EXPECT_EQ(host().SetProperty(*control, kProbeTint, vbhost::Colour{0x123456}), VBERR_NONE);
    EXPECT_EQ(host().SetProperty(*control, kProbeLabel, std::string("first")), VBERR_NONE);
    EXPECT_EQ(host().SetProperty(*control, kProbeLabel, std::string("second")), VBERR_NONE);
    EXPECT_EQ(+record().count, -7);
    EXPECT_FLOAT_EQ(+record().ratio, 0.25f);
    EXPECT_EQ(+record().tint, 0x123456u);
    EXPECT_STREQ(VBDerefHlstr(record().label), "second");
    EXPECT_EQ(g_log.labelSeenInRecord, "second");
    // Notified with the value as set: integers sign-extended, strings as the
    // handle the record holds.
    ASSERT_EQ(g_log.sets.size(), 3u);
    // Five sets gave three notifications, because Ratio and Tint have no VBPF_SET_MSG. Index 0 is
    // therefore Count, and 1 and 2 are the two Label sets.
    EXPECT_EQ(g_log.sets[0], std::make_pair(uint16_t{kProbeCount}, int32_t{-7}));
    EXPECT_EQ(static_cast<HLSTR>(g_log.sets[2].second), +record().label);
    // Replacing a stored string released the old handle: only one remains.
    const std::size_t live = host().strings().liveCount();
    host().SetProperty(*control, kProbeLabel, std::string("third"));
    EXPECT_EQ(host().strings().liveCount(), live);
}

TEST_F(HostTest, ValuesConvertToThePropertyType) {
    EXPECT_EQ(host().SetProperty(*control, kProbeCount, std::string("12")), VBERR_NONE);
    EXPECT_EQ(+record().count, 12);
    // A fraction is cut off, not rounded: 3.9 becomes 3.
    EXPECT_EQ(host().SetProperty(*control, kProbeCount, 3.9f), VBERR_NONE);
    EXPECT_EQ(+record().count, 3);
    // Text that is no number and a value above 32767 are both refused, and the record keeps the 3
    // from before.
    EXPECT_EQ(host().SetProperty(*control, kProbeCount, std::string("many")), VBERR_BAD_VALUE);
    EXPECT_EQ(host().SetProperty(*control, kProbeCount, 40000.0f), VBERR_BAD_VALUE);
    EXPECT_EQ(+record().count, 3);
}

TEST_F(HostTest, RefusedSetsAndReads) {
    vbhost::PropertyValue value;
    // The table has twelve entries, 0 to 11, so 99 lies past its end and the -1 below lies before
    // its start.
    EXPECT_EQ(host().SetProperty(*control, 99, std::int16_t{1}), VBERR_NO_SUCH_PROPERTY);
    EXPECT_EQ(host().GetProperty(*control, -1, value), VBERR_NO_SUCH_PROPERTY);
    // Actions and write-only properties cannot be read.
    EXPECT_EQ(host().GetProperty(*control, kProbeAction, value), VBERR_WRITE_ONLY);
    EXPECT_EQ(host().SetProperty(*control, kProbeSecret, std::int16_t{5}), VBERR_NONE);
    EXPECT_EQ(host().GetProperty(*control, kProbeSecret, value), VBERR_WRITE_ONLY);
    EXPECT_EQ(+record().secret, 5);
    // A property read-only at run time: refused to the program, open to the
    // control itself and to the designer.
    EXPECT_EQ(host().SetProperty(*control, kProbeResult, std::int16_t{4}), VBERR_READ_ONLY);
    // This is the call a control makes on itself, and it skips the run-time check that has just
    // refused the same property to the program.
    EXPECT_EQ(VBSetControlProperty(control, kProbeResult, 4), VBERR_NONE);
    EXPECT_EQ(+record().result, 4);
    host().setRunMode(false);
    EXPECT_EQ(host().SetProperty(*control, kProbeResult, std::int16_t{6}), VBERR_NONE);
    EXPECT_EQ(+record().result, 6);
    EXPECT_EQ(host().SetProperty(*control, kProbeAsked, 1.0f), VBERR_READ_ONLY)
        << "neither stored nor notified";
}

TEST_F(HostTest, ReadsFromTheRecordOrAskTheControl) {
    // Written past the host on purpose: the read that follows can return 1.5 only if it takes the
    // value from the record.
    record().ratio = 1.5f;
    vbhost::PropertyValue value;
    ASSERT_EQ(host().GetProperty(*control, kProbeRatio, value), VBERR_NONE);
    EXPECT_EQ(std::get<float>(value), 1.5f);
    // Asked has no storage, so the host sends VBM_GETPROPERTY and unpacks the 2.5 that ProbeProc
    // returns.
    ASSERT_EQ(host().GetProperty(*control, kProbeAsked, value), VBERR_NONE);
    EXPECT_EQ(std::get<float>(value), 2.5f);

    // Through the service a string comes back as a new handle.
    host().SetProperty(*control, kProbeLabel, std::string("copy me"));
    // The type behind the untyped pointer must match the property: a handle for Label here, a
    // float for Ratio below. The caller owns the returned string handle and must destroy it.
    HLSTR copy = 0;
    ASSERT_EQ(VBGetControlProperty(control, kProbeLabel, &copy), VBERR_NONE);
    EXPECT_NE(copy, +record().label);
    EXPECT_STREQ(VBDerefHlstr(copy), "copy me");
    VBDestroyHlstr(copy);
    float ratio = 0;
    ASSERT_EQ(VBGetControlProperty(control, kProbeRatio, &ratio), VBERR_NONE);
    EXPECT_EQ(ratio, 1.5f);
}

TEST_F(HostTest, StandardProperties) {
    vbhost::PropertyValue value;
    ASSERT_EQ(host().GetProperty(*control, kProbeCaption, value), VBERR_NONE);
    EXPECT_EQ(std::get<std::string>(value), control->name) << "a new control's caption is its name";
    g_log.sets.clear();
    ASSERT_EQ(host().SetProperty(*control, kProbeCaption, std::string("Go")), VBERR_NONE);
    ASSERT_EQ(g_log.sets.size(), 1u) << "the control hears of a caption change";
    EXPECT_EQ(g_log.sets[0].first, kProbeCaption);

    // Positions are in twips, 15 to the pixel.
    ASSERT_EQ(host().GetProperty(*control, kProbeLeft, value), VBERR_NONE);
    // The left edge of 10 pixels times 15 gives 150. Setting 300 twips then moves the control to
    // pixel 20, and its right edge goes from 110 to 120, so the width stays 100.
    EXPECT_EQ(std::get<std::int16_t>(value), 150);
    ASSERT_EQ(host().SetProperty(*control, kProbeLeft, std::int16_t{300}), VBERR_NONE);
    EXPECT_EQ(control->bounds, (gdi::Rect{20, 20, 120, 60}));
    EXPECT_EQ(VBXPixelsToTwips(4), 60);
    EXPECT_EQ(VBYPixelsToTwips(-2), -30);
    EXPECT_EQ(host().SetProperty(*control, 0, std::string("Other")), VBERR_READ_ONLY)
        << "CtlName at run time";
}

TEST_F(HostTest, EventsAreRecordedWithTheirParameters) {
    const float point[2] = {1.5f, -2.0f};
    EXPECT_EQ(VBFireEvent(control, 0, point), VBERR_NONE);
    EXPECT_EQ(VBFireEvent(control, 1, nullptr), VBERR_NONE);
    // This call and the next fail before anything is recorded, which is why only two events are
    // expected below.
    EXPECT_EQ(VBFireEvent(control, 2, nullptr), VBERR_NO_SUCH_EVENT);
    EXPECT_EQ(VBFireEvent(nullptr, 0, nullptr), VBERR_NO_CONTROL);
    ASSERT_EQ(host().events().size(), 2u);
    const vbhost::FiredEvent& first = host().events()[0];
    EXPECT_EQ(first.name, "Point");
    EXPECT_EQ(first.control, control->name);
    ASSERT_EQ(first.params.size(), 4u);
    // The two floats were stored as four elements of raw data, so they are copied out as bytes
    // instead of being read through a cast pointer.
    float copied[2];
    std::memcpy(copied, first.params.data(), sizeof copied);
    EXPECT_EQ(copied[0], 1.5f);
    EXPECT_EQ(copied[1], -2.0f);
    EXPECT_EQ(host().events()[1].name, "Poke");
}

TEST_F(HostTest, CaptureRoutesMouseMessagesToTheCapturingControl) {
    VBControl* other = host().CreateControl("PROBE", {200, 20, 260, 60});
    ASSERT_NE(other, nullptr);
    VBSetCapture(VBGetControlHwnd(control));
    // Creating the second control left its own address here. Clearing it makes sure that the next
    // check sees the mouse message and nothing older.
    g_log.lastControl = nullptr;
    host().Mouse(*other, VBM_MOUSEMOVE, 5, 5);
    EXPECT_EQ(g_log.lastControl, control);
    VBReleaseCapture();
    EXPECT_EQ(VBGetCapture(), 0);
    host().Mouse(*other, VBM_MOUSEMOVE, 5, 5);
    EXPECT_EQ(g_log.lastControl, other);
    // A capturing control that goes frees the mouse.
    VBSetCapture(VBGetControlHwnd(other));
    // The capture is held by a window handle, so the host must drop it along with the window or
    // later mouse messages would go to a control that no longer exists.
    host().DestroyControl(other);
    EXPECT_EQ(VBGetCapture(), 0);
}

TEST_F(HostTest, InvalidationLeadsToOnePaint) {
    // A new window starts out invalid, so this first paint clears that state before the count is
    // taken.
    host().Paint(*control);
    const int paints = g_log.paints;
    host().Paint(*control);
    EXPECT_EQ(g_log.paints, paints) << "a valid control is not repainted";
    // -1 is True for a Boolean property. ProbeProc answers the notification by invalidating its
    // window, which adds no paint until Paint is called.
    host().SetProperty(*control, kProbeAction, std::int16_t{-1});
    EXPECT_TRUE(control->window->isInvalid());
    host().Paint(*control);
    EXPECT_EQ(g_log.paints, paints + 1);
    EXPECT_FALSE(control->window->isInvalid()) << "the default procedure validates an unanswered paint";
}

// Only the invalidated rectangles are erased and repainted: the paint
// context is clipped to their union, the rest of the picture stays.
TEST_F(HostTest, RepaintsReachOnlyTheInvalidatedArea) {
    // Setting the alpha bits makes each pixel comparable with qRgb, whose colours are opaque,
    // whatever the image format keeps there.
    const auto count = [](const QImage& image, QRgb colour) {
        int found = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                found += (image.pixel(x, y) | 0xFF000000u) == colour;
        return found;
    };
    g_log.blackenOnPaint = true;
    // Held by reference on purpose: the checks after the second Paint read the same image and
    // expect to find the new pixels in it.
    const QImage& picture = host().Paint(*control);
    ASSERT_EQ(picture.size(), QSize(100, 40));
    EXPECT_EQ(count(picture, qRgb(0, 0, 0)), 100 * 40) << "a new window is wholly invalid";

    // Fills the surface behind the host's back and invalidates nothing, so any black found later
    // comes from the next paint.
    control->window->surface().fill(Qt::white);
    const VBRECT first{10, 5, 20, 15};
    const VBRECT second{15, 10, 30, 20};
    VBInvalidateRect(control, &first, 1);
    VBInvalidateRect(control, &second, 0);
    // The union is the bounding rectangle, from (10, 5) to (30, 20) with the far edges excluded;
    // QRect's corner constructor includes its last pixel, hence (29, 19). That makes 20 by 15, or
    // 300 pixels, where the two rectangles by themselves would cover only 100 + 150 - 25 = 225.
    EXPECT_EQ(control->window->invalidArea(), QRect(QPoint(10, 5), QPoint(29, 19)));
    host().Paint(*control);
    EXPECT_EQ(count(picture, qRgb(0, 0, 0)), 20 * 15) << "the union of the two, right and bottom exclusive";
    EXPECT_EQ(picture.pixel(10, 5) | 0xFF000000u, qRgb(0, 0, 0));
    // ProbeProc filled the whole client area, so a white pixel just left of the union shows that
    // the clipping held.
    EXPECT_EQ(picture.pixel(9, 5) | 0xFF000000u, qRgb(255, 255, 255));
    EXPECT_FALSE(control->window->isInvalid());

    const int paints = g_log.paints;
    // One rectangle lies wholly beyond the 100 by 40 window and the other has no width. Neither
    // may leave the window marked invalid.
    const VBRECT outside{500, 500, 600, 600};
    const VBRECT empty{5, 5, 5, 9};
    VBInvalidateRect(control, &outside, 1);
    VBInvalidateRect(control, &empty, 1);
    host().Paint(*control);
    EXPECT_EQ(g_log.paints, paints) << "nothing of the window was invalidated";

    VBInvalidateRect(control, &first, 0);
    VBInvalidateRect(control, nullptr, 0);
    EXPECT_EQ(control->window->invalidArea(), QRect(0, 0, 100, 40)) << "null is the whole window";
}

TEST_F(HostTest, ScrollBarsTakeTheirPlaceFromTheClientArea) {
    const VB_HWND window = VBGetControlHwnd(control);
    VBShowScrollBar(window, VBSB_BOTH, 1);
    EXPECT_TRUE(control->window->scrollBarShown(VBSB_HORZ));
    EXPECT_TRUE(control->window->scrollBarShown(VBSB_VERT));
    // The record changes only when VBM_SIZE arrives, so the smaller width proves that showing the
    // bars sent that message.
    EXPECT_LT(+record().client.right, 100) << "the control heard the smaller client area";
    EXPECT_LT(+record().client.bottom, 40);
    VBSetScrollRange(window, VBSB_HORZ, 0, 100, 1);
    // Returns the position before the change, which is 0 for a new bar.
    EXPECT_EQ(VBSetScrollPos(window, VBSB_HORZ, 40, 1), 0);
    EXPECT_EQ(VBGetScrollPos(window, VBSB_HORZ), 40);
    VBShowScrollBar(window, VBSB_BOTH, 0);
    EXPECT_EQ(+record().client.right, 100);
}

TEST_F(HostTest, LoadedFormValuesAndSaving) {
    // The property values arrive as text, as a form file would hold them, and are converted to
    // each property's type.
    VBControl* loaded = host().CreateControl("PROBE", {0, 0, 50, 50}, nullptr, "Loaded",
                                             {{"Early", "9"}, {"Count", "4"}, {"Label", "from form"}});
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(g_log.earlySeenAtCreation, 9) << "set before the window existed";
    // The reference points into the control's record and must not be used after DestroyControl at
    // the end of the test.
    auto& data = *static_cast<ProbeData*>(VBDerefControl(loaded));
    EXPECT_EQ(+data.count, 4);
    EXPECT_STREQ(VBDerefHlstr(data.label), "from form");
    // Stored directly in the record, as a control would do for itself. GetProperty refuses Secret,
    // so saving must read the record instead.
    data.secret = 3;

    const vbhost::PropertyList saved = host().SavedProperties(*loaded);
    auto find = [&](const std::string& name) -> std::string {
        for (const auto& [savedName, value] : saved)
            if (savedName == name)
                return value;
        // A text of its own for a missing entry, so that it cannot be confused with a property
        // saved as an empty string.
        return "(absent)";
    };
    EXPECT_EQ(find("Caption"), "Loaded");
    EXPECT_EQ(find("Label"), "from form");
    EXPECT_EQ(find("Secret"), "3") << "saved although a program cannot read it";
    // Action lacks VBPF_SAVE, so it is left out of the list altogether.
    EXPECT_EQ(find("Action"), "(absent)");
    // TearDown destroys only the fixture's own control, so this second one has to go here.
    host().DestroyControl(loaded);
}

TEST(PropertyTextTest, ParsesAndFormatsEachType) {
    struct Case {
        uint16_t type;
        const char* text;
        const char* formatted; // null: does not parse
    };
    // Colours keep red in the lowest byte, so RGB(255, 0, 128) is written back as &H008000FF&:
    // blue 80, green 00, red FF. A short stops at 32767 and a single at about 3.4e38, which rules
    // out 40000 and 1e39. Infinities and NaN are refused in each spelling listed, and strings keep
    // their spaces.
    const Case cases[] = {
        {VBDT_SHORT, "-12", "-12"},
        {VBDT_SHORT, "40000", nullptr},
        {VBDT_SHORT, "1.5", nullptr},
        {VBDT_BOOL, "true", "True"},
        {VBDT_BOOL, "0", "False"},
        {VBDT_BOOL, "-1", "True"},
        {VBDT_SINGLE, "8.5", "8.5"},
        {VBDT_SINGLE, "+0.16", "0.16"},
        {VBDT_SINGLE, "x", nullptr},
        {VBDT_SINGLE, "nan", nullptr},
        {VBDT_SINGLE, "inf", nullptr},
        {VBDT_SINGLE, "-inf", nullptr},
        {VBDT_SINGLE, "+Infinity", nullptr},
        {VBDT_SINGLE, "1e39", nullptr},
        {VBDT_COLOR, "&H00C0C0C0&", "&H00C0C0C0&"},
        {VBDT_COLOR, "RGB(255, 0, 128)", "&H008000FF&"},
        {VBDT_COLOR, "RGB(256,0,0)", nullptr},
        {VBDT_COLOR, "0x80000005", "&H80000005&"},
        {VBDT_COLOR, "255", "&H000000FF&"},
        {VBDT_HLSTR, "  spaced ", "  spaced "},
    };
    for (const Case& c : cases) {
        const std::optional<vbhost::PropertyValue> value = vbhost::ParseValue(c.type, c.text);
        if (!c.formatted) {
            EXPECT_FALSE(value) << c.text;
            // A text that must not parse has no value to format, so the row ends here. For the
            // others, the assertion below guards the dereference of the optional.
            continue;
        }
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(vbhost::FormatValue(c.type, *value), c.formatted) << c.text;
    }
}

TEST(LibraryNamesTest, FormNamesMapToSharedLibraries) {
    using Names = std::vector<std::string>;
    // The directory is dropped, the name lowercased, and lib and .so replace the old extension. A
    // name that is already a shared library is kept as written.
    EXPECT_EQ(vbhost::LibraryFileNames("PANE.VBX"), Names{"libpane.so"});
    EXPECT_EQ(vbhost::LibraryFileNames("c:\\vb\\Zenta.vbx"), Names{"libzenta.so"});
    EXPECT_EQ(vbhost::LibraryFileNames("/opt/controls/Zenta.VBX"), Names{"libzenta.so"});
    EXPECT_EQ(vbhost::LibraryFileNames("libpane.so"), Names{"libpane.so"});
    // File names can be case-sensitive, so the name as given is tried first and its lowercase form
    // second.
    EXPECT_EQ(vbhost::LibraryFileNames("LIBPANE.SO"), (Names{"LIBPANE.SO", "libpane.so"}));
}

TEST(LibraryLoadingTest, LoadsAControlLibraryByItsFormName) {
    vbhost::Host& host = vbhost::Host::instance();
    host.addSearchDirectory(TESSERA_CONTROL_PLUGIN_DIR);
    std::string error;
    EXPECT_EQ(host.LoadControlLibrary("pane.VBX", &error), std::vector<std::string>{"PANE"}) << error;
    // The second call must return the same class list. Running the library's registration again
    // would be refused as a duplicate and give an empty list.
    EXPECT_EQ(host.LoadControlLibrary("PANE.VBX"), std::vector<std::string>{"PANE"}) << "loaded once";
    EXPECT_NE(host.FindModel("Pane"), nullptr);
    EXPECT_TRUE(host.LoadControlLibrary("NOSUCH.VBX", &error).empty());
    EXPECT_NE(error.find("NOSUCH"), std::string::npos);
}

// Each library serves its four toolbox pictures from the model's bitmap
// number on: drawn in the 16 standard colours (the monochrome one in black
// and white), the small one shorter, the pressed one unlike the raised one.
TEST(LibraryLoadingTest, ToolboxPicturesComeFromTheLibrary) {
    vbhost::Host& host = vbhost::Host::instance();
    host.addSearchDirectory(TESSERA_CONTROL_PLUGIN_DIR);
    // These have full alpha, as qRgb makes them, so coloursOf sets the alpha bits of each pixel
    // before the sets are compared.
    const std::set<QRgb> standard = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    const auto coloursOf = [](const QImage& image) {
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y) | 0xFF000000u);
        return colours;
    };
    for (const char* library : {"PANE.VBX", "ZENTA.VBX"}) {
        SCOPED_TRACE(library);
        std::string error;
        const std::vector<std::string> classes = host.LoadControlLibrary(library, &error);
        // Stops the test here if loading failed, since classes[0] is read next.
        ASSERT_EQ(classes.size(), 1u) << error;
        const vbhost::RegisteredModel& model = *host.FindModel(classes[0]);
        EXPECT_EQ(model.model.bitmapId, 8000);
        const QImage normal = host.ToolboxBitmap(model);
        const QImage pressed = host.ToolboxBitmap(model, VB_BITMAP_PRESSED);
        const QImage monochrome = host.ToolboxBitmap(model, VB_BITMAP_MONOCHROME);
        const QImage small = host.ToolboxBitmap(model, VB_BITMAP_SMALL);
        EXPECT_EQ(normal.size(), QSize(28, 28));
        EXPECT_EQ(pressed.size(), QSize(28, 28));
        EXPECT_EQ(monochrome.size(), QSize(28, 28));
        EXPECT_EQ(small.size(), QSize(28, 22));
        EXPECT_NE(normal, pressed);
        // std::includes needs both ranges in the same order, which two sets of the same type
        // provide. It checks that no colour outside the sixteen is used; not all of them have to
        // appear.
        for (const QImage* image : {&normal, &pressed, &small}) {
            const std::set<QRgb> colours = coloursOf(*image);
            EXPECT_GT(colours.size(), 2u) << "a picture, not a plain face";
            EXPECT_TRUE(std::includes(standard.begin(), standard.end(), colours.begin(), colours.end()));
        }
        EXPECT_EQ(coloursOf(monochrome), (std::set<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
        EXPECT_TRUE(host.ToolboxBitmap(model, 2).isNull()) << "no resource between them";
    }
    // A class registered by the program itself has no library to serve one.
    EXPECT_TRUE(host.ToolboxBitmap(vbhost::RegisteredModel{}).isNull());
}

TEST(SystemColorTest, TopBitNamesASystemColour) {
    // Without the top bit the value is a plain colour and comes back unchanged. With it, the low
    // part is an index into the system colours.
    EXPECT_EQ(VBResolveColor(0x00123456), 0x00123456u);
    EXPECT_EQ(VBResolveColor(VB_SYSCOLOR_FLAG | VB_COLOR_BTNFACE), VBGetSysColor(VB_COLOR_BTNFACE));
    EXPECT_EQ(VBGetSysColor(VB_COLOR_BTNFACE), 0xC0C0C0u);
    // An index outside the table gives 0, which is black, rather than an error.
    EXPECT_EQ(VBGetSysColor(-1), 0u);
    EXPECT_EQ(VBGetSysColor(500), 0u);
}

} // namespace
