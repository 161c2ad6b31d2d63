// Exports: preview and print settings, callbacks, and the two ways to finish
// a document (preview, print).
#include "engine/ExportGuard.h"
#include "engine/include/rvdll.h"
#include "engine/preview/ShowPreview.h"
#include "engine/print/Printing.h"

extern "C" {

// The result is ShowPreview's own, or 0 without an instance or after an exception.
int16_t RVPREVIEWWINDOW(void) {
    return WithInstance<int16_t>([](CViewerFrame& frame) { return ShowPreview(frame); });
}
int16_t RVPRINTONLY(void) {
    return WithInstance<int16_t>([](CViewerFrame& frame) { return PrintOnly(frame); });
}

// Replaces the title given to RVINITINSTANCE; null leaves it empty. Like the other settings below
// it lives in the frame, so a new instance starts without it.
int16_t RVSETTITLE(const char* docTitle) {
    return SetWithInstance([&](CViewerFrame& frame) { frame.m_preview.m_title = Text(docTitle); });
}
int16_t RVSETDESKCOLOR(RV_COLORREF color) {
    return SetWithInstance([&](CViewerFrame& frame) { frame.m_preview.m_deskColor = color; });
}
int16_t RVPERCENTSCREEN(int16_t percent) {
    // Turns a percentage into a fraction: 75 is stored as about 0.75. The range is not checked
    // here.
    return SetWithInstance([&](CViewerFrame& frame) { frame.m_preview.m_percentScreen = percent * 0.01f; });
}
int16_t RVSETZOOMEDIN(int16_t zoomedIn) {
    return SetWithInstance([&](CViewerFrame& frame) { frame.m_preview.m_zoomedIn = zoomedIn; });
}
int16_t RVSETSHADOW(int16_t shadowWidth) {
    return SetWithInstance([&](CViewerFrame& frame) { frame.m_preview.m_shadowWidth = shadowWidth; });
}
// Stores the procedure and enables the event in one step. A null procedure is accepted, and
// FireClosing then does nothing.
int16_t RVINITPREVIEWCLOSINGEVENT(RV_CALLBACK callback) {
    return SetWithInstance([&](CViewerFrame& frame) { frame.m_callbacks.InitClosingEvent(callback); });
}
int16_t RVSETPRINTDIALOG(int16_t printDialog) {
    return SetWithInstance([&](CViewerFrame& frame) { frame.m_print.m_printDialog = printDialog; });
}
int16_t RVSETPRINTALL(int16_t printAll) {
    return SetWithInstance([&](CViewerFrame& frame) { frame.m_print.m_printAll = printAll; });
}
int16_t RVSETFIRSTPRINTPAGE(int16_t page) {
    // Stored without comparing it to the last page, so the two calls may come in either order.
    return SetWithInstance([&](CViewerFrame& frame) { frame.m_print.m_firstPrintPage = page; });
}
int16_t RVSETLASTPRINTPAGE(int16_t page) {
    return SetWithInstance([&](CViewerFrame& frame) { frame.m_print.m_lastPrintPage = page; });
}
int16_t RVSETXOFFSET(float inches) {
    return SetWithInstance([&](CViewerFrame& frame) { frame.m_print.m_horzAdjust = inches; });
}
int16_t RVSETYOFFSET(float inches) {
    return SetWithInstance([&](CViewerFrame& frame) { frame.m_print.m_vertAdjust = inches; });
}
int16_t RVINITPRINTEVENT(RV_CALLBACK callback) {
    // Also enables the event, so an earlier RVFIREPRINTEVENT(0) is undone by this call.
    return SetWithInstance([&](CViewerFrame& frame) { frame.m_callbacks.InitPrintEvent(callback); });
}
int16_t RVFIREPRINTEVENT(int16_t fire) {
    // Changes the switch alone. After 0 the procedure stays stored, and a nonzero value brings it
    // back without another RVINITPRINTEVENT.
    return SetWithInstance([&](CViewerFrame& frame) { frame.m_callbacks.m_firePrintEvent = fire; });
}
int16_t RVSETPRINTEVENTONLY(int16_t printEventOnly) {
    return SetWithInstance([&](CViewerFrame& frame) { frame.m_callbacks.m_printEventOnly = printEventOnly; });
}

} // extern "C"
