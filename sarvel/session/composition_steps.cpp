// What the composition frame's steps mean for the run: a validated composition starts it, and
// leaving the frame returns to the reactions menu with an empty box.
#include "sarvel/session/simulation.h"

namespace sarvel {

void Simulation::CanviaPercentatge(Especie e, std::string text) { compo_.CanviaText(e, std::move(text)); }

void Simulation::ObreComposicio() {
  compo_.Obre(TipusActual());
  if (compo_.Validada()) SeleccionaReaccio(Reaccio_);
  menus_.reaccions = false;
  ReprenPresaDades();
}

void Simulation::ValidaComposicio() {
  compo_.Accepta();
  ObreComposicio();
  compo_.Bloqueja();
}

void Simulation::TornaATipus() {
  FixaReaccio("");
  menus_.accions = menus_.eines = menus_.reaccions = true;
  menus_.condicions = false;
  compo_.Amaga();
  NetejaParticules();
  IniciReaccio();
  compo_.Invalida();
  compo_.Buida();
}

}  // namespace sarvel
