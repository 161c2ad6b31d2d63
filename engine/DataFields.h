// The data fields of a page based on a data template.
//
// When the page is added the template's data fields are read into the
// instance (their designer text as the initial value, their I.D.); the caller
// fills them by number or I.D.; when the page closes the template is read
// again and every field is drawn with its value, in the font its template
// record names from the font list, with the record's colour, indent,
// justification and repeats. A barcode field (kind 4) draws its value as the
// record's symbology and options instead, its text in that font. The font list the template names is found by
// the file-name rule of formats/FileNames.h (as stored, then by its bare name
// beside the template and in the current directory, then without regard to
// case) and stays loaded until a template names another one.
#pragma once

#include "engine/DataField.h"
#include "formats/Decoded.h"

#include <string>

class CDocPage;
class CViewerFrame;

// When a page with a template is added: empties the instance's data fields
// and reads those of the template.
void ReadTemplateFields(CViewerFrame& frame, const std::string& templateFile);
// When it closes: draws the page's data fields on the open recording.
void DrawTemplateFields(CViewerFrame& frame, const CDocPage& page);

// Where a field's paragraph goes, in inches, for the font's rotation: the
// paragraph call then turns these into page terms like any rotated text.
struct FieldPlacement {
    float x = 0.0f;
    float y = 0.0f;
    float fieldWidth = 0.0f;
    float lineSpacing = 0.0f;
};
// Rotations other than 0, 90, 180 and 270 are placed as 0.
FieldPlacement PlaceField(float rotation, int x1, int y1, int x2, int y2, int resolution);

// "ERROR: The File:\n\n<NAME>\n\ncould not be found!" for a file that does
// not open, "... is not valid!" for any other fault. fileName in UTF-8 when
// utf8 is set, else 1252.
std::string FileErrorMessage(const std::string& fileName, formats::FormatError::Kind fault,
                             bool utf8 = false);
// Tells the user how many characters of the page just closed no Windows
// character set holds, if any.
void ReportUnrepresentable(CViewerFrame& frame, std::size_t pageNumber);
