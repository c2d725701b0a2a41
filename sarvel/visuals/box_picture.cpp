/*
 * Places the box picture horizontally centred in 10150 scaled twips less 60 layout units, never
 * left of 170 twips, with a scaled fixed top and height.
 */
#include "sarvel/visuals/box_picture.h"

namespace sarvel {

namespace {
constexpr float kTopQuadre = 600;    // twips at scale 1
constexpr float kAltQuadre = 8000;   // twips at scale 1
}  // namespace

QuadreCaixa QuadreDeCaixa(const BoxGeometry& g, float escala, bool demostracio) {
  const float marge = Marge(escala);
  QuadreCaixa q;
  q.Left = (10150 * escala - 60 * marge - g.AmpleQuadre) / 2;
  if (q.Left < 170) q.Left = 170;
  q.Top = kTopQuadre * escala;
  q.Width = g.AmpleQuadre;
  q.Height = kAltQuadre * escala;
  if (demostracio) q.Height = kAltQuadre * escala - 100 * marge;
  return q;
}

}  // namespace sarvel
