// Reading: cutting the decoded text into lines and tokens and carrying out
// the rules; and the whole read path from the file (OpenTempFile), per
// encoding.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchCases.h"
#include "platform/Platform.h"
#include "tests/support/ModelState.h"

namespace {

using benchgen::Encoding;

// Times line splitting and ParseLine alone: the decoded text is obtained before the loop, so
// reading and decoding the file stay off the clock.
void TokenizeAndParse(benchmark::State& state) {
    const int megabytes = static_cast<int>(state.range(0));
    const std::u16string& text = benchinputs::FileText(megabytes, Encoding::Sjis);
    // One token buffer serves all lines and iterations, so its allocation is not measured.
    auto tokens = std::make_unique<JwwTokens>();
    for (auto _ : state) {
        state.PauseTiming();
        // A new model each time, made with the clock stopped, keeps one run's entities out of the
        // next.
        auto jg = std::make_unique<TJGdata>();
        state.ResumeTiming();
        platform::ForEachLine(text, [&](std::u16string_view line) {
            TJGdataInspector::ParseLine(*jg, line, *tokens);
        });
        // Marks the count as used, so that the optimizer cannot treat the parse as dead work.
        benchmark::DoNotOptimize(jg->EntN);
        state.PauseTiming();
        // Torn down here while the clock is stopped; left to the end of the scope, the destructor
        // would run after ResumeTiming and be counted.
        jg.reset();
        state.ResumeTiming();
    }
    // The size reported is that of the encoded file, not of the UTF-16 text in memory, so the
    // figures compare with those of OpenTempFile.
    benchinputs::Report(state, megabytes, benchinputs::FileBytes(megabytes, Encoding::Sjis).size());
}

void OpenTempFile(benchmark::State& state, Encoding encoding) {
    const int megabytes = static_cast<int>(state.range(0));
    const std::u16string path = benchinputs::FilePath(megabytes, encoding);
    for (auto _ : state) {
        state.PauseTiming();
        auto jg = std::make_unique<TJGdata>();
        state.ResumeTiming();
        jg->OpenTempFile(path);
        benchmark::DoNotOptimize(jg->EntN);
        state.PauseTiming();
        jg.reset();
        state.ResumeTiming();
    }
    benchinputs::Report(state, megabytes, benchinputs::FileBytes(megabytes, encoding).size());
}

}  // namespace

BENCHMARK(TokenizeAndParse)->Apply(benchinputs::BySize);
BENCHMARK_CAPTURE(OpenTempFile, sjis, Encoding::Sjis)->Apply(benchinputs::BySize);
BENCHMARK_CAPTURE(OpenTempFile, utf8, Encoding::Utf8)->Apply(benchinputs::BySize);
BENCHMARK_CAPTURE(OpenTempFile, utf16, Encoding::Utf16)->Apply(benchinputs::BySize);
