// Building blocks of particle creation: the speed table, random directions and velocities,
// random placement in the box, the circle arrays and their styling, and the run preparation
// that empties the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "common/clock.h"
#include "common/random_source.h"
#include "sarvel/engine/box_geometry.h"
#include "sarvel/visuals/particle_view.h"
#include "sarvel/engine/particle_store.h"
#include "experiment.h"
#include "sarvel/engine/placement.h"
#include "sarvel/session/simulation.h"
#include "sarvel/engine/speed_table.h"
#include "sarvel/engine/velocity.h"

namespace {

using sarvel::SpeedTable;

constexpr double kPi = 3.14159265358979323846;

// ---- Speed table ----

TEST(SpeedTableTest, BandEdges) {
  const SpeedTable t = sarvel::OmpleTaulaVel();
  const std::pair<int, int> edges[] = {
      {0, 10},    {9, 10},    {10, 20},  {29, 20},  {30, 30},  {69, 30},  {70, 40},  {149, 40},
      {150, 50},  {249, 50},  {250, 60}, {349, 60}, {350, 70}, {429, 70}, {430, 80}, {469, 80},
      {470, 90},  {489, 90},  {490, 100}, {499, 100}, {500, 0},
  };
  for (const auto& [k, v] : edges) EXPECT_EQ(t[static_cast<std::size_t>(k)], v) << "entry " << k;
}

TEST(SpeedTableTest, Distribution) {
  const SpeedTable t = sarvel::OmpleTaulaVel();
  std::map<int, int> cells;
  double sum = 0, sumSq = 0;
  for (int k = 0; k < 500; ++k) {
    const int v = t[static_cast<std::size_t>(k)];
    ++cells[v];
    sum += v;
    sumSq += double(v) * v;
  }
  const std::map<int, int> expected = {{10, 10}, {20, 20}, {30, 40}, {40, 80},  {50, 100},
                                       {60, 100}, {70, 80}, {80, 40}, {90, 20}, {100, 10}};
  EXPECT_EQ(cells, expected);
  EXPECT_DOUBLE_EQ(sum / 500, 55);
  EXPECT_DOUBLE_EQ(sumSq / 500, 3386);
  // Non-decreasing along the table: a bell folded into a ramp.
  EXPECT_TRUE(std::is_sorted(t.begin(), t.begin() + 500));
}

// ---- Directions ----

struct DirectionCase {
  float alfa;
  float minB, maxB;   // range of DirB = cos(beta)
};

TEST(DirectionTest, BetaRangeFollowsAlfa) {
  // alfa <= 90: beta in [90 - alfa, 90 + alfa]; alfa > 90: beta in [alfa - 90, 270 - alfa].
  const DirectionCase cases[] = {
      {30, -0.5f, 0.5f},                                          // beta 60 .. 120
      {150, -0.5f, 0.5f},                                         // beta 60 .. 120 as well
      {90, -1.0f, 1.0f},                                          // beta 0 .. 180
      {60, -0.8660254f, 0.8660254f},                              // beta 30 .. 150
      {120, -0.8660254f, 0.8660254f},                             // beta 30 .. 150
      {10, -0.17364818f, 0.17364818f},                            // beta 80 .. 100
      {180, 0.0f, 0.0f},                                          // beta 90
  };
  common::RandomSource rnd(11);
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(c.alfa);
    float lo = 2, hi = -2;
    for (int n = 0; n < 4000; ++n) {
      const sarvel::Direction d = sarvel::Direccio(c.alfa, rnd);
      ASSERT_NEAR(d.DirA, std::cos(c.alfa * kPi / 180), 1e-6);
      ASSERT_GE(d.DirB, c.minB - 1e-6f);
      ASSERT_LE(d.DirB, c.maxB + 1e-6f);
      ASSERT_GE(d.DirC, 0.0f);
      lo = std::min(lo, d.DirB);
      hi = std::max(hi, d.DirB);
      // A unit vector, except where t = 1 - DirA^2 - DirB^2 is not positive and DirC is 1.
      const double ab = double(d.DirA) * d.DirA + double(d.DirB) * d.DirB;
      if (d.DirC != 1.0f) {
        ASSERT_NEAR(ab + double(d.DirC) * d.DirC, 1.0, 1e-5);
      } else {
        ASSERT_NEAR(ab, 1.0, 1e-5);
      }
    }
    // The whole range is used.
    EXPECT_LT(lo, c.minB + 0.02f);
    EXPECT_GT(hi, c.maxB - 0.02f);
  }
}

TEST(DirectionTest, AlfaZeroGivesDirCOne) {
  common::RandomSource rnd(5);
  for (int n = 0; n < 100; ++n) {
    const sarvel::Direction d = sarvel::Direccio(0, rnd);
    EXPECT_EQ(d.DirA, 1.0f);
    EXPECT_NEAR(d.DirB, 0.0f, 1e-6);
    EXPECT_EQ(d.DirC, 1.0f);
  }
}

// ---- Velocities ----

struct Velocity {
  float x, y, z;
};

sarvel::ParticleStore OneSlotStore() {
  sarvel::ParticleStore s;
  s.Resize(1);
  return s;
}

Velocity Draw(sarvel::ParticleStore& s, const SpeedTable& t, float factorDiam, float radiRef,
              common::RandomSource& rnd) {
  sarvel::VelocitatAtzar(s, 0, t, {factorDiam, radiRef / (2 * factorDiam)}, rnd);
  return {s.VelX[0], s.VelY[0], s.VelZ[0]};
}

// The speed of a slot is a table value times RadiRef / 116, whatever the diameter setting: with
// the same random numbers, diameter 1 and 1.5 give the same velocity.
TEST(VelocityTest, SpeedDoesNotDependOnDiameter) {
  const SpeedTable t = sarvel::OmpleTaulaVel();
  for (const float radiRef : {140.0f, 132.3f, 109.375f}) {
    common::RandomSource r1(21), r15(21);
    auto s1 = OneSlotStore(), s15 = OneSlotStore();
    for (int n = 0; n < 2000; ++n) {
      const Velocity a = Draw(s1, t, 1.0f, radiRef, r1);
      const Velocity b = Draw(s15, t, 1.5f, radiRef, r15);
      ASSERT_NEAR(a.x, b.x, 1e-3);
      ASSERT_NEAR(a.y, b.y, 1e-3);
      ASSERT_NEAR(a.z, b.z, 1e-3);
    }
  }
}

TEST(VelocityTest, SpeedsAreTableValuesScaled) {
  const SpeedTable t = sarvel::OmpleTaulaVel();
  for (const float factorDiam : {1.0f, 1.5f}) {
    SCOPED_TRACE(factorDiam);
    const float radiRef = 140;
    const double unit = radiRef / 116.0;  // speed of a table value of 1
    common::RandomSource rnd(33);
    auto s = OneSlotStore();
    std::map<int, int> seen;
    double sum = 0, sumSq = 0;
    int negative[3] = {0, 0, 0};
    int edges = 0;
    const int draws = 20000;
    for (int n = 0; n < draws; ++n) {
      const Velocity v = Draw(s, t, factorDiam, radiRef, rnd);
      const double speed = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
      double value = speed / unit;
      // At the very edge of the beta range t is not positive and DirC is 1, so the direction is
      // sqrt(2) long there; that happens rarely.
      if (std::fabs(value / 10 - std::round(value / 10)) > 1e-3) {
        value /= std::sqrt(2.0);
        ++edges;
      }
      const int nearest = static_cast<int>(std::lround(value / 10) * 10);
      ASSERT_NEAR(value, nearest, nearest * 1e-4) << "draw " << n;
      ASSERT_GE(nearest, 10);
      ASSERT_LE(nearest, 100);
      ++seen[nearest];
      sum += speed;
      sumSq += speed * speed;
      negative[0] += v.x < 0;
      negative[1] += v.y < 0;
      negative[2] += v.z < 0;
    }
    EXPECT_LT(edges, draws / 1000);
    // Drawn in the table's proportions: 10 and 100 in 2 % of the cells, 50 and 60 in 20 %.
    EXPECT_NEAR(seen[10] / double(draws), 0.02, 0.005);
    EXPECT_NEAR(seen[100] / double(draws), 0.02, 0.005);
    EXPECT_NEAR(seen[50] / double(draws), 0.20, 0.015);
    EXPECT_NEAR(seen[60] / double(draws), 0.20, 0.015);
    EXPECT_NEAR(sum / draws, 55 * unit, 0.01 * 55 * unit);
    // Root mean square close to half the reference radius.
    EXPECT_NEAR(std::sqrt(sumSq / draws), std::sqrt(3386.0) * unit, 0.01 * 58.19 * unit);
    EXPECT_NEAR(std::sqrt(3386.0) * unit, radiRef / 2, 0.01 * radiRef);
    // The never-negative third component goes to each axis a third of the time, the other two
    // are negative half the time: every axis is negative about a third of the time.
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(negative[a] / double(draws), 1.0 / 3, 0.03) << "axis " << a;
  }
}

// With no usable cell in the table the speed falls back to the diameter factor.
TEST(VelocityTest, EmptyTableFallsBackToDiameterFactor) {
  const SpeedTable empty{};
  common::RandomSource rnd(4);
  auto s = OneSlotStore();
  for (const float factorDiam : {1.0f, 1.5f}) {
    const float factorVel = 70 / factorDiam;
    sarvel::VelocitatAtzar(s, 0, empty, {factorDiam, factorVel}, rnd);
    const double speed = std::sqrt(double(s.VelX[0]) * s.VelX[0] + double(s.VelY[0]) * s.VelY[0] +
                                   double(s.VelZ[0]) * s.VelZ[0]);
    // |direction| is 1 except at the rare edge where DirC is forced to 1.
    EXPECT_NEAR(speed, factorDiam * factorVel, 0.01 * factorDiam * factorVel);
  }
}

// ---- Placement ----

TEST(PlacementTest, WholeTwipsInsideTheBox) {
  const sarvel::BoxGeometry g = sarvel::PreparaCaixa(1.0f, 1.0f, false);
  const float r = 140;
  sarvel::ParticleStore s;
  s.Resize(1);
  common::RandomSource rnd(17);
  float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9, minZ = 1e9, maxZ = -1e9;
  for (int n = 0; n < 20000; ++n) {
    sarvel::Situa(s, 0, r, g, rnd);
    const float x = s.PosX[0], y = s.PosY[0], z = s.PosZ[0];
    ASSERT_EQ(x, std::floor(x));
    ASSERT_EQ(y, std::floor(y));
    ASSERT_EQ(z, std::floor(z));
    ASSERT_GE(x, 300);
    ASSERT_LE(x, 8219);
    ASSERT_GE(y, 194 + 140);
    ASSERT_LE(y, 194 + 140 + 6195);  // Int(6475.8 - 280) is at most 6195
    ASSERT_GE(z, 140);
    ASSERT_LE(z, 8059);
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
    minZ = std::min(minZ, z), maxZ = std::max(maxZ, z);
  }
  // The whole box is used.
  EXPECT_LT(minX, 300 + 20);
  EXPECT_GT(maxX, 8219 - 20);
  EXPECT_LT(minY, 334 + 20);
  EXPECT_GT(maxY, 6529 - 20);
  EXPECT_LT(minZ, 140 + 20);
  EXPECT_GT(maxZ, 8059 - 20);
}

// x, then y, then z, one random number each.
TEST(PlacementTest, DrawsXThenYThenZ) {
  const sarvel::BoxGeometry g = sarvel::PreparaCaixa(1.0f, 1.0f, true);  // 5000 cube
  const float r = 100;
  sarvel::ParticleStore s;
  s.Resize(3);
  common::RandomSource rnd(8), copy(8);
  for (int n = 0; n < 50; ++n) {
    sarvel::Situa(s, 2, r, g, rnd);
    const float u1 = copy.Next(), u2 = copy.Next(), u3 = copy.Next();
    EXPECT_EQ(s.PosX[2], std::floor(4800.0 * u1) + 160 + 100);
    EXPECT_EQ(s.PosY[2], std::floor(4800.0 * u2) + 970 + 100);
    EXPECT_EQ(s.PosZ[2], std::floor(4800.0 * u3) + 100);
  }
  // Only the given slot is written.
  EXPECT_EQ(s.PosX[0], 0);
  EXPECT_EQ(s.PosX[1], 0);
}

// ---- Run preparation ----

TEST(RunPreparationTest, NetejaParticulesEmptiesTheBoxAndSetsTheVelocityFactor) {
  common::ManualClock clock(3600);
  common::RandomSource rnd(2);
  sarvel::Simulation sim(clock, rnd);
  sim.CarregaFinestra(81);
  ASSERT_TRUE(sim.SeleccionaReaccio("ABCD"));
  sim.ObreComposicio();
  sim.CanviaPercentatge(sarvel::A, "25");
  sim.CanviaPercentatge(sarvel::B, "25");
  sim.CanviaPercentatge(sarvel::C, "25");
  sim.CanviaPercentatge(sarvel::D, "25");
  sim.ValidaComposicio();
  // The 1,5:1 diameter: the generic species' radius, the reference radius, becomes 210.
  sim.Diametre15();
  ASSERT_FLOAT_EQ(sim.FactorDiam(), 1.5f);
  ASSERT_FLOAT_EQ(sim.RadiRef(), 210);
  ASSERT_EQ(sim.Motor().FiSlots(), 80);
  ASSERT_TRUE(sim.Motor().Viu(0));

  sim.NetejaParticules();
  EXPECT_EQ(sim.Motor().FiSlots(), 0);
  EXPECT_FALSE(sim.Motor().Viu(0));
  EXPECT_TRUE(sarvel::ParticulesDibuixades(sim.Motor()).empty());
  EXPECT_FLOAT_EQ(sim.Motor().FactorVel(), 210.0f / 3);
  EXPECT_FLOAT_EQ(sim.Motor().Caixa().DespFonsX, 1309.5f);  // the box of the new diameter setting
}

// Every velocity a run gives out follows the rule with the run's reference radius.
TEST(RunPreparationTest, PopulatedSpeedsFollowTheReferenceRadius) {
  for (const bool diam15 : {false, true}) {
    SCOPED_TRACE(diam15);
    common::ManualClock clock(3600);
    common::RandomSource rnd(12);
    sarvel::Simulation sim(clock, rnd);
    sim.CarregaFinestra(81);
    ASSERT_TRUE(sim.SeleccionaReaccio("PCl3Cl2"));
    sim.ObreComposicio();
    sim.CanviaPercentatge(sarvel::A, "50");
    sim.CanviaPercentatge(sarvel::B, "50");
    sim.ValidaComposicio();
    if (diam15) sim.Diametre15();
    EXPECT_FLOAT_EQ(sim.Motor().FactorVel(), sim.RadiRef() / (2 * sim.FactorDiam()));
    const double unit = sim.RadiRef() / 116.0;
    const sarvel::ParticleStore& s = sarvel::St(sim);
    ASSERT_GT(s.NumSlots, 0);
    for (int i = 0; i < s.NumSlots; ++i) {
      const auto t = static_cast<std::size_t>(i);
      const double speed =
          std::sqrt(double(s.VelX[t]) * s.VelX[t] + double(s.VelY[t]) * s.VelY[t] + double(s.VelZ[t]) * s.VelZ[t]);
      double value = speed / unit;
      if (std::fabs(value / 10 - std::round(value / 10)) > 1e-3) value /= std::sqrt(2.0);  // DirC forced to 1
      const double nearest = std::round(value / 10) * 10;
      ASSERT_NEAR(value, nearest, nearest * 1e-4) << "slot " << i;
      ASSERT_GE(nearest, 10);
      ASSERT_LE(nearest, 100);
    }
  }
}

}  // namespace
