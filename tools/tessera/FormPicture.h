// A form file drawn as the designer draws it: the page picture of every
// object, recorded in form units, with the placeable header that says how
// many of them make an inch.
#pragma once

#include "platform/gdi/Metafile.h"

#include <optional>
#include <string>

namespace cli {

// decorated: data fields as the display options show them; otherwise the
// fixed content only, as the designer's metafile export writes it. None
// (with error naming the file) when the form cannot be read. A barcode the
// page cannot draw is reported as the engine reports one.
std::optional<gdi::Metafile> RecordFormPicture(const std::string& path, bool decorated,
                                               gdi::PlaceableHeader& header, std::string& error);

} // namespace cli
