#pragma once
// sarvel-cli's options and its run, without files: the simulation plays what a user does in the
// window (choose the reaction with a constant item checked, type and validate the composition,
// choose "Cada V segons") and the simulation timer runs on a virtual clock; the kinetic table
// comes out as the window would put it on the clipboard. The browser edition runs the same.
#include <optional>
#include <string>
#include <vector>

#include "sarvel/engine/particle_engine.h"
#include "sarvel/kinetics/run_record.h"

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

struct Opcions {
  std::string reaccio;
  std::vector<int> percent;        // empty: 100 % of the first species
  int particules = 81;
  double k = 1;                    // multiplier of the checked constant item
  double segons = 60;
  // The simulation timer: the speed bar's value, whose period is the system timer's rule (the
  // default, 1, is a reaction run's pace in the window: 64 ticks a second), or else a literal
  // virtual period in milliseconds.
  std::optional<int> velocitat;
  std::optional<int> intervalMs;
  float mostra = 1;
  std::optional<unsigned long long> llavor;
  bool diametre15 = false;
  Model model = Model::Classic;    // --model classic|dynamic
  bool catalitzador = false;       // --catalyst 1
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
