/*
 * Keeps the drawing state of a GDI device context and answers what can be worked out from it
 * without painting: coordinate mapping, clipping, save and restore, and text measurement. The
 * setters change m_state and hand back the value it held before. Mapping, scales and clip
 * rectangles go through effectiveExtents, which derives the extents afresh on each call, so a mode
 * or extent change needs no further update. Text is measured in device pixels by the cached font
 * metrics, then divided by the current scale to give logical units.
 */
#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/FontMapper.h"
#include "platform/gdi/Saturate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace gdi {

namespace {

// MulDiv with GDI's rounding (to nearest, halves away from zero).
int mulDiv(long long value, long long num, long long denom) {
    // A zero extent maps to offset 0 instead of dividing by zero.
    if (denom == 0)
        return 0;
    long long product = value * num;
    // Integer division truncates, so half the divisor is added to the magnitude and the sign is
    // put back last: 7 / 2 gives (7 + 1) / 2 = 4, and -7 / 2 gives -4.
    long long half = std::llabs(denom) / 2;
    bool negative = (product < 0) != (denom < 0);
    long long q = (std::llabs(product) + half) / std::llabs(denom);
    return static_cast<int>(negative ? -q : q);
}

// The window to viewport ratio in force, which can differ from the extents stored in the state.
struct Extents {
    Size window;
    Size viewport;
};

// Logical units per inch of the fixed mapping modes; y grows upwards there.
int unitsPerInch(int mode) {
    switch (mode) {
    case MM_LOMETRIC:
        return 254;
    case MM_HIMETRIC:
        return 2540;
    case MM_LOENGLISH:
        return 100;
    case MM_HIENGLISH:
        return 1000;
    case MM_TWIPS:
        return 1440;
    default:
        // Zero tells effectiveExtents that the mode has no fixed unit.
        return 0;
    }
}

} // namespace

// The last font measured, with the two values that decide whether its metrics can be used again.
struct DeviceContext::MeasuredFont {
    LogFont font;
    int deviceHeight = 0;
    FontMetrics metrics;
};

// Both are defaulted here, after MeasuredFont is complete, because deleting what m_measured holds
// needs the full type.
DeviceContext::DeviceContext() = default;
DeviceContext::~DeviceContext() = default;

// Only the anisotropic and isotropic modes read the stored extents. The other modes ignore them
// without clearing them, so they take effect again when the mode changes back.
static Extents effectiveExtents(const GdiState& s, int dpiX, int dpiY) {
    switch (s.mapMode) {
    case MM_ANISOTROPIC:
        return {s.windowExt, s.viewportExt};
    case MM_ISOTROPIC: {
        // GDI shrinks the viewport extent on the axis that would stretch more,
        // so one logical unit is equally long in x and y.
        Size w = s.windowExt, v = s.viewportExt;
        // No ratio exists for a zero window extent; mulDiv and the scale functions deal with the
        // zero themselves.
        if (w.cx == 0 || w.cy == 0)
            return {w, v};
        double sx = std::fabs(static_cast<double>(v.cx) / w.cx);
        double sy = std::fabs(static_cast<double>(v.cy) / w.cy);
        double k = std::min(sx, sy);
        // The window extents come back positive and any flip moves into the viewport's sign.
        // Window 100 x 100 with viewport 200 x -50 gives ratios 2 and 0.5, so k is 0.5 and the
        // viewport becomes 50 x -50.
        int vx = static_cast<int>(std::lround(k * std::abs(w.cx))) * ((v.cx < 0) != (w.cx < 0) ? -1 : 1);
        int vy = static_cast<int>(std::lround(k * std::abs(w.cy))) * ((v.cy < 0) != (w.cy < 0) ? -1 : 1);
        return {{std::abs(w.cx), std::abs(w.cy)}, {vx, vy}};
    }
    default:
        // One inch of logical units spans one inch of pixels, with y negated: at 96 dpi in
        // MM_LOENGLISH, y = 100 lands 96 pixels above the origin.
        if (int upi = unitsPerInch(s.mapMode))
            return {{upi, upi}, {dpiX, -dpiY}};
        return {{1, 1}, {1, 1}};
    }
}

int DeviceContext::SetMapMode(int mode) {
    int old = m_state.mapMode;
    if (mode >= MM_TEXT && mode <= MM_ANISOTROPIC)
        m_state.mapMode = mode;
    return old;
}

Point DeviceContext::SetWindowOrg(int x, int y) {
    Point old = m_state.windowOrg;
    m_state.windowOrg = {x, y};
    return old;
}

Size DeviceContext::SetWindowExt(int cx, int cy) {
    Size old = m_state.windowExt;
    // An extent of zero on either axis leaves both axes as they were, and the caller still gets
    // the current extent.
    if (cx != 0 && cy != 0)
        m_state.windowExt = {cx, cy};
    return old;
}

Point DeviceContext::SetViewportOrg(int x, int y) {
    Point old = m_state.viewportOrg;
    m_state.viewportOrg = {x, y};
    return old;
}

Size DeviceContext::SetViewportExt(int cx, int cy) {
    Size old = m_state.viewportExt;
    if (cx != 0 && cy != 0)
        m_state.viewportExt = {cx, cy};
    return old;
}

Point DeviceContext::OffsetWindowOrg(int dx, int dy) {
    return SetWindowOrg(m_state.windowOrg.x + dx, m_state.windowOrg.y + dy);
}

Point DeviceContext::OffsetViewportOrg(int dx, int dy) {
    return SetViewportOrg(m_state.viewportOrg.x + dx, m_state.viewportOrg.y + dy);
}

Size DeviceContext::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
    if (xDenom == 0 || yDenom == 0)
        return m_state.windowExt;
    // Multiplies before dividing to keep precision; the result truncates, so 5 scaled by 1/2 is 2.
    // If either axis truncates to 0, SetWindowExt refuses the whole change.
    return SetWindowExt(m_state.windowExt.cx * xNum / xDenom, m_state.windowExt.cy * yNum / yDenom);
}

Size DeviceContext::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
    if (xDenom == 0 || yDenom == 0)
        return m_state.viewportExt;
    return SetViewportExt(m_state.viewportExt.cx * xNum / xDenom, m_state.viewportExt.cy * yNum / yDenom);
}

Point DeviceContext::LPtoDP(Point p) const {
    Extents e = effectiveExtents(m_state, logPixelsX(), logPixelsY());
    // Widened before the subtraction so that distant origins cannot overflow an int. With window
    // origin 10, extents 100 to 50 and viewport origin 5, x = 30 gives 20 * 50 / 100 + 5 = 15.
    return {mulDiv(static_cast<long long>(p.x) - m_state.windowOrg.x, e.viewport.cx, e.window.cx) +
                m_state.viewportOrg.x,
            mulDiv(static_cast<long long>(p.y) - m_state.windowOrg.y, e.viewport.cy, e.window.cy) +
                m_state.viewportOrg.y};
}

Point DeviceContext::DPtoLP(Point p) const {
    Extents e = effectiveExtents(m_state, logPixelsX(), logPixelsY());
    // An isotropic viewport extent can round down to 0, and then there is no inverse; both axes
    // answer the window origin.
    if (e.viewport.cx == 0 || e.viewport.cy == 0)
        return m_state.windowOrg;
    return {mulDiv(static_cast<long long>(p.x) - m_state.viewportOrg.x, e.window.cx, e.viewport.cx) +
                m_state.windowOrg.x,
            mulDiv(static_cast<long long>(p.y) - m_state.viewportOrg.y, e.window.cy, e.viewport.cy) +
                m_state.windowOrg.y};
}

// Device pixels per logical unit, without the direction of the axis. Zero means no usable scale,
// which the measuring methods test before they divide.
double DeviceContext::scaleX() const {
    Extents e = effectiveExtents(m_state, logPixelsX(), logPixelsY());
    return e.window.cx ? std::fabs(static_cast<double>(e.viewport.cx) / e.window.cx) : 0.0;
}

double DeviceContext::scaleY() const {
    Extents e = effectiveExtents(m_state, logPixelsX(), logPixelsY());
    return e.window.cy ? std::fabs(static_cast<double>(e.viewport.cy) / e.window.cy) : 0.0;
}

COLORREF DeviceContext::SetTextColor(COLORREF color) {
    // The top byte is dropped, so only the three colour bytes are stored and returned.
    return std::exchange(m_state.textColor, color & 0x00FFFFFF);
}

COLORREF DeviceContext::SetBkColor(COLORREF color) {
    return std::exchange(m_state.bkColor, color & 0x00FFFFFF);
}

int DeviceContext::SetBkMode(int mode) {
    int old = m_state.bkMode;
    // An unknown mode is ignored, and the return value does not show it.
    if (mode == TRANSPARENT || mode == OPAQUE)
        m_state.bkMode = mode;
    return old;
}

int DeviceContext::SetROP2(int rop) {
    int old = m_state.rop2;
    if (rop >= R2_BLACK && rop <= R2_WHITE)
        m_state.rop2 = rop;
    return old;
}

int DeviceContext::SetStretchBltMode(int mode) {
    return std::exchange(m_state.stretchBltMode, mode);
}

int DeviceContext::SetPolyFillMode(int mode) {
    int old = m_state.polyFillMode;
    if (mode == ALTERNATE || mode == WINDING)
        m_state.polyFillMode = mode;
    return old;
}

int DeviceContext::SetTextAlign(int flags) {
    return std::exchange(m_state.textAlign, flags);
}

int DeviceContext::SetTextCharacterExtra(int extra) {
    return std::exchange(m_state.textCharExtra, extra);
}

bool DeviceContext::SetTextJustification(int breakExtra, int breakCount) {
    // Without break characters there is nothing to spread the extra over, so a count of 0 or less
    // clears both values.
    m_state.justifyBreakExtra = breakCount > 0 ? breakExtra : 0;
    m_state.justifyBreakCount = breakCount > 0 ? breakCount : 0;
    return true;
}

GdiObjectPtr DeviceContext::SelectObject(const GdiObjectPtr& object) {
    if (!object)
        return nullptr;
    // The object's kind picks the slot, so the result is the previous object of that same kind,
    // which the caller can select again later.
    switch (object->kind()) {
    case GdiObjectKind::Pen:
        return std::exchange(m_state.pen, object);
    case GdiObjectKind::Brush:
        return std::exchange(m_state.brush, object);
    case GdiObjectKind::Font:
        return std::exchange(m_state.font, object);
    case GdiObjectKind::Bitmap:
        return std::exchange(m_state.bitmap, object);
    }
    return nullptr;
}

bool DeviceContext::DeleteObject(const GdiObjectPtr& object) {
    // Frees nothing and does not look at what is selected; it only reports whether the object is
    // one that may be deleted.
    return object && !IsStockObject(object);
}

int DeviceContext::SaveDC() {
    m_saved.push_back(m_state);
    // The new depth serves as the 1-based handle that RestoreDC takes.
    return static_cast<int>(m_saved.size());
}

bool DeviceContext::RestoreDC(int saved) {
    int depth = static_cast<int>(m_saved.size());
    // Negative values count back from the newest: at depth 3, -1 means level 3 and -2 means level
    // 2. Zero falls to the range check below.
    int target = saved < 0 ? depth + saved + 1 : saved;
    if (target < 1 || target > depth)
        return false;
    m_state = m_saved[target - 1];
    // Drops the restored level and those saved after it, so a handle works once; restoring level 2
    // of 3 leaves depth 1.
    m_saved.resize(target - 1);
    return true;
}

int DeviceContext::IntersectClipRect(int left, int top, int right, int bottom) {
    // The clip is kept in device pixels, so later mapping changes do not move it. The corners are
    // sorted because a mapping can flip either axis.
    Point a = LPtoDP({left, top});
    Point b = LPtoDP({right, bottom});
    Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (m_state.clipRect) {
        const Rect& c = *m_state.clipRect;
        r = {std::max(r.left, c.left), std::max(r.top, c.top), std::min(r.right, c.right),
             std::min(r.bottom, c.bottom)};
    }
    // An empty intersection is stored too; leaving it unset would mean no clip at all.
    m_state.clipRect = r;
    return r.isEmpty() ? 1 /* NULLREGION */ : 2 /* SIMPLEREGION */;
}

int DeviceContext::ExcludeClipRect(int left, int top, int right, int bottom) {
    Point a = LPtoDP({left, top});
    Point b = LPtoDP({right, bottom});
    Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    // Holes are collected apart from clipRect, and both are part of the state that SaveDC copies.
    if (!r.isEmpty())
        m_state.clipHoles.push_back(r);
    return 3 /* COMPLEXREGION */;
}

bool DeviceContext::ExtFloodFill(int, int, COLORREF, int) {
    return false;
}

Point DeviceContext::MoveTo(int x, int y) {
    return std::exchange(m_state.currentPosition, Point{x, y});
}

// --- Measurement ---------------------------------------------------------------

namespace {

// Falls back to the stock system font when no font is selected, so measuring always has one to
// work with.
LogFont selectedFont(const GdiState& s) {
    if (s.font && s.font->font())
        return *s.font->font();
    return *GetStockObject(SYSTEM_FONT)->font();
}

} // namespace

int DeviceContext::DeviceFontHeight(const LogFont& font) const {
    const int pixels = std::clamp(
        SaturatingRound<int>(std::fabs(static_cast<double>(font.height)) * scaleY()), 0, kMaxFontPixels);
    // The sign is kept because GDI reads a positive height as the cell height and a negative one
    // as the character height: -12 at scale 2 gives -24.
    return font.height > 0 ? pixels : -pixels;
}

const FontMetrics& DeviceContext::measuredFont() const {
    LogFont f = selectedFont(m_state);
    const int height = DeviceFontHeight(f);
    // The cache holds one font and checks itself against the current state, so setters need not
    // invalidate it. The returned reference lasts only until another font or height is measured.
    if (!m_measured || m_measured->deviceHeight != height || m_measured->font != f) {
        // Built before f is moved from on the next line.
        FontMetrics metrics(f, height);
        m_measured.reset(new MeasuredFont{std::move(f), height, std::move(metrics)});
    }
    return m_measured->metrics;
}

Size DeviceContext::GetTextExtent(std::string_view text) const {
    const FontMetrics& m = measuredFont();
    double sx = scaleX(), sy = scaleY();
    int w = m.textWidth(text) + m_state.textCharExtra * static_cast<int>(text.size());
    int h = m.textMetrics().height;
    // The total is rounded once, so it can differ from the sum of separately rounded GetCharWidth
    // results.
    return {sx > 0 ? static_cast<int>(std::lround(w / sx)) : 0,
            sy > 0 ? static_cast<int>(std::lround(h / sy)) : 0};
}

bool DeviceContext::GetCharWidth(int first, int last, std::span<int> out) const {
    // Characters are single bytes, and out needs room for the whole range, with first at index 0.
    // On failure nothing is written.
    if (first < 0 || last > 255 || last < first || out.size() < static_cast<std::size_t>(last - first + 1))
        return false;
    const FontMetrics& m = measuredFont();
    double sx = scaleX();
    for (int c = first; c <= last; ++c) {
        int w = m.charWidth(static_cast<unsigned char>(c));
        out[c - first] = sx > 0 ? static_cast<int>(std::lround(w / sx)) : 0;
    }
    return true;
}

bool DeviceContext::GetCharABCWidths(int first, int last, std::span<AbcWidth> out) const {
    if (first < 0 || last > 255 || last < first || out.size() < static_cast<std::size_t>(last - first + 1))
        return false;
    const FontMetrics& m = measuredFont();
    double sx = scaleX();
    auto toLogical = [sx](int v) { return sx > 0 ? static_cast<int>(std::lround(v / sx)) : 0; };
    for (int c = first; c <= last; ++c) {
        AbcWidth abc = m.abcWidth(static_cast<unsigned char>(c));
        out[c - first] = {toLogical(abc.a), static_cast<unsigned>(toLogical(static_cast<int>(abc.b))),
                          toLogical(abc.c)};
    }
    // The widths are written either way; false here says the font has no ABC widths of its own,
    // not that out is untouched.
    return m.hasAbcWidths();
}

TextMetrics DeviceContext::GetTextMetrics() const {
    TextMetrics t = measuredFont().textMetrics();
    double sy = scaleY(), sx = scaleX();
    auto ly = [sy](int v) { return sy > 0 ? static_cast<int>(std::lround(v / sy)) : 0; };
    auto lx = [sx](int v) { return sx > 0 ? static_cast<int>(std::lround(v / sx)) : 0; };
    // Each value is rounded by itself, so sums may not match: at scale 2, ascent 5 and descent 5
    // become 3 and 3, while height 10 becomes 5.
    t.height = ly(t.height);
    t.ascent = ly(t.ascent);
    t.descent = ly(t.descent);
    t.internalLeading = ly(t.internalLeading);
    t.externalLeading = ly(t.externalLeading);
    t.aveCharWidth = lx(t.aveCharWidth);
    t.maxCharWidth = lx(t.maxCharWidth);
    return t;
}

std::string DeviceContext::GetTextFace() const {
    // The name asked for in the selected font, not that of whatever font is used to measure it.
    return selectedFont(m_state).faceName;
}

std::uint8_t DeviceContext::GetTextCharset() const {
    return selectedFont(m_state).charSet;
}

bool DeviceContext::BeginSharedPicture(const std::string&) {
    return true;
}

int DeviceContext::GetDeviceCaps(int index) const {
    switch (index) {
    case LOGPIXELSX:
        return logPixelsX();
    case LOGPIXELSY:
        return logPixelsY();
    case BITSPIXEL:
        return 24;
    case PLANES:
        return 1;
    default:
        // A capability not listed here answers 0.
        return 0;
    }
}

} // namespace gdi
