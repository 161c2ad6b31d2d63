// Fonts and paragraphs of CDrawContext, for the engine and the designer.
//
// Selecting a font creates it, selects it into the open page and measures its
// width table once on the screen; a paragraph is laid out by TextLayout over
// that table and drawn on the context's target. Text that code page 1252
// does not hold is drawn in runs, each in the Windows character set that
// holds it, with the font carrying that character set, as a metafile keeps it.
#include "engine/draw/DrawContext.h"
#include "engine/draw/TextLayout.h"
#include "platform/gdi/Ansi.h"
#include "platform/gdi/CharacterSets.h"
#include "platform/gdi/FontMapper.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/Saturate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"

#include <algorithm>
#include <cmath>

namespace {

// The screen with the selected font, opened on the first question only: a
// paragraph of left-justified lines never asks.
class ScreenTextMeasure : public draw::TextMeasure {
public:
    ScreenTextMeasure(gdi::GdiObjectPtr font, const CDrawContext& context)
        : m_font(std::move(font)), m_context(context) {}

    gdi::AbcWidth abcWidth(unsigned char code) const override {
        gdi::AbcWidth abc;
        if (!screen().GetCharABCWidths(code, code, std::span<gdi::AbcWidth>(&abc, 1)))
            return {};
        return abc;
    }
    int textExtent(std::string_view text) const override {
        const gdi::EncodedText encoded = gdi::EncodeRuns(text);
        if (encoded.runs.size() == 1 && encoded.runs[0].charSet == gdi::ANSI_CHARSET)
            return screen().GetTextExtent(encoded.runs[0].bytes).cx;
        int width = 0;
        for (std::size_t i = 0; i < text.size();)
            width += draw::CharacterWidth(gdi::NextUtf8Character(text, i), m_context.charWidths(), this);
        return width;
    }
    int wideCharWidth(char32_t character) const override { return m_context.WideCharWidth(character); }
    gdi::AbcWidth wideAbcWidth(char32_t character) const override {
        return m_context.WideAbcWidth(character);
    }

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
    const CDrawContext& m_context;
    mutable std::unique_ptr<gdi::DeviceContext> m_screen;
    mutable std::unique_ptr<gdi::SelectedObject> m_selection; // released before the screen
};

// Text output on the context's target. With a colour cache (the designer)
// the text colour is set only when it changes. A string of one character set
// other than ANSI is drawn with a copy of the selected font carrying it; the
// copy stays selected until another character set is needed or the sink ends.
class DeviceTextSink : public draw::TextSink {
public:
    DeviceTextSink(gdi::DeviceContext& dc, std::optional<gdi::COLORREF>* colorCache, gdi::GdiObjectPtr font,
                   float rotation, const draw::TextMeasure& measure,
                   const std::array<std::int16_t, 256>& widths, int& unrepresentable)
        : m_dc(dc), m_colorCache(colorCache), m_font(std::move(font)), m_rotation(rotation),
          m_measure(measure), m_widths(widths), m_unrepresentable(unrepresentable) {}
    ~DeviceTextSink() override { useCharSet(gdi::ANSI_CHARSET); }
    DeviceTextSink(const DeviceTextSink&) = delete;
    DeviceTextSink& operator=(const DeviceTextSink&) = delete;

    void setTextColor(gdi::COLORREF color) override {
        if (m_colorCache && *m_colorCache == color)
            return;
        m_dc.SetTextColor(color);
        if (m_colorCache)
            *m_colorCache = color;
    }
    bool drawString(gdi::Point at, std::string_view text) override { return drawRuns(at, text, 0, 0); }
    bool drawChar(gdi::Point at, std::string_view character) override {
        return drawRuns(at, character, 0, 0);
    }
    bool drawJustifiedString(gdi::Point at, std::string_view text, int breakExtra, int breakCount) override {
        if (breakCount <= 0)
            return drawString(at, text);
        return drawRuns(at, text, breakExtra, breakCount);
    }

private:
    // Each run at the end of the one before, along the baseline.
    bool drawRuns(gdi::Point at, std::string_view text, int breakExtra, int breakCount) {
        const gdi::EncodedText encoded = gdi::EncodeRuns(text);
        m_unrepresentable += encoded.unrepresentable;
        if (encoded.runs.size() == 1)
            return drawRun(at, encoded.runs.front(), text, breakExtra, breakCount);
        const double radians = static_cast<double>(m_rotation) * 3.14159265358979323846 / 180.0;
        const double dx = std::cos(radians);
        const double dy = -std::sin(radians);
        double advanced = 0.0;
        bool drawn = true;
        for (const gdi::TextRun& run : encoded.runs) {
            const gdi::Point position{at.x + static_cast<int>(std::lround(advanced * dx)),
                                      at.y + static_cast<int>(std::lround(advanced * dy))};
            const std::string_view piece = text.substr(run.begin, run.end - run.begin);
            drawn = drawRun(position, run, piece, 0, 0) && drawn;
            for (std::size_t i = 0; i < piece.size();)
                advanced += draw::CharacterWidth(gdi::NextUtf8Character(piece, i), m_widths, &m_measure);
        }
        return drawn;
    }

    // A run with characters no code page holds keeps them beside their
    // nearest form, for the devices that can draw them.
    bool drawRun(gdi::Point at, const gdi::TextRun& run, std::string_view characters, int breakExtra,
                 int breakCount) {
        useCharSet(run.charSet);
        if (run.approximated)
            return m_dc.TextOutCharacters(at.x, at.y, characters, run.bytes);
        if (breakCount <= 0)
            return m_dc.TextOut(at.x, at.y, run.bytes);
        m_dc.SetTextJustification(breakExtra, breakCount);
        const bool drawn = m_dc.TextOut(at.x, at.y, run.bytes);
        m_dc.SetTextJustification(0, 0);
        return drawn;
    }

    void useCharSet(std::uint8_t charSet) {
        if (charSet == m_charSet || !m_font || !m_font->font())
            return;
        if (m_runFont) {
            m_dc.SelectObject(m_font);
            m_dc.DeleteObject(m_runFont);
            m_runFont.reset();
        }
        m_charSet = charSet;
        if (charSet == gdi::ANSI_CHARSET)
            return;
        gdi::LogFont font = *m_font->font();
        font.charSet = charSet;
        m_runFont = gdi::CreateFontIndirect(font);
        m_dc.SelectObject(m_runFont);
    }

    gdi::DeviceContext& m_dc;
    std::optional<gdi::COLORREF>* m_colorCache;
    gdi::GdiObjectPtr m_font; // the selected font, in its own character set
    float m_rotation;
    const draw::TextMeasure& m_measure;
    const std::array<std::int16_t, 256>& m_widths;
    int& m_unrepresentable;
    std::uint8_t m_charSet = gdi::ANSI_CHARSET; // of the font selected now
    gdi::GdiObjectPtr m_runFont;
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

    const gdi::LogFont& logFont = *m_font->font();
    auto measured = std::find_if(m_measuredFonts.begin(), m_measuredFonts.end(),
                                 [&logFont](const auto& entry) { return entry.first == logFont; });
    if (measured != m_measuredFonts.end()) {
        m_charWidths = measured->second;
    } else {
        // The screen context is in pixels, so the font at m_fontHeight
        // pixels gives widths in page dots.
        const std::unique_ptr<gdi::DeviceContext> screen = gdi::CreateScreenIC();
        std::array<int, 256> widths{};
        {
            const gdi::SelectedObject selection(*screen, m_font, false);
            screen->GetCharWidth(0, 255, widths);
        }
        for (std::size_t code = 0; code < widths.size(); ++code)
            m_charWidths[code] = ClampToInt16(widths[code]);
        constexpr std::size_t MEASURED_FONTS = 32;
        if (m_measuredFonts.size() == MEASURED_FONTS)
            m_measuredFonts.erase(m_measuredFonts.begin());
        m_measuredFonts.emplace_back(logFont, m_charWidths);
    }
    m_spaceWidth = m_charWidths[' '];
    m_wideWidths.clear();
    return 1;
}

gdi::AbcWidth CDrawContext::WideAbcWidth(char32_t character) const {
    if (!m_font || !m_font->font())
        return {};
    if (auto it = m_wideWidths.find(character); it != m_wideWidths.end())
        return it->second;
    // As the screen measures: the font at its own height in pixels, which are page dots.
    const gdi::LogFont& font = *m_font->font();
    const gdi::AbcWidth abc = gdi::FontMetrics(font, font.height).drawnCharacter(character).abc;
    m_wideWidths.emplace(character, abc);
    return abc;
}

int CDrawContext::WideCharWidth(char32_t character) const {
    const gdi::AbcWidth abc = WideAbcWidth(character);
    return ClampToInt16(abc.a + static_cast<int>(abc.b) + abc.c);
}

std::string CDrawContext::TextAsUtf8(const std::string& text) {
    if (m_textEncoding == TextEncoding::Ansi)
        return gdi::AnsiToUtf8(text);
    std::string repaired;
    if (gdi::RepairUtf8(text, repaired) > 0 && !m_invalidTextReported) {
        m_invalidTextReported = true;
        ui::services().MessageBox("Text that is not valid UTF-8 was given; each invalid byte is printed as "
                                  "\xEF\xBF\xBD (U+FFFD).",
                                  ui::ApplicationTitle(), ui::MB_OK | ui::MB_ICONEXCLAMATION);
    }
    return repaired;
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
    const std::string utf8 = TextAsUtf8(text);
    const draw::Paragraph paragraph{
        .x = x,
        .y = y,
        .text = utf8,
        .fieldWidth = fieldWidth,
        .indent = indent,
        .lineSpacing = lineSpacing,
        .justify = justify,
        .color = color,
    };

    const ScreenTextMeasure measure(m_font, *this);
    DeviceTextSink sink(*m_hdc, isDesigner() ? &m_cachedTextColor : nullptr, m_font, m_rotation, measure,
                        m_charWidths, m_unrepresentable);
    draw::TextLayout layout(font, page, measure, sink);
    if (const std::optional<gdi::Point> cursor = layout.DrawParagraph(paragraph)) {
        m_cursorX = ClampToInt16(cursor->x);
        m_cursorY = ClampToInt16(cursor->y);
    }
    return 1;
}
