#pragma once
// A simulation with a fixed clock and random source, started as the window starts, and a run of a
// reaction started as every front end starts one.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/random_source.h"
#include "sarvel/reactions/catalogue.h"
#include "sarvel/reactions/composition.h"
#include "sarvel/session/simulation.h"

namespace sarvel {

// The engine's store itself, for tests that build a situation particle by particle.
inline ParticleStore& St(Simulation& s) { return s.MotorPerProves().StorePerProves(); }
inline const ParticleStore& St(const Simulation& s) { return s.Motor().Store(); }

struct Experiment {
  common::ManualClock clock{3600};
  common::RandomSource rnd;
  Simulation sim{clock, rnd};

  explicit Experiment(std::uint64_t seed = 1) : rnd(seed) { sim.CarregaFinestra(81); }

  // Starts `code` from whatever the window shows, with the particle number and the composition of
  // the boxes' whole percentages of A, B, C, D (missing or empty boxes: 0), at 1.5 times the preset
  // diameter when `diameter15` or when it is there already; the constant item, the model, the
  // catalyst and the speed stay as they are. False when the code is not offered or the boxes are
  // no composition of it (Simulation::Inicia refuses them).
  bool Start(const std::string& code, const std::vector<std::string>& boxes, int particles = 81, bool diameter15 = false) {
    Situacio s;
    s.reaccio = code;
    const int species = NombreEspecies(TipusDe(code));
    for (std::size_t k = 0; k < boxes.size(); ++k) {
      int p = 0;
      if (!boxes[k].empty() && !PercentatgeSencer(boxes[k], p)) return false;
      if (static_cast<int>(k) >= species && p != 0) return false;
      if (static_cast<int>(k) < species) s.percent.push_back(p);
    }
    s.percent.resize(static_cast<std::size_t>(species));
    for (const ItemK item : {ItemK::K001, ItemK::K1, ItemK::K100}) {
      if (sim.Constant().Marcat(item)) s.k = item;
    }
    s.particules = particles;
    s.velocitat = sim.Utilitats().Velocitat();
    s.diametre15 = diameter15 || sim.FactorDiam() == 1.5f;
    s.model = sim.ModelTriat();
    s.catalitzador = sim.AmbCatalitzador();
    return sim.Inicia(s).empty();
  }

  // The same with whole percentages of A, B, C, D (0 leaves a box empty).
  bool Start(const std::string& code, const std::array<int, 4>& percent) {
    std::vector<std::string> boxes;
    for (int p : percent) boxes.push_back(p > 0 ? std::to_string(p) : std::string());
    return Start(code, boxes);
  }

  // One tick of the simulation timer `seconds` after the previous one.
  void Tick(double seconds = 0.05) {
    clock.Advance(seconds);
    sim.Tick();
  }

  // Ticks of 50 ms for `seconds` of clock time.
  void Run(double seconds) {
    for (int k = 0; k < static_cast<int>(seconds / 0.05 + 0.5); ++k) Tick();
  }
};

}  // namespace sarvel
