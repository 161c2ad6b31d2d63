// The settings file TESSA.INI, decoded and written back.
#include "formats/SettingsFile.h"

using namespace formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    (void)DecodeSettingsFile(input, "TESSA.INI", ReadPolicy::Whole());
    Decoded<SettingsFileContents> contents = DecodeSettingsFile(input, "TESSA.INI");
    if (!contents)
        return 0;
    const std::vector<std::uint8_t> bytes = EncodeSettingsFile(contents->settings, contents->lastFormPath);
    if (!DecodeSettingsFile(bytes, "again.ini", ReadPolicy::Whole()))
        __builtin_trap(); // what we wrote must read back whole
    return 0;
}
