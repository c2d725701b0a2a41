#pragma once
// The box drawn as a glass cuboid in oblique projection on the raster of the box picture: edges
// as lines, then the faces filled piece by piece by flood fills seeded at fixed fractions of the
// box, so that every face comes out in the face colour and every edge in the edge colour.
#include <array>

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
