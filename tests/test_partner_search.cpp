// The pruned partner search must give exactly the outcome of the direct scan: two simulations
// with the same clock and seed, one of each, run in lockstep and must agree on every slot, count
// and circle after every tick.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "common/clock.h"
#include "common/random_source.h"
#include "experiment.h"
#include "sarvel/session/simulation.h"

namespace {

using sarvel::A;
using sarvel::B;
using sarvel::C;
using sarvel::D;
using sarvel::St;

struct Finestra {
  common::RandomSource rnd;
  sarvel::Simulation sim;

  Finestra(const common::Clock& clock, std::uint64_t seed, sarvel::Cerca cerca) : rnd(seed), sim(clock, rnd) {
    sim.MotorPerProves().FixaCerca(cerca);
    sim.CarregaFinestra(81);
  }

  void Start(std::string_view code, const std::array<int, 4>& percent) {
    ASSERT_TRUE(sim.SeleccionaReaccio(code)) << code;
    sim.ObreComposicio();
    for (int e = 0; e < 4; ++e) {
      const int p = percent[static_cast<std::size_t>(e)];
      if (p > 0) sim.CanviaPercentatge(static_cast<sarvel::Especie>(e), std::to_string(p));
    }
    sim.ValidaComposicio();
  }
};

// Compares everything the two runs can differ in; stops at the first difference.
::testing::AssertionResult Same(const sarvel::Simulation& a, const sarvel::Simulation& b) {
  const sarvel::ParticleStore& x = St(a);
  const sarvel::ParticleStore& y = St(b);
  if (x.NumA != y.NumA || x.NumB != y.NumB || x.NumC != y.NumC || x.NumD != y.NumD)
    return ::testing::AssertionFailure() << "counts differ";
  if (x.BlocA != y.BlocA || x.BlocB != y.BlocB || x.BlocC != y.BlocC || x.NumSlots != y.NumSlots ||
      x.NumParticules != y.NumParticules)
    return ::testing::AssertionFailure() << "layout differs";
  const std::pair<const char*, std::pair<const std::vector<float>*, const std::vector<float>*>> vectors[] = {
      {"PosX", {&x.PosX, &y.PosX}}, {"PosY", {&x.PosY, &y.PosY}}, {"PosZ", {&x.PosZ, &y.PosZ}},
      {"VelX", {&x.VelX, &y.VelX}}, {"VelY", {&x.VelY, &y.VelY}}, {"VelZ", {&x.VelZ, &y.VelZ}},
      {"Radi", {&x.Radi, &y.Radi}},
  };
  for (const auto& [name, v] : vectors) {
    if (*v.first != *v.second) return ::testing::AssertionFailure() << name << " differs";
  }
  if (x.Existeix != y.Existeix) return ::testing::AssertionFailure() << "Existeix differs";
  if (x.Especies != y.Especies) return ::testing::AssertionFailure() << "Especies differs";
  if (x.Marcada != y.Marcada) return ::testing::AssertionFailure() << "Marcada differs";
  if (a.EstatPantalla().comptes != b.EstatPantalla().comptes) return ::testing::AssertionFailure() << "count boxes differ";
  return ::testing::AssertionSuccess();
}

struct SearchCase {
  const char* code;
  std::array<int, 4> percent;
  bool dense;  // 225 particles of 1.5 times the diameter
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.code << (c.dense ? " dense" : ""); }

std::string Name(const testing::TestParamInfo<SearchCase>& info) {
  return std::string(info.param.code) + (info.param.dense ? "_dense" : "");
}

class PartnerSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(PartnerSearch, PrunedEqualsDirect) {
  const SearchCase& c = GetParam();
  int events = 0;
  const int ticks = c.dense ? 150 : 250;
  for (const std::uint64_t seed : {3u, 1234567u}) {
    // K: the run's own constant, one that favours the forward reaction and one the backward.
    for (int kChoice = 0; kChoice < 3; ++kChoice) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " K choice " << kChoice);
      common::ManualClock clock(3600 + seed % 1000);
      Finestra direct(clock, seed, sarvel::Cerca::Directa);
      Finestra pruned(clock, seed, sarvel::Cerca::Podada);
      for (Finestra* f : {&direct, &pruned}) {
        if (std::string_view(c.code) != "AB") f->Start(c.code, c.percent);
        if (c.dense) {
          while (f->sim.NombreParticules() < 225) f->sim.MesParticules();
          f->sim.Diametre15();
        }
        ASSERT_EQ(f->sim.Reaccio(), c.code);
        if (kChoice == 1) f->sim.MotorPerProves().FixaConstant(f->sim.ConstantK() * 100);
        if (kChoice == 2) f->sim.MotorPerProves().FixaConstant(f->sim.ConstantK() / 100);
      }
      ASSERT_TRUE(Same(direct.sim, pruned.sim)) << "after the start";
      for (int tick = 0; tick < ticks; ++tick) {
        const std::array<int, 4> counts = {St(direct.sim).NumA, St(direct.sim).NumB, St(direct.sim).NumC,
                                           St(direct.sim).NumD};
        direct.sim.Tick();
        pruned.sim.Tick();
        ASSERT_TRUE(Same(direct.sim, pruned.sim)) << "after tick " << tick;
        const auto& s = St(direct.sim);
        events += counts != std::array<int, 4>{s.NumA, s.NumB, s.NumC, s.NumD};
      }
    }
  }
  // Enough reactions happened for the comparison to mean something.
  EXPECT_GT(events, c.dense ? 30 : 10);
}

const SearchCase kCases[] = {
    {"AB", {}, false},
    {"A2B", {60, 40, 0, 0}, false},
    {"N2O4", {50, 50, 0, 0}, false},
    {"ABC", {40, 40, 20, 0}, false},
    {"PCl3Cl2", {40, 40, 20, 0}, false},
    {"SO2Cl2", {30, 50, 20, 0}, false},
    {"AB2C", {40, 40, 20, 0}, false},
    {"N2O2", {40, 40, 20, 0}, false},
    {"H2F2", {40, 40, 20, 0}, false},
    {"H2Cl2", {40, 40, 20, 0}, false},
    {"H2Br2", {40, 40, 20, 0}, false},
    {"H2I2", {40, 40, 20, 0}, false},
    {"ABCD", {25, 25, 25, 25}, false},
    {"COH2O", {40, 20, 20, 20}, false},
    {"CONO2", {25, 25, 25, 25}, false},
    {"A2B", {60, 40, 0, 0}, true},
    {"PCl3Cl2", {40, 40, 20, 0}, true},
    {"H2I2", {40, 40, 20, 0}, true},
    {"COH2O", {40, 20, 20, 20}, true},
};

INSTANTIATE_TEST_SUITE_P(EveryReaction, PartnerSearch, testing::ValuesIn(kCases), Name);

// Every code of the catalogue is covered above.
TEST(PartnerSearchCoverage, EveryCatalogueCode) {
  for (const sarvel::EntradaCataleg& e : sarvel::kCataleg) {
    bool found = false;
    for (const SearchCase& c : kCases) found = found || e.codi == c.code;
    EXPECT_TRUE(found) << e.codi;
  }
}

// Pairs placed at the contact distance, give or take a few units in the last place, in every
// direction including along the axes: the two searches decide alike, and both outcomes occur.
TEST(PartnerSearchBoundary, PairsAtTheContactDistance) {
  common::ManualClock clock(3600);
  common::RandomSource directions(99);
  int reacted = 0, trials = 0;
  for (int trial = 0; trial < 400; ++trial) {
    Finestra direct(clock, 5, sarvel::Cerca::Directa);
    Finestra pruned(clock, 5, sarvel::Cerca::Podada);
    // Direction: along an axis for the first trials, then random.
    double d[3] = {0, 0, 0};
    if (trial < 6) {
      d[trial % 3] = trial < 3 ? 1 : -1;
    } else {
      double n = 0;
      for (double& c : d) {
        c = 2.0 * directions.Next() - 1;
        n += c * c;
      }
      for (double& c : d) c /= std::sqrt(n);
    }
    const double scale = 1 + (static_cast<int>(trial % 9) - 4) * 2e-7;  // 1 - 8e-7 .. 1 + 8e-7
    for (Finestra* f : {&direct, &pruned}) {
      auto& s = St(f->sim);
      // Every other particle far away, in a row behind the box.
      for (int i = 2; i < s.NumSlots; ++i) {
        s.PosX[static_cast<std::size_t>(i)] = 1000.0f * static_cast<float>(i);
        s.PosY[static_cast<std::size_t>(i)] = -50000;
        s.PosZ[static_cast<std::size_t>(i)] = 0;
      }
      const double r = double(s.Radi[0]) + s.Radi[1];
      s.PosX[0] = 2000, s.PosY[0] = 2000, s.PosZ[0] = 2000;
      s.PosX[1] = static_cast<float>(2000 + r * scale * d[0]);
      s.PosY[1] = static_cast<float>(2000 + r * scale * d[1]);
      s.PosZ[1] = static_cast<float>(2000 + r * scale * d[2]);
      f->sim.ComprovaXoc(0);
    }
    ASSERT_TRUE(Same(direct.sim, pruned.sim)) << "trial " << trial;
    reacted += St(direct.sim).NumA != 40;
    ++trials;
  }
  EXPECT_GT(reacted, trials / 10);
  EXPECT_LT(reacted, trials - trials / 10);
}

}  // namespace
