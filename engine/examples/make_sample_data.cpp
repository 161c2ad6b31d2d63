// make_sample_data: writes the sample files the engine's RVTEST page uses,
// test2.wmf (a small form: frame, rules, a hatched box, captions) and
// sample.bmp (a 24-bit picture), into the directory given (default: .).
//
// The files are committed under data/; rerun this after changing them.
#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/MetafileRecorder.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// The form at 300 dots per inch on a letter page, as the designer exports it.
gdi::Metafile SampleForm() {
    gdi::MetafileRecorder dc;
    dc.SetWindowOrg(0, 0);
    // 8.5 x 300 = 2550 and 11 x 300 = 3300, so one logical unit is one page dot and 150 is half an
    // inch.
    dc.SetWindowExt(2550, 3300);
    dc.SetBkMode(gdi::TRANSPARENT);
    {
        // The block bounds the pen's lifetime, so its selection does not outlast the frame. The
        // fifth point returns to the first to close the outline.
        gdi::SelectedObject pen(dc, gdi::CreatePen(gdi::PS_SOLID, 6, gdi::RGB(0, 0, 0)));
        dc.MoveTo(150, 150);
        dc.LineTo(2400, 150);
        dc.LineTo(2400, 3150);
        dc.LineTo(150, 3150);
        dc.LineTo(150, 150);
    }
    {
        gdi::SelectedObject pen(dc, gdi::CreatePen(gdi::PS_SOLID, 2, gdi::RGB(0, 0, 128)));
        // The inclusive bound gives five rules, at 600, 750, 900, 1050 and 1200.
        for (int y = 600; y <= 1200; y += 150) {
            dc.MoveTo(300, y);
            dc.LineTo(2250, y);
        }
    }
    {
        gdi::SelectedObject pen(dc, gdi::CreatePen(gdi::PS_SOLID, 3, gdi::RGB(128, 0, 0)));
        gdi::SelectedObject brush(dc, gdi::CreateHatchBrush(gdi::HS_DIAGCROSS, gdi::RGB(128, 0, 0)));
        dc.Rectangle(1500, 1800, 2250, 2400);
    }
    {
        gdi::LogFont font;
        // A negative height asks for the character height instead of the cell height; 18 x 300 /
        // 72 = 75.
        font.height = -75; // 18 points at 300 dpi
        font.weight = gdi::FW_BOLD;
        font.faceName = "Arial";
        gdi::SelectedObject selected(dc, gdi::CreateFontIndirect(font));
        dc.SetTextColor(gdi::RGB(0, 0, 0));
        dc.TextOut(300, 300, "Sample Form");
        // About 10 points (42 x 72 / 300). The face name set above carries over, and the smaller
        // font is released before the heading's because locals are destroyed in reverse order.
        font.height = -42;
        font.weight = gdi::FW_NORMAL;
        gdi::SelectedObject small(dc, gdi::CreateFontIndirect(font));
        dc.TextOut(300, 1260, "Name, address and order lines go above.");
        dc.TextOut(1500, 2430, "Office use");
    }
    return dc.Close();
}

// Puts the 14-byte BMP file header in front of the packed bitmap, which already holds its info
// header followed by the pixels.
std::vector<std::uint8_t> BmpFile(const gdi::Dib& dib) {
    const std::vector<std::uint8_t> packed = dib.packed();
    const std::uint32_t headerBytes = 40; // BITMAPINFOHEADER, no colour table at 24 bits
    const std::uint32_t size = 14 + static_cast<std::uint32_t>(packed.size());
    std::vector<std::uint8_t> file = {'B', 'M'};
    // Appends the low byte first, as the format requires, whatever the byte order of the host: 54
    // becomes 54, 0, 0, 0.
    auto dword = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    dword(size);
    // The two reserved 16-bit words, written as one zero.
    dword(0);
    // Offset of the pixels from the start of the file, 54. It holds only while the packed data has
    // a 40-byte header and no colour table.
    dword(14 + headerBytes);
    file.insert(file.end(), packed.begin(), packed.end());
    return file;
}

gdi::Dib SamplePicture() {
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(255 - x * 3, 128 + y * 2, x * 4));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawEllipse(QRect(16, 8, 32, 32));
    // Painting must be finished before the image is converted.
    painter.end();
    return gdi::Dib::FromImage(image);
}

} // namespace

int main(int argc, char** argv) {
    // Qt removes the options it recognises from argc and argv, so the directory argument is read
    // after this.
    QGuiApplication application(argc, argv);
    const std::filesystem::path dir = argc > 1 ? argv[1] : ".";
    const std::string form = (dir / "test2.wmf").string();
    if (!SampleForm().CopyTo(form)) {
        std::fprintf(stderr, "make_sample_data: cannot write %s\n", form.c_str());
        return 1;
    }
    const std::vector<std::uint8_t> bmp = BmpFile(SamplePicture());
    const std::string picture = (dir / "sample.bmp").string();
    std::ofstream out(picture, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    // One check covers both steps: if the file could not be opened, the stream has already failed
    // and the write does nothing.
    if (!out) {
        std::fprintf(stderr, "make_sample_data: cannot write %s\n", picture.c_str());
        return 1;
    }
    return 0;
}
