// The design view's two costs: recording the page picture and its index
// (once per edit) and painting the client area from it (every paint, scroll
// and repaint): grid plus the records that meet the window, with no text
// laid out again.
#include "bench/QtBenchmarkMain.h"
#include "designer/document/DesignDoc.h"
#include "designer/document/PagePicture.h"
#include "designer/view/Grid.h"
#include "engine/draw/DrawContext.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/PlaybackIndex.h"

#include <QImage>

namespace {

// An invoice-like form: rows of text with their rules and boxes.
void FillForm(CDesignDoc& doc, int rows) {
    doc.addDefaultFont();
    for (int i = 0; i < rows; ++i) {
        const auto y = static_cast<std::int16_t>(100 + 60 * (i % 50));
        const auto x = static_cast<std::int16_t>(100 + 700 * ((i / 50) % 4)); // big forms stack up
        doc.addObject(KIND_TEXT,
                      {x, y, static_cast<std::int16_t>(x + 600), static_cast<std::int16_t>(y + 50)},
                      "Item description " + std::to_string(i), "ITEM");
        doc.addObject(KIND_LINE,
                      {x, static_cast<std::int16_t>(y + 55), static_cast<std::int16_t>(x + 600),
                       static_cast<std::int16_t>(y + 55)},
                      "", IDG_HORZLINE);
        CFormObject& box =
            doc.addObject(KIND_RECTANGLE,
                          {static_cast<std::int16_t>(x + 610), y, static_cast<std::int16_t>(x + 660),
                           static_cast<std::int16_t>(y + 50)},
                          "", IDG_RECTANGLE);
        box.m_style = static_cast<std::int16_t>(i % 8);
    }
}

void BM_RecordPagePicture(benchmark::State& state) {
    CDesignDoc doc;
    FillForm(doc, static_cast<int>(state.range(0)));
    CDrawContext recorder(DrawVariant::Designer);
    for (auto _ : state)
        benchmark::DoNotOptimize(RecordPagePicture(recorder, doc, 1.0f, true));
    state.SetItemsProcessed(state.iterations() * doc.objectCount());
}
BENCHMARK(BM_RecordPagePicture)->Arg(50)->Arg(200)->Arg(3334)->Unit(benchmark::kMillisecond);

void BM_PaintFromPicture(benchmark::State& state) {
    CDesignDoc doc;
    FillForm(doc, static_cast<int>(state.range(0)));
    CDrawContext recorder(DrawVariant::Designer);
    const PagePicture picture = RecordPagePicture(recorder, doc, 1.0f, true);
    const GridPlan grid = PlanGrid(1.0f, 300, 8.5f, 11.0f, 0.1f);
    QImage screen(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        gdi::PainterDevice dc(&screen);
        dc.PatBlt(0, 0, 800, 600, gdi::WHITENESS);
        DrawGrid(dc, grid, GridColors{}, gdi::Rect{0, 0, 800, 600});
        gdi::PlayMetaFile(dc, picture.metafile, picture.index);
    }
}
BENCHMARK(BM_PaintFromPicture)->Arg(50)->Arg(200)->Arg(3334)->Unit(benchmark::kMillisecond);

// The grid alone, drawn over the whole page while the window shows a part.
void BM_DrawGrid(benchmark::State& state) {
    const GridPlan grid = PlanGrid(static_cast<float>(state.range(0)) / 100.0f, 300, 8.5f, 11.0f, 0.1f);
    QImage screen(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        gdi::PainterDevice dc(&screen);
        DrawGrid(dc, grid, GridColors{}, gdi::Rect{0, 0, 800, 600});
    }
}
BENCHMARK(BM_DrawGrid)->Arg(25)->Arg(100)->Arg(200);

} // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv);
}
