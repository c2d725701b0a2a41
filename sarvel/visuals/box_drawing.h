#pragma once
// The box drawn as a glass cuboid in oblique projection on the raster of the box picture: edges
// as lines, then the faces filled piece by piece by flood fills seeded at fixed fractions of the
// box, so that every face comes out in the face colour and every edge in the edge colour. The same
// corners also give the box as polygons, for a drawing that fills and strokes shapes itself.
#include <array>
#include <vector>

#include "sarvel/engine/box_geometry.h"
#include "sarvel/visuals/palette.h"
#include "sarvel/visuals/raster.h"

namespace sarvel {

inline constexpr Rgb ColCares{255, 255, 200};     // faces
inline constexpr Rgb ColArestes{150, 0, 255};     // edges

// An outline rectangle drawn over the box (twips in the box picture).
struct RectangleVora {
  float Left = 0, Top = 0, Width = 0, Height = 0;
  Rgb BorderColor{};
  bool Visible = false;
};

struct ParametresCubo {
  float W, H, X0, Y0, DX, DY;       // box width and height, left of the front face, top of the back face, shifts
  float Marge;                      // layout unit, twips
  int ampleVisibles = 2;            // pixels
  int ampleAmagades = 1;            // pixels
  Rgb color1 = ColArestes, color2 = ColArestes;
  Rgb color3 = ColCares, color4 = ColCares, color5 = ColCares, color6 = ColCares;
};

// A point of the box picture, twips.
struct PuntCaixa {
  float x = 0, y = 0;
};

// The box's eight corners: front (f) and back (b), top (t) and bottom (b), left (l) and right (r).
// The back face's top is raised by four layout units when the back face is shifted up by little,
// so the top face stays readable.
struct CantonsCaixa {
  PuntCaixa ftl, ftr, fbl, fbr, btl, btr, bbl, bbr;
};
CantonsCaixa Cantons(const ParametresCubo& p);

// The box as polygons in the picture (twips): the three faces in sight (front, top, right), each a
// quadrilateral; the edges as open or closed polylines, as Cubo draws them: the visible ones
// `ampleVisibles` pixels wide, the hidden ones and the two outline rectangles `ampleAmagades`; and
// the upper left corner of the caption of the volume and the temperature, 6 pixels inside the
// front face's.
struct LiniaCaixa {
  std::vector<PuntCaixa> punts;
  int ample = 1;   // pixels
};
struct PoligonsCaixa {
  std::array<std::array<PuntCaixa, 4>, 3> cares;
  std::vector<LiniaCaixa> arestes;
  PuntCaixa rotol;
};
PoligonsCaixa Poligons(const ParametresCubo& p);
// The polygons of the box of `g`, with the layout unit `marge` (twips).
PoligonsCaixa PoligonsDeCaixa(const BoxGeometry& g, float marge);

// The box as the picture shows it (VistaDeCaixa): a box larger than the starting one has every
// length `v.escala` times smaller and its origin moved towards the view's anchor.
BoxGeometry CaixaDibuixada(BoxGeometry g, const VistaCaixa& v);

// Draws the box into `raster` (one pixel per 15 twips) and gives the two outline rectangles along
// the top and right edges of the front face.
std::array<RectangleVora, 2> Cubo(Raster& raster, const ParametresCubo& p);

// The box of a prepared run, on a raster of the box picture's size, background RGB(220, 255, 255).
struct DibuixCaixa {
  Raster raster;
  std::array<RectangleVora, 2> shpCara;
};
// `ample` x `alt` is the picture's size, twips (QuadreDeCaixa, sarvel/visuals/box_picture.h).
// `gruix` multiplies the lines' widths (2 and 1 pixels), for a box drawn larger than laid out.
DibuixCaixa DibuixaCaixa(const BoxGeometry& g, float ample, float alt, float marge, float gruix = 1);

}  // namespace sarvel
