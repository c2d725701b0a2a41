// The dynamic model: every contact of reactants or of products reacts with a
// probability of its own, so both reactions happen from the start, and the
// counts settle on the canonical distribution of the reaction's extent, P(ξ) ∝
// L^ξ / ∏ nᵢ!, whatever the radii, speeds, particle number and volume; barriers
// make heating and the catalyst speed it up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "experiment.h"
#include "sarvel/engine/contact_probability.h"

namespace sarvel {
namespace {

constexpr double kTick = 0.015625;  // s: 64 ticks a second

// The exact mean and standard deviation of each species' count over the
// canonical distribution of the extent, from the counts `n0` and the threshold
// on counts `l`.
struct Canonica {
  std::array<double, 4> mitjana{}, sd{};
};

Canonica Exacta(Tipus tipus, const std::array<int, 4>& n0, double l) {
  const std::array<int, 4> nu = Estequiometria(tipus);
  std::vector<std::pair<double, std::array<int, 4>>> estats;
  for (int xi = -1000; xi <= 1000; ++xi) {
    std::array<int, 4> n{};
    bool valid = true;
    for (std::size_t k = 0; k < 4; ++k) {
      n[k] = n0[k] + xi * nu[k];
      valid = valid && n[k] >= 0;
    }
    if (!valid) continue;
    double lw = xi * std::log(l);
    for (int x : n) lw -= std::lgamma(x + 1.0);
    estats.emplace_back(lw, n);
  }
  double maxim = -HUGE_VAL;
  for (const auto& e : estats) maxim = std::max(maxim, e.first);
  Canonica c;
  double z = 0;
  for (const auto& [lw, n] : estats) {
    const double w = std::exp(lw - maxim);
    z += w;
    for (std::size_t k = 0; k < 4; ++k) c.mitjana[k] += w * n[k];
  }
  for (double& m : c.mitjana) m /= z;
  for (const auto& [lw, n] : estats) {
    const double w = std::exp(lw - maxim);
    for (std::size_t k = 0; k < 4; ++k) c.sd[k] += w * (n[k] - c.mitjana[k]) * (n[k] - c.mitjana[k]);
  }
  for (double& s : c.sd) s = std::sqrt(s / z);
  return c;
}

struct Cas {
  const char* code;
  std::vector<std::string> percent;
  int particles;
  ItemK item;
  double volum;
  double kelvin;
};

// A dynamic run of `c`, with the catalyst (the same distribution, reached
// sooner).
struct RunDinamic {
  Experiment e{5};
  explicit RunDinamic(const Cas& c, bool catalitzador = true) {
    e.sim.TriaModel(Model::Dinamic);
    if (catalitzador) e.sim.CommutaCatalitzador();
    EXPECT_TRUE(e.Start(c.code, c.percent, c.particles));
    e.sim.TriaConstant(c.item);
    if (c.volum != 1) e.sim.CanviVolum(c.volum);
    if (c.kelvin != kTemperaturaInicial) e.sim.CanviTemperatura(c.kelvin);
  }
  void Ticks(int n) {
    for (int k = 0; k < n; ++k) e.Tick(kTick);
  }
};

const Cas kCasos[] = {
    {"N2O4", {"100", ""}, 81, ItemK::K1, 1, kTemperaturaInicial},
    {"A2B", {"", "100"}, 100, ItemK::K1, 2, kTemperaturaInicial},
    {"PCl3Cl2", {"50", "50", ""}, 81, ItemK::K1, 1, 348.15},
    {"SO2Cl2", {"40", "40", "20"}, 144, ItemK::K100, 1, kTemperaturaInicial},
    {"H2I2", {"50", "50", ""}, 100, ItemK::K1, 2, kTemperaturaInicial},
    {"ABCD", {"25", "25", "25", "25"}, 121, ItemK::K100, 1, kTemperaturaInicial},
    {"COH2O", {"50", "50", "", ""}, 81, ItemK::K1, 1, 500},
    {"ABC", {"", "", "100"}, 81, ItemK::K1, 1, kTemperaturaInicial},
};

class Canonic : public testing::TestWithParam<Cas> {};

TEST_P(Canonic, SettlesOnTheCanonicalMeanAndSpread) {
  {
    const Cas& c = GetParam();
    SCOPED_TRACE(testing::Message() << c.code << " " << c.particles << " V " << c.volum << " T " << c.kelvin);
    RunDinamic r(c);
    const MotorParticules& m = r.e.sim.Motor();
    const Tipus tipus = m.Regla().tipus;
    const std::array<int, 4> n0 = r.e.sim.ComptesEspecies();
    const Canonica can = Exacta(tipus, n0, m.LlindarComptes());
    r.Ticks(64 * 120);
    const int especies = NombreEspecies(tipus);
    std::array<double, 4> suma{}, suma2{};
    constexpr int kMostres = 64 * 900;
    for (int k = 0; k < kMostres; ++k) {
      r.Ticks(1);
      const std::array<int, 4> n = r.e.sim.ComptesEspecies();
      for (std::size_t s = 0; s < 4; ++s) {
        suma[s] += n[s];
        suma2[s] += double(n[s]) * n[s];
      }
    }
    for (int s = 0; s < especies; ++s) {
      const auto k = static_cast<std::size_t>(s);
      const double mitjana = suma[k] / kMostres;
      const double sd = std::sqrt(std::max(0.0, suma2[k] / kMostres - mitjana * mitjana));
      EXPECT_NEAR(mitjana, can.mitjana[k], 0.5 * can.sd[k] + 0.3) << "species " << s;
      EXPECT_NEAR(sd, can.sd[k], 0.3 * can.sd[k] + 0.2) << "species " << s;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DynamicModel, Canonic, testing::ValuesIn(kCasos), [](const testing::TestParamInfo<Cas>& i) {
  return std::string(i.param.code) + std::to_string(i.index);
});

// Both reactions from the start: backward events happen before Q first reaches
// K, and the direction reads "= equilibri" most of the time once settled.
TEST(DynamicModel, BackwardEventsHappenBeforeQReachesK) {
  RunDinamic r({"N2O4", {"100", ""}, 81, ItemK::K1, 1, kTemperaturaInicial}, false);
  const MotorParticules& m = r.e.sim.Motor();
  // Too few events yet to tell a direction from them: the counts are far from where the
  // equilibrium's distribution puts them (24 N2O4 to break up, give or take 3).
  const std::optional<ExtensioCanonica> e = ExtensioEquilibri(Tipus::A2B, {81, 0, 0, 0}, 40);
  ASSERT_TRUE(e.has_value());
  EXPECT_NEAR(2 * e->mitjana, Exacta(Tipus::A2B, {81, 0, 0, 0}, 40).mitjana[1], 1e-9);
  EXPECT_NEAR(2 * e->sd, Exacta(Tipus::A2B, {81, 0, 0, 0}, 40).sd[1], 1e-9);
  r.Ticks(32);
  EXPECT_EQ(r.e.sim.SentitActual(), Sentit::Directe);
  int tick = 0;
  for (; m.QuocientComptes() < m.LlindarComptes() && tick < 64 * 300; ++tick) r.Ticks(1);
  ASSERT_LT(tick, 64 * 300);
  EXPECT_GT(m.EventsInversos(), 0);
  EXPECT_GT(m.EventsDirectes(), m.EventsInversos());
  r.Ticks(64 * 60);
  int equilibri = 0;
  for (int k = 0; k < 64 * 60; ++k) {
    r.Ticks(1);
    equilibri += r.e.sim.SentitActual() == Sentit::Equilibri ? 1 : 0;
  }
  EXPECT_GT(equilibri, 64 * 60 * 8 / 10);
}

// The median time from 100 % N2O4 to nine tenths of the way to the settled
// mean, over seeds.
double Aproximacio(bool catalitzador, double kelvin, int objectiu) {
  std::vector<double> temps;
  for (std::uint64_t llavor = 1; llavor <= 7; ++llavor) {
    Experiment e(llavor);
    e.sim.TriaModel(Model::Dinamic);
    if (catalitzador) e.sim.CommutaCatalitzador();
    EXPECT_TRUE(e.Start("N2O4", {"100", ""}));
    if (kelvin != kTemperaturaInicial) e.sim.CanviTemperatura(kelvin);
    int tick = 0;
    for (; e.sim.Motor().Nombre(A) > objectiu && tick < 64 * 400; ++tick) e.Tick(kTick);
    temps.push_back(tick * kTick);
  }
  std::sort(temps.begin(), temps.end());
  return temps[temps.size() / 2];
}

TEST(DynamicModel, TheCatalystAndHeatingShortenTheApproach) {
  // 298,15 K: from 81 N2O4 to 59 (the mean is 57); 348,15 K: to 24 (the mean is
  // 17).
  const double sense = Aproximacio(false, kTemperaturaInicial, 59);
  const double amb = Aproximacio(true, kTemperaturaInicial, 59);
  const double calent = Aproximacio(false, 348.15, 24);
  EXPECT_LT(amb, sense / 2);
  EXPECT_LT(calent, sense);
  // The catalyst moves nothing: the settled mean with it is the canonical one
  // (tested above with it); without it, the same.
  RunDinamic r({"N2O4", {"100", ""}, 81, ItemK::K1, 1, kTemperaturaInicial}, false);
  const Canonica can = Exacta(Tipus::A2B, {81, 0, 0, 0}, 40);
  r.Ticks(64 * 200);
  double suma = 0;
  for (int k = 0; k < 64 * 900; ++k) {
    r.Ticks(1);
    suma += r.e.sim.Motor().Nombre(A);
  }
  EXPECT_NEAR(suma / (64 * 900), can.mitjana[0], 0.5 * can.sd[0] + 0.3);
}

// Maxwell–Boltzmann speeds for each species' molar mass: the root mean square
// speed goes as √(3RT/M), so in H2 + I2 ⇌ 2 HI hydrogen moves √(253,81 / 2,016)
// = 11,2 times as fast as iodine.
TEST(DynamicModel, SpeedsFollowTheMolarMass) {
  RunDinamic r({"H2I2", {"50", "50", ""}, 225, ItemK::K1, 1, kTemperaturaInicial}, false);
  const ParticleStore& s = r.e.sim.Motor().Store();
  auto rms = [&](Especie e) {
    double suma = 0;
    int n = 0;
    for (int i = 0; i < r.e.sim.Motor().FiSlots(); ++i) {
      const auto t = static_cast<std::size_t>(i);
      if (!r.e.sim.Motor().Viu(i) || s.Especies[t] != e) continue;
      suma += double(s.VelX[t]) * s.VelX[t] + double(s.VelY[t]) * s.VelY[t] + double(s.VelZ[t]) * s.VelZ[t];
      ++n;
    }
    return std::sqrt(suma / n);
  };
  const double h2 = rms(A), i2 = rms(B);
  EXPECT_NEAR(h2 / i2, std::sqrt(253.81 / 2.016), 0.12 * std::sqrt(253.81 / 2.016));
  // Each species' root mean square speed is √3 σ of its own.
  EXPECT_NEAR(h2, std::sqrt(3.0) * r.e.sim.Motor().SigmaVelocitat(A), 0.1 * h2);
  // Heating scales every speed by √(T / 298,15 K).
  r.e.sim.CanviTemperatura(596.3);
  EXPECT_NEAR(rms(B) / i2, std::sqrt(2.0), 1e-3);
}

// The probability that two particles touch is the integral of the centres'
// separation over the contact ball: in a box much larger than them, the ball's
// volume over the volume the centres can reach.
TEST(DynamicModel, TheContactProbabilityIsTheBallOverTheBox) {
  BoxGeometry caixa;
  caixa.AmpleCaixa = 100000;
  caixa.AltCaixa = 80000;
  caixa.FonsCaixa = 60000;
  const double r = 150;
  // The separation's density falls off linearly along each axis, by 3R/8 over
  // the box's side on average over the ball.
  const double gran =
      4.0 / 3 * 3.14159265358979 * std::pow(2 * r, 3) / ((100000 - 2 * r) * (80000 - 2 * r) * (60000 - 2 * r));
  double tall = 1;
  for (const double costat : {100000.0, 80000.0, 60000.0}) tall -= 3 * (2 * r) / 8 / (costat - 2 * r);
  EXPECT_NEAR(ProbabilitatContacte(caixa, r, r), gran * tall, 2e-4 * gran);
  // Near the walls a ball is cut: in a box ten diameters wide, less than that.
  caixa.AmpleCaixa = caixa.AltCaixa = caixa.FonsCaixa = 3000;
  const double petita = 4.0 / 3 * 3.14159265358979 * std::pow(2 * r, 3) / std::pow(3000 - 2 * r, 3);
  EXPECT_LT(ProbabilitatContacte(caixa, r, r), petita);
  EXPECT_GT(ProbabilitatContacte(caixa, r, r), 0.8 * petita);
}

}  // namespace
}  // namespace sarvel
