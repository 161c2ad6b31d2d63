/*
 * Serializes templates and font lists into bytes and reads finished output back for checking. One
 * byte writer appends every number low byte first, with string lengths ahead of the strings
 * themselves, so the order of the calls is the file layout. In the other direction a metafile is
 * replayed record by record against a small model of the object table, and each text output is
 * captured with the font and colour then in force. PDF text comes from the external pdftotext
 * program.
 */
#include "EngineFiles.h"

#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/WmfRecords.h"

#include <QProcess>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>

namespace enginefiles {

namespace {

class ByteWriter {
public:
    // Keeps only the low 16 bits, low byte first, whatever the host's byte order: 300 (0x012C)
    // becomes 2C 01, and -1 becomes FF FF.
    void i16(int value) {
        m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        m_bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    }
    void u32(std::uint32_t value) {
        i16(static_cast<int>(value & 0xFFFF));
        i16(static_cast<int>(value >> 16));
    }
    // Copies the bit pattern through memcpy, as reading a float through an integer pointer would
    // be undefined behaviour.
    void f32(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        u32(bits);
    }
    void text(const std::string& value) { m_bytes.insert(m_bytes.end(), value.begin(), value.end()); }
    // Moves the buffer out, so a writer is finished once this has been called.
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

struct FontState {
    std::string face;
    int height = 0;
    int charSet = 0;
};

// Tells which records occupy a slot in the metafile's object table. A creating record left out
// here would shift the slot numbers of later objects, and selections would then find the wrong
// font.
bool CreatesObject(std::uint16_t function) {
    switch (function) {
    case gdi::META_CREATEPALETTE:
    case gdi::META_CREATEBRUSH:
    case gdi::META_DIBCREATEPATTERNBRUSH:
    case gdi::META_CREATEPATTERNBRUSH:
    case gdi::META_CREATEPENINDIRECT:
    case gdi::META_CREATEFONTINDIRECT:
    case gdi::META_CREATEBRUSHINDIRECT:
    case gdi::META_CREATEBITMAPINDIRECT:
    case gdi::META_CREATEBITMAP:
    case gdi::META_CREATEREGION:
        return true;
    default:
        return false;
    }
}

} // namespace

std::vector<std::uint8_t> TemplateBytes(const std::string& fontList, const std::vector<FieldRecord>& records,
                                        std::int16_t resolution, int objectCount) {
    ByteWriter out;
    out.text("TSRAVer:1.00");
    // An explicit count is written unchecked, so a test can make the header disagree with the
    // records that follow.
    out.i16(objectCount < 0 ? static_cast<int>(records.size()) : objectCount);
    out.i16(static_cast<int>(fontList.size()));
    out.i16(resolution);
    out.f32(8.5f);
    out.f32(11.0f);
    out.text(fontList);
    for (const FieldRecord& r : records) {
        for (int value : {int(r.kind), int(r.indent), int(r.flags), int(r.text.size()), int(r.id.size()),
                          int(r.fontIndex), int(r.repeats)})
            out.i16(value);
        out.u32(r.color);
        for (int value : {r.repeatX, r.repeatY, r.x1, r.y1, r.x2, r.y2})
            out.i16(value);
        // Both strings close the record without terminators; a reader finds their ends from the
        // two sizes written near its start.
        out.text(r.text);
        out.text(r.id);
    }
    return out.take();
}

std::vector<std::uint8_t> FontListBytes(const std::vector<FontRecord>& fonts, int entryCount) {
    ByteWriter out;
    out.text("TSRAVer:1.00");
    out.i16(entryCount < 0 ? static_cast<int>(fonts.size()) : entryCount);
    for (const FontRecord& f : fonts) {
        // Face and I.D. lengths come first, while the strings themselves follow the fixed part of
        // the entry.
        out.i16(static_cast<int>(f.face.size()));
        out.i16(static_cast<int>(f.id.size()));
        out.i16(f.weightCode);
        out.f32(f.pointSize);
        out.f32(f.rotation);
        out.i16(f.italic);
        out.i16(f.underline);
        out.i16(f.strikeOut);
        out.text(f.face);
        out.text(f.id);
    }
    return out.take();
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<TextOutRecord> TextOuts(const gdi::Metafile& metafile) {
    std::vector<TextOutRecord> found;
    std::vector<std::optional<FontState>> objects; // slot -> a font, or another object
    std::vector<bool> used;
    FontState font;
    std::uint32_t color = 0;
    gdi::EnumMetaFile(metafile, [&](const gdi::MetaRecord& record) {
        if (CreatesObject(record.function)) {
            // A new object takes the lowest free slot, as in metafile playback. With slots 0 and 1
            // in use and 0 then deleted, the next object becomes 0, not 2.
            std::size_t slot = 0;
            while (slot < used.size() && used[slot])
                ++slot;
            if (slot == used.size()) {
                used.push_back(false);
                objects.emplace_back();
            }
            used[slot] = true;
            // Clears a font left by the slot's former owner, so that a pen or brush created here
            // is not taken for it.
            objects[slot].reset();
            if (record.function == gdi::META_CREATEFONTINDIRECT) {
                const auto* bytes = reinterpret_cast<const char*>(record.params.data());
                const std::size_t size = record.params.size();
                std::string face;
                // The face name follows the fixed part and ends at a NUL or, lacking one, at the
                // end of the record.
                for (std::size_t i = gdi::wmf::LogFont16Bytes; i < size && bytes[i] != '\0'; ++i)
                    face.push_back(bytes[i]);
                objects[slot] = FontState{face, record.sparam(0), size > 13 ? record.params[13] : 0};
            }
        } else if (record.function == gdi::META_SELECTOBJECT) {
            const std::size_t slot = record.param(0);
            // Selecting a pen, a brush or another non-font object leaves the current font alone.
            if (slot < objects.size() && objects[slot])
                font = *objects[slot];
        } else if (record.function == gdi::META_DELETEOBJECT) {
            const std::size_t slot = record.param(0);
            // Only frees the number for reuse; the selected font lives on as a copy in the local
            // state.
            if (slot < used.size())
                used[slot] = false;
        } else if (record.function == gdi::META_SETTEXTCOLOR) {
            color = record.param(0) | (static_cast<std::uint32_t>(record.param(1)) << 16);
        } else if (record.function == gdi::META_TEXTOUT) {
            const std::size_t count = record.param(0);
            // The string is padded to whole words and the coordinates follow, y before x. Three
            // characters take 2 words, so y is parameter 3 and x parameter 4.
            const std::size_t words = (count + 1) / 2;
            TextOutRecord out;
            out.text.assign(reinterpret_cast<const char*>(record.params.data()) + 2, count);
            out.y = record.sparam(1 + words);
            out.x = record.sparam(2 + words);
            out.color = color;
            out.face = font.face;
            out.height = font.height;
            out.charSet = font.charSet;
            found.push_back(out);
        }
        return true;
    });
    return found;
}

std::vector<std::string> TextsOf(const gdi::Metafile& metafile) {
    std::vector<std::string> texts;
    for (const TextOutRecord& record : TextOuts(metafile))
        texts.push_back(record.text);
    return texts;
}

std::string PdfText(const std::filesystem::path& pdf) {
    QProcess process;
    // The dash sends the extracted text to standard output. A program that is not installed fails
    // the wait below and gives an empty string.
    process.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return process.readAllStandardOutput().toStdString();
}

} // namespace enginefiles
