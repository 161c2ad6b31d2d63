// Pages of one PDF document taken out as documents of their own (qpdf's
// library). Every page keeps the objects it refers to, so a font embedded
// once in the whole document is copied, not made again, into each part.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace ui {

class PdfPages {
public:
    // Reads the document from its bytes; pageCount() is 0 when they are not
    // a PDF.
    PdfPages(const char* bytes, std::size_t size);
    ~PdfPages();
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    int pageCount() const;
    // A PDF of the pages first .. first + count - 1 (0-based); none when the
    // range leaves the document or the part cannot be written.
    std::optional<std::string> Part(int first, int count);

private:
    struct Document;
    std::unique_ptr<Document> m_document;
};

} // namespace ui
