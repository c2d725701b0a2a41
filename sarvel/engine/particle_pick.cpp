/*
 * Finds the particles under a click. For each slot group of the current layout, it projects each
 * live slot to its circle's corner and keeps the first whose square, sized by the group's radius,
 * holds the point.
 */
#include "sarvel/engine/particle_pick.h"

#include <cmath>

#include "sarvel/engine/projection.h"

namespace sarvel {

std::vector<int> ParticulesTocades(const MotorParticules& motor, float x, float y) {
  const ParticleStore& s = motor.Store();
  // A group of the picture: its live particles are slots inici .. inici + nombre - 1.
  struct Conjunt {
    int inici, nombre;
    float radi;
  };
  std::vector<Conjunt> grups;
  switch (motor.GrupActual()) {
    case Grup::Dues:
      grups = {{0, s.NumA, motor.Radi(A)}, {s.BlocA, s.NumB, motor.Radi(B)}};
      break;
    case Grup::Tres:
      grups = {{0, s.NumA, motor.Radi(A)}, {s.BlocA, s.NumB, motor.Radi(B)}, {s.BlocA + s.BlocB, s.NumC, motor.Radi(C)}};
      break;
    case Grup::Quatre:
      // The four-species A side holds the A and C particles, and the B side follows it.
      grups = {{0, s.NumA + s.NumC, motor.Radi(A)}, {s.NumA + s.NumC, s.NumB + s.NumD, motor.Radi(B)}};
      break;
    // No layout leaves no groups, so the result is empty.
    case Grup::Cap: break;
  }
  const Projector projeccio(motor.Caixa());
  std::vector<int> tocades;
  for (const Conjunt& g : grups) {
    for (int i = g.inici; i < g.inici + g.nombre; ++i) {
      const auto t = static_cast<std::size_t>(i);
      const ScreenPoint p = projeccio(s.PosX[t], s.PosY[t], s.PosZ[t], s.Radi[t]);
      // Corner plus radius is the centre. With radius 140, Left 1000 and x 1200, dx is 60, within
      // the square.
      const float dx = x - p.Left - g.radi;
      const float dy = y - p.Top - g.radi;
      if (std::fabs(dx) > g.radi || std::fabs(dy) > g.radi) continue;
      tocades.push_back(i);
      // Only the first hit counts, so there is at most one slot per group.
      break;
    }
  }
  return tocades;
}

}  // namespace sarvel
