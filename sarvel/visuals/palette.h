#pragma once
// Colours of the simulation: RGB triples of 0 to 255, set once and never changed.
#include <array>

#include "common/rgb.h"

namespace sarvel {

using common::Rgb;

inline constexpr Rgb ColTaronja{255, 100, 0};
inline constexpr Rgb ColRosa{255, 130, 255};
inline constexpr Rgb ColVermell{255, 0, 0};
inline constexpr Rgb ColBlauCel{0, 190, 255};
inline constexpr Rgb ColBlau{0, 60, 255};
inline constexpr Rgb ColBlauVora{0, 0, 255};

// The green border that marks a particle the user wants to follow.
inline constexpr Rgb ColMarca{0, 255, 0};

// Background of the main window and of the box picture.
inline constexpr Rgb ColFons{220, 255, 255};

// Fill colour of each species A, B, C, D, the same in every reaction.
inline constexpr std::array<Rgb, 4> kColorEspecie = {ColBlau, ColRosa, ColBlauCel, ColTaronja};

}  // namespace sarvel
