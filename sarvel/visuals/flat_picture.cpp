/*
 * Compresses a picture into runs of one colour per row and writes rectangles of it back out.
 * inicis_ indexes each row's first run, so CopiaA jumps straight to a row.
 */
#include "sarvel/visuals/flat_picture.h"

#include <algorithm>

namespace sarvel {

ImatgePlana::ImatgePlana(Pixels32Const p) : ample_(p.ample), alt_(p.alt) {
  inicis_.reserve(static_cast<std::size_t>(alt_) + 1);
  for (int y = 0; y < alt_; ++y) {
    inicis_.push_back(trams_.size());
    const std::uint32_t* fila = p.dades + static_cast<std::ptrdiff_t>(y) * p.pas;
    for (int x = 0; x < ample_;) {
      const std::uint32_t c = fila[x];
      int fi = x + 1;
      while (fi < ample_ && fila[fi] == c) ++fi;
      trams_.push_back({fi, c});
      x = fi;
    }
  }
  // The extra entry lets the last row's runs also end at inicis_[y + 1].
  inicis_.push_back(trams_.size());
}

void ImatgePlana::CopiaA(Pixels32 desti, RectPx r) const {
  // The rectangle is clipped to both pictures, so every row and column read exists in each.
  r = r.Interseccio({0, 0, std::min(ample_, desti.ample), std::min(alt_, desti.alt)});
  if (r.Buit()) return;
  const int x1 = r.x + r.ample;
  for (int y = r.y; y < r.y + r.alt; ++y) {
    const auto primer = trams_.begin() + static_cast<std::ptrdiff_t>(inicis_[static_cast<std::size_t>(y)]);
    const auto darrer = trams_.begin() + static_cast<std::ptrdiff_t>(inicis_[static_cast<std::size_t>(y) + 1]);
    // This finds the first run whose end lies past r.x, which is the run holding column r.x; runs
    // ending at 4 and 9 with r.x = 4 pick the second.
    auto t = std::upper_bound(primer, darrer, r.x, [](int x, const Tram& u) { return x < u.fi; });
    std::uint32_t* d = desti.dades + static_cast<std::ptrdiff_t>(y) * desti.pas;
    for (int x = r.x; x < x1; ++t) {
      const int fi = std::min(t->fi, x1);
      std::fill(d + x, d + fi, t->color);
      x = fi;
    }
  }
}

}  // namespace sarvel
