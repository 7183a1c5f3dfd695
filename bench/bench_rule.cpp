// The conversion rule over every stored text, with the midpoint ranges.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/TextTypeRule.h"
#include "bench/BenchCases.h"

namespace {

void AssignTextTypesMidpoint(benchmark::State& state) {
    const int megabytes = static_cast<int>(state.range(0));
    const TJGdata& read = benchinputs::ReadModel(megabytes);
    TRanges JWWset;
    const int JWCset[10] = {};
    benchinputs::MidpointRanges(read, JWWset);
    for (auto _ : state) {
        // The rule changes the texts in place: each run starts from the read model.
        state.PauseTiming();
        auto jg = std::make_unique<TJGdata>(read);
        state.ResumeTiming();
        const TextTypeReport report = AssignTextTypes(*jg, JWWset, JWCset);
        benchmark::DoNotOptimize(report.converted);
        state.PauseTiming();
        jg.reset();
        state.ResumeTiming();
    }
    state.counters["texts"] = read.EntTextN;
    benchinputs::Report(state, megabytes,
                        benchinputs::FileBytes(megabytes, benchgen::Encoding::Sjis).size());
}

}  // namespace

BENCHMARK(AssignTextTypesMidpoint)->Apply(benchinputs::BySize);
