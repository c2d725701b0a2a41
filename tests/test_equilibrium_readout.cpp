// What a class reads of a settling box: the direction line holds still once the box has settled,
// both reaction rates show what the engine does, and the smallest counts come out the same from
// either side of the reaction.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "experiment.h"
#include "sarvel/kinetics/reaction_rates.h"

namespace sarvel {
namespace {

// Ticks at the reaction run's pace, 64 a second.
constexpr double kTick = 0.015625;

// ---- The rates' window -------------------------------------------------------------------

TEST(ReactionRates, CountTheEventsOfTheLastTwoSecondsOrOfAsManyTicks) {
  VelocitatsReaccio v;
  v.Inicia();
  EXPECT_FALSE(v.Ara().has_value());
  // 64 ticks a second: one forward unit a tick for 200 ticks, then none.
  for (int k = 1; k <= 200; ++k) v.Afegeix(k * kTick, 1, 0);
  ASSERT_TRUE(v.Ara().has_value());
  EXPECT_DOUBLE_EQ(v.Ara()->directa, 64);
  EXPECT_DOUBLE_EQ(v.Ara()->inversa, 0);
  // 64 ticks later the 2 s window holds 64 ticks with a forward event and 64 with two backward.
  for (int k = 201; k <= 264; ++k) v.Afegeix(k * kTick, 0, 2);
  EXPECT_DOUBLE_EQ(v.Ara()->directa, 32);
  EXPECT_DOUBLE_EQ(v.Ara()->inversa, 64);
  // Nothing for 2 s: the rates are 0, the events before are forgotten.
  for (int k = 265; k <= 392; ++k) v.Afegeix(k * kTick, 0, 0);
  EXPECT_DOUBLE_EQ(v.Ara()->directa, 0);
  EXPECT_DOUBLE_EQ(v.Ara()->inversa, 0);

  // The speed bar's slowest pace, a tick every 0,109375 s: the window keeps 128 ticks (14 s).
  v.Inicia(10);
  for (int k = 1; k <= 200; ++k) v.Afegeix(10 + k * 0.109375, k > 100 ? 1 : 0, 0);
  EXPECT_NEAR(v.Ara()->directa, 100 / (128 * 0.109375), 1e-9);
  // Early in a run, the rate over the run time so far, from half a second on.
  v.Inicia();
  v.Afegeix(0.25, 3, 1);
  EXPECT_FALSE(v.Ara().has_value());
  v.Afegeix(0.5, 0, 0);
  EXPECT_DOUBLE_EQ(v.Ara()->directa, 6);
  EXPECT_DOUBLE_EQ(v.Ara()->inversa, 2);
}

// ---- Runs ----------------------------------------------------------------------------------

struct Settling {
  const char* code;
  std::array<int, 4> percent;
  int particles;
};

constexpr Settling kSettling[] = {
    {"ABCD", {50, 50, 0, 0}, 81},   {"ABCD", {50, 50, 0, 0}, 225},   {"COH2O", {50, 50, 0, 0}, 81},
    {"COH2O", {50, 50, 0, 0}, 225}, {"N2O4", {100, 0, 0, 0}, 81},    {"N2O4", {100, 0, 0, 0}, 225},
    {"PCl3Cl2", {50, 50, 0, 0}, 81}, {"PCl3Cl2", {50, 50, 0, 0}, 225},
};

// The box settles by the gate on Q at each contact: no backward event before Q first reaches K,
// then forward and backward events keep Q next to K, and the direction reads "= equilibri" at
// every tick from then on; over the settled minute the two rates are equal.
TEST(SettledBox, ReadsEquilibriumAtEveryTickWithEqualRates) {
  for (const Settling& c : kSettling) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.particles);
    Experiment e(7);
    ASSERT_TRUE(e.Start(c.code, {std::to_string(c.percent[0]), std::to_string(c.percent[1]), "", ""}, c.particles));
    const MotorParticules& m = e.sim.Motor();
    // Only forward events until the box comes to K: the first backward events come in a tick
    // that leaves the counts next to K, never while the box still has a way to go.
    int tick = 0;
    for (; m.QuocientComptes() < m.LlindarComptes() && m.EventsInversos() == 0 && tick < 2000; ++tick) e.Tick(kTick);
    ASSERT_LT(tick, 2000) << "Q never reached K";
    EXPECT_GT(m.EventsDirectes(), 0);
    EXPECT_NE(e.sim.SentitActual(), Sentit::Directe);
    // Settled a few seconds later.
    for (int k = 0; k < 320; ++k) e.Tick(kTick);
    const long long directes = m.EventsDirectes(), inverses = m.EventsInversos();
    int equilibri = 0;
    constexpr int kTicks = 64 * 60;
    for (int k = 0; k < kTicks; ++k) {
      e.Tick(kTick);
      equilibri += e.sim.SentitActual() == Sentit::Equilibri ? 1 : 0;
    }
    EXPECT_EQ(equilibri, kTicks);
    EXPECT_NE(e.sim.TextQK().find("= equilibri"), std::string::npos) << e.sim.TextQK();
    // Events alternate about K: over the minute both directions made the same units, within
    // one double event.
    const long long f = m.EventsDirectes() - directes, b = m.EventsInversos() - inverses;
    EXPECT_GT(f, 20);
    EXPECT_LE(std::llabs(f - b), 2);
    const std::optional<VelocitatsReaccio::Velocitats> v = e.sim.Velocitats();
    ASSERT_TRUE(v.has_value());
    EXPECT_NEAR(v->directa, v->inversa, 2 / VelocitatsReaccio::kFinestra + 1e-9);
    // The record's rows of the minute carry the window's rates, equal on average, and the
    // direction.
    double d = 0, b2 = 0;
    int files = 0;
    for (const FilaRegistre& fila : e.sim.Registre().Files()) {
      if (fila.Temps() < e.sim.TempsRun() - 59) continue;
      EXPECT_EQ(fila.velocitats.sentit, '=');
      ASSERT_TRUE(fila.velocitats.directa.has_value() && fila.velocitats.inversa.has_value());
      d += *fila.velocitats.directa;
      b2 += *fila.velocitats.inversa;
      ++files;
    }
    ASSERT_GT(files, 500);
    EXPECT_GT(d, 0);
    EXPECT_NEAR(d / files, b2 / files, 2 / VelocitatsReaccio::kFinestra);
  }
}

TEST(SettledBox, TheRatesLineShowsBothRatesOnlyDuringARun) {
  Experiment e(3);
  ASSERT_TRUE(e.Start("N2O4", {100, 0, 0, 0}));
  EXPECT_EQ(e.sim.TextVelocitats(), "v directa = — s⁻¹   v inversa = — s⁻¹");
  for (int k = 0; k < 40; ++k) e.Tick(kTick);
  const std::optional<VelocitatsReaccio::Velocitats> v = e.sim.Velocitats();
  ASSERT_TRUE(v.has_value());
  EXPECT_GT(v->directa, 0);
  EXPECT_EQ(e.sim.TextVelocitats(),
            "v directa = " + NombreCatala(v->directa) + " s⁻¹   v inversa = " + NombreCatala(v->inversa) + " s⁻¹");
  e.sim.TornaATipus();
  EXPECT_EQ(e.sim.TextVelocitats(), "");
}

// The same atoms from either side: N2O4 at the smallest constant item (K_c = 0,4) in a box
// compressed to a quarter, where the mass action gives a handful of NO2 (2,23 at 64 particles,
// 3,48 at 100). Started from N2O4 alone the box used to stay without NO2 for good, the first
// event (2 N2O4 -> 4 NO2) landing past K; from the NO2 side it settled on a few NO2.
TEST(SmallCounts, EitherSideWithTheSameAtomsSettlesOnTheSameMean) {
  struct Case {
    int particles;
    double massAction;   // NO2 particles
  };
  for (const Case c : {Case{64, 2.23}, Case{100, 3.48}}) {
    SCOPED_TRACE(c.particles);
    std::array<double, 2> mitjanes{};
    for (const bool desDelNO2 : {false, true}) {
      Experiment e(11);
      ASSERT_TRUE(e.Start("N2O4", {"100", ""}, c.particles));
      e.sim.TriaConstant(ItemK::K001);
      if (desDelNO2) {
        // Every N2O4 swapped for two NO2, before anything reacts.
        ASSERT_EQ(e.sim.CanviQuantitat(B, 2 * c.particles), Simulation::Quantitat::Fet);
        ASSERT_EQ(e.sim.CanviQuantitat(A, -c.particles), Simulation::Quantitat::Fet);
      }
      e.sim.CanviVolum(0.25);
      for (int k = 0; k < 64 * 60; ++k) e.Tick(kTick);
      long long suma = 0;
      constexpr int kTicks = 64 * 120;
      for (int k = 0; k < kTicks; ++k) {
        e.Tick(kTick);
        suma += e.sim.Motor().Nombre(B);
        ASSERT_EQ(2 * e.sim.Motor().Nombre(A) + e.sim.Motor().Nombre(B), 2 * c.particles);
      }
      mitjanes[desDelNO2 ? 1 : 0] = double(suma) / kTicks;
    }
    EXPECT_NEAR(mitjanes[0], mitjanes[1], 1);
    EXPECT_GT(mitjanes[0], c.massAction / 2);
  }
}

}  // namespace
}  // namespace sarvel
