#pragma once
// The two rounding rules used everywhere in both programs.
#include <cmath>

namespace common {

// To the nearest whole number, halves to the even one (40.5 -> 40, 41.5 -> 42).
// std::nearbyint honours the current rounding mode, which the programs never change from
// round-to-nearest-even.
inline double Round(double x) { return std::nearbyint(x); }

// The largest whole number not above x.
inline double Int(double x) { return std::floor(x); }

}  // namespace common
