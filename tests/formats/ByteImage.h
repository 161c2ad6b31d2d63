// Expected file images built by hand: values poked at explicit offsets,
// little-endian, so a test states the layout independently of the writers.
#pragma once

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// Builds a byte vector by writing values at chosen offsets, with small helpers to move such
// vectors to and from files. The put methods first grow the image as far as they need and return
// it, so calls chain in any order; bytes nobody wrote stay zero.
struct ByteImage {
    std::vector<std::uint8_t> bytes;

    explicit ByteImage(std::size_t size = 0) : bytes(size, 0) {}

    // Keeps the low 16 bits in two's complement, so -5 is stored as FB FF and a negative length
    // can be written directly.
    ByteImage& put16(std::size_t at, int value) {
        grow(at + 2);
        bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
        return *this;
    }
    ByteImage& put32(std::size_t at, std::uint32_t value) {
        grow(at + 4);
        // Lowest byte first: 0x00112233 becomes 33 22 11 00.
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
        return *this;
    }
    ByteImage& putFloat(std::size_t at, float value) {
        // Stores the float's bit pattern, not its rounded value: 8.5f is 0x41080000, stored as 00
        // 00 08 41.
        return put32(at, std::bit_cast<std::uint32_t>(value));
    }
    ByteImage& putText(std::size_t at, const std::string& text) {
        // Neither a length nor a terminator is written; the caller puts the length field itself.
        grow(at + text.size());
        for (std::size_t i = 0; i < text.size(); ++i)
            bytes[at + i] = static_cast<std::uint8_t>(text[i]);
        return *this;
    }

private:
    void grow(std::size_t size) {
        if (bytes.size() < size)
            bytes.resize(size, 0);
    }
};

// A file that cannot be opened gives an empty vector.
inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::istringstream streamOf(const std::vector<std::uint8_t>& bytes) {
    return std::istringstream(std::string(bytes.begin(), bytes.end()));
}
