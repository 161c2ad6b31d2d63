/*
 * Paints a pane from its record in one pass: the filled rectangle, then the caption over it, then
 * the bevel on top. Position and size come from the client rectangle kept in the record, so that
 * must be up to date before painting. The caption is drawn with the NS set of font fields; the
 * other font fields play no part here.
 */
#include "controls/pane/PanePainting.h"

#include "controls/common/Bevel.h"
#include "controls/common/ControlSupport.h"
#include "controls/pane/PaneData.h"
#include "platform/gdi/Saturate.h"

namespace pane {
namespace {

// LOGFONT values of the caption's font.
constexpr std::uint8_t kTrueTypePrecision = 4;
constexpr std::uint8_t kCharacterClipPrecision = 1;
constexpr std::uint8_t kProofQuality = 2;
constexpr int kPaneNormalWeight = 500; // a touch heavier than normal text
constexpr gdi::COLORREF kGrey = gdi::RGB(128, 128, 128);
constexpr gdi::COLORREF kWhite = gdi::RGB(255, 255, 255);

// The values of m_recessStyle that draw a bevel; with any other number, 0 included, the pane stays
// flat.
enum RecessStyle : int { kRecessed = 1, kRaised = 2 };

gdi::GdiObjectPtr CaptionFont(const PaneData& data) {
    gdi::LogFont font;
    // A negative height asks GDI for the height of the characters without the internal leading, so
    // 12.0 becomes -12. The cast limits a size too large for 16 bits instead of letting it wrap.
    font.height = -gdi::SaturatingCast<std::int16_t>(data.m_fontSizeNS);
    font.weight = data.m_fontBoldNS ? gdi::FW_BOLD : kPaneNormalWeight;
    // True is stored as -1, which becomes 255 here; the font needs just a value other than zero.
    font.italic = static_cast<std::uint8_t>(data.m_fontItalicNS & 0xFF);
    font.underline = static_cast<std::uint8_t>(data.m_fontUnderlineNS & 0xFF);
    font.charSet = gdi::ANSI_CHARSET;
    font.outPrecision = kTrueTypePrecision;
    font.clipPrecision = kCharacterClipPrecision;
    font.quality = kProofQuality;
    font.faceName = VBDerefHlstr(data.m_fontNameNS);
    return gdi::CreateFontIndirect(font);
}

// In a client 200 wide with text 60 wide and a margin of 2, left gives 2, centre 100 - 30 = 70 and
// right 200 - 60 - 2 = 138. Centring ignores the margin, and text wider than the pane starts left
// of its edge.
int CaptionX(const PaneData& data, const gdi::Rect& client, int textWidth) {
    switch (data.m_alignPaneText) {
    case 1:
        return (client.left + client.right) / 2 - textWidth / 2;
    case 2:
        return client.right - textWidth - data.m_margin;
    default:
        // Values other than the three take the left alignment.
        return client.left + data.m_margin;
    }
}

void DrawBevel(gdi::DeviceContext& dc, const PaneData& data, const gdi::Rect& client) {
    if (data.m_recessStyle != kRecessed && data.m_recessStyle != kRaised)
        return;
    const bool recessed = data.m_recessStyle == kRecessed;
    {
        // The block lets go of the first pen before the second is selected. Grey above and white
        // below look sunken; the raised style swaps the two.
        gdi::SelectedObject pen(dc, controls::SolidPen(recessed ? kGrey : kWhite));
        controls::DrawBevelTopLeft(dc, client, data.m_shape, data.m_bevel);
    }
    gdi::SelectedObject pen(dc, controls::SolidPen(recessed ? kWhite : kGrey));
    controls::DrawBevelBottomRight(dc, client, data.m_shape, data.m_bevel);
}

} // namespace

void PaintPane(gdi::DeviceContext& dc, const PaneData& data, const std::string& caption) {
    const gdi::Rect client = controls::ToRect(data.m_client);
    // Without an outline the border is still drawn, in the fill colour; the inside takes the flash
    // colour either way.
    gdi::SelectedObject pen(dc, controls::SolidPen(data.m_outline ? gdi::RGB(0, 0, 0) : data.m_fillColor));
    gdi::SelectedObject brush(dc, controls::SolidBrush(data.m_flashColor));
    dc.Rectangle(client.left, client.top, client.right, client.bottom);

    // Keeps the face visible behind the letters. Both modes are put back at the end because the
    // context may belong to the host.
    const int oldBkMode = dc.SetBkMode(gdi::TRANSPARENT);
    const int oldRop = dc.SetROP2(gdi::R2_COPYPEN);
    {
        gdi::SelectedObject font(dc, CaptionFont(data));
        // Measured after the font is selected, since the extent depends on it. In a client 100
        // high, text 16 high starts at 50 - 8 = 42.
        const gdi::Size extent = dc.GetTextExtent(caption);
        const int x = CaptionX(data, client, extent.cx);
        const int y = (client.top + client.bottom) / 2 - extent.cy / 2;
        dc.TextOut(x, y, caption);
        DrawBevel(dc, data, client);
    }
    dc.SetBkMode(oldBkMode);
    dc.SetROP2(oldRop);
}

} // namespace pane
