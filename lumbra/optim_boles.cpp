/*
 * Grows a Benchmark gas in steps: Carrega sets up a 6000-twip box with 50 particles and starts the
 * clock, and each Timer call, every ten ticks, compares the time those ticks took with ten budgets
 * to grow the gas, measure again or finish.
 */
#include "lumbra/optim_boles.h"

#include <charconv>
#include <string_view>

namespace lumbra {

namespace {
// The budget is held as text and read when the window loads.
constexpr std::string_view kTickBudget = "0.07";
}  // namespace

float OptimBoles::LlegeixBudget() {
  float v = 0;
  std::from_chars(kTickBudget.data(), kTickBudget.data() + kTickBudget.size(), v);
  return v;
}

OptimBoles::OptimBoles(const common::Clock& clock, common::RandomSource& rnd)
    : clock_(clock), gas_(GasBox::Tipus::Benchmark, clock, rnd), tickBudget_(LlegeixBudget()) {}

void OptimBoles::Carrega() {
  gas_.Configura(6000, 6000, 6000, 256, 1500, 1500, 0, 0, 0);
  gas_.Create(kInicial);
  Comenca();
}

void OptimBoles::Comenca() {
  inici_ = static_cast<float>(clock_.Now());
  ticks_ = 0;
}

bool OptimBoles::Timer() {
  if (!acabat_ && ticks_ == 10) {
    const float transcorregut = static_cast<float>(clock_.Now()) - inici_;
    const float limit = 10 * tickBudget_;
    // Example: a budget of 0.07 gives a 0.7 s limit; if 50 particles take 0.6 s, the gas grows to
    // 60. N <= 390 keeps N + 10 within kMaxim.
    if (limit >= transcorregut && gas_.N <= 390) {
      ++quadrats_;
      repetit_ = false;
      gas_.Create(gas_.N + 10);
      Comenca();
    } else if (limit < transcorregut && !repetit_) {
      repetit_ = true;
      Comenca();
    } else {
      acabat_ = true;
    }
  }
  gas_.Tick();
  ++ticks_;
  return acabat_;
}

std::string OptimBoles::Progres() const {
  std::string s;
  for (int k = 0; k < quadrats_; ++k) s += "\u25A0";
  return s;
}

}  // namespace lumbra
