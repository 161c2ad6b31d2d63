// Bitmap files (.bmp) parsed by the platform's DIB reader, turned into an
// image, and their packed form parsed again.
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/Dib.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::StartOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<gdi::Dib> dib = gdi::Dib::FromFile({data, size});
    if (!dib)
        return 0;
    const QImage image = dib->toImage();
    const std::vector<std::uint8_t> packed = dib->packed();
    if (!gdi::Dib::FromPacked(packed))
        __builtin_trap(); // what we wrote must read back
    (void)image;
    return 0;
}
