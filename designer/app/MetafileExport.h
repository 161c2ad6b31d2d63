// Create Windows MetaFile and Create Placeable MetaFile: the page's fixed
// content (no data fields, grid or selection) at the view's zoom, written as
// a standard Windows metafile, optionally behind the 22-byte placeable
// header that page-layout programs read.
#pragma once

#include "platform/gdi/Metafile.h"

class CDesignDoc;
class CDesignView;

inline constexpr const char* METAFILE_DIALOG_TITLE = "Save Windows MetaFile";
inline constexpr const char* METAFILE_FILTER = "MetaFiles (*.wmf)|*.WMF|All Files (*.*)|*.*";

// The command: hides the selection, records the plain picture, asks for a
// file and writes it, then puts the screen picture and the selection back.
// False when nothing was written (cancelled, or the file could not be
// written; the latter is also told to the user).
bool ExportMetafile(CDesignView& view, bool placeable);
