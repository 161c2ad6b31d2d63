// Barcode symbols as a grid of dark modules, encoded by libzint.
//
// The drawing context turns a symbol into whole-dot rectangles on its
// target, so a page keeps barcodes as plain vector records that print sharp
// at any resolution and that other metafile readers show. The symbology codes
// and option bits are the engine's own stable numbers (rvdll.h names them);
// form files store the same numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace barcode {

enum class Symbology : int {
    Code128 = 1,
    Gs1_128 = 2,
    Ean13 = 3,
    Ean8 = 4,
    UpcA = 5,
    Code39 = 6,
    Interleaved2of5 = 7,
    Itf14 = 8,
    QrCode = 9,
    DataMatrix = 10,
    Pdf417 = 11,
    Aztec = 12,
};

// Option bits.
inline constexpr int kHumanReadableText = 0x01; // the data in the current font below a linear code
inline constexpr int kQuietZones = 0x02;        // the symbology's quiet zones inside the box
// Error-correction level in bits 4..7: 0 is the symbology's default; QR Code
// 1..4 = L, M, Q, H; PDF417 1..9 = security level 0..8; Aztec 1..4 = 10, 23,
// 36, 50 percent. Data Matrix has one level (ECC 200) and ignores it.
inline constexpr int kErrorCorrectionShift = 4;
inline constexpr int kErrorCorrectionMask = 0xF0;

// A run of dark modules: columns [column, column + width), rows [row, row + height).
struct ModuleRun {
    int column = 0;
    int row = 0;
    int width = 0;
    int height = 0;
};

struct Symbol {
    bool ok = false;
    std::string error;   // why nothing can be drawn, in words a user can act on
    bool linear = false; // one row of bars drawn the full height; else square modules
    int columns = 0;     // modules across, quiet zones included
    int rows = 0;        // module rows, quiet zones included (1 for linear codes)
    std::vector<ModuleRun> runs;
    std::string text; // the human-readable text (check digits included), UTF-8
};

// The symbology for a stable code, or false when the code is none of ours.
bool IsKnownSymbology(int code);
// "Code 128", "EAN-13" ...; empty for an unknown code. Names and what each
// accepts are formats/BarcodeSymbology.h's, shared with the form model.
std::string_view SymbologyName(int code);
// What the symbology accepts, for messages ("12 or 13 digits" ...).
std::string_view SymbologyAccepts(int code);

// What the user is told when a barcode cannot be drawn, for the reason
// Encode or the drawing gave.
std::string RefusalMessage(std::string_view reason);

// Encodes data, UTF-8 text, into modules: characters the symbology cannot
// hold are refused (a euro sign in Code 128), or carried as UTF-8 by those
// that can say so (QR Code, Data Matrix, PDF417, Aztec Code). Never throws; a
// refusal comes back with ok == false.
Symbol Encode(int symbology, std::string_view data, int options);

} // namespace barcode
