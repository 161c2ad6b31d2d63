/*
 * Turns template and font list files into plain structures. ReadTemplate and ReadFontList share
 * one path: the file is loaded into a vector, a RecordCursor is placed on the header's count, and
 * a record reader runs until the count is reached or a record fails. The cursor's failure flag is
 * sticky, so the order of the reads is the file layout and must not be changed. Status moves from
 * NotFound to NotValid to Ok as the stages succeed.
 */
#include "engine/TemplateReader.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace tmpl {

namespace {

// In a template the object count is at byte 12, the name length at 14 and the resolution at 16;
// the name follows the 26-byte header. In a font list the count fills bytes 12 and 13, so the
// entries start directly behind it.
constexpr std::size_t kTemplateHeaderSize = 26;
constexpr std::size_t kFontListHeaderSize = 14;
constexpr std::size_t kCountOffset = 12;

// An empty file gives an empty vector, not nullopt, so the callers report it as NotValid and keep
// NotFound for a file that did not open.
std::optional<std::vector<std::uint8_t>> LoadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A forward cursor over the file's bytes. Every read checks that the bytes
// are there; once one fails the cursor stays failed, so a caller may read a
// whole record and test once at the end.
class RecordCursor {
public:
    // Keeps only a reference: the vector must outlive the cursor and must not be resized
    // meanwhile.
    explicit RecordCursor(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }
    // Reads after a seek past the end fail.
    void seek(std::size_t offset) { m_pos = offset; }

    std::int16_t i16() {
        // Low byte first, whatever the host's byte order: 2C 01 gives 0x012C = 300, and FF FF
        // gives -1. A failed read gives 0, which only ok() tells from a stored 0.
        const std::uint8_t* p = take(2);
        return p ? static_cast<std::int16_t>(p[0] | (p[1] << 8)) : 0;
    }
    std::uint32_t u32() {
        const std::uint8_t* p = take(4);
        if (!p)
            return 0;
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    float f32() {
        // The four bytes are taken as the bit pattern of a 32-bit float; memcpy avoids the
        // aliasing trouble of a pointer cast.
        const std::uint32_t bits = u32();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // A string of length bytes; a negative length is a damaged record.
    std::string text(std::int16_t length) {
        // Checked before the cast to size_t, which would turn -1 into a huge count.
        if (length < 0) {
            m_ok = false;
            return {};
        }
        const std::uint8_t* p = take(static_cast<std::size_t>(length));
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length))
                 : std::string();
    }
    // Like text(), but an empty string leaves the default in place.
    void textUnlessEmpty(std::int16_t length, std::string& out) {
        // A failed read also comes back empty, so out keeps its value then too.
        std::string read = text(length);
        if (!read.empty())
            out = std::move(read);
    }

private:
    const std::uint8_t* take(std::size_t count) {
        // The position is compared first because the subtraction is unsigned and would wrap if a
        // seek had gone past the end. Comparing count with the remainder also avoids an overflow
        // in m_pos + count. With 30 bytes and the position at 28, a count of 2 passes and 3 fails.
        if (!m_ok || m_pos > m_bytes.size() || count > m_bytes.size() - m_pos) {
            m_ok = false;
            return nullptr;
        }
        const std::uint8_t* p = m_bytes.data() + m_pos;
        m_pos += count;
        return p;
    }

    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

// The fixed part is 30 bytes, followed by the text and then the id. Both lengths come well before
// the strings they measure, so they are held in locals until the numbers have been read.
std::optional<TemplateObject> ReadObject(RecordCursor& in) {
    TemplateObject object;
    object.kind = in.i16();
    object.indent = in.i16();
    object.flags = in.i16();
    const std::int16_t textLength = in.i16();
    const std::int16_t idLength = in.i16();
    object.fontIndex = in.i16();
    object.repeats = in.i16();
    object.color = in.u32();
    object.repeatX = in.i16();
    object.repeatY = in.i16();
    object.x1 = in.i16();
    object.y1 = in.i16();
    object.x2 = in.i16();
    object.y2 = in.i16();
    object.text = in.text(textLength);
    object.id = in.text(idLength);
    // One test covers the whole record, since a failure in an earlier read makes the later ones
    // fail as well.
    if (!in.ok())
        return std::nullopt;
    return object;
}

// The fixed part is 20 bytes, then the face name and the id, in the order of their lengths.
std::optional<CFontEntry> ReadFontEntry(RecordCursor& in) {
    CFontEntry entry;
    const std::int16_t faceLength = in.i16();
    const std::int16_t idLength = in.i16();
    entry.m_weightCode = in.i16();
    entry.m_pointSize = in.f32();
    entry.m_rotation = in.f32();
    entry.m_italic = in.i16();
    entry.m_underline = in.i16();
    entry.m_strikeOut = in.i16();
    in.textUnlessEmpty(faceLength, entry.m_faceName);
    in.textUnlessEmpty(idLength, entry.m_id);
    if (!in.ok())
        return std::nullopt;
    return entry;
}

} // namespace

TemplateContents ReadTemplate(const std::string& path) {
    TemplateContents contents;
    const std::optional<std::vector<std::uint8_t>> bytes = LoadWholeFile(path);
    if (!bytes)
        return contents;
    // From here the file exists, so an early return means a bad header.
    contents.status = ReadStatus::NotValid;
    if (bytes->size() < kTemplateHeaderSize)
        return contents;

    RecordCursor in(*bytes);
    in.seek(kCountOffset);
    const std::int16_t objectCount = in.i16();
    const std::int16_t nameLength = in.i16();
    const std::int16_t resolution = in.i16();
    in.seek(kTemplateHeaderSize);
    std::string fontListName = in.text(nameLength);
    if (!in.ok() || resolution <= 0)
        return contents;

    contents.status = ReadStatus::Ok;
    // A negative count becomes 0, which also keeps the reserve below from receiving a huge size.
    // The 16-bit field limits it to 32767 records.
    contents.header.objectCount = objectCount > 0 ? objectCount : 0;
    contents.header.fontListName = std::move(fontListName);
    contents.header.resolution = resolution;
    contents.objects.reserve(static_cast<std::size_t>(contents.header.objectCount));
    for (int i = 0; i < contents.header.objectCount; ++i) {
        std::optional<TemplateObject> object = ReadObject(in);
        // The status stays Ok and the header keeps its count, so objects may hold fewer than
        // objectCount; loop over objects, not the count.
        if (!object)
            break;
        contents.objects.push_back(std::move(*object));
    }
    return contents;
}

FontListContents ReadFontList(const std::string& path) {
    FontListContents contents;
    const std::optional<std::vector<std::uint8_t>> bytes = LoadWholeFile(path);
    if (!bytes)
        return contents;
    contents.status = ReadStatus::NotValid;
    if (bytes->size() < kFontListHeaderSize)
        return contents;

    contents.status = ReadStatus::Ok;
    RecordCursor in(*bytes);
    in.seek(kCountOffset);
    // This cannot fail after the size check above. A negative count simply skips the loop and
    // leaves the list empty.
    const std::int16_t entryCount = in.i16();
    for (int i = 0; i < entryCount; ++i) {
        std::optional<CFontEntry> entry = ReadFontEntry(in);
        if (!entry)
            break;
        contents.entries.push_back(std::move(*entry));
    }
    return contents;
}

std::string BareFileName(std::string_view name) {
    // The view is narrowed without copying; a name with neither separator is returned unchanged.
    if (const std::size_t colon = name.find(':'); colon != std::string_view::npos)
        name.remove_prefix(colon + 1);
    if (const std::size_t slash = name.rfind('\\'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    return std::string(name);
}

} // namespace tmpl
