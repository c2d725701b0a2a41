#include "sarvel/reactions/catalogue.h"

#include <string>

namespace sarvel {

bool OfertAlMenu(std::string_view codi) {
  for (const ItemMenuReaccio& item : kMenuReaccions) {
    if (item.nom == codi) return item.ofert;
  }
  return false;
}

const EntradaCataleg* BuscaReaccio(std::string_view codi) {
  for (const EntradaCataleg& e : kCataleg) {
    if (e.codi == codi) return &e;
  }
  return nullptr;
}

Tipus TipusDe(std::string_view codi) {
  const EntradaCataleg* e = BuscaReaccio(codi);
  return e ? e->tipus : Tipus::Cap;
}

Grup Grup_Reaccio(std::string_view codi) { return Grup_Reaccio(TipusDe(codi)); }

std::string PathImatgeReaccio(std::string_view codi) {
  return "Arxius_models/RE_" + std::string(codi) + ".bmp";
}

}  // namespace sarvel
