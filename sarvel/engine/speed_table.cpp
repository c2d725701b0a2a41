#include "sarvel/engine/speed_table.h"

namespace sarvel {

namespace {
// Bands filled symmetrically from both ends: `length` entries of `value` at the low end and of
// 110 - value at the high end.
struct Band {
  int length;
  std::int16_t value;
};
constexpr Band kBands[] = {{10, 10}, {20, 20}, {40, 30}, {80, 40}, {100, 50}};
}  // namespace

SpeedTable OmpleTaulaVel() {
  SpeedTable t{};
  int k = 0;
  for (const Band& band : kBands) {
    for (int n = 0; n < band.length; ++n, ++k) {
      t[static_cast<std::size_t>(k)] = band.value;
      t[static_cast<std::size_t>(499 - k)] = static_cast<std::int16_t>(110 - band.value);
    }
  }
  return t;
}

}  // namespace sarvel
