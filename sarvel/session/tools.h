#pragma once
// The "Eines" menu: the particle number, the particles' diameter, the speed bar and the marking
// of particles. It owns the choices and what the items and the bar show; the simulation starts
// the run again when a choice changes the box.
#include <string_view>

#include "common/text_catalogue.h"
#include "sarvel/session/actions.h"

namespace sarvel {

// "Ritme": the pace's named steps, from the slowest to the one the program was designed for, each
// the speed bar's value it sets (the simulation timer's interval, ms; TicksPerSegon gives 9, 16,
// 32 and 64 ticks a second). A class follows the first particles at the slow ones.
struct PasRitme {
  Accio accio;                // its item, captioned with the step's name in kAccions
  int interval;               // ms, as the speed bar
  std::string_view ajuda;     // what its button's tooltip says, in Catalan, shown through common::Tx
};
inline constexpr PasRitme kPassosRitme[] = {
    {Accio::RitmeMoltLent, 100, common::Tn("Ritme molt lent: 9 passos per segon, un setè del normal")},
    {Accio::RitmeLent, 60, common::Tn("Ritme lent: 16 passos per segon, un quart del normal")},
    {Accio::RitmeMitja, 30, common::Tn("Ritme mitjà: 32 passos per segon, la meitat del normal")},
    {Accio::RitmeNormal, 1, common::Tn("Ritme normal: 64 passos per segon")},
};

class Eines {
 public:
  // The particle number of "Predeterminat" (a square from 64 to 225), and the unit radius of the
  // default diameter (twips).
  void Inicia(int nombrePredet, float radiBase);

  int NombrePredet() const { return nombrePredet_; }
  int PartPerCostat() const { return partPerCostat_; }
  int NombreParticules() const { return nombreParticules_; }
  float RadiUnitat() const { return radiUnitat_; }
  float FactorDiam() const { return factorDiam_; }
  bool Marcant() const { return marcant_; }
  // The speed bar: its value (1 .. 100, the simulation timer's interval in ms) and whether it shows.
  int Velocitat() const { return velocitat_; }
  bool BarraVisible() const { return barraVisible_; }
  EstatAccio Estat(Accio a) const;
  // The state of a "Ritme" step's item: checked while the timer ticks at its pace; usable while
  // the box moves (`actiu`), data being taken or not.
  EstatAccio EstatRitme(const PasRitme& pas, bool actiu) const;

  // As the program returns to its initial situation: the preset number, the default diameter.
  void Reinicia();
  // "Nombre de partícules": "Predeterminat", "Augmentar" (up to 15 a side), "Disminuir" (down to 8).
  void NombrePredeterminat();
  void MesParticules();
  void MenysParticules();
  // "Diàmetre": "Predeterminat", "1,5:1", and "Afinar" (+) / (−) by 1 % within 0,96 .. 1,52 of
  // the default.
  void DiametrePredeterminat();
  void Diametre15();
  void AfinaMes();
  void AfinaMenys();
  // The unit radius and factor as a new run sets them (the demonstration keeps its own).
  void FixaDiametre(float radiUnitat, float factorDiam) {
    radiUnitat_ = radiUnitat;
    factorDiam_ = factorDiam;
  }
  // "Velocitat del procés": the bar shown or hidden.
  void CommutaVelocitat();
  void DesmarcaVelocitat() { vel_ = false; }
  void AmagaBarra() { barraVisible_ = false; }
  // Every choice of particle number offered again.
  void HabilitaNombre() { npMesEnabled_ = npMenysEnabled_ = true; }
  void FixaVelocitat(int valor);
  // "Marcar/Desmarcar partícules".
  void CommutaMarcar() { marcant_ = !marcant_; }

 private:
  int nombrePredet_ = 81;
  int partPerCostat_ = 9;
  int nombreParticules_ = 81;
  float radiBase_ = 140;
  float radiUnitat_ = 140;
  float factorDiam_ = 1.0f;
  int velocitat_ = 50;
  bool barraVisible_ = false;
  bool marcant_ = false;
  // Check marks and enabled items.
  bool npPre_ = true, npMes_ = false, npMenys_ = false;
  bool npMesEnabled_ = true, npMenysEnabled_ = true;
  bool diamPre_ = true, diam15_ = false;
  bool vel_ = false;
};

}  // namespace sarvel
