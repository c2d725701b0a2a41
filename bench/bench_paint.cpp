// Cost of painting one frame of the box picture with 225 particles, at the layouts of a 1024 × 768,
// a 1920 × 1080 and a 3840 × 2160 screen, and of drawing the box itself again (done once per run
// preparation and per change of size). Two runs: A + B <-> C started with C only (about 335
// circles, all of the generic size) and H2 + I2 <-> 2 HI started half and half (the hydrogen
// drawn larger than the model has it, at least 8 pixels across at 1920 × 1080).
//
// The class view paints a frame per tick, 64 a second: a frame must stay well under 15 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include <QImage>
#include <QPainter>

#include "common/clock.h"
#include "common/layout_scale.h"
#include "common/random_source.h"
#include "common/screen_profile.h"
#include "sarvel/session/simulation.h"
#include "sarvel/shell/caja_widget.h"
#include "sarvel/shell/main_window.h"
#include "sarvel/visuals/particle_view.h"

namespace {

// A menu bar's height at the screens' sizes, pixels: what the layout's fit leaves out.
constexpr int kBarraMenus = 24;

struct Caixa {
  common::ManualClock clock{3600};
  common::RandomSource rnd{1};
  sarvel::Simulation sim;
  sarvel::shell::CajaWidget caja{sim, nullptr};

  // The screen's width and height, pixels; `hidrogen` picks H2 + I2 <-> 2 HI over A + B <-> C.
  Caixa(int ample, int alt, bool hidrogen) : sim(clock, rnd, common::ProfileForWidth(ample * 15.0)) {
    sim.CarregaFinestra(81);
    sarvel::Situacio s;
    s.reaccio = hidrogen ? "H2I2" : "ABC";
    s.percent = hidrogen ? std::vector<int>{50, 50, 0} : std::vector<int>{0, 0, 100};
    s.particules = 225;
    sim.Inicia(s);
    for (int k = 0; k < 200; ++k) {
      clock.Advance(0.015625);
      sim.Tick();
    }
    const common::LayoutFit ajust =
        common::FitLayout(ample, alt, sarvel::shell::FinestraSarvel::Extensio(kBarraMenus));
    const double vista = ajust.scale / sim.Escala();
    caja.PreparaCaixa();
    caja.FixaVista(vista, (ajust.profile ? 1.0 : sim.Escala()) * vista);
  }
};

void BM_PaintFrame(benchmark::State& state) {
  Caixa c(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  QImage imatge(c.caja.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    c.caja.render(&imatge);
    benchmark::DoNotOptimize(imatge.constBits());
  }
  state.counters["width"] = c.caja.width();
  state.counters["height"] = c.caja.height();
  state.counters["circles"] = static_cast<double>(sarvel::ParticulesDibuixades(c.sim.Motor()).size());
}
BENCHMARK(BM_PaintFrame)
    ->ArgNames({"w", "h", "H2"})
    ->ArgsProduct({{1024}, {768}, {0, 1}})
    ->ArgsProduct({{1920}, {1080}, {0, 1}})
    ->ArgsProduct({{3840}, {2160}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// One timer event of a running box as the window paints it: a tick, the comparison with the frame
// asked for last, and the painting of the region that changed. Counters: the share of the box's
// area repainted (%) and the region's rectangles.
void BM_TickAndPaintChanges(benchmark::State& state) {
  Caixa c(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  QImage imatge(c.caja.size(), QImage::Format_RGB32);
  c.caja.Segueix();
  double area = 0, rects = 0;
  long long n = 0;
  for (auto _ : state) {
    c.clock.Advance(0.015625);
    c.sim.Tick();
    c.caja.Segueix();
    const QRegion& regio = c.caja.DarreraPeticio();
    c.caja.render(&imatge, QPoint(), regio);
    benchmark::DoNotOptimize(imatge.constBits());
    for (const QRect& r : regio) area += double(r.width()) * r.height();
    rects += regio.rectCount();
    ++n;
  }
  state.counters["area%"] = n ? 100 * area / n / (double(c.caja.width()) * c.caja.height()) : 0;
  state.counters["rects"] = n ? rects / n : 0;
}
BENCHMARK(BM_TickAndPaintChanges)
    ->ArgNames({"w", "h", "H2"})
    ->ArgsProduct({{1920}, {1080}, {0, 1}})
    ->ArgsProduct({{3840}, {2160}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_DrawBox(benchmark::State& state) {
  Caixa c(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  for (auto _ : state) c.caja.PreparaCaixa();
}
BENCHMARK(BM_DrawBox)
    ->ArgNames({"w", "h"})
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

}  // namespace
