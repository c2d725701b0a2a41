#pragma once
// Which particles a point of the picture plane touches: the particles a click on the box picture
// marks. In the model's units, through the same oblique projection the picture is drawn with.
#include <vector>

#include "sarvel/engine/particle_engine.h"

namespace sarvel {

// The slots a click at (`x`, `y`), in the picture plane, picks: in each group of the picture
// (A's block, B's, C's; or the A side and the B side) the first particle whose square, taken at
// the group's species' radius (A's for the A side, B's for the B side), holds the point. At most
// one per group.
std::vector<int> ParticulesTocades(const MotorParticules& motor, float x, float y);

}  // namespace sarvel
