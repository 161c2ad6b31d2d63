/*
 * Carries out GDI-style painting through a QPainter on an image, another raster device or a vector
 * target such as PDF. The constructors pick the target: where the image has a format the raster
 * helpers can combine exactly, mixes are computed on its pixels, and elsewhere composition modes
 * approximate them. Shapes pass through paintShape and bitmaps through blit, and both bring the
 * painter's clip up to date from the current state first. A memory context paints into its
 * selected bitmap; a monochrome one is painted as an RGB32 copy that syncBitmap turns back into
 * bits.
 */
#include "platform/gdi/PainterDevice.h"

#include "platform/gdi/PainterDeviceImpl.h"
#include "platform/gdi/PdfStream.h"
#include "platform/gdi/PixelLines.h"
#include "platform/gdi/RasterOps.h"

#include <QPaintDevice>
#include <QRegion>
#include <cmath>
#include <cstring>
#include <deque>

namespace gdi {

namespace {

// A QPainter loses its render hints when it ends, so this has to run after each successful begin.
void configurePainter(QPainter& painter, bool raster) {
    // GDI's pixels: no smoothing of edges, text or stretched images.
    painter.setRenderHint(QPainter::Antialiasing, !raster);
    painter.setRenderHint(QPainter::TextAntialiasing, !raster);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// Where one-pixel straight outlines are plotted directly, so that they keep
// GDI's end-point rule whatever their direction.
struct PixelTarget {
    // Null where pixels cannot be reached; drawStyled then leaves all the work to Qt.
    QImage* image = nullptr;
    QPoint origin; // device point of the image's pixel (0, 0)
    // In device coordinates. Direct plotting bypasses the painter and its clip, so the limit has
    // to be handed over separately.
    QRect clip;
};

// The tile a brush made by tileBrush repeats (null for other brushes).
QImage tileOf(const QBrush& brush) {
    // A solid colour counts as a pattern of one pixel. The tile's format stores premultiplied
    // colour, hence the conversion before setPixel.
    if (brush.style() == Qt::SolidPattern) {
        QImage tile(1, 1, QImage::Format_ARGB32_Premultiplied);
        tile.setPixel(0, 0, qPremultiply(brush.color().rgba()));
        return tile;
    }
    // A transformed texture does not repeat pixel for pixel from the origin, so it yields no tile
    // and is left to Qt.
    if (brush.style() == Qt::TexturePattern && brush.transform().isIdentity())
        return brush.textureImage();
    return QImage();
}

// Paints the fill first and the outline over it. It serves both the device's own painter and the
// scratch painter of paintShape, which is why the pixel access comes as a separate argument with
// its own origin.
void drawStyled(QPainter& painter, const DeviceShape& shape, const ShapeStyle& style, const GdiState& state,
                const PixelTarget& pixels) {
    painter.setBackgroundMode(state.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setBackground(toQColor(state.bkColor));
    if (style.brush.style() != Qt::NoBrush && !shape.fill.isEmpty()) {
        // A box of whole pixels on an image we own is filled by rows, the
        // same pixels Qt's aliased fill gives, without its span machinery.
        const bool rows =
            pixels.image && shape.fillBox && pixels.origin.isNull() && painter.transform().isIdentity() &&
            painter.brushOrigin().isNull() &&
            raster::fillWithTile(*pixels.image, *shape.fillBox & pixels.clip, tileOf(style.brush));
        // Row filling needs image and device coordinates to agree, so a moved origin, a transform
        // or a shifted brush origin ends up here as well. A target that cannot repeat tiles gets a
        // texture as geometry, drawn from the hatch description if there is one and from the
        // tile's pixels otherwise.
        if (!rows) {
            if (paintsTiles(painter) || style.brush.style() != Qt::TexturePattern)
                painter.fillPath(shape.fill, style.brush);
            else if (style.hatch)
                fillHatchAsLines(painter, shape.fill, *style.hatch);
            else
                fillTileAsGeometry(painter, shape.fill, style.brush.textureImage());
        }
    }
    if (style.pen.pen.style() == Qt::NoPen || shape.outline.isEmpty())
        return;
    // Wide pens and curved paths are left to Qt; only thin outlines made of straight segments are
    // plotted here.
    if (pixels.image && !style.pen.wide && isStraightPath(shape.outline)) {
        PixelLineStyle line;
        line.color = style.pen.pen.color().rgb();
        if (style.pen.pen.style() == Qt::CustomDashLine)
            line.dashes = style.pen.pen.dashPattern();
        // In transparent mode the gaps get no colour from here; in opaque mode they take the
        // background colour with full alpha.
        if (state.bkMode == OPAQUE)
            line.gapColor = toQRgb(state.bkColor) | 0xFF000000;
        plotStraightPath(*pixels.image, pixels.origin, shape.outline, line, pixels.clip);
        return;
    }
    // drawPath also fills with the painter's current brush; clearing it makes the calls below
    // stroke only.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(style.pen.pen);
    if (style.pen.wide) {
        // A geometric pen is centred on the pixels the path runs through.
        painter.save();
        painter.translate(0.5, 0.5);
        painter.drawPath(shape.outline);
        painter.restore();
    } else {
        painter.drawPath(shape.outline);
    }
}

// How a mix that cannot be applied pixel by pixel is approximated. On a
// raster device Qt's raster operations do the real thing; PDF and printers
// know only blend modes, so AND becomes multiply, OR screen and XOR
// difference (exact for black and white, close for colours).
enum class Mix { Copy, And, Or, Xor, NotXor, NotSource, NotDestination };

// Exact images do not come through here, since paintShape and blit combine those pixel by pixel
// and return earlier. The flag therefore separates other raster devices, which have true raster
// operations, from vector ones.
QPainter::CompositionMode compositionFor(Mix mix, bool rasterDevice) {
    switch (mix) {
    case Mix::And:
        return rasterDevice ? QPainter::RasterOp_SourceAndDestination : QPainter::CompositionMode_Multiply;
    case Mix::Or:
        return rasterDevice ? QPainter::RasterOp_SourceOrDestination : QPainter::CompositionMode_Screen;
    case Mix::Xor:
        return rasterDevice ? QPainter::RasterOp_SourceXorDestination : QPainter::CompositionMode_Difference;
    case Mix::NotXor:
        // None of the blend modes used here gives an inverted XOR, so a vector target simply
        // paints over what is there.
        return rasterDevice ? QPainter::RasterOp_NotSourceXorDestination
                            : QPainter::CompositionMode_SourceOver;
    case Mix::NotSource:
        return rasterDevice ? QPainter::RasterOp_NotSource : QPainter::CompositionMode_SourceOver;
    // For example, a channel of 200 becomes |255 - 200| = 55. This works only if the caller paints
    // in white.
    case Mix::NotDestination:
        // Difference with white inverts on a vector target.
        return rasterDevice ? QPainter::RasterOp_NotDestination : QPainter::CompositionMode_Difference;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

struct Rop2Look {
    Mix mix = Mix::Copy;
    std::optional<QColor> color; // paints in this colour instead of the pen's and brush's
};

// Translates a binary raster operation for targets without exact mixing. Black, white and NOT do
// not depend on the pen, so they bring a colour of their own; white for NOT is what the Difference
// mode needs to invert.
Rop2Look lookForRop2(int rop2) {
    switch (rop2) {
    case R2_BLACK:
        return {Mix::Copy, QColor(Qt::black)};
    case R2_WHITE:
        return {Mix::Copy, QColor(Qt::white)};
    case R2_NOT:
        return {Mix::NotDestination, QColor(Qt::white)};
    case R2_XORPEN:
        return {Mix::Xor, std::nullopt};
    case R2_NOTXORPEN:
        return {Mix::NotXor, std::nullopt};
    case R2_MASKPEN:
        return {Mix::And, std::nullopt};
    case R2_MERGEPEN:
        return {Mix::Or, std::nullopt};
    case R2_NOTCOPYPEN:
        return {Mix::NotSource, std::nullopt};
    default:
        // Operations without a case, such as R2_MASKNOTPEN, are painted as a plain copy in the
        // pen's and brush's own colours.
        return {};
    }
}

} // namespace

// --- Impl ----------------------------------------------------------------------

PainterDevice::Impl::~Impl() {
    // The painter ends first: syncBitmap restarts a painter it finds running, which must not
    // happen during destruction.
    end();
    syncBitmap();
}

// Does nothing without a device or while the painter runs, so callers may call it freely.
void PainterDevice::Impl::begin() {
    if (!device || painter.isActive())
        return;
    if (painter.begin(device))
        configurePainter(painter, isRaster());
    // A freshly begun painter has no clip. Without forgetting the remembered one, applyClip would
    // see no change and leave the painting unclipped.
    appliedClip.reset();
    clipApplied = false;
}

void PainterDevice::Impl::end() {
    if (painter.isActive())
        painter.end();
}

// Makes a bitmap object the surface of this context. The old painter ends and the old surface is
// synchronised before surfaceBitmap changes, because syncBitmap writes to whatever surfaceBitmap
// refers to.
void PainterDevice::Impl::attachBitmap(const GdiObjectPtr& bitmap) {
    Bitmap* target = bitmap ? bitmap->mutableBitmap() : nullptr;
    if (!target)
        return;
    end();
    syncBitmap();
    surfaceBitmap = bitmap;
    if (target->monochrome()) {
        // Colours have to survive between drawing calls for mixes to work, so a monochrome bitmap
        // is painted as RGB32 and reduced to bits later.
        monoWork = target->image.convertToFormat(QImage::Format_RGB32);
        image = &monoWork;
    } else {
        // A null monoWork is also the sign to syncBitmap that a colour surface needs no copying
        // back.
        monoWork = QImage();
        if (target->image.format() != QImage::Format_RGB32)
            target->image = target->image.convertToFormat(QImage::Format_RGB32);
        // Points into the bitmap object itself, so painting changes it directly. The conversion
        // above comes first so that the painter starts on the final format.
        image = &target->image;
    }
    device = image;
    horzRes = image->width();
    vertRes = image->height();
    begin();
}

// Writes the RGB32 working copy back into the selected monochrome bitmap. It has no effect for a
// colour surface or without one. Whoever reads the bitmap's bits after painting needs this call
// first.
void PainterDevice::Impl::syncBitmap() {
    if (!surfaceBitmap || monoWork.isNull())
        return;
    Bitmap* target = surfaceBitmap->mutableBitmap();
    // The painter is stopped while the pixels are read and restarted at the end only if it was
    // running; begin then also resets the remembered clip.
    const bool painting = painter.isActive();
    if (painting)
        painter.end();
    QImage mono(monoWork.size(), QImage::Format_Mono);
    // Index 0 is black and 1 is white, so with all bits cleared below, only light pixels need
    // setting.
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(0);
    for (int y = 0; y < monoWork.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(monoWork.constScanLine(y));
        uchar* out = mono.scanLine(y);
        // The leftmost pixel sits in the highest bit: pixel 10 sets 0x80 >> 2 = 0x20 in byte 1.
        // Greys from 128 up count as white.
        for (int x = 0; x < monoWork.width(); ++x)
            if (qGray(in[x]) >= 128)
                out[x >> 3] = static_cast<uchar>(out[x >> 3] | (0x80 >> (x & 7)));
    }
    target->image = mono;
    if (painting)
        begin();
}

QRect PainterDevice::Impl::bounds() const {
    if (image)
        return image->rect();
    return QRect(0, 0, horzRes, vertRes);
}

// The clip rectangle cut to the surface, so exact code can index pixels inside it without further
// checks. Clip holes are not taken out; callers handle them through inClipHole or ClipHolesKept.
QRect PainterDevice::Impl::clipRect(const GdiState& state) const {
    QRect r = bounds();
    if (state.clipRect) {
        const Rect& c = *state.clipRect;
        if (c.isEmpty())
            return QRect();
        r &= QRect(c.left, c.top, c.width(), c.height());
    }
    return r;
}

// Brings the painter's clip in line with the state, skipping the work if nothing changed.
// clipApplied is needed because an unset appliedClip could mean either that no clipping was
// applied or that nothing has been applied since begin.
void PainterDevice::Impl::applyClip(const GdiState& state) {
    if (!painter.isActive() ||
        (clipApplied && appliedClip == state.clipRect && appliedHoles == state.clipHoles))
        return;
    appliedHoles = state.clipHoles;
    // A rectangle with holes can only be given to the painter as a region; the cheaper rectangle
    // call serves when there are none.
    if (!state.clipHoles.empty()) {
        QRegion region(clipRect(state));
        for (const Rect& hole : state.clipHoles)
            region -= QRegion(hole.left, hole.top, hole.width(), hole.height());
        painter.setClipRegion(region);
    } else if (state.clipRect) {
        const Rect& c = *state.clipRect;
        // Negative extents are clamped to zero, so an inverted rectangle becomes an empty one.
        painter.setClipRect(QRect(c.left, c.top, std::max(0, c.width()), std::max(0, c.height())));
    } else {
        painter.setClipping(false);
    }
    appliedClip = state.clipRect;
    clipApplied = true;
}

// Left and top belong to the hole, right and bottom do not: a hole from 10 to 20 contains 10 but
// not 20.
bool PainterDevice::Impl::inClipHole(const GdiState& state, QPoint p) const {
    for (const Rect& hole : state.clipHoles)
        if (p.x() >= hole.left && p.x() < hole.right && p.y() >= hole.top && p.y() < hole.bottom)
            return true;
    return false;
}

// Saves the pixels under the clip holes, and the destructor puts them back, for painting that
// writes to the image without the painter's clip. The object must therefore be created before the
// first pixel changes and live until the last. A null image turns it off.
ClipHolesKept::ClipHolesKept(QImage* image, const GdiState& state) : m_image(image) {
    if (!image)
        return;
    for (const Rect& hole : state.clipHoles) {
        // Cutting the hole to the image keeps the row copies in the destructor inside their scan
        // lines.
        const QRect area = QRect(hole.left, hole.top, hole.width(), hole.height()) & image->rect();
        if (!area.isEmpty())
            m_kept.emplace_back(area.topLeft(), image->copy(area));
    }
}

ClipHolesKept::~ClipHolesKept() {
    if (m_kept.empty())
        return;
    // Oldest last, so overlapping holes end with the pixels from before.
    for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it) {
        // The rows are copied as raw bytes, so both images must have the same pixel size and
        // layout.
        const QImage pixels = it->second.convertToFormat(m_image->format());
        for (int y = 0; y < pixels.height(); ++y)
            std::memcpy(m_image->scanLine(it->first.y() + y) + it->first.x() * (m_image->depth() / 8),
                        pixels.constScanLine(y),
                        static_cast<std::size_t>(pixels.width() * (pixels.depth() / 8)));
    }
}

// Fills outward from the start through the four direct neighbours. It has to read pixels back, so
// it works on exact images only, and it returns false if the start lies outside the clip, in a
// hole or on a pixel that may not be filled.
bool PainterDevice::Impl::floodFill(const GdiState& state, QPoint start, COLORREF color, int type) {
    const QRect clip = clipRect(state);
    if (!painter.isActive() || !exact() || !clip.contains(start) || inClipHole(state, start))
        return false;
    const LogBrush* brush = state.brush ? state.brush->brush() : nullptr;
    // Gaps in a hatch pattern are painted only in opaque mode; otherwise they stay unset.
    std::optional<COLORREF> gaps;
    if (state.bkMode == OPAQUE)
        gaps = state.bkColor;
    const QImage tile = brush ? brushTile(*brush, state.textColor, state.bkColor, gaps) : QImage();
    if (tile.isNull())
        return false;
    // Alpha is masked off here and in the comparison, so only the colour decides.
    const QRgb reference = toQRgb(color) & 0xFFFFFF;
    auto fillable = [&](int x, int y) {
        const bool same = (image->pixel(x, y) & 0xFFFFFF) == reference;
        // FLOODFILLSURFACE spreads over pixels of the given colour; any other type spreads until
        // it meets that colour as a border.
        return type == FLOODFILLSURFACE ? same : !same;
    };
    if (!fillable(start.x(), start.y()))
        return false;
    // A pixel is painted when it is reached and never tested again, so the
    // brush's colours cannot change which pixels belong to the area.
    const int w = clip.width();
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(w) * static_cast<std::size_t>(clip.height()), 0);
    // Maps a device pixel to its flag, counted from the clip's corner. With a clip at (5, 2) that
    // is 10 wide, pixel (7, 3) has index 1 * 10 + 2 = 12.
    auto mark = [&](int x, int y) -> std::uint8_t& {
        return seen[static_cast<std::size_t>(y - clip.top()) * static_cast<std::size_t>(w) +
                    static_cast<std::size_t>(x - clip.left())];
    };
    // Patterns repeat from the device origin, as for every brush fill.
    auto paint = [&](QPoint p) {
        const QRgb pixel = tile.pixel(p.x() % tile.width(), p.y() % tile.height());
        // Fully transparent tile pixels, such as unset gaps, leave the surface as it is.
        if (qAlpha(pixel) != 0)
            image->setPixel(p, pixel | 0xFF000000);
    };
    std::deque<QPoint> todo{start};
    mark(start.x(), start.y()) = 1;
    while (!todo.empty()) {
        const QPoint p = todo.front();
        todo.pop_front();
        for (QPoint next : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
            // The clip test must stay first, since mark has no bounds check of its own.
            if (!clip.contains(next) || mark(next.x(), next.y()) || inClipHole(state, next) ||
                !fillable(next.x(), next.y()))
                continue;
            // Marked when queued rather than when taken out, so a pixel enters the queue at most
            // once.
            mark(next.x(), next.y()) = 1;
            todo.push_back(next);
        }
        paint(p);
    }
    return true;
}

// Takes one of three ways: a plain copy is drawn directly, other operations on an exact image go
// through a coverage image, and the rest use composition modes. The style is passed by value
// because the last way may change its colours.
void PainterDevice::Impl::paintShape(const GdiState& state, const DeviceShape& shape, ShapeStyle style) {
    if (!painter.isActive() || state.rop2 == R2_NOP)
        return;
    applyClip(state);
    // Needed because row fills and plotted lines write straight to the image and know only the
    // clip rectangle.
    const ClipHolesKept holes(exact() ? image : nullptr, state);
    if (state.rop2 == R2_COPYPEN) {
        drawStyled(painter, shape, style, state, {image, QPoint(0, 0), clipRect(state)});
        return;
    }
    if (exact()) {
        // Render the shape's own pixels apart, then mix each covered pixel
        // with the destination: exact, so drawing twice under XOR restores.
        const int pad = style.pen.pen.width() + 2;
        // Only the touched part is rendered. The padding leaves room for strokes that reach past
        // the path: a pen of width 3 adds 5 pixels on each side.
        const QRect area = (shape.fill.boundingRect() | shape.outline.controlPointRect())
                               .toAlignedRect()
                               .adjusted(-pad, -pad, pad, pad) &
                           clipRect(state);
        if (area.isEmpty())
            return;
        QImage coverage(area.size(), QImage::Format_ARGB32_Premultiplied);
        // Zero alpha marks a pixel as not covered, so the buffer has to start fully transparent.
        coverage.fill(0);
        QPainter scratch(&coverage);
        configurePainter(scratch, true);
        scratch.translate(-area.topLeft());
        // The shape keeps its device coordinates and the origin tells direct plotting where the
        // buffer lies: with the area at (48, 38), device pixel (50, 40) is buffer pixel (2, 2).
        drawStyled(scratch, shape, style, state, {&coverage, area.topLeft(), area});
        scratch.end();
        raster::combineCoverage(*image, area.topLeft(), coverage, raster::ternaryFromRop2(state.rop2),
                                clipRect(state));
        return;
    }
    const Rop2Look look = lookForRop2(state.rop2);
    // Operations with a fixed result replace the pen's and brush's colour, but a hollow brush
    // stays hollow so that the interior remains unpainted.
    if (look.color) {
        style.pen.pen.setColor(*look.color);
        if (style.brush.style() != Qt::NoBrush)
            style.brush = QBrush(*look.color);
    }
    painter.setCompositionMode(compositionFor(look.mix, target == Target::RasterDevice));
    drawStyled(painter, shape, style, state, {});
    // Later drawing shares this painter and expects the normal mode.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Combines a source image, the current brush and the destination over a device rectangle.
// Mirroring and scaling to an exact target have already been done by blitStretched. Nothing is
// drawn if the operation needs a source or a pattern that is not there.
void PainterDevice::Impl::blit(const GdiState& state, QRect area, const QImage* source, std::uint32_t rop) {
    const raster::TernaryCode code = raster::ternaryCode(rop);
    if (!painter.isActive() || area.isEmpty())
        return;
    if (raster::usesSource(code) && !source)
        return;
    const ClipHolesKept holes(exact() ? image : nullptr, state);
    QImage tile;
    if (raster::usesPattern(code)) {
        const LogBrush* brush = state.brush ? state.brush->brush() : nullptr;
        if (!brush)
            return;
        // Pattern gaps take the background colour whatever the background mode, unlike in
        // floodFill, where transparent mode leaves them open.
        tile = brushTile(*brush, state.textColor, state.bkColor, state.bkColor);
        if (tile.isNull())
            return; // a hollow brush has no pattern to combine
    }
    applyClip(state);
    if (exact()) {
        // combineBlit writes to the image directly, so it gets the clip rectangle as an argument,
        // and the holes object above restores the excluded areas.
        const QImage converted = source ? source->convertToFormat(QImage::Format_RGB32) : QImage();
        raster::combineBlit(*image, area, source ? &converted : nullptr, raster::PatternSource(tile), code,
                            clipRect(state));
        return;
    }
    const bool rasterDevice = target == Target::RasterDevice;
    auto drawWith = [&](Mix mix, auto&& paint) {
        painter.setCompositionMode(compositionFor(mix, rasterDevice));
        paint();
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    };
    auto drawSource = [&] { painter.drawImage(area, *source); };
    auto fillPattern = [&] {
        // A tile of one pixel is just a colour, which any target can fill; larger tiles become
        // geometry where the painter cannot repeat them.
        if (paintsTiles(painter) || tile.size() == QSize(1, 1)) {
            painter.fillRect(area, tileBrush(tile));
        } else {
            QPainterPath rect;
            rect.addRect(area);
            fillTileAsGeometry(painter, rect, tile);
        }
    };
    switch (code) {
    case raster::ternaryCode(SRCAND):
        drawWith(Mix::And, drawSource);
        break;
    case raster::ternaryCode(SRCPAINT):
        drawWith(Mix::Or, drawSource);
        break;
    case raster::ternaryCode(SRCINVERT):
        drawWith(Mix::Xor, drawSource);
        break;
    // The source is inverted in memory, so the result needs no special mode and is the same on
    // raster and vector devices. The source cannot be null here, because the check at the top has
    // returned already.
    case raster::ternaryCode(NOTSRCCOPY): {
        QImage inverted = source->convertToFormat(QImage::Format_RGB32);
        inverted.invertPixels();
        painter.drawImage(area, inverted);
        break;
    }
    case raster::ternaryCode(PATINVERT):
        drawWith(Mix::Xor, fillPattern);
        break;
    case raster::ternaryCode(DSTINVERT):
        drawWith(Mix::NotDestination, [&] { painter.fillRect(area, Qt::white); });
        break;
    case raster::ternaryCode(BLACKNESS):
        painter.fillRect(area, Qt::black);
        break;
    case raster::ternaryCode(WHITENESS):
        painter.fillRect(area, Qt::white);
        break;
    // Plain copies such as SRCCOPY and PATCOPY also arrive here.
    default:
        // Other codes have no look-alike: show the source, else the pattern.
        if (source)
            drawSource();
        else if (!tile.isNull())
            fillPattern();
        break;
    }
}

// Keeps the metrics of the last font and height, as text calls tend to repeat them. The returned
// reference holds only until a call with another font or height, which replaces the object.
const FontMetrics& PainterDevice::Impl::metricsFor(const LogFont& font, int deviceHeight) {
    if (!fontMetrics || fontKey != font || fontKeyHeight != deviceHeight) {
        fontMetrics.emplace(font, deviceHeight);
        fontKey = font;
        fontKeyHeight = deviceHeight;
        // The raw and painting fonts are rebuilt together with the metrics, so the three match. On
        // raster devices smoothing is switched off for the painted glyphs.
        QFont painting = fontMetrics->font();
        if (isRaster())
            painting.setStyleStrategy(QFont::StyleStrategy(painting.styleStrategy() | QFont::NoAntialias));
        rawFont = QRawFont::fromFont(painting);
        paintingFont = painting;
    }
    return *fontMetrics;
}

// Gives the two colours of a monochrome image new values. Entries are judged by brightness rather
// than index, because a table may hold white at 0; where an entry is missing, 0 counts as black
// and 1 as white.
QImage monochromeToColor(const QImage& mono, QRgb black, QRgb white) {
    QImage copy = mono;
    const QList<QRgb> table = copy.colorTable();
    QList<QRgb> mapped;
    for (int i = 0; i < 2; ++i) {
        const bool light = i < table.size() ? qGray(table[i]) >= 128 : i == 1;
        mapped.push_back(light ? white : black);
    }
    copy.setColorTable(mapped);
    return copy.convertToFormat(QImage::Format_RGB32);
}

// --- PainterDevice ---------------------------------------------------------------

namespace {

// A new context has the stock pen, brush and font selected, as in GDI, so
// that restoring "the previous object" always has something to restore.
void selectDefaults(DeviceContext& dc) {
    // The qualified call stores the object in the base state without going through PainterDevice's
    // override, as the context is still being built.
    for (int stock : {BLACK_PEN, WHITE_BRUSH, SYSTEM_FONT})
        dc.DeviceContext::SelectObject(GetStockObject(stock));
}

} // namespace

// With a null image no painter starts, and the context waits for attachBitmap. An image in another
// format is still painted, but through Qt alone: m_impl->image stays null and the size comes from
// horzRes and vertRes.
PainterDevice::PainterDevice(QImage* image, int dpiX, int dpiY) : m_impl(std::make_unique<Impl>()) {
    selectDefaults(*this);
    m_impl->dpiX = dpiX;
    m_impl->dpiY = dpiY;
    if (image) {
        m_impl->target = raster::isExactTarget(*image) ? Impl::Target::Image : Impl::Target::RasterDevice;
        if (m_impl->exact())
            m_impl->image = image;
        m_impl->device = image;
        m_impl->horzRes = image->width();
        m_impl->vertRes = image->height();
        m_impl->begin();
    }
}

// Changes the size that bounds() reports, and with it the clip and device capabilities, while the
// painter keeps running. OutputSurface uses it when a new PDF page has another size.
void PainterDevice::SetDeviceSize(int horzRes, int vertRes) {
    if (m_impl->image)
        return; // an image is as large as it is
    m_impl->horzRes = horzRes;
    m_impl->vertRes = vertRes;
}

PainterDevice::PainterDevice(QPaintDevice* device, int dpiX, int dpiY, int horzRes, int vertRes, bool raster)
    : m_impl(std::make_unique<Impl>()) {
    selectDefaults(*this);
    m_impl->dpiX = dpiX;
    m_impl->dpiY = dpiY;
    m_impl->horzRes = horzRes;
    m_impl->vertRes = vertRes;
    m_impl->device = device;
    m_impl->target = raster ? Impl::Target::RasterDevice : Impl::Target::Vector;
    // A raster device may turn out to be a QImage. If its format allows exact work, it gets the
    // same direct pixel access as in the image constructor.
    if (raster && device && device->devType() == QInternal::Image) {
        auto* image = static_cast<QImage*>(device);
        if (raster::isExactTarget(*image)) {
            m_impl->target = Impl::Target::Image;
            m_impl->image = image;
        }
    }
    // Comes last because the device must be set and the render hints depend on the kind of target.
    m_impl->begin();
}

// Makes a memory context with the resolution of the reference, falling back to 96 dpi without one
// or if it reports a value that is not positive.
std::unique_ptr<PainterDevice> PainterDevice::CreateCompatible(const DeviceContext* reference) {
    const int dpiX = reference ? reference->GetDeviceCaps(LOGPIXELSX) : 96;
    const int dpiY = reference ? reference->GetDeviceCaps(LOGPIXELSY) : 96;
    auto dc = std::make_unique<PainterDevice>(static_cast<QImage*>(nullptr), dpiX > 0 ? dpiX : 96,
                                              dpiY > 0 ? dpiY : 96);
    // Has to be set before the bitmap is selected, since SelectObject refuses bitmaps on other
    // contexts. The 1 by 1 bitmap gives the context a surface until the caller selects its own.
    dc->m_impl->memory = true;
    dc->SelectObject(CreateBitmap(1, 1, true));
    return dc;
}

PainterDevice::~PainterDevice() = default;

QPainter* PainterDevice::painter() const {
    return &m_impl->painter;
}

// Ends the painter so that its work is in the image, updates a monochrome bitmap and starts again.
// Ending first keeps syncBitmap from restarting the painter itself. Targets without direct pixel
// access are left alone.
void PainterDevice::flush() {
    if (!m_impl->image)
        return;
    m_impl->end();
    m_impl->syncBitmap();
    m_impl->begin();
}

// The key matters only when painting into a PDF stream; for other targets the answer is true and
// nothing is shared.
bool PainterDevice::BeginSharedPicture(const std::string& key) {
    PdfStreamEngine* pdf = PdfStreamEngine::Of(m_impl->painter);
    return !pdf || pdf->BeginSharedPicture(key);
}

void PainterDevice::EndSharedPicture() {
    if (PdfStreamEngine* pdf = PdfStreamEngine::Of(m_impl->painter))
        pdf->EndSharedPicture();
}

bool PainterDevice::isRaster() const {
    return m_impl->isRaster();
}

// QRect::right() is the last pixel inside, while Rect ends one past it, so the edges are worked
// out from the width: left 10 and width 10 give right 20. Clip holes are not reflected, and vector
// targets report no box.
std::optional<Rect> PainterDevice::DeviceClipBox() const {
    if (!m_impl->isRaster())
        return std::nullopt;
    const QRect r = m_impl->clipRect(state());
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

Size PainterDevice::SetWindowExt(int cx, int cy) {
    return DeviceContext::SetWindowExt(cx, cy);
}

GdiObjectPtr PainterDevice::SelectObject(const GdiObjectPtr& object) {
    if (object && object->kind() == GdiObjectKind::Bitmap) {
        // Only a memory context has a bitmap to paint into.
        if (!m_impl->memory || !object->mutableBitmap())
            return nullptr;
        // The base call records the new bitmap and returns the old one; attachBitmap then writes
        // pending monochrome pixels back to the old surface before moving the painter.
        GdiObjectPtr previous = DeviceContext::SelectObject(object);
        m_impl->attachBitmap(object);
        return previous;
    }
    return DeviceContext::SelectObject(object);
}

int PainterDevice::SaveDC() {
    return DeviceContext::SaveDC();
}

// Restoring may bring back another bitmap, and painting has to move to it. The clip needs no step
// here, since applyClip compares it with the state at the next drawing call.
bool PainterDevice::RestoreDC(int saved) {
    if (!DeviceContext::RestoreDC(saved))
        return false;
    if (m_impl->memory && state().bitmap && state().bitmap != m_impl->surfaceBitmap)
        m_impl->attachBitmap(state().bitmap);
    return true;
}

int PainterDevice::IntersectClipRect(int left, int top, int right, int bottom) {
    return DeviceContext::IntersectClipRect(left, top, right, bottom);
}

int PainterDevice::GetDeviceCaps(int index) const {
    const QRect area = m_impl->bounds();
    switch (index) {
    case HORZRES:
    case PHYSICALWIDTH:
        return area.width();
    case VERTRES:
    case PHYSICALHEIGHT:
        return area.height();
    case HORZSIZE:
        // Millimetres from pixels: 2550 pixels at 300 dpi are 215.9 mm, reported as 216.
        return static_cast<int>(std::lround(area.width() * 25.4 / logPixelsX()));
    case VERTSIZE:
        return static_cast<int>(std::lround(area.height() * 25.4 / logPixelsY()));
    // The whole surface counts as printable, so there is no offset and the physical size equals
    // the resolution.
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY:
        return 0;
    default:
        return DeviceContext::GetDeviceCaps(index);
    }
}

int PainterDevice::logPixelsX() const {
    return m_impl->dpiX;
}
int PainterDevice::logPixelsY() const {
    return m_impl->dpiY;
}

} // namespace gdi
