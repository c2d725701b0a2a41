#pragma once
// The preset particle number of the simulation, from what was read of the launcher's
// particle-number file.
//
// The particles per side start at 0, are raised to 9 when below 9, and the preset is their
// square; so the preset is 81 whatever the file holds, and a missing or malformed file leaves the
// same usable preset. The count read is kept only as information.
#include <optional>

namespace sarvel {

struct PresetParticules {
  int NombrePredet = 81;
  int PartPerCostat = 9;
  std::optional<int> llegit;   // the launcher's count, when the file could be read
};

PresetParticules PresetDeFitxer(std::optional<int> llegit);

}  // namespace sarvel
