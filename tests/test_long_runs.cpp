// Long random runs of every reaction type: what each event must conserve, the store's
// invariants after every tick, and the equilibrium the constant implies.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "experiment.h"

namespace sarvel {
namespace {

// The quantities no event may change, per type.
std::vector<int> Conserved(const Simulation& sim) {
  const ParticleStore& s = St(sim);
  switch (sim.TipusActual()) {
    case Tipus::AB: return {s.NumA + s.NumB};
    case Tipus::A2B: return {2 * s.NumA + s.NumB, s.NumParticules - s.NumA - s.NumB};
    case Tipus::ABC: return {s.NumA + s.NumC, s.NumB + s.NumC, s.NumParticules - s.NumA - s.NumB - s.NumC};
    case Tipus::AB2C: return {2 * s.NumA + s.NumC, 2 * s.NumB + s.NumC};
    case Tipus::ABCD: return {s.NumA + s.NumC, s.NumB + s.NumD, s.NumA - s.NumB, s.NumParticules};
    case Tipus::Cap: break;
  }
  return {};
}

// Live slots fill places 0 .. count - 1 of each block, every live particle has its species' radius
// and is unmarked, and every particle the tick moved is inside the box. (A particle created beside
// its source may start beyond a wall; when its slot was already passed in this tick, its first
// move comes with the next tick: it is never farther out than an offset and a radius.)
void CheckStore(const Simulation& sim) {
  const ParticleStore& s = St(sim);
  const BoxGeometry& g = sim.Motor().Caixa();
  const Grup grup = sim.GrupActual();
  const float marge = 3 * std::max({sim.RadiDe(A), sim.RadiDe(B), sim.RadiDe(C), sim.RadiDe(D)});
  auto inside = [&](int i) {
    const float r = s.Radi[i] - marge;
    return s.PosX[i] >= g.OrigenX + r && s.PosX[i] <= g.OrigenX + g.AmpleCaixa - r && s.PosY[i] >= g.OrigenY + r &&
           s.PosY[i] <= g.OrigenY + g.AltCaixa - r && s.PosZ[i] >= r && s.PosZ[i] <= g.FonsCaixa - r;
  };
  auto check = [&](int i, Especie e) {
    ASSERT_TRUE(sim.Motor().Viu(i)) << i;
    ASSERT_EQ(s.Especies[i], e) << i;
    ASSERT_FLOAT_EQ(s.Radi[i], sim.RadiDe(e)) << i;
    ASSERT_EQ(s.Marcada[i], 0) << i;
    ASSERT_TRUE(inside(i)) << i;
  };
  if (grup == Grup::Quatre) {
    ASSERT_EQ(s.NumParticules, s.NumA + s.NumB + s.NumC + s.NumD);
    int count[4] = {};
    for (int i = 0; i < s.NumParticules; ++i) {
      const Especie e = s.Especies[i];
      const bool sideA = i < s.NumA + s.NumC;
      ASSERT_EQ(sideA, e == A || e == C) << i;
      ++count[e];
      check(i, e);
    }
    ASSERT_EQ(count[A], s.NumA);
    ASSERT_EQ(count[B], s.NumB);
    ASSERT_EQ(count[C], s.NumC);
    ASSERT_EQ(count[D], s.NumD);
    return;
  }
  struct Block {
    Especie e;
    int start, size, count;
  };
  std::vector<Block> blocks = {{A, 0, s.BlocA, s.NumA}, {B, s.BlocA, s.BlocB, s.NumB}};
  if (grup == Grup::Tres) blocks.push_back({C, s.BlocA + s.BlocB, s.BlocC, s.NumC});
  for (const Block& b : blocks) {
    ASSERT_LE(b.count, b.size);
    for (int k = 0; k < b.size; ++k) {
      const int slot = b.start + k;
      const bool live = k < b.count;
      ASSERT_EQ(s.Existeix[slot] != 0, live) << "slot " << slot;
      if (live) check(slot, b.e);
    }
  }
}

struct Case {
  const char* code;
  std::vector<std::string> boxes;
  int particles;
  bool diameter15;
};

const Case kCases[] = {
    {"AB", {}, 81, false},
    {"A2B", {"100"}, 81, false},
    {"N2O4", {"30", "70"}, 225, true},
    {"ABC", {"50", "50"}, 144, true},
    {"PCl3Cl2", {"10", "20", "70"}, 225, true},
    {"AB2C", {"40", "20", "40"}, 100, false},
    {"H2F2", {"50", "50"}, 225, true},
    {"ABCD", {"30", "30", "20", "20"}, 81, false},
    {"CONO2", {"50", "50"}, 225, true},
};

// Many events in both directions: the constant is switched between its extremes.
class EveryType : public ::testing::TestWithParam<Case> {};

TEST_P(EveryType, EventsConserveTheStoichiometryAndKeepTheStoreWhole) {
  const Case& c = GetParam();
  const bool demonstration = c.code == std::string("AB");
  for (unsigned seed : {1u, 2u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Experiment run(seed);
    if (!demonstration) {
      ASSERT_TRUE(run.Start(c.code, c.boxes, c.particles, c.diameter15));
    }
    const std::vector<int> conserved = Conserved(run.sim);
    int ups = 0, downs = 0;
    int last = St(run.sim).NumA;
    for (int t = 0; t < 1200; ++t) {
      if (t % 300 == 0) {
        const bool high = t % 600 == 0;
        if (demonstration) {
          run.sim.MouBarraK(high ? 40 : 0);
        } else {
          run.sim.TriaConstant(high ? ItemK::K100 : ItemK::K001);
        }
      }
      run.Tick();
      ASSERT_EQ(Conserved(run.sim), conserved) << "tick " << t;
      CheckStore(run.sim);
      if (::testing::Test::HasFatalFailure()) return;
      ups += St(run.sim).NumA > last;
      downs += St(run.sim).NumA < last;
      last = St(run.sim).NumA;
    }
    EXPECT_GE(ups, 3) << "the run must react in both directions";
    EXPECT_GE(downs, 3) << "the run must react in both directions";
  }
}

INSTANTIATE_TEST_SUITE_P(LongRuns, EveryType, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.code); });

// The counts settle where the quotient crosses the constant, and the quotient then keeps
// fluctuating around it.
TEST(LongRuns, EachTypeSettlesAroundTheConstant) {
  struct Eq {
    const char* code;
    std::vector<std::string> boxes;
    int bar;            // demonstration only: value of the constant's scroll bar
    double expectedA;   // count of A where the quotient equals the constant
  };
  // AB: B/A = 10^0.6 with A + B = 80. A2B: B^2/A = 40 with 2A + B = 162. ABC: C/(AB) = 0.02 with
  // A = B = 40 - C. AB2C: C^2/(AB) = 1 with A = B = 40 - C/2. ABCD: CD/(AB) = 1 with A = B = 40 - C.
  const Eq cases[] = {
      {"AB", {}, 26, 80 / (1 + std::pow(10.0, 0.6))},
      {"A2B", {"100"}, 0, 81 - (-20 + std::sqrt(400.0 + 4 * 3240)) / 4},
      {"ABC", {"50", "50"}, 0, 40 - (50 + 80 - std::sqrt(130.0 * 130 - 4 * 1600)) / 2},
      {"AB2C", {"50", "50"}, 0, 40 - 80 / 3.0 / 2},
      {"ABCD", {"50", "50"}, 0, 20},
  };
  for (const Eq& c : cases) {
    SCOPED_TRACE(c.code);
    Experiment run(9);
    if (c.code != std::string("AB")) {
      ASSERT_TRUE(run.Start(c.code, c.boxes));
    }
    if (c.bar) run.sim.MouBarraK(c.bar);
    for (int t = 0; t < 1500; ++t) run.Tick();
    float qMin = 1e30f, qMax = 0;
    double sumA = 0;
    const int window = 1500;
    for (int t = 0; t < window; ++t) {
      run.Tick();
      const float q = run.sim.Quocient();
      qMin = std::min(qMin, q);
      qMax = std::max(qMax, q);
      sumA += St(run.sim).NumA;
    }
    const float k = run.sim.ConstantK();
    EXPECT_LE(qMin, k);
    EXPECT_GE(qMax, k);
    EXPECT_NEAR(sumA / window, c.expectedA, 2.5);
  }
}

// Where the theory leaves less than one particle of a species that breaks up in pairs, the box
// holds none most of the time: the last one breaks up on touching any particle, and a new one is
// not made only to break up again. PCl3 + Cl2 at the constant 0,0002 and V = 2 (theory: about 0,2
// PCl5); N2O4 at 1000 K, K_c = 1,29·10⁸ (theory: none). Averages over the run after 200 s and
// 100 s, three seeds each.
TEST(LongRuns, ALoneParticleDoesNotStayForEver) {
  struct Cas {
    const char* code;
    std::array<int, 4> percent;
    Especie especie;
    double volum, kelvin, despres, limit;
  };
  const Cas cases[] = {{"PCl3Cl2", {50, 50, 0, 0}, C, 2, 298.15, 200, 0.6}, {"N2O4", {100, 0, 0, 0}, A, 1, 1000, 100, 0.5}};
  for (const Cas& c : cases) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << c.code << " seed " << seed);
      Experiment run(seed);
      ASSERT_TRUE(run.Start(c.code, c.percent));
      if (c.code == std::string("PCl3Cl2")) run.sim.TriaConstant(ItemK::K001);
      run.sim.CanviVolum(c.volum);
      run.sim.CanviTemperatura(c.kelvin);
      // The window's pace: 64 ticks a second.
      const double tick = 1.0 / 64;
      for (int t = 0; t < static_cast<int>(c.despres / tick); ++t) run.Tick(tick);
      double suma = 0;
      const int mostres = 2000;
      for (int t = 0; t < mostres; ++t) {
        run.Tick(tick);
        suma += run.sim.Motor().Nombre(c.especie);
      }
      EXPECT_LT(suma / mostres, c.limit);
    }
  }
}

}  // namespace
}  // namespace sarvel
