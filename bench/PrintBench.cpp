// A mail-merge style print run: 1,000 pages of one templated page with 30
// filled data fields and a merged form metafile, each page printed as its own
// PDF job through the default-printer path. Reports pages per second and the
// process's peak resident memory.
#include "engine/EngineInstance.h"
#include "engine/include/rvdll.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/ui/QtServices.h"
#include "platform/ui/Services.h"
#include "tests/engine_print/EngineFiles.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int kPages = 1000;
constexpr int kFields = 30;

// Writes the font list, the template that refers to it and the form metafile into dir; the run
// later opens the last two by bare name.
void WriteInputs(const std::filesystem::path& dir) {
    using namespace enginefiles;
    WriteFile(dir / "BENCH.TFL", FontListBytes({FontRecord{"Liberation Sans", "Body"}}));
    std::vector<FieldRecord> fields(kFields);
    for (int i = 0; i < kFields; ++i) {
        // Ids count from F1, in step with the field numbers from 1 to kFields used when the pages
        // are filled.
        fields[i].id = "F" + std::to_string(i + 1);
        fields[i].text = "sample";
        // Each field is 60 units high on a 90-unit pitch, which places it between two form rules:
        // field 0 spans 300 to 360, between the rules at 280 and 370.
        fields[i].y1 = static_cast<std::int16_t>(300 + 90 * i);
        fields[i].y2 = static_cast<std::int16_t>(360 + 90 * i);
    }
    WriteFile(dir / "bench.tf", TemplateBytes("C:\\FORMS\\BENCH.TFL", fields));

    gdi::MetafileRecorder form;
    form.SetWindowOrg(0, 0);
    form.SetWindowExt(2550, 3300);
    // One rule more than there are fields, so the last field is closed off below as well.
    for (int row = 0; row <= kFields; ++row) {
        form.MoveTo(250, 280 + 90 * row);
        form.LineTo(2300, 280 + 90 * row);
    }
    form.TextOut(250, 100, "STATEMENT");
    form.Close().CopyTo((dir / "bench.wmf").string());
}

// The run: kPages pages, then RVPRINTONLY, which returns once every job is
// with the printer (for CUPS: accepted by the scheduler).
void PrintRun(benchmark::State& state) {
    for (auto _ : state) {
        RVINITINSTANCE(0, "Run");
        RVSETPRINTDIALOG(0);
        for (int page = 0; page < kPages; ++page) {
            RVADDPAGE("bench.tf", "Statement", 8.5f, 11.0f, 300, 0);
            RVMERGETSWFORM("bench.wmf");
            for (int field = 1; field <= kFields; ++field) {
                const std::string value = "Row " + std::to_string(field) + " of page " + std::to_string(page);
                RVFILLFIELDNUMBER(static_cast<int16_t>(field), value.c_str());
            }
        }
        RVPRINTONLY();
        RVEXITINSTANCE();
    }
}

void ReportRate(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(kPages) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
void BM_PrintTemplatedRun(benchmark::State& state) {
    QTemporaryDir dir;
    WriteInputs(dir.path().toStdString());
    QDir::setCurrent(dir.path());
    qputenv("TESSERA_PRINT_TO_PDF", (dir.path() + "/job-%d.pdf").toUtf8());
    PrintRun(state);
    ReportRate(state);
}
BENCHMARK(BM_PrintTemplatedRun)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The same run on the default CUPS printer (bench/print_cups.sh gives it a
// private scheduler with a raw queue on /dev/null); skipped without one.
void PrintThroughCups(benchmark::State& state) {
    qunsetenv("TESSERA_PRINT_TO_PDF");
    if (!ui::services().GetDefaultPrinter()) {
        state.SkipWithError("no default printer");
        return;
    }
    QTemporaryDir dir;
    WriteInputs(dir.path().toStdString());
    QDir::setCurrent(dir.path());
    PrintRun(state);
    ReportRate(state);
}
void BM_PrintTemplatedRunThroughCups(benchmark::State& state) {
    PrintThroughCups(state);
}
BENCHMARK(BM_PrintTemplatedRunThroughCups)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Each job made on its own by Qt's printer device, as before print runs: the
// figure to compare with.
class JobByJobServices : public ui::QtServices {
public:
    std::unique_ptr<ui::PrintRun> StartPrintRun(const ui::PrinterSettings& settings) override {
        return ui::Services::StartPrintRun(settings);
    }
};
void BM_PrintTemplatedRunThroughCupsJobByJob(benchmark::State& state) {
    std::unique_ptr<ui::Services> previous = ui::setServices(std::make_unique<JobByJobServices>());
    PrintThroughCups(state);
    ui::setServices(std::move(previous));
}
BENCHMARK(BM_PrintTemplatedRunThroughCupsJobByJob)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
