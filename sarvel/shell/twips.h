#pragma once
// Positions and sizes are kept in twips; the window works in device-independent pixels, 15 twips
// each at layout scale 1 (Qt scales pixels for high-density screens). The conversion and its
// rounding are common/twips.h, shared with the launcher.
#include <QRect>

#include "common/twips.h"

namespace sarvel::shell {

// Whole pixels, rounded to the nearest (halves away from zero).
inline int Px(double twips) { return common::TwipsToPx(twips); }

inline QRect RectTwips(double left, double top, double width, double height) {
  return {Px(left), Px(top), Px(width), Px(height)};
}

}  // namespace sarvel::shell
