// The engine's bitmap loader under both rule sets: read, made into a device
// bitmap in a memory context, and its monochrome colours read and set.
#include "engine/draw/Dib.h"
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/PainterDevice.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::StartOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (CDib::Rules rules : {CDib::Rules::Engine, CDib::Rules::Designer}) {
        CDib dib(rules);
        if (!dib.Read(std::span<const std::uint8_t>(data, size)))
            continue;
        dib.MonochromeColors();
        dib.SetMonochromeColors(gdi::RGB(255, 0, 0), gdi::RGB(0, 0, 255));
        auto memory = gdi::PainterDevice::CreateCompatible(nullptr);
        dib.CreateDeviceBitmap(*memory);
    }
    return 0;
}
