/*
 * Counts timer ticks against real time. Inicia resets both the tick count and the run clock,
 * Segueix restarts them only when the interval changes, Deguts hands out the ticks due, at most an
 * event's worth, and SeguentTick moves the run clock on by whole periods.
 */
#include "sarvel/engine/pace.h"

#include <algorithm>
#include <cmath>

#include "sarvel/engine/timer_period.h"

namespace sarvel {

void Ritme::Inicia(double araS, int intervalMs, double rellotgeS) {
  inici_ = araS;
  fets_ = 0;
  interval_ = intervalMs;
  periode_ = PeriodeRellotgeMs(std::max(intervalMs, 1));
  origen_ = rellotgeS;
  tickats_ = 0;
}

bool Ritme::Segueix(double araS, int intervalMs, double rellotgeS) {
  if (intervalMs == interval_) return false;
  Inicia(araS, intervalMs, rellotgeS);
  return true;
}

int Ritme::Deguts(double araS) {
  const double transcorregut = (araS - inici_) * 1000;   // ms
  // Adding half a period rounds to the nearest tick. For example, with a 10 ms period, 14 ms
  // elapsed gives floor(19/10) = 1 tick and 15 ms gives 2.
  const auto deguts = static_cast<long long>(std::floor((transcorregut + periode_ / 2) / periode_));
  const int ara = static_cast<int>(std::clamp<long long>(deguts - fets_, 0, kMaxTicksPerEvent));
  // Too far behind: the ticks past an event's worth are let go.
  fets_ = deguts - fets_ > kMaxTicksPerEvent ? deguts : fets_ + ara;
  return ara;
}

double Ritme::SeguentTick() {
  ++tickats_;
  return origen_ + static_cast<double>(tickats_) * (periode_ / 1000.0);
}

}  // namespace sarvel
