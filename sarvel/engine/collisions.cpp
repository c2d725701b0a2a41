// The chemistry of the simulation: for one particle, find a touching partner of the right species
// and, when the reaction quotient of the current counts allows it, carry out the reaction event.
//
// In the two- and three-species reactions the live particles of a block always fill its places
// 0 .. count - 1: a created particle takes the next free place, and a removed one is replaced by
// the block's last live particle, which keeps its mark. In the four-species reactions particles
// change species in place.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "sarvel/engine/particle_engine.h"

namespace sarvel {

// ---- Slot layout of the two- and three-species groups ---------------------------------------

int MotorParticules::IniciBloc(Especie e) const {
  switch (e) {
    case A: return 0;
    case B: return store_.BlocA;
    default: return store_.BlocA + store_.BlocB;
  }
}

int& MotorParticules::Compte(Especie e) {
  switch (e) {
    case A: return store_.NumA;
    case B: return store_.NumB;
    case C: return store_.NumC;
    default: return store_.NumD;
  }
}

// ---- Contact ---------------------------------------------------------------------------------

// Centres closer than the sum of the radii touch, and exactly that distance counts as contact;
// two particles with the same centre do not touch.
bool MotorParticules::EnContacte(int i, int j) const {
  const ParticleStore& s = store_;
  const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
  const double dx = double(s.PosX[b]) - s.PosX[a];
  const double dy = double(s.PosY[b]) - s.PosY[a];
  const double dz = double(s.PosZ[b]) - s.PosZ[a];
  const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
  const float ratio = d / (s.Radi[b] + s.Radi[a]);
  return ratio > 0 && ratio <= 1;
}

// ---- The grid of live slots --------------------------------------------------------------

void MotorParticules::PreparaGraella() {
  const ParticleStore& s = store_;
  const int nSlots = s.Capacity();
  const bool quatre = GrupActual() == Grup::Quatre;
  auto viu = [&](int t) { return quatre ? t < s.NumParticules : s.Existeix[static_cast<std::size_t>(t)] != 0; };

  // Cells as wide as the largest contact distance, with room for rounding: particles created
  // during the tick have their species' radius.
  const auto& radis = run_.radis;
  float radiMax = std::max(std::max(radis[A], radis[B]), std::max(radis[C], radis[D]));
  for (int t = 0; t < nSlots; ++t) {
    if (viu(t)) radiMax = std::max(radiMax, s.Radi[static_cast<std::size_t>(t)]);
  }
  const float cel = 2 * radiMax * 1.001f + 1;
  if (graellaCaixa_ != caixaPreparada_ || graella_.Slots() != nSlots || cel > graellaCel_) {
    const BoxGeometry& g = caixa_;
    graella_.Reset(g.OrigenX, g.OrigenY, 0, g.OrigenX + g.AmpleCaixa, g.OrigenY + g.AltCaixa, g.FonsCaixa, cel, nSlots);
    graellaCaixa_ = caixaPreparada_;
    graellaCel_ = cel;
  }
  for (int t = 0; t < nSlots; ++t) {
    if (viu(t)) {
      ActualitzaGraella(t);
    } else {
      graella_.Remove(t);
    }
  }
  graellaActiva_ = true;
}

void MotorParticules::ActualitzaGraella(int slot) {
  const auto t = static_cast<std::size_t>(slot);
  graella_.Place(slot, store_.PosX[t], store_.PosY[t], store_.PosZ[t]);
}

int MotorParticules::PrimerContacte(int i, int from, int to, bool nomesVius) const {
  assert(from >= 0 && to <= store_.Capacity());
  const ParticleStore& s = store_;
  if (cerca_ == Cerca::Podada && graellaActiva_) {
    const auto a = static_cast<std::size_t>(i);
    int primer = -1;
    graella_.ForNeighbours(s.PosX[a], s.PosY[a], s.PosZ[a], [&](int j) {
      if (j < from || j >= to || (primer >= 0 && j > primer)) return;
      if (nomesVius && !s.Existeix[static_cast<std::size_t>(j)]) return;
      if (EnContacte(i, j)) primer = j;
    });
    return primer;
  }
  if (cerca_ == Cerca::Directa) {
    for (int j = from; j < to; ++j) {
      if (nomesVius && !s.Existeix[static_cast<std::size_t>(j)]) continue;
      if (EnContacte(i, j)) return j;
    }
    return -1;
  }
  // Outside a tick: a candidate farther than the sum of the radii along any one axis cannot
  // touch. The margin
  // keeps every pair whose full test could round to a ratio of 1 for that test.
  const auto a = static_cast<std::size_t>(i);
  const double xi = s.PosX[a], yi = s.PosY[a], zi = s.PosZ[a];
  const float ri = s.Radi[a];
  const float* px = s.PosX.data();
  const float* py = s.PosY.data();
  const float* pz = s.PosZ.data();
  const float* radi = s.Radi.data();
  const std::uint8_t* viu = s.Existeix.data();
  for (int j = from; j < to; ++j) {
    if (nomesVius && !viu[j]) continue;
    const double lim = double(radi[j] + ri) * 1.0001;
    if (std::fabs(px[j] - xi) > lim || std::fabs(py[j] - yi) > lim || std::fabs(pz[j] - zi) > lim) continue;
    if (EnContacte(i, j)) return j;
  }
  return -1;
}

// ---- Creation, removal and change of species -------------------------------------------------

void MotorParticules::Crea(Especie e, int creats, float x, float y, float z) {
  const int k = Compte(e) + creats;
  const auto t = static_cast<std::size_t>(IniciBloc(e) + k);
  assert(static_cast<int>(t) < store_.NumSlots);
  ParticleStore& s = store_;
  s.Existeix[t] = 1;
  s.Especies[t] = e;
  // A new particle is unmarked: the place may still carry the mark of a particle that left it.
  s.Marcada[t] = 0;
  s.Radi[t] = Radi(e);
  s.PosX[t] = x;
  s.PosY[t] = y;
  s.PosZ[t] = z;
  DonaVelocitat(static_cast<int>(t), e);
  if (graellaActiva_) ActualitzaGraella(static_cast<int>(t));
  if (t < fresc_.size()) {
    fresc_[t] = 1;
    tocat_[t] = 1;
  }
  if (t < id_.size()) id_[t] = ++seguentId_;
}

void MotorParticules::CreaDesDe(Especie e, int creats, int font, float offset) {
  const auto f = static_cast<std::size_t>(font);
  Crea(e, creats, store_.PosX[f] + offset, store_.PosY[f] + offset, store_.PosZ[f] + offset);
}

void MotorParticules::Elimina(Especie e, int slot, int eliminats) {
  const int inici = IniciBloc(e);
  [[maybe_unused]] const int k = slot - inici;
  const int m = Compte(e) - 1 - eliminats;
  assert(k >= 0 && k <= m);

  ParticleStore& s = store_;
  const auto lloc = static_cast<std::size_t>(inici + m);
  const auto t = static_cast<std::size_t>(slot);
  s.Existeix[lloc] = 0;
  s.Especies[t] = s.Especies[lloc];
  s.Marcada[t] = s.Marcada[lloc];
  s.Radi[t] = s.Radi[lloc];
  s.PosX[t] = s.PosX[lloc];
  s.PosY[t] = s.PosY[lloc];
  s.PosZ[t] = s.PosZ[lloc];
  s.VelX[t] = s.VelX[lloc];
  s.VelY[t] = s.VelY[lloc];
  s.VelZ[t] = s.VelZ[lloc];
  // The place left empty carries no mark.
  s.Marcada[lloc] = 0;
  if (lloc < fresc_.size()) {
    fresc_[t] = fresc_[lloc];
    fresc_[lloc] = 0;
    tocat_[t] = tocat_[lloc] = 1;
  }
  if (lloc < id_.size()) id_[t] = id_[lloc];
  if (graellaActiva_) {
    ActualitzaGraella(slot);
    graella_.Remove(static_cast<int>(lloc));
  }
}

void MotorParticules::CanviaEspecie(int slot, Especie nova) {
  const auto t = static_cast<std::size_t>(slot);
  store_.Radi[t] = Radi(nova);
  store_.Especies[t] = nova;
  store_.Marcada[t] = 0;
  if (t < fresc_.size()) fresc_[t] = tocat_[t] = 1;
  if (t < id_.size()) id_[t] = ++seguentId_;
  // In the dynamic model the new species moves at its own speeds (H2 made from H2O is fast).
  if (run_.model == Model::Dinamic) DonaVelocitat(slot, nova);
}

// ---- The check -------------------------------------------------------------------------------

void MotorParticules::ComprovaXoc(int i) {
  const Tipus tipus = regla_.tipus;
  if (tipus == Tipus::Cap) return;
  ParticleStore& s = store_;
  // The quotient is taken once per call, before any event. Comparing the quotient of counts with
  // K_c · (V · N / 81)^Δn is comparing the quotient of concentrations with K_c.
  const double q = QuocientComptes();
  const bool directa = q <= llindar_;
  const bool inversa = q >= llindar_;
  // Whether an event forwards or backwards may happen. Where one side of the reaction is wholly
  // absent the quotient is 0 or has no value and lies on the event's side of K at any constant;
  // there the side's first particles are made only when the amount the constant gives them, by
  // mass action, is at least half a particle: the quotient where they would have half a
  // particle must still be on the event's side of K. So a species the equilibrium puts at half a
  // particle or more is not held at 0 whichever side the run starts from, and one it puts at
  // almost nothing is not made only to break up again at once (with a constant of 10⁸, 160 NO2
  // stay 160 NO2).
  auto permesa = [&](bool endavant) {
    if (endavant) return directa && (q != 0 || QuocientAMitjaParticula(true) <= llindar_);
    if (!inversa) return false;
    return !std::isinf(q) || QuocientAMitjaParticula(false) >= llindar_;
  };

  // The midpoint of two particles, for the events that merge them.
  auto creaAlMig = [&](Especie e, int p1, int p2) {
    const auto a = static_cast<std::size_t>(p1), b = static_cast<std::size_t>(p2);
    Crea(e, 0, (s.PosX[a] + s.PosX[b]) / 2, (s.PosY[a] + s.PosY[b]) / 2, (s.PosZ[a] + s.PosZ[b]) / 2);
  };
  const bool blocA = i < s.BlocA;
  const bool blocC = i >= s.BlocA + s.BlocB;

  switch (tipus) {
    case Tipus::AB: {
      if (blocA) {
        if (i > s.NumA - 2 || !permesa(true) || PrimerContacte(i, i + 1, s.NumA, false) < 0) return;
        CreaDesDe(B, 0, i, 0);
        Elimina(A, i, 0);
        s.NumA -= 1;
        s.NumB += 1;
        ComptaEvent(1);
      } else {
        if (!permesa(false) || PrimerContacte(i, i + 1, s.NumSlots, true) < 0) return;
        CreaDesDe(A, 0, i, 0);
        Elimina(B, i, 0);
        s.NumA += 1;
        s.NumB -= 1;
        ComptaEvent(-1);
      }
      return;
    }
    case Tipus::A2B: {
      if (blocA && s.NumA == 1) {
        // The last A can find no A to pair with: it breaks up on touching any other particle.
        if (i != 0 || !permesa(true) || PrimerContacte(i, s.BlocA, s.NumSlots, true) < 0) return;
        CreaDesDe(B, 0, i, 0);
        CreaDesDe(B, 1, i, 2 * Radi(B));
        Elimina(A, i, 0);
        s.NumA -= 1;
        s.NumB += 2;
        ComptaEvent(1);
      } else if (blocA) {
        if (i > s.NumA - 2 || !permesa(true)) return;
        const int j = PrimerContacte(i, i + 1, s.NumA, false);
        if (j < 0) return;
        const float offset = 2 * Radi(B);
        CreaDesDe(B, 0, i, 0);
        CreaDesDe(B, 1, i, offset);
        CreaDesDe(B, 2, j, 0);
        CreaDesDe(B, 3, j, offset);
        Elimina(A, j, 0);
        Elimina(A, i, 1);
        s.NumA -= 2;
        s.NumB += 4;
        ComptaEvent(2);
      } else {
        if (!permesa(false)) return;
        const int j = PrimerContacte(i, i + 1, s.NumSlots, true);
        if (j < 0) return;
        creaAlMig(A, i, j);
        Elimina(B, j, 0);
        Elimina(B, i, 1);
        s.NumA += 1;
        s.NumB -= 2;
        ComptaEvent(-1);
      }
      s.NumParticules = s.NumA + s.NumB;
      ++comptesCanviats_;
      return;
    }
    case Tipus::ABC:
    case Tipus::AB2C: {
      const bool abc = tipus == Tipus::ABC;
      if (blocA) {
        if (i >= s.NumA || !permesa(true)) return;
        const int j = PrimerContacte(i, s.BlocA, s.BlocA + s.BlocB, true);
        if (j < 0) return;
        if (abc) {
          creaAlMig(C, i, j);
        } else {
          CreaDesDe(C, 0, i, 0);
          CreaDesDe(C, 1, j, 2 * Radi(C));
        }
        Elimina(A, i, 0);
        Elimina(B, j, 0);
        s.NumA -= 1;
        s.NumB -= 1;
        s.NumC += abc ? 1 : 2;
        ComptaEvent(1);
      } else if (blocC && abc && s.NumC == 1) {
        // The last C can find no C to pair with: it breaks up into A + B on touching any other
        // particle.
        if (i != s.BlocA + s.BlocB || !permesa(false) || PrimerContacte(i, 0, s.BlocA + s.BlocB, true) < 0) {
          return;
        }
        CreaDesDe(A, 0, i, 0);
        CreaDesDe(B, 0, i, 2 * Radi(B));
        Elimina(C, i, 0);
        s.NumA += 1;
        s.NumB += 1;
        s.NumC -= 1;
        ComptaEvent(-1);
      } else if (blocC) {
        if (!permesa(false)) return;
        const int j = PrimerContacte(i, i + 1, s.NumSlots, true);
        if (j < 0) return;
        const float offset = 2 * Radi(B);
        if (abc) {
          CreaDesDe(A, 0, i, 0);
          CreaDesDe(B, 0, i, offset);
          CreaDesDe(A, 1, j, 0);
          CreaDesDe(B, 1, j, offset);
        } else {
          CreaDesDe(A, 0, i, 0);
          CreaDesDe(B, 0, j, offset);
        }
        Elimina(C, j, 0);
        Elimina(C, i, 1);
        const int parells = abc ? 2 : 1;
        s.NumA += parells;
        s.NumB += parells;
        s.NumC -= 2;
        ComptaEvent(-parells);
      } else {
        return;
      }
      if (abc) s.NumParticules = s.NumA + s.NumB + s.NumC;
      ++comptesCanviats_;
      return;
    }
    case Tipus::ABCD: {
      // The scan goes on after an event, against the particle's new species.
      // Slot i holds A or C, a partner on the other side B or D: reactants meet reactants and
      // products meet products.
      const int inici = s.NumA + s.NumC;
      const int fi = s.NumParticules;
      auto producte = [&](int slot) {
        const Especie e = s.Especies[static_cast<std::size_t>(slot)];
        return e == C || e == D;
      };
      for (int j = inici; j < fi; ++j) {
        const bool reactiu = !producte(i);
        if (!permesa(reactiu)) return;
        j = PrimerContacte(i, j, fi, false);
        if (j < 0) return;
        if (producte(j) == reactiu) continue;
        if (reactiu) {
          CanviaEspecie(i, C);
          CanviaEspecie(j, D);
          s.NumA -= 1;
          s.NumC += 1;
          s.NumB -= 1;
          s.NumD += 1;
          ComptaEvent(1);
        } else {
          CanviaEspecie(i, A);
          CanviaEspecie(j, B);
          s.NumA += 1;
          s.NumC -= 1;
          s.NumB += 1;
          s.NumD -= 1;
          ComptaEvent(-1);
        }
        ++comptesCanviats_;
      }
      return;
    }
    case Tipus::Cap: return;
  }
}

}  // namespace sarvel
