/*
 * Gives a particle slot a random velocity. Direccio builds direction cosines from a polar angle
 * alfa and a second angle drawn in a band that keeps their squares summing to at most one.
 * VelocitatAtzar scales them by a speed drawn from the speed table and gives the three components
 * to the axes in one of six orders.
 */
#include "sarvel/engine/velocity.h"

#include <cmath>

#include "common/rounding.h"

namespace sarvel {

namespace {
constexpr double kPi = 3.14159265358979;
}

Direction Direccio(float alfa, common::RandomSource& rnd) {
  float lo, hi;
  // The band around 90° stays within |cos beta| <= sin alfa, so 1 - cos²alfa - cos²beta is never
  // above zero only by rounding; alfa = 0 gives the band 90…90.
  if (alfa <= 90) {
    lo = 90 - alfa;
    hi = 90 + alfa;
  } else {
    lo = alfa - 90;
    hi = 270 - alfa;
  }
  const float beta = (hi - lo) * rnd.Next() + lo;
  Direction d;
  d.DirA = static_cast<float>(std::cos(alfa * kPi / 180));
  d.DirB = static_cast<float>(std::cos(beta * kPi / 180));
  const float t = static_cast<float>(1.0 - double(d.DirA) * d.DirA - double(d.DirB) * d.DirB);
  d.DirC = t > 0 ? std::sqrt(t) : 1.0f;
  return d;
}

void VelocitatAtzar(ParticleStore& s, int i, const SpeedTable& taula, VelocityScale scale,
                    common::RandomSource& rnd) {
  const float alfa = 181 * rnd.Next();
  const Direction d = Direccio(alfa, rnd);

  int valor = 0;
  // Draws table cells until a nonzero one, at most 1000 times; if none is found the speed falls
  // back to FactorDiam alone.
  for (int draw = 0; draw < 1000 && valor == 0; ++draw) {
    const auto k = static_cast<std::size_t>(common::Int(500.0 * rnd.Next()));
    valor = taula[k];
  }
  const float speed = valor != 0 ? valor * scale.FactorDiam / 58 : scale.FactorDiam;

  // p runs from 1 to 6, one case per ordering of the three components; 6 lands in default.
  const int p = static_cast<int>(common::Int(6.0 * rnd.Next() + 1));
  const float v = speed * scale.FactorVel;
  const auto slot = static_cast<std::size_t>(i);
  float& vx = s.VelX[slot];
  float& vy = s.VelY[slot];
  float& vz = s.VelZ[slot];
  switch (p) {
    case 1: vx = v * d.DirA; vy = v * d.DirB; vz = v * d.DirC; break;
    case 2: vx = v * d.DirA; vy = v * d.DirC; vz = v * d.DirB; break;
    case 3: vx = v * d.DirB; vy = v * d.DirA; vz = v * d.DirC; break;
    case 4: vx = v * d.DirB; vy = v * d.DirC; vz = v * d.DirA; break;
    case 5: vx = v * d.DirC; vy = v * d.DirA; vz = v * d.DirB; break;
    default: vx = v * d.DirC; vy = v * d.DirB; vz = v * d.DirA; break;
  }
}

}  // namespace sarvel
