// Bitmap transfers of the painting back end: BitBlt and StretchBlt from a
// memory context, StretchDIBits from a device-independent bitmap.
#include "platform/gdi/Dib.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/PainterDeviceImpl.h"
#include "platform/gdi/RasterOps.h"

#include <cstdlib>

namespace gdi {

namespace {

// A device rectangle from two corners; reports which axes run backwards.
QRect orderedRect(Point a, Point b, bool& flipX, bool& flipY) {
    flipX = b.x < a.x;
    flipY = b.y < a.y;
    return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                 QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1));
}

// Scales (nearest pixel, as COLORONCOLOR) and mirrors the source pixels
// into the destination's rectangle.
QImage fitToDestination(const QImage& pixels, QSize size, bool flipX, bool flipY) {
    QImage fitted =
        pixels.size() == size ? pixels : pixels.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (flipX || flipY)
        fitted = fitted.mirrored(flipX, flipY);
    return fitted;
}

// A colour bitmap copied into a monochrome one: pixels of the source's
// background colour become white, all others black.
QImage colorToMonochrome(const QImage& pixels, COLORREF sourceBkColor) {
    QImage result = pixels.convertToFormat(QImage::Format_RGB32);
    const QRgb background = toQRgb(sourceBkColor) & 0x00FFFFFF;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = (line[x] & 0x00FFFFFF) == background ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    return result;
}

} // namespace

bool PainterDevice::BitBlt(int x, int y, int width, int height, DeviceContext& source, int xSrc, int ySrc,
                           std::uint32_t rop) {
    return StretchBlt(x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

bool PainterDevice::StretchBlt(int x, int y, int width, int height, DeviceContext& source, int xSrc, int ySrc,
                               int srcWidth, int srcHeight, std::uint32_t rop) {
    if (!m_impl->painter.isActive())
        return false;
    bool flipX = false, flipY = false;
    const QRect destination = orderedRect(LPtoDP({x, y}), LPtoDP({x + width, y + height}), flipX, flipY);
    if (!raster::usesSource(raster::ternaryCode(rop))) {
        m_impl->blit(state(), destination, nullptr, rop);
        return true;
    }
    auto* painterSource = dynamic_cast<PainterDevice*>(&source);
    if (!painterSource || !painterSource->m_impl->image)
        return false;
    Impl& from = *painterSource->m_impl;
    from.syncBitmap();

    bool srcFlipX = false, srcFlipY = false;
    const QRect sourceRect = orderedRect(
        source.LPtoDP({xSrc, ySrc}), source.LPtoDP({xSrc + srcWidth, ySrc + srcHeight}), srcFlipX, srcFlipY);
    if (destination.isEmpty() || sourceRect.isEmpty())
        return true;

    QImage pixels;
    const Bitmap* sourceBitmap = from.surfaceBitmap ? from.surfaceBitmap->bitmap() : nullptr;
    const bool toMonochrome = m_impl->memory && !m_impl->monoWork.isNull();
    if (sourceBitmap && sourceBitmap->monochrome()) {
        // A monochrome bitmap has no colours of its own: on a colour target
        // its black pixels take the text colour, its white ones the background.
        const QImage bits = sourceBitmap->image.copy(sourceRect);
        pixels = toMonochrome ? monochromeToColor(bits, qRgb(0, 0, 0), qRgb(255, 255, 255))
                              : monochromeToColor(bits, toQRgb(state().textColor), toQRgb(state().bkColor));
    } else {
        pixels = from.image->copy(sourceRect);
        if (toMonochrome)
            pixels = colorToMonochrome(pixels, source.GetBkColor());
    }
    const QImage fitted = fitToDestination(pixels, destination.size(), flipX != srcFlipX, flipY != srcFlipY);
    m_impl->blit(state(), destination, &fitted, rop);
    return true;
}

bool PainterDevice::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
                                  int srcHeight, const Dib& dib, std::uint32_t rop) {
    if (!m_impl->painter.isActive())
        return false;
    const QImage image = dib.toImage();
    if (image.isNull())
        return false;
    bool flipX = false, flipY = false;
    const QRect destination = orderedRect(LPtoDP({x, y}), LPtoDP({x + width, y + height}), flipX, flipY);
    // The source rectangle of a bottom-up DIB is measured from its last
    // stored row, the bottom of the picture.
    const int top = dib.topDown() ? ySrc : dib.height() - ySrc - srcHeight;
    bool srcFlipX = false, srcFlipY = false;
    const QRect sourceRect = orderedRect({xSrc, top}, {xSrc + srcWidth, top + srcHeight}, srcFlipX, srcFlipY);
    if (destination.isEmpty() || sourceRect.isEmpty())
        return true;
    const QImage pixels = image.copy(sourceRect).convertToFormat(QImage::Format_RGB32);
    const QImage fitted = fitToDestination(pixels, destination.size(), flipX != srcFlipX, flipY != srcFlipY);
    m_impl->blit(state(), destination, &fitted, rop);
    return true;
}

} // namespace gdi
