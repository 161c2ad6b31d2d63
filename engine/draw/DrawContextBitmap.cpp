// Bitmap files drawn by CDrawContext, for the engine and the designer.
//
// The file becomes a device bitmap in a memory context and is blitted onto
// the target once; on a recording that blit is a DIB record, so the bitmap is
// part of the page and plays at any scale.
#include "engine/draw/Dib.h"
#include "engine/draw/DrawContext.h"
#include "platform/gdi/Ansi.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"

namespace {

struct BitmapPlacement {
    int x = 0;
    int y = 0;
    // Stretched into width x height; otherwise copied at its own size.
    bool stretch = false;
    int width = 0;
    int height = 0;
    std::uint32_t rop = gdi::SRCCOPY;
    gdi::COLORREF textColor = gdi::RGB(0, 0, 0); // the 0 pixels of a monochrome bitmap
    std::optional<gdi::COLORREF> backColor;      // its 1 pixels; none keeps the target's
};

enum class BitmapResult { Drawn, NotDrawn, Missing, Undecodable };

// The file named as the missing-file message names it.
std::string UpperName(const std::string& fileName) {
    return gdi::QStringToAnsi(gdi::AnsiToQString(fileName).toUpper());
}

// A file that is there but cannot be shown is said so, with what stops it.
// The designer redraws its page at every edit and shows such an object as
// empty instead, as it did.
BitmapResult ReportUndecodable(const std::string& fileName, const CDib& dib, CDib::Rules rules) {
    if (dib.problem().empty() || rules == CDib::Rules::Designer)
        return BitmapResult::NotDrawn; // out of memory: that message was shown
    ui::services().MessageBox("ERROR: The File:\n\n" + UpperName(fileName) +
                                  "\n\ncould not be drawn: it has " + dib.problem() + ".",
                              ui::ApplicationTitle(), ui::MB_OK);
    return BitmapResult::Undecodable;
}

// Loads the file and blits it onto page.
BitmapResult DrawBitmapFile(gdi::DeviceContext& page, const std::string& fileName, CDib::Rules rules,
                            const BitmapPlacement& placement) {
    const std::unique_ptr<gdi::DeviceContext> screen = gdi::CreateScreenIC();
    const std::unique_ptr<gdi::PainterDevice> memory = gdi::PainterDevice::CreateCompatible(screen.get());
    CDib dib(rules);
    const formats::Decoded<bool> read = dib.ReadFile(fileName);
    if (!read) {
        // A directory, FIFO or device is refused as the file it is not; a file
        // too large to hold has had its own message.
        const formats::FormatError::Kind fault = read.error().kind;
        if (fault == formats::FormatError::Kind::TooLarge)
            return BitmapResult::NotDrawn;
        ui::services().MessageBox("ERROR: The File:\n\n" + UpperName(fileName) +
                                      (fault == formats::FormatError::Kind::NotRegular
                                           ? "\n\nis not a regular file."
                                           : "\n\ncould not be found."),
                                  ui::ApplicationTitle(), ui::MB_OK);
        return BitmapResult::Missing;
    }
    if (!*read)
        return ReportUndecodable(fileName, dib, rules);
    const std::optional<gdi::Size> size = dib.CreateDeviceBitmap(*memory);
    if (!size)
        return ReportUndecodable(fileName, dib, rules);

    const gdi::COLORREF previousText = page.SetTextColor(placement.textColor);
    if (placement.backColor)
        page.SetBkColor(*placement.backColor);
    const bool drawn =
        placement.stretch
            ? page.StretchBlt(placement.x, placement.y, placement.width, placement.height, *memory, 0, 0,
                              size->cx, size->cy, placement.rop)
            : page.BitBlt(placement.x, placement.y, size->cx, size->cy, *memory, 0, 0, placement.rop);
    page.SetTextColor(previousText);
    return drawn ? BitmapResult::Drawn : BitmapResult::NotDrawn;
}

} // namespace

int CDrawContext::DrawBitmap(float x, float y, float w, float h, const std::string& file, int stretch) {
    if (!m_hdc)
        return 1;
    BitmapPlacement placement;
    placement.x = Dots(x);
    placement.y = Dots(y);
    // The stretched area takes in the dots at both ends of the rectangle.
    placement.stretch = stretch != 0;
    placement.width = Dots(x + w) - placement.x + 1;
    placement.height = Dots(y + h) - placement.y + 1;
    placement.rop = m_bkMode == gdi::TRANSPARENT ? gdi::SRCAND : gdi::SRCCOPY;
    placement.textColor = m_faceColor;
    placement.backColor = m_backColor;
    // A missing file keeps its result of 1; one that cannot be decoded is a
    // failure the caller hears of.
    return DrawBitmapFile(*m_hdc, file, CDib::Rules::Engine, placement) == BitmapResult::Undecodable ? 0 : 1;
}

int CDrawContext::DrawDesignerBitmap(int left, int top, int right, int bottom, const std::string& file,
                                     bool stretch, bool opaque, gdi::COLORREF color) {
    if (!m_hdc)
        return 0;
    BitmapPlacement placement;
    placement.x = ScaledUnits(left);
    placement.y = ScaledUnits(top);
    // At any zoom but full scale the bitmap follows its rectangle.
    placement.stretch = stretch || m_zoom != 1.0f;
    placement.width = ScaledUnits(right - left + 1);
    placement.height = ScaledUnits(bottom - top + 1);
    placement.rop = opaque ? gdi::SRCCOPY : gdi::SRCAND;
    placement.textColor = color;
    return DrawBitmapFile(*m_hdc, file, CDib::Rules::Designer, placement) == BitmapResult::Drawn ? 1 : 0;
}
