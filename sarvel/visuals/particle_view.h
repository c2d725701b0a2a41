#pragma once
// The particles as the box picture shows them: where each live particle is drawn (the oblique
// projection of its place in the engine's present box) and how (its species' fill, and a border
// that is green and wider while the particle is marked). Worked out afresh for every frame from
// the engine, which holds no picture state.
#include <vector>

#include "sarvel/engine/particle_engine.h"
#include "sarvel/engine/projection.h"
#include "sarvel/visuals/palette.h"

namespace sarvel {

// One particle of the picture.
struct ParticulaDibuixada {
  int slot = 0;                   // its slot in the engine's store
  float Left = 0, Top = 0;        // corner of its square in the box picture, twips
  float Width = 0, Height = 0;    // the particle's diameter, twips
  Rgb BackColor{};
  Rgb BorderColor{};
  int BorderWidth = 1;            // pixels
};

// The live particles of `motor` in drawing order (slot order: A's block, B's, C's; or the A side,
// then the B side), into `sortida`, whose room is reused from frame to frame. Each is drawn at its
// place kept within the walls, where its next move puts it: a particle an event has just made
// beside one at a wall never shows across the wall.
void ParticulesDibuixades(const MotorParticules& motor, std::vector<ParticulaDibuixada>& sortida);
std::vector<ParticulaDibuixada> ParticulesDibuixades(const MotorParticules& motor);

// The width of a mark's border, pixels: twice the diameter factor, rounded.
int AmpleMarca(const MotorParticules& motor);

}  // namespace sarvel
