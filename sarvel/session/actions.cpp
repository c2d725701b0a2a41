#include "sarvel/session/actions.h"

namespace sarvel {

std::string CaptionAccio(Accio a) { return common::Tx(Entrada(a).caption); }

std::string SenseTecla(std::string_view caption) {
  std::string text;
  text.reserve(caption.size());
  for (std::size_t k = 0; k < caption.size(); ++k) {
    // "&&" is an ampersand; "&" alone marks the next letter as the access key.
    if (caption[k] == '&' && k + 1 < caption.size()) ++k;
    text += caption[k];
  }
  return text;
}

}  // namespace sarvel
