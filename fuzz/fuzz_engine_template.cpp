// Data templates and font lists read from a file under the engine's policy
// (no signature check, records kept up to a damaged one), and the name the
// template gives its font list resolved.
#include "formats/FileNames.h"
#include "formats/FontListFile.h"
#include "formats/FormFile.h"
#include "fuzz/FuzzSupport.h"

using namespace formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzzsupport::WriteInputFile(data, size);
    const Decoded<FormFileContents> form = ReadFormFile(path, ReadPolicy::Engine());
    if (form && form->records.size() > static_cast<std::size_t>(std::max(form->declaredRecords, 0)))
        __builtin_trap(); // never more records than the header claims
    const Decoded<FontListContents> fonts = ReadFontListFile(path, nullptr, ReadPolicy::Engine());
    if (form)
        (void)BareFileName(form->header.fontListPath);
    if (fonts && fonts->entries.size() > 0x7fff)
        __builtin_trap(); // a count is an i16
    return 0;
}
