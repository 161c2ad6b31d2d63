#include "tools/tessera/PdfJoin.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace cli {

bool joinPdfs(const std::vector<std::string>& inputs, const std::string& output, std::string& error) {
    if (inputs.empty()) {
        error = "no PDF files to join";
        return false;
    }
    const std::filesystem::path target(output);
    const std::filesystem::path temporary =
        target.parent_path() / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()));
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
        current = output;
        QPDFWriter writer(joined, temporary.c_str());
        writer.setStaticID(false);
        writer.write();
    } catch (const std::exception& fault) {
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        error = current + ": " + fault.what();
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        error = output + ": cannot be written (" + ec.message() + ")";
        return false;
    }
    return true;
}

} // namespace cli
