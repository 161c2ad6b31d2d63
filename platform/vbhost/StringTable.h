// The host's string handles (HLSTR): numbered texts that a control creates,
// reads and destroys, and that the records of its string properties hold.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vbhost {

using StringHandle = std::uint32_t;

class StringTable {
public:
    // A new handle holding a copy of text; never 0.
    StringHandle Create(std::string_view text);
    // Unknown handles and 0 are ignored.
    void Destroy(StringHandle handle);
    // The text, null for 0 or an unknown handle.
    const std::string* Find(StringHandle handle) const;
    std::size_t liveCount() const { return m_texts.size(); }

private:
    std::unordered_map<StringHandle, std::string> m_texts;
    StringHandle m_next = 1;
};

} // namespace vbhost
