// GDI objects: pens, brushes, fonts and device bitmaps.
//
// An object is an immutable description shared by pointer. Selecting it into a
// device context and deleting it are operations of the context (see
// DeviceContext.h), so that a recording context can write the same create /
// select / delete lifecycle into a metafile that a Win16 program would.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace gdi {

class Dib;

struct LogPen {
    int style = PS_SOLID;
    int width = 0; // logical units; 0 = one device pixel
    COLORREF color = RGB(0, 0, 0);
    friend bool operator==(const LogPen&, const LogPen&) = default;
};

struct LogBrush {
    int style = BS_SOLID;
    COLORREF color = RGB(0, 0, 0);
    int hatch = HS_HORIZONTAL;
    // For BS_PATTERN / BS_DIBPATTERN: the pattern bitmap (usually 8 x 8). A
    // monochrome pattern paints its 0 bits in the text colour and its 1 bits
    // in the background colour of the context it is used in.
    std::shared_ptr<const Dib> pattern;
};

// Windows LOGFONT. height < 0 asks for a character (em) height, > 0 for a
// cell height, 0 for a default size; both in logical units.
struct LogFont {
    int height = 0;
    int width = 0;
    int escapement = 0; // tenths of a degree, counter-clockwise
    int orientation = 0;
    int weight = FW_NORMAL;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = DEFAULT_CHARSET;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::string faceName; // at most 31 characters in a metafile
    friend bool operator==(const LogFont&, const LogFont&) = default;
};

// A device bitmap: what CreateCompatibleBitmap / CreateDIBitmap return and
// what a memory context has selected. Monochrome bitmaps keep one bit per
// pixel (0 = black, 1 = white) and take the destination's text and background
// colours when blitted onto a colour target.
struct Bitmap {
    QImage image; // Format_RGB32 for colour; Format_Mono for monochrome
    bool monochrome() const {
        return image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
    }
    int width() const { return image.width(); }
    int height() const { return image.height(); }
};

enum class GdiObjectKind { Pen, Brush, Font, Bitmap };

class GdiObject {
public:
    explicit GdiObject(LogPen pen) : m_value(std::move(pen)) {}
    explicit GdiObject(LogBrush brush) : m_value(std::move(brush)) {}
    explicit GdiObject(LogFont font) : m_value(std::move(font)) {}
    explicit GdiObject(Bitmap bitmap) : m_value(std::move(bitmap)) {}

    GdiObjectKind kind() const { return static_cast<GdiObjectKind>(m_value.index()); }
    const LogPen* pen() const { return std::get_if<LogPen>(&m_value); }
    const LogBrush* brush() const { return std::get_if<LogBrush>(&m_value); }
    const LogFont* font() const { return std::get_if<LogFont>(&m_value); }
    const Bitmap* bitmap() const { return std::get_if<Bitmap>(&m_value); }
    Bitmap* mutableBitmap() { return std::get_if<Bitmap>(&m_value); }

private:
    std::variant<LogPen, LogBrush, LogFont, Bitmap> m_value;
};

using GdiObjectPtr = std::shared_ptr<GdiObject>;

GdiObjectPtr CreatePen(int style, int width, COLORREF color);
GdiObjectPtr CreatePenIndirect(const LogPen& pen);
GdiObjectPtr CreateSolidBrush(COLORREF color);
GdiObjectPtr CreateHatchBrush(int hatch, COLORREF color);
GdiObjectPtr CreatePatternBrush(std::shared_ptr<const Dib> pattern);
GdiObjectPtr CreateBrushIndirect(const LogBrush& brush);
GdiObjectPtr CreateFontIndirect(const LogFont& font);
GdiObjectPtr CreateBitmap(int width, int height, bool monochrome);
// Stock objects are shared; deleting one is a no-op, as in GDI.
GdiObjectPtr GetStockObject(int which);
bool IsStockObject(const GdiObjectPtr& object);

} // namespace gdi
