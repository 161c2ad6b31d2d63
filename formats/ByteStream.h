// Little-endian values in the project's files, one at a time, so that no file
// layout depends on how the compiler lays out a struct.
//
// LoadU16/LoadU32/StoreU16/StoreU32 are the byte order itself, for code that
// has already checked its bounds (a metafile record walked by its own size
// field). ByteReader is the checked way in: a cursor over bytes held in
// memory that never reads past their end; once a read comes up short every
// later read fails too, so a caller may read a whole record and test once.
// ByteWriter appends to a growing buffer.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

inline std::uint16_t LoadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t LoadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void StoreU16(std::uint8_t* p, std::uint16_t value) {
    p[0] = static_cast<std::uint8_t>(value & 0xFF);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}
inline void StoreU32(std::uint8_t* p, std::uint32_t value) {
    StoreU16(p, static_cast<std::uint16_t>(value & 0xFFFF));
    StoreU16(p + 2, static_cast<std::uint16_t>(value >> 16));
}

class ByteWriter {
public:
    void i16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void u16(std::uint16_t value) {
        m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value) {
        u16(static_cast<std::uint16_t>(value & 0xFFFF));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    void f32(float value) { u32(std::bit_cast<std::uint32_t>(value)); }
    void bytes(const void* data, std::size_t count) {
        const auto* first = static_cast<const std::uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), first, first + count);
    }
    void bytes(std::string_view text) { bytes(text.data(), text.size()); }

    const std::vector<std::uint8_t>& result() const { return m_bytes; }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : m_data(data) {}

    bool ok() const { return m_ok; }
    std::size_t position() const { return m_pos; }
    std::size_t size() const { return m_data.size(); }
    std::size_t remaining() const { return m_pos < m_data.size() ? m_data.size() - m_pos : 0; }
    // Reads after a seek past the end fail.
    void seek(std::size_t offset) { m_pos = offset; }

    // True when count bytes lie at offset; the cursor does not move.
    bool has(std::size_t offset, std::size_t count) const {
        return offset <= m_data.size() && count <= m_data.size() - offset;
    }
    // Reads at a fixed offset, leaving the cursor and its state alone; 0 when
    // the bytes are not there.
    std::uint16_t u16At(std::size_t offset) const { return has(offset, 2) ? LoadU16(&m_data[offset]) : 0; }
    std::uint32_t u32At(std::size_t offset) const { return has(offset, 4) ? LoadU32(&m_data[offset]) : 0; }
    std::int32_t i32At(std::size_t offset) const { return static_cast<std::int32_t>(u32At(offset)); }

    // The next count bytes, or an empty span (and the reader failed) when
    // they are not all there.
    std::span<const std::uint8_t> take(std::size_t count) {
        if (!m_ok || !has(m_pos, count)) {
            m_ok = false;
            return {};
        }
        std::span<const std::uint8_t> run = m_data.subspan(m_pos, count);
        m_pos += count;
        return run;
    }
    bool bytes(void* out, std::size_t count) {
        std::span<const std::uint8_t> run = take(count);
        if (!m_ok)
            return false;
        std::copy(run.begin(), run.end(), static_cast<std::uint8_t*>(out));
        return true;
    }
    // Reads count bytes into text; text is left as it was when they are not there.
    bool text(std::size_t count, std::string& out) {
        std::span<const std::uint8_t> run = take(count);
        if (!m_ok)
            return false;
        out.assign(reinterpret_cast<const char*>(run.data()), run.size());
        return true;
    }
    bool u16(std::uint16_t& value) {
        std::span<const std::uint8_t> run = take(2);
        if (!m_ok)
            return false;
        value = LoadU16(run.data());
        return true;
    }
    bool i16(std::int16_t& value) {
        std::uint16_t raw = 0;
        if (!u16(raw))
            return false;
        value = static_cast<std::int16_t>(raw);
        return true;
    }
    bool u32(std::uint32_t& value) {
        std::span<const std::uint8_t> run = take(4);
        if (!m_ok)
            return false;
        value = LoadU32(run.data());
        return true;
    }
    bool f32(float& value) {
        std::uint32_t raw = 0;
        if (!u32(raw))
            return false;
        value = std::bit_cast<float>(raw);
        return true;
    }

private:
    std::span<const std::uint8_t> m_data;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

// Longest string a 16-bit length field can describe; longer strings are cut
// there when written so that the file stays readable.
inline constexpr std::size_t MAX_STORED_STRING = 32767;

inline std::int16_t StoredLength(std::string_view text) {
    return static_cast<std::int16_t>(text.size() < MAX_STORED_STRING ? text.size() : MAX_STORED_STRING);
}

} // namespace formats
