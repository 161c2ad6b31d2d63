// The image a whole page is rendered into: tens of megabytes at 300 dpi,
// touched once by the page fill, so its memory comes in huge pages where
// the system offers them (a fraction of the page faults of 4 KB pages).
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace gdi {

struct FreeBuffer {
    void operator()(std::uint8_t* bytes) const { std::free(bytes); }
};
using PageBuffer = std::unique_ptr<std::uint8_t[], FreeBuffer>;

// bytes of page-sized scratch memory, uninitialised, from huge pages when it
// is large enough for them to pay; null when memory is short.
PageBuffer allocatePageBuffer(std::size_t bytes);

// A Format_RGB32 image of the size, uninitialised; null when memory is short.
QImage allocatePageImage(int width, int height);

} // namespace gdi
