// Recording the page picture: every form object drawn into a memory metafile
// with the designer's drawing context, in object order, with its repeats,
// and the data fields shown as the display options say (decorated) or left
// out (plain, for metafile export).
#pragma once

#include "platform/gdi/Metafile.h"
#include "platform/gdi/PlaybackIndex.h"

#include <string>
#include <vector>

class CDesignDoc;
class CDrawContext;
class CFormObject;
namespace formats {
struct DesignSettings;
}
using formats::DesignSettings;

struct PagePicture {
    gdi::Metafile metafile;
    // Where its records draw: a paint of part of the page plays only those
    // that meet it.
    gdi::PlaybackIndex index;
    // A text object that was to be drawn has a font index outside the list.
    bool missingFont = false;
    // Why each barcode that could not be drawn was refused (it shows as the
    // outline of its box), in object order.
    std::vector<std::string> barcodeRefusals;
};

// Records the whole page at zoom (pixels per form unit) on recorder.
PagePicture RecordPagePicture(CDrawContext& recorder, const CDesignDoc& document, float zoom, bool decorated);

// The placeable header of the document's page: bounding box (0, 0) to the
// page size in form units, truncated, and the form units per measuring unit
// as the units per inch. The checksum is computed when the header is written.
gdi::PlaceableHeader FormPlaceableHeader(const CDesignDoc& document);

// The text a data field shows for a display option (0 sample text, 1 I.D.,
// 2 nothing, 3 "Field No: " and its number); empty draws nothing.
std::string FieldDisplayText(const CFormObject& field, int fieldNumber, int displayOption);
