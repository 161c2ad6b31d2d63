// Exports added on this platform: device contexts on PNG, PDF and SVG files,
// so that a C program can play pages with RVDRAWPAGE. They need no instance.
#include "platform/gdi/OutputSurface.h"
#include "engine/PlatformBridge.h"
#include "engine/include/rvdll.h"

#include <map>
#include <memory>

namespace {

std::map<RV_HDC, std::unique_ptr<gdi::OutputSurface>>& Surfaces() {
    static std::map<RV_HDC, std::unique_ptr<gdi::OutputSurface>> surfaces;
    return surfaces;
}

template <typename Create> RV_HDC Register(Create&& create) noexcept {
    try {
        bridge::EnsureApplication();
        std::unique_ptr<gdi::OutputSurface> surface = create();
        if (!surface)
            return 0;
        const RV_HDC handle = bridge::RegisterDC(&surface->dc());
        if (handle)
            Surfaces()[handle] = std::move(surface);
        return handle;
    } catch (...) {
        return 0;
    }
}

gdi::OutputSurface* Find(RV_HDC hdc) {
    auto it = Surfaces().find(hdc);
    return it == Surfaces().end() ? nullptr : it->second.get();
}

std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}

} // namespace

extern "C" {

RV_HDC RVCREATEPNGDC(const char* fileName, int32_t widthPixels, int32_t heightPixels, int16_t dpi) {
    return Register([&] { return gdi::OutputSurface::CreatePng(Text(fileName), widthPixels, heightPixels, dpi); });
}

RV_HDC RVCREATEPDFDC(const char* fileName, float widthInches, float heightInches, int16_t dpi) {
    return Register([&] { return gdi::OutputSurface::CreatePdf(Text(fileName), widthInches, heightInches, dpi); });
}

RV_HDC RVCREATESVGDC(const char* fileName, int32_t widthPixels, int32_t heightPixels, int16_t dpi) {
    return Register([&] { return gdi::OutputSurface::CreateSvg(Text(fileName), widthPixels, heightPixels, dpi); });
}

int16_t RVNEWPDFPAGE(RV_HDC hdc) {
    try {
        gdi::OutputSurface* surface = Find(hdc);
        return surface && surface->NewPage() ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int16_t RVCLOSEDC(RV_HDC hdc) {
    try {
        auto it = Surfaces().find(hdc);
        if (it == Surfaces().end())
            return 0;
        std::unique_ptr<gdi::OutputSurface> surface = std::move(it->second);
        Surfaces().erase(it);
        bridge::ReleaseHandle(hdc);
        return surface->Finish() ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int16_t RVGETDCSIZE(RV_HDC hdc, int32_t* width, int32_t* height) {
    try {
        gdi::OutputSurface* surface = Find(hdc);
        if (!surface)
            return 0;
        if (width)
            *width = surface->width();
        if (height)
            *height = surface->height();
        return 1;
    } catch (...) {
        return 0;
    }
}

} // extern "C"
