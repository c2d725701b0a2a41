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

Posicio PosicioAtzar(float r, const BoxGeometry& g, common::RandomSource& rnd) {
  Posicio p;
  p.x = Offset(g.AmpleCaixa - 2 * r, rnd) + g.OrigenX + r;
  p.y = Offset(g.AltCaixa - 2 * r, rnd) + g.OrigenY + r;
  p.z = Offset(g.FonsCaixa - 2 * r, rnd) + r;
  return p;
}

void Situa(ParticleStore& s, int i, float r, const BoxGeometry& g, common::RandomSource& rnd) {
  const auto slot = static_cast<std::size_t>(i);
  const Posicio p = PosicioAtzar(r, g, rnd);
  s.PosX[slot] = p.x;
  s.PosY[slot] = p.y;
  s.PosZ[slot] = p.z;
}

}  // namespace sarvel
