// make_example_form: writes the example form of data/ (invoice.tsw) and its
// font list (invoice.tfl) with the document library's own writers, as the
// designer would save them. scripts/make-example-data.sh then makes the rest
// of the example with tessera itself.
//   make_example_form DIR
#include "designer/document/DesignDoc.h"
#include "formats/FontListFile.h"
#include "formats/FormFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// Positions are in dots of the form's resolution (300 per inch).
constexpr int DPI = 300;

// Coordinates must fit in 16 bits, since the casts do not check; the lowest text here ends at
// 3075. Brace initialization would not accept the int arguments without the casts.
FormRect Rect(int x1, int y1, int x2, int y2) {
    return {static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
            static_cast<std::int16_t>(y2)};
}

std::unique_ptr<CFormObject> Text(int x, int y, int width, const char* text, int font, const char* id = "",
                                  std::int16_t flags = JUSTIFY_LEFT) {
    auto object = std::make_unique<CFormObject>();
    object->m_kind = KIND_TEXT;
    // A text is a quarter inch high: 300 / 4 = 75 dots, so one at y = 700 ends at 775.
    object->m_rect = Rect(x, y, x + width, y + DPI / 4);
    object->m_text = text;
    // For text the weight member carries the font's number in the list, 0 or 1 here.
    object->m_weight = static_cast<std::int16_t>(font);
    object->m_id = id;
    object->m_flags = flags;
    return object;
}

std::unique_ptr<CFormObject> Field(int x, int y, int width, const char* sample, const char* id,
                                   std::int16_t justification = JUSTIFY_LEFT) {
    // A data field is a text with TEXT_DATA_FIELD added to its justification bits. It uses font 1,
    // so that number must stay with the body font.
    return Text(x, y, width, sample, 1, id, static_cast<std::int16_t>(TEXT_DATA_FIELD | justification));
}

std::unique_ptr<CFormObject> Line(int x1, int y1, int x2, int y2, int weight) {
    auto object = std::make_unique<CFormObject>();
    object->m_kind = KIND_LINE;
    object->m_rect = Rect(x1, y1, x2, y2);
    object->m_weight = static_cast<std::int16_t>(weight);
    object->m_id = "IDG_HORZLINE";
    return object;
}

std::unique_ptr<CFormObject> Box(int x1, int y1, int x2, int y2, int weight) {
    auto object = std::make_unique<CFormObject>();
    object->m_kind = KIND_RECTANGLE;
    object->m_rect = Rect(x1, y1, x2, y2);
    object->m_weight = static_cast<std::int16_t>(weight);
    object->m_id = "IDG_RECT";
    return object;
}

bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // One check after close covers opening, writing and the final flush, since a failed step
    // leaves the stream in a failed state. Testing before close could miss buffered bytes that did
    // not reach the file.
    if (!out) {
        std::fprintf(stderr, "make_example_form: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The exit code is 2 for wrong arguments, 1 if a file cannot be written and 0 on success. DIR
    // must exist already, because nothing here creates it.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_example_form DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];

    // Font 0: the headings; font 1: the fields and labels.
    CFontList fonts;
    CFontEntry heading;
    heading.m_faceName = "Liberation Sans";
    heading.m_id = "Heading";
    heading.m_weightCode = 3;
    heading.m_pointSize = 20.0f;
    // The order of the append calls gives the fonts their numbers. The objects below refer to 0
    // and 1, so swapping the calls would swap the typefaces.
    fonts.append(heading);
    CFontEntry body;
    body.m_faceName = "Liberation Serif";
    body.m_id = "Body";
    body.m_pointSize = 11.0f;
    body.m_weightCode = 2; // 500: the weights go in steps of 200 from 100
    fonts.append(body);

    // The content keeps to x = 300 to 2250, or 1 to 7.5 inches. The right-aligned amounts start at
    // 1650 and are 600 wide, so they end on that right edge.
    std::vector<std::unique_ptr<CFormObject>> objects;
    objects.push_back(Text(300, 300, 1500, "INVOICE", 0, "IDG_TEXT"));
    objects.push_back(Text(1650, 300, 600, "Tessera Supplies", 1, "IDG_TEXT", JUSTIFY_RIGHT));
    objects.push_back(Line(300, 620, 2250, 620, 3));
    objects.push_back(Text(300, 700, 500, "Invoice no.", 1, "IDG_TEXT"));
    objects.push_back(Field(850, 700, 600, "00000", "NUMBER"));
    objects.push_back(Text(1500, 700, 250, "Date", 1, "IDG_TEXT"));
    objects.push_back(Field(1800, 700, 450, "2026-01-01", "DATE", JUSTIFY_RIGHT));
    objects.push_back(Box(300, 900, 1400, 1350, 1));
    objects.push_back(Text(330, 930, 500, "Bill to", 1, "IDG_TEXT"));
    // The address lines step by 80 dots and are 75 high, which leaves 5 between them; 330 + 1040 =
    // 1370 keeps them 30 dots inside the box's right side at 1400.
    objects.push_back(Field(330, 1010, 1040, "Customer name", "CUSTOMER"));
    objects.push_back(Field(330, 1090, 1040, "Street and number", "STREET"));
    objects.push_back(Field(330, 1170, 1040, "Postcode and town", "TOWN"));
    objects.push_back(Text(300, 1500, 1300, "Description", 1, "IDG_TEXT"));
    objects.push_back(Text(1650, 1500, 600, "Amount", 1, "IDG_TEXT", JUSTIFY_RIGHT));
    objects.push_back(Line(300, 1580, 2250, 1580, 1));
    objects.push_back(Field(300, 1620, 1300, "What was delivered", "ITEM"));
    objects.push_back(Field(1650, 1620, 600, "0.00", "AMOUNT", JUSTIFY_RIGHT));
    objects.push_back(Line(1650, 1900, 2250, 1900, 2));
    objects.push_back(Text(1300, 1940, 300, "Total", 1, "IDG_TEXT"));
    objects.push_back(Field(1650, 1940, 600, "0.00", "TOTAL", JUSTIFY_RIGHT));
    objects.push_back(Text(300, 3000, 1950, "Thank you for your order.", 1, "IDG_TEXT"));

    std::vector<formats::FormRecord*> pointers;
    for (auto& object : objects)
        pointers.push_back(object.get());
    FormFileHeader header;
    // A bare name, without DIR, so the form does not record where it was generated.
    header.fontListPath = "invoice.tfl";
    // If the font list cannot be written, || stops before the form is attempted. If the form
    // fails, the font list stays behind.
    if (!Write(dir / "invoice.tfl", formats::EncodeFontListFile(NEW_FILE_SIGNATURE, fonts.entries())) ||
        !Write(dir / "invoice.tsw", formats::EncodeFormFile(header, pointers)))
        return 1;
    return 0;
}
