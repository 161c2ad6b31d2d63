// Helpers of the drawing tests: playing a page into an image and finding ink.
#pragma once

#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/PainterDevice.h"

#include <QImage>
#include <functional>
#include <optional>

namespace drawtest {

// Plays a page recorded at widthDots x heightDots into a white image of
// imageWidth x imageHeight pixels, scaled to fit when the sizes differ.
inline QImage Play(const gdi::Metafile& page, int widthDots, int heightDots, int imageWidth,
                   int imageHeight) {
    QImage image(imageWidth, imageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        gdi::PainterDevice dc(&image);
        if (imageWidth != widthDots || imageHeight != heightDots) {
            dc.SetMapMode(gdi::MM_ANISOTROPIC);
            dc.SetWindowExt(widthDots, heightDots);
            dc.SetViewportExt(imageWidth, imageHeight);
        }
        gdi::PlayMetaFile(dc, page);
    }
    return image;
}

inline QImage Play(const gdi::Metafile& page, int widthDots, int heightDots) {
    return Play(page, widthDots, heightDots, widthDots, heightDots);
}

// Bounding box of the pixels that match, or none.
inline std::optional<QRect> InkBox(const QImage& image, const std::function<bool(QRgb)>& isInk) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (isInk(line[x]))
                box |= QRect(x, y, 1, 1);
    }
    if (box.isNull())
        return std::nullopt;
    return box;
}

inline bool NotWhite(QRgb pixel) {
    return (pixel & 0xFFFFFF) != 0xFFFFFF;
}

inline std::optional<QRect> InkBox(const QImage& image) {
    return InkBox(image, NotWhite);
}

} // namespace drawtest
