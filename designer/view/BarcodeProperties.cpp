/*
 * Translates between the numbers a barcode object stores, its symbology code and flag bits, and
 * the names, list positions and options shown for editing. Choices are positions in the table
 * formats::BarcodeSymbologies returns, so the functions that list, find and resolve them must all
 * keep its order. BarcodeDataRefusal tries the data on the engine's encoder.
 */
#include "designer/view/BarcodeProperties.h"

#include "designer/document/FormObject.h"
#include "engine/draw/Barcode.h"
#include "formats/BarcodeSymbology.h"
#include "platform/gdi/Ansi.h"

#include <QString>

namespace {

constexpr const char* DEFAULT_LEVEL = "Default";

} // namespace

std::vector<std::string> SymbologyChoices() {
    std::vector<std::string> names;
    for (const formats::BarcodeSymbologyInfo& info : formats::BarcodeSymbologies())
        names.emplace_back(info.name);
    return names;
}

// Gives -1 for a code outside the table, which SymbologyOfChoice in turn answers with none.
int SymbologyChoiceOf(int code) {
    const auto symbologies = formats::BarcodeSymbologies();
    for (std::size_t i = 0; i < symbologies.size(); ++i)
        if (symbologies[i].code == code)
            return static_cast<int>(i);
    return -1;
}

std::optional<std::int16_t> SymbologyOfChoice(int index) {
    const auto symbologies = formats::BarcodeSymbologies();
    if (index < 0 || static_cast<std::size_t>(index) >= symbologies.size())
        return std::nullopt;
    return symbologies[static_cast<std::size_t>(index)].code;
}

// "Default" holds position 0, so the levels start at 1: PDF417's "Level 0" is entry 1 and "Level
// 8" entry 9. A symbology without levels, or an unknown code, gets "Default" alone.
std::vector<std::string> ErrorCorrectionChoices(int code) {
    std::vector<std::string> choices{DEFAULT_LEVEL};
    if (!TakesErrorCorrection(code))
        return choices;
    // The levels as the engine numbers them (engine/draw/Barcode.h).
    switch (static_cast<barcode::Symbology>(code)) {
    case barcode::Symbology::QrCode:
        choices.insert(choices.end(), {"L (7%)", "M (15%)", "Q (25%)", "H (30%)"});
        break;
    case barcode::Symbology::Pdf417:
        for (int level = 0; level <= 8; ++level)
            choices.push_back("Level " + std::to_string(level));
        break;
    case barcode::Symbology::Aztec:
        choices.insert(choices.end(), {"10%", "23%", "36%", "50%"});
        break;
    default:
        break;
    }
    return choices;
}

bool TakesErrorCorrection(int code) {
    const formats::BarcodeSymbologyInfo* info = formats::FindBarcodeSymbology(code);
    return info != nullptr && info->errorCorrection;
}

BarcodeOptions BarcodeOptionsOf(std::int16_t flags) {
    // Filled by position, so the order here must match the fields of BarcodeOptions.
    return {(flags & BARCODE_HUMAN_READABLE) != 0, (flags & BARCODE_QUIET_ZONES) != 0,
            (flags & BARCODE_DATA_FIELD) != 0, formats::BarcodeErrorCorrection(flags)};
}

std::int16_t WithBarcodeOptions(std::int16_t flags, const BarcodeOptions& options) {
    // Clears just the bits that BarcodeOptions covers; any others in flags pass through unchanged.
    int bits =
        flags & ~(BARCODE_HUMAN_READABLE | BARCODE_QUIET_ZONES | BARCODE_DATA_FIELD | BARCODE_ECC_MASK);
    if (options.humanReadable)
        bits |= BARCODE_HUMAN_READABLE;
    if (options.quietZones)
        bits |= BARCODE_QUIET_ZONES;
    if (options.dataField)
        bits |= BARCODE_DATA_FIELD;
    // Masked after the shift, so a level too large for its field cannot spill into neighbouring
    // bits.
    bits |= (options.errorCorrection << BARCODE_ECC_SHIFT) & BARCODE_ECC_MASK;
    return static_cast<std::int16_t>(bits);
}

std::optional<std::string> BarcodeDataRefusal(int code, const std::string& data, std::int16_t flags) {
    // An unknown code gives no refusal, since the data is not tried at all.
    if (formats::FindBarcodeSymbology(code) == nullptr)
        return std::nullopt;
    // The engine's own encoder, with the options that change what fits (the
    // error-correction level), so the window refuses exactly what would not
    // print. It reads text as UTF-8; the form's text is code page 1252.
    const std::string text = gdi::AnsiToQString(data).toUtf8().toStdString();
    // The flags are converted by the same BarcodeDrawOptions the page drawing uses. The box is not
    // known here, so one too small for the symbol is not reported.
    const barcode::Symbol symbol = barcode::Encode(code, text, formats::BarcodeDrawOptions(flags));
    if (symbol.ok)
        return std::nullopt;
    return symbol.error;
}
