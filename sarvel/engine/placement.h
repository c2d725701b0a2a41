#pragma once
// Random placement of a particle in the box. Positions are whole numbers of twips from the
// lower limit of each axis, so the whole particle is inside; nothing keeps particles apart.
#include "common/random_source.h"
#include "sarvel/engine/box_geometry.h"
#include "sarvel/engine/particle_store.h"

namespace sarvel {

struct Posicio {
  float x = 0, y = 0, z = 0;
};

// A random centre for a particle of radius r; draws x, then y, then z.
Posicio PosicioAtzar(float r, const BoxGeometry& g, common::RandomSource& rnd);

// Places slot i, whose particle has radius r; draws x, then y, then z.
void Situa(ParticleStore& store, int i, float r, const BoxGeometry& g, common::RandomSource& rnd);

}  // namespace sarvel
