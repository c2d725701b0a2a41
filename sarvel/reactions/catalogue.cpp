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

std::string AmbSubindexs(std::string_view formula) {
  std::string out;
  bool coeficient = true;
  for (char c : formula) {
    if (c >= '0' && c <= '9' && !coeficient) {
      // U+2080 .. U+2089 in UTF-8.
      out += "\xE2\x82";
      out += static_cast<char>(0x80 + (c - '0'));
    } else {
      if (c < '0' || c > '9') coeficient = false;
      out += c;
    }
  }
  return out;
}

std::string CodisOferts() {
  std::string codis;
  for (const ItemMenuReaccio& item : kMenuReaccions) {
    if (!item.ofert) continue;
    if (!codis.empty()) codis += ", ";
    codis += item.nom;
  }
  return codis;
}

}  // namespace sarvel
