#pragma once
// What the window shows of the run, and the legend below the box: texts, which pictures, the
// legend's entries and their colours. Where each goes is the front end's own layout. The shell
// copies these onto its widgets after each operation.
#include <array>
#include <string>

#include "sarvel/reactions/species_colours.h"

namespace sarvel {

// An entry of the molecule legend: a disc of exactly the colour and size of the species'
// particles, with the picture of its molecule beside it.
struct EntradaLlegenda {
  Rgb color{};                 // the disc's fill
  Rgb vora = ColBlauVora;      // the disc's border
  float Diametre = 0;          // model units, as the particles' diameter
  std::string imatge;          // path of the molecule's picture, relative to the working directory
  bool Visible = false;
};

// What the window shows of the run besides the features' own parts and the menu items (see
// Simulation::Estat): texts, pictures, the legend and the simulation timer.
struct Pantalla {
  // The count boxes: the total, then one per species A .. D.
  std::array<std::string, 5> comptes;
  std::array<bool, 5> comptesVisibles{};

  std::string descripcio1, descripcio2;      // the reaction's two lines of description
  std::string nota;                          // the reaction's note on its properties
  bool notaVisible = false;
  bool caixaVisible = false;
  bool imatgeReaccioVisible = false;
  std::string imatgeReaccio;                 // path of the reaction picture

  // The legend, one entry per species of the reaction, A .. D.
  std::array<EntradaLlegenda, 4> llegenda{};

  // The simulation timer: whether it runs (the picture is not frozen) and its interval (ms).
  bool tmrRellotge = true;
  int intervalRellotge = 50;
};

}  // namespace sarvel
