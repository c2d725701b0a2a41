#include "sarvel/engine/particle_engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "common/rounding.h"
#include "sarvel/engine/placement.h"
#include "sarvel/engine/velocity.h"

namespace sarvel {

namespace {
int Round(double x) { return static_cast<int>(common::Round(x)); }
}  // namespace

MotorParticules::MotorParticules(const common::Clock& clock, common::RandomSource& rnd) : clock_(clock), rnd_(rnd) {}

void MotorParticules::FixaConstant(double k) {
  regla_.ConstantK = k;
  RecalculaLlindar();
}

void MotorParticules::RecalculaLlindar() {
  // The sample's volume in units of the 81-particle box. At 81 particles and V = 1 the factors
  // are exactly 1 and the threshold is the constant itself; a volume halved or doubled scales it
  // by an exact power of two.
  const int n = run_.particulesRun;
  const double unitats = n == kParticulesUnitat ? volum_ : volum_ * n / kParticulesUnitat;
  const int dn = regla_.deltaN;
  factorC_ = dn == 0 || unitats == 1 ? 1 : std::pow(unitats, -dn);
  llindar_ = dn == 0 || unitats == 1 ? regla_.ConstantK : regla_.ConstantK * std::pow(unitats, dn);
}

void MotorParticules::Prepara(const DefinicioRun& run) {
  assert(run.particulesRun > 0);
  run_ = run;
  regla_.tipus = run.tipus;
  regla_.deltaN = IncrementParticules(run.tipus);
  caixa_ = run.caixa;
  volum_ = 1;
  RecalculaLlindar();
  ++caixaPreparada_;
  plena_ = false;
  eventsDirectes_ = eventsInversos_ = 0;
  fresc_.clear();
  tocat_.clear();
  contactesValids_ = false;
  if (run_.model == Model::Dinamic) RecalculaContactes();
}

void MotorParticules::FixaEscalaVelocitat(float escala) {
  if (escala == escalaVel_) return;
  const float r = escala / escalaVel_;
  for (std::vector<float>* v : {&store_.VelX, &store_.VelY, &store_.VelZ}) {
    for (float& x : *v) x *= r;
  }
  escalaVel_ = escala;
  if (run_.model == Model::Dinamic) RecalculaContactes(false);
}

void MotorParticules::DonaVelocitat(int slot, Especie e) {
  if (run_.model == Model::Dinamic) {
    // Maxwell–Boltzmann: each component normal, of the species' standard deviation.
    const double sigma = SigmaVelocitat(e) * escalaVel_;
    const auto t = static_cast<std::size_t>(slot);
    for (float* v : {&store_.VelX[t], &store_.VelY[t], &store_.VelZ[t]}) {
      // Box–Muller, one normal from two uniform draws.
      const double u1 = 1 - rnd_.Next(), u2 = rnd_.Next();
      *v = static_cast<float>(sigma * std::sqrt(-2 * std::log(u1)) * std::cos(2 * 3.14159265358979323846 * u2));
    }
    return;
  }
  // At the starting temperature the factor is exactly the velocity factor.
  const float factor = escalaVel_ == 1 ? run_.factorVel : run_.factorVel * escalaVel_;
  VelocitatAtzar(store_, slot, taulaVel_, {run_.factorDiam, factor}, rnd_);
}

void MotorParticules::Posa(int slot, Especie e) {
  const float r = Radi(e);
  const auto t = static_cast<std::size_t>(slot);
  DonaVelocitat(slot, e);
  store_.Radi[t] = r;
  store_.Especies[t] = e;
  Situa(store_, slot, r, caixa_, rnd_);
}

void MotorParticules::Omple(const std::array<int, 4>& comptes) {
  ParticleStore& s = store_;
  s.NumA = comptes[A];
  s.NumB = comptes[B];
  s.NumC = comptes[C];
  s.NumD = comptes[D];
  FixaBlocs();
  plena_ = true;

  taulaVel_ = OmpleTaulaVel();
  rnd_.ReseedFromClock(clock_.Now());

  // Placement: the four species side by side, A then C, B then D; otherwise each species' block,
  // its live particles first.
  if (GrupActual() == Grup::Quatre) {
    int slot = 0;
    for (Especie e : {A, C, B, D}) {
      const int num = e == A ? s.NumA : e == B ? s.NumB : e == C ? s.NumC : s.NumD;
      for (int k = 0; k < num; ++k, ++slot) Posa(slot, e);
    }
  } else {
    const Especie especies[] = {A, B, C};
    for (Especie e : especies) {
      if (e == C && GrupActual() == Grup::Dues) break;
      const int inici = IniciBloc(e);
      const int bloc = e == A ? s.BlocA : e == B ? s.BlocB : s.BlocC;
      const int num = Compte(e);
      for (int k = 0; k < bloc; ++k) {
        const int slot = inici + k;
        Posa(slot, e);
        s.Existeix[static_cast<std::size_t>(slot)] = k < num ? 1 : 0;
      }
    }
  }
}

// The blocks are sized for the largest count each species can reach from the present counts.
void MotorParticules::FixaBlocs() {
  // The slots change: the dynamic model numbers its particles afresh.
  contactesValids_ = false;
  const Tipus tipus = regla_.tipus;
  ParticleStore& s = store_;
  const int a = s.NumA, b = s.NumB, c = s.NumC;
  switch (tipus) {
    case Tipus::AB: s.BlocA = s.BlocB = a + b; s.BlocC = 0; break;
    case Tipus::A2B: s.BlocA = Round(b / 2.0 + a); s.BlocB = 2 * a + b; s.BlocC = 0; break;
    case Tipus::ABC: s.BlocA = c + a; s.BlocB = c + b; s.BlocC = c + std::min(a, b); break;
    case Tipus::AB2C: s.BlocA = Round(c / 2.0 + a); s.BlocB = Round(c / 2.0 + b); s.BlocC = c + 2 * std::min(a, b); break;
    default: s.BlocA = s.BlocB = s.BlocC = 0; break;
  }

  // Totals; the store is sized to what this run needs.
  if (GrupActual() == Grup::Quatre) {
    s.NumParticules = s.NumA + s.NumB + s.NumC + s.NumD;
    s.Resize(s.NumParticules);
  } else {
    s.NumSlots = s.BlocA + s.BlocB + s.BlocC;
    s.NumParticules = tipus == Tipus::AB ? a + b : a + b + c;
    s.Resize(s.NumSlots);
  }
}

namespace {

// The quotient of counts as numerator over denominator.
struct Fraccio {
  double num = 0, den = 0;
};

Fraccio FraccioDe(Tipus tipus, double a, double b, double c, double d) {
  switch (tipus) {
    case Tipus::AB: return {b, a};
    case Tipus::A2B: return {b * b, a};
    case Tipus::ABC: return {c, a * b};
    case Tipus::AB2C: return {c * c, a * b};
    case Tipus::ABCD: return {c * d, a * b};
    case Tipus::Cap: break;
  }
  return {};
}

Fraccio FraccioDe(Tipus tipus, const ParticleStore& s) { return FraccioDe(tipus, s.NumA, s.NumB, s.NumC, s.NumD); }

}  // namespace

float MotorParticules::Quocient() const {
  if (regla_.tipus == Tipus::Cap) return 0;
  const Fraccio f = FraccioDe(regla_.tipus, store_);
  return f.den == 0 ? 10000.0f : static_cast<float>(f.num / f.den);
}

double MotorParticules::QuocientComptes() const {
  if (regla_.tipus == Tipus::Cap) return 0;
  const Fraccio f = FraccioDe(regla_.tipus, store_);
  // No particle of a denominator species: the quotient is infinite, whatever the constant.
  if (f.den == 0) return std::numeric_limits<double>::infinity();
  return f.num / f.den;
}

double MotorParticules::QuocientDespres(const std::array<int, 4>& canvi) const {
  const ParticleStore& s = store_;
  const Fraccio f = FraccioDe(regla_.tipus, s.NumA + canvi[A], s.NumB + canvi[B], s.NumC + canvi[C], s.NumD + canvi[D]);
  if (f.den == 0) return std::numeric_limits<double>::infinity();
  return f.num / f.den;
}

double MotorParticules::QuocientAMitjaParticula(bool endavant) const {
  const ParticleStore& s = store_;
  const std::array<int, 4> n = {s.NumA, s.NumB, s.NumC, s.NumD};
  const std::array<int, 4> nu = Estequiometria(regla_.tipus);
  // Units of the equation, along the event's direction, that give every absent species it makes
  // half a particle.
  double unitats = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    const int coef = endavant ? nu[k] : -nu[k];
    if (coef > 0 && n[k] == 0) unitats = std::max(unitats, 0.5 / coef);
  }
  if (!endavant) unitats = -unitats;
  const Fraccio f = FraccioDe(regla_.tipus, n[A] + unitats * nu[A], n[B] + unitats * nu[B], n[C] + unitats * nu[C],
                              n[D] + unitats * nu[D]);
  if (f.den <= 0) return std::numeric_limits<double>::infinity();
  return f.num / f.den;
}

void MotorParticules::ComptaEvent(int unitats) {
  if (unitats > 0) {
    eventsDirectes_ += unitats;
  } else {
    eventsInversos_ -= unitats;
  }
}

int MotorParticules::Nombre(Especie e) const {
  if (static_cast<int>(e) >= NombreEspecies(regla_.tipus)) return 0;
  const ParticleStore& s = store_;
  return e == A ? s.NumA : e == B ? s.NumB : e == C ? s.NumC : s.NumD;
}

int MotorParticules::ParticulesVives() const {
  int n = 0;
  for (Especie e : {A, B, C, D}) n += Nombre(e);
  return n;
}

int MotorParticules::FiSlots() const {
  if (!plena_) return 0;
  switch (GrupActual()) {
    case Grup::Dues:
    case Grup::Tres: return store_.NumSlots;
    case Grup::Quatre: return store_.NumParticules;
    case Grup::Cap: break;
  }
  return 0;
}

bool MotorParticules::Viu(int slot) const {
  assert(slot >= 0);
  if (slot >= FiSlots()) return false;
  return GrupActual() == Grup::Quatre || store_.Existeix[static_cast<std::size_t>(slot)] != 0;
}

void MotorParticules::CanviaMarca(int slot) {
  assert(Viu(slot));
  std::uint8_t& marca = store_.Marcada[static_cast<std::size_t>(slot)];
  marca = marca ? 0 : 1;
}

}  // namespace sarvel
