// S_EntAllp on selections of many polylines whose members are interleaved
// with one another and with other entities. Each size holds four times the
// polylines of the one before; the time should grow by the same factor (a
// good linear fit), not by its square as a scan per curve number would.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwGrowth.h"

namespace {

constexpr int kMembers = 4;  // lines per polyline
const TJwwEntAttr kLineAtt{0, 0, 1, 2, 1, 0, 0};

template <class T>
T& Put(TJGdata& d, int yn, std::vector<T>& list, int& count) {
    d.SetEntNo(yn, count);
    return jww::AppendSlot(list, count);
}

// Polylines in pairs whose members alternate (A1 B1 A2 B2 …), a circle and a
// text after every pair of members, a line outside any curve after every
// pair, and curve numbers that run against the order list.
std::unique_ptr<TJGdata> Selection(int polylines) {
    auto d = std::make_unique<TJGdata>();
    for (int pair = 0; pair < polylines / 2; ++pair) {
        const int curveA = polylines - 2 * pair;
        const int curveB = curveA - 1;
        const double y = pair * 10.0;
        for (int m = 0; m < kMembers; ++m) {
            const double x = m * 10.0;
            Put(*d, jww::kLine, d->EntLine, d->EntLineN) =
                TJwwEntLine{kLineAtt, curveA, x, y, x + 10, y};
            Put(*d, jww::kLine, d->EntLine, d->EntLineN) =
                TJwwEntLine{kLineAtt, curveB, x, y + 5, x + 10, y + 5};
            Put(*d, jww::kCircle, d->EntCirc, d->EntCircN) =
                TJwwEntCircle{TJwwEntAttr{0, 0, 2, 3, 1, 0, 0}, x, y, 2};
        }
        TJwwEntText& t = Put(*d, jww::kText, d->EntText, d->EntTextN);
        t.att = TJwwEntAttr{0, 0, 2, 2, 1, 0, 0};
        t.cn = 3;
        t.mw = t.mh = 3;
        t.x1 = 0;
        t.y1 = y;
        t.x2 = 1;
        t.fo = u"<F>";
        t.st = u"text";
        Put(*d, jww::kLine, d->EntLine, d->EntLineN) = TJwwEntLine{kLineAtt, 0, 0, y, -10, y};
    }
    return d;
}

TJGdata& CachedSelection(int polylines) {
    static std::map<int, std::unique_ptr<TJGdata>> made;
    auto& slot = made[polylines];
    if (!slot) slot = Selection(polylines);
    return *slot;
}

void PolylinesEntAllp(benchmark::State& state) {
    TJGdata& d = CachedSelection(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        d.StopJwwGaibu();
        d.S_Init();
        state.ResumeTiming();
        d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
        benchmark::DoNotOptimize(d.t_MemN);
    }
    state.counters["entities"] = d.EntN;
    state.counters["lines"] = d.t_MemN;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * d.EntN);
    state.SetComplexityN(d.EntN);
}

// The same selections through S_EntAll, for the cost of the polyline pass.
void PolylinesEntAll(benchmark::State& state) {
    TJGdata& d = CachedSelection(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        d.StopJwwGaibu();
        d.S_Init();
        state.ResumeTiming();
        d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
        benchmark::DoNotOptimize(d.t_MemN);
    }
    state.counters["entities"] = d.EntN;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * d.EntN);
    state.SetComplexityN(d.EntN);
}

void PolylineSizes(benchmark::internal::Benchmark* b) {
    for (const int polylines : {2000, 8000, 32000}) b->Arg(polylines);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

}  // namespace

BENCHMARK(PolylinesEntAllp)->Apply(PolylineSizes);
BENCHMARK(PolylinesEntAll)->Apply(PolylineSizes);
