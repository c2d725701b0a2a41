// The box the particles move in: its size for each screen profile, diameter setting and the
// demonstration, the picture that holds it, and the oblique projection onto that picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/clock.h"
#include "common/random_source.h"
#include "common/screen_profile.h"
#include "sarvel/engine/box_geometry.h"
#include "sarvel/session/simulation.h"
#include "sarvel/engine/projection.h"
#include "sarvel/visuals/box_picture.h"

namespace {

using sarvel::BoxGeometry;
using sarvel::PreparaCaixa;
using sarvel::Projeccio;
using sarvel::QuadreCaixa;
using sarvel::QuadreDeCaixa;

struct GeometryCase {
  const char* name;
  float scale;
  float factorDiam;
  bool demostracio;
  // Expected values.
  float W, H, desp, origenX, origenY, cajaLeft, cajaWidth, cajaHeight;
};

void ExpectGeometry(const BoxGeometry& g, const QuadreCaixa& quadre, const GeometryCase& c) {
  SCOPED_TRACE(c.name);
  EXPECT_FLOAT_EQ(g.AmpleCaixa, c.W);
  EXPECT_FLOAT_EQ(g.FonsCaixa, c.W);  // the box is as deep as it is wide
  EXPECT_FLOAT_EQ(g.AltCaixa, c.H);
  EXPECT_FLOAT_EQ(g.DespFonsX, c.desp);
  EXPECT_FLOAT_EQ(g.DespFonsY, c.desp);
  EXPECT_FLOAT_EQ(g.DespFons, c.desp * std::sqrt(2.0f));
  EXPECT_NEAR(g.AngleFons, std::atan(1.0), 1e-6);  // the back face is offset at 45 degrees
  EXPECT_FLOAT_EQ(g.OrigenX, c.origenX);
  EXPECT_FLOAT_EQ(g.OrigenY, c.origenY);
  EXPECT_FLOAT_EQ(g.AmpleQuadre, c.cajaWidth);
  EXPECT_FLOAT_EQ(quadre.Left, c.cajaLeft);
  EXPECT_FLOAT_EQ(quadre.Top, 600 * c.scale);
  EXPECT_FLOAT_EQ(quadre.Width, c.cajaWidth);
  EXPECT_FLOAT_EQ(quadre.Height, c.cajaHeight);
}

// Worked by hand from the box rules:
//  * default, diameter 1: offsets 8200 * 0.15 = 1230; H = (9700 - 1230) * 0.64 - 400 + 1455;
//    the picture's left edge (9550 - 9830) / 2 = -140 is raised to 170.
//  * diameter 1.5: the ratio 0.2 gives offsets 1640, above 0.15 * 9700 = 1455, so both become
//    1309.5; the height still uses 1640: (9700 - 1640) * 0.64 - 400 + 1455 = 6213.4.
//  * demonstration: a 5000 cube, picture 750 + 5000 + 400 = 6150 wide at (9550 - 6150) / 2,
//    1000 shorter, the box lower (OrigenY = 0.1 * 9700).
//  * narrow screen (s = 0.78125): width 7900 * s, sizes scaled; picture left edge raised to 170.
//  * wide screen (s = 1.125): width 8200 * s; the picture's left edge (11418.75 - 675 - 11058.75) / 2
//    is raised to 170.
const GeometryCase kCases[] = {
    {"default, diameter 1", 1.0f, 1.0f, false, 8200, 6475.8f, 1230, 160, 194, 170, 9830, 8000},
    {"default, demonstration", 1.0f, 1.0f, true, 5000, 5000, 750, 160, 970, 1700, 6150, 7000},
    {"default, diameter 1.5", 1.0f, 1.5f, false, 8200, 6213.4f, 1309.5f, 160, 194, 170, 9909.5f, 8000},
    {"default, demonstration, diameter 1.5", 1.0f, 1.5f, true, 5000, 5000, 1000, 160, 970, 1575, 6400, 7000},
    {"narrow, diameter 1", 0.78125f, 1.0f, false, 6171.875f, 5081.71875f, 925.78125f, 125, 151.5625f, 170,
     7410.15625f, 6250},
    {"narrow, diameter 1.5", 0.78125f, 1.5f, false, 6171.875f, 4884.21875f, 1023.046875f, 125, 151.5625f, 170,
     7507.421875f, 6250},
    {"narrow, demonstration", 0.78125f, 1.0f, true, 3906.25f, 3906.25f, 585.9375f, 125, 757.8125f, 1328.125f,
     4804.6875f, 5468.75f},
    {"wide, diameter 1", 1.125f, 1.0f, false, 9225, 7285.275f, 1383.75f, 180, 218.25f, 170, 11058.75f, 9000},
    {"wide, demonstration", 1.125f, 1.0f, true, 5625, 5625, 843.75f, 180, 1091.25f, 1912.5f, 6918.75f, 7875},
};

TEST(BoxGeometryTest, ReferenceTable) {
  for (const GeometryCase& c : kCases) {
    const BoxGeometry g = PreparaCaixa(c.scale, c.factorDiam, c.demostracio);
    ExpectGeometry(g, QuadreDeCaixa(g, c.scale, c.demostracio), c);
  }
}

// The start-up scales its layout sizes for a scaled profile; the box of every run follows.
TEST(BoxGeometryTest, SimulationScalesItsSizesForTheProfile) {
  struct ProfileCase {
    common::ScreenProfile profile;
    float s;
  };
  const ProfileCase profiles[] = {{{1.0f, false}, 1.0f}, {{0.78125f, true}, 0.78125f}, {{1.125f, true}, 1.125f}};
  for (const ProfileCase& p : profiles) {
    SCOPED_TRACE(p.s);
    common::ManualClock clock(3600);
    common::RandomSource rnd(7);
    sarvel::Simulation sim(clock, rnd, p.profile);
    sim.CarregaFinestra(81);
    EXPECT_FLOAT_EQ(sim.Escala(), p.s);
    EXPECT_FLOAT_EQ(sim.RadiBase(), 140 * p.s);
    EXPECT_FLOAT_EQ(sarvel::Marge(sim.Escala()), 10 * p.s);

    // The demonstration always gets a 5000 * s cube, whatever the profile.
    ASSERT_EQ(sim.Reaccio(), "AB");
    EXPECT_FLOAT_EQ(sim.Motor().Caixa().AmpleCaixa, 5000 * p.s);
    EXPECT_FLOAT_EQ(sim.Motor().Caixa().AltCaixa, 5000 * p.s);
    EXPECT_FLOAT_EQ(sim.Motor().Caixa().FonsCaixa, 5000 * p.s);

    // Any other reaction: 8200 * s, except on narrow screens, where it is 7900 * s.
    ASSERT_TRUE(sim.SeleccionaReaccio("A2B"));
    const float ample = p.s < 1 ? 7900 * p.s : 8200 * p.s;
    EXPECT_FLOAT_EQ(sim.Motor().Caixa().AmpleCaixa, ample);
    EXPECT_FLOAT_EQ(sim.Motor().Caixa().FonsCaixa, ample);
    const BoxGeometry expected = PreparaCaixa(p.s, 1.0f, false);
    EXPECT_FLOAT_EQ(sim.Motor().Caixa().AltCaixa, expected.AltCaixa);
    EXPECT_FLOAT_EQ(sim.Motor().Caixa().AmpleQuadre, expected.AmpleQuadre);
    EXPECT_FLOAT_EQ(QuadreDeCaixa(sim.Motor().Caixa(), sim.Escala(), false).Height, 8000 * p.s);
  }
}

TEST(BoxGeometryTest, NarrowScreenBoxIs7900Wide) {
  common::ManualClock clock(3600);
  common::RandomSource rnd(3);
  sarvel::Simulation sim(clock, rnd, common::ScreenProfile{0.78125f, true});
  sim.CarregaFinestra(81);
  ASSERT_TRUE(sim.SeleccionaReaccio("ABC"));
  EXPECT_FLOAT_EQ(sim.Motor().Caixa().AmpleCaixa, 6171.875f);
  EXPECT_FLOAT_EQ(sim.Motor().Caixa().DespFonsX, 925.78125f);
  EXPECT_FLOAT_EQ(sim.Motor().Caixa().AltCaixa, 5081.71875f);
}

// The diameter setting enters the box through the depth ratio; the run preparation passes the
// current one.
TEST(BoxGeometryTest, DiameterSettingReachesTheBoxOfTheRun) {
  common::ManualClock clock(3600);
  common::RandomSource rnd(3);
  sarvel::Simulation sim(clock, rnd);
  sim.CarregaFinestra(81);
  ASSERT_TRUE(sim.SeleccionaReaccio("ABC"));
  EXPECT_FLOAT_EQ(sim.Motor().Caixa().DespFonsX, 1230);
  sim.Diametre15();
  EXPECT_FLOAT_EQ(sim.Motor().Caixa().AmpleCaixa, 8200);
  EXPECT_FLOAT_EQ(sim.Motor().Caixa().DespFonsX, 1309.5f);
  EXPECT_FLOAT_EQ(sim.Motor().Caixa().AltCaixa, 6213.4f);
  EXPECT_FLOAT_EQ(sim.Motor().Caixa().AmpleQuadre, 9909.5f);
  sim.DiametrePredeterminat();
  EXPECT_FLOAT_EQ(sim.Motor().Caixa().AltCaixa, 6475.8f);
}

// ---- Projection ----

TEST(ProjectionTest, FrontAndBackFaces) {
  const BoxGeometry boxes[] = {
      PreparaCaixa(1.0f, 1.0f, false),
      PreparaCaixa(1.0f, 1.5f, false),
      PreparaCaixa(1.0f, 1.0f, true),
      PreparaCaixa(0.78125f, 1.0f, false),
  };
  const float radii[] = {28, 140, 210};
  for (const BoxGeometry& g : boxes) {
    for (const float r : radii) {
      SCOPED_TRACE(testing::Message() << "W " << g.AmpleCaixa << " r " << r);
      const float x = g.OrigenX + 1234, y = g.OrigenY + 987;

      // Front face: drawn DespFonsY lower than its own y, at its own x.
      const sarvel::ScreenPoint front = Projeccio(g, x, y, 0, r);
      EXPECT_NEAR(front.Left, x - r, 1e-3);
      EXPECT_NEAR(front.Top, y - r + g.DespFonsY, 1e-3);

      // Back face (z = D - r): DespFonsX to the right, at its own y.
      const sarvel::ScreenPoint back = Projeccio(g, x, y, g.FonsCaixa - r, r);
      EXPECT_NEAR(back.Left, x - r + g.DespFonsX, 0.01);
      EXPECT_NEAR(back.Top, y - r, 0.01);

      // Halfway: halfway along the offset (the projection is linear in depth).
      const sarvel::ScreenPoint mid = Projeccio(g, x, y, (g.FonsCaixa - r) / 2, r);
      EXPECT_NEAR(mid.Left, x - r + g.DespFonsX / 2, 0.01);
      EXPECT_NEAR(mid.Top, y - r + g.DespFonsY / 2, 0.01);
    }
  }
}

// Oblique, not perspective: moving a particle in x or y moves its picture by the same amount at
// every depth, so nothing shrinks with distance.
TEST(ProjectionTest, ShiftsInXAndYAreTheSameAtEveryDepth) {
  const BoxGeometry g = PreparaCaixa(1.0f, 1.0f, false);
  const float r = 140;
  for (const float z : {0.0f, 500.0f, 4000.0f, 8060.0f}) {
    SCOPED_TRACE(z);
    const sarvel::ScreenPoint a = Projeccio(g, 1000, 1000, z, r);
    const sarvel::ScreenPoint b = Projeccio(g, 1700, 1300, z, r);
    EXPECT_NEAR(b.Left - a.Left, 700, 1e-3);
    EXPECT_NEAR(b.Top - a.Top, 300, 1e-3);
  }
}

}  // namespace
