#include "sarvel/visuals/sprite.h"

#include <algorithm>
#include <cstring>

namespace sarvel {

RectPx RectPx::Interseccio(const RectPx& o) const {
  const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const int x1 = std::min(x + ample, o.x + o.ample), y1 = std::min(y + alt, o.y + o.alt);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Sprite::Sprite(Pixels32Const p) : ample_(p.ample), alt_(p.alt) {
  pixels_.resize(static_cast<std::size_t>(ample_) * alt_);
  files_.resize(static_cast<std::size_t>(alt_));
  for (int y = 0; y < alt_; ++y) {
    const std::uint32_t* font = p.dades + static_cast<std::ptrdiff_t>(y) * p.pas;
    std::uint32_t* fila = &pixels_[static_cast<std::size_t>(y) * ample_];
    std::copy(font, font + ample_, fila);
    Fila& f = files_[static_cast<std::size_t>(y)];
    int inici = 0, fi = ample_;
    while (inici < fi && (fila[inici] >> 24) == 0) ++inici;
    while (fi > inici && (fila[fi - 1] >> 24) == 0) --fi;
    // The first run of opaque pixels: what lies around it, up to the row's ends, is blended.
    int opac = inici;
    while (opac < fi && (fila[opac] >> 24) != 255) ++opac;
    int finsOpac = opac;
    while (finsOpac < fi && (fila[finsOpac] >> 24) == 255) ++finsOpac;
    f = {inici, opac, finsOpac, fi};
  }
}

void Sprite::PintaSobre(Pixels32 desti, int x, int y, RectPx retall) const {
  const RectPx r = retall.Interseccio({x, y, ample_, alt_}).Interseccio({0, 0, desti.ample, desti.alt});
  if (r.Buit()) return;
  for (int py = r.y; py < r.y + r.alt; ++py) {
    const int sy = py - y;
    const Fila& f = files_[static_cast<std::size_t>(sy)];
    // The row's stretches in the sprite's columns, cut to the clip.
    const int c0 = r.x - x, c1 = r.x + r.ample - x;
    const std::uint32_t* s = &pixels_[static_cast<std::size_t>(sy) * ample_];
    // The frame's row; the sprite's column k falls on its column x + k, inside the clip.
    std::uint32_t* d = desti.dades + static_cast<std::ptrdiff_t>(py) * desti.pas;
    const auto blend = [&](int a, int b) {
      for (int k = std::max(a, c0); k < std::min(b, c1); ++k) d[x + k] = SobreOpac(s[k], d[x + k]);
    };
    blend(f.inici, f.opac);
    const int o0 = std::max(f.opac, c0), o1 = std::min(f.finsOpac, c1);
    if (o1 > o0) std::memcpy(d + x + o0, s + o0, sizeof(std::uint32_t) * (o1 - o0));
    blend(f.finsOpac, f.fi);
  }
}

}  // namespace sarvel
