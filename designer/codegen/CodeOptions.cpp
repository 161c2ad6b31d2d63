/*
 * Converts the code options to and from a packed record of eight 16-bit words, low byte first.
 * Both directions walk the fields through the same visitor, so the reading order cannot drift from
 * the writing order.
 */
#include "designer/codegen/CodeOptions.h"

#include <algorithm>

namespace {

// The record's words in stored order.
template <typename Options, typename Visit> void forEachWord(Options& options, Visit visit) {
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
        const auto raw = static_cast<std::uint16_t>(word);
        bytes[at++] = static_cast<std::uint8_t>(raw & 0xFF);
        bytes[at++] = static_cast<std::uint8_t>(raw >> 8);
    });
    return bytes;
}

void CodeOptions::overlayBytes(const std::uint8_t* source, std::size_t count) {
    // Starting from the current values lets a short source change just the fields it covers: 4
    // bytes replace m_optionBits and m_tab1 and leave the rest as they were. Bytes past the
    // record's size are ignored.
    std::array<std::uint8_t, CODE_OPTIONS_SIZE> bytes = toBytes();
    std::copy_n(source, std::min<std::size_t>(count, bytes.size()), bytes.begin());
    std::size_t at = 0;
    forEachWord(*this, [&](auto& word) {
        const auto raw = static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
        word = static_cast<std::remove_reference_t<decltype(word)>>(raw);
        at += 2;
    });
}
