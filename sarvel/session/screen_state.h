#pragma once
// What the window shows of the run, and the legend below the box. The shell copies these onto its
// widgets after each operation.
#include <array>
#include <string>

#include "sarvel/visuals/palette.h"

namespace sarvel {

// A disc of the molecule legend below the box (twips in the window).
struct DiscLlegenda {
  float Left = 0, Top = 0, Diametre = 0;
  Rgb BackColor{};
  Rgb BorderColor = ColBlauVora;
  bool Visible = false;
};

// A picture area of the legend: the molecule's picture beside its disc.
struct ImatgeLlegenda {
  std::string imatge;        // path relative to the working directory
  float Left = 0, Top = 0;   // twips in the window
  bool Visible = false;
};

// What the window shows of the run besides the features' own parts and the menu items (see
// Simulation::Estat): texts, pictures, the legend and the simulation timer.
struct Pantalla {
  // Count boxes txt0 .. txt4.
  std::array<std::string, 5> txt;
  std::array<bool, 5> txtVisible{};

  std::string lblDS1, lblDS2;                // the reaction's two lines of description
  std::string lblPropietats;                 // caption of the property-note label
  bool lblPropietatsVisible = false;
  float lblPropietatsTop = 7730;             // twips; 7350 for the long note of the hydrogen halides
  bool cajaVisible = false;
  bool picRIVisible = false;
  std::string picRI;                         // path of the reaction picture

  // The legend: discs CercleAux(1..5) and the picture areas of slots A, B, C, D.
  std::array<DiscLlegenda, 5> cercleAux{};
  std::array<ImatgeLlegenda, 4> picIo{};

  // The simulation timer: whether it runs (the picture is not frozen) and its interval (ms).
  bool tmrRellotge = true;
  int intervalRellotge = 50;
};

}  // namespace sarvel
