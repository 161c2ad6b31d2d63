// Loading a metafile file that may be standard or placeable.
#pragma once

#include "platform/gdi/Metafile.h"

#include <optional>
#include <string>

// A placeable file gives its body (its bounding box and units are ignored:
// the caller places the picture); any other file is loaded as a standard
// metafile. A file shorter than the headers it needs, or whose body is
// shorter than its header says, gives none.
std::optional<gdi::Metafile> LoadStandardOrPlaceable(const std::string& path);
