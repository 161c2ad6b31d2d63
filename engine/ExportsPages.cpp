// Exports: the instance and the page store.
#include "engine/ExportGuard.h"
#include "engine/PlatformBridge.h"
#include "engine/include/rvdll.h"

extern "C" {

// The old instance is ended before the new one is built, so a failure while building leaves none
// at all, and the result is still 1.
int16_t RVINITINSTANCE(RV_HWND parent, const char* docTitle) {
    try {
        InitInstance(parent, Text(docTitle));
    } catch (...) {
        // The caller cannot be told; the next call finds no instance.
    }
    return 1;
}

int16_t RVEXITINSTANCE(void) {
    try {
        return ExitInstance() ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

RV_HDC RVADDPAGE(const char* templateFile, const char* pageTitle, float paperWidth, float paperHeight,
                 int16_t resolution, int16_t landscape) {
    return WithInstance<RV_HDC>([&](CViewerFrame& frame) {
        // AddPage stores the page before it starts recording, so a 0 from here can still leave a
        // new, empty page as the current one.
        if (!frame.AddPage(Text(templateFile), Text(pageTitle), paperWidth, paperHeight, resolution,
                           landscape))
            return RV_HDC{0};
        return frame.m_pageStore.m_hRecordHandle;
    });
}

int16_t RVSAVEPAGE(const char* fileName) {
    // The result does not report whether the file was written, since SavePage returns nothing.
    return SetWithInstance([&](CViewerFrame& frame) { frame.SavePage(Text(fileName)); });
}

int16_t RVDRAWPAGE(RV_HDC hdc, const RV_RECT* rect, int16_t pageNumber) {
    return WithInstance<int16_t>([&](CViewerFrame& frame) {
        gdi::DeviceContext* dc = bridge::LookupDC(hdc);
        if (!dc || !rect) {
            // The open page is closed here as well, so the call ends the recording whether or not
            // it can draw.
            frame.ClosePage();
            return 0;
        }
        return frame.DrawPage(*dc, gdi::Rect{rect->left, rect->top, rect->right, rect->bottom}, pageNumber)
                   ? 1
                   : 0;
    });
}

RV_HMETAFILE RVMERGETSWFORM(const char* formFile) {
    return WithInstance<RV_HMETAFILE>([&](CViewerFrame& frame) {
        frame.MergeTswForm(Text(formFile));
        const CDocPage* page = frame.currentPage();
        // MergeTswForm clears the handle before it loads, so a form that fails to load gives 0,
        // not the previous form's handle.
        return page ? page->m_formHandle : RV_HMETAFILE{0};
    });
}

int16_t RVMERGEMETAFILE(const char* metaFile, float xPos, float yPos, float objWidth, float objHeight) {
    return SetWithInstance(
        [&](CViewerFrame& frame) { frame.MergeMetafile(Text(metaFile), xPos, yPos, objWidth, objHeight); });
}

} // extern "C"
