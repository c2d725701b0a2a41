// Cost of disturbing a run by hand, at the largest particle number the menus offer: adding 50
// particles of one species (free places searched, the store laid out again), removing 50, and a
// volume change (every particle moved, the circles projected).
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "common/clock.h"
#include "common/random_source.h"
#include "sarvel/session/simulation.h"

namespace {

struct Run {
  common::ManualClock clock{3600};
  common::RandomSource rnd{1};
  sarvel::Simulation sim{clock, rnd};

  Run(const char* code, std::vector<int> percent) {
    sim.CarregaFinestra(81);
    sarvel::Situacio s;
    s.reaccio = code;
    s.percent = std::move(percent);
    s.particules = 225;
    sim.Inicia(s);
    for (int k = 0; k < 64; ++k) {
      clock.Advance(1 / 64.0);
      sim.Tick();
    }
  }
};

// One addition of 50 and one removal of 50 per iteration, so the box does not fill up.
void BM_Add50Remove50(benchmark::State& state) {
  Run r("PCl3Cl2", {50, 50, 0});
  for (auto _ : state) {
    r.sim.CanviQuantitat(sarvel::C, 50);
    r.sim.CanviQuantitat(sarvel::C, -50);
  }
  state.counters["particles"] = r.sim.Motor().ParticulesVives();
}
BENCHMARK(BM_Add50Remove50)->Unit(benchmark::kMicrosecond);

// Halving and restoring the volume per iteration.
void BM_VolumeHalvedAndRestored(benchmark::State& state) {
  Run r("N2O4", {100, 0});
  for (auto _ : state) {
    r.sim.CanviVolum(0.5);
    r.sim.CanviVolum(1);
  }
  state.counters["particles"] = r.sim.Motor().ParticulesVives();
}
BENCHMARK(BM_VolumeHalvedAndRestored)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
