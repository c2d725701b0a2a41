#pragma once
// Positions and sizes are kept in twips; the window works in device-independent pixels, 15 twips
// each (Qt scales pixels for high-density screens).
#include <QRect>
#include <cmath>

namespace sarvel::shell {

inline int Px(double twips) { return static_cast<int>(std::lround(twips / 15.0)); }

inline QRect RectTwips(double left, double top, double width, double height) {
  return {Px(left), Px(top), Px(width), Px(height)};
}

}  // namespace sarvel::shell
