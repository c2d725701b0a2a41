// Adding and removing particles during a run. The slot blocks are sized for the largest count each
// species can reach from the counts of the run's start, so a new amount needs new blocks: the
// live particles are taken out of the store, the blocks are laid out again for the new counts
// and every particle goes back, with its place, velocity and mark.
#include <cassert>
#include <cmath>

#include "common/rounding.h"
#include "sarvel/engine/particle_engine.h"
#include "sarvel/engine/placement.h"

namespace sarvel {

namespace {

// Random places tried for one new particle before the box counts as full.
constexpr int kIntentsLloc = 200;

}  // namespace

std::vector<MotorParticules::Particula> MotorParticules::Particules() const {
  const ParticleStore& s = store_;
  std::vector<Particula> ps;
  auto pren = [&](Especie e, int slot) {
    const auto t = static_cast<std::size_t>(slot);
    ps.push_back({e, s.PosX[t], s.PosY[t], s.PosZ[t], s.VelX[t], s.VelY[t], s.VelZ[t], s.Radi[t], s.Marcada[t] != 0, false});
  };
  switch (GrupActual()) {
    case Grup::Dues:
    case Grup::Tres:
      for (Especie e : {A, B, C}) {
        if (static_cast<int>(e) >= NombreEspecies(regla_.tipus)) break;
        const int inici = IniciBloc(e);
        for (int k = 0; k < Nombre(e); ++k) pren(e, inici + k);
      }
      break;
    case Grup::Quatre:
      for (int i = 0; i < s.NumParticules; ++i) pren(s.Especies[static_cast<std::size_t>(i)], i);
      break;
    case Grup::Cap: break;
  }
  return ps;
}

void MotorParticules::Redistribueix(const std::vector<Particula>& ps) {
  ParticleStore& s = store_;
  const Grup grup = GrupActual();
  std::array<int, 4> n{};
  for (const Particula& p : ps) ++n[p.e];
  for (Especie e : {A, B, C, D}) {
    if (static_cast<int>(e) < NombreEspecies(regla_.tipus)) Compte(e) = n[e];
  }
  FixaBlocs();

  auto posa = [&](const Particula& p, int slot) {
    const auto t = static_cast<std::size_t>(slot);
    s.PosX[t] = p.x;
    s.PosY[t] = p.y;
    s.PosZ[t] = p.z;
    s.Radi[t] = p.r;
    s.Especies[t] = p.e;
    s.Existeix[t] = 1;
    if (p.nova) {
      DonaVelocitat(slot, p.e);
      s.Marcada[t] = 0;
    } else {
      s.VelX[t] = p.vx;
      s.VelY[t] = p.vy;
      s.VelZ[t] = p.vz;
      s.Marcada[t] = p.marcada ? 1 : 0;
    }
  };

  if (grup == Grup::Quatre) {
    int costatA = 0, costatB = 0;
    for (const Particula& p : ps) {
      if (p.e == A || p.e == C) posa(p, costatA++);
    }
    for (const Particula& p : ps) {
      if (p.e == B || p.e == D) posa(p, s.NumA + s.NumC + costatB++);
    }
  } else {
    std::array<int, 3> posats{};
    for (const Particula& p : ps) {
      int& k = posats[static_cast<std::size_t>(p.e)];
      posa(p, IniciBloc(p.e) + k);
      ++k;
    }
    // The free places of each block, as a filled box has them: hidden, with a place and a velocity.
    for (Especie e : {A, B, C}) {
      if (e == C && grup == Grup::Dues) break;
      const int bloc = e == A ? s.BlocA : e == B ? s.BlocB : s.BlocC;
      for (int k = posats[static_cast<std::size_t>(e)]; k < bloc; ++k) Posa(IniciBloc(e) + k, e);
    }
  }
  ++comptesCanviats_;
}

int MotorParticules::ParticulesAssolibles() const {
  return sarvel::ParticulesAssolibles(regla_.tipus, {Nombre(A), Nombre(B), Nombre(C), Nombre(D)});
}

bool MotorParticules::DinsLimit(Especie e, int n) const {
  if (static_cast<int>(e) >= NombreEspecies(regla_.tipus)) return false;
  std::array<int, 4> comptes{Nombre(A), Nombre(B), Nombre(C), Nombre(D)};
  comptes[static_cast<std::size_t>(e)] += n;
  return sarvel::ParticulesAssolibles(regla_.tipus, comptes) <= kParticulesMaximes;
}

bool MotorParticules::Afegeix(Especie e, int n) {
  assert(n >= 0);
  if (n == 0) return true;
  if (static_cast<int>(e) >= NombreEspecies(regla_.tipus)) return false;
  if (!DinsLimit(e, n)) return false;

  std::vector<Particula> ps = Particules();
  const float r = Radi(e);
  for (int k = 0; k < n; ++k) {
    bool trobat = false;
    for (int intent = 0; intent < kIntentsLloc && !trobat; ++intent) {
      const Posicio p = PosicioAtzar(r, caixa_, rnd_);
      trobat = true;
      for (const Particula& q : ps) {
        const double dx = double(p.x) - q.x, dy = double(p.y) - q.y, dz = double(p.z) - q.z;
        const double d = double(r) + q.r;
        if (dx * dx + dy * dy + dz * dz <= d * d) {
          trobat = false;
          break;
        }
      }
      if (trobat) {
        Particula nova;
        nova.e = e;
        nova.x = p.x;
        nova.y = p.y;
        nova.z = p.z;
        nova.r = r;
        nova.nova = true;
        ps.push_back(nova);
      }
    }
    if (!trobat) return false;
  }
  Redistribueix(ps);
  return true;
}

bool MotorParticules::Treu(Especie e, int n) {
  assert(n >= 0);
  if (n == 0) return true;
  if (Nombre(e) < n) return false;
  std::vector<Particula> ps = Particules();
  for (int k = 0; k < n; ++k) {
    std::vector<std::size_t> daquesta;
    for (std::size_t j = 0; j < ps.size(); ++j) {
      if (ps[j].e == e) daquesta.push_back(j);
    }
    const auto tria = static_cast<std::size_t>(common::Int(double(daquesta.size()) * rnd_.Next()));
    ps.erase(ps.begin() + static_cast<std::ptrdiff_t>(daquesta[tria]));
  }
  Redistribueix(ps);
  return true;
}

}  // namespace sarvel
