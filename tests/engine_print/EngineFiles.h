// Test helpers of the engine's print layer: writing small data template and
// font list files byte by byte, reading back what a page recording drew
// (text outputs and the fonts created for them), and the text of a printed PDF.
#pragma once

#include "platform/gdi/Metafile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace enginefiles {

struct FieldRecord {
    std::int16_t kind = 0;
    std::int16_t indent = 0;
    std::int16_t flags = 0x10; // a data field, left-justified
    std::int16_t fontIndex = 0;
    std::int16_t repeats = 0;
    std::uint32_t color = 0;
    std::int16_t repeatX = 0;
    std::int16_t repeatY = 0;
    std::int16_t x1 = 300, y1 = 300, x2 = 1500, y2 = 360;
    std::string text;
    std::string id;
};

struct FontRecord {
    std::string face = "Liberation Serif";
    std::string id = "Body";
    std::int16_t weightCode = 1;
    float pointSize = 12.0f;
    float rotation = 0.0f;
    std::int16_t italic = 0, underline = 0, strikeOut = 0;
};

// The bytes of a template; objectCount < 0 writes the number of records.
std::vector<std::uint8_t> TemplateBytes(const std::string& fontList, const std::vector<FieldRecord>& records,
                                        std::int16_t resolution = 300, int objectCount = -1);
std::vector<std::uint8_t> FontListBytes(const std::vector<FontRecord>& fonts, int entryCount = -1);
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

struct TextOutRecord {
    int x = 0;
    int y = 0;
    std::string text;
    std::uint32_t color = 0; // the text colour in force
    std::string face;        // the face of the font in force
    int height = 0;          // its LOGFONT height
    int charSet = 0;         // and its character set
};
// Every TextOut of the metafile, in order, with the state it was drawn in.
std::vector<TextOutRecord> TextOuts(const gdi::Metafile& metafile);
// The texts joined per line (characters drawn one by one come out whole).
std::vector<std::string> TextsOf(const gdi::Metafile& metafile);

// The text pdftotext finds in a PDF file; empty when it cannot be read.
std::string PdfText(const std::filesystem::path& pdf);

} // namespace enginefiles
