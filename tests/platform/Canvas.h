// A white image with a painting context on it, for pixel tests of the
// painting back end.
#pragma once

#include "platform/gdi/PainterDevice.h"

#include <QImage>
#include <functional>
#include <string>

namespace testsupport {

class Canvas {
public:
    explicit Canvas(int width = 64, int height = 64, QRgb background = qRgb(255, 255, 255))
        : m_image(width, height, QImage::Format_RGB32) {
        m_image.fill(background);
        m_dc = std::make_unique<gdi::PainterDevice>(&m_image);
    }
    gdi::PainterDevice& dc() { return *m_dc; }
    // The image with all painting done.
    const QImage& image() {
        m_dc->flush();
        return m_image;
    }
    QImage& mutableImage() {
        m_dc->flush();
        return m_image;
    }
    QRgb pixel(int x, int y) { return image().pixel(x, y) & 0x00FFFFFF; }
    // Smallest rectangle holding every pixel that differs from colour.
    QRect inkBounds(QRgb background = qRgb(255, 255, 255)) {
        const QImage& im = image();
        QRect r;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if ((im.pixel(x, y) & 0x00FFFFFF) != (background & 0x00FFFFFF))
                    r |= QRect(x, y, 1, 1);
        return r;
    }
    int count(QRgb color, QRect area = QRect()) {
        const QImage& im = image();
        if (area.isNull())
            area = im.rect();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += (im.pixel(x, y) & 0x00FFFFFF) == (color & 0x00FFFFFF);
        return n;
    }
    // '#' where the pixel differs from the background: readable failure output.
    std::string ascii(QRect area, QRgb background = qRgb(255, 255, 255)) {
        const QImage& im = image();
        std::string s = "\n";
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                s += (im.pixel(x, y) & 0x00FFFFFF) == (background & 0x00FFFFFF) ? '.' : '#';
            s += '\n';
        }
        return s;
    }

private:
    QImage m_image;
    std::unique_ptr<gdi::PainterDevice> m_dc;
};

inline QRgb rgb(gdi::COLORREF c) {
    return qRgb(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c)) & 0x00FFFFFF;
}

} // namespace testsupport
