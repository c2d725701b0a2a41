/*
 * Builds the preset with nine particles per side, hence 81, keeping the count read only as
 * information.
 */
#include "sarvel/engine/particle_number_preset.h"

namespace sarvel {

PresetParticules PresetDeFitxer(std::optional<int> llegit) {
  PresetParticules p;
  p.llegit = llegit;
  p.PartPerCostat = 9;
  p.NombrePredet = p.PartPerCostat * p.PartPerCostat;
  return p;
}

}  // namespace sarvel
