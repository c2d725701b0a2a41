#pragma once
// Random velocities: a random direction, a speed drawn from the speed table, and a random
// assignment of the direction's components to the three axes.
#include "common/random_source.h"
#include "sarvel/engine/particle_store.h"
#include "sarvel/engine/speed_table.h"

namespace sarvel {

// Direction cosines before they are given to axes; a unit vector whose third component is
// never negative.
struct Direction {
  float DirA = 0, DirB = 0, DirC = 0;
};

// alfa in degrees, 0 <= alfa < 181.
Direction Direccio(float alfa, common::RandomSource& rnd);

struct VelocityScale {
  float FactorDiam = 1.0f;   // 1 or 1.5
  float FactorVel = 70.0f;   // RadiRef / (2 * FactorDiam)
};

// Gives slot i a random velocity. The diameter factor cancels out: the speed of a slot is
// TaulaVel(k) * RadiRef / 116 twips per tick.
void VelocitatAtzar(ParticleStore& store, int i, const SpeedTable& taula, VelocityScale scale,
                    common::RandomSource& rnd);

}  // namespace sarvel
