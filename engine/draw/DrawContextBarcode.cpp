// Barcodes drawn by CDrawContext, for the engine and the designer.
//
// Every module is the same whole number of dots wide, so that a scanner sees
// the bar widths the symbology defines at any resolution; the symbol is the
// largest such grid that fits the box, centred in it. Bars are pattern fills
// of exact rectangles (a null-pen Rectangle would lose a dot at the right and
// bottom), recorded as plain metafile records.
#include "engine/draw/Barcode.h"
#include "engine/draw/DrawContext.h"
#include "engine/draw/TextLayout.h"
#include "platform/gdi/Ansi.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"

#include <QString>
#include <algorithm>

namespace {

void ReportRefusal(const std::string& reason, std::string* refusal) {
    if (refusal) {
        *refusal = reason;
        return;
    }
    ui::services().MessageBox(barcode::RefusalMessage(reason), ui::ApplicationTitle(), ui::MB_OK);
}

} // namespace

int CDrawContext::DrawBarcode(float x, float y, float width, float height, int symbology,
                              const std::string& data, int options, std::string* refusal) {
    if (!m_hdc)
        return 0;
    // The data is text in the context's encoding; a scanner must read the
    // same characters, so it goes to the encoder as UTF-8.
    const std::string text =
        m_textEncoding == TextEncoding::Utf8 ? data : gdi::AnsiToQString(data).toUtf8().toStdString();
    const barcode::Symbol symbol = barcode::Encode(symbology, text, options);
    if (!symbol.ok) {
        ReportRefusal(symbol.error, refusal);
        return 0;
    }

    const int left = Dots(x), top = Dots(y);
    const int boxWidth = Dots(x + width) - left, boxHeight = Dots(y + height) - top;
    const bool withText = symbol.linear && (options & barcode::kHumanReadableText) && !symbol.text.empty();
    const int textBand = withText ? m_fontHeight + std::max(1, m_fontHeight / 5) : 0;

    int module = boxWidth / symbol.columns;
    if (!symbol.linear)
        module = std::min(module, boxHeight / symbol.rows);
    const int barHeight = symbol.linear ? boxHeight - textBand : module * symbol.rows;
    if (module < 1 || barHeight < 1) {
        ReportRefusal(
            std::string(barcode::SymbologyName(symbology)) + ": \"" + text + "\" does not fit a box of " +
                std::to_string(boxWidth) + " x " + std::to_string(boxHeight) + " dots (it needs " +
                std::to_string(symbol.columns) + " modules across" +
                (symbol.linear ? std::string() : " and " + std::to_string(symbol.rows) + " down") + ")",
            refusal);
        return 0;
    }
    const int symbolWidth = module * symbol.columns;
    const int originX = left + (boxWidth - symbolWidth) / 2;
    const int originY = symbol.linear ? top : top + (boxHeight - barHeight) / 2;

    bool drawn = true;
    {
        const gdi::SelectedObject brush(*m_hdc, gdi::CreateSolidBrush(m_lineColor));
        for (const barcode::ModuleRun& run : symbol.runs) {
            const int runHeight = symbol.linear ? barHeight : run.height * module;
            drawn = m_hdc->PatBlt(originX + run.column * module, originY + run.row * module,
                                  run.width * module, runHeight, gdi::PATCOPY) &&
                    drawn;
        }
    }
    if (withText) {
        const double dotsPerInch = static_cast<double>(m_resolution) * m_zoom;
        // The symbol's text is UTF-8; the paragraph reads the context's own encoding.
        const std::string text = m_textEncoding == TextEncoding::Utf8
                                     ? symbol.text
                                     : gdi::QStringToAnsi(QString::fromUtf8(
                                           symbol.text.data(), static_cast<qsizetype>(symbol.text.size())));
        // Centred under the bars in a field wide enough for any text (no
        // character is wider than the font is high): a line wider than its
        // field is not drawn at all, and the bars of a short code in a large
        // font are narrower than its digits.
        const int fieldWidth = std::max(symbolWidth, static_cast<int>(text.size()) * m_fontHeight);
        const float textX = static_cast<float>((originX + (symbolWidth - fieldWidth) / 2) / dotsPerInch);
        // The text's baseline, leaving its descent inside the box.
        const float textY = static_cast<float>((top + boxHeight - m_fontHeight / 5) / dotsPerInch);
        DrawTextInColor(textX, textY, text, static_cast<float>(fieldWidth / dotsPerInch), 0.0f, 0.0f,
                        draw::JustifyCentre, m_lineColor);
    }
    return drawn ? 1 : 0;
}
