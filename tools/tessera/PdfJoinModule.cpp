// joinedPdf through the PDF-joining module, loaded the first time PDFs are
// joined from beside this module, where the build and the package put both.
#include "tools/tessera/PdfJoin.h"
#include "tools/tessera/PdfJoinEntry.h"

#include <dlfcn.h>
#include <filesystem>

namespace cli {

namespace {

constexpr const char* ModuleName = "libtessera-pdfjoin.so";

TesseraJoinPdfs loadJoin(std::string& error) {
    static TesseraJoinPdfs join = nullptr;
    static std::string reason;
    if (join || !reason.empty()) {
        error = reason;
        return join;
    }
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&loadJoin), &self) == 0 || !self.dli_fname) {
        reason = std::string(ModuleName) + ": cannot tell where to look for it";
    } else {
        const std::filesystem::path path = std::filesystem::path(self.dli_fname).parent_path() / ModuleName;
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* message = dlerror();
            reason = message ? message : path.string() + ": cannot be loaded";
        } else if (!(join = reinterpret_cast<TesseraJoinPdfs>(dlsym(module, "tessera_join_pdfs")))) {
            reason = path.string() + " has no entry point";
        }
    }
    error = reason;
    return join;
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
    const TesseraJoinPdfs join = loadJoin(error);
    if (!join)
        return std::nullopt;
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
