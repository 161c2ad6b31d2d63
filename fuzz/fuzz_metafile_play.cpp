// Metafile playback: every input that the metafile reader accepts is played
// into a small image, and into part of it with and without the playback
// index, which must not change a pixel.
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/PlaybackIndex.h"

#include <QImage>
#include <cstdlib>

namespace {

QImage played(const gdi::Metafile& metafile, bool part, const gdi::PlaybackIndex* index) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    gdi::PainterDevice dc(&image);
    if (part)
        dc.IntersectClipRect(8, 20, 40, 52);
    if (index)
        gdi::PlayMetaFile(dc, metafile, *index);
    else
        gdi::PlayMetaFile(dc, metafile);
    dc.flush();
    return image;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::StartOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<gdi::Metafile> metafile = gdi::Metafile::FromBits({data, size});
    if (!metafile)
        return 0;
    played(*metafile, false, nullptr);
    const gdi::PlaybackIndex index(*metafile);
    if (played(*metafile, true, &index) != played(*metafile, true, nullptr))
        std::abort();
    return 0;
}
