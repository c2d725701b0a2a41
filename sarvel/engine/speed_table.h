#pragma once
// The speed table: a discrete bell-shaped distribution of speeds from which every random
// velocity draws. 500 cells hold 10, 20, ..., 100 (mean 55, root mean square about 58.19);
// entry 500 stays 0.
#include <array>
#include <cstdint>

namespace sarvel {

using SpeedTable = std::array<std::int16_t, 501>;

SpeedTable OmpleTaulaVel();

}  // namespace sarvel
