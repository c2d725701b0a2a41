// One tick of the particles: every slot gets its collision check, one step of motion with
// reflection at the walls, and a random push for any velocity component that has become exactly
// zero. There is no time step: a particle advances by its velocity once per tick. Where the
// particles are drawn is worked out when the window paints them (sarvel/visuals).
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

// Two and three species: only live slots take part. In the three-species reactions the B block
// looks for no partner (A and C find B), nor does an A slot past the A count the tick started it
// with. Four species: every particle moves, and the A side (A and C) looks for partners on the B
// side.
inline MotorParticules::PapersSlot MotorParticules::PapersDe(int i, Grup grup) const {
  const ParticleStore& s = store_;
  switch (grup) {
    case Grup::Dues: {
      const bool viu = s.Existeix[static_cast<std::size_t>(i)] != 0;
      return {viu, viu};
    }
    case Grup::Tres: {
      const bool viu = s.Existeix[static_cast<std::size_t>(i)] != 0;
      return {viu && (i < s.NumA || i >= s.BlocA + s.BlocB), viu};
    }
    case Grup::Quatre: return {i < s.NumA + s.NumC, true};
    case Grup::Cap: break;
  }
  return {};
}

inline void MotorParticules::Desplaca(int i) {
  ParticleStore& s = store_;
  const BoxGeometry& g = caixa_;
  const auto t = static_cast<std::size_t>(i);
  const float r = s.Radi[t];
  Mou(s.PosX[t], s.VelX[t], g.OrigenX + r, g.OrigenX + g.AmpleCaixa - r);
  Mou(s.PosY[t], s.VelY[t], g.OrigenY + r, g.OrigenY + g.AltCaixa - r);
  Mou(s.PosZ[t], s.VelZ[t], r, g.FonsCaixa - r);
  if (graellaActiva_) ActualitzaGraella(i);
}

// Every slot the tick goes through gets it, live or not: the draws of the random source follow.
inline void MotorParticules::EmpentaSiAturat(int i) {
  ParticleStore& s = store_;
  const auto t = static_cast<std::size_t>(i);
  for (float* v : {&s.VelX[t], &s.VelY[t], &s.VelZ[t]}) {
    if (*v == 0) *v = static_cast<float>((common::Round(rnd_.Next()) - 0.5) * 20);
  }
}

void MotorParticules::Tick() {
  const Grup grup = GrupActual();
  if (grup == Grup::Cap) return;
  if (run_.model == Model::Dinamic) {
    TickDinamic();
    return;
  }

  // The bound is fixed before the loop; events during it do not move it.
  const int fi = FiSlots();
  if (cerca_ == Cerca::Podada) PreparaGraella();

  // The stages interleave slot by slot rather than each running over every slot: a slot's check
  // sees the places the earlier slots have moved to in this tick and the particles their events
  // made, moved or removed, and the random source is drawn from in slot order (an event's new
  // velocities, then the kicks). Running the stages one after another would give other runs.
  for (int i = 0; i < fi; ++i) {
    const PapersSlot papers = PapersDe(i, grup);
    if (papers.comprovaXoc) ComprovaXoc(i);
    if (papers.mou) Desplaca(i);
    EmpentaSiAturat(i);
  }
  graellaActiva_ = false;
}

// The dynamic model: every particle moves, then every pair that touches is a proposal
// (dynamic_reactions.cpp).
void MotorParticules::TickDinamic() {
  const int fi = FiSlots();
  for (int i = 0; i < fi; ++i) {
    if (Viu(i)) Desplaca(i);
    EmpentaSiAturat(i);
  }
  ReaccionsDinamiques();
}

}  // namespace sarvel
