// Painting a dense page at printer resolution: thousands of lines, hatched
// rectangles and text into a 2550 x 3300 image.
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PainterDevice.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace {

void drawDensePage(gdi::DeviceContext& dc, int rows) {
    using namespace gdi;
    LogFont font;
    font.height = -42;
    font.faceName = "Arial";
    // The font is selected once for the whole page, while pens and brushes below are made and
    // released row by row, so object turnover is part of the cost.
    SelectedObject selectedFont(dc, CreateFontIndirect(font));
    dc.SetBkMode(TRANSPARENT);
    for (int row = 0; row < rows; ++row) {
        // Multiplication and remainder bind before the addition, so y wraps within the page: row
        // 104 gives 100 + 3120 % 3100 = 120. With more than 104 rows, later ones overprint the
        // earlier ones.
        const int y = 100 + row * 30 % 3100;
        {
            SelectedObject pen(dc, CreatePen(PS_SOLID, row % 3, RGB(row % 256, 0, 0)));
            dc.MoveTo(100, y);
            dc.LineTo(2450, y);
            // The vertical line moves 20 pixels a row and is back at x = 100 on row 115.
            dc.MoveTo(100 + row * 20 % 2300, 100);
            dc.LineTo(100 + row * 20 % 2300, 3200);
        }
        if (row % 4 == 0) {
            // Division comes first, so successive boxes step through the six hatches: row 28 gives
            // 7 % 6 = 1. Opaque and transparent backgrounds alternate from box to box.
            SelectedObject brush(dc, CreateHatchBrush(row / 4 % 6, RGB(0, 0, 200)));
            dc.SetBkMode(row % 8 == 0 ? OPAQUE : TRANSPARENT);
            dc.Rectangle(150, y, 900, y + 28);
            // Restores the mode for the text below, which would otherwise fill its background
            // after an opaque box.
            dc.SetBkMode(TRANSPARENT);
        }
        dc.TextOut(1000, y, "Item " + std::to_string(row) + " Quantity 12 Price 1,234.50");
    }
}

void BM_DensePageIntoImage(benchmark::State& state) {
    QImage page(2550, 3300, QImage::Format_RGB32);
    for (auto _ : state) {
        page.fill(Qt::white);
        gdi::PainterDevice dc(&page, 300, 300);
        drawDensePage(dc, static_cast<int>(state.range(0)));
        // Finishes pending painting inside the timed loop, before the pixels are read.
        dc.flush();
        benchmark::DoNotOptimize(page.constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DensePageIntoImage)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The page is not cleared between iterations: XOR drawing undoes itself when repeated, so a second
// identical pass restores the pixels of the first.
void BM_XorFeedbackFrames(benchmark::State& state) {
    QImage page(2550, 3300, QImage::Format_RGB32);
    page.fill(Qt::white);
    gdi::PainterDevice dc(&page, 300, 300);
    dc.SetROP2(gdi::R2_XORPEN);
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            dc.MoveTo(100 + i, 100);
            dc.LineTo(2000 + i, 100);
            dc.LineTo(2000 + i, 3000);
            // PatBlt carries its own raster operation, so PATINVERT is given here although the pen
            // mode is already XOR.
            dc.PatBlt(100 + i * 10, 200, 400, 12, gdi::PATINVERT);
        }
    }
}
BENCHMARK(BM_XorFeedbackFrames)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
