/*
 * Builds the shared GdiObject instances for pens, brushes, fonts and bitmaps. The pen and brush
 * helpers fill in a description and pass it to the matching Indirect function, which wraps a copy.
 * Stock objects are made once, on first use, and the same pointers are handed out afterwards,
 * which is what lets IsStockObject recognise them. Requests that cannot be met return null.
 */
#include "platform/gdi/GdiObjects.h"

#include <array>

namespace gdi {

// Only the three colour bytes are kept: 0x02FF0000 becomes 0x00FF0000. CreatePenIndirect stores
// the colour as given.
GdiObjectPtr CreatePen(int style, int width, COLORREF color) {
    return CreatePenIndirect(LogPen{style, width, color & 0x00FFFFFF});
}

GdiObjectPtr CreatePenIndirect(const LogPen& pen) {
    return std::make_shared<GdiObject>(pen);
}

GdiObjectPtr CreateSolidBrush(COLORREF color) {
    LogBrush brush;
    brush.style = BS_SOLID;
    brush.color = color & 0x00FFFFFF;
    return CreateBrushIndirect(brush);
}

GdiObjectPtr CreateHatchBrush(int hatch, COLORREF color) {
    // Accepts the hatch styles 0 to 5.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    LogBrush brush;
    brush.style = BS_HATCHED;
    brush.color = color & 0x00FFFFFF;
    brush.hatch = hatch;
    return CreateBrushIndirect(brush);
}

GdiObjectPtr CreatePatternBrush(std::shared_ptr<const Dib> pattern) {
    if (!pattern)
        return nullptr;
    LogBrush brush;
    brush.style = BS_PATTERN;
    // The brush shares ownership of the bitmap; the pixels are not copied.
    brush.pattern = std::move(pattern);
    return CreateBrushIndirect(brush);
}

GdiObjectPtr CreateBrushIndirect(const LogBrush& brush) {
    return std::make_shared<GdiObject>(brush);
}

GdiObjectPtr CreateFontIndirect(const LogFont& font) {
    return std::make_shared<GdiObject>(font);
}

GdiObjectPtr CreateBitmap(int width, int height, bool monochrome) {
    // GDI answers a zero-sized request with a 1 x 1 monochrome bitmap.
    if (width <= 0 || height <= 0) {
        width = height = 1;
        monochrome = true;
    }
    Bitmap bitmap;
    if (monochrome) {
        bitmap.image = QImage(width, height, QImage::Format_Mono);
        bitmap.image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    } else {
        bitmap.image = QImage(width, height, QImage::Format_RGB32);
    }
    if (bitmap.image.isNull())
        return nullptr; // too large to allocate
    // QImage leaves new pixels uninitialised. Zero is black in both formats: entry 0 of the table
    // above, or RGB 0.
    bitmap.image.fill(0);
    return std::make_shared<GdiObject>(std::move(bitmap));
}

namespace {

// The system font stands for the screen's default face: a cell 16 pixels
// high (positive height), which at 96 dpi is the classic 12-point screen text.
LogFont systemFont() {
    LogFont font;
    font.height = 16;
    font.weight = FW_NORMAL;
    font.charSet = ANSI_CHARSET;
    font.faceName = "Arial";
    return font;
}

// The array is indexed by the StockObject values, so slots 9 to 12, which have no object here,
// stay null.
const std::array<GdiObjectPtr, SYSTEM_FONT + 1>& stockObjects() {
    static const std::array<GdiObjectPtr, SYSTEM_FONT + 1> objects = [] {
        std::array<GdiObjectPtr, SYSTEM_FONT + 1> o{};
        o[WHITE_BRUSH] = CreateSolidBrush(RGB(255, 255, 255));
        o[LTGRAY_BRUSH] = CreateSolidBrush(RGB(192, 192, 192));
        o[GRAY_BRUSH] = CreateSolidBrush(RGB(128, 128, 128));
        o[DKGRAY_BRUSH] = CreateSolidBrush(RGB(64, 64, 64));
        o[BLACK_BRUSH] = CreateSolidBrush(RGB(0, 0, 0));
        LogBrush hollow;
        hollow.style = BS_NULL;
        o[NULL_BRUSH] = CreateBrushIndirect(hollow);
        o[WHITE_PEN] = CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
        o[BLACK_PEN] = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
        o[NULL_PEN] = CreatePen(PS_NULL, 0, RGB(0, 0, 0));
        o[SYSTEM_FONT] = CreateFontIndirect(systemFont());
        return o;
    }();
    return objects;
}

} // namespace

GdiObjectPtr GetStockObject(int which) {
    const auto& objects = stockObjects();
    // Guards the array bounds; an index inside them may still give null for an unfilled slot.
    if (which < 0 || which >= static_cast<int>(objects.size()))
        return nullptr;
    return objects[which];
}

bool IsStockObject(const GdiObjectPtr& object) {
    // Needed because the unfilled slots are null and would match a null argument.
    if (!object)
        return false;
    for (const auto& stock : stockObjects())
        if (stock == object)
            return true;
    return false;
}

} // namespace gdi
