/*
 * Keeps the "Eines" menu's state: the particle count as the square of a side kept within 8 .. 15,
 * the unit radius and diameter factor, the speed bar's value, and the check and enabled flags the
 * items show. Inicia stores the preset count and base radius, and Reinicia brings the count and
 * diameter back to them. Each menu action sets its own flags, which Estat reads back for one
 * action at a time.
 */
#include "sarvel/session/tools.h"

#include <cassert>
#include <cmath>

#include "common/rounding.h"
#include "common/text_catalogue.h"
#include "sarvel/engine/timer_period.h"

namespace sarvel {

// Only the preset and the base are stored here; the count, side and radius take them at the next
// Reinicia.
void Eines::Inicia(int nombrePredet, float radiBase) {
  nombrePredet_ = nombrePredet;
  radiBase_ = radiBase;
  factorDiam_ = 1.0f;
}

EstatAccio Eines::Estat(Accio a) const {
  EstatAccio e;
  switch (a) {
    case Accio::EinesNPPre: e.checked = npPre_; break;
    case Accio::EinesNPA:
      e.checked = npMes_;
      e.enabled = npMesEnabled_;
      break;
    case Accio::EinesNPD:
      e.checked = npMenys_;
      e.enabled = npMenysEnabled_;
      break;
    case Accio::EinesDiamPre: e.checked = diamPre_; break;
    case Accio::EinesDiam15: e.checked = diam15_; break;
    case Accio::EinesVel: e.checked = vel_; break;
    case Accio::AccionsMarcar: e.checked = marcant_; break;
    default: break;
  }
  return e;
}

EstatAccio Eines::EstatRitme(const PasRitme& pas, bool actiu) const {
  EstatAccio e;
  // Periods are compared, not raw values, so any bar value with the same timer period as the step
  // checks it.
  e.checked = PeriodeRellotgeMs(velocitat_) == PeriodeRellotgeMs(pas.interval);
  e.enabled = actiu;
  e.boto = CaptionAccio(pas.accio);
  e.ajuda = common::Tx(pas.ajuda);
  return e;
}

void Eines::Reinicia() {
  nombreParticules_ = nombrePredet_;
  // The preset's square root is rounded, e.g. 81 gives 9 a side.
  partPerCostat_ = static_cast<int>(common::Round(std::sqrt(double(nombrePredet_))));
  factorDiam_ = 1.0f;
  radiUnitat_ = radiBase_;
  npPre_ = true;
  diamPre_ = true;
  npMes_ = npMenys_ = diam15_ = false;
}

void Eines::NombrePredeterminat() {
  partPerCostat_ = static_cast<int>(common::Round(std::sqrt(double(nombrePredet_))));
  nombreParticules_ = partPerCostat_ * partPerCostat_;
  npPre_ = true;
  npMes_ = npMenys_ = false;
  npMesEnabled_ = npMenysEnabled_ = true;
}

// At 15 a side the count stays, but "Augmentar" is still marked checked.
void Eines::MesParticules() {
  if (partPerCostat_ < 15) {
    ++partPerCostat_;
    npMenysEnabled_ = true;
  }
  if (partPerCostat_ > 14) npMesEnabled_ = false;
  nombreParticules_ = partPerCostat_ * partPerCostat_;
  npMes_ = true;
  npPre_ = npMenys_ = false;
}

void Eines::MenysParticules() {
  if (partPerCostat_ > 8) {
    --partPerCostat_;
    npMesEnabled_ = true;
  }
  if (partPerCostat_ < 9) npMenysEnabled_ = false;
  nombreParticules_ = partPerCostat_ * partPerCostat_;
  npMenys_ = true;
  npPre_ = npMes_ = false;
}

void Eines::DiametrePredeterminat() {
  radiUnitat_ = radiBase_;
  factorDiam_ = 1.0f;
  diamPre_ = true;
  diam15_ = false;
}

void Eines::Diametre15() {
  radiUnitat_ = radiBase_ * 1.5f;
  factorDiam_ = 1.5f;
  diamPre_ = false;
  diam15_ = true;
}

void Eines::AfinaMes() {
  // The radius grows while under 1.52 × the base, so the last step can pass it: 1.515 × 1.01 gives
  // 1.530.
  if (static_cast<float>(radiBase_ * 1.52) > radiUnitat_) radiUnitat_ = static_cast<float>(radiUnitat_ * 1.01);
}

void Eines::AfinaMenys() {
  // The same holds downward: 0.965 × 0.99 gives 0.955, just under the 0.96 floor.
  if (static_cast<float>(radiBase_ * 0.96) < radiUnitat_) radiUnitat_ = static_cast<float>(radiUnitat_ * 0.99);
}

// The bar is shown exactly while the item is checked.
void Eines::CommutaVelocitat() {
  vel_ = !vel_;
  barraVisible_ = vel_;
}

void Eines::FixaVelocitat(int valor) {
  assert(valor >= 1 && valor <= 100);
  velocitat_ = valor;
}

}  // namespace sarvel
