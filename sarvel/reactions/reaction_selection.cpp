// Choosing a reaction: its code, picture, conditions, radii, titles and property note, then a
// restart of the run with the current composition.
#include "sarvel/engine/simulation.h"

namespace sarvel {

void Simulation::RadisDeReaccio() {
  const EntradaCataleg* e = BuscaReaccio(Reaccio);
  if (e == nullptr || e->tipus == Tipus::AB) return;
  const int especies = NombreEspecies(e->tipus);
  for (int k = 0; k < especies; ++k) {
    const auto esp = static_cast<Especie>(k);
    Radi(esp) = static_cast<float>(e->factors[static_cast<std::size_t>(k)] * RadiUnitat / 2);
  }
  RadiRef = Radi(e->especieRef);
}

bool Simulation::SeleccionaReaccio(std::string_view nom) {
  // A copy: the caller may pass the current code itself, which this step replaces.
  const std::string codi(nom);
  if (!OfertAlMenu(codi)) return false;
  const EntradaCataleg& e = *BuscaReaccio(codi);
  Reaccio = codi;
  pantalla.picRI = PathImatgeReaccio(codi);
  PreparaCondicions();
  RadisDeReaccio();
  pantalla.lblDS1 = std::string(e.lblDS1);
  pantalla.lblDS2 = std::string(e.lblDS2);
  TextPropietats = std::string(e.textPropietats);
  if (e.tipus == Tipus::A2B) pantalla.txtVisible[3] = false;
  if (e.tipus == Tipus::ABCD) pantalla.txtVisible[4] = true;
  NetejaParticules();
  IniciReaccio();
  return true;
}

void Simulation::AplicaRadis() {
  RadisDeReaccio();
  NetejaParticules();
  IniciReaccio();
}

}  // namespace sarvel
