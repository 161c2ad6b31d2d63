// Font list files (.tfl), read against the signature new files carry and
// written back when they read whole.
#include "formats/FontListFile.h"

using namespace formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const ReadPolicy whole{ReadPolicy::DamagedRecord::RefuseFile, true, false};
    Decoded<FontListContents> list = DecodeFontListFile(input, "fuzz.tfl", &NEW_FILE_SIGNATURE, whole);
    if (!list)
        return 0;
    std::vector<CFontEntry*> entries;
    for (CFontEntry& entry : list->entries)
        entries.push_back(&entry);
    const std::vector<std::uint8_t> bytes = EncodeFontListFile(NEW_FILE_SIGNATURE, entries);
    if (!DecodeFontListFile(bytes, "again.tfl", &NEW_FILE_SIGNATURE, whole))
        __builtin_trap(); // what we wrote must read back
    return 0;
}
