// The settings file TESSA.INI, decoded and written back.
#include "designer/document/SettingsFile.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::optional<SettingsFileContents> contents = DecodeSettingsFile(in);
    if (!contents)
        return 0;
    const std::vector<std::uint8_t> bytes = EncodeSettingsFile(contents->settings, contents->lastFormPath);
    std::istringstream again(std::string(bytes.begin(), bytes.end()));
    if (!DecodeSettingsFile(again))
        __builtin_trap(); // what we wrote must read back
    return 0;
}
