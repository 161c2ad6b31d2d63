/*
 * Turns client size, bar heights, page size in inches and zoom into pixel rectangles, and keeps
 * the scroll state of the enlarged view. The setters store inputs and recompute nothing, so
 * FullPageRect or EnterEnlargedView has to run after them. FullPageRect leaves behind the fit
 * scale, which PressZoomIn and Toggle compare with the zoom to decide whether to enlarge.
 * EnterEnlargedView then fixes the zoomed and visible sizes and the scroll bar flags on which
 * Scroll and the rectangle methods rely.
 */
#include "engine/preview/PreviewLayout.h"

#include "platform/gdi/Saturate.h"
#include "platform/ui/DataExchange.h"

#include <algorithm>

namespace {

int Truncate(double value) {
    return gdi::TruncateToPixels(value);
}

// One axis of the enlarged view, as the scroll arithmetic sees it.
struct ScrollAxis {
    // A reference to m_scrollX or m_scrollY, so a write through the axis moves the view itself.
    int& offset;
    int pageLength;    // P: the zoomed page
    int visibleLength; // V
    int range;
    float pageStep;
};

} // namespace

void PreviewLayout::SetClientSize(int width, int height) {
    m_clientWidth = width;
    m_clientHeight = height;
}

void PreviewLayout::SetBarHeights(int buttonBar, int statusBar) {
    m_barHeight = buttonBar;
    m_statusBarHeight = statusBar;
}

void PreviewLayout::SetPageSize(float widthInches, float heightInches) {
    m_pageWidthIn = widthInches;
    m_pageHeightIn = heightInches;
}

// Works from the fixed allowances, not the measured bars: a 1000 x 843 client with both scroll
// bars gives {0, 27, 983, 808}.
gdi::Rect PreviewLayout::ViewRect() const {
    gdi::Rect view{0, kButtonBarAllowance, m_clientWidth, m_clientHeight - kStatusBarAllowance};
    if (m_hasVScroll)
        view.right -= kScrollBarWidth;
    if (m_hasHScroll)
        view.bottom -= kScrollBarReduction;
    return view;
}

gdi::Rect PreviewLayout::FullPageRect() {
    const int cw = m_clientWidth;
    const int ch = m_clientHeight - m_barHeight - m_statusBarHeight - 2;
    const double ppi = m_pixelsPerInch;
    const double pageW = m_pageWidthIn;
    const double pageH = m_pageHeightIn;
    // A degenerate page or client area fits nothing; the scale stays 0 so
    // that "Zoom In" always enlarges.
    if (cw <= 0 || ch <= 0 || pageW <= 0.0 || pageH <= 0.0) {
        m_fitScale = 0.0f;
    } else if (static_cast<double>(cw) / ch > pageW / pageH) {
        // The client is relatively wider than the page, so height is the limit. An 8.5 x 11 page
        // at 300 ppi with ch 798 gives 0.97 / 3300 * 798, about 0.2346.
        m_fitScale = static_cast<float>(m_percentScreen / (ppi * pageH) * ch);
    } else {
        m_fitScale = static_cast<float>(m_percentScreen / (ppi * pageW) * cw);
    }
    // The resolution cancels out here: along the limiting axis the page takes m_percentScreen of
    // the client, whatever the pixels per inch.
    const double scaledW = ppi * pageW * m_fitScale;
    const double scaledH = ppi * pageH * m_fitScale;
    gdi::Rect page;
    page.top = Truncate(ch - scaledH) / 2 + m_barHeight;
    page.bottom = page.top + Truncate(scaledH) + 2;
    page.left = Truncate(cw - scaledW) / 2;
    page.right = page.left + Truncate(scaledW) + 1;
    return page;
}

PageFrame PreviewLayout::FrameAround(const gdi::Rect& page, int shadowWidth) {
    PageFrame result;
    result.frame = {page.left - 1, page.top - 1, page.right + 1, page.bottom + 1};
    if (shadowWidth > 0) {
        const gdi::Rect& f = result.frame;
        const int s = shadowWidth;
        // Each shadow is shifted by s along its edge. The two overlap in the s by s square at the
        // lower right, which is harmless with one solid colour.
        result.rightShadow = gdi::Rect{f.right, f.top + s, f.right + s, f.bottom + s};
        result.bottomShadow = gdi::Rect{f.left + s, f.bottom, f.right + s, f.bottom + s};
    }
    return result;
}

void PreviewLayout::EnterEnlargedView() {
    // Flags left from an earlier view must go first, because the tests below only ever set them.
    RemoveScrollBars();
    m_zoomedWidth = Truncate(static_cast<double>(m_pixelsPerInch) * m_pageWidthIn * m_zoom);
    m_zoomedHeight = Truncate(static_cast<double>(m_pixelsPerInch) * m_pageHeightIn * m_zoom);

    m_visibleHeight = m_clientHeight - m_barHeight - m_statusBarHeight;
    const int availableWidth = m_clientWidth - kScrollBarReduction;
    // Width is decided before height because a horizontal bar takes 16 pixels of visible height,
    // which can itself make the vertical bar necessary.
    if (availableWidth < m_zoomedWidth) {
        m_hasHScroll = true;
        m_hScrollRange = kScrollMax - kScrollMin;
        m_visibleHeight -= kScrollBarReduction;
    }
    m_visibleWidth = m_clientWidth - 1;
    m_scrollX = 0;
    m_scrollY = 0;
    if (m_visibleHeight < m_zoomedHeight) {
        m_hasVScroll = true;
        m_vScrollRange = kScrollMax - kScrollMin;
        m_visibleWidth = ScrollBarRect(ScrollOrientation::Vertical).left - 1;
    }
}

void PreviewLayout::RemoveScrollBars() {
    m_hasHScroll = false;
    m_hasVScroll = false;
}

bool PreviewLayout::hasScrollBar(ScrollOrientation orientation) const {
    return orientation == ScrollOrientation::Horizontal ? m_hasHScroll : m_hasVScroll;
}

gdi::Rect PreviewLayout::EnlargedPageRect() const {
    // A positive offset moves the page up and left. Unscrolled, its top row lies one pixel under
    // the button bar.
    const int top = m_barHeight - 1 - m_scrollY;
    return {-m_scrollX, top, m_zoomedWidth - m_scrollX, top + m_zoomedHeight};
}

gdi::Rect PreviewLayout::ScrollBarRect(ScrollOrientation orientation) const {
    const int bottom = m_clientHeight - m_statusBarHeight;
    if (orientation == ScrollOrientation::Vertical) {
        const int barBottom = m_hasHScroll ? bottom - kScrollBarWidth : bottom;
        return {m_clientWidth - kScrollBarWidth, m_barHeight, m_clientWidth, barBottom};
    }
    const int barRight = m_hasVScroll ? m_clientWidth - kScrollBarWidth : m_clientWidth;
    return {0, bottom - kScrollBarWidth, barRight, bottom};
}

// Both bars stop 17 pixels short when they coexist, leaving this square uncovered; a single bar
// runs the full length.
std::optional<gdi::Rect> PreviewLayout::ScrollCorner() const {
    if (!m_hasHScroll || !m_hasVScroll)
        return std::nullopt;
    const int bottom = m_clientHeight - m_statusBarHeight;
    return gdi::Rect{m_clientWidth - kScrollBarWidth, bottom - kScrollBarWidth, m_clientWidth, bottom};
}

// A request at the end of the travel still returns a position. None comes back only for a missing
// bar or ScrollAction::Other, and the window then puts the thumb back at the bar's value.
std::optional<int> PreviewLayout::Scroll(ScrollOrientation orientation, ScrollAction action, int position) {
    if (!hasScrollBar(orientation))
        return std::nullopt;
    ScrollAxis axis =
        orientation == ScrollOrientation::Vertical
            ? ScrollAxis{m_scrollY, m_zoomedHeight, m_visibleHeight, m_vScrollRange, m_vPageStep}
            : ScrollAxis{m_scrollX, m_zoomedWidth, m_visibleWidth, m_hScrollRange, m_hPageStep};
    const int P = axis.pageLength;
    const int V = axis.visibleLength;
    // Keeps the line step V / R from dividing by zero.
    const int R = axis.range > 0 ? axis.range : 1;
    // A horizontal bar can exist while the whole width is visible (the bar
    // is decided on the width less 16): there is then nothing to scroll, and
    // the offset must not go negative.
    const int maxOffset = std::max(0, P - V);
    int& offset = axis.offset;
    // Captures offset by reference, so it must be called after the move to report the new place.
    auto positionFor = [&](int scale) {
        return maxOffset > 0 ? Truncate(static_cast<double>(offset) / maxOffset * scale) : 0;
    };

    switch (action) {
    case ScrollAction::LineUp:
        if (offset > 0)
            offset = std::max(0, offset - V / R);
        return positionFor(kScrollMax);
    case ScrollAction::LineDown:
        if (P >= V + offset)
            offset = std::min(maxOffset, offset + V / R);
        return positionFor(kScrollMax);
    case ScrollAction::PageUp:
        offset = std::max(0, offset - Truncate(V * static_cast<double>(axis.pageStep)));
        return positionFor(R);
    case ScrollAction::PageDown:
        // With P 3300 and V 784 the limit is 2516; one page down from 0 moves 509 pixels and puts
        // the thumb at 20.
        offset = std::min(maxOffset, offset + Truncate(V * static_cast<double>(axis.pageStep)));
        return positionFor(R);
    case ScrollAction::ThumbReleased:
        offset = Truncate(static_cast<double>(maxOffset) / kScrollMax * position);
        // The thumb stays where it was dropped. Recomputing could shift it: position 30 of a 2516
        // limit gives offset 754, which converts back to 29.
        return position;
    case ScrollAction::Other:
        break;
    }
    return std::nullopt;
}

void PreviewLayout::SetZoomText(std::string_view text) {
    const std::optional<std::int16_t> percent = ui::ParseInt16(text);
    m_zoom = static_cast<float>(percent.value_or(0) * 0.01);
}

int PreviewLayout::ZoomPercent() const {
    // The half rounds to nearest: 29 percent is stored as slightly less than 0.29 and would
    // otherwise show as 28.
    return Truncate(m_zoom * 100.0 + 0.5);
}

ViewButtons PreviewLayout::PressZoomIn() {
    // A zoom at or below the fit scale would not enlarge the page, so it is reset to 100 percent
    // and the full page stays. Larger zooms are capped at 100 percent.
    if (m_zoom > m_fitScale) {
        m_zoom = std::min(m_zoom, 1.0f);
        EnterEnlargedView();
        return {false, true};
    }
    m_zoom = 1.0f;
    RemoveScrollBars();
    return {true, false};
}

ViewButtons PreviewLayout::PressFullPage() {
    RemoveScrollBars();
    return {true, false};
}

// Unlike PressZoomIn, this leaves the zoom untouched; if it does not exceed the fit scale, a click
// on the full page changes nothing.
ViewButtons PreviewLayout::Toggle() {
    if (isEnlarged())
        RemoveScrollBars();
    else if (m_zoom > m_fitScale)
        EnterEnlargedView();
    return buttons();
}

// A current page outside 1..count restarts at 1, and an empty document gives 0, which the window
// treats as no page.
int PreviewLayout::NextPage(int current, int count) {
    if (count < 1)
        return 0;
    return current >= count || current < 1 ? 1 : current + 1;
}

// Out-of-range pages go to the last one: with 3 pages, both 1 and 5 lead to 3.
int PreviewLayout::PreviousPage(int current, int count) {
    if (count < 1)
        return 0;
    return current <= 1 || current > count ? count : current - 1;
}
