/*
 * Turns a box's geometry into its eight corners and then uses them in one of two ways. Cubo draws
 * the cuboid on a raster: lines first, then seven flood fills. Poligons lists the same corners as
 * face quadrilaterals and edge polylines. Both go through Cantons, VoresCara and CapAmagat, so the
 * polygons follow the raster's edges. DibuixaCaixa and PoligonsDeCaixa pack a BoxGeometry into
 * ParametresCubo, and CaixaDibuixada rescales a geometry about the view's anchor before either is
 * used.
 */
#include "sarvel/visuals/box_drawing.h"

#include <algorithm>
#include <cmath>

#include "common/twips.h"

namespace sarvel {

namespace {
float Px(float twips) { return common::TwipsToPxF(twips); }

// The outline rectangles along the right and top edges of the front face, neither shown yet.
std::array<RectangleVora, 2> VoresCara(const ParametresCubo& p) {
  // The rectangles sit one layout unit above the front face's top; the right one runs down the
  // right edge, the top one along the top, three units tall.
  const float top = p.Y0 + p.DY - p.Marge;
  return {RectangleVora{p.X0 + p.W, top, p.Marge, p.H - 2 * p.Marge, p.color1, false},
          RectangleVora{p.X0, top, p.W - 2 * p.Marge, 3 * p.Marge, p.color1, true}};
}

// Where the hidden vertical edge ends: the back face's top before it is raised.
PuntCaixa CapAmagat(const ParametresCubo& p) { return {p.X0 + p.DX, p.Y0}; }
}  // namespace

CantonsCaixa Cantons(const ParametresCubo& p) {
  // The back face's top is lifted by four layout units only when the shift DY is under 40 twips;
  // for example DY = 30 and Marge = 10 put btl and btr at Y0 − 40.
  const float k = p.DY < 40 ? 4.0f : 0.0f;
  CantonsCaixa c;
  c.ftl = {p.X0, p.Y0 + p.DY};
  c.ftr = {p.X0 + p.W, p.Y0 + p.DY};
  c.fbl = {p.X0, p.Y0 + p.DY + p.H};
  c.fbr = {p.X0 + p.W, p.Y0 + p.DY + p.H};
  c.btl = {p.X0 + p.DX, p.Y0 - k * p.Marge};
  c.btr = {p.X0 + p.DX + p.W, p.Y0 - k * p.Marge};
  c.bbl = {p.X0 + p.DX, p.Y0 + p.H};
  c.bbr = {p.X0 + p.DX + p.W, p.Y0 + p.H};
  return c;
}

PoligonsCaixa Poligons(const ParametresCubo& p) {
  const auto [ftl, ftr, fbl, fbr, btl, btr, bbl, bbr] = Cantons(p);
  PoligonsCaixa d;
  d.cares = {{{ftl, ftr, fbr, fbl}, {ftl, btl, btr, ftr}, {ftr, btr, bbr, fbr}}};
  const int v = p.ampleVisibles, a = p.ampleAmagades;
  d.arestes = {
      {{ftl, ftr, fbr, fbl, ftl}, v},
      {{ftl, btl, btr, ftr}, v},
      {{btr, bbr, fbr}, v},
      {{fbl, bbl, bbr}, a},
      {{bbl, CapAmagat(p)}, a},
  };
  // Each outline rectangle becomes a closed five-point polyline at the hidden edges' width,
  // whatever its Visible flag says.
  for (const RectangleVora& r : VoresCara(p)) {
    const float dreta = r.Left + r.Width, baix = r.Top + r.Height;
    d.arestes.push_back({{{r.Left, r.Top}, {dreta, r.Top}, {dreta, baix}, {r.Left, baix}, {r.Left, r.Top}}, a});
  }
  // The caption starts six pixels, expressed in twips, right of and below the front face's top
  // left corner.
  const auto sis = static_cast<float>(6 * common::kTwipsPerPixel);
  d.rotol = {ftl.x + sis, ftl.y + sis};
  return d;
}

PoligonsCaixa PoligonsDeCaixa(const BoxGeometry& g, float marge) {
  return Poligons({g.AmpleCaixa, g.AltCaixa, g.OrigenX, g.OrigenY, g.DespFonsX, g.DespFonsY, marge});
}

BoxGeometry CaixaDibuixada(BoxGeometry g, const VistaCaixa& v) {
  // Scale 1 gives the geometry back untouched and skips the anchor arithmetic.
  if (v.escala == 1) return g;
  for (float* x : {&g.AmpleCaixa, &g.AltCaixa, &g.FonsCaixa, &g.DespFonsX, &g.DespFonsY, &g.DespFons}) *x *= v.escala;
  // The origin moves towards the anchor by the same factor as the lengths, worked in double; for
  // example anchor 1000, origin 3000 and escala 0.5 give 2000.
  g.OrigenX = static_cast<float>(v.ancoraX + (double(g.OrigenX) - v.ancoraX) * v.escala);
  g.OrigenY = static_cast<float>(v.ancoraY + (double(g.OrigenY) - v.ancoraY) * v.escala);
  return g;
}

std::array<RectangleVora, 2> Cubo(Raster& r, const ParametresCubo& p) {
  const auto [ftl, ftr, fbl, fbr, btl, btr, bbl, bbr] = Cantons(p);
  // Corners go from twips to fractional pixels here; Raster::Line rounds them to whole pixels.
  auto line = [&](PuntCaixa a, PuntCaixa b, int width, Rgb c) { r.Line(Px(a.x), Px(a.y), Px(b.x), Px(b.y), width, c); };

  // Front face.
  line(ftl, ftr, p.ampleVisibles, p.color2);
  line(ftl, fbl, p.ampleVisibles, p.color1);
  line(fbl, fbr, p.ampleVisibles, p.color1);
  line(ftr, fbr, p.ampleVisibles, p.color1);

  // Outline rectangles along the right and top edges of the front face.
  std::array<RectangleVora, 2> cara = VoresCara(p);

  // Upper and right edges.
  line(ftl, btl, p.ampleVisibles, p.color2);
  line(btl, btr, p.ampleVisibles, p.color2);
  line(ftr, btr, p.ampleVisibles, p.color2);
  line(btr, bbr, p.ampleVisibles, p.color1);
  line(fbr, bbr, p.ampleVisibles, p.color1);

  // Hidden edges.
  line(fbl, bbl, p.ampleAmagades, p.color1);
  line(bbl, CapAmagat(p), p.ampleAmagades, p.color1);
  line(bbl, bbr, p.ampleAmagades, p.color1);

  // Faces: seven flood fills.
  struct Llavor {
    float x, y;
    Rgb c;
  };
  // Each seed lies at fixed fractions of W, H, DX and DY inside a region the lines enclose. A fill
  // stops only at pixels of another colour, so the lines must all be drawn before it to bound it.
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
  // Only the rectangle along the right edge comes back visible; the top one stays hidden.
  cara[0].Visible = true;
  return cara;
}

DibuixCaixa DibuixaCaixa(const BoxGeometry& g, float ample, float alt, float marge, float gruix) {
  DibuixCaixa d;
  // The raster's size is the picture's size in twips converted to pixels and rounded.
  d.raster = Raster(static_cast<int>(std::lround(Px(ample))), static_cast<int>(std::lround(Px(alt))),
                    ColFons);
  ParametresCubo p{g.AmpleCaixa, g.AltCaixa, g.OrigenX, g.OrigenY, g.DespFonsX, g.DespFonsY, marge};
  // Visible edges are twice gruix and hidden ones gruix, rounded and at least 1 pixel; gruix 1.3
  // gives 3 and 1.
  p.ampleVisibles = std::max(1, static_cast<int>(std::lround(2 * gruix)));
  p.ampleAmagades = std::max(1, static_cast<int>(std::lround(gruix)));
  d.shpCara = Cubo(d.raster, p);
  return d;
}

}  // namespace sarvel
