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

Grup Grup_Reaccio(Tipus tipus) {
  switch (tipus) {
    case Tipus::AB:
    case Tipus::A2B: return Grup::Dues;
    case Tipus::ABC:
    case Tipus::AB2C: return Grup::Tres;
    case Tipus::ABCD: return Grup::Quatre;
    case Tipus::Cap: break;
  }
  return Grup::Cap;
}

int NombreEspecies(Tipus t) {
  switch (t) {
    case Tipus::AB:
    case Tipus::A2B: return 2;
    case Tipus::ABC:
    case Tipus::AB2C: return 3;
    case Tipus::ABCD: return 4;
    case Tipus::Cap: break;
  }
  return 0;
}

std::string PathImatgeReaccio(std::string_view codi) {
  return "Arxius_models/RE_" + std::string(codi) + ".bmp";
}

}  // namespace sarvel
