// Exports added on this platform: device contexts on PNG, PDF and SVG files,
// so that a C program can play pages with RVDRAWPAGE. They need no instance.
#include "engine/ExportGuard.h"
#include "engine/PlatformBridge.h"
#include "engine/include/rvdll.h"
#include "platform/gdi/OutputSurface.h"

#include <map>
#include <memory>

namespace {

// Owns the surfaces handed out as handles; an entry stays until RVCLOSEDC or RVDISCARDDC erases
// it.
std::map<RV_HDC, std::unique_ptr<gdi::OutputSurface>>& Surfaces() {
    static std::map<RV_HDC, std::unique_ptr<gdi::OutputSurface>> surfaces;
    return surfaces;
}

// Shared by the three create exports: builds the surface, registers its context and keeps the
// surface under the new handle. It returns 0 on failure, and a surface that got no handle is
// destroyed on the way out.
template <typename Create> RV_HDC Register(Create&& create) noexcept {
    try {
        bridge::EnsureApplication();
        std::unique_ptr<gdi::OutputSurface> surface = create();
        if (!surface)
            return 0;
        // The bridge gets the address of a context the surface owns. Moving the unique_ptr into
        // the map leaves the surface where it is, so that address stays good.
        const RV_HDC handle = bridge::RegisterDC(&surface->dc());
        if (handle)
            Surfaces()[handle] = std::move(surface);
        return handle;
    } catch (...) {
        return 0;
    }
}

// Null for a handle that isn't in the map, which the callers turn into a result of 0.
gdi::OutputSurface* Find(RV_HDC hdc) {
    auto it = Surfaces().find(hdc);
    return it == Surfaces().end() ? nullptr : it->second.get();
}

} // namespace

extern "C" {

RV_HDC RVCREATEPNGDC(const char* fileName, int32_t widthPixels, int32_t heightPixels, int16_t dpi) {
    return Register(
        [&] { return gdi::OutputSurface::CreatePng(Text(fileName), widthPixels, heightPixels, dpi); });
}

RV_HDC RVCREATEPDFDC(const char* fileName, float widthInches, float heightInches, int16_t dpi) {
    return Register(
        [&] { return gdi::OutputSurface::CreatePdf(Text(fileName), widthInches, heightInches, dpi); });
}

RV_HDC RVCREATESVGDC(const char* fileName, int32_t widthPixels, int32_t heightPixels, int16_t dpi) {
    return Register(
        [&] { return gdi::OutputSurface::CreateSvg(Text(fileName), widthPixels, heightPixels, dpi); });
}

int16_t RVNEWPDFPAGE(RV_HDC hdc) {
    try {
        gdi::OutputSurface* surface = Find(hdc);
        return surface && surface->NewPage() ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

// Like RVNEWPDFPAGE, but the new page gets its own size in inches.
int16_t RVNEWSIZEDPDFPAGE(RV_HDC hdc, float widthInches, float heightInches) {
    try {
        gdi::OutputSurface* surface = Find(hdc);
        return surface && surface->NewPage(widthInches, heightInches) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

// Writes the instance's pages to one PDF, each at its own size, and returns how many there were,
// or 0 on failure.
int16_t RVSAVEPDF(const char* fileName, int16_t dpi) {
    return WithInstance<int16_t>([&](CViewerFrame& frame) -> int16_t {
        // Closing a page draws its template's data fields on the recording, so this has to come
        // before the playback.
        frame.ClosePage();
        if (frame.m_pageStore.m_pages.empty() || dpi <= 0)
            return 0;
        bridge::EnsureApplication();
        std::unique_ptr<gdi::OutputSurface> surface;
        for (std::size_t n = 0; n < frame.m_pageStore.m_pages.size(); ++n) {
            const CDocPage& page = frame.m_pageStore.m_pages[n];
            // The first page creates the file at its own size; later ones add a page to it. Any
            // failure leaves before Finish.
            if (!surface)
                surface = gdi::OutputSurface::CreatePdf(Text(fileName), page.m_width, page.m_height, dpi);
            else if (!surface->NewPage(page.m_width, page.m_height))
                return 0;
            if (!surface)
                return 0;
            // The surface's size is read again for each page because page sizes may differ.
            // DrawPage counts from 1, so index 0 is passed as page 1.
            frame.DrawPage(surface->dc(), gdi::Rect{0, 0, surface->width(), surface->height()},
                           static_cast<int>(n + 1));
        }
        return surface->Finish() ? static_cast<int16_t>(frame.m_pageStore.m_pages.size()) : 0;
    });
}

int16_t RVCLOSEDC(RV_HDC hdc) {
    try {
        auto it = Surfaces().find(hdc);
        if (it == Surfaces().end())
            return 0;
        // Taken out of the map first, so the handle is gone even when Finish fails and a second
        // close returns 0. The local pointer keeps the surface alive until Finish has run.
        std::unique_ptr<gdi::OutputSurface> surface = std::move(it->second);
        Surfaces().erase(it);
        bridge::ReleaseHandle(hdc);
        return surface->Finish() ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int16_t RVDISCARDDC(RV_HDC hdc) {
    try {
        auto it = Surfaces().find(hdc);
        if (it == Surfaces().end())
            return 0;
        // The surface's writer removes its temporary when it goes unfinished.
        Surfaces().erase(it);
        bridge::ReleaseHandle(hdc);
        return 1;
    } catch (...) {
        return 0;
    }
}

// Either pointer may be null when the caller wants only the other measure. These are the same
// width and height RVSAVEPDF uses for the rectangle a page fills.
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
