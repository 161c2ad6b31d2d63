/*
 * Allocates 32-bit page images, leaving small ones to Qt and giving large ones an aligned buffer
 * that the image frees itself.
 */
#include "platform/gdi/PageImage.h"

#include <cstdlib>
#include <limits>
#include <sys/mman.h>

namespace gdi {

namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;
// Below this the ordinary allocation is as good.
constexpr std::size_t HugeThreshold = 4 * HugePage;

void freeBuffer(void* buffer) {
    std::free(buffer);
}

} // namespace

QImage allocatePageImage(int width, int height) {
    if (width <= 0 || height <= 0)
        return QImage();
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // Dividing first keeps the product below from wrapping around.
    if (static_cast<std::size_t>(height) > std::numeric_limits<std::size_t>::max() / stride ||
        stride > static_cast<std::size_t>(std::numeric_limits<qsizetype>::max()))
        return QImage();
    const std::size_t bytes = stride * static_cast<std::size_t>(height);
    if (bytes < HugeThreshold)
        return QImage(width, height, QImage::Format_RGB32);
    // aligned_alloc wants a multiple of the alignment: 2550 x 3300 pixels need 33,660,000 bytes,
    // rounded up to 17 huge pages.
    const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
    void* buffer = std::aligned_alloc(HugePage, rounded);
    if (!buffer)
        return QImage();
#ifdef MADV_HUGEPAGE
    madvise(buffer, rounded, MADV_HUGEPAGE); // advice only: fine if refused
#endif
    // QImage doesn't copy the buffer; it calls freeBuffer when the last image sharing it is gone.
    return QImage(static_cast<uchar*>(buffer), width, height, static_cast<qsizetype>(stride),
                  QImage::Format_RGB32, freeBuffer, buffer);
}

} // namespace gdi
