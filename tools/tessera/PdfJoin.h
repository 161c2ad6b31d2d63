// Joins PDF files page by page into one, in the order given (qpdf's
// library), for sharded and parallel merges.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

// The bytes of one PDF holding the pages of inputs, in order; none with
// error set (naming the file) when an input cannot be read or joined.
std::optional<std::vector<unsigned char>> joinedPdf(const std::vector<std::string>& inputs,
                                                    std::string& error);

} // namespace cli
