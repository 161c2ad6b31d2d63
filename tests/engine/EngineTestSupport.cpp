/*
 * Runs the engine through its exports and turns the outcome into values a test can compare: a
 * page's recording, its decoded records, or pixels. The recording helpers filter a metafile by
 * record function and then read fixed word positions, while the image helpers play a page into a
 * picture and count a colour in it. RecordPage and RenderPage work on the current instance, so
 * RVINITINSTANCE must have run before them.
 */
#include "EngineTestSupport.h"

#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/WmfRecords.h"

namespace enginetest {

gdi::Metafile RecordPage(const std::function<void()>& draw, float width, float height, int resolution) {
    RVADDPAGE("", "Page", width, height, static_cast<int16_t>(resolution), 0);
    draw();
    // The recording is only stored on the page by closing it, so ClosePage must come before
    // m_recording is read.
    CViewerFrame& frame = *CurrentInstance();
    frame.ClosePage();
    return *frame.currentPage()->m_recording;
}

std::vector<gdi::MetaRecord> RecordsOf(const gdi::Metafile& metafile, std::uint16_t function) {
    std::vector<gdi::MetaRecord> found;
    gdi::EnumMetaFile(metafile, [&](const gdi::MetaRecord& record) {
        if (record.function == function)
            found.push_back(record);
        // Returning true keeps the enumeration going to the last record.
        return true;
    });
    return found;
}

std::vector<int> Params(const gdi::MetaRecord& record) {
    std::vector<int> words;
    // The parameters are held as bytes, two to a word.
    for (std::size_t i = 0; i < record.params.size() / 2; ++i)
        words.push_back(record.sparam(i));
    return words;
}

namespace {

// A colour spans two words, the low one first: 0x8000 followed by 0 is green 128.
gdi::COLORREF ColorAt(const gdi::MetaRecord& record, std::size_t word) {
    return static_cast<gdi::COLORREF>(record.param(word)) | static_cast<gdi::COLORREF>(record.param(word + 1))
                                                                << 16;
}

} // namespace

std::vector<PenRecord> PensOf(const gdi::Metafile& metafile) {
    std::vector<PenRecord> pens;
    for (const gdi::MetaRecord& r : RecordsOf(metafile, gdi::META_CREATEPENINDIRECT))
        pens.push_back({r.sparam(0), r.sparam(1), ColorAt(r, 3)});
    return pens;
}

std::vector<BrushRecord> BrushesOf(const gdi::Metafile& metafile) {
    std::vector<BrushRecord> brushes;
    for (const gdi::MetaRecord& r : RecordsOf(metafile, gdi::META_CREATEBRUSHINDIRECT))
        brushes.push_back({r.sparam(0), ColorAt(r, 1), r.sparam(3)});
    return brushes;
}

QImage RenderPage(int pageNumber, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the device's life before the image it paints on is returned.
        gdi::PainterDevice dc(&image, 300, 300);
        CurrentInstance()->DrawPage(dc, gdi::Rect{0, 0, width, height}, pageNumber);
    }
    return image;
}

int CountColor(const QImage& image, gdi::COLORREF color, int left, int top, int right, int bottom) {
    const QRgb wanted = qRgb(gdi::GetRValue(color), gdi::GetGValue(color), gdi::GetBValue(color));
    int count = 0;
    // The rectangle is clipped to the image, so bounds beyond its edges are allowed.
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
        for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF))
                ++count;
    return count;
}

} // namespace enginetest
