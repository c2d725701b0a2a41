#pragma once
// The colours of the species, as every front end shows them: the fill of species A, B, C and D
// (the same in every reaction), the border of a particle and of its legend disc, and the border of
// a particle the user has marked. RGB triples of 0 to 255.
#include <array>

#include "common/rgb.h"

namespace sarvel {

using common::Rgb;

inline constexpr Rgb ColTaronja{255, 100, 0};
inline constexpr Rgb ColRosa{255, 130, 255};
inline constexpr Rgb ColBlauCel{0, 190, 255};
inline constexpr Rgb ColBlau{0, 60, 255};
inline constexpr Rgb ColBlauVora{0, 0, 255};

// The green border that marks a particle the user wants to follow.
inline constexpr Rgb ColMarca{0, 255, 0};

// Fill colour of each species A, B, C, D.
inline constexpr std::array<Rgb, 4> kColorEspecie = {ColBlau, ColRosa, ColBlauCel, ColTaronja};

}  // namespace sarvel
