/*
 * Holds the one rounding conversion; the others are constexpr in the header.
 */
#include "common/twips.h"

#include <cmath>

namespace common {

int TwipsToPx(double twips, double scale) { return static_cast<int>(std::lround(twips * scale / kTwipsPerPixel)); }

}  // namespace common
