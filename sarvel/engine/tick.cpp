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
      Circle* c = nullptr;
      float* left = nullptr;
      float* top = nullptr;
      int k = i;
      if (grup == Grup::Quatre) {
        const int costatA = s.NumA + s.NumC;
        if (i < costatA) {
          c = &atoms_[A][k];
          left = s.LeftA.data();
          top = s.TopA.data();
        } else {
          k = i - costatA;
          c = &atoms_[B][k];
          left = s.LeftB.data();
          top = s.TopB.data();
        }
        c->Visible = true;
      } else if (i < s.BlocA) {
        c = &atoms_[A][k];
        left = s.LeftA.data();
        top = s.TopA.data();
      } else if (i < s.BlocA + s.BlocB) {
        k = i - s.BlocA;
        c = &atoms_[B][k];
        left = s.LeftB.data();
        top = s.TopB.data();
      } else if (i < s.NumSlots) {
        k = i - s.BlocA - s.BlocB;
        c = &atoms_[C][k];
        left = s.LeftC.data();
        top = s.TopC.data();
      }
      if (c != nullptr) {
        left[k] = p.Left;
        top[k] = p.Top;
        c->Left = p.Left;
        c->Top = p.Top;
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
