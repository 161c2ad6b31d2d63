// Loading one of the command line's own modules and finding its entry point.
#pragma once

#include <filesystem>
#include <string>

namespace cli {

// The address of entry in the module at path, loaded once and kept loaded;
// null, with reason saying why, when the module cannot be loaded or has no
// such entry.
void* LoadModuleEntry(const std::filesystem::path& path, const char* entry, std::string& reason);

} // namespace cli
