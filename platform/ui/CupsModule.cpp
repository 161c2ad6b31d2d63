/*
 * Finds a shared library on disk relative to the binary holding this code, loads it and calls its
 * C entry point to make a print run. The search runs on the first call, and its result, null
 * included, serves every later call, so a failed search is not retried.
 */
#include "platform/ui/CupsModule.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace ui {

namespace {

constexpr const char* kModuleName = "libtessera-cups.so";
using StartRun = PrintRun* (*)(const PrinterSettings*);

// The module's entry point, looked for once; it stays loaded, as the runs it
// made may outlive any caller.
StartRun moduleEntry() {
    static const StartRun entry = []() -> StartRun {
        Dl_info self{};
        if (dladdr(reinterpret_cast<void*>(&StartCupsPrintRun), &self) == 0 || self.dli_fname == nullptr)
            return nullptr;
        std::error_code error;
        // Resolves symbolic links, so the search starts where the real file lies, not the link.
        const std::filesystem::path directory =
            std::filesystem::canonical(self.dli_fname, error).parent_path();
        if (error)
            return nullptr;
        for (const std::filesystem::path& candidate :
             {directory / kModuleName, directory / "tessera" / kModuleName}) {
            if (!std::filesystem::is_regular_file(candidate, error))
                continue;
            // RTLD_NOW makes unresolved symbols fail the load here, where the next candidate can
            // still be tried, instead of during printing.
            if (void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL))
                if (void* start = dlsym(module, "tessera_start_cups_print_run"))
                    return reinterpret_cast<StartRun>(start);
        }
        return nullptr;
    }();
    return entry;
}

} // namespace

std::unique_ptr<PrintRun> StartCupsPrintRun(const PrinterSettings& settings) {
    const StartRun start = moduleEntry();
    // The entry point hands over ownership of a raw pointer; its null passes through as an empty
    // result.
    return std::unique_ptr<PrintRun>(start ? start(&settings) : nullptr);
}

} // namespace ui
