// RVTEST: the two-page sample document, shown in the preview; and
// RVBUILDSAMPLE, the same document left for the caller (the command line
// renders it without a window).
#include "engine/include/rvdll.h"

namespace {

int16_t BuildSample(RV_HWND parent) {
    RVINITINSTANCE(parent, "Sample");
    RVADDPAGE("", "Page 1", 8.5f, 11.0f, 300, 0);
    RVMERGETSWFORM("test2.wmf");
    RVDRAWBITMAP(4.5f, 4.5f, 1.0f, 1.0f, "sample.bmp", 0);
    RVADDPAGE("", "Page 2", 8.5f, 11.0f, 300, 0);
    RVSETLINECOLOR(RV_RGB(255, 0, 255));
    RVDRAWLINE(5.65f, 4.5f, 1.0f, 1.0f);
    return 2;
}

} // namespace

extern "C" int16_t RVBUILDSAMPLE(void) {
    return BuildSample(0);
}

extern "C" int16_t RVTEST(RV_HWND parent) {
    BuildSample(parent);
    return RVPREVIEWWINDOW();
}
