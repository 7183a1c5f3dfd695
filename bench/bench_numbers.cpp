// The number helpers on the numbers a host file carries: every token of a
// generated file that reads as a number, and the doubles they give. The
// reader calls TextToFloat and the writer FloatToText once per field, so
// these two set the pace of both. Those numbers take the helpers' quick
// ways; NumberScientificTextToFloat times the general reading on them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchCases.h"
#include "common/MyFunc.h"
#include "platform/Platform.h"

namespace {

struct HostNumbers {
    std::vector<std::u16string> texts;
    std::vector<double> values;
    std::vector<int> integers;
    // The same numbers as digits and a power of ten ("384965226802743E-10"),
    // a form only the general reading takes.
    std::vector<std::u16string> scientific;
};

std::u16string Scientific(const std::u16string& text) {
    const std::size_t point = text.find(u'.');
    if (point == std::u16string::npos) return text + u"E0";
    const std::u16string fraction = text.substr(point + 1);
    return text.substr(0, point) + fraction + u"E-" + IntToText(static_cast<int>(fraction.size()));
}

bool LooksNumeric(const std::u16string& token) {
    if (token.empty()) return false;
    const char16_t c = token[0];
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
}

const HostNumbers& Numbers() {
    static const HostNumbers numbers = [] {
        HostNumbers n;
        benchgen::Stop stop;
        stop.sjisBytes = 2 * 1000 * 1000;
        const std::string bytes = benchgen::GenerateBytes(417, stop, benchgen::Encoding::Sjis);
        std::u16string text;
        platform::TextEncoding found = platform::TextEncoding::Ansi;
        platform::DecodeTextImage(bytes, text, found);
        platform::ForEachLine(text, [&](std::u16string_view line) {
            std::size_t start = 0;
            while (start < line.size()) {
                std::size_t end = line.find(u' ', start);
                if (end == std::u16string_view::npos) end = line.size();
                std::u16string token(line.substr(start, end - start));
                if (LooksNumeric(token)) {
                    n.values.push_back(TextToFloat(token));
                    n.integers.push_back(static_cast<int>(n.values.back()));
                    n.scientific.push_back(Scientific(token));
                    n.texts.push_back(std::move(token));
                }
                start = end + 1;
            }
        });
        return n;
    }();
    return numbers;
}

void NumberTextToFloat(benchmark::State& state) {
    const HostNumbers& n = Numbers();
    for (auto _ : state)
        for (const std::u16string& t : n.texts) benchmark::DoNotOptimize(TextToFloat(t));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n.texts.size()));
}

void NumberScientificTextToFloat(benchmark::State& state) {
    const HostNumbers& n = Numbers();
    for (auto _ : state)
        for (const std::u16string& t : n.scientific) benchmark::DoNotOptimize(TextToFloat(t));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n.scientific.size()));
}

void NumberFloatToText(benchmark::State& state) {
    const HostNumbers& n = Numbers();
    for (auto _ : state)
        for (const double v : n.values) benchmark::DoNotOptimize(FloatToText(v));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n.values.size()));
}

// As the writer uses it: appended to a line that is reused.
void NumberAppendFloatText(benchmark::State& state) {
    const HostNumbers& n = Numbers();
    std::u16string line;
    for (auto _ : state) {
        for (const double v : n.values) {
            line.clear();
            AppendFloatText(line, v);
        }
        benchmark::DoNotOptimize(line.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n.values.size()));
}

// Midpoints of neighbouring numbers, as convert --midpoint writes them: most
// are no short decimal any more.
void NumberMidpointToText(benchmark::State& state) {
    const HostNumbers& n = Numbers();
    std::vector<double> midpoints;
    for (std::size_t i = 1; i < n.values.size(); ++i) midpoints.push_back((n.values[i - 1] + n.values[i]) / 2);
    std::u16string line;
    for (auto _ : state) {
        for (const double v : midpoints) {
            line.clear();
            AppendFloatText(line, v);
        }
        benchmark::DoNotOptimize(line.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * midpoints.size()));
}

void NumberIntToText(benchmark::State& state) {
    const HostNumbers& n = Numbers();
    for (auto _ : state)
        for (const int v : n.integers) benchmark::DoNotOptimize(IntToText(v));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n.integers.size()));
}

}  // namespace

BENCHMARK(NumberTextToFloat)->Unit(benchmark::kMillisecond);
BENCHMARK(NumberScientificTextToFloat)->Unit(benchmark::kMillisecond);
BENCHMARK(NumberFloatToText)->Unit(benchmark::kMillisecond);
BENCHMARK(NumberAppendFloatText)->Unit(benchmark::kMillisecond);
BENCHMARK(NumberMidpointToText)->Unit(benchmark::kMillisecond);
BENCHMARK(NumberIntToText)->Unit(benchmark::kMillisecond);
