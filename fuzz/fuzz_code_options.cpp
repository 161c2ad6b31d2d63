// The code options file codeopts.ini, read from a path.
#include "designer/document/CodeOptionsFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CodeOptions options;
    ReadCodeOptionsFile(options, fuzzsupport::WriteInputFile(data, size));
    (void)options.toBytes();
    return 0;
}
