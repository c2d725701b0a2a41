// Cost of the live graph at four species after an hour at 64 points a second: one more point (a
// tick), one update of the series (about 16 new points, the timer's quarter second) with the last
// five minutes or the whole run shown, and painting the graph at the size it has beside the box.
#include <benchmark/benchmark.h>

#include <cmath>

#include "sarvel/shell/live_graph.h"

namespace {

using sarvel::shell::GraficaDirecte;

std::array<int, 4> Comptes(long long k) {
  const int a = 40 + static_cast<int>(std::lround(15 * std::sin(k / 3000.0))) + static_cast<int>(k % 5) - 2;
  return {a, 80 - a, 20 + static_cast<int>(k % 3), 30 - static_cast<int>(k % 4)};
}

struct RunLlarga {
  GraficaDirecte g;
  long long k = 0;

  explicit RunLlarga(double finestra) {
    g.resize(600, 450);
    g.Inicia({QStringLiteral("CO"), QStringLiteral("NO2"), QStringLiteral("CO2"), QStringLiteral("NO")},
             GraficaDirecte::ColorsEspecies(4));
    g.FixaFinestra(finestra);
    for (; k < 3600LL * 64; ++k) g.Afegeix(k / 64.0, Comptes(k));
    g.Actualitza();
  }
  void Tick() {
    g.Afegeix(k / 64.0, Comptes(k));
    ++k;
  }
};

void BM_AfegeixPerTick(benchmark::State& state) {
  RunLlarga r(GraficaDirecte::kFinestraPredet);
  for (auto _ : state) r.Tick();
  state.counters["stored"] = static_cast<double>(r.g.PuntsDesats(0).size());
}
BENCHMARK(BM_AfegeixPerTick)->Unit(benchmark::kNanosecond);

void BM_ActualitzaAfterAQuarterSecond(benchmark::State& state) {
  RunLlarga r(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 16; ++i) r.Tick();
    state.ResumeTiming();
    r.g.Actualitza();
  }
  state.counters["shown"] = static_cast<double>(r.g.PuntsSerie(0));
}
BENCHMARK(BM_ActualitzaAfterAQuarterSecond)->Arg(300)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_PaintAfterUpdate(benchmark::State& state) {
  RunLlarga r(GraficaDirecte::kFinestraPredet);
  r.g.Marca(r.k / 64.0 - 30, QStringLiteral("K = 0,4"));
  for (auto _ : state) {
    for (int i = 0; i < 16; ++i) r.Tick();
    benchmark::DoNotOptimize(r.g.Imatge());
  }
}
BENCHMARK(BM_PaintAfterUpdate)->Unit(benchmark::kMillisecond);

}  // namespace
