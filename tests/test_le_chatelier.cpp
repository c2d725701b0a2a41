// Le Châtelier's principle in runs of the ten real reactions. Each run starts near its equilibrium,
// settles, is disturbed once (volume, temperature or an amount) and settles again; the mean
// product count over a window before and a window after says where the equilibrium moved. The
// direction must be the one the signs of Δn and ΔH° predict, and afterwards the quotient of
// concentrations Q_c must be back at the constant K_c(T) the rule uses.
//
// 225 particles of diameter 1.5 with the middle constant item: every species of every reaction
// keeps nearly 30 particles or more through each disturbance below, and the larger particles meet
// often enough for each run to settle within the times below.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "experiment.h"
#include "sarvel/reactions/temperature.h"

namespace sarvel {
namespace {

enum class Disturbance { Compress, Expand, Heat, Cool, AddReactant, AddProduct, RemoveReactant, RemoveProduct };

constexpr std::array<Disturbance, 8> kDisturbances = {
    Disturbance::Compress,    Disturbance::Expand,     Disturbance::Heat,           Disturbance::Cool,
    Disturbance::AddReactant, Disturbance::AddProduct, Disturbance::RemoveReactant, Disturbance::RemoveProduct};

const char* Name(Disturbance d) {
  static constexpr const char* kNames[] = {"compress",     "expand",      "heat",            "cool",
                                           "add reactant", "add product", "remove reactant", "remove product"};
  return kNames[static_cast<int>(d)];
}

struct Reaction {
  const char* code;
  std::array<int, 4> percent;   // molar %, near the equilibrium of the middle constant item
  Especie product;              // the species whose count is watched
  int deltaN;                   // gas particles made minus used by the forward reaction
  int enthalpySign;             // +1 endothermic, -1 exothermic
  double stepK;                 // heating and cooling step, kelvin
};

// Each temperature step changes K_c about fourfold. A fixed 50 K would change the constant of
// H2 + F2 by a factor of 10^13 and empty one side of the box; H2 + I2 needs 150 K to heat and
// cools to the 200 K floor.
constexpr Reaction kReactions[] = {
    {"N2O4", {55, 45, 0, 0}, B, +1, +1, 20},    {"PCl3Cl2", {38, 38, 24, 0}, C, -1, -1, 12},
    {"SO2Cl2", {38, 38, 24, 0}, C, -1, -1, 15}, {"N2O2", {33, 33, 34, 0}, C, 0, +1, 6},
    {"H2F2", {33, 33, 34, 0}, C, 0, -1, 2},     {"H2Cl2", {33, 33, 34, 0}, C, 0, -1, 6},
    {"H2Br2", {33, 33, 34, 0}, C, 0, -1, 10},   {"H2I2", {33, 33, 34, 0}, C, 0, -1, 150},
    {"COH2O", {25, 25, 25, 25}, C, 0, -1, 25},  {"CONO2", {25, 25, 25, 25}, C, 0, -1, 5},
};

constexpr int kParticles = 225;
constexpr int kAmount = 30;         // particles added or removed
constexpr double kSettle = 10;      // s from the start to the first window
constexpr double kResettle = 20;    // s from the disturbance to the second window
constexpr double kWindow = 5;       // s of each window
// Window means of an undisturbed equilibrium differ by about one particle; the smallest shift
// expected here is about six.
constexpr double kMargin = 3;
// The rule keeps Q_c within one event of K_c, and from 20 particles up one event moves Q_c by
// less than 25%. Applying V^(−Δn) in the rule but not in Q_c (or the other way round) would put it
// a factor 2 off, half of that exponent a factor 1.41.
constexpr int kFew = 20;
constexpr double kQuotientFactor = 1.3;

// +1 forwards (the product count grows), -1 backwards, 0 no shift.
int Predicted(const Reaction& r, Disturbance d) {
  const int towardFewerParticles = r.deltaN > 0 ? -1 : r.deltaN < 0 ? 1 : 0;
  switch (d) {
    case Disturbance::Compress: return towardFewerParticles;
    case Disturbance::Expand: return -towardFewerParticles;
    case Disturbance::Heat: return r.enthalpySign;
    case Disturbance::Cool: return -r.enthalpySign;
    case Disturbance::AddReactant:
    case Disturbance::RemoveProduct: return 1;
    case Disturbance::AddProduct:
    case Disturbance::RemoveReactant: return -1;
  }
  return 0;
}

struct Window {
  double product = 0;          // mean product count
  double quotientRatio = 0;    // median of Q_c / K_c
  int fewest = INT_MAX;        // smallest count of any species
};

Window Watch(Experiment& e, Especie product) {
  const MotorParticules& m = e.sim.Motor();
  Window w;
  std::vector<double> ratios;
  const int ticks = static_cast<int>(kWindow / 0.05 + 0.5);
  for (int k = 0; k < ticks; ++k) {
    e.Tick();
    w.product += m.Nombre(product);
    for (int s = 0; s < e.sim.EspeciesActuals(); ++s) w.fewest = std::min(w.fewest, m.Nombre(static_cast<Especie>(s)));
    ratios.push_back(e.sim.QuocientMostrat().value_or(0) / m.Regla().ConstantK);
  }
  w.product /= ticks;
  std::nth_element(ratios.begin(), ratios.begin() + ticks / 2, ratios.end());
  w.quotientRatio = ratios[static_cast<std::size_t>(ticks / 2)];
  return w;
}

void Disturb(Simulation& sim, const Reaction& r, Disturbance d) {
  const auto amount = [&](Especie e, int n) { ASSERT_EQ(sim.CanviQuantitat(e, n), Simulation::Quantitat::Fet); };
  switch (d) {
    case Disturbance::Compress: sim.CanviVolum(0.5); break;
    case Disturbance::Expand: sim.CanviVolum(2); break;
    case Disturbance::Heat: sim.CanviTemperatura(kTemperaturaInicial + r.stepK); break;
    case Disturbance::Cool: sim.CanviTemperatura(std::max(kTemperaturaMinima, kTemperaturaInicial - r.stepK)); break;
    case Disturbance::AddReactant: amount(A, kAmount); break;
    case Disturbance::AddProduct: amount(r.product, kAmount); break;
    case Disturbance::RemoveReactant: amount(A, -kAmount); break;
    case Disturbance::RemoveProduct: amount(r.product, -kAmount); break;
  }
}

struct Episode {
  double reference = 0;   // mean product before, plus what the disturbance itself added or took
  Window after;
};

Episode Observe(const Reaction& r, Disturbance d, std::uint64_t seed) {
  Experiment e(seed);
  std::vector<std::string> boxes;
  for (int p : r.percent) boxes.push_back(p > 0 ? std::to_string(p) : std::string());
  EXPECT_TRUE(e.Start(r.code, boxes, kParticles, /*diameter15=*/true));
  e.sim.TriaConstant(ItemK::K1);
  e.Run(kSettle);
  const Window before = Watch(e, r.product);
  const int counted = e.sim.Motor().Nombre(r.product);
  Disturb(e.sim, r, d);
  Episode ep;
  ep.reference = before.product + (e.sim.Motor().Nombre(r.product) - counted);
  e.Run(kResettle);
  ep.after = Watch(e, r.product);
  return ep;
}

void PrintTo(const Reaction& r, std::ostream* os) { *os << r.code; }

class LeChatelier : public testing::TestWithParam<Reaction> {};

// Every disturbance moves the product count the predicted way by more than the margin, for each
// seed; a change of volume moves nothing where the forward reaction keeps the particle number.
TEST_P(LeChatelier, ShiftsTheWayThePrinciplePredicts) {
  const Reaction& r = GetParam();
  for (const Disturbance d : kDisturbances) {
    const int predicted = Predicted(r, d);
    for (const std::uint64_t seed : {1, 2, 3}) {
      const Episode ep = Observe(r, d, seed);
      const double shift = ep.after.product - ep.reference;
      SCOPED_TRACE(testing::Message() << Name(d) << ", seed " << seed << ", product " << ep.reference << " -> "
                                      << ep.after.product);
      if (predicted == 0) {
        EXPECT_LE(std::abs(shift), kMargin);
      } else {
        EXPECT_GE(predicted * shift, kMargin);
      }
    }
  }
}

// Once the run has settled again after any disturbance, Q_c = Q_n · V^(−Δn) sits at the K_c the
// rule uses at the present temperature.
TEST_P(LeChatelier, QuotientReturnsToTheConstant) {
  const Reaction& r = GetParam();
  for (const Disturbance d : kDisturbances) {
    const Episode ep = Observe(r, d, 1);
    SCOPED_TRACE(Name(d));
    EXPECT_GE(ep.after.fewest, kFew);
    if (ep.after.fewest < kFew) continue;
    EXPECT_LT(std::abs(std::log(ep.after.quotientRatio)), std::log(kQuotientFactor))
        << "median Q_c / K_c = " << ep.after.quotientRatio;
  }
}

INSTANTIATE_TEST_SUITE_P(RealReactions, LeChatelier, testing::ValuesIn(kReactions),
                         [](const testing::TestParamInfo<Reaction>& info) { return std::string(info.param.code); });

}  // namespace
}  // namespace sarvel
