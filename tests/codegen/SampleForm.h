// The form whose generated Visual C++ code is compiled and run against the
// engine: one object of every kind, placed where the run test looks for ink.
#pragma once

#include "designer/document/DesignDoc.h"

#include <string>

namespace codegentest {

// Places on the 8.5 x 11 inch page, in form units (1/300 inch).
struct SamplePlaces {
    static constexpr FormRect redLine{300, 600, 1500, 600};
    static constexpr FormRect greenLine{2500, 300, 2500, 900};  // and one copy 150 to the left
    static constexpr FormRect blueBox{300, 1200, 900, 1800};    // solid fill
    static constexpr FormRect outline{1200, 1200, 1800, 1800};  // no fill
    static constexpr FormRect picture{1800, 2100, 2399, 2699};  // stretched yellow bitmap
    static constexpr FormRect text{300, 2100, 1500, 2400};      // baseline at y2
    static constexpr FormRect dataField{300, 2700, 1500, 3000}; // never drawn by the code
};

void BuildSampleForm(CDesignDoc& doc, const std::string& bitmapPath);

// A form of barcodes for scanners: a Code 128 with its text under it, a QR
// Code whose data has a line break, and a data field that the code leaves to
// the template.
struct BarcodePlaces {
    static constexpr FormRect code128{300, 300, 1500, 750};
    static constexpr FormRect qrCode{1800, 300, 2250, 750};
    static constexpr FormRect dataField{300, 1050, 1500, 1500};
};
inline constexpr const char* kCode128Data = "INV \"42\"\\A"; // quotes and a backslash in the literal
inline constexpr const char* kQrCodeData = "PAY 10.50\r\nREF 0042";
void BuildBarcodeForm(CDesignDoc& doc);

// A C++ program around the generated code: it builds the page, then draws it
// into the PNG file named by its first argument, at the dots per inch of its
// second (100 unless given).
std::string SampleHarness(const std::string& generatedCode);
// The same for control-interface code: a host program with a ZENTA named
// Zenta1 under ID_Zenta1 on its form (CVBControl.h).
std::string ControlHostHarness(const std::string& generatedCode);

} // namespace codegentest
