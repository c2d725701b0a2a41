#pragma once
// sarvel-cli's options and its run, without files: the options' session starts as every front
// end starts one (Simulation::Inicia), data are taken "Cada V segons" and the simulation timer
// runs on a virtual clock; the kinetic table comes out as the window would put it on the
// clipboard. The browser edition reads its addresses and runs its tables with the same.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sarvel/engine/particle_engine.h"
#include "sarvel/kinetics/run_record.h"
#include "sarvel/session/simulation.h"
#include "sarvel/session/situation.h"

namespace sarvel::cli {

// A disturbance of the run (--at T:ACTION): it acts at the first tick whose virtual time is at
// least `t` seconds.
struct Pertorbacio {
  enum class Accio { Quantitat, Volum, Temperatura, K };
  double t = 0;
  Accio accio = Accio::Quantitat;
  std::string especie;             // the species' label in the table's head (Quantitat)
  int n = 0;                       // particles to add; below 0, to remove (Quantitat)
  double valor = 0;                // the relative volume, the kelvin or the constant item
  std::string text;                // as given, for messages
};

// Virtual seconds a sarvel-cli run takes when --seconds does not say.
inline constexpr double kSegonsPerDefecte = 60;

// A run of sarvel-cli: the session it starts (the reaction, its composition, the constant item,
// the particle number, the speed bar, the diameter, the seed, the model and the catalyst) and
// what only a run without a window has.
struct Opcions {
  Situacio definicio;
  // --seconds: the virtual time to simulate; when none is given, sarvel-cli's table takes
  // kSegonsPerDefecte and the page's live run goes on.
  std::optional<double> segons;
  // The simulation timer: the definition's speed bar, whose period is the system timer's rule
  // (the default, 1, is a reaction run's pace in the window: 64 ticks a second), or else a
  // literal virtual period in milliseconds.
  std::optional<int> intervalMs;
  float mostra = 1;
  std::string xlsx;                // also write the workbook here
  std::string traca;               // also write the run's record (CSV) here
  // --trace-format dot|comma: the record's '.' and ',' form (programs) or its Catalan form
  // (decimal comma, ';', the window's first file type).
  RegistreRun::FormatCsv formatTraca = RegistreRun::FormatCsv::Punt;
  std::vector<Pertorbacio> pertorbacions;   // in time order
  bool ajuda = false;
};

// The options of a command line (without the program name); on bad input, the reason.
struct Lectura {
  std::optional<Opcions> opcions;
  std::string error;
};
Lectura LlegeixOpcions(const std::vector<std::string>& args);

// The usage text printed by --help.
std::string Us();

// The virtual period of one tick, seconds: --interval-ms literally, else the period of the
// speed bar's value.
double PeriodeTick(const Opcions& o);

// The disturbances of a run due at its run time, each carried out once, in their order: the
// sarvel-cli run and the page's live run both go through one.
class Calendari {
 public:
  explicit Calendari(std::vector<Pertorbacio> pertorbacions) : pertorbacions_(std::move(pertorbacions)) {}
  // Carries out on `sim` the disturbances not yet done whose time is at most `t` seconds of run
  // time; what stopped any of them (one line each, as sarvel-cli says it on standard error
  // without "sarvel-cli: ").
  std::vector<std::string> Aplica(Simulation& sim, double t);
  bool Acabat() const { return seguent_ == pertorbacions_.size(); }

 private:
  std::vector<Pertorbacio> pertorbacions_;
  std::size_t seguent_ = 0;
};

// A simulation just loaded, as sarvel-cli's starts, and the run of `o` started in it: the
// definition through Simulation::Inicia, then data taken every `o.mostra` seconds.
void IniciaRun(Simulation& sim, const Opcions& o);

// What one experiment gives: the kinetic table's text and, when asked, the run's record as CSV
// in the options' form (a row every 0.1 s of run time: counts, Q, K, V, T).
struct Resultat {
  std::string taula;
  std::string exportacio;            // the table as the exports hand it over (V and T columns after a disturbance)
  std::string registre;
  std::vector<std::string> avisos;   // disturbances that could not act at run time (skipped)
};
Resultat ExecutaExperiment(const Opcions& o, bool ambRegistre);

// Runs a whole experiment and gives the table text.
std::string Executa(const Opcions& o);

}  // namespace sarvel::cli
