/*
 * Converts the eight-word options record to and from its 16 stored bytes and moves those bytes
 * between memory and a file. Both directions walk the words through forEachWord, so the stored
 * order is fixed in one place. Reading lays bytes over a record that already has values, so a
 * short file changes just its leading part, while DecodeWholeCodeOptions demands all 16 bytes
 * before it uses the same overlay.
 */
#include "formats/CodeOptionsFile.h"

#include "formats/AtomicFile.h"
#include "formats/ByteStream.h"
#include "formats/RegularFile.h"

#include <algorithm>
#include <type_traits>

namespace formats {

namespace {

// The record's words in stored order.
template <typename Options, typename Visit> void forEachWord(Options& options, Visit visit) {
    // The order of these calls is the file layout: each visit takes the next two bytes, which puts
    // m_unitsPerInch at offset 6.
    visit(options.m_optionBits);
    visit(options.m_tab1);
    visit(options.m_tab2);
    visit(options.m_unitsPerInch);
    visit(options.m_useForLoop);
    visit(options.m_addInitCode);
    visit(options.m_addPreviewCode);
    visit(options.m_selectedObjects);
}

} // namespace

std::array<std::uint8_t, CODE_OPTIONS_SIZE> CodeOptions::toBytes() const {
    std::array<std::uint8_t, CODE_OPTIONS_SIZE> bytes{};
    std::size_t at = 0;
    forEachWord(*this, [&](auto word) {
        StoreU16(&bytes[at], static_cast<std::uint16_t>(word));
        at += 2;
    });
    return bytes;
}

void CodeOptions::overlayBytes(const std::uint8_t* source, std::size_t count) {
    // Starting from the current record keeps the words that a short source does not reach. With 5
    // bytes, two words are replaced and m_tab2 gets a new low byte beside its old high byte: 10
    // (0A 00) overlaid by 14 hex becomes 20.
    std::array<std::uint8_t, CODE_OPTIONS_SIZE> bytes = toBytes();
    std::copy_n(source, std::min<std::size_t>(count, bytes.size()), bytes.begin());
    std::size_t at = 0;
    forEachWord(*this, [&](auto& word) {
        word = static_cast<std::remove_reference_t<decltype(word)>>(LoadU16(&bytes[at]));
        at += 2;
    });
}

bool ReadCodeOptionsFile(CodeOptions& options, const std::string& path) {
    Decoded<std::vector<std::uint8_t>> bytes = ReadRegularFile(path, CODE_OPTIONS_SIZE);
    if (!bytes)
        return false;
    options.overlayBytes(bytes->data(), bytes->size());
    return true;
}

bool WriteCodeOptionsFile(const CodeOptions& options, const std::string& path) {
    const std::array<std::uint8_t, CODE_OPTIONS_SIZE> bytes = options.toBytes();
    return WriteFileAtomically(path, bytes);
}

Decoded<CodeOptions> DecodeWholeCodeOptions(std::span<const std::uint8_t> bytes, const std::string& file) {
    if (bytes.size() < static_cast<std::size_t>(CODE_OPTIONS_SIZE))
        return FormatError{FormatError::Kind::NotValid, file, 0,
                           "truncated: a code options file holds " + std::to_string(CODE_OPTIONS_SIZE) +
                               " bytes, the file has " + std::to_string(bytes.size())};
    CodeOptions options;
    options.overlayBytes(bytes.data(), CODE_OPTIONS_SIZE);
    return options;
}

} // namespace formats
