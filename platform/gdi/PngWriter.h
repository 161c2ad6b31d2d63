// PNG encoding tuned for rendered pages: no row filters and fast zlib
// compression, and an indexed image when the page has few colours (a form
// usually has a handful), which is both smaller and quicker to compress.
// Decoding gives back exactly the pixels that were encoded.
#pragma once

#include <QImage>
#include <QString>
#include <string>

class QIODevice;

namespace gdi {

// Writes image as PNG to out, with its resolution (pHYs) when it has one.
// False, with a message in error (when given), when memory is short or the device fails.
bool writePng(const QImage& image, QIODevice& out, QString* error = nullptr);

// Writes image as a PNG file at path, replacing any file there whole: a
// failed write leaves the previous file as it was. False on failure, with
// errno telling why (ENOMEM when the image could not be encoded).
bool savePng(const QImage& image, const std::string& path);

} // namespace gdi
