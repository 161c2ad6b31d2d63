#include "tools/tessera/PdfJoin.h"

#include <memory>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace cli {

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

} // namespace cli
