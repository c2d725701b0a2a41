// The run preparation: every (re)start of a run empties the box before the reaction start
// populates it again.
#include "sarvel/engine/simulation.h"

namespace sarvel {

void Simulation::NetejaParticules() {
  FactorVel = RadiRef / (2 * FactorDiam);
  caixa = PreparaCaixa(mides, FactorDiam, Reaccio == "AB");
  pantalla.cajaVisible = true;
  ++caixaDibuixada;
  pantalla.lblPropietats = TextPropietats;
  pantalla.lblPropietatsVisible = true;
  for (CircleArray* atoms : {&AtomA, &AtomB, &AtomC, &AtomD}) atoms->UnloadAll();
}

void Simulation::DonaVelocitat(int slot) {
  VelocitatAtzar(store, slot, TaulaVel, {FactorDiam, FactorVel}, rnd_);
}

}  // namespace sarvel
