/*
 * Encodes a form header and its object records into the bytes of a form file and decodes them
 * again. Decoding goes strictly front to back, through fixed header, font list path and records,
 * because the lengths already read place whatever follows. A fault in the header or path refuses
 * the file, while a fault in a record either refuses it or keeps the earlier records, as the
 * policy says. Encoding takes the records by pointer and updates the stored lengths inside them.
 */
#include "formats/FormFile.h"

#include "formats/ByteStream.h"
#include "formats/RegularFile.h"

#include <algorithm>
#include <limits>

namespace formats {

namespace {

// The 30 fixed bytes of a record, in stored order, for a ByteWriter or a
// ByteReader alike.
template <typename Record, typename Stream> void transferFixedPart(Record& o, Stream& io) {
    // Moving, adding or dropping a line changes the format for reading and writing at once. The
    // sizes sum to 14 + 4 + 12 = 30 bytes, which FORM_RECORD_FIXED_SIZE must match.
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

void writeRecord(ByteWriter& out, FormRecord& record) {
    // The lengths belong to the fixed part, so they are refreshed before it is written; stale
    // values would make a reader split text and I.D. at the wrong place.
    record.m_textLength = StoredLength(record.m_text);
    record.m_idLength = StoredLength(record.m_id);
    transferFixedPart(record, out);
    out.bytes(record.m_text.data(), static_cast<std::size_t>(record.m_textLength));
    out.bytes(record.m_id.data(), static_cast<std::size_t>(record.m_idLength));
}

// The fault in record number (1-based) of count, or none when it is whole.
std::optional<std::string> readRecord(ByteReader& in, FormRecord& o, int number, int count) {
    const std::string which = "object record " + std::to_string(number) + " of " + std::to_string(count);
    transferFixedPart(o, in);
    // Tested before the lengths, which mean nothing when the input ran out partway through the
    // fixed part.
    if (!in.ok())
        return "truncated or damaged: the file ends inside " + which;
    if (o.m_textLength < 0 || o.m_idLength < 0)
        return "damaged: " + which + " has a negative string length";
    if (!in.text(static_cast<std::size_t>(o.m_textLength), o.m_text) ||
        !in.text(static_cast<std::size_t>(o.m_idLength), o.m_id))
        return "truncated or damaged: the file ends inside " + which;
    return std::nullopt;
}

FormatError invalid(const std::string& file, int record, std::string what) {
    return FormatError{FormatError::Kind::NotValid, file, record, std::move(what)};
}

} // namespace

// The result points into records, so it must not be used after that vector reallocates or is
// destroyed.
std::vector<const FormRecord*> DataFieldsOf(const std::vector<FormRecord>& records) {
    std::vector<const FormRecord*> fields;
    for (const FormRecord& record : records)
        if (record.isDataField())
            fields.push_back(&record);
    return fields;
}

std::vector<std::uint8_t> EncodeFormFile(const FormFileHeader& header, std::span<FormRecord* const> records) {
    // At most 32767 records fit the signed count. The loop below uses the same limit, so the count
    // and the records written agree.
    const std::size_t count = std::min<std::size_t>(records.size(), std::numeric_limits<std::int16_t>::max());
    const std::int16_t pathLength = StoredLength(header.fontListPath);
    ByteWriter out;
    out.bytes(header.signature.data(), header.signature.size());
    out.i16(static_cast<std::int16_t>(count));
    out.i16(pathLength);
    out.i16(header.resolution);
    out.f32(header.pageWidth);
    out.f32(header.pageHeight);
    out.bytes(header.fontListPath.data(), static_cast<std::size_t>(pathLength));
    for (std::size_t i = 0; i < count; ++i)
        writeRecord(out, *records[i]);
    return out.take();
}

Decoded<FormFileContents> DecodeFormFile(std::span<const std::uint8_t> bytes, const std::string& file,
                                         ReadPolicy policy) {
    if (bytes.size() < static_cast<std::size_t>(FORM_HEADER_SIZE))
        return invalid(file, 0,
                       "truncated: a form file's header takes " + std::to_string(FORM_HEADER_SIZE) +
                           " bytes, the file has " + std::to_string(bytes.size()));
    ByteReader in(bytes);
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
    // Only the first 8 bytes are compared, so any version text passes, and all 12 stay in the
    // header for writing back.
    if (policy.checkSignature && !HasSignatureMagic(header.signature.data()))
        return invalid(file, 0, "not a form file (no \"TSRAVer:\" signature)");
    // The sign is tested first because the cast would turn -1 into a huge length.
    if (pathLength < 0 || !in.text(static_cast<std::size_t>(pathLength), header.fontListPath))
        return invalid(file, 0, "truncated or damaged: the font list path runs past the end of the file");
    contents.declaredRecords = recordCount;
    // The reservation is bounded by the bytes left: a count of 32767 with 100 bytes remaining
    // reserves 100 / 30 + 1 = 4 records.
    if (recordCount > 0)
        contents.records.reserve(std::min<std::size_t>(static_cast<std::size_t>(recordCount),
                                                       in.remaining() / FORM_RECORD_FIXED_SIZE + 1));
    for (int i = 0; i < recordCount; ++i) {
        FormRecord record;
        if (std::optional<std::string> fault = readRecord(in, record, i + 1, recordCount)) {
            if (policy.damagedRecord == ReadPolicy::DamagedRecord::RefuseFile)
                return invalid(file, i + 1, *fault);
            // The faulty record itself is not added, so records holds the i whole ones before it
            // and complete() becomes false.
            contents.damage = invalid(file, i + 1, *fault);
            return contents;
        }
        contents.records.push_back(std::move(record));
    }
    if (policy.refuseTrailingBytes && in.remaining() > 0)
        return invalid(file, 0,
                       "damaged: " + std::to_string(in.remaining()) + " bytes follow the last of its " +
                           std::to_string(contents.records.size()) + " object records");
    return contents;
}

Decoded<FormFileContents> ReadFormFile(const std::string& path, ReadPolicy policy) {
    Decoded<std::vector<std::uint8_t>> bytes = ReadRegularFile(path, FORM_FILE_MAX_SIZE);
    if (!bytes)
        return bytes.error();
    return DecodeFormFile(*bytes, path, policy);
}

} // namespace formats
