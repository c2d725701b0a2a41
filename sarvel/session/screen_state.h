#pragma once
// What the window shows of the model: texts, visibility and menu states, and the legend below the
// box. The shell copies these onto its widgets after each handler.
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

// What the window shows of the model: texts, visibility and menu states. The shell copies these
// onto its widgets after each handler.
struct Pantalla {
  // Count boxes txt0 .. txt4.
  std::array<std::string, 5> txt;
  std::array<bool, 5> txtVisible{};

  std::string lblDS0, lblDS1, lblDS2;
  bool lblDS0Visible = false;
  std::string lblPropietats;                 // caption of the property-note label
  bool lblPropietatsVisible = false;
  float lblPropietatsTop = 7730;             // twips; 7350 for the long note of the hydrogen halides
  bool lblTipusVisible = false;              // the seven explanatory labels of the demonstration
  bool cajaVisible = false;
  bool picRIVisible = false;
  std::string picRI;                         // path of the reaction picture
  bool hScrollKVisible = false;
  int hScrollK = 20;

  // Composition frame.
  bool frmCompoIniVisible = false;
  bool frmCompoIniEnabled = true;
  bool lblmolarEnabled = true;
  bool cmdValidarVisible = false;
  std::array<std::string, 4> lblEspecie{"A:", "B:", "C:", "D:"};   // lblA .. lblD
  std::array<std::string, 4> txtEspecie;                             // txtA .. txtD
  std::array<bool, 4> especieVisible{true, true, true, false};       // lblX and txtX shown

  // Kinetic table and stopwatch panel.
  bool txtDadesVisible = false;
  bool picCronoVisible = false;

  // Speed bar.
  bool vScrollVelVisible = false;
  int vScrollVel = 50;                       // 1 .. 100 ms

  // Menus.
  bool mnuAccions = false, mnuEines = false, mnuReaccions = true, mnuCondicions = false, mnuCine = false;
  bool arxiuExcel = false;
  bool cineDadesCrono = true;
  bool cineIntervals = true;                 // the five interval items
  bool cineNoDades = true, cineEsborrar = true;
  std::array<bool, 3> kMarcat{false, true, false};
  std::array<std::string, 3> kCaption{"0.01", "1", "100"};
  bool einesNPPre = true, einesNPA = false, einesNPD = false;   // check marks
  bool einesNPAEnabled = true, einesNPDEnabled = true;
  bool einesDiamPre = true, einesDiam15 = false;               // check marks
  bool einesVel = false;                                       // check mark
  bool accionsMarcar = false;                                  // check mark
  std::string accionsCongelar = "Congelar imatge";

  // The legend: discs CercleAux(1..5) and the picture areas of slots A, B, C, D.
  std::array<DiscLlegenda, 5> cercleAux{};
  std::array<ImatgeLlegenda, 4> picIo{};

  // Timers.
  bool tmrRellotge = true;                   // the simulation timer runs
  int intervalRellotge = 50;                 // ms
};

}  // namespace sarvel
