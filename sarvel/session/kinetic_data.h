#pragma once
// Kinetic data: the "Cinètica" menu's table of counts against time and the stopwatch panel. It
// owns the table, the stopwatch and what the menu, the table's box and the panel show; the
// simulation hands it the counts, the head line and the notes, and says when a run's data start.
#include <string>
#include <string_view>

#include "common/clock.h"
#include "sarvel/kinetics/kinetic_table.h"
#include "sarvel/kinetics/stopwatch.h"
#include "sarvel/session/actions.h"

namespace sarvel {

class DadesCinetiques {
 public:
  explicit DadesCinetiques(const common::Clock& clock) : clock_(clock) {}

  const TaulaCinetica& Taula() const { return taula_; }
  const Stopwatch& Crono() const { return crono_; }
  // The table's box and the stopwatch panel.
  bool TaulaVisible() const { return taulaVisible_; }
  bool CronoVisible() const { return cronoVisible_; }
  // "Cinètica" → "Adquirir dades cinètiques" items and "Arxiu" → "Gràfiques Excel".
  EstatAccio Estat(Accio a) const;

  // A table is being kept (rows taken since it started).
  bool TeDades() const { return taula_.NumDades() != 0; }
  // A running table: the next segment continues its time axis from now.
  void Continua() { taula_.Continua(Ara()); }
  // A new table from now: its head, its "K = " note and its row at 0; the box shows it.
  void Inicia(std::string_view capcalera, std::string_view notaK, const Comptes& comptes);
  // The table emptied and hidden, every way of taking data offered again.
  void Esborra();
  // Samples every `segons` from now on (0: none; TaulaCinetica::kModeCrono: at each lap).
  void FixaInterval(float segons) { taula_.FixaInterval(segons); }
  float Interval() const { return taula_.IntervalDades(); }
  // "Cada … segons" chosen: the stopwatch item is offered no more.
  void TriaInterval() { dadesCrono_ = false; }
  // "Amb el cronòmetre" chosen: the intervals are offered no more; the panel shows and runs.
  void TriaCrono();
  // The laps start from zero with the table.
  void ZeroCrono();
  // "Aturar presa de dades": no more samples, the stopwatch closed.
  void Atura();
  // A timed sample when one is due, then a lap's row when the stopwatch has one.
  void Mostra(const Comptes& comptes);
  void AfegeixNota(const std::string& nota) { taula_.AfegeixNota(nota); }
  void FixaCondicions(double volum, std::optional<double> temperatura) { taula_.FixaCondicions(volum, temperatura); }

  // The stopwatch panel's buttons and its timer.
  void IniciCrono() { crono_.ClickInici(Ara()); }
  void TickCrono() { crono_.Tick(Ara()); }
  void TancaCrono();
  void MostraCrono() { cronoVisible_ = true; }
  void AmagaCrono() { cronoVisible_ = false; }
  void FixaTextCrono(std::string text) { crono_.lblTempus = std::move(text); }

 private:
  float Ara() const { return static_cast<float>(clock_.Now()); }

  const common::Clock& clock_;
  TaulaCinetica taula_;
  Stopwatch crono_;
  bool taulaVisible_ = false;
  bool cronoVisible_ = false;
  bool excel_ = false;        // "Gràfiques Excel"
  bool dadesCrono_ = true;    // "Amb el cronòmetre"
  bool intervals_ = true;     // the five interval items
};

}  // namespace sarvel
