// Export added on this platform: the Document Viewer's buttons pressed by the
// program, for runs without a screen where nobody else can press them.
#include "engine/ExportGuard.h"
#include "engine/include/rvdll.h"
#include "engine/preview/PreviewWindow.h"

extern "C" {

int16_t RVPRESSVIEWERBUTTON(int16_t button) {
    return WithInstance<int16_t>([&](CViewerFrame& frame) {
        CPreviewWindow* window = frame.m_previewWindow.get();
        switch (button) {
        case RV_VIEWER_CLOSE:
        case RV_VIEWER_PRINT:
        case RV_VIEWER_ZOOMIN:
        case RV_VIEWER_PAGEUP:
        case RV_VIEWER_PAGEDOWN:
        case RV_VIEWER_FULLPAGE:
            break;
        default:
            return 0;
        }
        if (!window)
            return 0;
        // Close may end the instance, and frame with it: touch nothing after.
        window->PressButton(button);
        return 1;
    });
}

} // extern "C"
