// Compressing and expanding the box during a run. The box keeps its shape: every edge changes by
// the cube root of the volume ratio, and each particle keeps its relative place in the room its
// radius leaves on each axis, so no particle ends up outside the new walls.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "sarvel/engine/particle_engine.h"

namespace sarvel {

namespace {

// A coordinate from the range [lo, hi] of the old box to the range [lo2, hi2] of the new one.
float Proporcional(float p, double lo, double hi, double lo2, double hi2) {
  if (hi2 <= lo2) return static_cast<float>((lo2 + hi2) / 2);
  const double u = hi > lo ? (double(p) - lo) / (hi - lo) : 0.5;
  return static_cast<float>(std::clamp(lo2 + std::clamp(u, 0.0, 1.0) * (hi2 - lo2), lo2, hi2));
}

}  // namespace

void MotorParticules::FixaVolum(double v) {
  assert(v > 0);
  if (v == volum_) return;
  const BoxGeometry abans = caixa_;
  caixa_ = CaixaAVolum(run_.caixa, v);
  volum_ = v;
  RecalculaLlindar();

  const BoxGeometry& g = caixa_;
  ParticleStore& s = store_;
  for (std::size_t t = 0; t < static_cast<std::size_t>(s.Capacity()); ++t) {
    const double r = s.Radi[t];
    s.PosX[t] = Proporcional(s.PosX[t], abans.OrigenX + r, double(abans.OrigenX) + abans.AmpleCaixa - r, g.OrigenX + r,
                             double(g.OrigenX) + g.AmpleCaixa - r);
    s.PosY[t] = Proporcional(s.PosY[t], abans.OrigenY + r, double(abans.OrigenY) + abans.AltCaixa - r, g.OrigenY + r,
                             double(g.OrigenY) + g.AltCaixa - r);
    s.PosZ[t] = Proporcional(s.PosZ[t], r, abans.FonsCaixa - r, r, g.FonsCaixa - r);
  }
  if (run_.model == Model::Dinamic) RecalculaContactes();
  // The window draws the new box.
  ++caixaPreparada_;
}

}  // namespace sarvel
