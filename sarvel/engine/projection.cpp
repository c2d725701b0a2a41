/*
 * Works out the back face's x and y shifts once, so each projection only scales them by depth.
 */
#include "sarvel/engine/projection.h"

#include <cmath>

namespace sarvel {

Projector::Projector(const BoxGeometry& g)
    : shiftX_(double(g.DespFons) * std::cos(double(g.AngleFons))),
      shiftY_(double(g.DespFons) * std::sin(double(g.AngleFons))),
      fons_(g.FonsCaixa),
      despFonsY_(g.DespFonsY) {}

}  // namespace sarvel
