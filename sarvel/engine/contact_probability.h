#pragma once
// How often two particles of an ideal gas touch: the probability that two independent centres,
// each uniform in the part of the box its own radius lets it reach, lie no farther apart than the
// sum of the radii. The dynamic model takes it as the expected number of touching pairs a tick
// per pair of particles (they pass through each other, so their places stay independent).
#include "sarvel/engine/box_geometry.h"

namespace sarvel {

// Radii in twips; 0 when either particle cannot fit in the box.
double ProbabilitatContacte(const BoxGeometry& caixa, double radiI, double radiJ);

}  // namespace sarvel
