// Font entries and the document's font list. Text objects name their font by
// a 0-based index into the list; the entry and the list file layout are in
// formats/FontListFile.h.
#pragma once

#include "formats/FontListFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using formats::CFontEntry;
using formats::DEFAULT_FACE_NAME;
using formats::DEFAULT_FONT_ID;
using formats::DEFAULT_POINT_SIZE;
using formats::DEFAULT_WEIGHT_CODE;
// Longest font I.D. the Add A New Font dialog accepts.
inline constexpr int MAX_FONT_ID_LENGTH = 32;

// Weight codes the Font Manager offers, with their names.
struct FontWeightChoice {
    std::int16_t code;
    const char* name;
};
extern const FontWeightChoice FONT_WEIGHT_CHOICES[5];

// Directions the Font Manager offers.
struct FontDirectionChoice {
    float rotation;
    const char* name;
};
extern const FontDirectionChoice FONT_DIRECTION_CHOICES[4];

// Ordered, owning array of entries. Entries keep their address while they are
// in the list. Indices are not checked.
class CFontList {
public:
    int count() const { return static_cast<int>(m_entries.size()); }
    CFontEntry& at(int index) { return *m_entries[static_cast<std::size_t>(index)]; }
    const CFontEntry& at(int index) const { return *m_entries[static_cast<std::size_t>(index)]; }
    CFontEntry& append(const CFontEntry& entry);
    void remove(int index);
    void clear();
    // Index of the entry with this I.D. (case-sensitive), or -1.
    int indexOfId(const std::string& id) const;
    // The entries in order, for the file writer.
    std::vector<CFontEntry*> entries();

private:
    std::vector<std::unique_ptr<CFontEntry>> m_entries;
};
