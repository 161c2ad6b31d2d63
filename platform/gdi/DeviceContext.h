// The device context: GDI state plus the Win16 drawing operations.
//
// DeviceContext keeps the state every back end shares (mapping, current
// position, selected objects, colours and modes) and the logical-to-device
// transform. Back ends derive from it:
//   - PainterDevice paints through QPainter onto an image, a PDF or a printer;
//   - MetafileRecorder writes each call as a Windows metafile record;
//   - an information context only measures.
// Coordinates passed to the operations are logical units (16-bit in the
// metafile format); a back end that paints converts them with LPtoDP.
//
// Method names follow the Win16 API on purpose: the algorithms above this
// layer are written as GDI programs and should read like them.
#pragma once

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gdi {

class Dib;
class FontMetrics;

struct GdiState {
    int mapMode = MM_TEXT;
    Point windowOrg;
    Size windowExt{1, 1};
    Point viewportOrg;
    Size viewportExt{1, 1};
    Point currentPosition;

    GdiObjectPtr pen;
    GdiObjectPtr brush;
    GdiObjectPtr font;
    GdiObjectPtr bitmap; // memory contexts only

    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchBltMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    int textAlign = TA_TOP | TA_LEFT;
    int textCharExtra = 0;
    int justifyBreakExtra = 0; // SetTextJustification
    int justifyBreakCount = 0;
    std::optional<Rect> clipRect; // device coordinates; none = no clipping
    std::vector<Rect> clipHoles;  // device rectangles cut out of the clip (ExcludeClipRect)
};

class DeviceContext {
public:
    DeviceContext();
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    const GdiState& state() const { return m_state; }

    // --- Mapping -----------------------------------------------------------
    virtual int SetMapMode(int mode);
    virtual Point SetWindowOrg(int x, int y);
    virtual Size SetWindowExt(int cx, int cy);
    virtual Point SetViewportOrg(int x, int y);
    virtual Size SetViewportExt(int cx, int cy);
    virtual Point OffsetWindowOrg(int dx, int dy);
    virtual Point OffsetViewportOrg(int dx, int dy);
    virtual Size ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    virtual Size ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    int GetMapMode() const { return m_state.mapMode; }

    // Logical to device and back, with GDI's rounding.
    Point LPtoDP(Point p) const;
    Point DPtoLP(Point p) const;
    // Device length of a logical length along x / y (pen widths, font heights).
    double scaleX() const;
    double scaleY() const;
    // The font's LOGFONT height in device pixels, sign kept (negative: the
    // character height, positive: the cell height), bounded to
    // +-kMaxFontPixels (FontMapper.h) whatever the height and the mapping.
    int DeviceFontHeight(const LogFont& font) const;

    // --- Attributes --------------------------------------------------------
    virtual COLORREF SetTextColor(COLORREF color);
    virtual COLORREF SetBkColor(COLORREF color);
    virtual int SetBkMode(int mode);
    virtual int SetROP2(int rop);
    virtual int SetStretchBltMode(int mode);
    virtual int SetPolyFillMode(int mode);
    virtual int SetTextAlign(int flags);
    virtual int SetTextCharacterExtra(int extra);
    virtual bool SetTextJustification(int breakExtra, int breakCount);
    COLORREF GetTextColor() const { return m_state.textColor; }
    COLORREF GetBkColor() const { return m_state.bkColor; }
    int GetBkMode() const { return m_state.bkMode; }
    int GetROP2() const { return m_state.rop2; }
    int GetTextAlign() const { return m_state.textAlign; }
    Point GetCurrentPosition() const { return m_state.currentPosition; }

    // --- Objects -----------------------------------------------------------
    // Returns the object previously selected of the same kind (may be null on
    // a fresh recording context). Selecting null does nothing and returns null.
    virtual GdiObjectPtr SelectObject(const GdiObjectPtr& object);
    // Tells the context the object is gone (a recording writes DeleteObject).
    // Stock objects are never deleted.
    virtual bool DeleteObject(const GdiObjectPtr& object);

    // --- State stack -------------------------------------------------------
    virtual int SaveDC();
    virtual bool RestoreDC(int saved); // saved < 0: relative, as GDI
    virtual int IntersectClipRect(int left, int top, int right, int bottom);
    virtual int ExcludeClipRect(int left, int top, int right, int bottom);

    // --- Drawing -----------------------------------------------------------
    virtual Point MoveTo(int x, int y); // returns the previous position
    virtual bool LineTo(int x, int y) = 0;
    virtual bool Polyline(std::span<const Point> points) = 0;
    virtual bool Polygon(std::span<const Point> points) = 0;
    virtual bool PolyPolygon(std::span<const std::vector<Point>> polygons) = 0;
    virtual bool Rectangle(int left, int top, int right, int bottom) = 0;
    virtual bool RoundRect(int left, int top, int right, int bottom, int cornerW, int cornerH) = 0;
    virtual bool Ellipse(int left, int top, int right, int bottom) = 0;
    // Arc, Pie and Chord run counter-clockwise from the radial through
    // (xStart, yStart) to the radial through (xEnd, yEnd).
    virtual bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                     int yEnd) = 0;
    virtual bool Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                     int yEnd) = 0;
    virtual bool Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                       int yEnd) = 0;
    virtual bool SetPixel(int x, int y, COLORREF color) = 0;
    virtual bool PatBlt(int x, int y, int width, int height, std::uint32_t rop) = 0;
    // Fills with the brush from (x, y): up to a border of the colour
    // (FLOODFILLBORDER) or across the area of the colour (FLOODFILLSURFACE).
    // Only targets whose pixels can be read do it; the others return false.
    virtual bool ExtFloodFill(int x, int y, COLORREF color, int type);

    // Text is 8 bits a character in the code page of the selected font's
    // character set (1252 for ANSI and DEFAULT, as stored in the files).
    virtual bool TextOut(int x, int y, std::string_view text) = 0;
    // Text some characters of which no code page holds: bytes is its nearest
    // form in the selected font's character set, utf8 the characters
    // themselves. A device that can draw them does; a recording keeps both;
    // any other device draws the bytes.
    virtual bool TextOutCharacters(int x, int y, std::string_view utf8, std::string_view bytes) {
        (void)utf8;
        return TextOut(x, y, bytes);
    }
    // dx: advance of each character in logical units (may be empty).
    virtual bool ExtTextOut(int x, int y, int options, const Rect* rect, std::string_view text,
                            std::span<const int> dx) = 0;

    // Blits from another (memory) context that has a bitmap selected.
    virtual bool BitBlt(int x, int y, int width, int height, DeviceContext& source, int xSrc, int ySrc,
                        std::uint32_t rop) = 0;
    virtual bool StretchBlt(int x, int y, int width, int height, DeviceContext& source, int xSrc, int ySrc,
                            int srcWidth, int srcHeight, std::uint32_t rop) = 0;
    virtual bool StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
                               int srcHeight, const Dib& dib, std::uint32_t rop) = 0;

    // --- Measurement (logical units, selected font) -----------------------
    virtual Size GetTextExtent(std::string_view text) const;
    // widths of character codes first..last into out (out.size() >= count)
    virtual bool GetCharWidth(int first, int last, std::span<int> out) const;
    // false when the font has no ABC widths (then all bearings are 0)
    virtual bool GetCharABCWidths(int first, int last, std::span<AbcWidth> out) const;
    virtual TextMetrics GetTextMetrics() const;
    virtual std::string GetTextFace() const;
    // GetTextCharset: the character set of the selected font.
    std::uint8_t GetTextCharset() const;
    virtual int GetDeviceCaps(int index) const;

    // The device rectangle drawing can reach: the clip within the target's
    // pixels. None when the context has no pixels of its own to bound it (a
    // recording, a vector page that keeps what falls off it).
    virtual std::optional<Rect> DeviceClipBox() const { return std::nullopt; }

    // A picture that many pages show alike, known by key (what it is and
    // where it goes): true when the caller is to play it now and then call
    // EndSharedPicture; false when the target has placed the copy it kept
    // from an earlier page. Targets that keep no copies always answer true.
    virtual bool BeginSharedPicture(const std::string& key);
    virtual void EndSharedPicture() {}

protected:
    GdiState& mutableState() { return m_state; }
    // Device resolution used by the fixed mapping modes and by fonts.
    virtual int logPixelsX() const { return 96; }
    virtual int logPixelsY() const { return 96; }

private:
    // The selected font measured at its device height, kept while the font
    // and the height stay the same: measuring a face is costly.
    const FontMetrics& measuredFont() const;

    GdiState m_state;
    std::vector<GdiState> m_saved;
    struct MeasuredFont;
    mutable std::unique_ptr<MeasuredFont> m_measured;
};

// Selects an object for the lifetime of the guard, then restores the previous
// object and, when owned, deletes this one: the create / select / restore /
// delete sequence of a well-behaved Win16 drawing routine.
class SelectedObject {
public:
    SelectedObject(DeviceContext& dc, GdiObjectPtr object, bool deleteAfter = true)
        : m_dc(dc), m_object(std::move(object)), m_deleteAfter(deleteAfter) {
        m_previous = m_dc.SelectObject(m_object);
    }
    ~SelectedObject() {
        if (m_previous)
            m_dc.SelectObject(m_previous);
        if (m_deleteAfter && m_object)
            m_dc.DeleteObject(m_object);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    const GdiObjectPtr& object() const { return m_object; }

private:
    DeviceContext& m_dc;
    GdiObjectPtr m_object;
    GdiObjectPtr m_previous;
    bool m_deleteAfter;
};

} // namespace gdi
