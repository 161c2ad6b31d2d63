#include "platform/vbhost/StringTable.h"

namespace vbhost {

StringHandle StringTable::Create(std::string_view text) {
    // Handles are not reused while the counter lasts, so a destroyed handle
    // that a careless caller keeps does not find someone else's text.
    while (m_next == 0 || m_texts.contains(m_next))
        ++m_next;
    const StringHandle handle = m_next++;
    m_texts.emplace(handle, std::string(text));
    return handle;
}

void StringTable::Destroy(StringHandle handle) {
    m_texts.erase(handle);
}

const std::string* StringTable::Find(StringHandle handle) const {
    const auto found = m_texts.find(handle);
    return found == m_texts.end() ? nullptr : &found->second;
}

} // namespace vbhost
