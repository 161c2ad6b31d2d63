// Little-endian packing of the designer's binary files, one value at a time,
// so that no file layout depends on how the compiler lays out a struct.
// ByteReader never reads past the end of its stream: once a read comes up
// short every later read fails too.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <vector>

class ByteWriter {
public:
    void i16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void u16(std::uint16_t value) {
        m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
    void f32(float value) { u32(std::bit_cast<std::uint32_t>(value)); }
    void bytes(const void* data, std::size_t count) {
        const auto* first = static_cast<const std::uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), first, first + count);
    }
    void bytes(const std::string& text) { bytes(text.data(), text.size()); }

    const std::vector<std::uint8_t>& result() const { return m_bytes; }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

class ByteReader {
public:
    explicit ByteReader(std::istream& in) : m_in(in) {}

    bool ok() const { return m_ok; }

    bool bytes(void* out, std::size_t count) {
        if (!m_ok)
            return false;
        m_in.read(static_cast<char*>(out), static_cast<std::streamsize>(count));
        m_ok = static_cast<std::size_t>(m_in.gcount()) == count;
        return m_ok;
    }
    // Reads count bytes into text; text is left as it was when they are not there.
    bool text(std::size_t count, std::string& out) {
        std::string buffer(count, '\0');
        if (!bytes(buffer.data(), count))
            return false;
        out = std::move(buffer);
        return true;
    }
    bool u16(std::uint16_t& value) {
        std::array<std::uint8_t, 2> b{};
        if (!bytes(b.data(), b.size()))
            return false;
        value = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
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
        std::array<std::uint8_t, 4> b{};
        if (!bytes(b.data(), b.size()))
            return false;
        value = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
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
    std::istream& m_in;
    bool m_ok = true;
};

// Longest string a 16-bit length field can describe; longer strings are cut
// there when written so that the file stays readable.
inline constexpr std::size_t MAX_STORED_STRING = 32767;

inline std::int16_t storedLength(const std::string& text) {
    return static_cast<std::int16_t>(text.size() < MAX_STORED_STRING ? text.size() : MAX_STORED_STRING);
}
