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

// Writes bytes as a file; the first count bytes of another file.
void writeBytes(const std::filesystem::path& path, const std::string& bytes);
std::string readBytes(const std::filesystem::path& path);

} // namespace clitest
