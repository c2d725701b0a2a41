#pragma once
// Colours of the simulation's pictures: the species' own (sarvel/reactions/species_colours.h) and
// the background. RGB triples of 0 to 255, set once and never changed.
#include "sarvel/reactions/species_colours.h"

namespace sarvel {

inline constexpr Rgb ColVermell{255, 0, 0};

// Background of the main window and of the box picture.
inline constexpr Rgb ColFons{220, 255, 255};

}  // namespace sarvel
