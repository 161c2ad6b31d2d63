// Data template files (.tf): read as the form file they are, then their
// fields collected and listed as the Create Data Template command does.
#include "designer/document/DataTemplateFile.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::optional<FormFileContents> contents = DecodeFormFile(in);
    if (!contents)
        return 0;
    const std::vector<CFormObject*> fields = CollectDataFields(contents->objects);
    const std::string listing = FieldListingText("C:\\FORMS\\FUZZ.TF", fields);
    (void)listing;
    return 0;
}
