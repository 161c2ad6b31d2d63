// Joins PDF files page by page into one, in the order given, for sharded and
// parallel merges: files this program wrote by streaming them through
// (gdi/PdfStreamJoin.h), any others through qpdf's library.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Writes outPath (whole or not at all) with the pages of inputs in order;
// false with error set (naming the file) when an input cannot be read or
// joined or the output cannot be written.
bool joinPdfs(const std::vector<std::string>& inputs, const std::string& outPath, std::string& error);

} // namespace cli
