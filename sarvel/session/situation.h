#pragma once
// A prepared run (a "situació"), the one definition of a session every front end starts: the
// reaction, its composition, the constant item, the particle number, the speed, the diameter, the
// seed, the volume, the temperature, the model and the catalyst. It is read from and written to a
// small key=value text file (.sarvel), read from the window's command line and from sarvel-cli's
// options (sarvel/cli/experiment.h), and started by Simulation::Inicia.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sarvel/engine/particle_engine.h"
#include "sarvel/reactions/equilibrium_constant.h"

namespace sarvel {

class Simulation;

struct Situacio {
  std::string reaccio;                  // catalogue code ("N2O4")
  std::vector<int> percent;             // whole molar percentages of A, B, C, D; empty: 100 % of A
  ItemK k = ItemK::K1;
  int particules = 81;                  // 64 .. 225, a square
  int velocitat = 1;                    // the speed bar's value, 1 .. 100
  bool diametre15 = false;
  std::optional<std::uint64_t> llavor;  // seed of the random source
  double volum = 1;                     // relative volume, 0.25 .. 4
  double temperatura = 298.15;          // K, 200 .. 1000 (real reactions only)
  Model model = Model::Classic;         // "classic" or "dynamic"
  bool catalitzador = false;            // the dynamic model's catalyst

  bool operator==(const Situacio&) const = default;
};

// Why `s` cannot be applied to a run (one line, in the current language), or empty when it can: an offered
// reaction other than the demonstration, one whole percentage from 0 to 100 for each of its
// species (or none) summing to 100, the constant item, the particle number, the speed, the
// volume, and a temperature other than 298.15 K only for the ten real reactions.
std::string ValidaSituacio(const Situacio& s);

// What reading a situation gave: the situation, or why not (one line, in the current language).
struct LecturaSituacio {
  std::optional<Situacio> situacio;
  std::string error;
};

// A .sarvel file's text.
LecturaSituacio LlegeixSituacio(std::string_view text);
// The text of a .sarvel file for `s`.
std::string EscriuSituacio(const Situacio& s);
// sarvel-cli's run options (--reaction, --percent, --k, --particles, --speed, --diameter, --seed).
LecturaSituacio SituacioDArguments(const std::vector<std::string>& args);
// The present run of `sim` as a situation, without a seed (the run's random source cannot be told).
// Where there is no run of a reaction to save (the demonstration, no reaction chosen, or a
// composition not validated yet) the situation's `reaccio` is empty.
Situacio SituacioActual(const Simulation& sim);

}  // namespace sarvel
