// Cost of the live graph at four species after an hour: one more point at 64 points a second (a
// tick), one update of the series after a quarter of a second with the last minute or the whole
// run shown, and a redraw (update and painting) of an hour of the window's rows (one every 0,1 s)
// with markers, at the size the graph has beside the box and in the class view, with and without
// Q and K: as the timer makes it, and when the axis moved and every line is painted again; and
// saving a 1920 × 1080 picture.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>

#include "sarvel/shell/live_graph.h"

namespace {

using sarvel::shell::GraficaDirecte;

std::array<int, 4> Comptes(long long k) {
  const int a = 40 + static_cast<int>(std::lround(15 * std::sin(k / 3000.0))) + static_cast<int>(k % 5) - 2;
  return {a, 80 - a, 20 + static_cast<int>(k % 3), 30 - static_cast<int>(k % 4)};
}

const std::vector<QString> kFormules = {QStringLiteral("CO"), QStringLiteral("NO2"), QStringLiteral("CO2"),
                                        QStringLiteral("NO")};

struct RunLlarga {
  GraficaDirecte g;
  long long k = 0;

  explicit RunLlarga(double finestra) {
    g.resize(600, 450);
    g.Inicia(kFormules, GraficaDirecte::ColorsEspecies(4));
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
  RunLlarga r(GraficaDirecte::kUltims);
  for (auto _ : state) r.Tick();
  state.counters["stored"] = static_cast<double>(r.g.PuntsDesats(0).size());
}
BENCHMARK(BM_AfegeixPerTick)->Unit(benchmark::kNanosecond);

void BM_ActualitzaAfterAQuarterSecond(benchmark::State& state) {
  RunLlarga r(static_cast<double>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 16; ++i) r.Tick();
    state.ResumeTiming();
    r.g.Actualitza();
  }
  state.counters["shown"] = static_cast<double>(r.g.PuntsSerie(0));
}
BENCHMARK(BM_ActualitzaAfterAQuarterSecond)->Arg(60)->Arg(0)->Unit(benchmark::kMicrosecond);

// An hour of the window's rows, a row every 0,1 s, with Q, K and a marker every five minutes.
struct HoraDeFiles {
  GraficaDirecte g;
  int fila = 0;

  // `segons`: the run's length before the timed redraws.
  HoraDeFiles(QSize mida, double escala, bool equilibri, int segons = 3600) {
    g.resize(mida);
    g.FixaEscala(escala);
    g.Inicia(kFormules, GraficaDirecte::ColorsEspecies(4));
    g.FixaEquilibri(equilibri);
    g.Marca(30, QStringLiteral("Inici de dades"));
    while (fila <= segons * 10) {
      if (fila % 3000 == 1500) g.Marca(fila / 10.0, QStringLiteral("K = %1").arg(fila / 3000));
      Fila();
    }
    g.Actualitza();
  }
  void Fila() {
    const std::array<int, 4> n = Comptes(fila * 6LL);
    g.Afegeix(fila / 10.0, n, double(n[2]) * n[3] / (double(n[0]) * n[1]), 0.25);
    ++fila;
  }
};

// A redraw as the timer makes it, once per iteration: the rows of a quarter of a second, the
// update, the painting.
void RedrawAsTheTimer(benchmark::State& state, HoraDeFiles& h, QImage& imatge) {
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) h.Fila();
    h.g.Actualitza();
    h.g.QWidget::render(&imatge);
  }
}

void BM_RedrawAnHourOfRows(benchmark::State& state) {
  const QSize mida(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  HoraDeFiles h(mida, static_cast<double>(state.range(2)) / 100, state.range(3) != 0);
  QImage imatge(mida, QImage::Format_RGB32);
  RedrawAsTheTimer(state, h, imatge);
  state.counters["shown"] = static_cast<double>(h.g.PuntsSerie(0));
  state.counters["stored"] = static_cast<double>(h.g.PuntsDesats(0).size());
}
BENCHMARK(BM_RedrawAnHourOfRows)
    ->ArgNames({"w", "h", "scale%", "QK"})
    ->Args({870, 690, 100, 0})
    ->Args({870, 690, 100, 1})
    ->Args({1100, 820, 150, 0})
    ->Args({1100, 820, 150, 1})
    ->Unit(benchmark::kMillisecond);

// The same redraw after a minute and after an hour of the run, beside the box with Q and K: what a
// redraw costs must not grow with the run.
void BM_RedrawAfterAMinuteOrAnHour(benchmark::State& state) {
  const QSize mida(870, 690);
  HoraDeFiles h(mida, 1, true, static_cast<int>(state.range(0)) * 60);
  QImage imatge(mida, QImage::Format_RGB32);
  RedrawAsTheTimer(state, h, imatge);
  state.counters["shown"] = static_cast<double>(h.g.PuntsSerie(0));
}
BENCHMARK(BM_RedrawAfterAMinuteOrAnHour)->ArgName("minutes")->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond);

// A redraw whose time axis moved, every column cut and every line painted again: the whole run's
// axis growing a step (here it moves between the whole hour and its last 50 minutes), or "Últims
// 60 s" moving on ten seconds.
void BM_RedrawWhenTheAxisMoves(benchmark::State& state) {
  const QSize mida(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  HoraDeFiles h(mida, static_cast<double>(state.range(2)) / 100, false);
  const bool ultims = state.range(3) != 0;
  if (ultims) h.g.FixaVista(GraficaDirecte::Vista::Ultims60s);
  QImage imatge(mida, QImage::Format_RGB32);
  int k = 0;
  for (auto _ : state) {
    if (ultims) {
      state.PauseTiming();
      for (int i = 0; i < 100; ++i) h.Fila();
      state.ResumeTiming();
      h.g.Actualitza();
    } else {
      h.g.FixaFinestra(++k % 2 == 0 ? 0 : 3000);
    }
    h.g.QWidget::render(&imatge);
  }
}
BENCHMARK(BM_RedrawWhenTheAxisMoves)
    ->ArgNames({"w", "h", "scale%", "last60s"})
    ->Args({870, 690, 100, 0})
    ->Args({870, 690, 100, 1})
    ->Args({1100, 820, 150, 0})
    ->Args({1100, 820, 150, 1})
    ->Unit(benchmark::kMillisecond);

void BM_SavePng1920x1080(benchmark::State& state) {
  HoraDeFiles h(QSize(870, 690), 1, true);
  QTemporaryDir dir;
  const QString fitxer = dir.filePath(QStringLiteral("grafica.png"));
  for (auto _ : state) {
    benchmark::DoNotOptimize(h.g.Desa(fitxer, QSize(1920, 1080), QStringLiteral("CO + NO₂ ⇌ CO₂ + NO")));
  }
}
BENCHMARK(BM_SavePng1920x1080)->Unit(benchmark::kMillisecond);

}  // namespace
