// The engine's data-field and font-list records: a field of the current
// page's template, and one font of the font list a template names.
#pragma once

#include "formats/FontListFile.h"

#include <string>

namespace rvengine {

class CDataField {
public:
    std::string m_value; // text to print; initially the text object's own text
    std::string m_fieldId;
};

} // namespace rvengine

using formats::CFontEntry;
using rvengine::CDataField;
