// The composition frame's steps: the boxes of molar percent, their sum, the validation and the
// return to the reactions menu.
#include "sarvel/reactions/composition.h"
#include "sarvel/session/simulation.h"

namespace sarvel {

void Simulation::CanviCaixa(Especie e, std::string text) {
  const auto k = static_cast<std::size_t>(e);
  pantalla_.txtEspecie[k] = std::move(text);
  const LecturaCaixa l = LlegeixCaixa(pantalla_.txtEspecie[k]);
  Percent_[k] = l.valor;
  if (!l.acceptada) {
    // The rejected entry is cleared and counts as 0; the sum is checked again so that the button
    // never stays visible for a sum that is no longer 100.
    pantalla_.txtEspecie[k].clear();
    ComprovaSuma();
    return;
  }
  CompoValidada_ = false;
  ComprovaSuma();
}

void Simulation::ComprovaSuma() {
  const float suma = Percent_[B] + Percent_[A] + Percent_[C] + Percent_[D];
  pantalla_.cmdValidarVisible = suma == 100 && !CompoValidada_;
}

void Simulation::CompoIni() {
  Pantalla& p = pantalla_;
  p.frmCompoIniVisible = true;
  p.frmCompoIniEnabled = true;
  p.lblmolarEnabled = true;
  p.especieVisible = {true, true, true, false};
  const Tipus t = TipusActual();
  if (t == Tipus::A2B) p.especieVisible[C] = false;
  if (t == Tipus::ABCD) p.especieVisible[D] = true;
  ComprovaSuma();
  if (CompoValidada_) SeleccionaReaccio(Reaccio_);
  p.mnuReaccions = false;
  ReprenPresaDades();
}

void Simulation::Validar() {
  pantalla_.cmdValidarVisible = false;
  CompoValidada_ = true;
  CompoIni();
  pantalla_.frmCompoIniEnabled = false;
  pantalla_.lblmolarEnabled = false;
}

void Simulation::CondiTornar() {
  Pantalla& p = pantalla_;
  FixaReaccio("");
  p.mnuAccions = p.mnuEines = p.mnuReaccions = true;
  p.mnuCondicions = false;
  p.frmCompoIniVisible = false;
  NetejaParticules();
  IniciReaccio();
  CompoValidada_ = false;
  Percent_ = {};
  p.txtEspecie = {};
}

}  // namespace sarvel
