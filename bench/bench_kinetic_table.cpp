// Cost of one more row of the kinetic table when it already holds 1000 rows: the model's append
// (a tick that records a stopwatch lap), and showing it in the text box by appending the row or
// by replacing the whole text.
#include <benchmark/benchmark.h>

#include <QPlainTextEdit>
#include <QTextCursor>
#include <string>

#include "common/clock.h"
#include "common/random_source.h"
#include "sarvel/session/simulation.h"

namespace {

struct TaulaLlarga {
  common::ManualClock clock{3600};
  common::RandomSource rnd{1};
  sarvel::Simulation sim{clock, rnd};

  TaulaLlarga() {
    sim.CarregaFinestra(81);
    sarvel::Situacio s;
    s.reaccio = "ABC";
    s.percent = {50, 50, 0};
    sim.Inicia(s);
    sim.PrenDadesCada(0.5f);
    for (int k = 0; k < 1000; ++k) {
      clock.Advance(0.5);
      sim.Tick();
    }
  }
};

void BM_TickWithARowAt1000Rows(benchmark::State& state) {
  TaulaLlarga t;
  t.sim.ClickIniciCrono();
  for (auto _ : state) {
    // A lap of 0.1 s waiting: the tick appends a row and starts the stopwatch again.
    t.clock.Advance(0.1);
    t.sim.TickCrono();
    t.sim.ClickIniciCrono();
    t.clock.Advance(0.05);
    t.sim.Tick();
  }
  state.counters["rows"] = static_cast<double>(t.sim.Taula().NumDades());
}
BENCHMARK(BM_TickWithARowAt1000Rows)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_TickWithoutARow(benchmark::State& state) {
  TaulaLlarga t;
  for (auto _ : state) {
    t.clock.Advance(0.05);
    t.sim.Tick();
  }
}
BENCHMARK(BM_TickWithoutARow)->Unit(benchmark::kMicrosecond);

std::string Taula1000() {
  std::string t = "Nombre de partícules en funció del temps (segons)\nTemps\tA\tB\tC\n\t\t\t\tK =  .02\n";
  for (int k = 0; k <= 1000; ++k) t += " " + std::to_string(k) + "\t 40\t 40\t 1\n";
  return t;
}

void BM_ShowRowByAppending(benchmark::State& state) {
  QPlainTextEdit box;
  box.setPlainText(QString::fromStdString(Taula1000()));
  for (auto _ : state) {
    QTextCursor c(box.document());
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral(" 1001\t 40\t 40\t 1\n"));
    box.moveCursor(QTextCursor::End);
  }
}
BENCHMARK(BM_ShowRowByAppending)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_ShowRowByReplacingAll(benchmark::State& state) {
  QPlainTextEdit box;
  const QString taula = QString::fromStdString(Taula1000());
  for (auto _ : state) {
    box.setPlainText(taula);
    box.moveCursor(QTextCursor::End);
  }
}
BENCHMARK(BM_ShowRowByReplacingAll)->Iterations(50)->Unit(benchmark::kMicrosecond);

}  // namespace
