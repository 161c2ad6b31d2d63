// The screen as an information context: measures text at 96 dpi and draws
// nothing, which is all the layout asks of "DISPLAY".
#include "platform/gdi/PainterDevice.h"

#include <QGuiApplication>
#include <QScreen>

namespace gdi {

namespace {

// The drawing overrides return false, so a caller that tests the result can tell nothing was
// painted. What the class adds of its own is the stock selection in the constructor and the screen
// size in GetDeviceCaps.
class InformationContext : public DeviceContext {
public:
    InformationContext() {
        // A pen, a brush and a font are selected from the start, so text can be measured before
        // the caller selects a font.
        for (int stock : {BLACK_PEN, WHITE_BRUSH, SYSTEM_FONT})
            SelectObject(GetStockObject(stock));
    }

    bool LineTo(int, int) override { return false; }
    bool Polyline(std::span<const Point>) override { return false; }
    bool Polygon(std::span<const Point>) override { return false; }
    bool PolyPolygon(std::span<const std::vector<Point>>) override { return false; }
    bool Rectangle(int, int, int, int) override { return false; }
    bool RoundRect(int, int, int, int, int, int) override { return false; }
    bool Ellipse(int, int, int, int) override { return false; }
    bool Arc(int, int, int, int, int, int, int, int) override { return false; }
    bool Pie(int, int, int, int, int, int, int, int) override { return false; }
    bool Chord(int, int, int, int, int, int, int, int) override { return false; }
    bool SetPixel(int, int, COLORREF) override { return false; }
    bool PatBlt(int, int, int, int, std::uint32_t) override { return false; }
    bool TextOut(int, int, std::string_view) override { return false; }
    bool ExtTextOut(int, int, int, const Rect*, std::string_view, std::span<const int>) override {
        return false;
    }
    bool BitBlt(int, int, int, int, DeviceContext&, int, int, std::uint32_t) override { return false; }
    bool StretchBlt(int, int, int, int, DeviceContext&, int, int, int, int, std::uint32_t) override {
        return false;
    }
    bool StretchDIBits(int, int, int, int, int, int, int, int, const Dib&, std::uint32_t) override {
        return false;
    }

    int GetDeviceCaps(int index) const override {
        // Stands in when Qt has no primary screen. The size is read afresh on each call, so a
        // change of screen shows in the next query.
        QSize size(1024, 768);
        if (QGuiApplication::primaryScreen())
            size = QGuiApplication::primaryScreen()->size();
        switch (index) {
        case HORZRES:
            return size.width();
        case VERTRES:
            return size.height();
        case HORZSIZE:
            // Pixels to millimetres in integers: 25.4 mm per inch is written as 254 / 10, and the
            // product is taken before the division to lose less. At 96 dpi, 1024 pixels give
            // 260096 / 960 = 270.
            return size.width() * 254 / (10 * logPixelsX());
        case VERTSIZE:
            return size.height() * 254 / (10 * logPixelsY());
        // Other indices, the resolution among them, are left to the base class.
        default:
            return DeviceContext::GetDeviceCaps(index);
        }
    }
};

} // namespace

std::unique_ptr<DeviceContext> CreateScreenIC() {
    return std::make_unique<InformationContext>();
}

} // namespace gdi
