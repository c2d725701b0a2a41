// One tick of the particles: every slot gets its collision check, one step of motion with
// reflection at the walls, its circle moved to the projected place, and a random push for any
// velocity component that has become exactly zero. There is no time step: a particle advances by
// its velocity once per tick.
#include <cmath>

#include "common/rounding.h"
#include "sarvel/engine/particle_engine.h"

namespace sarvel {

namespace {

// One axis of the wall rule. The reversal looks at the position before the move, so a particle
// clamped on a wall leaves it on the next tick.
inline void Mou(float& p, float& v, float lo, float hi) {
  if (p <= lo) v = -v;
  if (p >= hi) v = -v;
  p = p + v;
  if (p < lo) p = lo;
  if (p > hi) p = hi;
}

}  // namespace

// Inline: the tick calls it for every slot.
inline MotorParticules::LlocCercle MotorParticules::CercleISlot(int i, Grup grup) {
  ParticleStore& s = store_;
  LlocCercle l;
  l.k = i;
  if (grup == Grup::Quatre) {
    const int costatA = s.NumA + s.NumC;
    if (i < costatA) {
      l.cercle = &atoms_[A][i];
      l.left = s.LeftA.data();
      l.top = s.TopA.data();
    } else if (i < s.NumParticules) {
      l.k = i - costatA;
      l.cercle = &atoms_[B][l.k];
      l.left = s.LeftB.data();
      l.top = s.TopB.data();
    }
  } else if (i < s.BlocA) {
    l.cercle = &atoms_[A][i];
    l.left = s.LeftA.data();
    l.top = s.TopA.data();
  } else if (i < s.BlocA + s.BlocB) {
    l.k = i - s.BlocA;
    l.cercle = &atoms_[B][l.k];
    l.left = s.LeftB.data();
    l.top = s.TopB.data();
  } else if (i < s.NumSlots) {
    l.k = i - s.BlocA - s.BlocB;
    l.cercle = &atoms_[C][l.k];
    l.left = s.LeftC.data();
    l.top = s.TopC.data();
  }
  return l;
}

void MotorParticules::ProjectaCercles() {
  const Grup grup = GrupActual();
  if (grup == Grup::Cap) return;
  const ParticleStore& s = store_;
  const Projector projeccio(caixa_);
  const int fi = grup == Grup::Quatre ? s.NumParticules : s.NumSlots;
  for (int i = 0; i < fi; ++i) {
    const auto t = static_cast<std::size_t>(i);
    if (grup != Grup::Quatre && !s.Existeix[t]) continue;
    const LlocCercle lloc = CercleISlot(i, grup);
    if (lloc.cercle == nullptr) continue;
    const ScreenPoint p = projeccio(s.PosX[t], s.PosY[t], s.PosZ[t], s.Radi[t]);
    lloc.left[lloc.k] = p.Left;
    lloc.top[lloc.k] = p.Top;
    lloc.cercle->Left = p.Left;
    lloc.cercle->Top = p.Top;
  }
}

void MotorParticules::Tick() {
  const Grup grup = GrupActual();
  if (grup == Grup::Cap) return;

  ParticleStore& s = store_;

  // The bound is fixed before the loop; events during it do not move it.
  const int fi = grup == Grup::Quatre ? s.NumParticules : s.NumSlots;
  const Projector projeccio(caixa_);
  const BoxGeometry& g = caixa_;
  if (cerca_ == Cerca::Podada) PreparaGraella();

  for (int i = 0; i < fi; ++i) {
    const auto t = static_cast<std::size_t>(i);
    bool moure = true;
    switch (grup) {
      case Grup::Dues:
        if (!s.Existeix[t]) moure = false;
        else ComprovaXoc(i);
        break;
      case Grup::Tres:
        if (!s.Existeix[t]) moure = false;
        else if (i < s.NumA || i >= s.BlocA + s.BlocB) ComprovaXoc(i);
        break;
      case Grup::Quatre:
        if (i < s.NumA + s.NumC) ComprovaXoc(i);
        break;
      case Grup::Cap: break;
    }

    if (moure) {
      const float r = s.Radi[t];
      Mou(s.PosX[t], s.VelX[t], g.OrigenX + r, g.OrigenX + g.AmpleCaixa - r);
      Mou(s.PosY[t], s.VelY[t], g.OrigenY + r, g.OrigenY + g.AltCaixa - r);
      Mou(s.PosZ[t], s.VelZ[t], r, g.FonsCaixa - r);
      if (graellaActiva_) ActualitzaGraella(i);

      const ScreenPoint p = projeccio(s.PosX[t], s.PosY[t], s.PosZ[t], r);
      const LlocCercle lloc = CercleISlot(i, grup);
      if (lloc.cercle != nullptr) {
        if (grup == Grup::Quatre) lloc.cercle->Visible = true;
        lloc.left[lloc.k] = p.Left;
        lloc.top[lloc.k] = p.Top;
        lloc.cercle->Left = p.Left;
        lloc.cercle->Top = p.Top;
      }
    }

    // Zero-velocity kick: every slot of the loop, live or not.
    for (float* v : {&s.VelX[t], &s.VelY[t], &s.VelZ[t]}) {
      if (*v == 0) *v = static_cast<float>((common::Round(rnd_.Next()) - 0.5) * 20);
    }
  }
  graellaActiva_ = false;
}

}  // namespace sarvel
