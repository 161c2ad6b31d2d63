// Joins PDF files page by page into one, in the order given (qpdf's
// library), for sharded and parallel merges.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Writes output from the pages of inputs, in order, replacing output only
// once the whole file is written. False with error set (naming the file)
// when an input cannot be read or the output cannot be written.
bool joinPdfs(const std::vector<std::string>& inputs, const std::string& output, std::string& error);

} // namespace cli
