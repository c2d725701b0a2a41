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

void MotorParticules::FixaTipus(Tipus tipus) {
  regla_.tipus = tipus;
  regla_.deltaN = IncrementParticules(tipus);
  RecalculaLlindar();
}

void MotorParticules::FixaConstant(double k) {
  regla_.ConstantK = k;
  RecalculaLlindar();
}

void MotorParticules::FixaParticulesRun(int n) {
  assert(n > 0);
  particulesRun_ = n;
  RecalculaLlindar();
}

void MotorParticules::RecalculaLlindar() {
  // The sample's volume in units of the 81-particle box. At 81 particles and V = 1 the factors
  // are exactly 1 and the threshold is the constant itself; a volume halved or doubled scales it
  // by an exact power of two.
  const double unitats = particulesRun_ == kParticulesUnitat ? volum_ : volum_ * particulesRun_ / kParticulesUnitat;
  const int dn = regla_.deltaN;
  factorC_ = dn == 0 || unitats == 1 ? 1 : std::pow(unitats, -dn);
  llindar_ = dn == 0 || unitats == 1 ? regla_.ConstantK : regla_.ConstantK * std::pow(unitats, dn);
}

void MotorParticules::FixaRadi(Especie e, float radi) { radis_[static_cast<std::size_t>(e)] = radi; }

void MotorParticules::Neteja(const BoxGeometry& caixa, float factorDiam, float factorVel) {
  factorVel_ = factorVel;
  factorDiam_ = factorDiam;
  caixa_ = caixa;
  caixaInicial_ = caixa;
  volum_ = 1;
  RecalculaLlindar();
  ++caixaPreparada_;
  for (CircleArray& atoms : atoms_) atoms.UnloadAll();
}

void MotorParticules::FixaEscalaVelocitat(float escala) {
  if (escala == escalaVel_) return;
  const float r = escala / escalaVel_;
  for (std::vector<float>* v : {&store_.VelX, &store_.VelY, &store_.VelZ}) {
    for (float& x : *v) x *= r;
  }
  escalaVel_ = escala;
}

void MotorParticules::DonaVelocitat(int slot) {
  // At the starting temperature the factor is exactly the velocity factor.
  const float factor = escalaVel_ == 1 ? factorVel_ : factorVel_ * escalaVel_;
  VelocitatAtzar(store_, slot, taulaVel_, {factorDiam_, factor}, rnd_);
}

void MotorParticules::Posa(int slot, float r) {
  DonaVelocitat(slot);
  store_.Radi[static_cast<std::size_t>(slot)] = r;
  Situa(store_, slot, r, caixa_, rnd_);
}

void MotorParticules::Omple(const std::array<int, 4>& comptes) {
  ParticleStore& s = store_;
  s.NumA = comptes[A];
  s.NumB = comptes[B];
  s.NumC = comptes[C];
  s.NumD = comptes[D];
  FixaBlocs();
  CreaCercles();

  taulaVel_ = OmpleTaulaVel();
  rnd_.ReseedFromClock(clock_.Now());

  // Placement.
  const auto& r = radis_;
  if (GrupActual() == Grup::Quatre) {
    int slot = 0;
    for (Especie e : {A, C, B, D}) {
      const int num = e == A ? s.NumA : e == B ? s.NumB : e == C ? s.NumC : s.NumD;
      for (int k = 0; k < num; ++k, ++slot) Posa(slot, r[e]);
    }
  } else {
    const Especie especies[] = {A, B, C};
    for (Especie e : especies) {
      if (e == C && GrupActual() == Grup::Dues) break;
      CircleArray& atoms = Cercles(e);
      const int inici = IniciBloc(e);
      const int bloc = e == A ? s.BlocA : e == B ? s.BlocB : s.BlocC;
      const int num = Compte(e);
      for (int k = 0; k < bloc; ++k) {
        const int slot = inici + k;
        Posa(slot, r[e]);
        const bool viu = k < num;
        atoms[k].Visible = viu;
        s.Existeix[static_cast<std::size_t>(slot)] = viu ? 1 : 0;
      }
    }
  }
}

// The blocks are sized for the largest count each species can reach from the present counts.
void MotorParticules::FixaBlocs() {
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

void MotorParticules::CreaCercles() {
  const ParticleStore& s = store_;
  const Grup grup = GrupActual();
  const auto& r = radis_;
  if (grup == Grup::Quatre) {
    CreaAtoms(atoms_[A], s.NumA + s.NumC);
    PropietatsAtoms(atoms_[A], 2 * r[A], s.NumA, 0, '0', kColorEspecie[A], ColBlauVora);
    PropietatsAtoms(atoms_[A], 2 * r[C], s.NumC, s.NumA, '1', kColorEspecie[C], ColBlauVora);
    CreaAtoms(atoms_[B], s.NumB + s.NumD);
    PropietatsAtoms(atoms_[B], 2 * r[B], s.NumB, 0, '0', kColorEspecie[B], ColBlauVora);
    PropietatsAtoms(atoms_[B], 2 * r[D], s.NumD, s.NumB, '1', kColorEspecie[D], ColBlauVora);
  } else {
    CreaAtoms(atoms_[A], s.BlocA);
    PropietatsAtoms(atoms_[A], 2 * r[A], s.BlocA, 0, '0', kColorEspecie[A], ColBlauVora);
    CreaAtoms(atoms_[B], s.BlocB);
    PropietatsAtoms(atoms_[B], 2 * r[B], s.BlocB, 0, grup == Grup::Dues ? '1' : '0', kColorEspecie[B], ColBlauVora);
    if (grup == Grup::Tres) {
      CreaAtoms(atoms_[C], s.BlocC);
      PropietatsAtoms(atoms_[C], 2 * r[C], s.BlocC, 0, '1', kColorEspecie[C], ColBlauVora);
    }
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

const Circle* MotorParticules::CercleDeSlot(int slot) const {
  const ParticleStore& s = store_;
  switch (GrupActual()) {
    case Grup::Dues:
      if (slot < s.BlocA) return &atoms_[A][slot];
      if (slot < s.NumSlots) return &atoms_[B][slot - s.BlocA];
      return nullptr;
    case Grup::Tres:
      if (slot < s.BlocA) return &atoms_[A][slot];
      if (slot < s.BlocA + s.BlocB) return &atoms_[B][slot - s.BlocA];
      if (slot < s.NumSlots) return &atoms_[C][slot - s.BlocA - s.BlocB];
      return nullptr;
    case Grup::Quatre:
      if (slot < s.NumA + s.NumC) return &atoms_[A][slot];
      if (slot < s.NumParticules) return &atoms_[B][slot - s.NumA - s.NumC];
      return nullptr;
    case Grup::Cap: break;
  }
  return nullptr;
}

}  // namespace sarvel
