/*
 * Converts a form's header and object records to and from file bytes. As strings have no
 * terminators, each record's start depends on the lengths stored before it, so fields and strings
 * must be handled strictly in sequence. A damaged header or font list path rejects the file, while
 * a damaged record only ends the reading and keeps what came before.
 */
#include "designer/document/FormFile.h"

#include "designer/document/ByteStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The 30 fixed bytes of a record, in stored order, for a ByteWriter or a
// ByteReader alike.
template <typename Object, typename Stream> void transferFixedPart(Object& o, Stream& io) {
    // Seven 16-bit fields, the 32-bit color and two 16-bit offsets make 14+4+4 = 22 bytes; the
    // four rectangle edges add 8. The order serves reading and writing alike and must stay as it
    // is.
    io.i16(o.m_kind);
    io.i16(o.m_style);
    io.i16(o.m_flags);
    io.i16(o.m_textLength);
    io.i16(o.m_idLength);
    io.i16(o.m_weight);
    io.i16(o.m_repeats);
    io.u32(o.m_color);
    io.i16(o.m_repeatOffsetX);
    io.i16(o.m_repeatOffsetY);
    io.i16(o.m_rect.x1);
    io.i16(o.m_rect.y1);
    io.i16(o.m_rect.x2);
    io.i16(o.m_rect.y2);
}

void writeRecord(ByteWriter& out, CFormObject& object) {
    // The lengths are refreshed in the object first, because the fixed part stores them and the
    // string bytes are cut to them.
    object.m_textLength = storedLength(object.m_text);
    object.m_idLength = storedLength(object.m_id);
    transferFixedPart(object, out);
    out.bytes(object.m_text.data(), static_cast<std::size_t>(object.m_textLength));
    out.bytes(object.m_id.data(), static_cast<std::size_t>(object.m_idLength));
}

// One record, or none when the stream ends inside it or its lengths are negative.
std::unique_ptr<CFormObject> readRecord(ByteReader& in) {
    auto object = std::make_unique<CFormObject>();
    CFormObject& o = *object;
    transferFixedPart(o, in);
    // Checked before the casts to size_t, which would turn a negative length into a huge one.
    if (!in.ok() || o.m_textLength < 0 || o.m_idLength < 0)
        return nullptr;
    if (!in.text(static_cast<std::size_t>(o.m_textLength), o.m_text) ||
        !in.text(static_cast<std::size_t>(o.m_idLength), o.m_id))
        return nullptr;
    return object;
}

} // namespace

std::vector<std::uint8_t> EncodeFormFile(const FormFileHeader& header,
                                         std::span<CFormObject* const> objects) {
    // The record count is a signed 16-bit field, so objects past 32767 are not written.
    const std::size_t count = std::min<std::size_t>(objects.size(), std::numeric_limits<std::int16_t>::max());
    // Taken once, so the length in the header and the number of path bytes written agree.
    const std::int16_t pathLength = storedLength(header.fontListPath);
    ByteWriter out;
    out.bytes(header.signature.data(), header.signature.size());
    out.i16(static_cast<std::int16_t>(count));
    out.i16(pathLength);
    out.i16(header.resolution);
    out.f32(header.pageWidth);
    out.f32(header.pageHeight);
    out.bytes(header.fontListPath.data(), static_cast<std::size_t>(pathLength));
    for (std::size_t i = 0; i < count; ++i)
        writeRecord(out, *objects[i]);
    return out.take();
}

std::optional<FormFileContents> DecodeFormFile(std::istream& stream) {
    ByteReader in(stream);
    FormFileContents contents;
    FormFileHeader& header = contents.header;
    std::int16_t recordCount = 0;
    std::int16_t pathLength = 0;
    in.bytes(header.signature.data(), header.signature.size());
    in.i16(recordCount);
    in.i16(pathLength);
    in.i16(header.resolution);
    in.f32(header.pageWidth);
    in.f32(header.pageHeight);
    // Only the magic part of the signature is compared, so files of other versions are accepted;
    // the signature found stays in the header for the caller. Font lists, by contrast, must match
    // in full.
    if (!in.ok() ||
        std::memcmp(header.signature.data(), NEW_FILE_SIGNATURE.data(), SIGNATURE_MAGIC_SIZE) != 0)
        return std::nullopt;
    if (pathLength < 0 || !in.text(static_cast<std::size_t>(pathLength), header.fontListPath))
        return std::nullopt;
    for (int i = 0; i < recordCount; ++i) {
        std::unique_ptr<CFormObject> object = readRecord(in);
        // Without valid lengths the start of the next record is unknown, so reading cannot resume
        // further on.
        if (!object) {
            contents.complete = false;
            break;
        }
        contents.objects.push_back(std::move(object));
    }
    return contents;
}
