#include "sarvel/engine/placement.h"

#include "common/rounding.h"

namespace sarvel {

namespace {
// A whole number of twips in 0 .. extent - 1 (the product is taken in double so that it never
// rounds up to the extent itself).
float Offset(float extent, common::RandomSource& rnd) {
  return static_cast<float>(common::Int(double(extent) * rnd.Next()));
}
}  // namespace

void Situa(ParticleStore& s, int i, float r, const BoxGeometry& g, common::RandomSource& rnd) {
  const auto slot = static_cast<std::size_t>(i);
  s.PosX[slot] = Offset(g.AmpleCaixa - 2 * r, rnd) + g.OrigenX + r;
  s.PosY[slot] = Offset(g.AltCaixa - 2 * r, rnd) + g.OrigenY + r;
  s.PosZ[slot] = Offset(g.FonsCaixa - 2 * r, rnd) + r;
}

}  // namespace sarvel
