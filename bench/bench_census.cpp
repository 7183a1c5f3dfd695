// The preview's census: built once per file, then recounted after every edit
// of a range, so typing must never wait for it.
#include <benchmark/benchmark.h>

#include "app/SizeCensus.h"
#include "bench/BenchInputs.h"

namespace {

void Census(benchmark::State& state) {
    const TJGdata& jg = benchinputs::TextsModel(static_cast<int>(state.range(0)));
    std::size_t sizes = 0;
    for (auto _ : state) {
        const TSizeCensus census = TakeCensus(jg);
        sizes = census.sizes.size();
        benchmark::DoNotOptimize(census.sizes.data());
    }
    state.counters["sizes"] = static_cast<double>(sizes);
}

void Recount(benchmark::State& state) {
    const TJGdata& jg = benchinputs::TextsModel(static_cast<int>(state.range(0)));
    const TSizeCensus census = TakeCensus(jg);
    TRanges JWWset;
    benchinputs::MidpointRanges(jg, JWWset);
    int JWCset[10] = {};
    TCensusCount count;
    int round = 0;
    for (auto _ : state) {
        // Each round as after a tick: the colour condition changes.
        JWCset[round++ % 10] ^= 1;
        CountTypes(census, JWWset, JWCset, count);
        benchmark::DoNotOptimize(count.report.converted);
    }
    state.counters["sizes"] = static_cast<double>(census.sizes.size());
}

}  // namespace

BENCHMARK(Census)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(Recount)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
