// The barcode symbologies a form's barcode object can name, by the stable
// codes that the engine's RV_BARCODE_* constants (rvdll.h) give them, with
// their names for people and for code; and the one rule that turns a barcode
// record's m_flags into the engine's drawing options. Everything that shows,
// writes or draws a barcode object (designer, engine, command line, code
// generator) takes them from here.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace formats {

struct BarcodeSymbologyInfo {
    std::int16_t code;         // m_style of the record; the engine's symbology argument
    std::string_view name;     // "Code 128", "EAN-13", "QR Code" ...
    std::string_view constant; // the rvdll.h constant: "RV_BARCODE_CODE128" ...
    std::string_view accepts;  // what its data may be, for messages ("12 digits, or 13 ...")
    bool linear;               // bars; else a matrix or stacked symbol
    bool errorCorrection;      // takes an error-correction level
};

// Every symbology, in code order (1, 2, ...).
std::span<const BarcodeSymbologyInfo> BarcodeSymbologies();
// The symbology of a code; null for a code that is none of them.
const BarcodeSymbologyInfo* FindBarcodeSymbology(int code);
// Its name for people; empty for an unknown code.
std::string_view BarcodeSymbologyName(int code);

// The engine's RVDRAWBARCODE options for a barcode record's m_flags:
// RV_BARCODE_TEXT for BARCODE_HUMAN_READABLE, RV_BARCODE_QUIET_ZONES for
// BARCODE_QUIET_ZONES, RV_BARCODE_ECC(level) for the level in
// BARCODE_ECC_MASK. Other bits (the data-field bit) are not options.
int BarcodeDrawOptions(std::int16_t flags);
// The error-correction level stored in m_flags (0 = the symbology's default).
int BarcodeErrorCorrection(std::int16_t flags);

} // namespace formats
