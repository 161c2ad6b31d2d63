// Writes the seed corpora of the fuzz targets with the project's own
// writers: make_seeds <corpus directory>. Each seed is a small valid file.
#include "formats/CodeOptionsFile.h"
#include "formats/FontListFile.h"
#include "formats/FormFile.h"
#include "formats/SettingsFile.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/PainterDevice.h"

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using namespace formats;

namespace {

// Each fuzz target has its own directory under the corpus, made on first use. Truncating lets a
// second run replace the seeds of the first.
void Save(const fs::path& corpus, const std::string& target, const std::string& name,
          const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(corpus / target);
    std::ofstream out(corpus / target / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every object gets two repeats 60 units apart vertically, whatever its kind, so the repeat fields
// in the seeds are not all zero.
std::unique_ptr<FormRecord> Object(std::int16_t kind, FormRect rect, std::string text = {},
                                   std::string id = {}, std::int16_t flags = 0) {
    auto object = std::make_unique<FormRecord>();
    object->m_kind = kind;
    object->m_rect = rect;
    object->m_flags = flags;
    object->m_text = std::move(text);
    object->m_id = std::move(id);
    object->m_repeats = 2;
    object->m_repeatOffsetX = 0;
    object->m_repeatOffsetY = 60;
    return object;
}

// Two data fields alone make the data template seed; with false, four more objects follow, so that
// text, line, rectangle and bitmap records all occur in the form.
std::vector<std::uint8_t> FormBytes(bool dataFieldsOnly) {
    std::vector<std::unique_ptr<FormRecord>> objects;
    objects.push_back(Object(KIND_TEXT, {300, 300, 900, 360}, "Customer", "CUSTNAME", TEXT_DATA_FIELD | 1));
    objects.push_back(Object(KIND_TEXT, {300, 400, 900, 460}, "Amount", "AMOUNT", TEXT_DATA_FIELD | 2));
    if (!dataFieldsOnly) {
        objects.push_back(Object(KIND_TEXT, {300, 100, 1200, 160}, "Invoice"));
        objects.push_back(Object(KIND_LINE, {300, 500, 2100, 500}));
        objects.push_back(Object(KIND_RECTANGLE, {250, 250, 2150, 600}));
        objects.push_back(Object(KIND_BITMAP, {1800, 100, 2100, 200}, "C:\\FORMS\\LOGO.BMP"));
    }
    // These pointers only borrow from objects, which must stay alive until EncodeFormFile returns.
    std::vector<FormRecord*> pointers;
    for (const auto& object : objects)
        pointers.push_back(object.get());
    FormFileHeader header;
    header.fontListPath = "C:\\FORMS\\INVOICE.TFL";
    return EncodeFormFile(header, pointers);
}

// The first entry keeps its defaults and the second changes six members, so the seed shows both.
// The signature is the one fuzz_font_list checks against.
std::vector<std::uint8_t> FontListBytes() {
    CFontEntry first;
    CFontEntry heading;
    heading.m_faceName = "Times New Roman";
    heading.m_id = "Heading";
    heading.m_pointSize = 18.0f;
    heading.m_weightCode = 3;
    heading.m_rotation = 90.0f;
    heading.m_underline = 1;
    CFontEntry* entries[] = {&first, &heading};
    return EncodeFontListFile(NEW_FILE_SIGNATURE, entries);
}

// The writer takes a path, so the bytes go through a file and are read back. The scratch directory
// must exist already; main creates it before calling this.
std::vector<std::uint8_t> CodeOptionsBytes(const fs::path& scratch) {
    CodeOptions options;
    options.m_tab1 = 4;
    const std::string path = (scratch / "codeopts.ini").string();
    WriteCodeOptionsFile(options, path);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

gdi::Dib Picture(int width, int height, bool mono) {
    QImage image(width, height, QImage::Format_RGB32);
    // The mono pattern is black where x + y divides by 3, giving diagonal stripes. In colour, x
    // and y must stay below 16, or a channel passes 255 and wraps: x = 15 gives 240, x = 16 gives
    // 256.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           mono ? ((x + y) % 3 ? qRgb(255, 255, 255) : qRgb(0, 0, 0))
                                : qRgb(x * 16, y * 16, (x + y) * 8));
    // The pixels are pure black and white by now, so the reduction to one bit loses nothing.
    if (mono)
        image = image.convertToFormat(QImage::Format_Mono);
    return gdi::Dib::FromImage(image);
}

// A .bmp file is a packed DIB behind a 14-byte file header, which is built here by hand.
std::vector<std::uint8_t> BmpFile(const gdi::Dib& dib) {
    const std::vector<std::uint8_t> packed = dib.packed();
    // File header, 40-byte info header, then four bytes per colour: 54 without a colour table, 62
    // with two colours. This holds only while packed() starts with a 40-byte header.
    const std::uint32_t bitsOffset = 14 + 40 + 4 * static_cast<std::uint32_t>(dib.colorTable().size());
    std::vector<std::uint8_t> file = {'B', 'M'};
    // Lowest byte first, as the format requires: 62 becomes 3E 00 00 00.
    auto dword = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    dword(14 + static_cast<std::uint32_t>(packed.size()));
    // Stands for the header's two reserved 16-bit words.
    dword(0);
    dword(bitsOffset);
    file.insert(file.end(), packed.begin(), packed.end());
    return file;
}

// Records a mix of calls, from mapping mode and shapes to text and a bitmap, so that one seed
// offers the fuzzer many record types to mutate.
gdi::Metafile Drawing() {
    gdi::MetafileRecorder dc;
    dc.SetMapMode(gdi::MM_ANISOTROPIC);
    dc.SetWindowOrg(0, 0);
    dc.SetWindowExt(600, 600);
    dc.SetBkMode(gdi::TRANSPARENT);
    {
        // Pen and brush live only inside these braces and are gone before the font is selected.
        gdi::SelectedObject pen(dc, gdi::CreatePen(gdi::PS_SOLID, 3, gdi::RGB(200, 0, 0)));
        gdi::SelectedObject brush(dc, gdi::CreateHatchBrush(gdi::HS_CROSS, gdi::RGB(0, 0, 200)));
        dc.MoveTo(10, 10);
        dc.LineTo(500, 40);
        dc.Rectangle(50, 50, 300, 200);
        dc.Ellipse(320, 60, 560, 220);
        const gdi::Point triangle[] = {{40, 400}, {200, 250}, {360, 400}};
        dc.Polygon(triangle);
    }
    gdi::LogFont font;
    font.height = 60;
    gdi::SelectedObject text(dc, gdi::CreateFontIndirect(font));
    dc.TextOut(40, 450, "Total due");
    // Stretches an 8 by 8 picture to 64 by 64, which puts a whole bitmap inside a record.
    dc.StretchDIBits(400, 400, 64, 64, 0, 0, 8, 8, Picture(8, 8, false), gdi::SRCCOPY);
    return dc.Close();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <corpus directory>\n");
        return 2;
    }
    // Must come before the application is constructed, since Qt picks its platform then; with
    // offscreen no display is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    const fs::path corpus = argv[1];
    const fs::path scratch = fs::temp_directory_path() / "tessera-seeds";
    fs::create_directories(scratch);

    const std::vector<std::uint8_t> form = FormBytes(false);
    const std::vector<std::uint8_t> dataTemplate = FormBytes(true);
    const std::vector<std::uint8_t> fontList = FontListBytes();
    Save(corpus, "fuzz_form_file", "invoice.tsw", form);
    Save(corpus, "fuzz_data_template", "invoice.tf", dataTemplate);
    Save(corpus, "fuzz_font_list", "invoice.tfl", fontList);
    // That target reads each input both as a form and as a font list, so it gets a seed of each.
    Save(corpus, "fuzz_engine_template", "invoice.tf", dataTemplate);
    Save(corpus, "fuzz_engine_template", "invoice.tfl", fontList);

    DesignSettings settings;
    // Default settings with a path that is not empty, so the decoder's path branch is reached from
    // the start.
    Save(corpus, "fuzz_settings", "TESSA.INI", EncodeSettingsFile(settings, "C:\\FORMS\\INVOICE.TSW"));
    Save(corpus, "fuzz_code_options", "codeopts.ini", CodeOptionsBytes(scratch));

    const gdi::Metafile drawing = Drawing();
    Save(corpus, "fuzz_metafile_bits", "drawing.wmf", drawing.bits());
    // The 600 by 600 frame matches the window extent set in Drawing; at 600 units to the inch the
    // picture measures one inch each way.
    gdi::PlaceableHeader placeable;
    placeable.right = 600;
    placeable.bottom = 600;
    placeable.inch = 600;
    Save(corpus, "fuzz_metafile_bits", "placeable.wmf", drawing.placeableBits(placeable));
    Save(corpus, "fuzz_metafile_play", "drawing.wmf", drawing.bits());

    // Both bitmap readers get the same two files. A width of 17 is no multiple of 8, so at one bit
    // per pixel each row ends in a partly used byte.
    for (const std::string target : {"fuzz_dib", "fuzz_cdib"}) {
        Save(corpus, target, "colour.bmp", BmpFile(Picture(12, 9, false)));
        Save(corpus, target, "mono.bmp", BmpFile(Picture(17, 5, true)));
    }
    fs::remove_all(scratch);
    return 0;
}
