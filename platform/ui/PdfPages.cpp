/*
 * Reads a PDF from memory once and writes ranges of its pages as new PDFs. The constructor keeps
 * the bytes, the parsed document and its page list together, and Part copies from them on each
 * call. Exceptions from qpdf stop here: a document that cannot be read has no pages, and a part
 * that cannot be written is nullopt.
 */
#include "platform/ui/PdfPages.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <vector>

namespace ui {

struct PdfPages::Document {
    // qpdf reads from the bytes while pages are copied out: they stay here.
    std::string bytes;
    // Declared after the bytes and before the pages, so destruction runs from the pages to the
    // document to the bytes it reads.
    QPDF pdf;
    std::vector<QPDFPageObjectHelper> pages;
};

PdfPages::PdfPages(const char* bytes, std::size_t size) : m_document(std::make_unique<Document>()) {
    m_document->bytes.assign(bytes, size);
    try {
        m_document->pdf.setSuppressWarnings(true);
        m_document->pdf.processMemoryFile("print run", m_document->bytes.data(), m_document->bytes.size());
        m_document->pages = QPDFPageDocumentHelper(m_document->pdf).getAllPages();
    } catch (const std::exception&) {
        // An unreadable document ends with an empty list, and Part then refuses every range.
        m_document->pages.clear();
    }
}

PdfPages::~PdfPages() = default;

int PdfPages::pageCount() const {
    return static_cast<int>(m_document->pages.size());
}

std::optional<std::string> PdfPages::Part(int first, int count) {
    // Subtracting instead of adding keeps first + count from overflowing. With 10 pages, first 8
    // and count 2 pass (8 > 8 is false), while count 3 is refused (8 > 7).
    if (first < 0 || count < 1 || first > pageCount() - count)
        return std::nullopt;
    try {
        QPDF part;
        part.emptyPDF();
        QPDFPageDocumentHelper partPages(part);
        // The false argument appends each page at the end, keeping the original order.
        for (int page = first; page < first + count; ++page)
            partPages.addPage(m_document->pages[static_cast<std::size_t>(page)], false);
        QPDFWriter writer(part);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
        return std::string(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace ui
