// PNG encoding tuned for rendered pages: no row filters and fast zlib
// compression, and an indexed image when the page has few colours (a form
// usually has a handful), which is both smaller and quicker to compress.
// Decoding gives back exactly the pixels that were encoded.
#pragma once

#include <QImage>
#include <QString>

class QIODevice;

namespace gdi {

// Writes image as PNG to out, with its resolution (pHYs) when it has one.
// False, with a message in error (when given), when libpng or the device fails.
bool writePng(const QImage& image, QIODevice& out, QString* error = nullptr);

} // namespace gdi
