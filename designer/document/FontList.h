// Font entries and the document's font list. Text objects name their font by
// a 0-based index into the list; the list file layout is in FontListFile.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr const char* DEFAULT_FONT_ID = "Default Font";
inline constexpr const char* DEFAULT_FACE_NAME = "Arial";
inline constexpr float DEFAULT_POINT_SIZE = 12.0f;
inline constexpr std::int16_t DEFAULT_WEIGHT_CODE = 50;
// Longest font I.D. the Add A New Font dialog accepts.
inline constexpr int MAX_FONT_ID_LENGTH = 32;

// A default-constructed entry is the built-in default entry.
class CFontEntry {
public:
    CFontEntry() = default;
    virtual ~CFontEntry() = default;
    CFontEntry(const CFontEntry&) = default;
    CFontEntry& operator=(const CFontEntry&) = default;

    // The font weight the entry is created with (100 + 200 x code).
    int fontWeight() const { return 100 + 200 * m_weightCode; }

    std::int16_t m_faceNameLength = 0; // set just before the entry is written
    std::int16_t m_idLength = 0;       // set just before the entry is written
    std::int16_t m_weightCode = DEFAULT_WEIGHT_CODE;
    float m_pointSize = DEFAULT_POINT_SIZE;
    float m_rotation = 0.0f; // 0, 90, 180 or 270 degrees
    std::int16_t m_italic = 0;
    std::int16_t m_underline = 0;
    std::int16_t m_strikeOut = 0;
    std::string m_faceName = DEFAULT_FACE_NAME;
    std::string m_id = DEFAULT_FONT_ID;
};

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

private:
    std::vector<std::unique_ptr<CFontEntry>> m_entries;
};
