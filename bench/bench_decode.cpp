// Decoding a whole file image into UTF-16, per encoding and size; and the
// way the reader takes it: decoded a piece at a time and cut into lines.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/BenchCases.h"
#include "platform/Platform.h"

namespace {

using benchgen::Encoding;

// The file image is fetched before the timed loop, so only the decoding is measured, not the
// making or loading of the input.
void Decode(benchmark::State& state, Encoding encoding) {
    const int megabytes = static_cast<int>(state.range(0));
    const std::string& bytes = benchinputs::FileBytes(megabytes, encoding);
    // Kept outside the loop, so any capacity the string retains can serve the next round.
    std::u16string text;
    platform::TextEncoding found = platform::TextEncoding::Ansi;
    for (auto _ : state) {
        platform::DecodeTextImage(bytes, text, found);
        benchmark::DoNotOptimize(text.data());
    }
    // The size argument and the real length are both passed because they can differ: an ASCII
    // digit takes one byte in Shift-JIS but two in UTF-16.
    benchinputs::Report(state, megabytes, bytes.size());
}

void ImageLines(benchmark::State& state, Encoding encoding) {
    const int megabytes = static_cast<int>(state.range(0));
    const std::string& bytes = benchinputs::FileBytes(megabytes, encoding);
    platform::TextEncoding found = platform::TextEncoding::Ansi;
    for (auto _ : state) {
        // Starts from zero each round, so the sum covers one pass; summing the lengths uses every
        // line without copying it.
        std::size_t units = 0;
        platform::ForEachImageLine(bytes, found, [&](std::u16string_view line) { units += line.size(); });
        benchmark::DoNotOptimize(units);
    }
    benchinputs::Report(state, megabytes, bytes.size());
}

}  // namespace

// BySize must supply the argument that state.range(0) reads; the middle name labels the case, as
// in Decode/sjis.
BENCHMARK_CAPTURE(Decode, sjis, Encoding::Sjis)->Apply(benchinputs::BySize);
BENCHMARK_CAPTURE(Decode, utf8, Encoding::Utf8)->Apply(benchinputs::BySize);
BENCHMARK_CAPTURE(Decode, utf16, Encoding::Utf16)->Apply(benchinputs::BySize);
BENCHMARK_CAPTURE(ImageLines, sjis, Encoding::Sjis)->Apply(benchinputs::BySize);
BENCHMARK_CAPTURE(ImageLines, utf8, Encoding::Utf8)->Apply(benchinputs::BySize);
BENCHMARK_CAPTURE(ImageLines, utf16, Encoding::Utf16)->Apply(benchinputs::BySize);
