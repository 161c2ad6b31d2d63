/*
 * Gives callers a painting context whose drawing ends up in a PNG, PDF or SVG file. Each factory
 * checks its arguments, sets up the store for its kind and puts a PainterDevice on it. PNG pixels
 * gather in m_image and SVG text in m_bytes, while PDF bytes pass through m_file as pages are
 * made. Finish ends the painter before anything it fed is closed or read, and is to be called
 * once: afterwards dc() has no object to return.
 */
#include "platform/gdi/OutputSurface.h"

#include "platform/gdi/Metafile.h"
#include "platform/gdi/PageImage.h"
#include "platform/gdi/PdfStream.h"
#include "platform/gdi/PngWriter.h"

#include <QBuffer>
#include <QSvgGenerator>
#include <cerrno>

namespace gdi {

OutputSurface::OutputSurface(Kind kind, std::string path)
    : m_kind(kind), m_path(std::move(path)), m_bytes(std::make_unique<QBuffer>()) {
    // Opened for every kind, though just the SVG generator writes into it.
    m_bytes->open(QIODevice::WriteOnly);
}

OutputSurface::~OutputSurface() = default;

std::unique_ptr<OutputSurface> OutputSurface::CreatePng(const std::string& path, int width, int height,
                                                        int dpi) {
    if (path.empty() || width <= 0 || height <= 0 || dpi <= 0)
        return nullptr;
    std::unique_ptr<OutputSurface> surface(new OutputSurface(Kind::Png, path));
    surface->m_image = std::make_unique<QImage>(allocatePageImage(width, height));
    // A null image means memory ran short; the caller gets nullptr instead of a context that
    // cannot paint.
    if (surface->m_image->isNull())
        return nullptr;
    // The page image comes uninitialised, so without this fill the unpainted parts would show
    // stray memory.
    surface->m_image->fill(Qt::white);
    // An inch is 0.0254 m, so 300 dpi is stored as 11811 dots per metre.
    surface->m_image->setDotsPerMeterX(qRound(dpi / 0.0254));
    surface->m_image->setDotsPerMeterY(qRound(dpi / 0.0254));
    surface->m_width = width;
    surface->m_height = height;
    surface->m_dc = std::make_unique<PainterDevice>(surface->m_image.get(), dpi, dpi);
    return surface;
}

std::unique_ptr<OutputSurface> OutputSurface::CreatePdf(const std::string& path, float widthInches,
                                                        float heightInches, int dpi) {
    // Written as a negated comparison so that a NaN size is refused too; a test for <= 0 would let
    // it through.
    if (path.empty() || !(widthInches > 0.0f) || !(heightInches > 0.0f) || dpi <= 0)
        return nullptr;
    std::unique_ptr<OutputSurface> surface(new OutputSurface(Kind::Pdf, path));
    // A target that cannot be written shows in Finish, as for every kind.
    surface->m_file = std::make_unique<formats::AtomicFileWriter>(path);
    // The lambda keeps a bare pointer to the writer. That holds because m_file is declared before
    // m_pdf and so is destroyed after it.
    formats::AtomicFileWriter* file = surface->m_file.get();
    surface->m_pdf = std::make_unique<PdfStreamDevice>(
        [file](std::span<const std::uint8_t> bytes) { return file->Write(bytes); }, widthInches, heightInches,
        dpi);
    surface->m_dpi = dpi;
    // The fraction of a pixel is cut off: 8.125 inches at 100 dpi give 812, not 813.
    surface->m_width = static_cast<int>(widthInches * dpi);
    surface->m_height = static_cast<int>(heightInches * dpi);
    surface->m_dc = std::make_unique<PainterDevice>(surface->m_pdf.get(), dpi, dpi, surface->m_width,
                                                    surface->m_height, false);
    return surface;
}

std::unique_ptr<OutputSurface> OutputSurface::CreateSvg(const std::string& path, int width, int height,
                                                        int dpi) {
    if (path.empty() || width <= 0 || height <= 0 || dpi <= 0)
        return nullptr;
    std::unique_ptr<OutputSurface> surface(new OutputSurface(Kind::Svg, path));
    surface->m_svg = std::make_unique<QSvgGenerator>();
    surface->m_svg->setOutputDevice(surface->m_bytes.get());
    surface->m_svg->setSize(QSize(width, height));
    surface->m_svg->setViewBox(QRect(0, 0, width, height));
    surface->m_svg->setResolution(dpi);
    surface->m_width = width;
    surface->m_height = height;
    surface->m_dc = std::make_unique<PainterDevice>(surface->m_svg.get(), dpi, dpi, width, height, false);
    return surface;
}

bool OutputSurface::NewPage() {
    // The kind is tested first because m_dpi, the divisor here, is set for PDF surfaces alone and
    // stays 0 for the others.
    return m_kind == Kind::Pdf &&
           NewPage(static_cast<float>(m_width) / m_dpi, static_cast<float>(m_height) / m_dpi);
}

bool OutputSurface::NewPage(float widthInches, float heightInches) {
    // The sizes below change only once the PDF has accepted the page, so a refused page leaves
    // width() and height() as they were.
    if (m_kind != Kind::Pdf || !m_pdf || !m_pdf->NewPage(widthInches, heightInches))
        return false;
    m_width = static_cast<int>(widthInches * m_dpi);
    m_height = static_cast<int>(heightInches * m_dpi);
    m_dc->SetDeviceSize(m_width, m_height);
    return true;
}

bool OutputSurface::Finish() {
    // Ending the painter completes the SVG document in memory and the PDF's
    // last page.
    m_dc.reset();
    if (m_kind == Kind::Pdf) {
        const bool written = m_pdf->Finish();
        m_pdf.reset();
        // The PDF failed although the writer reports no error, so there is no errno to pass on:
        // the output is dropped and EIO stands in.
        if (!written && m_file->ok()) {
            m_file->Abandon();
            errno = EIO;
            return false;
        }
        return m_file->Commit(); // a failed write fails here, with its errno
    }
    // The generator writes into m_bytes, so it goes before the buffer is closed.
    m_svg.reset();
    m_bytes->close();
    if (m_kind == Kind::Png)
        return m_image && savePng(*m_image, m_path);
    const QByteArray& bytes = m_bytes->data();
    // An empty document counts as a failure, so it does not replace an existing file.
    if (bytes.isEmpty()) {
        errno = EIO;
        return false;
    }
    return WriteFileAtomically(m_path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                 static_cast<std::size_t>(bytes.size())));
}

} // namespace gdi
