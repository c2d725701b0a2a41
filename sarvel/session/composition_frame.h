#pragma once
// The composition frame: a box of molar percent for each species of the reaction, their sum, and
// the validation that lets the run start from them. It owns the percentages and everything the
// frame shows; the simulation decides when it opens and what a validated composition starts.
#include <array>
#include <string>

#include "sarvel/engine/reaction_rule.h"

namespace sarvel {

class Composicio {
 public:
  // What the frame shows.
  struct Marc {
    bool visible = false;
    bool enabled = true;
    bool molarEnabled = true;        // the "% molar" caption
    bool validarVisible = false;     // the "Validar dades" button
    std::array<std::string, 4> etiquetes{"A:", "B:", "C:", "D:"};   // the species' captions
    std::array<std::string, 4> textos;                               // the boxes' texts
    std::array<bool, 4> especieVisible{true, true, true, false};     // caption and box shown
  };

  const Marc& EstatMarc() const { return marc_; }
  const std::array<float, 4>& Percent() const { return percent_; }
  bool Validada() const { return validada_; }

  // The frame shown and enabled, with a box for each species of `tipus`; the button follows the sum.
  void Obre(Tipus tipus);
  void Amaga() { marc_.visible = false; }
  // Hidden with its button.
  void Tanca() {
    marc_.visible = false;
    marc_.validarVisible = false;
  }
  // The button hidden and the composition taken as it stands.
  void Accepta();
  // After validation the boxes cannot change until the frame opens again.
  void Bloqueja();
  // Every percentage 0 and every box empty (validated or not as before).
  void Buida();
  void Invalida() { validada_ = false; }
  void MarcaValidada() { validada_ = true; }
  // The user (or the program) sets the text of box `e`. A rejected entry is cleared and counts as 0.
  void CanviaText(Especie e, std::string text);
  // The button shows only while the percentages sum to 100 and are not yet validated.
  void ComprovaSuma();
  void FixaPercent(Especie e, float valor) { percent_[static_cast<std::size_t>(e)] = valor; }
  void FixaEtiqueta(Especie e, std::string text) { marc_.etiquetes[static_cast<std::size_t>(e)] = std::move(text); }

 private:
  Marc marc_;
  std::array<float, 4> percent_{};   // PercentA .. PercentD
  bool validada_ = false;
};

}  // namespace sarvel
