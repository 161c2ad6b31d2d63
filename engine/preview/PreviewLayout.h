// The Document Viewer's geometry and view state, without any window: where
// the page goes in the full-page and enlarged views, which scroll bars the
// enlarged view needs, how scroll requests move it, and what the zoom and
// view buttons do to the state. The window (PreviewWindow) measures its bars,
// feeds the client size in and draws what this class computes, so the
// arithmetic can be checked pixel by pixel without a screen.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <optional>
#include <string_view>

enum class ScrollOrientation { Horizontal, Vertical };
enum class ScrollAction { LineUp, LineDown, PageUp, PageDown, ThumbReleased, Other };

// Enabled states of "Zoom In" and "Full Page" after a view change.
struct ViewButtons {
    bool zoomIn = true;
    bool fullPage = false;
    friend bool operator==(const ViewButtons&, const ViewButtons&) = default;
};

// The page frame of the full-page view and its drop shadow.
struct PageFrame {
    gdi::Rect frame; // one pixel larger than the page on every side
    std::optional<gdi::Rect> rightShadow;
    std::optional<gdi::Rect> bottomShadow;
};

class PreviewLayout {
public:
    // Fixed sizes the view rectangle is computed with, whatever the bars
    // measure.
    static constexpr int kButtonBarAllowance = 27;
    static constexpr int kStatusBarAllowance = 19;
    static constexpr int kScrollBarWidth = 17;
    static constexpr int kScrollBarReduction = 16;
    static constexpr int kScrollMin = 0;
    static constexpr int kScrollMax = 100;

    void SetClientSize(int width, int height);
    // The measured heights of the button bar and the status bar.
    void SetBarHeights(int buttonBar, int statusBar);
    void SetPercentScreen(float fraction) { m_percentScreen = fraction; }
    // The size of the page shown, in inches.
    void SetPageSize(float widthInches, float heightInches);

    // The client area less the bars and the scroll bars.
    gdi::Rect ViewRect() const;

    // --- Full page ---------------------------------------------------------
    // Fits the page into the client area (updating the fit scale) and
    // returns the rectangle it is played into.
    gdi::Rect FullPageRect();
    static PageFrame FrameAround(const gdi::Rect& page, int shadowWidth);

    // --- Enlarged view -----------------------------------------------------
    // Sizes the page at the zoom and decides the scroll bars; the offsets
    // return to 0.
    void EnterEnlargedView();
    void RemoveScrollBars();
    // The view is enlarged exactly when it has a scroll bar.
    bool isEnlarged() const { return m_hasHScroll || m_hasVScroll; }
    bool hasScrollBar(ScrollOrientation orientation) const;
    gdi::Rect EnlargedPageRect() const;
    // Where a scroll bar goes (meaningful while it exists).
    gdi::Rect ScrollBarRect(ScrollOrientation orientation) const;
    // The square between two scroll bars, when both exist.
    std::optional<gdi::Rect> ScrollCorner() const;

    // Applies a scroll request; returns the scroll bar's new position, or
    // none when the request is ignored. position: the thumb's position.
    std::optional<int> Scroll(ScrollOrientation orientation, ScrollAction action, int position = 0);

    // --- Zoom and view buttons ---------------------------------------------
    // The zoom field's text read as a whole number of percent; text that is
    // not a number gives 0.
    void SetZoomText(std::string_view text);
    // What the zoom field shows.
    int ZoomPercent() const;
    ViewButtons PressZoomIn();
    ViewButtons PressFullPage();
    // A click in the client area.
    ViewButtons Toggle();
    ViewButtons buttons() const { return isEnlarged() ? ViewButtons{false, true} : ViewButtons{true, false}; }

    // Paging with wrap-around (pages numbered 1..count).
    static int NextPage(int current, int count);
    static int PreviousPage(int current, int count);

    // --- State -------------------------------------------------------------
    float zoom() const { return m_zoom; }
    void SetZoom(float zoom) { m_zoom = zoom; }
    float fitScale() const { return m_fitScale; }
    int pixelsPerInch() const { return m_pixelsPerInch; }
    int barHeight() const { return m_barHeight; }
    int statusBarHeight() const { return m_statusBarHeight; }
    int clientWidth() const { return m_clientWidth; }
    int clientHeight() const { return m_clientHeight; }
    int zoomedWidth() const { return m_zoomedWidth; }
    int zoomedHeight() const { return m_zoomedHeight; }
    int visibleWidth() const { return m_visibleWidth; }
    int visibleHeight() const { return m_visibleHeight; }
    int scrollX() const { return m_scrollX; }
    int scrollY() const { return m_scrollY; }

private:
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_barHeight = 24;
    int m_statusBarHeight = kStatusBarAllowance;
    int m_pixelsPerInch = 300;
    float m_pageWidthIn = 8.5f;
    float m_pageHeightIn = 11.0f;
    float m_percentScreen = 0.97f;
    float m_zoom = 1.0f;
    float m_fitScale = 0.0f;
    int m_zoomedWidth = 0;
    int m_zoomedHeight = 0;
    int m_visibleWidth = 0;
    int m_visibleHeight = 0;
    int m_scrollX = 0;
    int m_scrollY = 0;
    bool m_hasHScroll = false;
    bool m_hasVScroll = false;
    int m_vScrollRange = kScrollMax - kScrollMin;
    int m_hScrollRange = kScrollMax - kScrollMin;
    float m_vPageStep = 0.65f;
    float m_hPageStep = 0.65f;
};
