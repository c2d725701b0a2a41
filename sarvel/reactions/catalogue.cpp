/*
 * Looks reaction codes up in three fixed tables: the catalogue, the menu and a local table of
 * molar masses. It scans them linearly and formats reaction text for display. Each lookup falls
 * back to a default for a code it does not find: nullptr, Tipus::Cap, false, or masses of all 1.
 * TipusDe and Grup_Reaccio both go through BuscaReaccio, so a code outside the catalogue gives
 * Tipus::Cap and then whatever group GrupDe gives for it.
 */
#include "sarvel/reactions/catalogue.h"

#include <array>
#include <cstdlib>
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
  // Stays true only until the first non-digit, so a leading coefficient keeps its plain digits:
  // "2NO2" gives "2NO₂".
  bool coeficient = true;
  for (char c : formula) {
    if (c >= '0' && c <= '9' && !coeficient) {
      // U+2080 .. U+2089 in UTF-8.
      out += "\xE2\x82";
      // The subscripts U+2080 to U+2089 are consecutive, so the third UTF-8 byte is 0x80 plus the
      // digit.
      out += static_cast<char>(0x80 + (c - '0'));
    } else {
      if (c < '0' || c > '9') coeficient = false;
      out += c;
    }
  }
  return out;
}

std::string Equacio(const EntradaCataleg& entrada) {
  const std::array<int, 4> coeficients = Estequiometria(entrada.tipus);
  std::string reactius, productes;
  for (std::size_t k = 0; k < coeficients.size(); ++k) {
    const int c = coeficients[k];
    if (c == 0) continue;
    // A negative coefficient puts the species among the reactants, a positive one among the
    // products, and a zero leaves it out. A coefficient of magnitude 1 is written without a
    // number, so -1 and 2 give "N2O4 ⇌ 2 NO2".
    std::string& costat = c < 0 ? reactius : productes;
    if (!costat.empty()) costat += " + ";
    if (std::abs(c) > 1) costat += std::to_string(std::abs(c)) + " ";
    costat += entrada.etiquetes[k];
  }
  return reactius + " ⇌ " + productes;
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

namespace {

struct MassesReaccio {
  std::string_view codi;
  std::array<double, 4> masses;
};

// Reactions with fewer than four species pad the unused places with 1.
constexpr MassesReaccio kMasses[] = {
    {"AB", {1, 1, 1, 1}},
    {"A2B", {2, 1, 1, 1}},
    {"N2O4", {92.011, 46.006, 1, 1}},
    {"ABC", {1, 1, 2, 1}},
    {"PCl3Cl2", {137.33, 70.90, 208.24, 1}},
    {"SO2Cl2", {64.07, 70.90, 134.97, 1}},
    {"AB2C", {2, 2, 2, 1}},
    {"N2O2", {28.014, 31.998, 30.006, 1}},
    {"H2F2", {2.016, 37.997, 20.006, 1}},
    {"H2Cl2", {2.016, 70.90, 36.46, 1}},
    {"H2Br2", {2.016, 159.81, 80.91, 1}},
    {"H2I2", {2.016, 253.81, 127.91, 1}},
    {"ABCD", {2, 2, 2, 2}},
    {"COH2O", {28.010, 18.015, 44.009, 2.016}},
    {"CONO2", {28.010, 46.006, 44.009, 30.006}},
};

}  // namespace

std::array<double, 4> MassesMolars(std::string_view codi) {
  for (const MassesReaccio& m : kMasses) {
    if (m.codi == codi) return m.masses;
  }
  return {1, 1, 1, 1};
}

}  // namespace sarvel
