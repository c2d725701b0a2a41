// One tick of the launcher's gas at the benchmark's largest population, 400 particles, against
// the 70 ms per tick the benchmark allows.
#include <benchmark/benchmark.h>

#include "common/clock.h"
#include "common/random_source.h"
#include "lumbra/gas_box.h"

namespace {

void BM_GasBoxTick(benchmark::State& state) {
  common::SystemClock clock;
  common::RandomSource rnd(1);
  lumbra::GasBox gas(lumbra::GasBox::Tipus::Benchmark, clock, rnd);
  gas.Configura(6000, 6000, 6000, 256, 1500, 1500, 0, 0, 0);
  gas.Create(static_cast<int>(state.range(0)));
  for (auto _ : state) gas.Tick();
}
BENCHMARK(BM_GasBoxTick)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
