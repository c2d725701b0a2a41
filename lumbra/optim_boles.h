#pragma once
// The particle-number benchmark: a gas in a fixed box, invisible against the background, grows by
// ten particles while ten animation ticks still fit in the time budget; the count it reaches goes
// to the particle-number file. A step whose ten ticks did not fit is measured once more before the
// benchmark ends, so one late timer event (another program starting, the window system busy)
// does not end it. The window calls Comenca() once its first frame is on the screen and Timer()
// from its 50 ms timer.
#include <string>

#include "common/clock.h"
#include "common/random_source.h"
#include "lumbra/gas_box.h"

namespace lumbra {

class OptimBoles {
 public:
  OptimBoles(const common::Clock& clock, common::RandomSource& rnd);

  // Loading: the gas with 50 particles, the start time, the tick counter.
  void Carrega();
  // The clock starts again now, with the tick counter: the time before (the window being shown
  // and painted) is not measured.
  void Comenca();
  // One timer event: the measurement every ten ticks, then one tick of the gas. True from the
  // event that ends the benchmark on.
  bool Timer();
  // Cut short by the user: the benchmark ends now with the count it has reached.
  void Interromp() { acabat_ = true; }

  const GasBox& Gas() const { return gas_; }
  float TickBudget() const { return tickBudget_; }
  // The budget per tick in seconds, read from its text: what the particle-number file's first
  // line holds, also when a remembered count is written without measuring.
  static float LlegeixBudget();
  int Particules() const { return gas_.N; }
  // The count to use: the one reached, and never fewer than the 50 the gas starts with (also when
  // cut short before the gas was loaded).
  int Resultat() const { return gas_.N < kInicial ? kInicial : gas_.N; }
  static constexpr int kInicial = 50;
  int Quadrats() const { return quadrats_; }   // squares of the progress line
  bool Acabat() const { return acabat_; }
  std::string Progres() const;                 // the squares, "■" each

 private:
  const common::Clock& clock_;
  GasBox gas_;
  float tickBudget_;
  int ticks_ = 0;
  float inici_ = 0;
  int quadrats_ = 1;
  bool repetit_ = false;   // the present step did not fit once and is being measured again
  bool acabat_ = false;
};

}  // namespace lumbra
