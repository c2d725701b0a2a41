/*
 * Lays out the reaction box from a scale, a diameter factor and a demonstration flag, resizes it
 * to a relative volume with its bottom line fixed, and fits the resized box into the starting
 * frame for drawing.
 */
#include "sarvel/engine/box_geometry.h"

#include <algorithm>
#include <cmath>

namespace sarvel {

BoxGeometry PreparaCaixa(float escala, float factorDiam, bool demostracio) {
  BoxGeometry g;
  const float s = escala;
  const float marge = Marge(escala);
  const float altDisponible = kAltDisponible * escala;
  // The depth offset is a share of the width: a factor of 5 gives 0.5 + 0.05 = 0.55.
  const double ratio = factorDiam / 10.0f + 0.05;

  g.AmpleCaixa = 8200 * s;
  if (s < 1) g.AmpleCaixa = 7900 * s;
  if (demostracio) g.AmpleCaixa = 5000 * s;

  g.DespFonsX = static_cast<float>(g.AmpleCaixa * ratio);
  g.FonsCaixa = g.AmpleCaixa;
  g.DespFonsY = static_cast<float>(g.AmpleCaixa * ratio);

  // The height is taken with the offsets before they are limited below.
  g.AltCaixa = static_cast<float>((altDisponible - g.DespFonsY) * 0.64 - 40 * marge);

  // Offsets beyond 15% of the available height drop to 0.9 of that share, and the same share is
  // added to the height later.
  const double extra = altDisponible * 0.15;
  if (extra < g.DespFonsY) {
    g.DespFonsX = static_cast<float>(extra * 0.9);
    g.DespFonsY = g.DespFonsX;
  }

  g.DespFons = static_cast<float>(std::sqrt(double(g.DespFonsY) * g.DespFonsY + double(g.DespFonsX) * g.DespFonsX));
  g.AngleFons = static_cast<float>(std::atan(double(g.DespFonsY) / g.DespFonsX));

  g.OrigenX = 16 * marge;
  g.OrigenY = static_cast<float>(altDisponible * 0.02);

  g.AmpleQuadre = g.DespFonsX + g.AmpleCaixa + 40 * marge;
  // A frame narrower than 6000 units per scale is widened to that, and the box is roughly centred
  // in it.
  if (6000 * s > g.AmpleQuadre) {
    g.AmpleQuadre = 6000 * s;
    g.OrigenX = (g.AmpleQuadre - g.AmpleCaixa - g.DespFonsX - 8 * marge) / 2;
  }

  g.AltCaixa = static_cast<float>(g.AltCaixa + extra);

  if (demostracio) {
    g.AltCaixa = 5000 * s;
    g.OrigenY = static_cast<float>(altDisponible * 0.1);
  }
  return g;
}

BoxGeometry CaixaAVolum(const BoxGeometry& inicial, double v) {
  if (v == 1) return inicial;
  // Lengths scale by the cube root, so v = 8 doubles each and gives eight times the volume;
  // OrigenY then moves so the bottom stays at terra.
  const double f = std::cbrt(v);
  BoxGeometry g = inicial;
  const double terra = double(inicial.OrigenY) + inicial.AltCaixa + inicial.DespFonsY;
  for (float* x : {&g.AmpleCaixa, &g.AltCaixa, &g.FonsCaixa, &g.DespFonsX, &g.DespFonsY, &g.DespFons}) {
    *x = static_cast<float>(*x * f);
  }
  g.OrigenY = static_cast<float>(terra - g.AltCaixa - g.DespFonsY);
  return g;
}

VistaCaixa VistaDeCaixa(const BoxGeometry& inicial, const BoxGeometry& actual) {
  VistaCaixa v;
  v.ancoraX = actual.OrigenX;
  v.ancoraY = actual.OrigenY + actual.AltCaixa + actual.DespFonsY;
  // The room the starting box leaves to its right and above it is kept.
  const double dreta = double(inicial.AmpleQuadre) - inicial.OrigenX - inicial.AmpleCaixa - inicial.DespFonsX;
  const double ample = (double(inicial.AmpleQuadre) - std::max(dreta, 0.0) - v.ancoraX) / (double(actual.AmpleCaixa) + actual.DespFonsX);
  const double alt = (double(v.ancoraY) - std::max(double(inicial.OrigenY), 0.0)) / (double(actual.AltCaixa) + actual.DespFonsY);
  // The scale is the tighter of the width and height fits, capped at 1, so a smaller box is never
  // enlarged.
  v.escala = static_cast<float>(std::min({1.0, ample, alt}));
  return v;
}

}  // namespace sarvel
