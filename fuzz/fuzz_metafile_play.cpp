// Metafile playback: every input that the metafile reader accepts is played
// into a small image.
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/PainterDevice.h"

#include <QImage>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::StartOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<gdi::Metafile> metafile = gdi::Metafile::FromBits({data, size});
    if (!metafile)
        return 0;
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    gdi::PainterDevice dc(&image);
    gdi::PlayMetaFile(dc, *metafile);
    dc.flush();
    return 0;
}
