#pragma once
// A simulation with a fixed clock and random source, started as the window starts, and the steps
// a user takes to run a reaction.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/random_source.h"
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

  // Leaves the current reaction, chooses `code`, sets the particle number and the diameter, then
  // types the composition in the boxes (missing boxes emptied) and validates it. Returns false
  // when the code is not offered or "Validar dades" does not show.
  bool Start(const std::string& code, std::vector<std::string> boxes, int particles = 81, bool diameter15 = false) {
    sim.CondiTornar();
    if (!sim.SeleccionaReaccio(code)) return false;
    while (sim.NombreParticules() < particles) sim.EinesNPA();
    while (sim.NombreParticules() > particles) sim.EinesNPD();
    if (diameter15) sim.EinesDiam15();
    sim.CompoIni();
    boxes.resize(4);
    for (std::size_t k = 0; k < boxes.size(); ++k) sim.CanviCaixa(static_cast<Especie>(k), boxes[k]);
    if (!sim.Compo().EstatMarc().validarVisible) return false;
    sim.Validar();
    return true;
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
