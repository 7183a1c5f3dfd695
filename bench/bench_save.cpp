// Encoding the output buffer and writing it (SaveTempFile), in code page
// 932 and in UTF-8; and the two together with re-emission, as OK runs them
// (SaveTempFileWhileSending: the lines go to the file while they are made).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/BenchCases.h"
#include "platform/Platform.h"

namespace {

// Re-emission happens once, ahead of the loop, so the measured part is only SaveTempFile working
// on the same finished buffer again and again.
void SaveTempFile(benchmark::State& state, bool utf8) {
    const int megabytes = static_cast<int>(state.range(0));
    auto jg = std::make_unique<TJGdata>(benchinputs::ReadModel(megabytes));
    jg->S_Init();
    jg->SendMem(u"hd");
    jg->S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    // True selects UTF-8 and false code page 932, as the captures below pass it.
    jg->MojiCode = utf8;
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / "k417bench-save.txt";
    const std::u16string path = platform::PathFromNative(out.string());
    for (auto _ : state) benchmark::DoNotOptimize(jg->SaveTempFile(path));
    // Removed only after the last iteration, so every save but the first meets the file of the one
    // before.
    std::filesystem::remove(out);
    state.counters["lines"] = jg->t_MemN;
    benchinputs::Report(state, megabytes,
                        benchinputs::FileBytes(megabytes, benchgen::Encoding::Sjis).size());
}

// Here the lines are made anew in each iteration, so S_Init belongs to the loop and to the
// measured time.
void EntAllWhileSaving(benchmark::State& state, bool utf8) {
    const int megabytes = static_cast<int>(state.range(0));
    auto jg = std::make_unique<TJGdata>(benchinputs::ReadModel(megabytes));
    jg->MojiCode = utf8;
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / "k417bench-sending.txt";
    const std::u16string path = platform::PathFromNative(out.string());
    for (auto _ : state) {
        jg->S_Init();
        // The callback produces the lines while the save is running; one time covers both, and the
        // two shares cannot be told apart from it.
        benchmark::DoNotOptimize(jg->SaveTempFileWhileSending(path, [&] {
            jg->SendMem(u"hd");
            jg->S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
            // Unlike SaveTempFile above, the output ends with the current layer group and layer.
            jg->S_LGrp(jg->CurLGrp);
            jg->S_Lay(jg->CurLay);
        }));
    }
    std::filesystem::remove(out);
    benchinputs::Report(state, megabytes,
                        benchinputs::FileBytes(megabytes, benchgen::Encoding::Sjis).size());
}

}  // namespace

BENCHMARK_CAPTURE(SaveTempFile, sjis, false)->Apply(benchinputs::BySize);
BENCHMARK_CAPTURE(SaveTempFile, utf8, true)->Apply(benchinputs::BySize);
// By default the library goes by the CPU time of the benchmark's own thread, which leaves out
// waiting for the disk and work done on other threads. Wall-clock time counts both.
BENCHMARK_CAPTURE(EntAllWhileSaving, sjis, false)->Apply(benchinputs::BySize)->UseRealTime();
BENCHMARK_CAPTURE(EntAllWhileSaving, utf8, true)->Apply(benchinputs::BySize)->UseRealTime();
