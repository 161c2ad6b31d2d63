// Form files (.tsw) under the designer's policy: decoded, and whatever was
// read written back out; the command line's whole-file policy as well.
#include "formats/FormFile.h"

using namespace formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    (void)DecodeFormFile(input, "fuzz.tsw", ReadPolicy::Whole());
    Decoded<FormFileContents> contents = DecodeFormFile(input, "fuzz.tsw");
    if (!contents)
        return 0;
    std::vector<FormRecord*> records;
    for (FormRecord& record : contents->records)
        records.push_back(&record);
    const std::vector<std::uint8_t> bytes = EncodeFormFile(contents->header, records);
    if (!DecodeFormFile(bytes, "again.tsw", ReadPolicy::Whole()))
        __builtin_trap(); // what we wrote must read back whole
    return 0;
}
