// The engine's page store under load: a 500-page document of mixed shapes,
// every page played into a 150-dpi image, and one of labels with four
// barcodes a page. Reports pages per second and the metafile bytes each page
// takes.
#include "engine/EngineInstance.h"
#include "engine/ViewerFrame.h"
#include "engine/include/rvdll.h"
#include "platform/gdi/PainterDevice.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Every page number here runs from 0 to 499, and the rates multiply this count by the iterations.
constexpr int kPages = 500;

// The page number varies the drawing: the shift repeats every 10 pages, the line weight every 4
// and the pattern every 7, so page 140 is the first to look like page 0 again.
void DrawMixedPage(int n) {
    const float shift = static_cast<float>(n % 10) * 0.05f;
    RVSETLINEWEIGHT(static_cast<int16_t>(1 + n % 4));
    RVDRAWBOX(0.5f, 0.5f, 8.0f, 10.5f);
    // The left ends go from 1.0 down to 4.8 and the right ends sink by at most 0.45, so the last
    // line stops at 5.25, above the rectangle that starts at 5.5.
    for (int i = 0; i < 20; ++i)
        RVDRAWLINE(0.75f, 1.0f + 0.2f * i, 7.75f, 1.0f + 0.2f * i + shift);
    // Gives -1 to 5: page 0 passes -1 and page 6 passes 5.
    RVSETPATTERN(static_cast<int16_t>(n % 7 - 1));
    RVFILLRECTANGLE(1.0f + shift, 5.5f, 3.0f, 7.0f);
    RVFILLCIRCLE(5.0f, 6.25f, 0.75f, 1.0f, 30.0f, 300.0f);
    RVDRAWCIRCLE(7.0f, 6.25f, 0.5f, 0.8f, 0.0f, 360.0f);
    const float triangle[] = {1.0f, 9.5f, 2.0f + shift, 8.0f, 3.0f, 9.5f};
    // The count is in points, not floats: six values make three x, y pairs.
    RVFILLPOLYGON(triangle, 3);
    RVDRAWTHREEDBAR(4.0f, 9.8f, 0.8f, 1.5f + shift, 45.0f);
    RVDRAWTHREEDPIE(6.5f, 8.5f, 1.0f, 0.5f, 20.0f, 250.0f);
}

// Leaves the instance open so that the caller can read or play its pages; the caller ends it with
// RVEXITINSTANCE.
void BuildDocument() {
    RVINITINSTANCE(0, "Benchmark");
    for (int n = 0; n < kPages; ++n) {
        RVADDPAGE("", "Page", 8.5f, 11.0f, 300, 0);
        DrawMixedPage(n);
    }
    // No further RVADDPAGE follows the last page, so it is closed here, before a caller uses the
    // recordings.
    CurrentInstance()->ClosePage();
}

void BM_BuildDocument(benchmark::State& state) {
    for (auto _ : state)
        BuildDocument();
    // Summed after the timed loop, so the walk over the pages costs the measurement nothing.
    std::size_t bytes = 0;
    for (const CDocPage& page : CurrentInstance()->m_pageStore.m_pages)
        bytes += page.m_recording->bits().size();
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(kPages) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["bytes/page"] = static_cast<double>(bytes) / kPages;
    RVEXITINSTANCE();
}
BENCHMARK(BM_BuildDocument)->Unit(benchmark::kMillisecond);

void BM_PlayDocumentAt150Dpi(benchmark::State& state) {
    // Built before the loop, so that only playing is timed.
    BuildDocument();
    // 8.5 x 150 = 1275 and 11 x 150 = 1650 pixels.
    QImage image(1275, 1650, QImage::Format_RGB32);
    CViewerFrame& frame = *CurrentInstance();
    for (auto _ : state) {
        for (std::size_t n = 0; n < frame.m_pageStore.m_pages.size(); ++n) {
            image.fill(Qt::white);
            // Made anew for each page and gone at the end of the loop body, before the next page's
            // fill touches the image.
            gdi::PainterDevice dc(&image, 150, 150);
            frame.PlayPage(n, dc, gdi::Rect{0, 0, 1275, 1650});
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(kPages) * state.iterations(), benchmark::Counter::kIsRate);
    RVEXITINSTANCE();
}
BENCHMARK(BM_PlayDocumentAt150Dpi)->Unit(benchmark::kMillisecond);

// A shipping label a page, as a merge makes them: each page's own data in a
// Code 128, an EAN-13, a QR Code and a Data Matrix.
void BM_BarcodeLabels(benchmark::State& state) {
    RVINITINSTANCE(0, "Benchmark");
    for (auto _ : state) {
        for (int n = 0; n < kPages; ++n) {
            RVADDPAGE("", "Label", 4.0f, 6.0f, 300, 0);
            // Starting at 100000 keeps the number at six digits, 100000 to 100499.
            const std::string number = std::to_string(100000 + n);
            RVDRAWBARCODE(0.25f, 0.25f, 3.5f, 0.8f, RV_BARCODE_CODE128, ("PARCEL-" + number).c_str(),
                          RV_BARCODE_TEXT | RV_BARCODE_QUIET_ZONES);
            // Six fixed digits and six of the number make 12, an EAN-13 without its check digit.
            RVDRAWBARCODE(0.25f, 1.25f, 2.0f, 0.8f, RV_BARCODE_EAN13, ("590123" + number).c_str(), 0);
            const std::string payload = "https://example.org/track?parcel=" + number + "&to=Berlin";
            RVDRAWBARCODE(0.25f, 2.5f, 1.5f, 1.5f, RV_BARCODE_QRCODE, payload.c_str(),
                          RV_BARCODE_QUIET_ZONES);
            RVDRAWBARCODE(2.25f, 2.5f, 1.5f, 1.5f, RV_BARCODE_DATAMATRIX, payload.c_str(), 0);
        }
        CurrentInstance()->ClosePage();
    }
    std::size_t bytes = 0;
    for (const CDocPage& page : CurrentInstance()->m_pageStore.m_pages)
        bytes += page.m_recording->bits().size();
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(kPages) * state.iterations(), benchmark::Counter::kIsRate);
    // The instance is opened once, outside the loop, so the divisor is the store's own page count
    // and not kPages.
    state.counters["bytes/page"] =
        static_cast<double>(bytes) / static_cast<double>(CurrentInstance()->m_pageStore.m_pages.size());
    RVEXITINSTANCE();
}
BENCHMARK(BM_BarcodeLabels)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A platform already set in the environment wins; this must run before the application object,
    // which reads it.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
