// The designer's files for the command tests, written by the document
// library's own writers into a scratch directory: a form with two data
// fields among other objects, its font list, settings and code options.
#pragma once

#include <filesystem>
#include <string>

namespace clitest {

inline constexpr const char* CUSTOMER_FIELD = "CUSTOMER";
inline constexpr const char* AMOUNT_FIELD = "AMOUNT";

struct FormFixture {
    std::filesystem::path form;        // invoice.tsw
    std::filesystem::path fontList;    // fonts.tfl
    std::filesystem::path settings;    // TESSA.INI
    std::filesystem::path codeOptions; // codeopts.ini
};

FormFixture writeFormFixture(const std::filesystem::path& dir);

inline constexpr const char* ORDER_FIELD = "ORDER";     // Code 128, field 2
inline constexpr const char* PAYMENT_FIELD = "PAYMENT"; // QR Code, field 3
inline constexpr const char* PRODUCT_FIELD = "PRODUCT"; // EAN-13, field 4
inline constexpr const char* FIXED_EAN13 = "590123412345";
inline constexpr const char* FIXED_EAN13_SCANNED = "5901234123457"; // with its check digit

// A label form beside the fixture's font list: the CUSTOMER text field,
// barcode data fields ORDER (sample "ORD-SAMPLE"), PAYMENT ("pay-sample")
// and PRODUCT ("400638133393"), and a fixed EAN-13 symbol of FIXED_EAN13,
// each a symbol with its text and quiet zones. fixedData replaces the fixed
// symbol's data.
std::filesystem::path writeBarcodeForm(const FormFixture& fixture,
                                       const std::string& fixedData = FIXED_EAN13);

// Writes bytes as a file; the first count bytes of another file.
void writeBytes(const std::filesystem::path& path, const std::string& bytes);
std::string readBytes(const std::filesystem::path& path);

} // namespace clitest
