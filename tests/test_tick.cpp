// One timer tick: the wall rule, the zero-velocity kick, which slots take part in each reaction
// group, and the state of the store after many ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "experiment.h"
#include "sarvel/engine/box_geometry.h"
#include "sarvel/session/simulation.h"

namespace {

using sarvel::A;
using sarvel::B;
using sarvel::C;
using sarvel::D;

// A main window that has loaded, with a fixed clock and random source.
struct Finestra : sarvel::Experiment {
  using Experiment::Experiment;

  // Chooses a reaction and validates a composition (percentages of A, B, C, D; 0 = empty box).
  void Start(std::string_view code, std::array<int, 4> percent) {
    ASSERT_TRUE(Experiment::Start(std::string(code), percent)) << code;
  }

  // A2B with only A and a constant below every quotient: the forward reaction is never allowed
  // and there is no B to react backwards, so nothing reacts and the B block is all empty slots.
  void StartQuiet() {
    Start("A2B", {100, 0, 0, 0});
    sim.MotorPerProves().FixaConstant(-1);
  }

  sarvel::ParticleStore& s() { return St(sim); }
};

std::size_t T(int i) { return static_cast<std::size_t>(i); }

// ---- Wall rule ----

enum class Ref { Lo, Hi, Mid };

struct WallCase {
  const char* name;
  Ref from;
  float dp;          // start: reference + dp
  float v;
  Ref to;
  float expectedDp;  // end: reference + expectedDp
  float expectedV;
};

// lo and hi are the limits of the particle's centre on the axis.
const WallCase kWallCases[] = {
    {"below lo moving out: reversed before the move, clamped", Ref::Lo, -50, -30, Ref::Lo, 0, 30},
    {"below lo moving out fast: reversed, lands inside", Ref::Lo, -50, -80, Ref::Lo, 30, 80},
    {"below lo moving in: turned outwards, clamped", Ref::Lo, -50, 30, Ref::Lo, 0, -30},
    {"on lo moving in: turned outwards for one tick, clamped back", Ref::Lo, 0, 40, Ref::Lo, 0, -40},
    {"on lo moving out: reversed", Ref::Lo, 0, -40, Ref::Lo, 40, 40},
    {"just inside lo, move crosses it: clamped, velocity kept", Ref::Lo, 10, -50, Ref::Lo, 0, -50},
    {"on hi moving in: turned outwards, clamped back", Ref::Hi, 0, -40, Ref::Hi, 0, 40},
    {"above hi moving out: reversed, clamped", Ref::Hi, 50, 30, Ref::Hi, 0, -30},
    {"above hi moving out fast: reversed, lands inside", Ref::Hi, 50, 90, Ref::Hi, -40, -90},
    {"just inside hi, move crosses it: clamped, velocity kept", Ref::Hi, -10, 50, Ref::Hi, 0, 50},
    {"inside: plain move", Ref::Mid, 0, -25, Ref::Mid, -25, -25},
};

struct Limits {
  float lo, hi;
};

Limits LimitsOf(const sarvel::BoxGeometry& g, int axis, float r) {
  switch (axis) {
    case 0: return {g.OrigenX + r, g.OrigenX + g.AmpleCaixa - r};
    case 1: return {g.OrigenY + r, g.OrigenY + g.AltCaixa - r};
    default: return {r, g.FonsCaixa - r};
  }
}

float& Pos(sarvel::ParticleStore& s, int axis, int i) {
  return axis == 0 ? s.PosX[T(i)] : axis == 1 ? s.PosY[T(i)] : s.PosZ[T(i)];
}
float& Vel(sarvel::ParticleStore& s, int axis, int i) {
  return axis == 0 ? s.VelX[T(i)] : axis == 1 ? s.VelY[T(i)] : s.VelZ[T(i)];
}

float At(Ref ref, const Limits& l, float d) {
  switch (ref) {
    case Ref::Lo: return l.lo + d;
    case Ref::Hi: return l.hi + d;
    case Ref::Mid: break;
  }
  return std::round((l.lo + l.hi) / 2) + d;
}

TEST(WallRuleTest, EveryAxisEveryCase) {
  for (int axis = 0; axis < 3; ++axis) {
    for (const WallCase& c : kWallCases) {
      SCOPED_TRACE(testing::Message() << "axis " << axis << ": " << c.name);
      Finestra run;
      run.StartQuiet();
      auto& s = run.s();
      const int i = 7;
      const Limits l = LimitsOf(run.sim.Motor().Caixa(), axis, s.Radi[T(i)]);
      // The other two axes sit in the middle and move slowly.
      for (int other = 0; other < 3; ++other) {
        if (other == axis) continue;
        Pos(s, other, i) = At(Ref::Mid, LimitsOf(run.sim.Motor().Caixa(), other, s.Radi[T(i)]), 0);
        Vel(s, other, i) = 5;
      }
      Pos(s, axis, i) = At(c.from, l, c.dp);
      Vel(s, axis, i) = c.v;
      run.sim.Tick();
      EXPECT_FLOAT_EQ(Pos(s, axis, i), At(c.to, l, c.expectedDp));
      EXPECT_EQ(Vel(s, axis, i), c.expectedV);
    }
  }
}

// A particle clamped on a wall leaves it on the next tick.
TEST(WallRuleTest, ClampedParticleLeavesOnTheNextTick) {
  Finestra run;
  run.StartQuiet();
  auto& s = run.s();
  const int i = 3;
  const Limits l = LimitsOf(run.sim.Motor().Caixa(), 0, s.Radi[T(i)]);
  s.PosX[T(i)] = l.lo;
  s.VelX[T(i)] = 40;  // inwards: turned outwards and clamped back onto the wall
  run.sim.Tick();
  EXPECT_EQ(s.PosX[T(i)], l.lo);
  EXPECT_EQ(s.VelX[T(i)], -40);
  run.sim.Tick();  // on the wall, moving out: reversed and away
  EXPECT_EQ(s.PosX[T(i)], l.lo + 40);
  EXPECT_EQ(s.VelX[T(i)], 40);
  run.sim.Tick();
  EXPECT_EQ(s.PosX[T(i)], l.lo + 80);
}

// A particle whose two limits coincide touches both: its velocity is reversed twice, i.e. kept,
// and it stays on the limit.
TEST(WallRuleTest, OnBothLimitsKeepsItsVelocity) {
  Finestra run;
  run.StartQuiet();
  auto& s = run.s();
  const int i = 4;
  const sarvel::BoxGeometry& g = run.sim.Motor().Caixa();
  s.Radi[T(i)] = g.AmpleCaixa / 2;  // x: lo = hi = OrigenX + W / 2; z likewise
  const float centre = g.OrigenX + g.AmpleCaixa / 2;
  for (const float v : {35.0f, -35.0f}) {
    s.PosX[T(i)] = centre;
    s.VelX[T(i)] = v;
    s.PosZ[T(i)] = g.FonsCaixa / 2;
    s.VelZ[T(i)] = -v;
    run.sim.Tick();
    EXPECT_EQ(s.PosX[T(i)], centre);
    EXPECT_EQ(s.VelX[T(i)], v);
    EXPECT_EQ(s.PosZ[T(i)], g.FonsCaixa / 2);
    EXPECT_EQ(s.VelZ[T(i)], -v);
  }
}

// ---- Zero-velocity kick ----

// A component that is exactly zero is used for the move (no motion on that axis) and then
// becomes -10 or +10 in the same tick; other components are left alone.
TEST(ZeroVelocityKickTest, AfterTheMoveInTheSameTick) {
  Finestra run;
  run.StartQuiet();
  auto& s = run.s();
  const int n = s.NumA;
  ASSERT_EQ(n, 81);
  std::vector<float> x(T(n)), y(T(n)), z(T(n));
  for (int i = 0; i < n; ++i) {
    s.VelX[T(i)] = 0;
    s.VelY[T(i)] = i % 2 == 0 ? -0.0f : 0.0f;  // a negative zero is zero too
    s.VelZ[T(i)] = 3;
    // Inside, away from the walls.
    s.PosX[T(i)] = 1000 + 70.0f * i;
    s.PosY[T(i)] = 3000;
    s.PosZ[T(i)] = 1000 + 70.0f * i;
    x[T(i)] = s.PosX[T(i)];
    y[T(i)] = s.PosY[T(i)];
    z[T(i)] = s.PosZ[T(i)];
  }
  run.sim.Tick();
  int plus = 0, minus = 0;
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.PosX[T(i)], x[T(i)]);
    EXPECT_EQ(s.PosY[T(i)], y[T(i)]);
    EXPECT_EQ(s.PosZ[T(i)], z[T(i)] + 3);
    for (const float v : {s.VelX[T(i)], s.VelY[T(i)]}) {
      EXPECT_TRUE(v == 10 || v == -10) << v;
      plus += v == 10;
      minus += v == -10;
    }
    EXPECT_EQ(s.VelZ[T(i)], 3);
  }
  // Each sign about half the time.
  EXPECT_GT(plus, 50);
  EXPECT_GT(minus, 50);

  // The kicked particles move on the next tick.
  const float vx = s.VelX[0];
  run.sim.Tick();
  EXPECT_EQ(s.PosX[0], x[0] + vx);
}

// A particle on a wall with a zero component: reversing a zero keeps it zero, so it is kicked.
TEST(ZeroVelocityKickTest, ZeroOnAWallIsKicked) {
  Finestra run;
  run.StartQuiet();
  auto& s = run.s();
  const Limits l = LimitsOf(run.sim.Motor().Caixa(), 1, s.Radi[2]);
  s.PosY[2] = l.hi;
  s.VelY[2] = 0;
  run.sim.Tick();
  EXPECT_EQ(s.PosY[2], l.hi);
  EXPECT_TRUE(s.VelY[2] == 10 || s.VelY[2] == -10) << s.VelY[2];
}

struct EmptySlotCase {
  const char* code;
  std::array<int, 4> percent;
};

// Empty slots of the two- and three-species groups are neither moved nor live, but their zero
// components are still kicked.
TEST(ZeroVelocityKickTest, EmptySlotsAreKickedButNotMovedOrDrawn) {
  const EmptySlotCase cases[] = {{"A2B", {100, 0, 0, 0}}, {"ABC", {50, 50, 0, 0}}, {"AB2C", {50, 50, 0, 0}}};
  for (const EmptySlotCase& c : cases) {
    SCOPED_TRACE(c.code);
    Finestra run;
    run.Start(c.code, c.percent);
    run.sim.MotorPerProves().FixaConstant(-1);  // no reaction: with no product present, nothing can react
    auto& s = run.s();
    std::vector<int> empty;
    for (int i = 0; i < s.NumSlots; ++i) {
      if (!s.Existeix[T(i)]) empty.push_back(i);
    }
    ASSERT_GT(empty.size(), 20u);
    for (const int i : empty) {
      s.PosX[T(i)] = -5000;  // far outside: the wall rule would bring it in if it were moved
      s.PosY[T(i)] = 123;
      s.PosZ[T(i)] = 99999;
      s.VelX[T(i)] = 0;
      s.VelY[T(i)] = 0;
      s.VelZ[T(i)] = 25;
    }
    run.sim.Tick();
    int plus = 0;
    for (const int i : empty) {
      SCOPED_TRACE(i);
      EXPECT_EQ(s.PosX[T(i)], -5000);
      EXPECT_EQ(s.PosY[T(i)], 123);
      EXPECT_EQ(s.PosZ[T(i)], 99999);
      EXPECT_TRUE(s.VelX[T(i)] == 10 || s.VelX[T(i)] == -10) << s.VelX[T(i)];
      EXPECT_TRUE(s.VelY[T(i)] == 10 || s.VelY[T(i)] == -10) << s.VelY[T(i)];
      EXPECT_EQ(s.VelZ[T(i)], 25);
      plus += s.VelX[T(i)] > 0;
      EXPECT_FALSE(run.sim.Motor().Viu(i));
    }
    EXPECT_GT(plus, 0);
    EXPECT_LT(plus, static_cast<int>(empty.size()));
  }
}

// ---- Which slots take part ----

// The four-species group moves and kicks every slot below NumParticules, on both sides.
TEST(TickTest, FourSpeciesMovesAndKicksEverySlot) {
  Finestra run;
  run.Start("COH2O", {30, 30, 20, 20});
  run.sim.MotorPerProves().FixaConstant(std::nanf(""));  // neither Q <= K nor Q >= K: nothing reacts
  auto& s = run.s();
  const int costatA = s.NumA + s.NumC;
  ASSERT_GT(costatA, 0);
  ASSERT_GT(s.NumParticules, costatA);
  for (int i = 0; i < s.NumParticules; ++i) s.VelX[T(i)] = 0;
  const sarvel::ParticleStore before = s;
  run.sim.Tick();
  for (int i = 0; i < s.NumParticules; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(run.sim.Motor().Viu(i));
    if (before.VelY[T(i)] != 0) {
      EXPECT_NE(s.PosY[T(i)], before.PosY[T(i)]);
    }
    EXPECT_TRUE(s.VelX[T(i)] == 10 || s.VelX[T(i)] == -10);
  }
}

// In three-species reactions a live B particle is moved and kicked every tick like any other,
// although it reacts only as the partner of an A.
TEST(DrawTest, ThreeSpeciesBParticlesMove) {
  for (const char* code : {"ABC", "AB2C"}) {
    SCOPED_TRACE(code);
    Finestra run;
    run.Start(code, {50, 50, 0, 0});
    run.sim.MotorPerProves().FixaConstant(-1);  // no C: nothing can react
    auto& s = run.s();
    ASSERT_GT(s.NumB, 2);
    const int b0 = s.BlocA, b1 = s.BlocA + 1;
    // Two touching B particles, one with a zero component.
    s.PosX[T(b0)] = 3000, s.PosY[T(b0)] = 3000, s.PosZ[T(b0)] = 3000;
    s.PosX[T(b1)] = 3100, s.PosY[T(b1)] = 3000, s.PosZ[T(b1)] = 3000;
    s.VelX[T(b0)] = 20, s.VelY[T(b0)] = 0, s.VelZ[T(b0)] = -20;
    const int numB = s.NumB;
    run.sim.Tick();
    EXPECT_EQ(s.NumB, numB);
    EXPECT_EQ(s.PosX[T(b0)], 3020);
    EXPECT_EQ(s.PosY[T(b0)], 3000);
    EXPECT_EQ(s.PosZ[T(b0)], 2980);
    EXPECT_TRUE(s.VelY[T(b0)] == 10 || s.VelY[T(b0)] == -10);
  }
}

// ---- Codes outside the catalogue ----

TEST(TickTest, CodeOutsideTheCatalogueDoesNothing) {
  for (const char* code : {"XYZ", "", "O2", "ab"}) {
    SCOPED_TRACE(code);
    Finestra run;
    run.StartQuiet();
    run.sim.MotorPerProves().FixaConstant(40);
    auto& s = run.s();
    s.VelX[0] = 0;
    s.PosX[1] = 1, s.VelX[1] = -50;  // outside the box, moving out
    // A touching pair that would react.
    s.PosX[2] = s.PosX[3], s.PosY[2] = s.PosY[3] + 10, s.PosZ[2] = s.PosZ[3];
    // A timed sample and a stopwatch sample that are due.
    run.sim.PrenDadesCada(0.5f);
    run.sim.ClickIniciCrono();
    run.clock.Advance(2.5);
    run.sim.TickCrono();
    run.sim.ClickIniciCrono();   // a lap of 2.5 s waits
    ASSERT_FLOAT_EQ(run.sim.Crono().TempsCrono, 2.5f);
    const float darrera = run.sim.Taula().TempsDarrera();
    sarvel::DefinicioRun definicio = run.sim.Motor().Definicio();
    definicio.tipus = sarvel::TipusDe(code);
    run.sim.MotorPerProves().Prepara(definicio);
    const sarvel::ParticleStore before = s;
    const std::string dades = run.sim.TextDades();
    const int numDades = run.sim.Taula().NumDades();
    run.clock.Set(5000);
    run.sim.Tick();
    EXPECT_EQ(s.PosX, before.PosX);
    EXPECT_EQ(s.PosY, before.PosY);
    EXPECT_EQ(s.PosZ, before.PosZ);
    EXPECT_EQ(s.VelX, before.VelX);
    EXPECT_EQ(s.VelY, before.VelY);
    EXPECT_EQ(s.VelZ, before.VelZ);
    EXPECT_EQ(s.NumA, before.NumA);
    EXPECT_EQ(s.NumB, before.NumB);
    EXPECT_EQ(run.sim.TextDades(), dades);
    EXPECT_EQ(run.sim.Taula().NumDades(), numDades);
    EXPECT_EQ(run.sim.Crono().TempsCrono, 2.5f);
    EXPECT_EQ(run.sim.Taula().TempsDarrera(), darrera);
    EXPECT_EQ(run.sim.TempsAra(), 5000);  // the clock is still read
  }
}

// ---- Invariants over many ticks ----

struct RunCase {
  const char* code;
  std::array<int, 4> percent;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.code; }

const RunCase kRuns[] = {
    {"AB", {0, 0, 0, 0}},         {"A2B", {100, 0, 0, 0}},     {"N2O4", {50, 50, 0, 0}},
    {"ABC", {40, 40, 20, 0}},     {"PCl3Cl2", {40, 40, 20, 0}}, {"SO2Cl2", {30, 50, 20, 0}},
    {"AB2C", {40, 40, 20, 0}},    {"H2I2", {40, 40, 20, 0}},    {"N2O2", {20, 30, 50, 0}},
    {"ABCD", {25, 25, 25, 25}},   {"COH2O", {40, 20, 20, 20}},  {"CONO2", {25, 25, 25, 25}},
};

struct Conserved {
  int a, b, c;  // quantities no reaction changes
};

Conserved ConservedOf(sarvel::Tipus t, const sarvel::ParticleStore& s) {
  switch (t) {
    case sarvel::Tipus::AB: return {s.NumA + s.NumB, 0, 0};
    case sarvel::Tipus::A2B: return {2 * s.NumA + s.NumB, 0, 0};               // A <-> 2 B
    case sarvel::Tipus::ABC: return {s.NumA + s.NumC, s.NumB + s.NumC, 0};     // A + B <-> C
    case sarvel::Tipus::AB2C: return {2 * s.NumA + s.NumC, 2 * s.NumB + s.NumC, 0};  // A + B <-> 2 C
    case sarvel::Tipus::ABCD: return {s.NumA + s.NumC, s.NumB + s.NumD, s.NumA - s.NumB};
    case sarvel::Tipus::Cap: break;
  }
  return {0, 0, 0};
}

bool operator==(const Conserved& x, const Conserved& y) { return x.a == y.a && x.b == y.b && x.c == y.c; }

class TickInvariants : public testing::TestWithParam<RunCase> {
 protected:
  void SetUp() override {
    if (std::string_view(GetParam().code) != "AB") run.Start(GetParam().code, GetParam().percent);
    // A crowded box, so that many events happen: 225 particles of 1.5 times the diameter.
    while (run.sim.NombreParticules() < 225) run.sim.MesParticules();
    run.sim.Diametre15();
    tipus = run.sim.TipusActual();
    conserved = ConservedOf(tipus, run.s());
    costatA = run.s().NumA + run.s().NumC;
    maxR = std::max({run.sim.RadiDe(A), run.sim.RadiDe(B), run.sim.RadiDe(C), run.sim.RadiDe(D)});
  }

  // Position: every live particle is inside the box with its radius. A particle created during
  // this tick in a block the loop had already passed has not moved yet (created with an offset
  // or a larger radius it may still be outside), and it is never farther out than an offset and
  // a radius.
  void CheckPosition(int i) {
    const auto& s = run.s();
    const sarvel::BoxGeometry& g = run.sim.Motor().Caixa();
    const float r = s.Radi[T(i)];
    const float p[3] = {s.PosX[T(i)], s.PosY[T(i)], s.PosZ[T(i)]};
    bool inside = true, near = true;
    for (int axis = 0; axis < 3; ++axis) {
      const Limits l = LimitsOf(g, axis, r);
      inside = inside && p[axis] >= l.lo && p[axis] <= l.hi;
      near = near && p[axis] >= l.lo - 3 * maxR && p[axis] <= l.hi + 3 * maxR;
    }
    if (!inside) {
      EXPECT_TRUE(near) << "slot " << i << " far outside the box";
    }
  }

  void CheckParticle(int i, sarvel::Especie e) {
    const auto& s = run.s();
    EXPECT_TRUE(run.sim.Motor().Viu(i)) << "slot " << i;
    EXPECT_EQ(s.Radi[T(i)], run.sim.RadiDe(e)) << "slot " << i;
    EXPECT_EQ(s.Especies[T(i)], e) << "slot " << i;
    EXPECT_EQ(s.Marcada[T(i)], 0) << "slot " << i;
    CheckPosition(i);
  }

  void CheckBlock(sarvel::Especie e, int inici, int bloc, int count) {
    const auto& s = run.s();
    ASSERT_GE(count, 0);
    ASSERT_LE(count, bloc) << "species " << e;
    for (int k = 0; k < bloc; ++k) {
      const int i = inici + k;
      ASSERT_EQ(s.Existeix[T(i)], k < count ? 1 : 0) << "slot " << i;
      if (k < count) CheckParticle(i, e);
    }
  }

  void CheckAll() {
    const auto& s = run.s();
    const sarvel::Simulation& sim = run.sim;
    EXPECT_TRUE(ConservedOf(tipus, s) == conserved);
    switch (sim.GrupActual()) {
      case sarvel::Grup::Dues:
        ASSERT_EQ(s.NumSlots, s.BlocA + s.BlocB);
        EXPECT_EQ(s.NumParticules, s.NumA + s.NumB);
        CheckBlock(A, 0, s.BlocA, s.NumA);
        CheckBlock(B, s.BlocA, s.BlocB, s.NumB);
        break;
      case sarvel::Grup::Tres:
        ASSERT_EQ(s.NumSlots, s.BlocA + s.BlocB + s.BlocC);
        EXPECT_EQ(s.NumParticules, s.NumA + s.NumB + s.NumC);
        CheckBlock(A, 0, s.BlocA, s.NumA);
        CheckBlock(B, s.BlocA, s.BlocB, s.NumB);
        CheckBlock(C, s.BlocA + s.BlocB, s.BlocC, s.NumC);
        break;
      case sarvel::Grup::Quatre: {
        EXPECT_EQ(s.NumParticules, s.NumA + s.NumB + s.NumC + s.NumD);
        ASSERT_EQ(s.NumA + s.NumC, costatA);
        // The A side holds A and C, the B side B and D.
        std::array<int, 4> n{};
        for (int i = 0; i < s.NumParticules; ++i) {
          const sarvel::Especie e = s.Especies[T(i)];
          const bool costat = i < costatA ? (e == A || e == C) : (e == B || e == D);
          ASSERT_TRUE(costat) << "slot " << i;
          ++n[T(e)];
          CheckParticle(i, e);
        }
        EXPECT_EQ(n, (std::array<int, 4>{s.NumA, s.NumB, s.NumC, s.NumD}));
        break;
      }
      case sarvel::Grup::Cap: FAIL() << "no group";
    }
  }

  Finestra run{5};
  sarvel::Tipus tipus{};
  Conserved conserved{};
  int costatA = 0;
  float maxR = 0;
};

TEST_P(TickInvariants, HoldAfterEveryTick) {
  auto& s = run.s();
  int events = 0;
  // First the forward reaction is always allowed, then only the backward one (the demonstration
  // keeps its own constant), so that events of both directions happen.
  const bool demo = run.sim.Reaccio() == "AB";
  for (int tick = 0; tick < 300; ++tick) {
    if (!demo) run.sim.MotorPerProves().FixaConstant(tick < 150 ? 1e9f : 0.0f);
    const std::array<int, 4> counts = {s.NumA, s.NumB, s.NumC, s.NumD};
    run.sim.Tick();
    events += counts != std::array<int, 4>{s.NumA, s.NumB, s.NumC, s.NumD};
    SCOPED_TRACE(testing::Message() << "tick " << tick);
    CheckAll();
    if (HasFatalFailure() || testing::Test::HasFailure()) return;
  }
  EXPECT_GT(events, 20);
}

INSTANTIATE_TEST_SUITE_P(AllGroups, TickInvariants, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.code); });

}  // namespace
