// A PDF document written while it is painted: a QPaintDevice whose paint
// engine sends every page to its sink as soon as the next one starts, so a
// document of any length needs the memory of one page.
//
// What many pages share is written once per document: a picture every page
// shows alike (a merged form) is one form object the pages refer to, each
// tile brush (hatches, patterns) one tiling pattern, each image one image,
// and each face one embedded font (its glyph outlines, only those the
// document used) with a map from its glyphs back to their characters, so
// that text stays selectable. The pages share one resource dictionary,
// written at the end with the fonts, the page tree and the cross-reference.
#pragma once

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gdi {

// How every document this writer makes begins: the version, the binary
// comment, and a comment telling a later join (PdfStreamJoin.h) that the
// file has this writer's plain layout.
inline constexpr std::string_view PDF_STREAM_HEADER = "%PDF-1.6\n%\xE2\xE3\xCF\xD3\n%Tessera stream 1\n";
// The objects every such document has at these numbers; the trailer names
// the catalog as its root, and nothing else refers to it.
inline constexpr int PDF_CATALOG = 1, PDF_PAGE_TREE = 2;

// Ends a document: the page tree (object 2) of pages in order, the catalog
// (object 1), the cross-reference of offsets (by object number, 0 unused)
// and the trailer, written through put while written counts the bytes.
void WritePdfEnd(const std::function<void(std::string_view)>& put, const std::uint64_t& written,
                 std::vector<std::uint64_t>& offsets, std::span<const int> pages);

class PdfStreamEngine;

class PdfStreamDevice : public QPaintDevice {
public:
    // Receives the document's bytes in order; false stops the document.
    using Sink = std::function<bool(std::span<const std::uint8_t>)>;

    // The first page is widthInches x heightInches, painted in dpi device
    // pixels per inch (y downwards, as every painter target).
    PdfStreamDevice(Sink sink, float widthInches, float heightInches, int dpi);
    ~PdfStreamDevice() override;

    QPaintEngine* paintEngine() const override;
    // Ends the page and starts the next one at its own size.
    bool NewPage(float widthInches, float heightInches);
    // Ends the last page and writes what the pages share and the trailer; the
    // painter must have ended. False when any write failed.
    bool Finish();
    int pageCount() const;
    // Bytes written so far.
    std::uint64_t size() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<PdfStreamEngine> m_engine;
};

class PdfStreamEngine : public QPaintEngine {
public:
    static constexpr Type STREAM_TYPE = static_cast<Type>(QPaintEngine::User + 17);

    // The stream engine behind painter, or null for any other target.
    static PdfStreamEngine* Of(const QPainter& painter);
    ~PdfStreamEngine() override;

    // The next glyph run the painter draws, with the character each glyph
    // stands for (for the text layer of the PDF). A painter's glyph runs
    // reach an engine without their glyphs, so the device hands them over.
    void SetNextGlyphRun(const QGlyphRun& run, std::vector<char32_t> characters);

    // A picture shown alike on many pages, known by key (what it is and where
    // it is drawn): true when the caller is to paint it now, into a form
    // object, and then call EndSharedPicture; false when the form made for an
    // earlier page has been placed on this page instead.
    bool BeginSharedPicture(const std::string& key);
    void EndSharedPicture();

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawPolygon(const QPoint* points, int pointCount, PolygonDrawMode mode) override;
    void drawRects(const QRectF* rects, int rectCount) override;
    void drawRects(const QRect* rects, int rectCount) override;
    void drawLines(const QLineF* lines, int lineCount) override;
    void drawLines(const QLine* lines, int lineCount) override;
    void drawPoints(const QPointF* points, int pointCount) override;
    void drawPoints(const QPoint* points, int pointCount) override;
    void drawEllipse(const QRectF& rect) override;
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override;
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override;
    Type type() const override { return STREAM_TYPE; }

private:
    friend class PdfStreamDevice;
    PdfStreamEngine(PdfStreamDevice::Sink sink, float widthInches, float heightInches, int dpi);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace gdi
