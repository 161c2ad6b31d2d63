// Exports: drawing state, shape primitives and bitmaps.
#include "engine/ExportGuard.h"
#include "engine/include/rvdll.h"

namespace {

// Passes on the drawing method's own result. A 0 may also mean that there is no instance or that
// the action threw, so the caller cannot tell these cases apart.
template <typename Action> int16_t Draw(Action&& action) noexcept {
    return WithInstance<int16_t>([&](CViewerFrame& frame) { return action(frame.m_drawContext); });
}

// Ignores whatever the setter does with its value: 1 says only that an instance was there and
// nothing was thrown, not that the value was in range.
template <typename Action> int16_t Set(Action&& action) noexcept {
    return SetWithInstance([&](CViewerFrame& frame) { action(frame.m_drawContext); });
}

} // namespace

extern "C" {

int16_t RVSETLINECOLOR(RV_COLORREF color) {
    // Capturing by reference is enough here and in the exports below, because the action runs
    // before the export returns and is not stored.
    return Set([&](CDrawContext& dc) { dc.SetLineColor(color); });
}
int16_t RVSETFACECOLOR(RV_COLORREF color) {
    return Set([&](CDrawContext& dc) { dc.SetFaceColor(color); });
}
int16_t RVSETEDGECOLOR(RV_COLORREF color) {
    return Set([&](CDrawContext& dc) { dc.SetEdgeColor(color); });
}
int16_t RVSETBACKCOLOR(RV_COLORREF color) {
    return Set([&](CDrawContext& dc) { dc.SetBackColor(color); });
}
int16_t RVSETBKMODE(int16_t mode) {
    return Set([&](CDrawContext& dc) { dc.SetBkMode(mode); });
}
int16_t RVSETPATTERN(int16_t pattern) {
    return Set([&](CDrawContext& dc) { dc.SetPattern(pattern); });
}
int16_t RVSETLINEWEIGHT(int16_t weight) {
    return Set([&](CDrawContext& dc) { dc.SetLineWeight(weight); });
}
// Takes its weight as a float in inches and goes to a different setter from RVSETLINEWEIGHT, which
// passes a whole number.
int16_t RVSETLINEWEIGHTR(float inches) {
    return Set([&](CDrawContext& dc) { dc.SetLineWeightInches(inches); });
}
int16_t RVSETTHREEDTHICKNESS(float inches) {
    return Set([&](CDrawContext& dc) { dc.SetThreeDThickness(inches); });
}

// Coordinates go on unconverted, as do those of the shapes below; any scaling is left to the
// drawing context.
int16_t RVDRAWLINE(float x1, float y1, float x2, float y2) {
    return Draw([&](CDrawContext& dc) { return dc.DrawLine(x1, y1, x2, y2); });
}
int16_t RVDRAWBOX(float x1, float y1, float x2, float y2) {
    return Draw([&](CDrawContext& dc) { return dc.DrawBox(x1, y1, x2, y2); });
}
int16_t RVFILLRECTANGLE(float x1, float y1, float x2, float y2) {
    return Draw([&](CDrawContext& dc) { return dc.FillRectangle(x1, y1, x2, y2); });
}
int16_t RVDRAWCIRCLE(float x, float y, float radius, float aspect, float startAngle, float endAngle) {
    return Draw([&](CDrawContext& dc) { return dc.DrawCircle(x, y, radius, aspect, startAngle, endAngle); });
}
int16_t RVDRAWPIEOUTLINE(float x, float y, float radius, float aspect, float startAngle, float endAngle) {
    return Draw(
        [&](CDrawContext& dc) { return dc.DrawPieOutline(x, y, radius, aspect, startAngle, endAngle); });
}
int16_t RVFILLCIRCLE(float x, float y, float radius, float aspect, float startAngle, float endAngle) {
    return Draw([&](CDrawContext& dc) { return dc.FillCircle(x, y, radius, aspect, startAngle, endAngle); });
}
int16_t RVDRAWTHREEDPIE(float x, float y, float radius, float aspect, float startAngle, float endAngle) {
    return Draw(
        [&](CDrawContext& dc) { return dc.DrawThreeDPie(x, y, radius, aspect, startAngle, endAngle); });
}
int16_t RVDRAWTHREEDBAR(float x, float y, float width, float height, float angle) {
    return Draw([&](CDrawContext& dc) { return dc.DrawThreeDBar(x, y, width, height, angle); });
}
// The array is passed on by pointer and no copy is made here, so it has to stay valid for the
// whole call, and numPoints must match what it holds.
int16_t RVFILLPOLYGON(const float* points, int16_t numPoints) {
    return Draw([&](CDrawContext& dc) { return dc.FillPolygon(points, numPoints); });
}
// A null fileName arrives as an empty string. The string is built inside the guarded action, so
// running out of memory there gives 0 instead of an exception in the C caller.
int16_t RVDRAWBITMAP(float x, float y, float width, float height, const char* fileName, int16_t stretch) {
    return Draw(
        [&](CDrawContext& dc) { return dc.DrawBitmap(x, y, width, height, Text(fileName), stretch); });
}
int16_t RVDRAWBARCODE(float x, float y, float width, float height, int16_t symbology, const char* data,
                      int16_t options) {
    // Text reads data up to its first zero byte, so a barcode value cannot carry one: the bytes A,
    // 0, B arrive as A alone.
    return Draw([&](CDrawContext& dc) {
        return dc.DrawBarcode(x, y, width, height, symbology, Text(data), options);
    });
}

} // extern "C"
