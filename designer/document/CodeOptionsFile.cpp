/*
 * Loads and stores the code options as raw bytes, leaving their layout to the options class.
 */
#include "designer/document/CodeOptionsFile.h"

#include "platform/gdi/Metafile.h"

#include <array>
#include <fstream>

bool ReadCodeOptionsFile(CodeOptions& options, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::array<std::uint8_t, CODE_OPTIONS_SIZE> bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    // Only the bytes actually read are laid over the record: a 10-byte file leaves its last 6
    // bytes as they were.
    options.overlayBytes(bytes.data(), static_cast<std::size_t>(in.gcount()));
    return true;
}

bool WriteCodeOptionsFile(const CodeOptions& options, const std::string& path) {
    const std::array<std::uint8_t, CODE_OPTIONS_SIZE> bytes = options.toBytes();
    return gdi::WriteFileAtomically(path, bytes);
}
