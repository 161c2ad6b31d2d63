// The engine's own readers of data templates and font lists, on one file.
#include "engine/TemplateReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzzsupport::WriteInputFile(data, size);
    const tmpl::TemplateContents form = tmpl::ReadTemplate(path);
    if (form.status == tmpl::ReadStatus::Ok && form.objects.size() > static_cast<std::size_t>(form.header.objectCount))
        __builtin_trap(); // never more records than the header claims
    const tmpl::FontListContents fonts = tmpl::ReadFontList(path);
    (void)tmpl::BareFileName(form.header.fontListName);
    if (fonts.entries.size() > 0x7fff)
        __builtin_trap(); // a count is an i16
    return 0;
}
