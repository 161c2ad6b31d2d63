/*
 * Exercises the table that gives widgets, device contexts and metafiles their integer handles. The
 * tests share one HandleRegistry instance, so a handle left behind by one test takes a slot from
 * the next. A widget gives up its handle when it is destroyed, whereas the tests release device
 * contexts and metafiles by hand. IsWindowEnabled, EnableWindow and SetFocus find their widget
 * through the same table and return false or 0 once it is gone.
 */
#include "platform/ui/HandleRegistry.h"

#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileRecorder.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace ui;

TEST(HandleRegistry, KindsShareOneCounterSoWrongKindLookupsFail) {
    HandleRegistry& registry = HandleRegistry::instance();
    QWidget window;
    gdi::MetafileRecorder dc;
    gdi::Metafile metafile;
    const Handle hwnd = registry.RegisterWindow(&window);
    const Handle hdc = registry.RegisterDC(&dc);
    const Handle hmf = registry.RegisterMetafile(&metafile);
    ASSERT_NE(hwnd, 0);
    EXPECT_NE(hwnd, hdc);
    EXPECT_NE(hdc, hmf);

    EXPECT_EQ(registry.Window(hwnd), &window);
    EXPECT_EQ(registry.DC(hdc), &dc);
    EXPECT_EQ(registry.Metafile(hmf), &metafile);
    // A handle is looked up together with its kind: a live number of another kind gives null, not
    // a pointer of the wrong type.
    EXPECT_EQ(registry.DC(hwnd), nullptr);
    EXPECT_EQ(registry.Window(hdc), nullptr);
    EXPECT_EQ(registry.Metafile(hdc), nullptr);
    EXPECT_EQ(registry.Window(0), nullptr);
    EXPECT_EQ(registry.RegisterWindow(&window), hwnd) << "one handle per object";
    EXPECT_EQ(registry.RegisterDC(nullptr), 0);

    registry.Release(hdc);
    registry.Release(hmf);
    EXPECT_EQ(registry.DC(hdc), nullptr);
    registry.Release(hdc); // twice is harmless
}

TEST(HandleRegistry, ReleasedHandlesAreNotReusedWhileFreshOnesRemain) {
    HandleRegistry& registry = HandleRegistry::instance();
    gdi::MetafileRecorder first, second;
    const Handle a = registry.RegisterDC(&first);
    registry.Release(a);
    const Handle b = registry.RegisterDC(&second);
    EXPECT_NE(a, b) << "a stale handle must not name the next object";
    EXPECT_EQ(registry.DC(a), nullptr);
    registry.Release(b);
}

TEST(HandleRegistry, HandlesWrapAroundOnlyOntoFreeSlots) {
    HandleRegistry& registry = HandleRegistry::instance();
    const int before = registry.liveCount();
    gdi::Metafile keep;
    const Handle kept = registry.RegisterMetafile(&keep);
    // More objects than there are handles, so that registration must run out and return 0.
    std::vector<gdi::Metafile> many(70000);
    std::vector<Handle> issued;
    for (gdi::Metafile& m : many) {
        const Handle h = registry.RegisterMetafile(&m);
        if (h == 0)
            break;
        EXPECT_NE(h, kept);
        issued.push_back(h);
    }
    // There are 65535 nonzero handles; those live before the test and the one in kept are taken.
    // With none live before, 65534 are issued.
    EXPECT_EQ(static_cast<int>(issued.size()), 65535 - before - 1) << "every free handle, then 0";
    EXPECT_EQ(registry.Metafile(kept), &keep);
    // Without this the shared registry would stay full, holding pointers to metafiles that end
    // with the test.
    for (Handle h : issued)
        registry.Release(h);
    registry.Release(kept);
    EXPECT_EQ(registry.liveCount(), before);
}

TEST(WindowHandles, SetFocusMovesTheFocusAndNamesThePreviousHolder) {
    HandleRegistry& registry = HandleRegistry::instance();
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    // A widget has keyboard focus only while its window is active, so the checks below depend on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const Handle hFirst = registry.RegisterWindow(first);
    const Handle hSecond = registry.RegisterWindow(second);
    SetFocus(hFirst);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(SetFocus(hSecond), hFirst);
    EXPECT_TRUE(second->hasFocus());
}

TEST(WindowHandles, EnableAndDestructionFollowTheWidget) {
    HandleRegistry& registry = HandleRegistry::instance();
    // Declared outside the block so that the number outlives the widget and can be tried as a
    // stale handle.
    Handle handle = 0;
    {
        QWidget caller;
        handle = registry.RegisterWindow(&caller);
        EXPECT_TRUE(IsWindowEnabled(handle));
        // The result tells whether the window was disabled before the call, not whether the call
        // succeeded.
        EXPECT_FALSE(EnableWindow(handle, false)) << "was enabled";
        EXPECT_FALSE(IsWindowEnabled(handle));
        EXPECT_FALSE(caller.isEnabled());
        EXPECT_TRUE(EnableWindow(handle, true)) << "was disabled";
        EXPECT_TRUE(caller.isEnabled());
    }
    EXPECT_FALSE(registry.IsValid(handle)) << "a destroyed window releases its handle";
    EXPECT_FALSE(IsWindowEnabled(handle));
    EXPECT_FALSE(EnableWindow(handle, true));
    EXPECT_EQ(SetFocus(handle), 0);
}
