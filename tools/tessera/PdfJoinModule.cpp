// joinedPdf through the PDF-joining module, loaded the first time PDFs are
// joined from beside this module, where the build and the package put both.
#include "tools/tessera/ModuleEntry.h"
#include "tools/tessera/PdfJoin.h"
#include "tools/tessera/PdfJoinEntry.h"

#include <dlfcn.h>
#include <filesystem>

namespace cli {

namespace {

constexpr const char* ModuleName = "libtessera-pdfjoin.so";

struct Loaded {
    TesseraJoinPdfs join = nullptr;
    std::string reason; // why there is no join
};

// Loaded once for the process, whichever thread asks first.
const Loaded& loaded() {
    static const Loaded module = [] {
        Loaded result;
        Dl_info self{};
        if (dladdr(reinterpret_cast<void*>(&loaded), &self) == 0 || !self.dli_fname) {
            result.reason = std::string(ModuleName) + ": cannot tell where to look for it";
            return result;
        }
        const std::filesystem::path path = std::filesystem::path(self.dli_fname).parent_path() / ModuleName;
        result.join =
            reinterpret_cast<TesseraJoinPdfs>(LoadModuleEntry(path, "tessera_join_pdfs", result.reason));
        return result;
    }();
    return module;
}

struct Joined {
    std::optional<std::vector<unsigned char>> bytes;
    std::string error;
};

void receive(void* context, const unsigned char* bytes, std::size_t size, const char* error) {
    auto* joined = static_cast<Joined*>(context);
    if (bytes)
        joined->bytes.emplace(bytes, bytes + size);
    else
        joined->error = error ? error : "PDF files not joined";
}

} // namespace

std::optional<std::vector<unsigned char>> joinedPdf(const std::vector<std::string>& inputs,
                                                    std::string& error) {
    if (inputs.empty()) {
        error = "no PDF files to join";
        return std::nullopt;
    }
    const TesseraJoinPdfs join = loaded().join;
    if (!join) {
        error = loaded().reason;
        return std::nullopt;
    }
    std::vector<const char*> paths;
    for (const std::string& input : inputs)
        paths.push_back(input.c_str());
    Joined joined;
    join(paths.data(), static_cast<int>(paths.size()), receive, &joined);
    if (!joined.bytes)
        error = joined.error;
    return std::move(joined.bytes);
}

} // namespace cli
