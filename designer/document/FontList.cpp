/*
 * Holds the fixed weight and direction choices and the list operations beyond plain access. Each
 * entry is its own heap object, so growing or erasing the vector moves pointers only.
 */
#include "designer/document/FontList.h"

const FontWeightChoice FONT_WEIGHT_CHOICES[5] = {
    {0, "Thin"}, {1, "Light"}, {2, "Medium"}, {3, "Bold"}, {4, "Heavy"},
};

const FontDirectionChoice FONT_DIRECTION_CHOICES[4] = {
    {0.0f, "Portrait"},
    {90.0f, "Landscape"},
    {180.0f, "Reverse Portrait"},
    {270.0f, "Reverse Landscape"},
};

CFontEntry& CFontList::append(const CFontEntry& entry) {
    m_entries.push_back(std::make_unique<CFontEntry>(entry));
    return *m_entries.back();
}

void CFontList::remove(int index) {
    // An index out of range is ignored. Erasing moves later entries down by one, which shifts the
    // indices that text objects store.
    if (index >= 0 && index < count())
        m_entries.erase(m_entries.begin() + index);
}

void CFontList::clear() {
    while (!m_entries.empty())
        m_entries.pop_back();
}

int CFontList::indexOfId(const std::string& id) const {
    // With duplicate I.D.s the lowest index wins.
    for (int i = 0; i < count(); ++i)
        if (at(i).m_id == id)
            return i;
    return -1;
}

std::vector<CFontEntry*> CFontList::entries() {
    std::vector<CFontEntry*> all;
    all.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        all.push_back(entry.get());
    return all;
}
