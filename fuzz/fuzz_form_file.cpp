// Form files (.tsw): decoded, and whatever was read written back out.
#include "designer/document/FormFile.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::optional<FormFileContents> contents = DecodeFormFile(in);
    if (!contents)
        return 0;
    std::vector<CFormObject*> objects;
    for (const auto& object : contents->objects)
        objects.push_back(object.get());
    const std::vector<std::uint8_t> bytes = EncodeFormFile(contents->header, objects);
    std::istringstream again(std::string(bytes.begin(), bytes.end()));
    if (!DecodeFormFile(again))
        __builtin_trap(); // what we wrote must read back
    return 0;
}
