#pragma once
// Disturbing an equilibrium during a run: particles added or taken out, the volume and, for the
// ten real reactions, the temperature. It owns the run's temperature and whether its conditions
// changed, and decides what the "Pertorbacions" items offer; the simulation carries the changes
// out on the box, the kinetic table and the run's record.
#include <array>
#include <string>

#include "sarvel/reactions/temperature.h"
#include "sarvel/session/actions.h"

namespace sarvel {

class Pertorbacions {
 public:
  // Particles a click of "Afegir partícules" / "Treure partícules" adds or takes out.
  static constexpr int kPas = 10;
  // Kelvin a click of "Escalfar" / "Refredar" adds or takes away.
  static constexpr double kPasTemperatura = 50;

  // What the items depend on besides this feature's own state.
  struct Run {
    bool enMarxa = false;
    bool real = false;                     // one of the ten real reactions
    int especies = 0;
    std::array<int, 4> nombres{};          // particles of A, B, C, D
    std::array<bool, 4> potAfegir{};       // kPas more keep what the reaction could reach within the box's limit
    std::array<std::string, 4> formules;   // the species' labels, e.g. "NO2"
    double volum = 1;
  };
  EstatAccio Estat(Accio a, const Run& run) const;

  double Temperatura() const { return temperatura_; }
  // The volume or the temperature has been changed since the run started.
  bool Pertorbat() const { return pertorbat_; }
  void FixaTemperatura(double kelvin) { temperatura_ = kelvin; }
  void MarcaPertorbat() { pertorbat_ = true; }
  // A new run: its conditions as they start.
  void IniciRun() { pertorbat_ = false; }

 private:
  double temperatura_ = kTemperaturaInicial;   // K
  bool pertorbat_ = false;
};

}  // namespace sarvel
