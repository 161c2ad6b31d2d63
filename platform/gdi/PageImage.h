// The image a whole page is rendered into: tens of megabytes at 300 dpi,
// touched once by the page fill, so its memory comes in huge pages where
// the system offers them (a fraction of the page faults of 4 KB pages).
#pragma once

#include <QImage>

namespace gdi {

// A Format_RGB32 image of the size, uninitialised; null when memory is short.
QImage allocatePageImage(int width, int height);

} // namespace gdi
