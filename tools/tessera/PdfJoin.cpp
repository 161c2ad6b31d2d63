// The PDF-joining module: qpdf and what it loads (a TLS library among them)
// cost a few milliseconds to load, so only the commands that join PDFs load
// this (PdfJoinModule.cpp).
#include "tools/tessera/PdfJoinEntry.h"

#include <memory>
#include <optional>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <string>
#include <vector>

namespace {

std::optional<std::vector<unsigned char>> joinedPdf(const std::vector<std::string>& inputs,
                                                    std::string& error) {
    if (inputs.empty()) {
        error = "no PDF files to join";
        return std::nullopt;
    }
    std::string current;
    try {
        QPDF joined;
        joined.emptyPDF();
        QPDFPageDocumentHelper joinedPages(joined);
        // Pages are copied from their documents when the joined file is
        // written, so every input stays open until then.
        std::vector<std::unique_ptr<QPDF>> documents;
        for (const std::string& input : inputs) {
            current = input;
            auto document = std::make_unique<QPDF>();
            document->processFile(input.c_str());
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*document).getAllPages())
                joinedPages.addPage(page, false);
            documents.push_back(std::move(document));
        }
        current = "the joined document";
        QPDFWriter writer(joined);
        writer.setOutputMemory();
        writer.setStaticID(false);
        writer.write();
        const std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
        return std::vector<unsigned char>(bytes->getBuffer(), bytes->getBuffer() + bytes->getSize());
    } catch (const std::exception& fault) {
        error = current + ": " + fault.what();
        return std::nullopt;
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
tessera_join_pdfs(const char* const* inputs, int count, TesseraJoinedPdf deliver, void* context) {
    std::string error;
    try {
        const std::vector<std::string> paths(inputs, inputs + count);
        const auto joined = joinedPdf(paths, error);
        if (joined) {
            deliver(context, joined->data(), joined->size(), nullptr);
            return 1;
        }
    } catch (const std::exception& fault) { // out of memory copying the names or the bytes
        error = fault.what();
    }
    deliver(context, nullptr, 0, error.c_str());
    return 0;
}
