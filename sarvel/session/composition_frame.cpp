/*
 * Keeps each species' box text and its parsed percentage side by side, and recomputes the button
 * after every opening or edit. Validation is a flag that any accepted edit clears, so the button
 * shows again once the sum returns to 100.
 */
#include "sarvel/session/composition_frame.h"

#include "sarvel/reactions/composition.h"

namespace sarvel {

void Composicio::Obre(Tipus tipus) {
  marc_.visible = true;
  marc_.enabled = true;
  marc_.molarEnabled = true;
  // D starts hidden; A2B also hides C, and ABCD shows D.
  marc_.especieVisible = {true, true, true, false};
  if (tipus == Tipus::A2B) marc_.especieVisible[C] = false;
  if (tipus == Tipus::ABCD) marc_.especieVisible[D] = true;
  ComprovaSuma();
}

void Composicio::Accepta() {
  marc_.validarVisible = false;
  validada_ = true;
}

void Composicio::Bloqueja() {
  marc_.enabled = false;
  marc_.molarEnabled = false;
}

void Composicio::Buida() {
  percent_ = {};
  marc_.textos = {};
}

void Composicio::CanviaText(Especie e, std::string text) {
  const auto k = static_cast<std::size_t>(e);
  marc_.textos[k] = std::move(text);
  const LecturaCaixa l = LlegeixCaixa(marc_.textos[k]);
  percent_[k] = l.valor;
  if (!l.acceptada) {
    // The sum is checked again so that the button never stays visible for a sum that is no
    // longer 100.
    marc_.textos[k].clear();
    ComprovaSuma();
    return;
  }
  // Only an accepted edit revokes a validation.
  validada_ = false;
  ComprovaSuma();
}

void Composicio::ComprovaSuma() {
  const float suma = percent_[B] + percent_[A] + percent_[C] + percent_[D];
  // Exact float comparison: 25 + 25 + 25 + 25 shows the button, and 99.9 does not.
  marc_.validarVisible = suma == 100 && !validada_;
}

}  // namespace sarvel
