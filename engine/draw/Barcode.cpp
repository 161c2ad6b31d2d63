/*
 * Turns a symbology code and UTF-8 text into runs of dark modules by way of zint. Encode looks the
 * code up in two tables, the zint settings here and the form model's names and rules, then checks
 * the data, lets zint encode it and copies the module bits out as horizontal runs. Refusals come
 * back as a Symbol with ok false and a message, built by Refuse once the symbology is known. The
 * zint symbol lives only during Encode; the result holds its own copies.
 */
#include "engine/draw/Barcode.h"

#include "formats/BarcodeSymbology.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <zint.h>

namespace barcode {
namespace {

// How zint makes each symbology; names and what each accepts are the form
// model's (formats/BarcodeSymbology.h).
struct SymbologyInfo {
    Symbology code;
    int zintSymbology;
    // For matrix codes quietLeft also serves as the margin above and below.
    int quietLeft; // modules; linear codes have none above and below
    int quietRight;
    // Digits-only symbologies whose length decides what zint makes (EAN-8 and
    // EAN-13 share one encoder): the lengths accepted, with and without the
    // check digit.
    int digitsWithoutCheck = 0;
};

// A trailing number turns on the digits-only length check: 12 for EAN-13 lets 12 or 13 digits
// through. Entries without it leave the judgement of the data to zint.
constexpr SymbologyInfo kSymbologies[] = {
    {Symbology::Code128, BARCODE_CODE128, 10, 10},
    {Symbology::Gs1_128, BARCODE_GS1_128, 10, 10},
    {Symbology::Ean13, BARCODE_EANX, 11, 7, 12},
    {Symbology::Ean8, BARCODE_EANX, 7, 7, 7},
    {Symbology::UpcA, BARCODE_UPCA, 9, 9, 11},
    {Symbology::Code39, BARCODE_CODE39, 10, 10},
    {Symbology::Interleaved2of5, BARCODE_C25INTER, 10, 10},
    {Symbology::Itf14, BARCODE_ITF14, 10, 10, 13},
    {Symbology::QrCode, BARCODE_QRCODE, 4, 4},
    {Symbology::DataMatrix, BARCODE_DATAMATRIX, 1, 1},
    {Symbology::Pdf417, BARCODE_PDF417, 2, 2},
    {Symbology::Aztec, BARCODE_AZTEC, 0, 0},
};

const SymbologyInfo* Find(int code) {
    for (const SymbologyInfo& info : kSymbologies)
        if (static_cast<int>(info.code) == code)
            return &info;
    return nullptr;
}

struct ZintDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// zint packs eight modules to a byte, lowest bit first: column 10 is bit 2 of byte 1.
bool ModuleIsSet(const zint_symbol& symbol, int row, int column) {
    return (symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

// The reason is copied into the message, so it may point into a zint symbol that is freed when
// Encode returns.
Symbol Refuse(const SymbologyInfo& info, std::string_view reason) {
    const std::string name(SymbologyName(static_cast<int>(info.code)));
    Symbol symbol;
    symbol.error = name + ": " + std::string(reason) + " (" + name + " takes " +
                   std::string(SymbologyAccepts(static_cast<int>(info.code))) + ")";
    return symbol;
}

// Level 0 leaves zint's own default in place. The four option bits can hold up to 15, so larger
// levels are capped at the symbology's highest.
void ApplyErrorCorrection(zint_symbol& symbol, Symbology code, int level) {
    if (level <= 0)
        return;
    switch (code) {
    case Symbology::QrCode:
        symbol.option_1 = std::min(level, 4);
        break;
    case Symbology::Pdf417:
        // PDF417 security levels start at 0 while 0 here means default, so level 3 becomes
        // security level 2 and anything from 9 up becomes 8.
        symbol.option_1 = std::min(level, 9) - 1;
        break;
    case Symbology::Aztec:
        symbol.option_1 = std::min(level, 4);
        break;
    default:
        break;
    }
}

} // namespace

bool IsKnownSymbology(int code) {
    return Find(code) != nullptr;
}

std::string_view SymbologyName(int code) {
    return formats::BarcodeSymbologyName(code);
}

std::string_view SymbologyAccepts(int code) {
    const formats::BarcodeSymbologyInfo* info = formats::FindBarcodeSymbology(code);
    return info ? info->accepts : std::string_view();
}

std::string RefusalMessage(std::string_view reason) {
    return "ERROR: The barcode cannot be drawn:\n\n" + std::string(reason);
}

Symbol Encode(int symbology, std::string_view data, int options) {
    const SymbologyInfo* info = Find(symbology);
    const formats::BarcodeSymbologyInfo* model = formats::FindBarcodeSymbology(symbology);
    // Both tables must know the code. Refuse needs a table entry, so this message is built by
    // hand.
    if (!info || !model) {
        Symbol symbol;
        symbol.error = "Barcode symbology " + std::to_string(symbology) + " is not known";
        return symbol;
    }
    if (data.empty())
        return Refuse(*info, "there is no data");
    // Without this check the shared EAN encoder would choose the symbol by length, and 12 digits
    // asked for as EAN-8 would come out as EAN-13.
    if (info->digitsWithoutCheck) {
        const bool digits =
            std::all_of(data.begin(), data.end(), [](char c) { return c >= '0' && c <= '9'; });
        const int length = static_cast<int>(data.size());
        if (!digits || (length != info->digitsWithoutCheck && length != info->digitsWithoutCheck + 1))
            return Refuse(*info, "\"" + std::string(data) + "\" cannot be encoded");
    }

    std::unique_ptr<zint_symbol, ZintDeleter> zint(ZBarcode_Create());
    if (!zint)
        return Refuse(*info, "out of memory");
    zint->symbology = info->zintSymbology;
    // zint turns the text into each symbology's own character set (Latin-1
    // for the linear codes), and marks a matrix symbol UTF-8 (an ECI) when
    // that set cannot hold it; raw bytes would scan as other characters.
    zint->input_mode = info->code == Symbology::Gs1_128 ? GS1_MODE : UNICODE_MODE;
    // Options 0x32 give level 3 here, and their low bits ask for quiet zones further down.
    ApplyErrorCorrection(*zint, info->code, (options & kErrorCorrectionMask) >> kErrorCorrectionShift);

    const int status = ZBarcode_Encode(zint.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                       static_cast<int>(data.size()));
    // Codes below ZINT_ERROR are success or warnings, and a symbol made with a warning is still
    // drawn.
    if (status >= ZINT_ERROR)
        return Refuse(*info, zint->errtxt[0] ? std::string_view(zint->errtxt) : "the data cannot be encoded");
    if (zint->width <= 0 || zint->rows <= 0)
        return Refuse(*info, "the data gives an empty symbol");

    Symbol symbol;
    symbol.ok = true;
    symbol.linear = model->linear;
    const bool quiet = (options & kQuietZones) != 0;
    const int left = quiet ? info->quietLeft : 0;
    const int right = quiet ? info->quietRight : 0;
    // A QR Code 21 modules wide gets 4 on every side, making 29 columns and 29 rows. An EAN-13 of
    // 95 modules gets 11 and 7 at the sides only, making 113 columns and one row.
    const int vertical = quiet && !symbol.linear ? info->quietLeft : 0;
    symbol.columns = zint->width + left + right;
    // A linear code is one row of bars, however many rows zint keeps for it.
    const int dataRows = symbol.linear ? 1 : zint->rows;
    symbol.rows = dataRows + 2 * vertical;
    for (int row = 0; row < dataRows; ++row) {
        // Neighbouring dark modules join into one run, never across rows. With a left margin of
        // 10, the modules dark, dark, light, dark give a run of width 2 at column 10 and one of
        // width 1 at column 13.
        for (int column = 0; column < zint->width;) {
            if (!ModuleIsSet(*zint, row, column)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < zint->width && ModuleIsSet(*zint, row, column))
                ++column;
            symbol.runs.push_back({start + left, row + vertical, column - start, 1});
        }
    }
    // Matrix codes leave the text empty.
    if (symbol.linear)
        symbol.text = reinterpret_cast<const char*>(zint->text);
    return symbol;
}

} // namespace barcode
