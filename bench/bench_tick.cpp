// Cost of one simulation tick by reaction type and particle number, with the pruned partner
// search the program uses and with the direct scan it must agree with.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/clock.h"
#include "common/random_source.h"
#include "sarvel/session/simulation.h"

namespace {

struct Composition {
  const char* code;
  std::vector<int> percent;
};

// The compositions measured: each type at a start that keeps it reacting.
const Composition kCompositions[] = {
    {"ABC", {0, 0, 100}},          // pure C: the largest store, 3 x N slots
    {"A2B", {100, 0}},
    {"AB2C", {50, 50, 0}},
    {"ABCD", {50, 50, 0, 0}},
    {"PCl3Cl2", {50, 50, 0}},
};

void BM_Tick(benchmark::State& state, sarvel::Cerca cerca) {
  const Composition& c = kCompositions[state.range(0)];
  const int particles = static_cast<int>(state.range(1));
  common::ManualClock clock(3600);
  common::RandomSource rnd(1);
  sarvel::Simulation sim(clock, rnd);
  sim.CarregaFinestra(81);
  sarvel::Situacio s;
  s.reaccio = c.code;
  s.percent = c.percent;
  s.particules = particles;
  sim.Inicia(s);
  sim.MotorPerProves().FixaCerca(cerca);
  for (auto _ : state) {
    clock.Advance(0.001);
    sim.Tick();
  }
  state.SetLabel(std::string(c.code) + " slots=" + std::to_string(sim.Motor().Store().Capacity()));
  state.counters["particles"] = sim.Motor().Store().NumParticules;
}

// The quotient's line the window shows after every timer event that moved the particles: the
// quotient of the counts and its text in Catalan number format.
void BM_QuotientLine(benchmark::State& state) {
  common::ManualClock clock(3600);
  common::RandomSource rnd(1);
  sarvel::Simulation sim(clock, rnd);
  sim.CarregaFinestra(81);
  sarvel::Situacio s;
  s.reaccio = "COH2O";
  s.percent = {25, 25, 25, 25};
  sim.Inicia(s);
  for (auto _ : state) benchmark::DoNotOptimize(sim.TextQK());
}
BENCHMARK(BM_QuotientLine)->Unit(benchmark::kNanosecond);

void Arguments(benchmark::internal::Benchmark* b) {
  for (int c = 0; c < static_cast<int>(std::size(kCompositions)); ++c) {
    for (int n : {64, 100, 144, 225}) b->Args({c, n});
  }
}

BENCHMARK_CAPTURE(BM_Tick, pruned, sarvel::Cerca::Podada)->Apply(Arguments)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Tick, direct, sarvel::Cerca::Directa)->Apply(Arguments)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
