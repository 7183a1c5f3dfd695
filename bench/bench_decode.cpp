// Decoding a whole file image into UTF-16, per encoding and size.
#include <benchmark/benchmark.h>

#include "bench/BenchCases.h"
#include "platform/Platform.h"

namespace {

using benchgen::Encoding;

void Decode(benchmark::State& state, Encoding encoding) {
    const int megabytes = static_cast<int>(state.range(0));
    const std::string& bytes = benchinputs::FileBytes(megabytes, encoding);
    std::u16string text;
    platform::TextEncoding found = platform::TextEncoding::Ansi;
    for (auto _ : state) {
        platform::DecodeTextImage(bytes, text, found);
        benchmark::DoNotOptimize(text.data());
    }
    benchinputs::Report(state, megabytes, bytes.size());
}

}  // namespace

BENCHMARK_CAPTURE(Decode, sjis, Encoding::Sjis)->Apply(benchinputs::BySize);
BENCHMARK_CAPTURE(Decode, utf8, Encoding::Utf8)->Apply(benchinputs::BySize);
BENCHMARK_CAPTURE(Decode, utf16, Encoding::Utf16)->Apply(benchinputs::BySize);
