// Cost of painting one frame of the box picture with 225 particles of C in A + B <-> C (about 335
// circles), at the layout of a 1024 x 768 screen and at the layout fitted to 3840 x 2160, and of
// drawing the box itself again (done once per run preparation and per change of size).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "common/clock.h"
#include "common/random_source.h"
#include "sarvel/session/simulation.h"
#include "sarvel/shell/caja_widget.h"

namespace {

struct Caixa {
  common::ManualClock clock{3600};
  common::RandomSource rnd{1};
  sarvel::Simulation sim{clock, rnd};
  sarvel::shell::CajaWidget caja{sim, nullptr};

  explicit Caixa(double vista) {
    sim.CarregaFinestra(81);
    sim.SeleccionaReaccio("ABC");
    while (sim.NombreParticules() < 225) sim.EinesNPA();
    sim.CompoIni();
    sim.CanviCaixa(sarvel::C, "100");
    sim.Validar();
    for (int k = 0; k < 200; ++k) {
      clock.Advance(0.015625);
      sim.Tick();
    }
    caja.PreparaCaixa();
    caja.FixaVista(vista, vista);
  }
};

// The view factors of the two screens: 1 at 1024 x 768, and the layout fitted to 3840 x 2160
// (scale about 3.1 over the same model).
void BM_PaintFrame(benchmark::State& state) {
  const double vista = state.range(0) / 100.0;
  Caixa c(vista);
  QImage imatge(c.caja.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    c.caja.render(&imatge);
    benchmark::DoNotOptimize(imatge.constBits());
  }
  state.counters["width"] = c.caja.width();
  state.counters["height"] = c.caja.height();
}
BENCHMARK(BM_PaintFrame)->Arg(100)->Arg(309)->Unit(benchmark::kMillisecond);

void BM_DrawBox(benchmark::State& state) {
  const double vista = state.range(0) / 100.0;
  Caixa c(vista);
  for (auto _ : state) c.caja.PreparaCaixa();
}
BENCHMARK(BM_DrawBox)->Arg(100)->Arg(309)->Unit(benchmark::kMillisecond);

}  // namespace
