// Marking single particles so a pupil can follow them by eye: a click on the box toggles a green
// border on the first circle hit in each circle array. The border colour itself is the mark, so
// it travels with the particle when a removal moves it to another place.
#include <algorithm>
#include <cmath>

#include "common/rounding.h"
#include "sarvel/engine/particle_engine.h"

namespace sarvel {

void MotorParticules::Marca(float x, float y) {
  const ParticleStore& s = store_;
  const bool quatre = GrupActual() == Grup::Quatre;
  struct Matriu {
    CircleArray* cercles;
    int fins;
    float radi;
    const std::vector<float>* left;
    const std::vector<float>* top;
  };
  const Matriu matrius[] = {
      {&atoms_[A], quatre ? s.NumA + s.NumC : s.NumA, radis_[A], &s.LeftA, &s.TopA},
      {&atoms_[B], quatre ? s.NumB + s.NumD : s.NumB, radis_[B], &s.LeftB, &s.TopB},
      {&atoms_[C], quatre ? 0 : s.NumC, radis_[C], &s.LeftC, &s.TopC},
  };
  const int ampleMarca = static_cast<int>(common::Round(2 * factorDiam_));
  for (const Matriu& c : matrius) {
    const int fins = std::min({c.fins, c.cercles->Size(), static_cast<int>(c.left->size())});
    for (int j = 0; j < fins; ++j) {
      const auto k = static_cast<std::size_t>(j);
      const float dx = x - (*c.left)[k] - c.radi;
      const float dy = y - (*c.top)[k] - c.radi;
      if (std::fabs(dx) > c.radi || std::fabs(dy) > c.radi) continue;
      Circle& cercle = (*c.cercles)[j];
      if (cercle.BorderColor == ColMarca) {
        cercle.BorderColor = ColBlauVora;
        cercle.BorderWidth = 1;
      } else {
        cercle.BorderColor = ColMarca;
        cercle.BorderWidth = ampleMarca;
      }
      break;
    }
  }
}

}  // namespace sarvel
