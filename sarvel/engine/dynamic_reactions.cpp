// The dynamic model's reactions (docs/dynamic_model.md): after the particles move, every pair that
// touches now and did not at the tick before is a proposal, taken in a random order; a forward or
// backward proposal is accepted with the probability detailed balance gives for the pair of states
// it joins, so the counts settle on the canonical distribution of the reaction's extent.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "common/rounding.h"
#include "sarvel/engine/contact_probability.h"
#include "sarvel/engine/particle_engine.h"

namespace sarvel {

namespace {

constexpr double kR = 8.314462618;  // J/(mol·K)

// Whether a particle of `e` breaks up on its own: A in A ⇌ 2 B, C in A + B ⇌ C.
bool EsDescompon(Tipus t, Especie e) { return (t == Tipus::A2B && e == A) || (t == Tipus::ABC && e == C); }

}  // namespace

void MotorParticules::FixaTemperatura(double kelvin) { temperatura_ = kelvin; }

void MotorParticules::FixaCatalitzador(bool catalitzador) { catalitzador_ = catalitzador; }

namespace {

// The share of the pairs that touch at a tick which did not touch at the tick before, for a
// contact distance `radi` and relative velocities whose components are normal of standard
// deviation `sigma` (twips per tick): in one tick the pair's separation moves by a Maxwell-
// distributed d, and of the ball of contact only the part outside the same ball shifted by d is
// new, 1 − (4R + d)(2R − d)² / (16 R³) for d < 2R, all of it beyond.
double ParteNova(double radi, double sigma) {
  if (!(radi > 0) || !(sigma > 0)) return 0;
  constexpr int kPassos = 400;
  const double fins = 2 * radi, h = fins / kPassos;
  const auto densitat = [sigma](double d) {
    return std::sqrt(2 / 3.14159265358979323846) * d * d / (sigma * sigma * sigma) *
           std::exp(-d * d / (2 * sigma * sigma));
  };
  const auto nova = [radi](double d) {
    return 1 - (4 * radi + d) * (2 * radi - d) * (2 * radi - d) / (16 * radi * radi * radi);
  };
  // Simpson's rule up to 2R; beyond it every contact is new.
  double suma = 0, probabilitat = 0;
  for (int k = 0; k <= kPassos; ++k) {
    const double d = k * h;
    const double pes = k == 0 || k == kPassos ? 1 : k % 2 == 1 ? 4 : 2;
    suma += pes * densitat(d) * nova(d);
    probabilitat += pes * densitat(d);
  }
  suma *= h / 3;
  probabilitat *= h / 3;
  return suma + std::max(0.0, 1 - probabilitat);
}

}  // namespace

void MotorParticules::RecalculaContactes(bool geometria) {
  for (std::size_t i = 0; i < 4; ++i) {
    for (std::size_t j = i; j < 4; ++j) {
      if (geometria) omega_[i][j] = omega_[j][i] = ProbabilitatContacte(caixa_, run_.radis[i], run_.radis[j]);
      const double si = SigmaVelocitat(static_cast<Especie>(i)) * escalaVel_;
      const double sj = SigmaVelocitat(static_cast<Especie>(j)) * escalaVel_;
      encontres_[i][j] = encontres_[j][i] =
          omega_[i][j] * ParteNova(double(run_.radis[i]) + run_.radis[j], std::sqrt(si * si + sj * sj));
    }
  }
}

double MotorParticules::SigmaVelocitat(Especie e) const {
  // The mean speed of a species is √(8/π) σ; σ ∝ 1/√M, scaled so that the
  // species' mean speeds average to the classic draw's mean: 55 / 58 of the
  // velocity factor times the diameter factor.
  const int especies = NombreEspecies(run_.tipus);
  double suma = 0;
  for (int k = 0; k < especies; ++k) suma += 1 / std::sqrt(run_.masses[static_cast<std::size_t>(k)]);
  const double mitjana = 55.0 / 58 * run_.factorDiam * run_.factorVel;
  const double sigma0 = mitjana / (std::sqrt(8 / 3.14159265358979323846) * suma / std::max(especies, 1));
  return sigma0 / std::sqrt(run_.masses[static_cast<std::size_t>(e)]);
}

double MotorParticules::RaoDinamica(const std::array<int, 4>& n) const {
  const double l = llindar_;
  // Each new contact of the right partners is one proposal.
  const auto w = [this](Especie i, Especie j) { return Encontres(i, j); };
  switch (regla_.tipus) {
    case Tipus::AB2C: return l * w(C, C) / (2 * w(A, B));
    case Tipus::ABCD: return l * w(C, D) / w(A, B);
    case Tipus::A2B: {
      // The proposals of one A: every particle it can touch, in the lower state.
      const double s = w(A, A) * (n[A] - 1) + w(A, B) * n[B];
      return s > 0 ? l * w(B, B) / (2 * s) : HUGE_VAL;
    }
    case Tipus::ABC: {
      // The proposals of one C, in the upper state.
      const double s = w(C, C) * n[C] + w(C, A) * (n[A] - 1) + w(C, B) * (n[B] - 1);
      return l * s / w(A, B);
    }
    default: break;
  }
  return 1;
}

MotorParticules::Acceptacions MotorParticules::AcceptacionsDes(const std::array<int, 4>& n) const {
  const double barrera = std::max(0.0, kBarreraMitjana - (catalitzador_ ? kBaixadaCatalitzador : 0));
  const double pm = std::exp(-barrera / (kR * temperatura_));
  const double r = RaoDinamica(n);
  if (!(r > 0)) return {0, pm};
  if (std::isinf(r)) return {pm, 0};
  // The faster direction crosses the barrier; the slower one is r (or 1/r) times as likely.
  return r <= 1 ? Acceptacions{pm * r, pm} : Acceptacions{pm, pm / r};
}

void MotorParticules::ReaccionsDinamiques() {
  ParticleStore& s = store_;
  const Tipus tipus = regla_.tipus;
  const auto capacitat = static_cast<std::size_t>(s.Capacity());
  fresc_.resize(capacitat, 0);
  tocat_.assign(capacitat, 0);

  // The particles are numbered afresh when the store was laid out again: the
  // contacts of this tick are then taken as old ones.
  const bool renumera = !contactesValids_ || id_.size() != capacitat;
  if (renumera) {
    id_.resize(capacitat);
    for (std::size_t t = 0; t < capacitat; ++t) id_[t] = ++seguentId_;
    std::fill(fresc_.begin(), fresc_.end(), 0);
    contactes_.clear();
    contactesValids_ = true;
  }

  // Every touching pair, each once, from the grid of the places after the
  // moves; a proposal where it did not touch at the last tick.
  PreparaGraella();
  std::vector<std::pair<int, int>> parells;
  std::vector<std::uint64_t> ara;
  const auto clau = [this](int i, int j) {
    const std::uint64_t a = id_[static_cast<std::size_t>(i)], b = id_[static_cast<std::size_t>(j)];
    return a < b ? (a << 32) | b : (b << 32) | a;
  };
  const int fi = FiSlots();
  for (int i = 0; i < fi; ++i) {
    if (!Viu(i)) continue;
    const auto a = static_cast<std::size_t>(i);
    graella_.ForNeighbours(s.PosX[a], s.PosY[a], s.PosZ[a], [&](int j) {
      if (j <= i || !Viu(j) || !EnContacte(i, j)) return;
      const std::uint64_t k = clau(i, j);
      ara.push_back(k);
      if (!renumera && !std::binary_search(contactes_.begin(), contactes_.end(), k)) parells.emplace_back(i, j);
    });
  }
  std::sort(ara.begin(), ara.end());
  contactes_ = std::move(ara);
  // The particles made by the last tick's events: their contacts now are where
  // they were made (a fragment still touches its parent's partner) and say
  // nothing about the gas, so they are taken as old ones; from the next tick
  // on, those particles' new contacts count.
  std::vector<std::uint8_t> nous(capacitat, 0);
  nous.swap(fresc_);
  // A random order, so that no slot goes first.
  for (std::size_t k = parells.size(); k > 1; --k) {
    const auto j = static_cast<std::size_t>(common::Int(double(k) * rnd_.Next()));
    std::swap(parells[k - 1], parells[std::min(j, k - 1)]);
  }
  auto comptes = [&s] { return std::array<int, 4>{s.NumA, s.NumB, s.NumC, s.NumD}; };
  auto accepta = [&](double p) { return p >= 1 || (p > 0 && rnd_.Next() < p); };
  auto lliure = [this](int slot) { return !tocat_[static_cast<std::size_t>(slot)]; };
  auto creaAlMig = [&](Especie e, int p1, int p2) {
    const auto a = static_cast<std::size_t>(p1), b = static_cast<std::size_t>(p2);
    Crea(e, 0, (s.PosX[a] + s.PosX[b]) / 2, (s.PosY[a] + s.PosY[b]) / 2, (s.PosZ[a] + s.PosZ[b]) / 2);
  };
  auto marcaTocat = [this](int slot) { tocat_[static_cast<std::size_t>(slot)] = 1; };

  // Two particles an event makes side by side fly apart: where their velocities would bring them
  // together they swap places. Otherwise one pair in ten would meet again within a few ticks, a
  // contact an ideal gas would not have, and the reaction back would be proposed too often.
  auto separa = [&s, this](int s1, int s2) {
    const auto a = static_cast<std::size_t>(s1), b = static_cast<std::size_t>(s2);
    const double apropa = (double(s.VelX[b]) - s.VelX[a]) * (double(s.PosX[b]) - s.PosX[a]) +
                          (double(s.VelY[b]) - s.VelY[a]) * (double(s.PosY[b]) - s.PosY[a]) +
                          (double(s.VelZ[b]) - s.VelZ[a]) * (double(s.PosZ[b]) - s.PosZ[a]);
    if (apropa >= 0) return;
    std::swap(s.PosX[a], s.PosX[b]);
    std::swap(s.PosY[a], s.PosY[b]);
    std::swap(s.PosZ[a], s.PosZ[b]);
    ActualitzaGraella(s1);
    ActualitzaGraella(s2);
  };
  // One particle breaks up on its own: A → 2 B, or C → A + B.
  auto descompon = [&](int d) {
    if (!lliure(d)) return;
    const Especie e = s.Especies[static_cast<std::size_t>(d)];
    const bool endavant = e == A;  // A2B forwards, ABC backwards
    const std::array<int, 4> n = comptes();
    std::array<int, 4> inferior = n;
    if (!endavant) {
      const std::array<int, 4> nu = Estequiometria(tipus);
      for (std::size_t k = 0; k < 4; ++k) inferior[k] -= nu[k];
    }
    const Acceptacions p = AcceptacionsDes(inferior);
    if (!accepta(endavant ? p.directa : p.inversa)) return;
    marcaTocat(d);
    if (endavant) {
      const int b1 = IniciBloc(B) + s.NumB;
      CreaDesDe(B, 0, d, 0);
      CreaDesDe(B, 1, d, 2 * Radi(B));
      separa(b1, b1 + 1);
      Elimina(A, d, 0);
      s.NumA -= 1;
      s.NumB += 2;
      s.NumParticules = s.NumA + s.NumB;
      ComptaEvent(1);
    } else {
      CreaDesDe(A, 0, d, 0);
      CreaDesDe(B, 0, d, 2 * Radi(B));
      separa(IniciBloc(A) + s.NumA, IniciBloc(B) + s.NumB);
      Elimina(C, d, 0);
      s.NumA += 1;
      s.NumB += 1;
      s.NumC -= 1;
      s.NumParticules = s.NumA + s.NumB + s.NumC;
      ComptaEvent(-1);
    }
    ++comptesCanviats_;
  };

  for (auto [i, j] : parells) {
    const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
    if (nous[a] || nous[b]) continue;
    const Especie ei = s.Especies[a], ej = s.Especies[b];
    // Break-ups: each decomposing particle of the pair is a proposal of its
    // own.
    if (EsDescompon(tipus, ei) || EsDescompon(tipus, ej)) {
      const bool primer = rnd_.Next() < 0.5;
      for (const int d : primer ? std::array<int, 2>{i, j} : std::array<int, 2>{j, i}) {
        if (lliure(d) && EsDescompon(tipus, s.Especies[static_cast<std::size_t>(d)])) descompon(d);
      }
      continue;
    }
    if (!lliure(i) || !lliure(j)) continue;
    const auto parell = [&](Especie x, Especie y) { return (ei == x && ej == y) || (ei == y && ej == x); };
    const std::array<int, 4> n = comptes();
    switch (tipus) {
      case Tipus::A2B: {
        if (!parell(B, B)) break;
        std::array<int, 4> inferior = {n[A] + 1, n[B] - 2, 0, 0};
        if (!accepta(AcceptacionsDes(inferior).inversa)) break;
        const int p1 = std::min(i, j), p2 = std::max(i, j);
        marcaTocat(p1);
        marcaTocat(p2);
        creaAlMig(A, p1, p2);
        Elimina(B, p2, 0);
        Elimina(B, p1, 1);
        s.NumA += 1;
        s.NumB -= 2;
        s.NumParticules = s.NumA + s.NumB;
        ComptaEvent(-1);
        ++comptesCanviats_;
        break;
      }
      case Tipus::ABC: {
        if (!parell(A, B)) break;
        if (!accepta(AcceptacionsDes(n).directa)) break;
        const int pa = ei == A ? i : j, pb = ei == A ? j : i;
        marcaTocat(pa);
        marcaTocat(pb);
        creaAlMig(C, pa, pb);
        Elimina(A, pa, 0);
        Elimina(B, pb, 0);
        s.NumA -= 1;
        s.NumB -= 1;
        s.NumC += 1;
        s.NumParticules = s.NumA + s.NumB + s.NumC;
        ComptaEvent(1);
        ++comptesCanviats_;
        break;
      }
      case Tipus::AB2C: {
        if (parell(A, B)) {
          if (!accepta(AcceptacionsDes(n).directa)) break;
          const int pa = ei == A ? i : j, pb = ei == A ? j : i;
          marcaTocat(pa);
          marcaTocat(pb);
          const int c1 = IniciBloc(C) + s.NumC;
          CreaDesDe(C, 0, pa, 0);
          CreaDesDe(C, 1, pb, 2 * Radi(C));
          separa(c1, c1 + 1);
          Elimina(A, pa, 0);
          Elimina(B, pb, 0);
          s.NumA -= 1;
          s.NumB -= 1;
          s.NumC += 2;
          ComptaEvent(1);
          ++comptesCanviats_;
        } else if (parell(C, C)) {
          std::array<int, 4> inferior = {n[A] + 1, n[B] + 1, n[C] - 2, 0};
          if (!accepta(AcceptacionsDes(inferior).inversa)) break;
          const int p1 = std::min(i, j), p2 = std::max(i, j);
          marcaTocat(p1);
          marcaTocat(p2);
          CreaDesDe(A, 0, p1, 0);
          CreaDesDe(B, 0, p2, 2 * Radi(B));
          separa(IniciBloc(A) + s.NumA, IniciBloc(B) + s.NumB);
          Elimina(C, p2, 0);
          Elimina(C, p1, 1);
          s.NumA += 1;
          s.NumB += 1;
          s.NumC -= 2;
          ComptaEvent(-1);
          ++comptesCanviats_;
        }
        break;
      }
      case Tipus::ABCD: {
        if (parell(A, B)) {
          if (!accepta(AcceptacionsDes(n).directa)) break;
          CanviaEspecie(ei == A ? i : j, C);
          CanviaEspecie(ei == A ? j : i, D);
          separa(i, j);
          s.NumA -= 1;
          s.NumB -= 1;
          s.NumC += 1;
          s.NumD += 1;
          ComptaEvent(1);
          ++comptesCanviats_;
        } else if (parell(C, D)) {
          std::array<int, 4> inferior = {n[A] + 1, n[B] + 1, n[C] - 1, n[D] - 1};
          if (!accepta(AcceptacionsDes(inferior).inversa)) break;
          CanviaEspecie(ei == C ? i : j, A);
          CanviaEspecie(ei == C ? j : i, B);
          separa(i, j);
          s.NumA += 1;
          s.NumB += 1;
          s.NumC -= 1;
          s.NumD -= 1;
          ComptaEvent(-1);
          ++comptesCanviats_;
        }
        break;
      }
      default: break;
    }
  }
  graellaActiva_ = false;
}

}  // namespace sarvel
