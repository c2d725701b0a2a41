// The launcher's gas: placement, contacts, the bounce and clamp, the projection, the drawn
// diameter, the depth order of a frozen picture, and the particle-number benchmark's steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "common/clock.h"
#include "common/random_source.h"
#include "lumbra/gas_box.h"
#include "lumbra/optim_boles.h"

namespace lumbra {
namespace {

// A clock that moves a little at every reading, as a real one does between two reseeds.
class ClockQueAvanca : public common::Clock {
 public:
  double Now() const override { return t_ += 1e-4; }

 private:
  mutable double t_ = 3600;
};

struct Gas {
  ClockQueAvanca clock;
  common::RandomSource rnd{5};
  GasBox gas;
  explicit Gas(GasBox::Tipus t = GasBox::Tipus::Llancador) : gas(t, clock, rnd) {
    gas.Configura(5000, 5000, 5000, 400, 1000, 1000, -1000, -1500, 0);
  }
};

TEST(GasBoxTest, PlacesWholeCornersInsideAndApartWhenThereIsRoom) {
  Gas g;
  g.gas.Create(100);
  EXPECT_EQ(g.gas.N, 100);
  int apart = 0;
  for (int i = 0; i < 100; ++i) {
    for (float p : {g.gas.X[i], g.gas.Y[i], g.gas.Z[i]}) {
      EXPECT_EQ(p, std::floor(p));
      EXPECT_GE(p, 0);
      EXPECT_LE(p, 5000 - 400 - 2);   // placement ignores the negative lower bounds
    }
    EXPECT_TRUE(g.gas.discs[i].Visible);
    EXPECT_GE(g.gas.discs[i].Color.b, 1);
    EXPECT_EQ(g.gas.discs[i].Color.r, 75);
    EXPECT_EQ(g.gas.discs[i].Color.g, 175);
    bool clear = true;
    for (int j = 0; j < i; ++j) {
      const float dx = g.gas.X[i] - g.gas.X[j], dy = g.gas.Y[i] - g.gas.Y[j], dz = g.gas.Z[i] - g.gas.Z[j];
      clear = clear && 400.0f * 400.0f <= dx * dx + dy * dy + dz * dz;
    }
    apart += clear;
  }
  EXPECT_GE(apart, 99);   // nine attempts find room for nearly every particle in a sparse box
  EXPECT_FALSE(g.gas.discs[100].Visible);
  // Every particle is launched at speed d.
  for (int i = 0; i < 100; ++i) {
    const double v = std::sqrt(double(g.gas.VX[i]) * g.gas.VX[i] + double(g.gas.VY[i]) * g.gas.VY[i] +
                               double(g.gas.VZ[i]) * g.gas.VZ[i]);
    EXPECT_TRUE(std::fabs(v - 400) < 0.5 || std::fabs(v - 400 * std::sqrt(2.0)) < 0.5) << v;
  }
}

TEST(GasBoxTest, WithoutRoomTheNinthOverlappingAttemptStands) {
  Gas g(GasBox::Tipus::Benchmark);
  g.gas.Configura(402, 402, 402, 400, 80, 80, 0, 0, 0);   // every place is the corner 0, 0, 0
  g.gas.Create(3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g.gas.X[i], 0);
    EXPECT_EQ(g.gas.Z[i], 0);
    EXPECT_EQ(g.gas.discs[i].Color, (Rgb{192, 255, 255}));
    EXPECT_EQ(g.gas.discs[i].Diametre, 400);
  }
  // Two particles at the very same point are left alone by the contacts.
  const float vx = g.gas.VX[0];
  g.gas.Collide(0);
  EXPECT_EQ(g.gas.VX[0], vx);
}

TEST(GasBoxTest, TouchingParticlesExchangeVelocitiesAndSeparate) {
  Gas g;
  g.gas.N = 2;
  g.gas.X[0] = 1000, g.gas.Y[0] = 1000, g.gas.Z[0] = 1000;
  g.gas.X[1] = 1300, g.gas.Y[1] = 1000, g.gas.Z[1] = 1000;   // 300 apart, d = 400
  g.gas.VX[0] = 10.5f, g.gas.VY[0] = -3, g.gas.VZ[0] = 7;
  g.gas.VX[1] = -20.5f, g.gas.VY[1] = 4.4f, g.gas.VZ[1] = 0;
  g.gas.Collide(0);
  EXPECT_FLOAT_EQ(g.gas.VX[1], 10.5f);   // the partner takes k's component unchanged
  EXPECT_FLOAT_EQ(g.gas.VY[1], -3);
  EXPECT_FLOAT_EQ(g.gas.VX[0], -20);     // k takes the partner's, rounded half to even
  EXPECT_FLOAT_EQ(g.gas.VY[0], 4);
  EXPECT_FLOAT_EQ(g.gas.X[0], 900);      // moved along the line to distance d
  EXPECT_FLOAT_EQ(g.gas.Y[0], 1000);
  // Now exactly d apart: still touching (ratio 1), so the exchange happens again.
  g.gas.Collide(0);
  EXPECT_FLOAT_EQ(g.gas.VX[1], -20);
  // Farther than d: nothing.
  g.gas.X[0] = 500;
  const float vx = g.gas.VX[0];
  g.gas.Collide(0);
  EXPECT_EQ(g.gas.VX[0], vx);
}

TEST(GasBoxTest, BounceDecidedBeforeTheMoveAndClampAfter) {
  Gas g;
  g.gas.N = 1;
  auto one = [&](float x, float vx) {
    g.gas.X[0] = x, g.gas.VX[0] = vx;
    g.gas.Y[0] = 2000, g.gas.VY[0] = 0, g.gas.Z[0] = 2000, g.gas.VZ[0] = 0;
    g.gas.Tick();
  };
  one(-1000, -30);   // on the lower bound moving out: reversed first
  EXPECT_FLOAT_EQ(g.gas.VX[0], 30);
  EXPECT_FLOAT_EQ(g.gas.X[0], -970);
  one(4590, 50);     // inside, moving past the upper bound 4600: clamped, velocity kept
  EXPECT_FLOAT_EQ(g.gas.X[0], 4600);
  EXPECT_FLOAT_EQ(g.gas.VX[0], 50);
  g.gas.Tick();      // on the bound: now reversed, and it leaves
  EXPECT_FLOAT_EQ(g.gas.VX[0], -50);
  EXPECT_FLOAT_EQ(g.gas.X[0], 4550);
  one(-1400, -200);  // below: reversed, moves in... still below, clamped
  EXPECT_FLOAT_EQ(g.gas.X[0], -1000);
}

TEST(GasBoxTest, ProjectionAndDrawnDiameter) {
  Gas g;
  g.gas.N = 2;
  g.gas.X[0] = 100, g.gas.Y[0] = 200, g.gas.Z[0] = 0;
  g.gas.X[1] = 100, g.gas.Y[1] = 200, g.gas.Z[1] = 4600;
  for (int i = 0; i < 2; ++i) g.gas.Project(i);
  EXPECT_FLOAT_EQ(g.gas.SX[0], 100);
  EXPECT_FLOAT_EQ(g.gas.SY[0], 200 + 1000);   // the front is drawn dy lower
  EXPECT_NEAR(g.gas.SX[1], 100 + 1000, 1e-3); // the back dx to the right, at its own y
  EXPECT_NEAR(g.gas.SY[1], 200, 1e-3);
  g.gas.VX[0] = g.gas.VY[0] = g.gas.VZ[0] = 0;
  g.gas.VX[1] = g.gas.VY[1] = g.gas.VZ[1] = 0;
  g.gas.Tick();
  EXPECT_FLOAT_EQ(g.gas.S[0], 400);
  EXPECT_FLOAT_EQ(g.gas.S[1], 320);
  EXPECT_FLOAT_EQ(g.gas.discs[1].Diametre, 320);
}

TEST(GasBoxTest, OfTwoOverlappingDiscsTheSmallerFartherGoesBehind) {
  Gas g;
  g.gas.N = 3;
  // Disc 0 far (small), disc 1 near (large) on top of it, disc 2 alone.
  g.gas.SX[0] = 100, g.gas.SY[0] = 100, g.gas.S[0] = 330;
  g.gas.SX[1] = 150, g.gas.SY[1] = 120, g.gas.S[1] = 400;
  g.gas.SX[2] = 3000, g.gas.SY[2] = 3000, g.gas.S[2] = 350;
  auto order = g.gas.OrdreProfunditat();
  EXPECT_EQ(order[0], 0);   // sent to the back
  // The larger first: it is brought to the front instead.
  g.gas.S[0] = 400, g.gas.S[1] = 330;
  order = g.gas.OrdreProfunditat();
  EXPECT_EQ(order[GasBox::kMaxim - 1], 0);
}

// A window laid out again at another scale keeps its gas: the same particles, the box and every
// length scaled, the drawing following, the lower bounds kept, and the motion going on inside.
TEST(GasBoxTest, RescalingKeepsTheParticlesAndScalesEveryLength) {
  for (const float factor : {1.5f, 0.5f}) {
    SCOPED_TRACE(factor);
    Gas g;
    g.gas.Create(100);
    for (int i = 0; i < 20; ++i) g.gas.Tick();
    const GasBox before = g.gas;
    g.gas.Reescala(factor);
    EXPECT_EQ(g.gas.N, 100);
    EXPECT_FLOAT_EQ(g.gas.Bx, 5000 * factor);
    EXPECT_FLOAT_EQ(g.gas.Bz, 5000 * factor);
    EXPECT_FLOAT_EQ(g.gas.d, 400 * factor);
    EXPECT_FLOAT_EQ(g.gas.dx, 1000 * factor);
    EXPECT_FLOAT_EQ(g.gas.L, before.L * factor);
    EXPECT_FLOAT_EQ(g.gas.theta, before.theta);
    EXPECT_EQ(g.gas.Xmin, -1000);   // the bounds below are not scaled
    EXPECT_EQ(g.gas.Ymin, -1500);
    for (int i = 0; i < 100; ++i) {
      SCOPED_TRACE(i);
      const float x = std::clamp(before.X[i] * factor, -1000.0f, g.gas.Bx - g.gas.d);
      const float y = std::clamp(before.Y[i] * factor, -1500.0f, g.gas.By - g.gas.d);
      EXPECT_FLOAT_EQ(g.gas.X[i], x);
      EXPECT_FLOAT_EQ(g.gas.Y[i], y);
      EXPECT_FLOAT_EQ(g.gas.Z[i], before.Z[i] * factor);
      EXPECT_FLOAT_EQ(g.gas.VX[i], before.VX[i] * factor);
      EXPECT_FLOAT_EQ(g.gas.VZ[i], before.VZ[i] * factor);
      // The disc is drawn where the scaled particle is, at its scaled size.
      EXPECT_NEAR(g.gas.discs[i].Top, before.discs[i].Top * factor + (y - before.Y[i] * factor), 0.05f * factor);
      EXPECT_NEAR(g.gas.discs[i].Left, before.discs[i].Left * factor + (x - before.X[i] * factor), 0.05f * factor);
      EXPECT_NEAR(g.gas.discs[i].Diametre, before.discs[i].Diametre * factor, 0.01f * factor);
      EXPECT_EQ(g.gas.discs[i].Color, before.discs[i].Color);
      EXPECT_TRUE(g.gas.discs[i].Visible);
    }
    EXPECT_FALSE(g.gas.discs[100].Visible);
    // It goes on moving inside the scaled box.
    for (int t = 0; t < 50; ++t) g.gas.Tick();
    for (int i = 0; i < 100; ++i) {
      EXPECT_GE(g.gas.X[i], -1000);
      EXPECT_LE(g.gas.X[i], g.gas.Bx - g.gas.d);
      EXPECT_LE(g.gas.Z[i], g.gas.Bz - g.gas.d);
    }
  }
}

// ---- The benchmark -----------------------------------------------------------------------

// Timer events `secondsPerEvent` apart, those numbered in `late` (from 1) a second later.
int Benchmark(double secondsPerEvent, int* squares = nullptr, std::initializer_list<int> late = {}) {
  common::ManualClock clock(3600);
  common::RandomSource rnd(3);
  OptimBoles o(clock, rnd);
  o.Carrega();
  int events = 0;
  while (!o.Acabat() && events < 1000) {
    ++events;
    clock.Advance(secondsPerEvent + (std::find(late.begin(), late.end(), events) != late.end() ? 1.0 : 0.0));
    o.Timer();
  }
  if (squares) *squares = o.Quadrats();
  return o.Particules();
}

TEST(OptimBolesTest, AFastMachineReachesFourHundred) {
  int squares = 0;
  EXPECT_EQ(Benchmark(0.05, &squares), 400);
  EXPECT_EQ(squares, 36);   // the first and one per step
}

TEST(OptimBolesTest, ASlowMachineStopsAtTheCountWhoseMeasurementFailed) {
  int squares = 0;
  EXPECT_EQ(Benchmark(0.08, &squares), 50);
  EXPECT_EQ(squares, 1);
}

// Event 11 measures the first step (events 1 to 10), event 21 its repeat or the next step.
TEST(OptimBolesTest, AStepThatDidNotFitIsMeasuredOnceMore) {
  struct Case {
    const char* what;
    std::initializer_list<int> late;
    int expected;
  };
  const Case cases[] = {
      {"one late event", {5}, 400},
      {"the step and its repeat late", {5, 16}, 50},
      {"two steps late once each", {5, 40}, 400},
      {"the second step and its repeat late", {15, 26}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Benchmark(0.05, nullptr, c.late), c.expected);
  }
}

TEST(OptimBolesTest, TheClockStartsAgainWhenTheMeasurementBegins) {
  common::ManualClock clock(3600);
  common::RandomSource rnd(3);
  OptimBoles o(clock, rnd);
  o.Carrega();
  clock.Advance(5);   // the window shown and painted late
  o.Comenca();
  for (int i = 0; i < 11; ++i) {
    clock.Advance(0.05);
    o.Timer();
  }
  EXPECT_EQ(o.Particules(), 60);
  EXPECT_EQ(o.Quadrats(), 2);
}

// Cut short, the benchmark ends at once with the count reached so far; further events only tick.
TEST(OptimBolesTest, CutShortEndsWithTheCountReached) {
  struct Case {
    int steps;      // steps passed before the cut
    int expected;
  };
  for (const Case& c : {Case{0, 50}, Case{3, 80}, Case{35, 400}}) {
    SCOPED_TRACE(c.steps);
    common::ManualClock clock(3600);
    common::RandomSource rnd(3);
    OptimBoles o(clock, rnd);
    o.Carrega();
    while (o.Quadrats() < c.steps + 1) {
      clock.Advance(0.05);
      o.Timer();
    }
    o.Interromp();
    EXPECT_TRUE(o.Acabat());
    EXPECT_EQ(o.Resultat(), c.expected);
    for (int i = 0; i < 30; ++i) {
      clock.Advance(0.05);
      EXPECT_TRUE(o.Timer());
    }
    EXPECT_EQ(o.Particules(), c.expected);
    EXPECT_EQ(o.Quadrats(), c.steps + 1);
  }
  // Cut before it was loaded: still the 50 the gas starts with.
  common::ManualClock clock(3600);
  common::RandomSource rnd(3);
  OptimBoles o(clock, rnd);
  o.Interromp();
  EXPECT_EQ(o.Resultat(), 50);
}

TEST(OptimBolesTest, TheBudgetIsSevenHundredthsAndTheProgressDrawsSquares) {
  common::ManualClock clock(3600);
  common::RandomSource rnd(3);
  OptimBoles o(clock, rnd);
  EXPECT_FLOAT_EQ(o.TickBudget(), 0.07f);
  o.Carrega();
  EXPECT_EQ(o.Particules(), 50);
  EXPECT_EQ(o.Progres(), "\u25A0");
}

}  // namespace
}  // namespace lumbra
