#pragma once
// The box picture's rectangle in the window: the picture plane of the box (its width, the
// engine's AmpleQuadre) centred in the space left of the count boxes, below the reaction's
// picture. Twips of the window's layout at the model's scale `escala`.
#include "sarvel/engine/box_geometry.h"

namespace sarvel {

struct QuadreCaixa {
  float Left = 0, Top = 0, Width = 0, Height = 0;
};

// The rectangle of the picture of box `g`, prepared at scale `escala`; the demonstration's
// picture (`demostracio`) is 100 layout units shorter.
QuadreCaixa QuadreDeCaixa(const BoxGeometry& g, float escala, bool demostracio);

}  // namespace sarvel
