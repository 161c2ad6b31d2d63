#include "platform/gdi/OutputSurface.h"

#include "platform/gdi/Metafile.h"
#include "platform/gdi/PageImage.h"
#include "platform/gdi/PngWriter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cerrno>

namespace gdi {

OutputSurface::OutputSurface(Kind kind, std::string path)
    : m_kind(kind), m_path(std::move(path)), m_bytes(std::make_unique<QBuffer>()) {
    m_bytes->open(QIODevice::WriteOnly);
}

OutputSurface::~OutputSurface() = default;

namespace {

// Exactly the size asked for: a fuzzy match could turn an 11 x 8.5 page into
// the portrait Letter size.
QPageLayout pageLayoutOf(float widthInches, float heightInches) {
    return QPageLayout(
        QPageSize(QSizeF(widthInches, heightInches), QPageSize::Inch, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

} // namespace

std::unique_ptr<OutputSurface> OutputSurface::CreatePng(const std::string& path, int width, int height,
                                                        int dpi) {
    if (path.empty() || width <= 0 || height <= 0 || dpi <= 0)
        return nullptr;
    std::unique_ptr<OutputSurface> surface(new OutputSurface(Kind::Png, path));
    surface->m_image = std::make_unique<QImage>(allocatePageImage(width, height));
    if (surface->m_image->isNull())
        return nullptr;
    surface->m_image->fill(Qt::white);
    surface->m_image->setDotsPerMeterX(qRound(dpi / 0.0254));
    surface->m_image->setDotsPerMeterY(qRound(dpi / 0.0254));
    surface->m_width = width;
    surface->m_height = height;
    surface->m_dc = std::make_unique<PainterDevice>(surface->m_image.get(), dpi, dpi);
    return surface;
}

std::unique_ptr<OutputSurface> OutputSurface::CreatePdf(const std::string& path, float widthInches,
                                                        float heightInches, int dpi) {
    if (path.empty() || !(widthInches > 0.0f) || !(heightInches > 0.0f) || dpi <= 0)
        return nullptr;
    std::unique_ptr<OutputSurface> surface(new OutputSurface(Kind::Pdf, path));
    surface->m_pdf = std::make_unique<QPdfWriter>(surface->m_bytes.get());
    surface->m_pdf->setResolution(dpi);
    surface->m_pdf->setPageLayout(pageLayoutOf(widthInches, heightInches));
    surface->m_dpi = dpi;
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
    return m_kind == Kind::Pdf && m_pdf && m_pdf->newPage();
}

bool OutputSurface::NewPage(float widthInches, float heightInches) {
    if (m_kind != Kind::Pdf || !m_pdf || !(widthInches > 0.0f) || !(heightInches > 0.0f))
        return false;
    // A layout set just before newPage() applies to the new page.
    if (!m_pdf->setPageLayout(pageLayoutOf(widthInches, heightInches)) || !m_pdf->newPage())
        return false;
    m_width = static_cast<int>(widthInches * m_dpi);
    m_height = static_cast<int>(heightInches * m_dpi);
    m_dc->SetDeviceSize(m_width, m_height);
    return true;
}

bool OutputSurface::Finish() {
    // Ending the painter completes the PDF and SVG documents in memory.
    m_dc.reset();
    m_pdf.reset();
    m_svg.reset();
    m_bytes->close();
    if (m_kind == Kind::Png)
        return m_image && savePng(*m_image, m_path);
    const QByteArray& bytes = m_bytes->data();
    if (bytes.isEmpty()) {
        errno = EIO;
        return false;
    }
    return WriteFileAtomically(m_path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                 static_cast<std::size_t>(bytes.size())));
}

} // namespace gdi
