// A recording device context: CreateMetaFile / CloseMetaFile.
//
// Every state change and drawing call is written as a metafile record with
// its logical coordinates unchanged. Objects are written when first selected
// (a create record, then META_SELECTOBJECT with the object's slot); a new
// object takes the lowest free slot of the object table, and DeleteObject
// writes META_DELETEOBJECT and frees the slot, as Windows does.
#pragma once

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Metafile.h"

#include <memory>

namespace gdi {

class MetafileRecorder : public DeviceContext {
public:
    MetafileRecorder();
    ~MetafileRecorder() override;

    // CloseMetaFile: ends the recording with META_EOF and returns the
    // metafile; the recorder is empty afterwards.
    Metafile Close();

    // (all DeviceContext operations are overridden to record)
    int SetMapMode(int mode) override;
    Point SetWindowOrg(int x, int y) override;
    Size SetWindowExt(int cx, int cy) override;
    Point SetViewportOrg(int x, int y) override;
    Size SetViewportExt(int cx, int cy) override;
    Point OffsetWindowOrg(int dx, int dy) override;
    Point OffsetViewportOrg(int dx, int dy) override;
    Size ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) override;
    Size ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) override;
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    int SetBkMode(int mode) override;
    int SetROP2(int rop) override;
    int SetStretchBltMode(int mode) override;
    int SetPolyFillMode(int mode) override;
    int SetTextAlign(int flags) override;
    int SetTextCharacterExtra(int extra) override;
    bool SetTextJustification(int breakExtra, int breakCount) override;
    GdiObjectPtr SelectObject(const GdiObjectPtr& object) override;
    bool DeleteObject(const GdiObjectPtr& object) override;
    int SaveDC() override;
    bool RestoreDC(int saved) override;
    int IntersectClipRect(int left, int top, int right, int bottom) override;
    int ExcludeClipRect(int left, int top, int right, int bottom) override;
    Point MoveTo(int x, int y) override;
    bool LineTo(int x, int y) override;
    bool Polyline(std::span<const Point> points) override;
    bool Polygon(std::span<const Point> points) override;
    bool PolyPolygon(std::span<const std::vector<Point>> polygons) override;
    bool Rectangle(int left, int top, int right, int bottom) override;
    bool RoundRect(int left, int top, int right, int bottom, int cornerW, int cornerH) override;
    bool Ellipse(int left, int top, int right, int bottom) override;
    bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) override;
    bool Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) override;
    bool Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) override;
    bool SetPixel(int x, int y, COLORREF color) override;
    bool PatBlt(int x, int y, int width, int height, std::uint32_t rop) override;
    bool ExtFloodFill(int x, int y, COLORREF color, int type) override;
    bool TextOut(int x, int y, std::string_view text) override;
    bool TextOutCharacters(int x, int y, std::string_view utf8, std::string_view bytes) override;
    bool ExtTextOut(int x, int y, int options, const Rect* rect, std::string_view text,
                    std::span<const int> dx) override;
    // Blits from a memory context are written as META_DIBSTRETCHBLT with the
    // source bitmap as a DIB, so the picture plays anywhere.
    bool BitBlt(int x, int y, int width, int height, DeviceContext& source, int xSrc, int ySrc,
                std::uint32_t rop) override;
    bool StretchBlt(int x, int y, int width, int height, DeviceContext& source, int xSrc, int ySrc,
                    int srcWidth, int srcHeight, std::uint32_t rop) override;
    bool StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                       const Dib& dib, std::uint32_t rop) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace gdi
