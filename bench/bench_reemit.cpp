// Re-emission of the whole stored selection into the output buffer, as OK
// does it (every override off).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchCases.h"

namespace {

void EntAll(benchmark::State& state) {
    const int megabytes = static_cast<int>(state.range(0));
    auto jg = std::make_unique<TJGdata>(benchinputs::ReadModel(megabytes));
    for (auto _ : state) {
        state.PauseTiming();
        jg->StopJwwGaibu();  // an empty buffer for every run
        jg->S_Init();
        state.ResumeTiming();
        jg->SendMem(u"hd");
        jg->S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
        jg->S_LGrp(jg->CurLGrp);
        jg->S_Lay(jg->CurLay);
        benchmark::DoNotOptimize(jg->t_MemN);
    }
    state.counters["entities"] = jg->EntN;
    state.counters["lines"] = jg->t_MemN;
    benchinputs::Report(state, megabytes,
                        benchinputs::FileBytes(megabytes, benchgen::Encoding::Sjis).size());
}

}  // namespace

BENCHMARK(EntAll)->Apply(benchinputs::BySize);
