// What every stage benchmark shares: the sizes it runs at and the figures
// it reports.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "bench/BenchInputs.h"

namespace benchinputs {

// Runs a case at every size, in milliseconds, with a linear growth fit over
// the sizes: a stage that grows faster than the file shows a poor fit.
inline void BySize(benchmark::internal::Benchmark* b) {
    for (const int megabytes : kSizesMB) b->Arg(megabytes);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

// Bytes of the input file per second, and the size for the growth fit.
inline void Report(benchmark::State& state, int megabytes, std::size_t fileBytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fileBytes));
    state.SetComplexityN(megabytes);
}

}  // namespace benchinputs
