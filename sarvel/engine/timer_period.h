#pragma once
// The simulation timer's period. The program was designed on a system timer that fires at most
// every 1/64 s (15.625 ms): a timer interval of v ms fires at the next multiple of that step, so
// every interval from 1 to 15 ms means 64 ticks a second, 50 ms means 16 and 100 ms about 8.5.
// The kinetic sampling intervals, the stopwatch and the teaching documents' times are made for
// this pace; the window and sarvel-cli both take it from here.

namespace sarvel {

// The system timer's step, milliseconds.
inline constexpr double kPasRellotgeMs = 15.625;

// The period (milliseconds) of a timer asked to fire every `intervalMs` ms (1 or more):
// ceil(intervalMs / 15.625) × 15.625.
constexpr double PeriodeRellotgeMs(int intervalMs) {
  // 15.625 = 125 / 8, so the step count is a whole-number division.
  const int passos = intervalMs <= 1 ? 1 : (intervalMs * 8 + 124) / 125;
  return passos * kPasRellotgeMs;
}

// Ticks a second at that period.
constexpr double TicksPerSegon(int intervalMs) { return 1000.0 / PeriodeRellotgeMs(intervalMs); }

}  // namespace sarvel
