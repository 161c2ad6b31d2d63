/*
 * Splits a merge's rows into consecutive ranges, one per shard, and runs the worker processes that
 * handle them side by side. Rows are gathered in memory and move to a file in a temporary folder
 * once there are too many; each part is then written as a CSV of its own, header first. The
 * workers are this same program started again, and they report progress as lines of numbers on
 * standard output. The folder is made on first need and lives as long as its owner, so parts must
 * be used before that owner goes.
 */
#include "tools/tessera/MergeWorkers.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cli {

// Both numbers must fill their side of the slash: "2/3" gives index 2 and count 3, while "2/3x",
// "/3" and "1/2/3" are refused. The index counts from 1.
std::optional<Shard> parseShard(std::string_view text, std::string& error) {
    const std::size_t slash = text.find('/');
    Shard shard;
    auto number = [](std::string_view part, std::size_t& value) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        return ec == std::errc() && end == part.data() + part.size() && !part.empty();
    };
    if (slash == std::string_view::npos || !number(text.substr(0, slash), shard.index) ||
        !number(text.substr(slash + 1), shard.count) || shard.count < 1 || shard.index < 1 ||
        shard.index > shard.count) {
        error = "--shard takes K/N with 1 <= K <= N (\"" + std::string(text) + "\" is not)";
        return std::nullopt;
    }
    return shard;
}

// Ranges are half-open and neighbours share a bound, so no row is lost or doubled. Ten rows in
// three shards give 0-3, 3-6 and 6-10. An index of 0 would wrap round, so the limits parseShard
// checks must hold.
RowRange shardRows(std::size_t total, Shard shard) {
    // total x index stays far below 2^64 for any row count a merge can have.
    return {total * (shard.index - 1) / shard.count, total * shard.index / shard.count};
}

std::string csvRecord(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            line += ',';
        const std::string& field = fields[i];
        // Commas, quotes and line breaks force quoting, and inner quotes are doubled: a"b becomes
        // "a""b".
        if (field.find_first_of(",\"\r\n") == std::string::npos) {
            line += field;
            continue;
        }
        line += '"';
        for (char c : field) {
            if (c == '"')
                line += '"';
            line += c;
        }
        line += '"';
    }
    return line + "\r\n";
}

PartsFolder::~PartsFolder() {
    if (m_path.empty())
        return;
    // With an error code the removal does not throw, which a destructor must not do; a failed
    // removal goes unreported.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

namespace {

// Removes the parts folders of target left by runs that no longer run (one
// killed before it could clean up), as the atomic writer does with its
// temporaries: each folder's name carries the process that made it.
void removeStaleParts(const std::filesystem::path& target) {
    const std::string prefix = "." + target.filename().string() + ".parts-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        // For a target out.csv, the folder .out.csv.parts-1234-Ab12Cd yields 1234. The dash must
        // follow the digits directly.
        pid_t pid = 0;
        const char* digits = name.data() + prefix.size();
        auto [end, failure] = std::from_chars(digits, name.data() + name.size(), pid);
        // Only a folder of this user's, never what a link points to.
        struct stat info {};
        const bool ours =
            ::lstat(entry.path().c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
        // Signal 0 sends nothing and just asks whether the process exists. ESRCH alone counts as
        // gone: a refusal for lack of permission means it still runs, and its folder stays.
        if (ours && failure == std::errc() && end != digits && *end == '-' && pid > 0 &&
            ::kill(pid, 0) != 0 && errno == ESRCH)
            std::filesystem::remove_all(entry.path(), ec);
    }
}

} // namespace

// Later calls return the same folder. An empty result means failure, with error set.
std::filesystem::path PartsFolder::path(std::string& error) {
    if (!m_path.empty())
        return m_path;
    const std::filesystem::path target(m_outPath);
    removeStaleParts(target);
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".parts-" +
                                                   std::to_string(::getpid()) + "-XXXXXX"))
                              .string();
    // mkdtemp replaces the six X in place, so pattern holds the real name afterwards. m_path is
    // set after success alone, so the destructor removes nothing that was not made here.
    if (!::mkdtemp(pattern.data())) {
        error = target.parent_path().string() + ": cannot make a folder for the workers' parts (" +
                std::strerror(errno) + ")";
        return {};
    }
    m_path = pattern;
    return m_path;
}

RowSpool::~RowSpool() {
    if (m_spool)
        std::fclose(m_spool);
}

// Record r occupies the bytes from m_starts[r] up to m_starts[r + 1], so m_starts must hold its
// first offset before any write. With 0 there, records of 12 and 18 bytes make it 0, 12, 30.
bool RowSpool::write(const std::string& record, std::string& error) {
    if (std::fwrite(record.data(), 1, record.size(), m_spool) != record.size()) {
        error = m_spoolPath.string() + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    m_starts.push_back(m_starts.back() + record.size());
    return true;
}

// The first m_inMemory rows stay in m_rows. The next one opens the spool and sends the kept rows
// there first, which keeps row order; from then on each row goes straight to the file.
bool RowSpool::add(CsvRecord&& row, std::string& error) {
    if (!m_spool && m_rows.size() < m_inMemory) {
        m_rows.push_back(std::move(row));
        return true;
    }
    if (!m_spool) {
        const std::filesystem::path folder = m_folder.path(error);
        if (folder.empty())
            return false;
        m_spoolPath = folder / "rows.csv";
        m_spool = std::fopen(m_spoolPath.c_str(), "w+be"); // read back by writePart
        if (!m_spool) {
            error = m_spoolPath.string() + ": cannot be made (" + std::strerror(errno) + ")";
            return false;
        }
        for (const CsvRecord& kept : m_rows)
            if (!write(csvRecord(kept.fields), error))
                return false;
        // From here on the spool is the one source of rows, and writePart chooses by m_spool.
        m_rows = {};
    }
    return write(csvRecord(row.fields), error);
}

// The range must lie within the rows added so far. Its end may equal their number, since m_starts
// has one entry more than there are records.
bool RowSpool::writePart(const std::vector<std::string>& header, RowRange range,
                         const std::filesystem::path& path, std::string& error) {
    std::FILE* part = std::fopen(path.c_str(), "wbe");
    if (!part) {
        error = path.string() + ": cannot be made (" + std::strerror(errno) + ")";
        return false;
    }
    std::string bytes = csvRecord(header);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), part) == bytes.size();
    if (!m_spool) {
        for (std::size_t r = range.first; r < range.last && ok; ++r) {
            bytes = csvRecord(m_rows[r].fields);
            ok = std::fwrite(bytes.data(), 1, bytes.size(), part) == bytes.size();
        }
    } else {
        // The spooled rows' bytes as they are.
        ok = ok && std::fflush(m_spool) == 0;
        // The flush comes first because pread goes past the stdio buffer and would miss rows still
        // held there.
        bytes.resize(1 << 20);
        // Offsets 0, 12, 30, 41 and the range 1-3 copy bytes 12 to 41. pread leaves the file
        // position alone, so rows can still be appended afterwards.
        for (std::uint64_t at = m_starts[range.first], end = m_starts[range.last]; at < end && ok;) {
            const ssize_t n =
                ::pread(fileno(m_spool), bytes.data(),
                        static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), end - at)),
                        static_cast<off_t>(at));
            // Reading nothing before the end counts as failure too; otherwise the loop would not
            // advance.
            ok = n > 0 && std::fwrite(bytes.data(), 1, static_cast<std::size_t>(n), part) ==
                              static_cast<std::size_t>(n);
            at += n > 0 ? static_cast<std::uint64_t>(n) : 0;
        }
    }
    // The close is tested first so that it happens even after a failed write, and because buffered
    // bytes may fail to reach the disk only then.
    if (std::fclose(part) != 0 || !ok) {
        error = path.string() + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

namespace {

struct Child {
    pid_t pid = -1;
    int output = -1; // read end of its standard output
    // Output received after the last newline, kept until the rest of its line arrives.
    std::string pending;
    std::size_t rowsDone = 0;
    // Set from the fork until waitpid has collected the process, so a pid is not signalled after
    // it may have been reused.
    bool running = false;
};

std::string ExitText(int status) {
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("signal ") + strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

} // namespace

// Returns once the started workers have been waited for. On failure, error tells of the first one;
// the workers stopped because of it do not overwrite it.
bool runWorkers(const std::vector<Worker>& workers, std::size_t atOnce,
                const std::function<void(std::size_t)>& onProgress, std::string& error) {
    std::vector<Child> children(workers.size());
    bool failed = false;
    std::size_t next = 0, running = 0;
    const auto stopAll = [&] {
        for (Child& child : children)
            if (child.running)
                kill(child.pid, SIGTERM);
    };
    const auto start = [&](std::size_t i) {
        int pipeEnds[2];
        // Close-on-exec keeps these ends out of other workers. The copy dup2 makes on standard
        // output does not carry the flag, so it survives the exec.
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
            error = std::string("cannot start a worker (") + std::strerror(errno) + ")";
            return false;
        }
        std::vector<char*> argv;
        static char program[] = "tessera";
        argv.push_back(program);
        for (const std::string& arg : workers[i].args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid == 0) {
            // A worker whose parent is gone has no one to join its part.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            // The death signal covers a parent that dies after the prctl call; this comparison
            // catches one that died between fork and that call.
            if (getppid() != parent)
                _exit(127);
            dup2(pipeEnds[1], STDOUT_FILENO);
            execv("/proc/self/exe", argv.data());
            // _exit leaves the stdio buffers copied from the parent unflushed, so spooled rows are
            // not written twice.
            _exit(127);
        }
        // While the parent held this write end, reading would not reach end of file when the
        // worker ends.
        close(pipeEnds[1]);
        if (pid < 0) {
            close(pipeEnds[0]);
            error = std::string("cannot start a worker (") + std::strerror(errno) + ")";
            return false;
        }
        children[i] = {pid, pipeEnds[0], {}, 0, true};
        ++running;
        return true;
    };
    // Up to atOnce at a time; a worker that could not start stops those that did.
    const auto startMore = [&] {
        // An atOnce of 0 counts as 1, as otherwise no worker would start.
        while (!failed && next < workers.size() && running < std::max<std::size_t>(1, atOnce))
            if (!start(next++)) {
                failed = true;
                stopAll();
            }
    };

    // A worker that closes its output has ended (or is about to): it is
    // waited for at once, so that the first failure stops the others early.
    auto finish = [&](std::size_t i) {
        Child& child = children[i];
        int status = 0;
        waitpid(child.pid, &status, 0);
        child.running = false;
        --running;
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && !failed) {
            failed = true;
            error = "worker " + std::to_string(i + 1) + " of " + std::to_string(workers.size()) +
                    " failed (" + ExitText(status) + ")";
            stopAll();
        }
    };
    startMore();

    for (;;) {
        // Rebuilt each round, since finishing and starting workers changes the open outputs. A
        // worker started during the pass below is polled in the next round.
        std::vector<pollfd> polls;
        std::vector<std::size_t> owners;
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i].output >= 0) {
                polls.push_back({children[i].output, POLLIN, 0});
                owners.push_back(i);
            }
        if (polls.empty())
            break;
        if (poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (std::size_t p = 0; p < polls.size(); ++p) {
            if (!polls[p].revents)
                continue;
            Child& child = children[owners[p]];
            char buffer[512];
            const ssize_t n = read(child.output, buffer, sizeof buffer);
            // End of output frees a place, so the next worker starts right after this one is
            // collected.
            if (n <= 0) {
                close(child.output);
                child.output = -1;
                finish(owners[p]);
                startMore();
                continue;
            }
            child.pending.append(buffer, static_cast<std::size_t>(n));
            std::size_t newline;
            // A read may end inside a line. "100\n25" sets rowsDone to 100 and keeps "25"; a
            // following "0\n" then makes it 250. Each line is a running total for its worker, not
            // an increment.
            while ((newline = child.pending.find('\n')) != std::string::npos) {
                std::size_t done = 0;
                std::from_chars(child.pending.data(), child.pending.data() + newline, done);
                child.rowsDone = done;
                child.pending.erase(0, newline + 1);
            }
            // Finished workers keep their last figure, so their rows still count.
            std::size_t total = 0;
            for (const Child& each : children)
                total += each.rowsDone;
            if (onProgress)
                onProgress(total);
        }
    }
    // Finds work only if poll failed, since a closed output has already led to finish.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].running)
            finish(i);
    return !failed;
}

} // namespace cli
