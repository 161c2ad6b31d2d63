// The form objects on the system clipboard: Cut puts the selected objects
// there as form records (the form file's own encoding, under a MIME type of
// our own) with the texts of the text objects as plain text for other
// programs; Paste reads them back, in this designer or another one.
#pragma once

#include "designer/document/FormObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDesignDoc;

inline constexpr const char* OBJECTS_MIME_TYPE = "application/x-tessera-objects";

struct ClipboardObjects {
    std::vector<std::uint8_t> records; // a form file holding only these objects
    std::string text;                  // the text objects' texts, one a line
};

// The selected objects of the document, in form order.
ClipboardObjects EncodeSelectedObjects(CDesignDoc& doc);

// The objects of clipboard records, none when they are not ours.
std::optional<std::vector<std::unique_ptr<CFormObject>>>
DecodeClipboardObjects(const std::vector<std::uint8_t>& records);

// Appends the objects as the new selection (the others are deselected). A
// text object whose font index the document's font list lacks gets the
// default font (index 0); the result counts them.
struct PasteResult {
    int pasted = 0;
    int fontsReplaced = 0;
};
PasteResult PasteObjects(CDesignDoc& doc, std::vector<std::unique_ptr<CFormObject>> objects);

// What the status pane says after a paste.
std::string PastePaneText(const PasteResult& result);
