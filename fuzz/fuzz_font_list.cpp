// Font list files (.tfl), read against the signature new files carry and
// written back when they read whole.
#include "designer/document/FontListFile.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::optional<std::vector<CFontEntry>> entries = DecodeFontListFile(in, NEW_FILE_SIGNATURE);
    if (!entries)
        return 0;
    CFontList fonts;
    for (const CFontEntry& entry : *entries)
        fonts.append(entry);
    const std::vector<std::uint8_t> bytes = EncodeFontListFile(NEW_FILE_SIGNATURE, fonts);
    std::istringstream again(std::string(bytes.begin(), bytes.end()));
    if (!DecodeFontListFile(again, NEW_FILE_SIGNATURE))
        __builtin_trap(); // what we wrote must read back
    return 0;
}
