// The code options file codeopts.ini, read from a path and whole.
#include "formats/CodeOptionsFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    formats::CodeOptions options;
    formats::ReadCodeOptionsFile(options, fuzzsupport::WriteInputFile(data, size));
    (void)options.toBytes();
    (void)formats::DecodeWholeCodeOptions(std::span<const std::uint8_t>(data, size), "codeopts.ini");
    return 0;
}
