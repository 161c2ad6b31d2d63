// What the Properties window offers for a barcode object: the symbology list
// (the shared table's names, in code order), the error-correction levels of
// each symbology, the options in the record's m_flags, and whether the
// symbology can encode the data at all. The window (PropertiesWnd.h) only
// moves these between its controls and its values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The symbology list's entries: one name a symbology, in code order.
std::vector<std::string> SymbologyChoices();
// The entry of a symbology code, -1 for a code that is none of them.
int SymbologyChoiceOf(int code);
// The code of an entry; none for an index outside the list.
std::optional<std::int16_t> SymbologyOfChoice(int index);

// The error-correction list for a symbology: "Default" (level 0), then its
// levels 1, 2 ... by name. A symbology without levels has "Default" only.
std::vector<std::string> ErrorCorrectionChoices(int code);
// Whether the symbology takes a level (the list is then enabled).
bool TakesErrorCorrection(int code);

// The options as the window's check boxes and lists set them.
struct BarcodeOptions {
    bool humanReadable = false;
    bool quietZones = false;
    bool dataField = false;
    int errorCorrection = 0; // 0 = the symbology's default
};
BarcodeOptions BarcodeOptionsOf(std::int16_t flags);
// The flags word with those options; bits of no option are kept.
std::int16_t WithBarcodeOptions(std::int16_t flags, const BarcodeOptions& options);

// Why the symbology refuses the data, form text in code page 1252 (a
// message naming what it accepts),
// or none when it can encode it. A code the designer does not know is left
// as the file has it: nothing is refused for it.
std::optional<std::string> BarcodeDataRefusal(int code, const std::string& data, std::int16_t flags);
