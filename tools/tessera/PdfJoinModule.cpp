// joinPdfs: the streaming join for this program's own PDFs; any other goes
// through the PDF-joining module, loaded the first time it is needed from
// beside this module, where the build and the package put both.
#include "platform/gdi/Metafile.h"
#include "platform/gdi/PdfStreamJoin.h"
#include "tools/tessera/Commands.h"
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

bool joinPdfs(const std::vector<std::string>& inputs, const std::string& outPath, std::string& error) {
    switch (gdi::JoinStreamedPdfs(inputs, outPath, error)) {
    case gdi::StreamJoin::Joined:
        return true;
    case gdi::StreamJoin::Failed:
        return false;
    case gdi::StreamJoin::NotOurs:
        break;
    }
    const TesseraJoinPdfs join = loaded().join;
    if (!join) {
        error = loaded().reason;
        return false;
    }
    std::vector<const char*> paths;
    for (const std::string& input : inputs)
        paths.push_back(input.c_str());
    Joined joined;
    join(paths.data(), static_cast<int>(paths.size()), receive, &joined);
    if (!joined.bytes) {
        error = joined.error;
        return false;
    }
    // Written as every output: whole or not at all, the previous file kept.
    if (!gdi::WriteFileAtomically(outPath, *joined.bytes)) {
        error = writeFailure(outPath);
        return false;
    }
    return true;
}

} // namespace cli
