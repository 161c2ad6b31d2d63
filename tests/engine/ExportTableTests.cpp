// Every export of the shared library, looked up by its upper-case name: each
// exists, and without an instance each does nothing and returns 0.
#include "engine/include/rvdll.h"
#include "platform/ui/HandleRegistry.h"
#include "tests/support/TestSupport.h"

#include <QWidget>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Holds the shared library open for one test. A failed load leaves handle null, so each test
// asserts it before the first dlsym, and addresses looked up through it are good only while this
// object lives.
struct Library {
    // RTLD_NOW resolves undefined functions during the load, so a missing dependency fails here
    // and not in the middle of a call. RTLD_LOCAL keeps the symbols out of the global scope,
    // leaving dlsym on this handle as the way to them.
    Library() : handle(dlopen(RVDLL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {}
    ~Library() {
        if (handle)
            dlclose(handle);
    }
    void* handle;
};

void Nothing() {}

// Three x, y pairs, matching the count of 3 passed with them. Entries store only the address, so
// the array needs static lifetime.
const float kPoints[] = {0.5f, 0.5f, 1.0f, 0.5f, 1.0f, 1.0f};
const RV_RECT kRect = {0, 0, 100, 100};

// One export with its arguments already bound. The result is widened to double so that functions
// with different arithmetic return types fit one list and one comparison with 0.
struct ExportCall {
    const char* name;
    // Calls the symbol with harmless arguments and returns its result.
    std::function<double(void*)> call;
};

// The function pointer serves only to deduce Fn; its address is ignored, and the call goes to the
// symbol handed in later. Arguments are captured by value, but strings and arrays arrive as
// pointers, so what they point to must outlive the entry.
template <typename Fn, typename... Args> ExportCall Entry(const char* name, Fn*, Args... args) {
    return {name, [=](void* symbol) { return static_cast<double>(reinterpret_cast<Fn*>(symbol)(args...)); }};
}

// Stringising fn keeps the looked-up name and the prototype in step. The ## drops the comma when
// there are no arguments: RV_ENTRY(RVPRINTONLY) becomes Entry("RVPRINTONLY", &RVPRINTONLY).
#define RV_ENTRY(fn, ...) Entry(#fn, &fn, ##__VA_ARGS__)

std::vector<ExportCall> NeedsInstance(const std::string& scratch) {
    const std::string file = scratch + "/out.wmf";
    // Static because the entries keep the bare path pointer after this function returns. A second
    // call overwrites the text, so use one list at a time.
    static std::string keep;
    keep = file;
    const char* path = keep.c_str();
    return {
        RV_ENTRY(RVEXITINSTANCE),
        RV_ENTRY(RVADDPAGE, "", "Page", 8.5f, 11.0f, int16_t{300}, int16_t{0}),
        RV_ENTRY(RVSAVEPAGE, path),
        RV_ENTRY(RVDRAWPAGE, RV_HDC{1}, &kRect, int16_t{1}),
        RV_ENTRY(RVMERGETSWFORM, path),
        RV_ENTRY(RVMERGEMETAFILE, path, 0.0f, 0.0f, 1.0f, 1.0f),
        RV_ENTRY(RVSETLINECOLOR, RV_COLORREF{0xFF}),
        RV_ENTRY(RVSETFACECOLOR, RV_COLORREF{0xFF}),
        RV_ENTRY(RVSETEDGECOLOR, RV_COLORREF{0xFF}),
        RV_ENTRY(RVSETBACKCOLOR, RV_COLORREF{0xFF}),
        RV_ENTRY(RVSETBKMODE, int16_t{2}),
        RV_ENTRY(RVSETPATTERN, int16_t{3}),
        RV_ENTRY(RVSETLINEWEIGHT, int16_t{3}),
        RV_ENTRY(RVSETLINEWEIGHTR, 0.1f),
        RV_ENTRY(RVSETTHREEDTHICKNESS, 0.3f),
        RV_ENTRY(RVDRAWLINE, 1.0f, 1.0f, 2.0f, 2.0f),
        RV_ENTRY(RVDRAWBOX, 1.0f, 1.0f, 2.0f, 2.0f),
        RV_ENTRY(RVFILLRECTANGLE, 1.0f, 1.0f, 2.0f, 2.0f),
        RV_ENTRY(RVDRAWCIRCLE, 2.0f, 2.0f, 1.0f, 1.0f, 0.0f, 90.0f),
        RV_ENTRY(RVDRAWPIEOUTLINE, 2.0f, 2.0f, 1.0f, 1.0f, 0.0f, 90.0f),
        RV_ENTRY(RVFILLCIRCLE, 2.0f, 2.0f, 1.0f, 1.0f, 0.0f, 90.0f),
        RV_ENTRY(RVDRAWTHREEDPIE, 2.0f, 2.0f, 1.0f, 1.0f, 0.0f, 90.0f),
        RV_ENTRY(RVDRAWTHREEDBAR, 2.0f, 2.0f, 1.0f, 1.0f, 45.0f),
        RV_ENTRY(RVFILLPOLYGON, kPoints, int16_t{3}),
        RV_ENTRY(RVDRAWBITMAP, 1.0f, 1.0f, 1.0f, 1.0f, "missing.bmp", int16_t{0}),
        RV_ENTRY(RVDRAWBARCODE, 1.0f, 1.0f, 2.0f, 1.0f, int16_t{RV_BARCODE_CODE128}, "12345", int16_t{0}),
        RV_ENTRY(RVSELECTFONT, 12.0f, "Arial", int16_t{4}, int16_t{0}, int16_t{0}, 0.0f),
        RV_ENTRY(RVDRAWTEXT, 1.0f, 1.0f, "text", 2.0f, 0.0f, 0.2f, int16_t{0}),
        RV_ENTRY(RVSETMULTILINE, int16_t{0}),
        RV_ENTRY(RVGETXCURSOR),
        RV_ENTRY(RVGETYCURSOR),
        RV_ENTRY(RVSETTEXTENCODING, int16_t{RV_TEXT_ANSI}),
        RV_ENTRY(RVFILLFIELDID, "id", "data"),
        RV_ENTRY(RVFILLFIELDNUMBER, int16_t{1}, "data"),
        RV_ENTRY(RVCLEARDATAFIELDS),
        RV_ENTRY(RVPREVIEWWINDOW),
        RV_ENTRY(RVSETTITLE, "Title"),
        RV_ENTRY(RVSETDESKCOLOR, RV_COLORREF{0xFF}),
        RV_ENTRY(RVPERCENTSCREEN, int16_t{50}),
        RV_ENTRY(RVSETZOOMEDIN, int16_t{1}),
        RV_ENTRY(RVSETSHADOW, int16_t{4}),
        RV_ENTRY(RVINITPREVIEWCLOSINGEVENT, &Nothing),
        RV_ENTRY(RVPRINTONLY),
        RV_ENTRY(RVSETPRINTDIALOG, int16_t{0}),
        RV_ENTRY(RVSETPRINTALL, int16_t{0}),
        RV_ENTRY(RVSETFIRSTPRINTPAGE, int16_t{2}),
        RV_ENTRY(RVSETLASTPRINTPAGE, int16_t{3}),
        RV_ENTRY(RVSETXOFFSET, 0.1f),
        RV_ENTRY(RVSETYOFFSET, 0.1f),
        RV_ENTRY(RVINITPRINTEVENT, &Nothing),
        RV_ENTRY(RVFIREPRINTEVENT, int16_t{1}),
        RV_ENTRY(RVSETPRINTEVENTONLY, int16_t{1}),
    };
}

TEST(ExportTable, EveryExportWithoutAnInstanceReturnsZeroAndDoesNothing) {
    Library library;
    ASSERT_NE(library.handle, nullptr) << dlerror();
    testsupport::ScratchDir scratch;
    const auto exports = NeedsInstance(scratch.path().string());
    // Guards against an entry being lost from the list; adding or removing one means changing this
    // number too.
    EXPECT_EQ(exports.size(), 52u);
    for (const ExportCall& entry : exports) {
        void* symbol = dlsym(library.handle, entry.name);
        // Fatal, since calling through a null symbol would crash the test program.
        ASSERT_NE(symbol, nullptr) << entry.name << " is not exported";
        EXPECT_EQ(entry.call(symbol), 0.0) << entry.name;
    }
    // The saving entry was given a path inside this directory, so a file written by it would show
    // up here.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path())) << "a call without an instance wrote a file";

    // The calls above set nothing that a new instance would inherit.
    auto init = reinterpret_cast<decltype(&RVINITINSTANCE)>(dlsym(library.handle, "RVINITINSTANCE"));
    auto exit = reinterpret_cast<decltype(&RVEXITINSTANCE)>(dlsym(library.handle, "RVEXITINSTANCE"));
    auto addPage = reinterpret_cast<decltype(&RVADDPAGE)>(dlsym(library.handle, "RVADDPAGE"));
    ASSERT_TRUE(init && exit && addPage);
    EXPECT_EQ(init(0, "Doc"), 1);
    EXPECT_NE(addPage("", "Page", 8.5f, 11.0f, 300, 0), 0);
    EXPECT_EQ(exit(), 1);
    EXPECT_EQ(addPage("", "Page", 8.5f, 11.0f, 300, 0), 0) << "no instance after RVEXITINSTANCE";
}

TEST(ExportTable, TheLibraryExportsOnlyItsInterface) {
    Library library;
    ASSERT_NE(library.handle, nullptr) << dlerror();
    for (const char* name : {"RVINITINSTANCE", "RVTEST", "RVCREATEPNGDC", "RVCREATEPDFDC", "RVCREATESVGDC",
                             "RVNEWPDFPAGE", "RVNEWSIZEDPDFPAGE", "RVSAVEPDF", "RVCLOSEDC", "RVDISCARDDC",
                             "RVGETDCSIZE", "RVLASTMESSAGE", "RVCLEARLASTMESSAGE"})
        EXPECT_NE(dlsym(library.handle, name), nullptr) << name;
    // The mangled name of CurrentInstance() without parameters. It must follow any change of that
    // function's name, namespace or parameters, or the check passes without testing anything.
    EXPECT_EQ(dlsym(library.handle, "_Z15CurrentInstancev"), nullptr) << "internal symbols must stay hidden";
}

TEST(ExportTable, ExitWithoutAnInstanceLeavesTheParentWindowAlone) {
    QWidget parent;
    const ui::Handle hwnd = ui::HandleRegistry::instance().RegisterWindow(&parent);
    RVINITINSTANCE(hwnd, "Doc");
    RVEXITINSTANCE();
    // Disabled only after the first exit, so that a second exit which enabled the parent again
    // would be noticed.
    parent.setEnabled(false);
    EXPECT_EQ(RVEXITINSTANCE(), 0);
    EXPECT_FALSE(parent.isEnabled());
}

} // namespace
