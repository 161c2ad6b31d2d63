// The code generator over large forms, and the number formatter it calls for
// every coordinate.
#include "designer/codegen/CodeGenerator.h"
#include "designer/codegen/NumberText.h"
#include "designer/document/DesignDoc.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A form of `count` objects cycling through the four kinds, every fourth one
// repeated, the way a filled-in table looks.
void FillForm(CDesignDoc& doc, int count) {
    // The form gets a font before any object is appended.
    doc.addDefaultFont();
    for (int i = 0; i < count; ++i) {
        auto object = std::make_unique<CFormObject>();
        object->m_kind = static_cast<std::int16_t>(i % 4);
        // The multiplier scatters objects while the modulus keeps them on the page: i = 60 gives
        // 100 + 2220 % 2000 = 320. The largest right edge is 2099 + 300 = 2399, so the narrowing
        // to 16 bits loses nothing.
        const auto x = static_cast<std::int16_t>(100 + (i * 37) % 2000);
        const auto y = static_cast<std::int16_t>(100 + (i * 53) % 3000);
        object->m_rect = {x, y, static_cast<std::int16_t>(x + 300), static_cast<std::int16_t>(y + 60)};
        object->m_text = object->m_kind == KIND_BITMAP ? "C:\\forms\\logo.bmp" : "Invoice total \"net\"";
        object->m_id = "OBJECT";
        // The same i % 4 picks the kind, so the repeated objects are all of kind 0.
        object->m_repeats = i % 4 == 0 ? 5 : 0;
        object->m_repeatOffsetY = 60;
        doc.appendObject(std::move(object));
    }
}

void BM_GenerateFunctionCode(benchmark::State& state) {
    CDesignDoc doc;
    FillForm(doc, static_cast<int>(state.range(0)));
    doc.codeOptions().m_useForLoop = 0; // unrolled: the most text
    for (auto _ : state) {
        benchmark::DoNotOptimize(codegen::GenerateCode(doc));
    }
    // Items are form objects, not generator calls, so the rates for 100 and 2000 objects can be
    // compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GenerateFunctionCode)->Arg(100)->Arg(2000);

void BM_GenerateControlCode(benchmark::State& state) {
    CDesignDoc doc;
    FillForm(doc, static_cast<int>(state.range(0)));
    doc.codeOptions().m_optionBits =
        CODE_VISUAL_BASIC | CODE_VBX_INTERFACE | CODE_ADD_COMMENTS | CODE_ADD_LINE_FEEDS;
    for (auto _ : state) {
        benchmark::DoNotOptimize(codegen::GenerateCode(doc));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GenerateControlCode)->Arg(2000);

// The value starts at -0.25 and rises by 1/300 per call, so the formatter sees negative numbers,
// values near zero and then growing positive ones instead of one constant input.
void BM_NumberText(benchmark::State& state) {
    double value = -75.0 / 300.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(codegen::NumberText(value, 3));
        value += 1.0 / 300.0;
    }
}
BENCHMARK(BM_NumberText);

} // namespace

BENCHMARK_MAIN();
