/*
 * Turns bytes or files into validated metafiles and writes them out again. The loaders all end in
 * parse, which walks the record chain once, keeps the whole records and makes the end record and
 * size fields agree with them; records() later hands out views into those kept bytes. Saving
 * builds the complete byte image in memory and passes it to the atomic writer in the lower half,
 * which fills a temporary file beside the target, syncs it and only then moves it into place.
 */
#include "platform/gdi/Metafile.h"

#include "platform/gdi/WmfRecords.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace gdi {

namespace {

// Reads field by field because the 18 bytes are packed: the dword at offset 6 would not line up
// with a padded struct. The caller must have checked that 18 bytes are there.
MetaHeader parseHeader(const std::uint8_t* p) {
    MetaHeader h;
    h.type = wmf::readWord(p);
    h.headerSize = wmf::readWord(p + 2);
    h.version = wmf::readWord(p + 4);
    h.sizeWords = wmf::readDword(p + 6);
    h.numObjects = wmf::readWord(p + 10);
    h.maxRecordWords = wmf::readDword(p + 12);
    h.numParams = wmf::readWord(p + 16);
    return h;
}

// Reads up to maxBytes from the current position; the vector holds what was read.
std::vector<std::uint8_t> readBytes(std::ifstream& in, std::uint64_t maxBytes) {
    // The whole buffer is allocated before the read, so callers keep maxBytes to a small constant
    // or to the file's length.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(maxBytes));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read still reports its count, so callers detect a cut file by comparing the vector's
    // size with what they asked for.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    std::streamoff length = in.tellg();
    if (length < 0)
        return std::nullopt;
    in.seekg(0);
    std::vector<std::uint8_t> bytes = readBytes(in, static_cast<std::uint64_t>(length));
    if (bytes.size() != static_cast<std::uint64_t>(length))
        return std::nullopt;
    return bytes;
}

bool startsWithPlaceableKey(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && wmf::readDword(bytes.data()) == PlaceableHeader::Key;
}

} // namespace

std::uint16_t PlaceableHeader::checksum() const {
    // The 32-bit fields go in as two halves. A default header, zero but for inch 1440 (0x05A0),
    // gives 0xCDD7 ^ 0x9AC6 ^ 0x05A0 = 0x52B1.
    std::uint16_t sum = 0;
    for (std::uint16_t word :
         {static_cast<std::uint16_t>(Key & 0xFFFF), static_cast<std::uint16_t>(Key >> 16), hmf,
          static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
          static_cast<std::uint16_t>(right), static_cast<std::uint16_t>(bottom), inch,
          static_cast<std::uint16_t>(reserved & 0xFFFF), static_cast<std::uint16_t>(reserved >> 16)})
        sum ^= word;
    return sum;
}

std::uint16_t MetaRecord::param(std::size_t i) const {
    // Tests the index of the word's second byte, so half a word counts as absent. With 4 bytes, i
    // = 1 needs byte 3 and is read; i = 2 needs byte 5 and gives 0.
    if (i * 2 + 1 >= params.size())
        return 0;
    return wmf::readWord(params.data() + i * 2);
}

std::optional<Metafile> Metafile::FromBits(std::span<const std::uint8_t> bits) {
    return parse(bits, false);
}

std::optional<Metafile> Metafile::FromBitsThroughEof(std::span<const std::uint8_t> bits) {
    return parse(bits, true);
}

std::optional<Metafile> Metafile::parse(std::span<const std::uint8_t> bits, bool needEof) {
    if (bits.size() < wmf::MetaHeaderBytes)
        return std::nullopt;
    MetaHeader header = parseHeader(bits.data());
    if ((header.type != wmf::MemoryMetafile && header.type != wmf::DiskMetafile) || header.headerSize != 9)
        return std::nullopt;

    // Walk the chain; a record that claims fewer words than its own header or
    // more than the bytes left ends the metafile there.
    std::size_t offset = wmf::MetaHeaderBytes;
    // Starts at the three words of a bare META_EOF, which is the right maximum even when no record
    // is kept and only the end record is appended.
    std::uint32_t maxRecord = wmf::RecordHeaderWords;
    bool sawEof = false;
    // The subtraction cannot wrap: the header's length was checked above, and offset grows only by
    // amounts tested against the bytes left.
    while (bits.size() - offset >= wmf::RecordHeaderWords * 2) {
        // Held in 64 bits so that doubling cannot overflow; in 32 bits a claim of 0x80000000 words
        // would double to 0 and pass the length test. The lower limit matters as well: a size of 0
        // would never advance the walk.
        std::uint64_t words = wmf::readDword(bits.data() + offset);
        std::uint16_t function = wmf::readWord(bits.data() + offset + 4);
        if (words < wmf::RecordHeaderWords || words * 2 > bits.size() - offset)
            break;
        offset += static_cast<std::size_t>(words * 2);
        maxRecord = std::max(maxRecord, static_cast<std::uint32_t>(words));
        if (function == META_EOF) {
            sawEof = true;
            break;
        }
    }

    if (needEof && !sawEof)
        return std::nullopt;
    Metafile result;
    result.m_bits.assign(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(offset));
    // A chain that stopped early is closed with an end record of its own. A 5-word record followed
    // by a cut one leaves 18 + 10 = 28 bytes; the end record makes 34, so sizeWords becomes 17 and
    // maxRecordWords 5.
    if (!sawEof) {
        wmf::appendDword(result.m_bits, wmf::RecordHeaderWords);
        wmf::appendWord(result.m_bits, META_EOF);
    }
    // The size fields describe what was kept, so that a reader trusting them
    // never allocates too little for a record.
    header.sizeWords = static_cast<std::uint32_t>(result.m_bits.size() / 2);
    header.maxRecordWords = maxRecord;
    // The same offsets parseHeader reads, so the bytes and m_header say the same; change both
    // together.
    wmf::writeDword(result.m_bits.data() + 6, header.sizeWords);
    wmf::writeDword(result.m_bits.data() + 12, header.maxRecordWords);
    result.m_header = header;
    return result;
}

std::optional<Metafile> Metafile::Load(const std::string& path) {
    std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(path);
    // GetMetaFile does not know the placeable header and refuses such files.
    if (!bytes || startsWithPlaceableKey(*bytes))
        return std::nullopt;
    return FromBits(*bytes);
}

std::optional<Metafile> Metafile::LoadAny(const std::string& path, PlaceableHeader* placeable) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    std::streamoff length = in.tellg();
    // Even a standard metafile needs 18 + 6 = 24 bytes for header and end record, so this limit
    // turns away no complete file of either kind.
    if (length < static_cast<std::streamoff>(wmf::PlaceableHeaderBytes))
        return std::nullopt;
    in.seekg(0);
    std::vector<std::uint8_t> head = readBytes(in, wmf::PlaceableHeaderBytes);
    if (head.size() != wmf::PlaceableHeaderBytes)
        return std::nullopt;
    // Without the key the file is read again from its start by Load, and placeable is left
    // untouched, as it also is when the body fails to parse.
    if (!startsWithPlaceableKey(head)) {
        in.close();
        return Load(path);
    }

    std::vector<std::uint8_t> metaHeader = readBytes(in, wmf::MetaHeaderBytes);
    if (metaHeader.size() != wmf::MetaHeaderBytes)
        return std::nullopt;
    // The body length comes from the standard header's size field, but a
    // file never yields more than it holds.
    std::uint64_t available = static_cast<std::uint64_t>(length) - wmf::PlaceableHeaderBytes;
    // With 322 bytes in the file, 300 are available; a size field of 500 words asks for 1000 and
    // gets 300. A field below 9 words yields less than a header, which FromBits refuses.
    std::uint64_t bodyBytes =
        std::min<std::uint64_t>(std::uint64_t{parseHeader(metaHeader.data()).sizeWords} * 2, available);
    // Back to the end of the placeable header, since the body includes the standard header just
    // read.
    in.seekg(static_cast<std::streamoff>(wmf::PlaceableHeaderBytes));
    std::vector<std::uint8_t> body = readBytes(in, bodyBytes);
    if (body.size() != bodyBytes)
        return std::nullopt;
    std::optional<Metafile> metafile = FromBits(body);
    if (metafile && placeable) {
        const std::uint8_t* p = head.data();
        placeable->hmf = wmf::readWord(p + 4);
        placeable->left = static_cast<std::int16_t>(wmf::readWord(p + 6));
        placeable->top = static_cast<std::int16_t>(wmf::readWord(p + 8));
        placeable->right = static_cast<std::int16_t>(wmf::readWord(p + 10));
        placeable->bottom = static_cast<std::int16_t>(wmf::readWord(p + 12));
        placeable->inch = wmf::readWord(p + 14);
        placeable->reserved = wmf::readDword(p + 16);
    }
    return metafile;
}

std::vector<MetaRecord> Metafile::records() const {
    std::vector<MetaRecord> out;
    std::size_t offset = wmf::MetaHeaderBytes;
    // The bits were validated when the metafile was made; the bounds are
    // checked again so that a default-constructed metafile walks nothing.
    while (m_bits.size() >= offset + wmf::RecordHeaderWords * 2) {
        std::uint64_t words = wmf::readDword(m_bits.data() + offset);
        std::uint16_t function = wmf::readWord(m_bits.data() + offset + 4);
        // Stops at the end record without returning it. The spans collected below view m_bits, so
        // the metafile must outlive the result.
        if (function == META_EOF || words < wmf::RecordHeaderWords || words * 2 > m_bits.size() - offset)
            break;
        MetaRecord record;
        record.sizeWords = static_cast<std::uint32_t>(words);
        record.function = function;
        record.params = std::span<const std::uint8_t>(m_bits).subspan(offset + wmf::RecordHeaderWords * 2,
                                                                      (words - wmf::RecordHeaderWords) * 2);
        out.push_back(record);
        offset += static_cast<std::size_t>(words * 2);
    }
    return out;
}

bool Metafile::CopyTo(const std::string& path) const {
    if (!isValid())
        return false;
    // Files keep type 1 in the header's first word: it is what nearly every
    // metafile on disk carries, and some readers refuse type 2 files outright.
    std::vector<std::uint8_t> bytes = m_bits;
    // Changed in the copy only; the metafile in memory keeps the type it was read with.
    wmf::writeWord(bytes.data(), wmf::MemoryMetafile);
    return WriteFileAtomically(path, bytes);
}

std::vector<std::uint8_t> Metafile::placeableBits(const PlaceableHeader& header) const {
    std::vector<std::uint8_t> out;
    out.reserve(wmf::PlaceableHeaderBytes + m_bits.size());
    wmf::appendDword(out, PlaceableHeader::Key);
    wmf::appendWord(out, header.hmf);
    wmf::appendWord(out, static_cast<std::uint16_t>(header.left));
    wmf::appendWord(out, static_cast<std::uint16_t>(header.top));
    wmf::appendWord(out, static_cast<std::uint16_t>(header.right));
    wmf::appendWord(out, static_cast<std::uint16_t>(header.bottom));
    wmf::appendWord(out, header.inch);
    wmf::appendDword(out, header.reserved);
    // Computed from the fields, so a caller never has to supply it. The body behind it goes out as
    // held, its type word included.
    wmf::appendWord(out, header.checksum());
    out.insert(out.end(), m_bits.begin(), m_bits.end());
    return out;
}

bool Metafile::SavePlaceable(const std::string& path, const PlaceableHeader& header) const {
    if (!isValid())
        return false;
    return WriteFileAtomically(path, placeableBits(header));
}

namespace {

// Writes everything or reports failure; retries short writes and signals.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // Interrupted before any byte was taken, so the same span is tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Opens a new, exclusive file beside target; the name is unique in the process
// and O_EXCL guards against any other writer. The usual umask applies.
int openTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try with the next counter value; for other
        // errors the caller gets -1 with errno as open left it.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The file a path names once its symbolic links are followed; a dangling
// link names the file it would point to. Loops end after as many hops as the
// kernel allows.
std::filesystem::path followLinks(std::filesystem::path path) {
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
            return path;
        std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error)
            return path;
        // A relative link counts from the directory the link is in: /a/b.wmf pointing to ../c.wmf
        // becomes /a/../c.wmf.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

void syncDirectoryOf(const std::filesystem::path& file) {
    std::filesystem::path dir = file.parent_path();
    // A bare file name has no parent path, so the current directory is synced. This makes the
    // rename itself durable; it is best effort, and its failure is not reported.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

namespace {

// Whether the final move may take the place of a file already at the target.
enum class Replace { Existing, Never };

bool writeThroughTemporary(const std::string& path, std::span<const std::uint8_t> bytes, Replace replace) {
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    // rename would replace a link rather than the file behind it, so the links are followed first.
    // The temporary goes in the target's directory because rename cannot cross file systems.
    const std::filesystem::path target = followLinks(path);
    std::filesystem::path temporary;
    int fd = openTemporaryBeside(target, temporary);
    if (fd < 0)
        return false;
    // Synced before the move, so that the target's name does not come to stand for data that has
    // not reached the disk.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even after a failed
    // write.
    ok = (::close(fd) == 0) && ok;
    // RENAME_NOREPLACE makes the test for an existing file and the move one step, so a file that
    // appears meanwhile is kept and the call fails.
    if (ok && replace == Replace::Existing)
        ok = ::rename(temporary.c_str(), target.c_str()) == 0;
    else if (ok)
        ok = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0;
    if (!ok) {
        const int reason = errno; // for the caller's message
        ::unlink(temporary.c_str());
        errno = reason;
        return false;
    }
    syncDirectoryOf(target);
    return true;
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    return writeThroughTemporary(path, bytes, Replace::Existing);
}

bool WriteNewFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    return writeThroughTemporary(path, bytes, Replace::Never);
}

} // namespace gdi
