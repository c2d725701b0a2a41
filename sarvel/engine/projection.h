#pragma once
// The oblique projection from a place in the box to a place in the box picture, twips.
#include "sarvel/engine/box_geometry.h"

namespace sarvel {

struct ScreenPoint {
  float Left = 0;
  float Top = 0;
};

// The oblique projection: a particle on the front face (z = 0) is drawn DespFonsY lower than its
// y; one on the back face (z = D - r) DespFonsX to the right and at its own y. The size of a
// circle does not depend on its depth.
class Projector {
 public:
  explicit Projector(const BoxGeometry& g);
  // Corner of the circle of a particle with centre (x, y, z) and radius r.
  ScreenPoint operator()(float x, float y, float z, float r) const {
    const float f = z / (fons_ - r);
    return {static_cast<float>(double(x) - r + f * shiftX_),
            static_cast<float>(double(y) - r + despFonsY_ - f * shiftY_)};
  }

 private:
  double shiftX_;    // DespFons * cos(AngleFons)
  double shiftY_;    // DespFons * sin(AngleFons)
  float fons_;
  float despFonsY_;
};

inline ScreenPoint Projeccio(const BoxGeometry& g, float x, float y, float z, float r) {
  return Projector(g)(x, y, z, r);
}

}  // namespace sarvel
