#include "sarvel/visuals/particle_view.h"

#include <cmath>

#include "common/rounding.h"

namespace sarvel {

namespace {
// A place kept between a wall's limits, as the particle's next move keeps it: a particle an event
// has just made beside another one at the wall is drawn inside the box, not across its wall.
float DinsParets(float p, float lo, float hi) {
  if (p < lo) p = lo;
  if (p > hi) p = hi;
  return p;
}
}  // namespace

int AmpleMarca(const MotorParticules& motor) {
  return static_cast<int>(common::Round(2 * motor.FactorDiam()));
}

void ParticulesDibuixades(const MotorParticules& motor, std::vector<ParticulaDibuixada>& sortida) {
  sortida.clear();
  const ParticleStore& s = motor.Store();
  const BoxGeometry& g = motor.Caixa();
  const Projector projeccio(g);
  const int ampleMarca = AmpleMarca(motor);
  const int fi = motor.FiSlots();
  for (int i = 0; i < fi; ++i) {
    if (!motor.Viu(i)) continue;
    const auto t = static_cast<std::size_t>(i);
    const float r = s.Radi[t];
    const ScreenPoint p = projeccio(DinsParets(s.PosX[t], g.OrigenX + r, g.OrigenX + g.AmpleCaixa - r),
                                    DinsParets(s.PosY[t], g.OrigenY + r, g.OrigenY + g.AltCaixa - r),
                                    DinsParets(s.PosZ[t], r, g.FonsCaixa - r), r);
    const bool marcada = s.Marcada[t] != 0;
    sortida.push_back({i, p.Left, p.Top, 2 * r, 2 * r, kColorEspecie[s.Especies[t]], marcada ? ColMarca : ColBlauVora,
                       marcada ? ampleMarca : 1});
  }
}

std::vector<ParticulaDibuixada> ParticulesDibuixades(const MotorParticules& motor) {
  std::vector<ParticulaDibuixada> v;
  ParticulesDibuixades(motor, v);
  return v;
}

}  // namespace sarvel
