/*
 * Draws the pictures of a control library with Qt and serves them to the host as 32-bit pixel
 * arrays. A request is checked first, then looked up in a cache keyed by artist and resource id; a
 * miss draws the bevelled button, lets the artist paint inside its face and reduces the result to
 * a fixed palette. The pointer handed to the host leads straight into that cache, so an entry must
 * stay in place and unchanged once it has been served.
 */
#include "controls/common/ToolboxBitmap.h"

#include <QImage>
#include <QPainter>
#include <map>
#include <utility>
#include <vector>

namespace controls {
namespace {

constexpr int kWidth = 28;
constexpr int kHeight = 28;
constexpr int kSmallHeight = 22;

// The 16 colours a toolbox picture may use.
QList<QRgb> StandardColours() {
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

// The button the picture sits on: a black outline, lit from the top left
// when raised, shadowed there when pressed (and the picture one pixel down
// and to the right). Returns the face inside the bevel.
QRect DrawButton(QPainter& painter, const QSize& size, ToolboxPicture picture) {
    const bool monochrome = picture == ToolboxPicture::Monochrome;
    const QColor face = monochrome ? Qt::white : QColor(192, 192, 192);
    const QColor shadow = monochrome ? Qt::black : QColor(128, 128, 128);
    const int right = size.width() - 1;
    const int bottom = size.height() - 1;
    // A new QImage of this size starts with undefined pixels, so this fill has to cover the whole
    // picture before anything else is drawn.
    painter.fillRect(0, 0, size.width(), size.height(), face);
    painter.setPen(Qt::black);
    // With a one-pixel pen, drawRect reaches one pixel beyond the given width and height. Passing
    // 27 for a picture 28 wide therefore puts the outline on columns 0 and 27.
    painter.drawRect(0, 0, right, bottom);
    if (picture == ToolboxPicture::Pressed) {
        painter.setPen(shadow);
        painter.drawLine(1, 1, right - 1, 1);
        painter.drawLine(1, 1, 1, bottom - 1);
        // At 28 by 28 this is (4,4) to (25,25), and the raised face below is (3,3) to (24,24).
        // Both are 22 by 22, so an artist draws the same picture and it merely shifts by one
        // pixel.
        return QRect(QPoint(4, 4), QPoint(right - 2, bottom - 2));
    }
    painter.setPen(Qt::white);
    painter.drawLine(1, 1, right - 2, 1);
    painter.drawLine(1, 1, 1, bottom - 2);
    painter.setPen(shadow);
    painter.drawLine(1, bottom - 1, right - 1, bottom - 1);
    painter.drawLine(right - 1, 1, right - 1, bottom - 1);
    return QRect(QPoint(3, 3), QPoint(right - 3, bottom - 3));
}

std::vector<uint32_t> DrawPicture(ToolboxPicture picture, ToolboxArtist artist) {
    const QSize size(kWidth, picture == ToolboxPicture::Small ? kSmallHeight : kHeight);
    QImage image(size, QImage::Format_RGB32);
    {
        // The block ends the painter before the image is converted; the image must not be read
        // while a painter is still active on it.
        QPainter painter(&image);
        const QRect face = DrawButton(painter, size, picture);
        // Strokes that run past the face are cut off here, so an artist cannot damage the bevel or
        // the outline.
        painter.setClipRect(face);
        artist(painter, face, picture);
    }
    const QList<QRgb> colours = picture == ToolboxPicture::Monochrome
                                    ? QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}
                                    : StandardColours();
    // ThresholdDither takes the nearest palette colour for a pixel instead of spreading the error,
    // which keeps flat areas flat.
    const QImage reduced = image.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither)
                               .convertToFormat(QImage::Format_RGB32);
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(size.width() * size.height()));
    // Pixels go out row by row from the top with no padding between rows. The mask removes the
    // opaque alpha byte, so white 0xFFFFFFFF is stored as 0x00FFFFFF.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            pixels.push_back(reduced.pixel(x, y) & 0x00FFFFFFu);
    return pixels;
}

} // namespace

int16_t ServeToolboxBitmap(uint16_t resourceId, VBBITMAP* bitmap, uint16_t firstId, ToolboxArtist artist) {
    if (!bitmap || resourceId < firstId)
        return 0;
    const int offset = resourceId - firstId;
    // This check must come before the cast: DrawPicture would render an unknown offset as a normal
    // raised button instead of refusing it.
    if (offset != static_cast<int>(ToolboxPicture::Normal) && offset != VB_BITMAP_PRESSED &&
        offset != VB_BITMAP_MONOCHROME && offset != VB_BITMAP_SMALL)
        return 0;
    const auto picture = static_cast<ToolboxPicture>(offset);
    // Map nodes do not move when other entries are added, so pixel pointers served earlier stay
    // valid as the cache grows.
    static std::map<std::pair<ToolboxArtist, uint16_t>, std::vector<uint32_t>> drawn;
    const std::pair key(artist, resourceId);
    auto found = drawn.find(key);
    if (found == drawn.end())
        found = drawn.emplace(key, DrawPicture(picture, artist)).first;
    bitmap->width = kWidth;
    bitmap->height = picture == ToolboxPicture::Small ? kSmallHeight : kHeight;
    bitmap->pixels = found->second.data();
    return 1;
}

} // namespace controls
