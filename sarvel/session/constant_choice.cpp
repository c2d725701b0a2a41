/*
 * Keeps the chosen constant's value, check marks and captions in step with the reaction.
 * PreparaPer rescales the captions for a reaction and re-reads the checked item's value, while
 * Tria moves the check and reports whether the value changed.
 */
#include "sarvel/session/constant_choice.h"

#include "common/text_numeric.h"

namespace sarvel {

EstatAccio ConstantEquilibri::Estat(ItemK item) const {
  EstatAccio e;
  e.checked = Marcat(item);
  e.text = Caption(item);
  return e;
}

void ConstantEquilibri::Reinicia() {
  escala_ = anterior_ = 1.0f;
  Fixa(1.0);
  marcat_ = {false, true, false};
}

std::optional<double> ConstantEquilibri::PreparaPer(std::string_view codi) {
  tabs_ = TabsK(codi);
  escala_ = EscalaK(codi);
  const CaptionsK captions = CaptionsPerEscala(escala_);
  caption_ = {captions.k001, captions.k1, captions.k100};
  std::optional<double> valor;
  // If several items are checked, the last one wins; if none is checked, the result is empty.
  for (int k = 0; k < 3; ++k) {
    if (marcat_[static_cast<std::size_t>(k)]) valor = ConstantItem(codi, static_cast<ItemK>(k));
  }
  return valor;
}

bool ConstantEquilibri::Tria(std::string_view codi, ItemK item) {
  const auto idx = static_cast<std::size_t>(item);
  const float nova = static_cast<float>(kMultiplicadorK[idx] * escala_);
  anterior_ = mostrat_;
  Fixa(ConstantItem(codi, item));
  marcat_ = {};
  marcat_[idx] = true;
  caption_[idx] = common::TextNumeric(mostrat_);
  // Compares the multiplier times the scale, not the value just set, against the value shown
  // before.
  return nova != anterior_;
}

}  // namespace sarvel
