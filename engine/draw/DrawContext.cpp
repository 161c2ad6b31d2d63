// The drawing state and the shape primitives of CDrawContext. Text and
// bitmaps live in their own files beside this one.
#include "engine/draw/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using gdi::DeviceContext;
using gdi::GdiObjectPtr;
using gdi::Point;
using gdi::SelectedObject;

// The bounding box and radial end points of an ellipse, in dots.
struct CDrawContext::EllipseGeometry {
    // The box is half-open as GDI expects it: right and bottom lie one dot beyond the rim, which
    // Ellipse() adds.
    int left = 0, top = 0, right = 0, bottom = 0;
    // Arc and Pie take these two points as the ends of radials from the centre; when both are the
    // same point GDI draws the whole ellipse.
    Point start;
    Point end;
    Point centre;
};

CDrawContext::CDrawContext(DrawVariant variant) : m_variant(variant) {}

CDrawContext::~CDrawContext() = default;

// --- Conversions -----------------------------------------------------------

std::int16_t CDrawContext::ClampToInt16(double value) {
    // NaN has no sensible dot value; treat it as the origin.
    if (std::isnan(value))
        return 0;
    // The clamp comes before the cast because converting an out-of-range double to an integer is
    // undefined. Infinities end at the limits too: 70000 gives 32767, and -3.9 truncates towards
    // zero to -3.
    constexpr double low = std::numeric_limits<std::int16_t>::min();
    constexpr double high = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::trunc(std::clamp(value, low, high)));
}

namespace {

// Dots of an inch value at scale dots per inch. Double precision matches what
// the 80-bit evaluation of the original arithmetic gives for single floats.
std::int16_t InchesToDots(double scale, double inches) {
    return CDrawContext::ClampToInt16(scale * inches);
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

std::int16_t CDrawContext::Dots(float inches) const {
    // At 300 dots per inch and zoom 1, 1.5 inches gives 450 dots; 200 inches would be 60000 and
    // stops at 32767.
    return InchesToDots(static_cast<double>(m_zoom) * m_resolution, inches);
}

std::int16_t CDrawContext::ScaledUnits(int formUnits) const {
    // The resolution plays no part here: 101 form units at zoom 0.5 make 50.5, stored as 50.
    return ClampToInt16(static_cast<double>(formUnits) * m_zoom);
}

// --- Recording -------------------------------------------------------------

gdi::MetafileRecorder* CDrawContext::StartRecording(float widthInches, float heightInches, int resolution) {
    // The old recorder goes first, and m_hdc, which may have pointed at it, is cleared with it.
    // The page size then uses the clamped resolution, the same one Dots() uses, so the window
    // extent and the coordinates agree.
    m_recorder.reset();
    m_hdc = nullptr;
    m_resolution = ClampToInt16(resolution);
    const double scale = static_cast<double>(m_zoom) * m_resolution;
    m_pageWidthDots = InchesToDots(scale, widthInches);
    m_pageHeightDots = InchesToDots(scale, heightInches);

    m_recorder = std::make_unique<gdi::MetafileRecorder>();
    // m_hdc only borrows the recorder; m_recorder owns it. Both must change together, and
    // ResetPageState() needs m_hdc set because it writes to the target.
    m_hdc = m_recorder.get();
    m_hdc->SetWindowOrg(0, 0);
    m_hdc->SetWindowExt(m_pageWidthDots, m_pageHeightDots);
    ResetPageState();
    return m_recorder.get();
}

gdi::Metafile CDrawContext::EndRecording() {
    gdi::Metafile metafile;
    if (m_recorder)
        metafile = m_recorder->Close();
    // Close() has to run before this, since the metafile comes out of the recorder. With no open
    // recording the default-constructed metafile is returned.
    m_recorder.reset();
    m_hdc = nullptr;
    return metafile;
}

bool CDrawContext::OutsidePage(double x1, double y1, double x2, double y2) const {
    const double scale = static_cast<double>(m_zoom) * m_resolution;
    // Only a recording has a page size; on an owner's target the stored one is left from an
    // earlier page, so nothing is ruled out. The negated comparison also stops a zero or NaN scale
    // before the division.
    if (!m_recorder || !(scale > 0.0))
        return false;
    // The page is turned back from dots to inches. The comparisons are strict, so touching the
    // edge counts as inside: on a page 2550 dots wide at 300 per inch, a box from 8.5 to 9 is kept
    // and one from 8.6 to 9 is outside.
    const double width = m_pageWidthDots / scale, height = m_pageHeightDots / scale;
    return std::max(x1, x2) < 0.0 || std::max(y1, y2) < 0.0 || std::min(x1, x2) > width ||
           std::min(y1, y2) > height;
}

void CDrawContext::SetTarget(gdi::DeviceContext* dc, int resolution) {
    // Any recorder is destroyed here, so dc must not be the context of this object's own open
    // recording. Colours, line weight and background mode keep their values and are not sent to
    // the new target.
    m_recorder.reset();
    m_hdc = dc;
    m_resolution = ClampToInt16(resolution);
    // The cached colour describes the previous target; keeping it could make a needed colour
    // change look redundant.
    m_cachedTextColor.reset();
}

// Needs a target. Only the background mode, line weight and line colour return to defaults; face,
// edge and background colours and the pattern carry over from page to page.
void CDrawContext::ResetPageState() {
    m_bkMode = gdi::TRANSPARENT;
    m_hdc->SetBkMode(gdi::TRANSPARENT);
    m_lineWeight = 1;
    m_lineColor = gdi::RGB(0, 0, 0);
    m_cachedTextColor.reset();
}

// --- State -----------------------------------------------------------------

void CDrawContext::SetBackColor(gdi::COLORREF color) {
    // The colour is kept even with no target, because AfterFill() and RestoreBackground() send it
    // again later.
    m_backColor = color;
    if (m_hdc)
        m_hdc->SetBkColor(color);
}

void CDrawContext::SetBkMode(int mode) {
    m_bkMode = mode == gdi::OPAQUE ? gdi::OPAQUE : gdi::TRANSPARENT;
    if (m_hdc)
        m_hdc->SetBkMode(m_bkMode);
}

void CDrawContext::SetLineWeightInches(float inches) {
    // Uses the resolution without the zoom, unlike Dots(): 0.05 inch at 300 dots per inch is 15
    // dots at any zoom.
    m_lineWeight = InchesToDots(m_resolution, inches);
}

void CDrawContext::SetFormLineWeight(int formUnits) {
    m_lineWeight = ScaledUnits(formUnits);
}

void CDrawContext::MoveCursorTo(int x, int y) {
    if (!isDesigner())
        return;
    m_cursorX = ClampToInt16(x);
    m_cursorY = ClampToInt16(y);
}

// --- Pens, brushes and the fill rule --------------------------------------

GdiObjectPtr CDrawContext::MakeLinePen() const {
    // A weight that truncated to 0 still draws, as GDI makes a pen of width 0 one pixel wide.
    return gdi::CreatePen(gdi::PS_SOLID, m_lineWeight, m_lineColor);
}

namespace {

bool IsHatchStyle(int pattern) {
    return pattern >= gdi::HS_HORIZONTAL && pattern <= gdi::HS_DIAGCROSS;
}

} // namespace

GdiObjectPtr CDrawContext::MakeFillBrush(gdi::COLORREF color, int hatch) const {
    // A pattern that names no hatch style fills solid: a hatch brush that
    // cannot be made would leave whatever brush was current doing the fill.
    return IsHatchStyle(hatch) ? gdi::CreateHatchBrush(hatch, color) : gdi::CreateSolidBrush(color);
}

bool CDrawContext::PolygonWith(std::span<const Point> points, gdi::COLORREF penColor,
                               gdi::COLORREF brushColor, int hatch) {
    // The inner scope ends before AfterFill(), so the pen and brush are already deselected there.
    // Callers may hold their own pen and brush selected meanwhile; these guards put them back. The
    // caller checks m_hdc.
    bool drawn = false;
    {
        SelectedObject pen(*m_hdc, gdi::CreatePen(gdi::PS_SOLID, m_lineWeight, penColor));
        SelectedObject brush(*m_hdc, MakeFillBrush(brushColor, hatch));
        drawn = m_hdc->Polygon(points);
    }
    AfterFill();
    return drawn;
}

// The guards have put the previous pen back; the background colour is left
// at m_backColor so hatches drawn directly on the context afterwards match.
void CDrawContext::AfterFill() {
    m_hdc->SetBkColor(m_backColor);
}

void CDrawContext::RestoreBackground() {
    // Fuller than AfterFill(): the 3-D shapes switch the target to opaque without touching
    // m_bkMode, so the mode must be put back as well as the colour.
    m_hdc->SetBkMode(m_bkMode);
    m_hdc->SetBkColor(m_backColor);
}

// --- Lines and boxes --------------------------------------------------------

int CDrawContext::DrawLine(float x1, float y1, float x2, float y2) {
    if (!m_hdc)
        return 0;
    SelectedObject pen(*m_hdc, MakeLinePen());
    m_hdc->MoveTo(Dots(x1), Dots(y1));
    return m_hdc->LineTo(Dots(x2), Dots(y2)) ? 1 : 0;
}

namespace {

// Four segments round the rectangle from its first corner, stopping at the
// first that fails.
bool TraceBox(DeviceContext& dc, int left, int top, int right, int bottom) {
    // GDI's LineTo leaves out its end point, so each corner is drawn by the segment starting
    // there, and the fourth segment returns to the first corner to close the box.
    dc.MoveTo(left, top);
    return dc.LineTo(right, top) && dc.LineTo(right, bottom) && dc.LineTo(left, bottom) &&
           dc.LineTo(left, top);
}

} // namespace

int CDrawContext::DrawBox(float x1, float y1, float x2, float y2) {
    if (!m_hdc)
        return 0;
    SelectedObject pen(*m_hdc, MakeLinePen());
    return TraceBox(*m_hdc, Dots(x1), Dots(y1), Dots(x2), Dots(y2)) ? 1 : 0;
}

int CDrawContext::FillRectangle(float x1, float y1, float x2, float y2) {
    if (!m_hdc)
        return 0;
    const int left = Dots(x1), top = Dots(y1), right = Dots(x2), bottom = Dots(y2);
    // Drawn as a polygon, so the outline runs exactly through the four corners and needs no extra
    // dot at the right and bottom, as Rectangle does.
    const Point corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    return PolygonWith(corners, m_edgeColor, m_faceColor, m_pattern) ? 1 : 0;
}

int CDrawContext::FillPolygon(const float* xy, int count) {
    // count is in points, not floats, so xy must hold 2 x count values; point 1 is read from xy[2]
    // and xy[3].
    if (!m_hdc || !xy || count <= 0)
        return 0;
    std::vector<Point> vertices(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        vertices[static_cast<std::size_t>(i)] = {Dots(xy[2 * i]), Dots(xy[2 * i + 1])};
    return PolygonWith(vertices, m_edgeColor, m_faceColor, m_pattern) ? 1 : 0;
}

// --- The circle family ------------------------------------------------------

CDrawContext::EllipseGeometry CDrawContext::Ellipse(float x, float y, float radius, float aspect,
                                                    float startAngle, float endAngle) const {
    const double scale = static_cast<double>(m_zoom) * m_resolution;
    // aspect scales only the vertical radius. With centre (2, 2), radius 1 and aspect 0.5 at 300
    // dots per inch, the box is (300, 450) to (901, 751).
    const double cx = x, cy = y, r = radius, ry = static_cast<double>(radius) * aspect;
    auto pointAt = [&](float angle) {
        // The sign of an angle is dropped, so -90 means 90. Page y grows downwards, so subtracting
        // the sine makes angles run anticlockwise from the right: 0 is the rightmost point, 90 the
        // top.
        const double t = Radians(std::fabs(static_cast<double>(angle)));
        return Point{InchesToDots(scale, cx + r * std::cos(t)), InchesToDots(scale, cy - ry * std::sin(t))};
    };
    EllipseGeometry geometry;
    geometry.left = InchesToDots(scale, cx - r);
    geometry.top = InchesToDots(scale, cy - ry);
    geometry.right = InchesToDots(scale, cx + r) + 1;
    geometry.bottom = InchesToDots(scale, cy + ry) + 1;
    geometry.start = pointAt(startAngle);
    geometry.end = pointAt(endAngle);
    geometry.centre = {InchesToDots(scale, cx), InchesToDots(scale, cy)};
    return geometry;
}

int CDrawContext::DrawCircle(float x, float y, float radius, float aspect, float startAngle, float endAngle) {
    if (!m_hdc)
        return 0;
    const EllipseGeometry e = Ellipse(x, y, radius, aspect, startAngle, endAngle);
    SelectedObject pen(*m_hdc, MakeLinePen());
    const bool drawn = m_hdc->Arc(e.left, e.top, e.right, e.bottom, e.start.x, e.start.y, e.end.x, e.end.y);
    // Takes effect in the designer only, where the text cursor ends at the centre.
    MoveCursorTo(e.centre.x, e.centre.y);
    return drawn ? 1 : 0;
}

int CDrawContext::DrawPieOutline(float x, float y, float radius, float aspect, float startAngle,
                                 float endAngle) {
    if (!m_hdc)
        return 0;
    const EllipseGeometry e = Ellipse(x, y, radius, aspect, startAngle, endAngle);
    SelectedObject pen(*m_hdc, MakeLinePen());
    const bool drawn = m_hdc->Arc(e.left, e.top, e.right, e.bottom, e.start.x, e.start.y, e.end.x, e.end.y);
    // Arc neither uses nor moves the current position, so each radius starts with its own move to
    // the centre. The return value reports the arc alone.
    for (const Point& rim : {e.start, e.end}) {
        m_hdc->MoveTo(e.centre.x, e.centre.y);
        m_hdc->LineTo(rim.x, rim.y);
    }
    return drawn ? 1 : 0;
}

int CDrawContext::FillCircle(float x, float y, float radius, float aspect, float startAngle, float endAngle) {
    if (!m_hdc)
        return 0;
    const EllipseGeometry e = Ellipse(x, y, radius, aspect, startAngle, endAngle);
    // Filled circles always hatch forward-diagonally, whatever the hatch style.
    const int hatch = IsHatchStyle(m_pattern) ? gdi::HS_FDIAGONAL : -1;
    // The pie's outline takes the edge colour, not the line colour. The background mode is left as
    // it is on the target, so it decides whether the gaps between hatch lines are filled.
    SelectedObject pen(*m_hdc, gdi::CreatePen(gdi::PS_SOLID, m_lineWeight, m_edgeColor));
    SelectedObject brush(*m_hdc, MakeFillBrush(m_faceColor, hatch));
    return m_hdc->Pie(e.left, e.top, e.right, e.bottom, e.start.x, e.start.y, e.end.x, e.end.y) ? 1 : 0;
}

// --- 3-D shapes -------------------------------------------------------------

int CDrawContext::DrawThreeDBar(float x, float y, float width, float height, float angle) {
    if (!m_hdc)
        return 0;
    bool drawn = false;
    {
        SelectedObject pen(*m_hdc, gdi::CreatePen(gdi::PS_SOLID, 1, m_faceColor));
        SelectedObject brush(*m_hdc, MakeFillBrush(m_faceColor, m_pattern));
        // Opaque mode must be set before the rectangle, so that the gaps of a hatched face are
        // filled with the background colour.
        m_hdc->SetBkMode(gdi::OPAQUE);
        m_hdc->SetBkColor(m_backColor);
        // (x, y) is the bar's bottom-left corner and height runs upwards. GDI leaves out the right
        // and bottom edges of a rectangle, hence the extra dot on each.
        drawn = m_hdc->Rectangle(Dots(x), Dots(y - height), Dots(x + width) + 1, Dots(y) + 1);

        const double t = m_threeDThickness;
        // The depth offset, in inches: thickness 0.2 at 45 degrees moves the back face about 0.141
        // right and 0.141 up.
        const float dx = static_cast<float>(t * std::cos(Radians(angle)));
        const float dy = static_cast<float>(t * std::sin(Radians(angle)));
        const float top = y - height;
        // One six-cornered outline covers the top and right side together: along the back from top
        // left to bottom right, then to the front's bottom right, up, and left along its top edge.
        const Point depth[] = {
            {Dots(x + dx), Dots(top - dy)},       {Dots(x + width + dx), Dots(top - dy)},
            {Dots(x + width + dx), Dots(y - dy)}, {Dots(x + width), Dots(y)},
            {Dots(x + width), Dots(top)},         {Dots(x), Dots(top)},
        };
        PolygonWith(depth, m_edgeColor, m_edgeColor, -1);
    }
    RestoreBackground();
    return drawn ? 1 : 0;
}

int CDrawContext::DrawThreeDPie(float x, float y, float radius, float aspect, float startAngle,
                                float endAngle) {
    if (!m_hdc)
        return 0;
    const float t = m_threeDThickness;
    // Includes the zoom, so dividing dots by it undoes Dots() and gives the rim in inches again,
    // ready for adding the thickness.
    const float resolution = static_cast<float>(m_resolution) * m_zoom;
    // A side wall joins the rim point at angle u to the centre, down through
    // the thickness, and back up to the rim.
    auto wall = [&](float u) {
        const Point rim = Ellipse(x, y, radius, aspect, u, u).start;
        const float rimX = static_cast<float>(rim.x) / resolution;
        const float rimY = static_cast<float>(rim.y) / resolution;
        const Point corners[] = {{Dots(rimX), Dots(rimY)},
                                 {Dots(x), Dots(y)},
                                 {Dots(x), Dots(y + t)},
                                 {Dots(rimX), Dots(rimY + t)}};
        PolygonWith(corners, m_edgeColor, m_edgeColor, -1);
    };

    {
        // Painted from back to front: the underside shifted down by the thickness, then the walls,
        // and last the top face, which covers what lies beneath it. Changing the order would leave
        // hidden parts showing.
        const EllipseGeometry under = Ellipse(x, y + t, radius, aspect, startAngle, endAngle);
        SelectedObject pen(*m_hdc, gdi::CreatePen(gdi::PS_SOLID, 1, m_edgeColor));
        SelectedObject brush(*m_hdc, gdi::CreateSolidBrush(m_edgeColor));
        m_hdc->Pie(under.left, under.top, under.right, under.bottom, under.start.x, under.start.y,
                   under.end.x, under.end.y);
        wall(startAngle);
        wall(endAngle);
    }
    // The walls at the ellipse's horizontal extremes show when the pie
    // spans them; a pie that crosses 0 degrees always shows the one at 0.
    if (endAngle > startAngle) {
        // A pie from 90 to 270 passes 180 and gets this wall.
        if (startAngle < 180.0f && 180.0f < endAngle)
            wall(180.0f);
    } else {
        // Here the pie wraps past 0, or is whole when the angles are equal. From 300 to 45 it
        // misses 180 and gets only the wall at 0; from 200 to 190 it gets both. These tests take
        // the angles as given, signs included.
        if (startAngle < 180.0f || endAngle > 180.0f)
            wall(180.0f);
        wall(0.0f);
    }

    bool drawn = false;
    {
        const EllipseGeometry top = Ellipse(x, y, radius, aspect, startAngle, endAngle);
        SelectedObject pen(*m_hdc, gdi::CreatePen(gdi::PS_SOLID, 1, m_faceColor));
        SelectedObject brush(*m_hdc, MakeFillBrush(m_faceColor, m_pattern));
        m_hdc->SetBkColor(m_backColor);
        m_hdc->SetBkMode(gdi::OPAQUE);
        // Only the top face decides the return value; failures of the underside and walls are not
        // reported.
        drawn = m_hdc->Pie(top.left, top.top, top.right, top.bottom, top.start.x, top.start.y, top.end.x,
                           top.end.y);
    }
    RestoreBackground();
    return drawn ? 1 : 0;
}

// --- Designer shapes (form units) -------------------------------------------

int CDrawContext::DrawFormLine(int x1, int y1, int x2, int y2) {
    if (!m_hdc)
        return 0;
    SelectedObject pen(*m_hdc, MakeLinePen());
    m_hdc->MoveTo(ScaledUnits(x1), ScaledUnits(y1));
    const bool drawn = m_hdc->LineTo(ScaledUnits(x2), ScaledUnits(y2));
    // The cursor moves even when the line could not be drawn.
    MoveCursorTo(ScaledUnits(x2), ScaledUnits(y2));
    return drawn ? 1 : 0;
}

int CDrawContext::DrawFormBox(int left, int top, int right, int bottom) {
    if (!m_hdc)
        return 0;
    SelectedObject pen(*m_hdc, MakeLinePen());
    const bool drawn =
        TraceBox(*m_hdc, ScaledUnits(left), ScaledUnits(top), ScaledUnits(right), ScaledUnits(bottom));
    MoveCursorTo(ScaledUnits(left), ScaledUnits(top));
    return drawn ? 1 : 0;
}

int CDrawContext::FillFormRectangle(int left, int top, int right, int bottom, int hatch) {
    if (!m_hdc)
        return 0;
    // Outline and fill share the line colour, the designer's single colour. Unlike the line and
    // box, this shape leaves the text cursor alone.
    SelectedObject pen(*m_hdc, MakeLinePen());
    SelectedObject brush(*m_hdc, MakeFillBrush(m_lineColor, hatch));
    m_hdc->SetBkMode(gdi::OPAQUE);
    // With right at 100 and zoom 1.5 the edge passed is 151, so the last column drawn is 150.
    const bool drawn = m_hdc->Rectangle(ScaledUnits(left), ScaledUnits(top), ScaledUnits(right) + 1,
                                        ScaledUnits(bottom) + 1);
    // Set on the target directly; m_bkMode is neither read nor changed.
    m_hdc->SetBkMode(gdi::TRANSPARENT);
    return drawn ? 1 : 0;
}
