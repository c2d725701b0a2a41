#pragma once
// The equilibrium constant the user chooses: the three items of "Constant d'equilibri" scaled for
// the reaction (or the demonstration's bar). It owns the chosen value at 298.15 K and what the
// items show; the simulation hands the value in effect to the engine.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "sarvel/reactions/equilibrium_constant.h"
#include "sarvel/session/actions.h"

namespace sarvel {

class ConstantEquilibri {
 public:
  // The value chosen, K_c at 298.15 K: in double precision the item's decimal value, and as the
  // single-precision number the menus and notes have always shown.
  double Valor() const { return valor_; }
  float ValorMostrat() const { return mostrat_; }
  float Anterior() const { return anterior_; }
  float Escala() const { return escala_; }
  // The TABs in front of the kinetic table's "K = " notes for the reaction.
  const std::string& Tabs() const { return tabs_; }
  // The items' check marks and captions (K001, K1, K100).
  EstatAccio Estat(ItemK item) const;
  bool Marcat(ItemK item) const { return marcat_[static_cast<std::size_t>(item)]; }
  const std::array<bool, 3>& Marcats() const { return marcat_; }
  const std::array<std::string, 3>& Captions() const { return caption_; }
  const std::string& Caption(ItemK item) const { return caption_[static_cast<std::size_t>(item)]; }

  void Fixa(double k) {
    valor_ = k;
    mostrat_ = static_cast<float>(k);
  }
  // As the program starts and returns to its initial situation: scale 1, the middle item.
  void Reinicia();
  // The items scaled for the reaction `codi`; the value of the checked item, if one is checked.
  std::optional<double> PreparaPer(std::string_view codi);
  // The item clicked for reaction `codi`: it becomes the only checked one and its caption the
  // value it gives. True when the value differs from the one before (a "K = " note is due).
  bool Tria(std::string_view codi, ItemK item);

 private:
  double valor_ = 1;          // the item's decimal value, or the bar's
  float mostrat_ = 1, anterior_ = 1, escala_ = 1;
  std::string tabs_;
  std::array<bool, 3> marcat_{false, true, false};
  std::array<std::string, 3> caption_{std::string(kTextItemK[0]), std::string(kTextItemK[1]),
                                      std::string(kTextItemK[2])};
};

}  // namespace sarvel
