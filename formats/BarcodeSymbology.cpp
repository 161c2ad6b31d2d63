#include "formats/BarcodeSymbology.h"

#include "formats/FormFile.h"

namespace formats {

namespace {

constexpr BarcodeSymbologyInfo kSymbologies[] = {
    {1, "Code 128", "RV_BARCODE_CODE128", "any text of Latin-1 characters", true, false},
    {2, "GS1-128", "RV_BARCODE_GS1_128",
     "GS1 element strings with the application identifiers in brackets, such as [01]09501101530003", true,
     false},
    {3, "EAN-13", "RV_BARCODE_EAN13", "12 digits, or 13 with the right check digit", true, false},
    {4, "EAN-8", "RV_BARCODE_EAN8", "7 digits, or 8 with the right check digit", true, false},
    {5, "UPC-A", "RV_BARCODE_UPCA", "11 digits, or 12 with the right check digit", true, false},
    {6, "Code 39", "RV_BARCODE_CODE39", "capital letters, digits, space and - . $ / + %", true, false},
    {7, "Interleaved 2 of 5", "RV_BARCODE_INTERLEAVED_2OF5", "digits", true, false},
    {8, "ITF-14", "RV_BARCODE_ITF14", "13 digits, or 14 with the right check digit", true, false},
    {9, "QR Code", "RV_BARCODE_QRCODE", "any text", false, true},
    {10, "Data Matrix", "RV_BARCODE_DATAMATRIX", "any text", false, false},
    {11, "PDF417", "RV_BARCODE_PDF417", "any text", false, true},
    {12, "Aztec Code", "RV_BARCODE_AZTEC", "any text", false, true},
};

// The engine's option bits (rvdll.h), which form files do not store as such:
// their error-correction level sits higher, clear of the text flags' place.
constexpr int ENGINE_TEXT = 0x01;
constexpr int ENGINE_QUIET_ZONES = 0x02;
constexpr int ENGINE_ECC_SHIFT = 4;
constexpr int ENGINE_ECC_LEVELS = 0x0F;

} // namespace

std::span<const BarcodeSymbologyInfo> BarcodeSymbologies() {
    return kSymbologies;
}

const BarcodeSymbologyInfo* FindBarcodeSymbology(int code) {
    for (const BarcodeSymbologyInfo& info : kSymbologies)
        if (info.code == code)
            return &info;
    return nullptr;
}

std::string_view BarcodeSymbologyName(int code) {
    const BarcodeSymbologyInfo* info = FindBarcodeSymbology(code);
    return info ? info->name : std::string_view();
}

int BarcodeErrorCorrection(std::int16_t flags) {
    return (flags & BARCODE_ECC_MASK) >> BARCODE_ECC_SHIFT;
}

int BarcodeDrawOptions(std::int16_t flags) {
    int options = 0;
    if (flags & BARCODE_HUMAN_READABLE)
        options |= ENGINE_TEXT;
    if (flags & BARCODE_QUIET_ZONES)
        options |= ENGINE_QUIET_ZONES;
    return options | (BarcodeErrorCorrection(flags) & ENGINE_ECC_LEVELS) << ENGINE_ECC_SHIFT;
}

} // namespace formats
