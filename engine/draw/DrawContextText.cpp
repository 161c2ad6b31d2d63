// Fonts and paragraphs of CDrawContext, for the engine and the designer.
//
// Selecting a font creates it, selects it into the open page and measures its
// width table once on the screen; a paragraph is laid out by TextLayout over
// that table and drawn on the context's target.
#include "engine/draw/DrawContext.h"
#include "engine/draw/TextLayout.h"
#include "platform/gdi/FontMapper.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/Saturate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"

#include <cmath>

namespace {

// The screen with the selected font, opened on the first question only: a
// paragraph of left-justified lines never asks.
class ScreenTextMeasure : public draw::TextMeasure {
public:
    explicit ScreenTextMeasure(gdi::GdiObjectPtr font) : m_font(std::move(font)) {}

    gdi::AbcWidth abcWidth(unsigned char code) const override {
        gdi::AbcWidth abc;
        if (!screen().GetCharABCWidths(code, code, std::span<gdi::AbcWidth>(&abc, 1)))
            return {};
        return abc;
    }
    int textExtent(std::string_view text) const override { return screen().GetTextExtent(text).cx; }

private:
    gdi::DeviceContext& screen() const {
        if (!m_screen) {
            m_screen = gdi::CreateScreenIC();
            if (m_font)
                m_selection = std::make_unique<gdi::SelectedObject>(*m_screen, m_font, false);
        }
        return *m_screen;
    }

    gdi::GdiObjectPtr m_font;
    mutable std::unique_ptr<gdi::DeviceContext> m_screen;
    mutable std::unique_ptr<gdi::SelectedObject> m_selection; // released before the screen
};

// Text output on the context's target. With a colour cache (the designer)
// the text colour is set only when it changes.
class DeviceTextSink : public draw::TextSink {
public:
    DeviceTextSink(gdi::DeviceContext& dc, std::optional<gdi::COLORREF>* colorCache)
        : m_dc(dc), m_colorCache(colorCache) {}

    void setTextColor(gdi::COLORREF color) override {
        if (m_colorCache && *m_colorCache == color)
            return;
        m_dc.SetTextColor(color);
        if (m_colorCache)
            *m_colorCache = color;
    }
    bool drawString(gdi::Point at, std::string_view text) override { return m_dc.TextOut(at.x, at.y, text); }
    bool drawChar(gdi::Point at, char character) override {
        return m_dc.TextOut(at.x, at.y, std::string_view(&character, 1));
    }
    bool drawJustifiedString(gdi::Point at, std::string_view text, int breakExtra, int breakCount) override {
        if (breakCount <= 0)
            return drawString(at, text);
        m_dc.SetTextJustification(breakExtra, breakCount);
        const bool drawn = m_dc.TextOut(at.x, at.y, text);
        m_dc.SetTextJustification(0, 0);
        return drawn;
    }

private:
    gdi::DeviceContext& m_dc;
    std::optional<gdi::COLORREF>* m_colorCache;
};

gdi::LogFont MakeLogFont(int heightDots, float rotation, int weight, int italic, int underline, int strikeOut,
                         const std::string& faceName) {
    gdi::LogFont font;
    font.height = -heightDots; // the character height, not the cell
    font.width = 0;
    font.escapement = gdi::SaturatingCast<int>(static_cast<double>(rotation) * 10.0);
    font.orientation = 0;
    font.weight = weight;
    font.italic = static_cast<std::uint8_t>(italic);
    font.underline = static_cast<std::uint8_t>(underline);
    font.strikeOut = static_cast<std::uint8_t>(strikeOut);
    font.charSet = gdi::DEFAULT_CHARSET;
    font.faceName = faceName;
    return font;
}

} // namespace

int CDrawContext::SelectFont(float sizePoints, const std::string& faceName, int weightHundreds, int italic,
                             int underline, float rotation) {
    return SelectFontWithWeight(sizePoints, faceName, weightHundreds * 100, italic, underline, 0, rotation);
}

int CDrawContext::SelectDesignerFont(float sizePoints, const std::string& faceName, int weight, int italic,
                                     int underline, int strikeOut, float rotation) {
    if (!gdi::FontFaceExists(faceName)) {
        ui::services().MessageBox("The font:\n" + faceName + "\nwas not found.", ui::ApplicationTitle(),
                                  ui::MB_OK);
        return 0;
    }
    return SelectFontWithWeight(sizePoints, faceName, weight, italic, underline, strikeOut, rotation);
}

int CDrawContext::SelectFontWithWeight(float sizePoints, const std::string& faceName, int weight, int italic,
                                       int underline, int strikeOut, float rotation) {
    m_rotation = rotation;
    m_fontHeight = ClampToInt16(std::trunc(static_cast<double>(m_resolution) * m_zoom * sizePoints / 72.0));

    const gdi::GdiObjectPtr previous = m_font;
    m_font = gdi::CreateFontIndirect(
        MakeLogFont(m_fontHeight, rotation, weight, italic, underline, strikeOut, faceName));
    if (m_hdc) {
        m_hdc->SelectObject(m_font);
        if (previous)
            m_hdc->DeleteObject(previous);
    }

    // The screen context is in pixels, so the font at m_fontHeight pixels
    // gives widths in page dots.
    const std::unique_ptr<gdi::DeviceContext> screen = gdi::CreateScreenIC();
    std::array<int, 256> widths{};
    {
        const gdi::SelectedObject selection(*screen, m_font, false);
        screen->GetCharWidth(0, 255, widths);
    }
    for (std::size_t code = 0; code < widths.size(); ++code)
        m_charWidths[code] = ClampToInt16(widths[code]);
    m_spaceWidth = m_charWidths[' '];
    return 1;
}

int CDrawContext::DrawText(float x, float y, const std::string& text, float fieldWidth, float indent,
                           float lineSpacing, int justify) {
    return DrawTextInColor(x, y, text, fieldWidth, indent, lineSpacing, justify, m_lineColor);
}

int CDrawContext::DrawDesignerText(float x, float y, const std::string& text, float fieldWidth, float indent,
                                   float lineSpacing, int justify, gdi::COLORREF color) {
    return DrawTextInColor(x, y, text, fieldWidth, indent, lineSpacing, justify, color);
}

int CDrawContext::DrawTextInColor(float x, float y, const std::string& text, float fieldWidth, float indent,
                                  float lineSpacing, int justify, gdi::COLORREF color) {
    // Without a page there is nowhere to draw; the call still succeeds.
    if (!m_hdc)
        return 1;

    const draw::TextFont font{
        .charWidths = &m_charWidths,
        .spaceWidth = m_spaceWidth,
        .fontHeight = m_fontHeight,
        .rotation = m_rotation,
    };
    const draw::TextPage page{
        .dotsPerInch = static_cast<double>(m_resolution) * m_zoom,
        .widthDots = m_pageWidthDots,
        .heightDots = m_pageHeightDots,
        .multiLine = m_multiLine != 0,
        .maxGapRatio = m_maxGapRatio,
        .variant = isDesigner() ? draw::TextVariant::Designer : draw::TextVariant::Engine,
    };
    const draw::Paragraph paragraph{
        .x = x,
        .y = y,
        .text = text,
        .fieldWidth = fieldWidth,
        .indent = indent,
        .lineSpacing = lineSpacing,
        .justify = justify,
        .color = color,
    };

    const ScreenTextMeasure measure(m_font);
    DeviceTextSink sink(*m_hdc, isDesigner() ? &m_cachedTextColor : nullptr);
    draw::TextLayout layout(font, page, measure, sink);
    if (const std::optional<gdi::Point> cursor = layout.DrawParagraph(paragraph)) {
        m_cursorX = ClampToInt16(cursor->x);
        m_cursorY = ClampToInt16(cursor->y);
    }
    return 1;
}
