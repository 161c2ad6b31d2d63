// Paragraph layout and drawing: characters per second for a full page of
// fully justified 10-point text (8.5 x 11 inches at 300 dots per inch).
#include "bench/QtBenchmarkMain.h"
#include "engine/draw/DrawContext.h"
#include "engine/draw/TextLayout.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// About sixty lines of 6.5 inches: a page of body text.
std::string PageOfText() {
    const std::string sentence =
        "Payment is due within thirty days of the invoice date; late amounts carry a "
        "charge of one and a half per cent a month on the balance outstanding. ";
    std::string text;
    while (text.size() < 6000)
        text += sentence;
    return text;
}

// Counts what layout asks for, so that only the algorithm is measured.
class CountingSink : public draw::TextSink {
public:
    void setTextColor(gdi::COLORREF) override {}
    bool drawString(gdi::Point, std::string_view text) override {
        benchmark::DoNotOptimize(m_drawn += text.size());
        return true;
    }
    bool drawChar(gdi::Point, std::string_view) override {
        benchmark::DoNotOptimize(++m_drawn);
        return true;
    }
    bool drawJustifiedString(gdi::Point, std::string_view text, int, int) override {
        benchmark::DoNotOptimize(m_drawn += text.size());
        return true;
    }

private:
    std::size_t m_drawn = 0;
};

class NoBearings : public draw::TextMeasure {
public:
    gdi::AbcWidth abcWidth(unsigned char) const override { return {}; }
    int textExtent(std::string_view) const override { return 0; }
};

// Layout alone, over the width table of 10-point Arial measured once.
void BM_LayoutJustifiedPage(benchmark::State& state) {
    CDrawContext dc;
    dc.StartRecording(8.5f, 11.0f, 300);
    dc.SelectFont(10.0f, "Arial", 4, 0, 0, 0.0f);
    draw::TextFont font{&dc.charWidths(), dc.spaceWidth(), dc.fontHeight(), 0.0f};
    draw::TextPage page;
    page.widthDots = dc.pageWidthDots();
    page.heightDots = dc.pageHeightDots();
    const NoBearings measure;
    CountingSink sink;
    const std::string text = PageOfText();
    draw::Paragraph paragraph;
    paragraph.x = 1.0f;
    paragraph.y = 1.0f;
    paragraph.text = text;
    paragraph.fieldWidth = 6.5f;
    paragraph.lineSpacing = 0.16f;
    paragraph.justify = draw::JustifyFull;
    for (auto _ : state) {
        draw::TextLayout layout(font, page, measure, sink);
        benchmark::DoNotOptimize(layout.DrawParagraph(paragraph));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LayoutJustifiedPage)->Unit(benchmark::kMicrosecond);

// RVDRAWTEXT as the engine runs it: layout, bearings from the screen and the
// page's metafile records.
void BM_DrawJustifiedPage(benchmark::State& state) {
    const std::string text = PageOfText();
    CDrawContext dc;
    for (auto _ : state) {
        dc.StartRecording(8.5f, 11.0f, 300);
        dc.SelectFont(10.0f, "Arial", 4, 0, 0, 0.0f);
        dc.DrawText(1.0f, 1.0f, text, 6.5f, 0.0f, 0.16f, draw::JustifyFull);
        benchmark::DoNotOptimize(dc.EndRecording());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_DrawJustifiedPage)->Unit(benchmark::kMillisecond);

// The same page in UTF-8 with every sixth word in another script: runs per
// character set, fallback faces for the East Asian words.
void BM_DrawJustifiedMixedScriptPage(benchmark::State& state) {
    std::string text;
    const char* const words[] = {"Payment", "is",   "due",  "Иван", "Петров", "within", "Γιώργος", "thirty",
                                 "张伟",    "days", "佐藤", "of",   "김민준", "the",    "Łukasz",  "invoice"};
    for (std::size_t n = 0; text.size() < 6000; ++n)
        text += std::string(words[n % std::size(words)]) + " ";
    CDrawContext dc;
    dc.SetTextEncoding(TextEncoding::Utf8);
    for (auto _ : state) {
        dc.StartRecording(8.5f, 11.0f, 300);
        dc.SelectFont(10.0f, "Arial", 4, 0, 0, 0.0f);
        dc.DrawText(1.0f, 1.0f, text, 6.5f, 0.0f, 0.16f, draw::JustifyFull);
        benchmark::DoNotOptimize(dc.EndRecording());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_DrawJustifiedMixedScriptPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv);
}
