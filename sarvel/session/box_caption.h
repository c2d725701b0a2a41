#pragma once
// The caption the box picture shows while a run's conditions are not the starting ones: the
// relative volume and the temperature, in the front face's upper left corner.
#include <string>

namespace sarvel {

// "V = 0,5   T = 350 K": the volume and the temperature each only while it is not the starting one
// (volume 1, 298,15 K); empty at the starting conditions.
std::string RotolCaixa(double volum, double kelvin);

}  // namespace sarvel
