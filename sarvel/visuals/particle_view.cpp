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

std::vector<int> ParticulesTocades(const MotorParticules& motor, float x, float y) {
  const ParticleStore& s = motor.Store();
  // A group of the picture: its live particles are slots inici .. inici + nombre - 1.
  struct Conjunt {
    int inici, nombre;
    float radi;
  };
  std::vector<Conjunt> grups;
  switch (motor.GrupActual()) {
    case Grup::Dues:
      grups = {{0, s.NumA, motor.Radi(A)}, {s.BlocA, s.NumB, motor.Radi(B)}};
      break;
    case Grup::Tres:
      grups = {{0, s.NumA, motor.Radi(A)}, {s.BlocA, s.NumB, motor.Radi(B)}, {s.BlocA + s.BlocB, s.NumC, motor.Radi(C)}};
      break;
    case Grup::Quatre:
      grups = {{0, s.NumA + s.NumC, motor.Radi(A)}, {s.NumA + s.NumC, s.NumB + s.NumD, motor.Radi(B)}};
      break;
    case Grup::Cap: break;
  }
  const Projector projeccio(motor.Caixa());
  std::vector<int> tocades;
  for (const Conjunt& g : grups) {
    for (int i = g.inici; i < g.inici + g.nombre; ++i) {
      const auto t = static_cast<std::size_t>(i);
      const ScreenPoint p = projeccio(s.PosX[t], s.PosY[t], s.PosZ[t], s.Radi[t]);
      const float dx = x - p.Left - g.radi;
      const float dy = y - p.Top - g.radi;
      if (std::fabs(dx) > g.radi || std::fabs(dy) > g.radi) continue;
      tocades.push_back(i);
      break;
    }
  }
  return tocades;
}

}  // namespace sarvel
