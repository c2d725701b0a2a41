#include "sarvel/visuals/box_drawing.h"

#include <algorithm>
#include <cmath>

#include "common/twips.h"

namespace sarvel {

namespace {
float Px(float twips) { return common::TwipsToPxF(twips); }

struct Punt {
  float x, y;   // twips
};
}  // namespace

std::array<RectangleVora, 2> Cubo(Raster& r, const ParametresCubo& p) {
  const float k = p.DY < 40 ? 4.0f : 0.0f;
  const Punt ftl{p.X0, p.Y0 + p.DY}, ftr{p.X0 + p.W, p.Y0 + p.DY};
  const Punt fbl{p.X0, p.Y0 + p.DY + p.H}, fbr{p.X0 + p.W, p.Y0 + p.DY + p.H};
  const Punt btl{p.X0 + p.DX, p.Y0 - k * p.Marge}, btr{p.X0 + p.DX + p.W, p.Y0 - k * p.Marge};
  const Punt bbl{p.X0 + p.DX, p.Y0 + p.H}, bbr{p.X0 + p.DX + p.W, p.Y0 + p.H};
  auto line = [&](Punt a, Punt b, int width, Rgb c) { r.Line(Px(a.x), Px(a.y), Px(b.x), Px(b.y), width, c); };

  // Front face.
  line(ftl, ftr, p.ampleVisibles, p.color2);
  line(ftl, fbl, p.ampleVisibles, p.color1);
  line(fbl, fbr, p.ampleVisibles, p.color1);
  line(ftr, fbr, p.ampleVisibles, p.color1);

  // Outline rectangles along the right and top edges of the front face.
  std::array<RectangleVora, 2> cara;
  const float top = p.Y0 + p.DY - p.Marge;
  cara[0] = {p.X0 + p.W, top, p.Marge, p.H - 2 * p.Marge, p.color1, false};
  cara[1] = {p.X0, top, p.W - 2 * p.Marge, 3 * p.Marge, p.color1, true};

  // Upper and right edges.
  line(ftl, btl, p.ampleVisibles, p.color2);
  line(btl, btr, p.ampleVisibles, p.color2);
  line(ftr, btr, p.ampleVisibles, p.color2);
  line(btr, bbr, p.ampleVisibles, p.color1);
  line(fbr, bbr, p.ampleVisibles, p.color1);

  // Hidden edges.
  line(fbl, bbl, p.ampleAmagades, p.color1);
  line(bbl, {p.X0 + p.DX, p.Y0}, p.ampleAmagades, p.color1);
  line(bbl, bbr, p.ampleAmagades, p.color1);

  // Faces: seven flood fills.
  struct Llavor {
    float x, y;
    Rgb c;
  };
  const Llavor llavors[] = {
      {p.X0 + p.DX + 0.1f * p.W, p.Y0 + 0.95f * p.H, p.color3},
      {p.X0 + p.DX + 0.2f * p.W, p.Y0 + 0.5f * p.DY, p.color3},
      {p.X0 + 0.7f * p.DX, p.Y0 + 0.7f * p.DY, p.color3},
      {p.X0 + p.W + 0.5f * p.DX, p.Y0 + 0.95f * p.H, p.color4},
      {p.X0 + p.W + 0.5f * p.DX, p.Y0 + p.H + 0.2f * p.DY, p.color5},
      {p.X0 + 0.5f * p.DX, p.Y0 + p.H, p.color6},
      {p.X0 + p.DX, p.Y0 + p.H + 0.5f * p.DY, p.color6},
  };
  for (const Llavor& l : llavors) {
    r.FloodFill(static_cast<int>(std::lround(Px(l.x))), static_cast<int>(std::lround(Px(l.y))), l.c);
  }
  cara[0].Visible = true;
  return cara;
}

DibuixCaixa DibuixaCaixa(const BoxGeometry& g, float ample, float alt, float marge, float gruix) {
  DibuixCaixa d;
  d.raster = Raster(static_cast<int>(std::lround(Px(ample))), static_cast<int>(std::lround(Px(alt))),
                    ColFons);
  ParametresCubo p{g.AmpleCaixa, g.AltCaixa, g.OrigenX, g.OrigenY, g.DespFonsX, g.DespFonsY, marge};
  p.ampleVisibles = std::max(1, static_cast<int>(std::lround(2 * gruix)));
  p.ampleAmagades = std::max(1, static_cast<int>(std::lround(gruix)));
  d.shpCara = Cubo(d.raster, p);
  return d;
}

}  // namespace sarvel
