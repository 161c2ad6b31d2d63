// The painting back end: a device context that draws through QPainter.
//
// Targets are images (the screen, tests, memory contexts with a bitmap
// selected), PDF writers and printers. On raster targets antialiasing is off
// and coordinates are whole device pixels, so pixels come out as GDI's;
// raster operations (XOR, NOT, SRCAND) are applied exactly there. A vector
// target cannot express every ROP; the closest look is used (noted in the
// implementation).
#pragma once

#include "platform/gdi/DeviceContext.h"

#include <QImage>
#include <memory>

class QPaintDevice;
class QPainter;

namespace gdi {

class PainterDevice : public DeviceContext {
public:
    // Paints onto image (which must outlive the context); dpi is what
    // GetDeviceCaps(LOGPIXELSX/Y) answers.
    explicit PainterDevice(QImage* image, int dpiX = 96, int dpiY = 96);
    // Paints onto any paint device (QPdfWriter, QPrinter, a widget).
    // horzRes/vertRes are the printable area in device pixels.
    PainterDevice(QPaintDevice* device, int dpiX, int dpiY, int horzRes, int vertRes, bool raster);
    // A memory context (CreateCompatibleDC): paints into the bitmap selected
    // into it; without one it has a 1 x 1 monochrome bitmap, as in GDI.
    static std::unique_ptr<PainterDevice> CreateCompatible(const DeviceContext* reference);
    // A vector target's next page has another size (HORZRES, VERTRES).
    void SetDeviceSize(int horzRes, int vertRes);
    ~PainterDevice() override;

    // The painter in use (for hosts that draw widgets around GDI output).
    QPainter* painter() const;
    // Flushes pending painting (ends and restarts the painter on images).
    void flush();
    bool isRaster() const;

    Size SetWindowExt(int cx, int cy) override;
    GdiObjectPtr SelectObject(const GdiObjectPtr& object) override;
    int SaveDC() override;
    bool RestoreDC(int saved) override;
    int IntersectClipRect(int left, int top, int right, int bottom) override;
    bool LineTo(int x, int y) override;
    bool Polyline(std::span<const Point> points) override;
    bool Polygon(std::span<const Point> points) override;
    bool PolyPolygon(std::span<const std::vector<Point>> polygons) override;
    bool Rectangle(int left, int top, int right, int bottom) override;
    bool RoundRect(int left, int top, int right, int bottom, int cornerW, int cornerH) override;
    bool Ellipse(int left, int top, int right, int bottom) override;
    bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) override;
    bool Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) override;
    bool Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) override;
    bool SetPixel(int x, int y, COLORREF color) override;
    bool PatBlt(int x, int y, int width, int height, std::uint32_t rop) override;
    bool ExtFloodFill(int x, int y, COLORREF color, int type) override;
    bool TextOut(int x, int y, std::string_view text) override;
    bool TextOutCharacters(int x, int y, std::string_view utf8, std::string_view bytes) override;
    bool ExtTextOut(int x, int y, int options, const Rect* rect, std::string_view text,
                    std::span<const int> dx) override;
    bool BitBlt(int x, int y, int width, int height, DeviceContext& source, int xSrc, int ySrc,
                std::uint32_t rop) override;
    bool StretchBlt(int x, int y, int width, int height, DeviceContext& source, int xSrc, int ySrc,
                    int srcWidth, int srcHeight, std::uint32_t rop) override;
    bool StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                       const Dib& dib, std::uint32_t rop) override;
    int GetDeviceCaps(int index) const override;
    // Raster targets only: a PDF or a printer keeps what falls off its page.
    std::optional<Rect> DeviceClipBox() const override;
    bool BeginSharedPicture(const std::string& key) override;
    void EndSharedPicture() override;

protected:
    int logPixelsX() const override;
    int logPixelsY() const override;

private:
    // The text outputs: text in the selected font's character set, or the
    // characters themselves when utf8 is given.
    bool DrawText(int x, int y, int options, const Rect* rect, std::string_view text, std::span<const int> dx,
                  const std::string_view* utf8);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The screen: an information context for measuring ("DISPLAY"), 96 dpi,
// MM_TEXT. Drawing on it does nothing.
std::unique_ptr<DeviceContext> CreateScreenIC();

} // namespace gdi
