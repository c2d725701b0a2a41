// The legend below the box: for each species a disc of exactly the colour and size of its
// particles, with the picture of its molecule. The demonstration shows the pictures of the
// reactants and of the products instead.
#include <array>
#include <string_view>

#include "sarvel/reactions/species_colours.h"
#include "sarvel/session/simulation.h"

namespace sarvel {

namespace {

struct ImatgesReaccio {
  std::string_view codi;
  std::array<std::string_view, 4> imatges;   // slots A, B, C, D
};

constexpr std::array<ImatgesReaccio, 15> kImatges = {{
    {"AB", {"RI_Reac", "RI_Prod", "", ""}},
    {"A2B", {"RI_90", "RI_91", "", ""}},
    {"N2O4", {"RI_101", "RI_100", "", ""}},
    {"ABC", {"RI_90", "RI_91", "RI_92", ""}},
    {"PCl3Cl2", {"RI_102", "RI_113", "RI_104", ""}},
    {"SO2Cl2", {"RI_105", "RI_113", "RI_106", ""}},
    {"AB2C", {"RI_90", "RI_91", "RI_92", ""}},
    {"N2O2", {"RI_119", "RI_121", "RI_120", ""}},
    {"H2F2", {"RI_108", "RI_115", "RI_114", ""}},
    {"H2Cl2", {"RI_108", "RI_103", "RI_112", ""}},
    {"H2Br2", {"RI_108", "RI_111", "RI_110", ""}},
    {"H2I2", {"RI_108", "RI_109", "RI_107", ""}},
    {"ABCD", {"RI_90", "RI_91", "RI_92", "RI_93"}},
    {"COH2O", {"RI_116", "RI_117", "RI_118", "RI_108"}},
    {"CONO2", {"RI_116", "RI_100", "RI_118", "RI_120"}},   // NO2 is RI_100; RI_119 is N2
}};

}  // namespace

void Simulation::DibuixaLlegenda() {
  const int especies = NombreEspecies(TipusActual());
  if (especies == 0) return;
  const ImatgesReaccio* imatges = nullptr;
  for (const ImatgesReaccio& i : kImatges) {
    if (i.codi == Reaccio_) imatges = &i;
  }
  for (int k = 0; k < especies; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    const auto e = static_cast<Especie>(k);
    EntradaLlegenda& l = pantalla_.llegenda[slot];
    l.color = kColorEspecie[e];
    l.vora = ColBlauVora;
    l.Diametre = 2 * RadiDe(e);
    l.imatge = imatges ? "Arxius_models/" + std::string(imatges->imatges[slot]) + ".bmp" : std::string();
    l.Visible = true;
  }
}

}  // namespace sarvel
