/*
 * Carries out the window's actions on the model: start-up, the return to the initial situation,
 * the screen reset, freezing, the particle-number and diameter tools, the timer pace, and
 * look-ups. Each tool sets a value and its menu marks, then rebuilds. The particle-number tools
 * empty the box and repopulate it, and the diameter tools reapply the radii. TipusActual caches
 * the type of the last reaction code, and the quotient and slot look-ups rely on it.
 */
#include "sarvel/engine/simulation.h"

#include <cassert>
#include <cmath>

#include "common/rounding.h"

namespace sarvel {

Simulation::Simulation(const common::Clock& clock, common::RandomSource& rnd, common::ScreenProfile profile)
    : clock_(clock), rnd_(rnd) {
  mides.EscalaPantalla = profile.EscalaPantalla;
  // On a scaled screen the base radius, the listed layout sizes and the picture's top are
  // multiplied by the scale.
  if (profile.PantallaEscalada) {
    const float s = profile.EscalaPantalla;
    mides.RadiBase *= s;
    mides.AltQuadre *= s;
    mides.AltDisponible *= s;
    mides.Marge *= s;
    cajaTop *= s;
  }
}

void Simulation::CarregaFinestra(int nombrePredet) {
  // Only the range is checked, and the per-side count later takes the rounded root.
  assert(nombrePredet >= 64 && nombrePredet <= 225);
  NombrePredet = nombrePredet;
  FactorDiam = 1.0f;
  // AccionsInici sets Reaccio to "AB", so RestableixPantalla moves the pace to 10 ms straight
  // after.
  FixaIntervalRellotge(50);
  AccionsInici();
}

void Simulation::AccionsInici() {
  Reaccio = "AB";
  Percent = {};
  pantalla.txtEspecie = {};
  pantalla.frmCompoIniVisible = false;
  pantalla.cmdValidarVisible = false;
  pantalla.vScrollVelVisible = false;
  NombreParticules = NombrePredet;
  // Rounded square root: 81 gives 9, and 225 gives 15.
  PartPerCostat = static_cast<int>(common::Round(std::sqrt(double(NombrePredet))));
  store.NumParticules = 0;
  FactorDiam = 1.0f;
  RadiUnitat = mides.RadiBase;
  RadiRef = mides.RadiBase;
  // Reaccio must already be "AB" here, since the reset shows the box and the labels only for that
  // code.
  RestableixPantalla();
  IniciDemostracio();
  pantalla.picCronoVisible = false;
  pantalla.vScrollVelVisible = false;
  pantalla.frmCompoIniVisible = false;
  Percent = {};
  EscalaKActual = ConstantK = KAnterior = 1.0f;
  pantalla.kMarcat = {false, true, false};
  pantalla.einesNPPre = true;
  pantalla.einesDiamPre = true;
  pantalla.einesNPA = pantalla.einesNPD = pantalla.einesDiam15 = false;
}

void Simulation::RestableixPantalla() {
  Pantalla& p = pantalla;
  const bool demostracio = Reaccio == "AB";
  p.cajaVisible = demostracio;
  p.arxiuExcel = false;
  p.hScrollKVisible = false;
  EsborraDades();
  crono.lblTempus = "Tempus fugit";
  p.txtDadesVisible = false;
  p.lblPropietatsVisible = false;
  TextPropietats.clear();
  if (demostracio) p.lblTipusVisible = true;
  p.mnuAccions = false;
  p.mnuEines = false;
  p.mnuReaccions = true;
  p.mnuCondicions = false;
  p.mnuCine = false;
  p.einesNPAEnabled = p.einesNPDEnabled = true;
  p.lblDS1.clear();
  p.lblDS2.clear();
  for (DiscLlegenda& d : p.cercleAux) d.Visible = false;
  for (ImatgeLlegenda& i : p.picIo) i.Visible = false;
  p.picRIVisible = false;
  p.txtVisible = {};
  p.einesVel = false;
  if (demostracio) FixaIntervalRellotge(10);
}

void Simulation::AccionsCongelar() {
  Pantalla& p = pantalla;
  // The caption offers the opposite of the new state: a running timer offers freezing, a stopped
  // one thawing.
  if (!p.tmrRellotge) {
    p.tmrRellotge = true;
    p.accionsCongelar = "Congelar Imatge";
  } else {
    p.tmrRellotge = false;
    p.accionsCongelar = "Descongelar Imatge";
  }
}

// ---- Tools ---------------------------------------------------------------------------------

void Simulation::EinesNPPre() {
  PartPerCostat = static_cast<int>(common::Round(std::sqrt(double(NombrePredet))));
  NombreParticules = PartPerCostat * PartPerCostat;
  pantalla.einesNPPre = true;
  pantalla.einesNPA = pantalla.einesNPD = false;
  pantalla.einesNPAEnabled = pantalla.einesNPDEnabled = true;
  // The box is emptied and prepared before the reaction repopulates it with the new count.
  NetejaParticules();
  IniciReaccio();
}

void Simulation::EinesNPA() {
  // From 14 the side reaches 15, which is 225 particles, and the increase item is disabled. A
  // further click keeps 15 but still restarts the run.
  if (PartPerCostat < 15) {
    ++PartPerCostat;
    pantalla.einesNPDEnabled = true;
  }
  if (PartPerCostat > 14) pantalla.einesNPAEnabled = false;
  NombreParticules = PartPerCostat * PartPerCostat;
  pantalla.einesNPA = true;
  pantalla.einesNPPre = pantalla.einesNPD = false;
  NetejaParticules();
  IniciReaccio();
}

void Simulation::EinesNPD() {
  // From 9 the side drops to 8, which is 64 particles, and the decrease item is disabled.
  if (PartPerCostat > 8) {
    --PartPerCostat;
    pantalla.einesNPAEnabled = true;
  }
  if (PartPerCostat < 9) pantalla.einesNPDEnabled = false;
  NombreParticules = PartPerCostat * PartPerCostat;
  pantalla.einesNPD = true;
  pantalla.einesNPPre = pantalla.einesNPA = false;
  NetejaParticules();
  IniciReaccio();
}

void Simulation::EinesDiamPre() {
  RadiUnitat = mides.RadiBase;
  FactorDiam = 1.0f;
  pantalla.einesDiamPre = true;
  pantalla.einesDiam15 = false;
  AplicaRadis();
}

void Simulation::EinesDiam15() {
  RadiUnitat = mides.RadiBase * 1.5f;
  FactorDiam = 1.5f;
  pantalla.einesDiamPre = false;
  pantalla.einesDiam15 = true;
  AplicaRadis();
}

void Simulation::EinesDiamAfAu() {
  // Grows 1% per click while below 1.52 times the base, so it can pass the limit by one step. With
  // base 140 the limit is 212.8, and 212.1 becomes about 214.2.
  if (static_cast<float>(mides.RadiBase * 1.52) > RadiUnitat) RadiUnitat = static_cast<float>(RadiUnitat * 1.01);
  AplicaRadis();
}

void Simulation::EinesDiamAfDi() {
  // Shrinks 1% per click while above 0.96 times the base, so it can end one step below the limit.
  if (static_cast<float>(mides.RadiBase * 0.96) < RadiUnitat) RadiUnitat = static_cast<float>(RadiUnitat * 0.99);
  AplicaRadis();
}

void Simulation::EinesVel() {
  pantalla.einesVel = !pantalla.einesVel;
  pantalla.vScrollVelVisible = pantalla.einesVel;
}

void Simulation::EinesCrono() { pantalla.picCronoVisible = true; }

void Simulation::FixaIntervalRellotge(int valor) {
  assert(valor >= 1 && valor <= 100);
  pantalla.vScrollVel = valor;
  pantalla.intervalRellotge = valor;
}

// The bar's own change handler sets the same two values as FixaIntervalRellotge.
void Simulation::CanviVScrollVel(int valor) {
  assert(valor >= 1 && valor <= 100);
  pantalla.vScrollVel = valor;
  pantalla.intervalRellotge = valor;
}

// ---- Look-ups ------------------------------------------------------------------------------

float& Simulation::Radi(Especie e) {
  switch (e) {
    case A: return RadiA;
    case B: return RadiB;
    case C: return RadiC;
    case D: break;
  }
  return RadiD;
}

float Simulation::RadiDe(Especie e) const { return const_cast<Simulation*>(this)->Radi(e); }

Tipus Simulation::TipusActual() const {
  // TipusDe runs only when the code differs from the one last looked up. The cache members are
  // mutable, so this const look-up can refresh them.
  if (Reaccio != tipusCodi_) {
    tipusCodi_ = Reaccio;
    tipus_ = TipusDe(Reaccio);
  }
  return tipus_;
}

float Simulation::Quocient() const {
  // A quotient of counts, with no volume factor: A2B with 20 A and 30 B gives 30·30/20 = 45. A
  // zero denominator gives 10000.
  const double a = store.NumA, b = store.NumB, c = store.NumC, d = store.NumD;
  double num = 0, den = 0;
  switch (TipusActual()) {
    case Tipus::AB: num = b; den = a; break;
    case Tipus::A2B: num = b * b; den = a; break;
    case Tipus::ABC: num = c; den = a * b; break;
    case Tipus::AB2C: num = c * c; den = a * b; break;
    case Tipus::ABCD: num = c * d; den = a * b; break;
    case Tipus::Cap: return 0;
  }
  return den == 0 ? 10000.0f : static_cast<float>(num / den);
}

const Circle* Simulation::CercleDeSlot(int slot) const {
  const ParticleStore& s = store;
  switch (GrupActual()) {
    // Slots below BlocA map to A's circles and later slots to B's, indexed from their block's
    // start. Three species add C's block after BlocA + BlocB.
    case Grup::Dues:
      if (slot < s.BlocA) return &AtomA[slot];
      if (slot < s.NumSlots) return &AtomB[slot - s.BlocA];
      return nullptr;
    case Grup::Tres:
      if (slot < s.BlocA) return &AtomA[slot];
      if (slot < s.BlocA + s.BlocB) return &AtomB[slot - s.BlocA];
      if (slot < s.NumSlots) return &AtomC[slot - s.BlocA - s.BlocB];
      return nullptr;
    case Grup::Quatre:
      // The A side, holding the A and C particles, uses AtomA's circles, and the B side up to
      // NumParticules − 1 uses AtomB's.
      if (slot < s.NumA + s.NumC) return &AtomA[slot];
      if (slot < s.NumParticules) return &AtomB[slot - s.NumA - s.NumC];
      return nullptr;
    case Grup::Cap: break;
  }
  return nullptr;
}

}  // namespace sarvel
