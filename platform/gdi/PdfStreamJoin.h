// Joining documents that the streaming writer (PdfStream.h) made, page by
// page into one, without holding any of them: each input's objects are
// copied in turn, renumbered past those of the inputs before it (references
// rewritten in dictionaries and arrays, stream data copied byte for byte),
// the inputs' page trees and catalogs are replaced by one page tree in input
// order, and a fresh cross-reference and trailer end the file. Memory grows
// with the number of objects (their offsets), not with their size.
//
// The joined file has the writer's layout again, so it can itself be joined.
#pragma once

#include <string>
#include <vector>

namespace gdi {

enum class StreamJoin {
    Joined,  // the output is written whole
    NotOurs, // an input was made by another program: nothing is written
    Failed,  // an input is damaged or the output could not be written: nothing is written
};

// Joins inputs into outPath through the atomic writer; on Failed, error names
// the input (or the output) and says what is wrong. NotOurs leaves the join
// to a general PDF library.
StreamJoin JoinStreamedPdfs(const std::vector<std::string>& inputs, const std::string& outPath,
                            std::string& error);

} // namespace gdi
