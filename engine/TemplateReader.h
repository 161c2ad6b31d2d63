// Reading the designer's data template and font list files for the engine.
//
// Both files are little-endian byte images (a header, then records each
// followed by strings whose lengths stand in the record). The readers load
// the file whole and walk it with a bounds-checked cursor: a record cut short
// by the end of the file, or one whose string lengths run past it, ends the
// list there, so a short or damaged file never makes the engine read beyond
// what is on disk. The engine shares no code with the designer's own readers.
#pragma once

#include "engine/DataField.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tmpl {

enum class ReadStatus {
    Ok,
    NotFound, // the file could not be opened
    NotValid, // the header is missing or unusable
};

// What the engine uses of a template's header.
struct TemplateHeader {
    int objectCount = 0;
    std::string fontListName; // as the designer wrote it, often a full Windows path
    int resolution = 0;       // form units per inch (U)
};

// One object record; coordinates in form units, x1/y1 the top-left corner.
struct TemplateObject {
    std::int16_t kind = 0;
    std::int16_t indent = 0; // thousandths of an inch
    std::int16_t flags = 0;
    std::int16_t fontIndex = 0;
    std::int16_t repeats = 0;
    gdi::COLORREF color = 0;
    std::int16_t repeatX = 0;
    std::int16_t repeatY = 0;
    std::int16_t x1 = 0;
    std::int16_t y1 = 0;
    std::int16_t x2 = 0;
    std::int16_t y2 = 0;
    std::string text;
    std::string id;

    static constexpr std::int16_t kDataFieldFlag = 0x10;
    bool isDataField() const { return kind == 0 && (flags & kDataFieldFlag) != 0; }
    int justification() const { return flags & 0x0F; }
};

struct TemplateContents {
    ReadStatus status = ReadStatus::NotFound;
    TemplateHeader header;
    // The complete records, at most the header's count of them.
    std::vector<TemplateObject> objects;
};

struct FontListContents {
    ReadStatus status = ReadStatus::NotFound;
    // The complete entries, at most the header's count of them.
    std::vector<CFontEntry> entries;
};

// A header whose resolution is not positive is NotValid: no field on such a
// template could be placed or sized.
TemplateContents ReadTemplate(const std::string& path);
FontListContents ReadFontList(const std::string& path);

// The name a font list is opened by: what follows the first ':' and then the
// last '\', so "C:\FORMS\LIST.TFL" becomes "LIST.TFL".
std::string BareFileName(std::string_view name);

} // namespace tmpl
