// What a keystroke in a range box costs once the list of sizes follows every
// edit: reading the 60 boxes, the recount, the counts and the summary, and
// the list's rows. The list asks for the rows in sight only; the cases with
// every row and with a sorted list show what that saves, and what keeping a
// sort by 変換先 or 理由 costs.
#include <benchmark/benchmark.h>

#include "app/CountText.h"
#include "app/PreviewSummary.h"
#include "app/RangePresets.h"
#include "app/SizeList.h"
#include "bench/BenchInputs.h"

namespace {

constexpr int kTexts = 1000000;
constexpr int kSizes = 100000;
constexpr int kRowsInSight = 40;

enum class Rows { InSight, Every, SortedByType, SortedByReason };

void Keystroke(benchmark::State& state, Rows rows) {
    const TJGdata& jg = benchinputs::SizesModel(kTexts, kSizes);
    const TSizeCensus census = TakeCensus(jg);
    RangeTexts texts = MidpointPreset(jg);
    int JWCset[10] = {};
    JWCset[2] = 1;
    TCensusCount count;
    std::vector<int> order(census.sizes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Type 3's upper width bound as typed, one keystroke after another.
    const int typed = BoundIndex({RangeKind::Width, 3, true});
    const std::u16string base = texts[typed];
    std::size_t characters = 0;
    int round = 0;
    for (auto _ : state) {
        texts[typed] = base + (round++ % 2 ? u"1" : u"");
        const TBoundCheck check = CheckRangeTexts(texts);
        CountTypes(census, RangesAsRead(texts), JWCset, count);
        std::u16string window = BoundTroubleText(check, texts);
        if (window.empty()) window = PreviewSummaryText(census, count.report);
        for (int k = 1; k <= 10; ++k) window += CountText(count.report.perType[k]);
        window += SizeTotalsText(census, count);
        if (rows == Rows::SortedByType) order = SizeListOrder(census, count, SizeColumn::Type, false);
        if (rows == Rows::SortedByReason) order = SizeListOrder(census, count, SizeColumn::Reason, false);
        const int shown = rows == Rows::Every ? static_cast<int>(order.size()) : kRowsInSight;
        for (int row = 0; row < shown; ++row)
            for (int column = 0; column < kSizeColumns; ++column)
                characters += SizeCellText(census, count, order[row], static_cast<SizeColumn>(column)).size();
        benchmark::DoNotOptimize(window.data());
    }
    benchmark::DoNotOptimize(characters);
    state.counters["sizes"] = static_cast<double>(census.sizes.size());
    state.counters["texts"] = static_cast<double>(census.arbitraryTexts);
    state.counters["converted"] = static_cast<double>(count.report.converted);
}

}  // namespace

BENCHMARK_CAPTURE(Keystroke, RowsInSight, Rows::InSight)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, EveryRow, Rows::Every)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, SortedByType, Rows::SortedByType)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, SortedByReason, Rows::SortedByReason)->Unit(benchmark::kMillisecond);
