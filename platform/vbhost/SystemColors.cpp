// The system colours a control may refer to, with the values of the classic
// desktop scheme: a colour reference with the top bit set names one of them
// by index, as hosts of this control interface store them.
#include "platform/vbhost/include/vbhost.h"

#include <array>

namespace {

constexpr VB_COLORREF Rgb(int r, int g, int b) {
    return static_cast<VB_COLORREF>(r | (g << 8) | (b << 16));
}

constexpr std::array<VB_COLORREF, 21> kSystemColors = {
    Rgb(192, 192, 192), // 0 scroll bar
    Rgb(0, 128, 128),   // 1 desktop
    Rgb(0, 0, 128),     // 2 active caption
    Rgb(255, 255, 255), // 3 inactive caption
    Rgb(255, 255, 255), // 4 menu
    Rgb(255, 255, 255), // 5 window
    Rgb(0, 0, 0),       // 6 window frame
    Rgb(0, 0, 0),       // 7 menu text
    Rgb(0, 0, 0),       // 8 window text
    Rgb(255, 255, 255), // 9 caption text
    Rgb(192, 192, 192), // 10 active border
    Rgb(192, 192, 192), // 11 inactive border
    Rgb(128, 128, 128), // 12 application workspace
    Rgb(0, 0, 128),     // 13 highlight
    Rgb(255, 255, 255), // 14 highlight text
    Rgb(192, 192, 192), // 15 button face
    Rgb(128, 128, 128), // 16 button shadow
    Rgb(128, 128, 128), // 17 grey text
    Rgb(0, 0, 0),       // 18 button text
    Rgb(0, 0, 0),       // 19 inactive caption text
    Rgb(255, 255, 255), // 20 button highlight
};

} // namespace

extern "C" {

VB_COLORREF VBGetSysColor(int16_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= kSystemColors.size())
        return 0;
    return kSystemColors[static_cast<std::size_t>(index)];
}

VB_COLORREF VBResolveColor(VB_COLORREF color) {
    if (color & VB_SYSCOLOR_FLAG)
        return VBGetSysColor(static_cast<int16_t>(color & 0xFFFF));
    return color;
}

} // extern "C"
