#include "tools/tessera/ModuleEntry.h"

#include <dlfcn.h>

namespace cli {

void* LoadModuleEntry(const std::filesystem::path& path, const char* entry, std::string& reason) {
    // The module stays loaded: objects it made may be torn down at exit.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* message = dlerror();
        reason = message ? message : "cannot be loaded";
        return nullptr;
    }
    void* address = dlsym(module, entry);
    if (!address)
        reason = path.string() + " has no entry point";
    return address;
}

} // namespace cli
