// Bitmap transfers of the painting back end: BitBlt and StretchBlt from a
// memory context, StretchDIBits from a device-independent bitmap.
#include "platform/gdi/Dib.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/PainterDeviceImpl.h"
#include "platform/gdi/RasterOps.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace gdi {

namespace {

// A device rectangle from two corners; reports which axes run backwards.
QRect orderedRect(Point a, Point b, bool& flipX, bool& flipY) {
    flipX = b.x < a.x;
    flipY = b.y < a.y;
    return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                 QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1));
}

// Samples (nearest pixel, as COLORONCOLOR) and mirrors the source pixels for
// the part of the destination rectangle that can show: a few source pixels
// stretched over huge logical coordinates must not become a huge image.
QImage fitToDestination(const QImage& pixels, const QRect& destination, const QRect& visible, bool flipX,
                        bool flipY) {
    const QImage source = pixels.convertToFormat(QImage::Format_RGB32);
    QImage fitted(visible.size(), QImage::Format_RGB32);
    const long long sw = source.width(), sh = source.height();
    const long long dw = destination.width(), dh = destination.height();
    std::vector<int> columns(visible.width());
    for (int i = 0; i < visible.width(); ++i) {
        long long dx = visible.left() + i - destination.left();
        int sx = static_cast<int>(((2 * dx + 1) * sw) / (2 * dw));
        columns[i] = flipX ? static_cast<int>(sw) - 1 - sx : sx;
    }
    for (int j = 0; j < visible.height(); ++j) {
        long long dy = visible.top() + j - destination.top();
        int sy = static_cast<int>(((2 * dy + 1) * sh) / (2 * dh));
        const auto* in =
            reinterpret_cast<const QRgb*>(source.constScanLine(flipY ? static_cast<int>(sh) - 1 - sy : sy));
        auto* out = reinterpret_cast<QRgb*>(fitted.scanLine(j));
        for (int i = 0; i < visible.width(); ++i)
            out[i] = in[columns[i]];
    }
    return fitted;
}

// The part [first, second) of a destination span that source positions
// [from, to) of the source span cover, counted from the far end when mirrored.
std::pair<int, int> coveredSpan(int destStart, int destLength, int sourceStart, int sourceLength, int from,
                                int to, bool mirrored) {
    const long long a = static_cast<long long>(from - sourceStart) * destLength / sourceLength;
    const long long b = static_cast<long long>(to - sourceStart) * destLength / sourceLength;
    if (mirrored)
        return {static_cast<int>(destStart + destLength - b), static_cast<int>(destStart + destLength - a)};
    return {static_cast<int>(destStart + a), static_cast<int>(destStart + b)};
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

void PainterDevice::Impl::blitStretched(const GdiState& state, QRect destination, const QImage& pixels,
                                        bool mirrorX, bool mirrorY, std::uint32_t rop) {
    const QRect visible = destination.intersected(bounds());
    if (visible.isEmpty())
        return;
    const QImage fitted = fitToDestination(pixels, destination, visible, mirrorX, mirrorY);
    blit(state, visible, &fitted, rop);
}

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
    m_impl->blitStretched(state(), destination, pixels, flipX != srcFlipX, flipY != srcFlipY, rop);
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
    // Only the part of the source inside the bitmap has pixels: copying a
    // source rectangle that a metafile declares far larger than its DIB
    // would make an image of gigabytes. The destination shrinks with it.
    const QRect inside = sourceRect & image.rect();
    if (inside.isEmpty())
        return true;
    const auto [left, right] =
        coveredSpan(destination.left(), destination.width(), sourceRect.left(), sourceRect.width(),
                    inside.left(), inside.left() + inside.width(), flipX != srcFlipX);
    const auto [topEdge, bottom] =
        coveredSpan(destination.top(), destination.height(), sourceRect.top(), sourceRect.height(),
                    inside.top(), inside.top() + inside.height(), flipY != srcFlipY);
    const QRect shown(QPoint(left, topEdge), QSize(right - left, bottom - topEdge));
    if (shown.isEmpty())
        return true;
    const QImage pixels = image.copy(inside).convertToFormat(QImage::Format_RGB32);
    m_impl->blitStretched(state(), shown, pixels, flipX != srcFlipX, flipY != srcFlipY, rop);
    return true;
}

} // namespace gdi
