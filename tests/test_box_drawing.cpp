// The box drawn on a raster: edges in the edge colour, every face piece filled, nothing outside.
#include <gtest/gtest.h>

#include <cmath>

#include "common/twips.h"
#include "sarvel/engine/box_geometry.h"
#include "sarvel/session/box_caption.h"
#include "sarvel/visuals/box_drawing.h"
#include "sarvel/visuals/box_picture.h"

namespace sarvel {
namespace {

TEST(Raster, FloodFillStopsAtADiagonalLineOneLineWide) {
  // The one-pixel diagonal from (0,19) to (19,0) splits the raster. The fill reaches (0,0) on the
  // seed's side but not (17,17), so it never slips through where the line's pixels touch only at
  // their corners.
  Raster r(20, 20, ColFons);
  r.Line(0, 19, 19, 0, 1, ColArestes);
  r.FloodFill(2, 2, ColCares);
  EXPECT_EQ(r.At(2, 2), ColCares);
  EXPECT_EQ(r.At(0, 0), ColCares);
  EXPECT_EQ(r.At(17, 17), ColFons);   // the other side of the line stays untouched
  // (10,9) lies on the line x + y = 19.
  EXPECT_EQ(r.At(10, 9), ColArestes);
  // A seed already of the fill colour, or outside, changes nothing.
  r.FloodFill(2, 2, ColCares);
  r.FloodFill(-1, 5, ColVermell);
  EXPECT_EQ(r.At(19, 19), ColFons);
}

TEST(Raster, LinesHaveTheirWidthInPixels) {
  Raster r(30, 30, ColFons);
  r.Line(5, 10, 25, 10, 2, ColArestes);
  // Column 15 crosses both horizontal lines. Counting its edge pixels above and below y = 15 gives
  // each line's width, 2 and 1.
  r.Line(5, 20, 25, 20, 1, ColArestes);
  int thick = 0, thin = 0;
  for (int y = 0; y < 30; ++y) {
    thick += r.At(15, y) == ColArestes && y < 15;
    thin += r.At(15, y) == ColArestes && y >= 15;
  }
  EXPECT_EQ(thick, 2);
  EXPECT_EQ(thin, 1);
}

// Is the pixel inside the box's outline (front face, top face and right face together), at least
// `margin` pixels away from it?
bool InsideOutline(const BoxGeometry& g, float px, float py, float margin) {
  // The pixel is converted to twips, the unit BoxGeometry works in. A negative margin grows the
  // outline instead of shrinking it.
  const auto k = static_cast<float>(common::kTwipsPerPixel);
  const float x = px * k, y = py * k, m = margin * k;
  const float x0 = g.OrigenX, y0 = g.OrigenY, w = g.AmpleCaixa, h = g.AltCaixa, dx = g.DespFonsX, dy = g.DespFonsY;
  // This first test is the bounding rectangle of the front face together with the offset back
  // face, narrowed by the margin on every side.
  if (x < x0 + m || x > x0 + dx + w - m || y < y0 + m || y > y0 + dy + h - m) return false;
  // The slanted edges FTL -> BTL (upper left) and FBR -> BBR (lower right), both at 45 degrees.
  const float upperLeft = (y0 + dy) - (x - x0) * dy / dx;
  const float lowerRight = (y0 + dy + h) - (x - x0 - w) * dy / dx;
  return y > upperLeft + m * 1.5f && y < lowerRight - m * 1.5f;
}

TEST(BoxDrawing, FacesAndEdgesOnTheBackground) {
  for (float factor : {1.0f, 1.5f}) {
    for (bool demonstration : {false, true}) {
      SCOPED_TRACE(::testing::Message() << factor << ' ' << demonstration);
      const float marge = Marge(1);
      const BoxGeometry g = PreparaCaixa(1, factor, demonstration);
      const QuadreCaixa quadre = QuadreDeCaixa(g, 1, demonstration);
      const DibuixCaixa d = DibuixaCaixa(g, quadre.Width, quadre.Height, marge);
      // The raster is the frame's twip size divided by 15, rounded.
      ASSERT_EQ(d.raster.Width(), static_cast<int>(std::lround(quadre.Width / 15)));
      ASSERT_EQ(d.raster.Height(), static_cast<int>(std::lround(quadre.Height / 15)));
      int faces = 0, edges = 0, wrong = 0, outside = 0;
      for (int y = 0; y < d.raster.Height(); ++y) {
        for (int x = 0; x < d.raster.Width(); ++x) {
          const Rgb c = d.raster.At(x, y);
          // Pixels 3 or more inside the outline must be face or edge colour, and pixels 3 or more
          // outside must be background. The band between is not checked, which leaves room for
          // edge width and rounding.
          if (InsideOutline(g, x, y, 3)) {
            faces += c == ColCares;
            edges += c == ColArestes;
            wrong += c != ColCares && c != ColArestes;
          } else if (!InsideOutline(g, x, y, -3)) {
            outside += c != ColFons;
          }
        }
      }
      EXPECT_EQ(wrong, 0) << "a face piece left unfilled";
      EXPECT_EQ(outside, 0) << "paint outside the box";
      // Faces outnumbering edges more than tenfold shows the edges are thin lines, while edges > 0
      // shows they are drawn at all.
      EXPECT_GT(faces, 10 * edges);
      EXPECT_GT(edges, 0);
      // The front face's corners carry the edge colour.
      EXPECT_EQ(d.raster.At(static_cast<int>(std::lround(g.OrigenX / 15)),
                            static_cast<int>(std::lround((g.OrigenY + g.DespFonsY + g.AltCaixa) / 15))),
                ColArestes);
      EXPECT_TRUE(d.shpCara[0].Visible);
      EXPECT_TRUE(d.shpCara[1].Visible);
      EXPECT_FLOAT_EQ(d.shpCara[0].Left, g.OrigenX + g.AmpleCaixa);
      EXPECT_FLOAT_EQ(d.shpCara[1].Top, g.OrigenY + g.DespFonsY - marge);
    }
  }
}

TEST(BoxDrawing, EachPieceTakesTheColourOfItsSeed) {
  const BoxGeometry g = PreparaCaixa(1, 1, false);
  const QuadreCaixa quadre = QuadreDeCaixa(g, 1, false);
  Raster r(static_cast<int>(quadre.Width / 15), static_cast<int>(quadre.Height / 15), ColFons);
  ParametresCubo p{g.AmpleCaixa, g.AltCaixa, g.OrigenX, g.OrigenY, g.DespFonsX, g.DespFonsY, Marge(1)};
  p.color3 = {1, 1, 1};
  p.color4 = {2, 2, 2};
  p.color5 = {3, 3, 3};
  // Four distinct colours show which face each seed fills. The back wall and top share color3, and
  // the left and bottom share color6.
  p.color6 = {4, 4, 4};
  Cubo(r, p);
  auto at = [&](float x, float y) { return r.At(static_cast<int>(x / 15), static_cast<int>(y / 15)); };
  const float x0 = g.OrigenX, y0 = g.OrigenY, w = g.AmpleCaixa, h = g.AltCaixa, dx = g.DespFonsX, dy = g.DespFonsY;
  EXPECT_EQ(at(x0 + dx + 0.5f * w, y0 + 0.5f * h), p.color3);            // back wall
  EXPECT_EQ(at(x0 + dx + 0.5f * w, y0 + 0.5f * dy), p.color3);           // top face
  EXPECT_EQ(at(x0 + w + 0.5f * dx, y0 + 0.5f * h), p.color4);            // right face
  EXPECT_EQ(at(x0 + 0.5f * dx, y0 + 0.5f * h), p.color6);                // left face
  EXPECT_EQ(at(x0 + 0.5f * w, y0 + h + 0.5f * dy), p.color6);            // bottom face
}

TEST(BoxDrawing, ThePolygonsLieOnTheDrawnBox) {
  for (double volum : {1.0, 0.25, 4.0}) {
    SCOPED_TRACE(volum);
    const BoxGeometry inicial = PreparaCaixa(1, 1, false);
    // The box is resized to each volume and drawn in the view of the initial box, inside the
    // initial box's frame.
    const BoxGeometry g = CaixaDibuixada(CaixaAVolum(inicial, volum), VistaDeCaixa(inicial, CaixaAVolum(inicial, volum)));
    const QuadreCaixa quadre = QuadreDeCaixa(inicial, 1, false);
    const DibuixCaixa d = DibuixaCaixa(g, quadre.Width, quadre.Height, kMarge);
    const PoligonsCaixa p = PoligonsDeCaixa(g, kMarge);
    auto at = [&](PuntCaixa q) {
      return d.raster.At(static_cast<int>(std::lround(q.x / 15)), static_cast<int>(std::lround(q.y / 15)));
    };
    // Every corner of the edges drawn on the raster is an edge pixel; the faces' centres are face
    // pixels; the outline rectangles are the ones the raster drawing gives.
    ASSERT_EQ(p.arestes.size(), 7u);
    // The first five of the seven polylines are edges and are checked point by point. The last two
    // are compared with the shpCara rectangles below.
    for (std::size_t k = 0; k < 5; ++k) {
      for (PuntCaixa q : p.arestes[k].punts) EXPECT_EQ(at(q), ColArestes) << k << ": " << q.x << ", " << q.y;
    }
    for (const auto& cara : p.cares) {
      PuntCaixa centre;
      // Each face's centre is the mean of its four corners.
      for (PuntCaixa q : cara) centre = {centre.x + q.x / 4, centre.y + q.y / 4};
      EXPECT_EQ(at(centre), ColCares);
    }
    for (std::size_t k = 0; k < 2; ++k) {
      const RectangleVora& r = d.shpCara[k];
      const std::vector<PuntCaixa>& v = p.arestes[5 + k].punts;
      EXPECT_EQ(v[0].x, r.Left);
      EXPECT_EQ(v[0].y, r.Top);
      EXPECT_FLOAT_EQ(v[2].x, r.Left + r.Width);
      EXPECT_FLOAT_EQ(v[2].y, r.Top + r.Height);
    }
  }
}

TEST(BoxCaption, TheConditionsThatAreNotTheStartingOnes) {
  struct Case {
    double volum, kelvin;
    const char* rotol;
  };
  // Only the conditions that differ from V = 1 and T = 298.15 K appear in the caption, with a
  // decimal comma and three blanks between the two parts.
  const Case cases[] = {{1, 298.15, ""},
                        {0.5, 298.15, "V = 0,5"},
                        {1, 350, "T = 350 K"},
                        {2, 348.15, "V = 2   T = 348,15 K"}};
  for (const Case& c : cases) EXPECT_EQ(RotolCaixa(c.volum, c.kelvin), c.rotol) << c.volum << ' ' << c.kelvin;
}

}  // namespace
}  // namespace sarvel
