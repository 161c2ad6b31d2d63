// Private to the painting back end: the target and painter of a
// PainterDevice, and what its primitive, text and blit files share.
#pragma once

#include "platform/gdi/BrushPatterns.h"
#include "platform/gdi/FontMapper.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/VectorFills.h"

#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <optional>
#include <utility>
#include <vector>

namespace gdi {

// A shape in device pixels. The fill follows pixel edges (a 10-pixel wide
// rectangle from x = 0 covers pixels 0..9); the outline runs through pixel
// centres, in Qt's whole-number convention, and a one-pixel stroke leaves
// out each open figure's last point.
struct DeviceShape {
    QPainterPath fill;
    QPainterPath outline;
    // Set when the fill is exactly this box of whole pixels: filled by rows.
    std::optional<QRect> fillBox;
};

struct ShapeStyle {
    DevicePen pen;
    QBrush brush{Qt::NoBrush};
    // The brush's hatch, for targets that cannot repeat its tile.
    std::optional<HatchFill> hatch;
};

struct PainterDevice::Impl {
    enum class Target {
        Image,        // pixels reachable: ROPs applied exactly
        RasterDevice, // raster but opaque to us (a widget): Qt's raster operations
        Vector,       // PDF and printers: the closest blend mode
    };

    Target target = Target::Image;
    QPaintDevice* device = nullptr;
    QImage* image = nullptr; // when target == Image
    bool memory = false;
    GdiObjectPtr surfaceBitmap; // memory contexts: the bitmap painted into
    QImage monoWork;            // a selected monochrome bitmap is painted here in colour
    QPainter painter;
    int dpiX = 96, dpiY = 96, horzRes = 0, vertRes = 0;
    std::optional<Rect> appliedClip;
    std::vector<Rect> appliedHoles;
    bool clipApplied = false;

    // The selected font, measured at its device height.
    std::optional<LogFont> fontKey;
    int fontKeyHeight = 0;
    std::optional<FontMetrics> fontMetrics;
    QRawFont rawFont;
    QFont paintingFont; // the font rawFont was made from

    ~Impl();

    void begin();
    void end();
    void attachBitmap(const GdiObjectPtr& bitmap);
    // Writes the colour working copy back into the selected monochrome bitmap.
    void syncBitmap();
    bool exact() const { return target == Target::Image; }
    bool isRaster() const { return target != Target::Vector; }
    QRect bounds() const;
    // The clip of the state in device pixels, within the target.
    QRect clipRect(const GdiState& state) const;
    void applyClip(const GdiState& state);
    bool inClipHole(const GdiState& state, QPoint p) const;
    // Fills the pixels of an image target from (x, y) in device pixels.
    bool floodFill(const GdiState& state, QPoint start, COLORREF color, int type);

    // Paints a shape with the state's ROP2.
    void paintShape(const GdiState& state, const DeviceShape& shape, ShapeStyle style);
    // Combines an image (or none) with the destination by a ternary ROP.
    void blit(const GdiState& state, QRect area, const QImage* source, std::uint32_t rop);
    // Stretches source pixels over destination (mirrored as asked) and blits
    // the part that falls inside the target.
    void blitStretched(const GdiState& state, QRect destination, const QImage& pixels, bool mirrorX,
                       bool mirrorY, std::uint32_t rop);

    const FontMetrics& metricsFor(const LogFont& font, int deviceHeight);
};

// Keeps the pixels of the clip's holes for the lifetime of the guard: the
// exact paths write image pixels directly, past the painter's clip, and the
// holes get their pixels back afterwards.
class ClipHolesKept {
public:
    ClipHolesKept(QImage* image, const GdiState& state);
    ~ClipHolesKept();
    ClipHolesKept(const ClipHolesKept&) = delete;
    ClipHolesKept& operator=(const ClipHolesKept&) = delete;

private:
    QImage* m_image;
    std::vector<std::pair<QPoint, QImage>> m_kept;
};

// Pixels of a monochrome image in two colours: the colour for its black
// pixels and the colour for its white ones.
QImage monochromeToColor(const QImage& mono, QRgb black, QRgb white);

} // namespace gdi
