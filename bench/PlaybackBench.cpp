// Metafile playback speed: a dense letter page at 300 dpi (ruled lines,
// hatched boxes and text, several thousand records) played into a
// 2550 x 3300 image, as every preview paint and print does; and the cost of
// recording that page.
#include "QtBenchmarkMain.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/PainterDevice.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

using namespace gdi;

namespace {

constexpr int PageWidth = 2550;
constexpr int PageHeight = 3300;

// Each primitive selects and releases its own objects, as the engine does.
void recordDensePage(MetafileRecorder& rec) {
    rec.SetWindowOrg(0, 0);
    rec.SetWindowExt(PageWidth, PageHeight);
    rec.PatBlt(0, 0, PageWidth, PageHeight, WHITENESS);
    rec.SetBkMode(TRANSPARENT);
    LogFont lf;
    lf.height = -38;
    lf.faceName = "Arial";
    for (int row = 0; row < 100; ++row) {
        int y = 150 + row * 30;
        {
            SelectedObject pen(rec, CreatePen(PS_SOLID, row % 5 == 0 ? 3 : 1, RGB(0, 0, 0)));
            rec.MoveTo(100, y);
            rec.LineTo(2450, y);
        }
        for (int col = 0; col < 4; ++col) {
            int x = 150 + col * 600;
            SelectedObject pen(rec, CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
            SelectedObject brush(rec, CreateHatchBrush((row + col) % 6, RGB(0, 128, 0)));
            rec.SetBkColor(RGB(255, 255, 224));
            rec.Rectangle(x, y + 4, x + 120, y + 26);
            SelectedObject font(rec, CreateFontIndirect(lf));
            rec.TextOut(x + 140, y + 2, "Item " + std::to_string(row * 4 + col));
        }
    }
}

Metafile densePage() {
    MetafileRecorder rec;
    recordDensePage(rec);
    return rec.Close();
}

void BM_PlayDensePage(benchmark::State& state) {
    Metafile page = densePage();
    QImage image(PageWidth, PageHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        PainterDevice dc(&image, 300, 300);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetViewportExt(PageWidth, PageHeight);
        PlayMetaFile(dc, page);
        dc.flush();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["records"] = static_cast<double>(page.records().size());
    state.counters["bytes"] = static_cast<double>(page.bits().size());
}
BENCHMARK(BM_PlayDensePage)->Unit(benchmark::kMillisecond);

void BM_RecordDensePage(benchmark::State& state) {
    for (auto _ : state) {
        Metafile page = densePage();
        benchmark::DoNotOptimize(page.bits().data());
    }
}
BENCHMARK(BM_RecordDensePage)->Unit(benchmark::kMillisecond);

void BM_LoadDensePageFromBits(benchmark::State& state) {
    Metafile page = densePage();
    for (auto _ : state) {
        std::optional<Metafile> again = Metafile::FromBits(page.bits());
        benchmark::DoNotOptimize(again->records().size());
    }
}
BENCHMARK(BM_LoadDensePageFromBits)->Unit(benchmark::kMicrosecond);

// One-pixel lines whose ends lie far outside a small target (a window of
// 1 x 1 on a viewport of range x range): the cost must follow the target,
// not the length of the lines.
void BM_PlayFarReachingLines(benchmark::State& state) {
    const int range = static_cast<int>(state.range(0));
    MetafileRecorder rec;
    rec.SetMapMode(MM_ANISOTROPIC);
    rec.SetWindowExt(1, 1);
    rec.SetViewportExt(range, range);
    rec.Rectangle(0, 0, 1, 1);
    rec.MoveTo(1, 0);
    rec.LineTo(0, 1);
    const Metafile lines = rec.Close();
    QImage image(64, 64, QImage::Format_RGB32);
    for (auto _ : state) {
        PainterDevice dc(&image);
        PlayMetaFile(dc, lines);
        dc.flush();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PlayFarReachingLines)->Arg(64)->Arg(4096)->Arg(32767)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
