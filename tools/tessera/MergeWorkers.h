// Splitting a merge's rows: shards of a batch run (--shard K/N) and the
// worker processes of a parallel run on one machine (--jobs N).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Shard K of N, K from 1.
struct Shard {
    std::size_t index = 1;
    std::size_t count = 1;
};

// "K/N" with 1 <= K <= N, or none with error set.
std::optional<Shard> parseShard(std::string_view text, std::string& error);

// Rows [first, last) of total that shard takes: the K-th of N ranges as equal
// as whole rows allow, the same for the same row count on every machine.
struct RowRange {
    std::size_t first = 0;
    std::size_t last = 0;
};
RowRange shardRows(std::size_t total, Shard shard);

// One CSV record (RFC 4180, CR LF ended), quoting what needs it.
std::string csvRecord(const std::vector<std::string>& fields);

// A child `tessera` run: its arguments after the program name. A worker
// reports rows it has finished by writing their count, one number per line,
// to its standard output.
struct Worker {
    std::vector<std::string> args;
};

// Runs every worker at once and waits for all; reports progress (the sum of
// their rows done) through onProgress. On the first worker that fails the
// others are stopped; false with error set naming the worker's exit.
bool runWorkers(const std::vector<Worker>& workers, const std::function<void(std::size_t)>& onProgress,
                std::string& error);

} // namespace cli
