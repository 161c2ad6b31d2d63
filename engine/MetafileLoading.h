// Loading a metafile file that may be standard or placeable.
#pragma once

#include "platform/gdi/Metafile.h"

#include <optional>
#include <string>

// A placeable file gives its body (its bounding box and units are ignored:
// the caller places the picture); any other file is loaded as a standard
// metafile. A file shorter than the headers it needs gives none; a body
// shorter than its header says plays only when its records reach META_EOF.
std::optional<gdi::Metafile> LoadStandardOrPlaceable(const std::string& path);
