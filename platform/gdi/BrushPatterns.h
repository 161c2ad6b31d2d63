// GDI pens and brushes as Qt pens, brushes and 8 x 8 pattern tiles in device
// pixels, for the painting back end.
#pragma once

#include "platform/gdi/GdiObjects.h"

#include <QBrush>
#include <QImage>
#include <QPen>
#include <optional>

namespace gdi {

struct DevicePen {
    QPen pen{Qt::NoPen};
    // Wider than one pixel: a geometric pen, stroked around the pixel centres.
    bool wide = false;
};

// scale: device pixels per logical unit along x (pen widths scale with it).
DevicePen toDevicePen(const LogPen* pen, double scale);

// The six hatches as 8 x 8 bitmaps (most significant bit = leftmost pixel),
// repeated from the device origin.
std::array<std::uint8_t, 8> hatchRows(int hatch);

// The brush as a tile to repeat from the device origin: 1 x 1 for a solid
// brush, 8 x 8 for hatches and patterns; null for a hollow brush. Hatch gaps
// take gapColor, or stay transparent when there is none; a monochrome pattern
// takes the text colour for its 0 bits and the background colour for its 1s.
QImage brushTile(const LogBrush& brush, COLORREF textColor, COLORREF bkColor,
                 std::optional<COLORREF> gapColor);

// Qt's form of a tile (Qt::NoBrush for a null one).
QBrush tileBrush(const QImage& tile);

QRgb toQRgb(COLORREF color);
QColor toQColor(COLORREF color);

} // namespace gdi
