// Metafile playback speed: a dense letter page at 300 dpi (ruled lines,
// hatched boxes and text, several thousand records) played into a
// 2550 x 3300 image, as every preview paint and print does; and the cost of
// recording that page.
#include "QtBenchmarkMain.h"
#include "bench/DensePage.h"
#include "platform/gdi/BrushPatterns.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/PngWriter.h"
#include "platform/gdi/RasterOps.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

using namespace gdi;

namespace {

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

// The white page fill, the most common blit: the per-pixel mix beside the
// row fill that replaced it (Arg 1), and a hatch PATCOPY over the page.
void BM_FillPage(benchmark::State& state) {
    const bool rows = state.range(0) != 0;
    const bool hatched = state.range(1) != 0;
    QImage image(PageWidth, PageHeight, QImage::Format_RGB32);
    LogBrush hatch;
    hatch.style = BS_HATCHED;
    hatch.hatch = HS_DIAGCROSS;
    const raster::PatternSource pattern =
        hatched
            ? raster::PatternSource(brushTile(hatch, RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255)))
            : raster::PatternSource(0xFFFFFFFFu);
    const raster::TernaryCode code = raster::ternaryCode(hatched ? PATCOPY : WHITENESS);
    for (auto _ : state) {
        if (rows)
            raster::combineBlit(image, image.rect(), nullptr, pattern, code, image.rect());
        else
            raster::combineBlitPerPixel(image, image.rect(), nullptr, pattern, code, image.rect());
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(std::string(hatched ? "hatch PATCOPY" : "WHITENESS") + (rows ? ", rows" : ", per pixel"));
}
BENCHMARK(BM_FillPage)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

// The played page encoded as PNG in memory: Qt's writer (all filters,
// level 6) beside ours, on the same pixels.
void BM_EncodeDensePage(benchmark::State& state) {
    const bool ours = state.range(0) != 0;
    Metafile page = densePage();
    QImage image(PageWidth, PageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        PainterDevice dc(&image, 300, 300);
        PlayMetaFile(dc, page);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        if (ours)
            writePng(image, buffer);
        else
            image.save(&buffer, "PNG");
        bytes = static_cast<std::size_t>(data.size());
    }
    state.SetLabel(ours ? "no filter, zlib level 1 in bands side by side, palette" : "QImage::save");
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeDensePage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv);
}
