// Barcode scanners for the tests: independent decoders run on a picture of
// a page, and a PDF page rasterised for them.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

namespace testsupport {

// zbarimg (zbar-tools): the linear codes and QR Code; dmtxread (dmtx-utils):
// Data Matrix; ZXingReader (zxing-cpp-tools): PDF417 and Aztec. ZxingPure
// reads a page that holds one symbol and nothing else (ZXingReader 1.4's
// search aborts on some Code 128 pages).
enum class Decoder { Zbar, Dmtx, Zxing, ZxingPure };

// What the decoder reads in the image, one symbol a line (zbarimg's order
// is its own); empty when it finds nothing.
std::string Decode(Decoder decoder, const std::filesystem::path& image);

// The first of the programs that is not on the PATH, for a test to skip
// with; empty when all are there, and always empty in CI (CI installs them,
// so a missing one fails there instead of passing unseen).
std::string MissingProgram(std::initializer_list<const char*> programs);

// Skips the test (gtest) when one of the programs is missing.
#define SKIP_WITHOUT_PROGRAMS(...)                                                                           \
    if (const std::string missingProgram_ = ::testsupport::MissingProgram({__VA_ARGS__});                    \
        !missingProgram_.empty())                                                                            \
    GTEST_SKIP() << missingProgram_ << " is not installed"

// A page of the PDF as a PNG at dpi, written by pdftoppm; false on failure.
bool RasterisePdf(const std::filesystem::path& pdf, int dpi, const std::filesystem::path& png, int page = 1);

} // namespace testsupport
