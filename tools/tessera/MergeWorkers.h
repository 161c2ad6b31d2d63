// Splitting a merge's rows: shards of a batch run (--shard K/N) and the
// worker processes of a parallel run on one machine (--jobs N).
#pragma once

#include "tools/tessera/Csv.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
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

// The folder of a parallel run's parts, beside its output (on the output's
// file system, not a temporary one that may be memory), made when first
// asked for and removed with all it holds whatever happens; one left by a
// run that was killed goes when the same output is next made in parts.
class PartsFolder {
public:
    explicit PartsFolder(const std::string& outPath) : m_outPath(outPath) {}
    ~PartsFolder();
    PartsFolder(const PartsFolder&) = delete;
    PartsFolder& operator=(const PartsFolder&) = delete;
    // Empty, with error set, when it cannot be made.
    std::filesystem::path path(std::string& error);

private:
    std::string m_outPath;
    std::filesystem::path m_path;
};

// The rows of a merge on their way to its workers: up to inMemory rows are
// kept as they are, so that a small merge can run in one process; from the
// next one on, all are written as CSV to a spool file in the parts folder,
// and memory keeps only where each row starts.
class RowSpool {
public:
    RowSpool(PartsFolder& folder, std::size_t inMemory) : m_folder(folder), m_inMemory(inMemory) {}
    ~RowSpool();
    RowSpool(const RowSpool&) = delete;
    RowSpool& operator=(const RowSpool&) = delete;

    bool add(CsvRecord&& row, std::string& error);
    std::size_t size() const { return m_spool ? m_starts.size() - 1 : m_rows.size(); }
    bool spilled() const { return m_spool != nullptr; }
    // The rows, while none is spilled.
    const std::vector<CsvRecord>& rows() const { return m_rows; }
    // Writes path: the header, then rows [range.first, range.last) as CSV.
    bool writePart(const std::vector<std::string>& header, RowRange range, const std::filesystem::path& path,
                   std::string& error);

private:
    bool write(const std::string& record, std::string& error);

    PartsFolder& m_folder;
    std::size_t m_inMemory;
    std::vector<CsvRecord> m_rows;
    std::FILE* m_spool = nullptr;
    std::filesystem::path m_spoolPath;
    std::vector<std::uint64_t> m_starts{0}; // of each spooled row, and the end of the last
};

// A child `tessera` run: its arguments after the program name. A worker
// reports rows it has finished by writing their count, one number per line,
// to its standard output.
struct Worker {
    std::vector<std::string> args;
};

// Runs the workers, atOnce of them at a time in their order (the next
// starting as one ends), and waits for all; reports progress (the sum of
// their rows done) through onProgress. On the first worker that fails the
// others are stopped and no more start; false with error set naming the
// worker's exit.
bool runWorkers(const std::vector<Worker>& workers, std::size_t atOnce,
                const std::function<void(std::size_t)>& onProgress, std::string& error);

} // namespace cli
