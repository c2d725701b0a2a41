#pragma once
// A colour as an RGB triple of 0 to 255: the one colour value of Sarvel's pictures and of
// Lumbra's gas.
#include <cstdint>

namespace common {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

}  // namespace common
