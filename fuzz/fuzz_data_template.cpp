// Data template files (.tf): read as the form file they are, then their
// fields collected and listed as the Create Data Template command does.
#include "designer/document/DataTemplateFile.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    formats::Decoded<formats::FormFileContents> contents =
        formats::DecodeFormFile(std::span<const std::uint8_t>(data, size), "fuzz.tf");
    if (!contents)
        return 0;
    std::vector<std::unique_ptr<CFormObject>> objects;
    for (formats::FormRecord& record : contents->records) {
        auto object = std::make_unique<CFormObject>();
        static_cast<formats::FormRecord&>(*object) = std::move(record);
        objects.push_back(std::move(object));
    }
    const std::vector<CFormObject*> fields = CollectDataFields(objects);
    const std::string listing = FieldListingText("C:\\FORMS\\FUZZ.TF", fields);
    (void)listing;
    return 0;
}
