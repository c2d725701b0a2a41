// The legend below the box: for each species a disc of exactly the colour and size of its
// particles, with the picture of its molecule to the right. The demonstration shows the pictures
// of the reactants and of the products instead, lifted higher.
#include <array>
#include <string_view>

#include "sarvel/session/simulation.h"
#include "sarvel/visuals/palette.h"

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

constexpr float kLeftDisc[5] = {2000, 3500, 5000, 6500, 8000};

}  // namespace

void Simulation::DibuixaLlegenda() {
  Pantalla& p = pantalla_;
  const float s = mides_.EscalaPantalla;
  const float marge = mides_.Marge;
  for (std::size_t k = 0; k < 5; ++k) {
    p.cercleAux[k].Left = kLeftDisc[k] * s;
    p.cercleAux[k].Top = 9500 * s;
  }
  const int especies = NombreEspecies(TipusActual());
  if (especies == 0) return;
  const ImatgesReaccio* imatges = nullptr;
  for (const ImatgesReaccio& i : kImatges) {
    if (i.codi == Reaccio_) imatges = &i;
  }
  const bool demostracio = TipusActual() == Tipus::AB;
  for (int k = 0; k < especies; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    const auto e = static_cast<Especie>(k);
    DiscLlegenda& d = p.cercleAux[slot];
    d.BackColor = kColorEspecie[e];
    d.BorderColor = ColBlauVora;
    d.Diametre = 2 * RadiDe(e);
    d.Visible = true;
    ImatgeLlegenda& im = p.picIo[slot];
    im.imatge = imatges ? "Arxius_models/" + std::string(imatges->imatges[slot]) + ".bmp" : std::string();
    im.Left = d.Left + d.Diametre + 10 * marge;
    im.Top = d.Top - 10 * marge;
    if (demostracio) {
      const float amunt = 180 * marge;
      const float dreta = k == 1 ? 120 * marge : 0;
      d.Left += dreta;
      d.Top -= amunt;
      im.Left += dreta;
      im.Top -= amunt;
    }
    im.Visible = true;
  }
}

}  // namespace sarvel
