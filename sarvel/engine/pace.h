#pragma once
// The simulation timer's pace: how many ticks a timer event runs, and where a run clock driven by
// the ticks stands. A timer event can come late (an event loop wakes to the millisecond, painting
// takes its turn, a browser draws at its own frame rate); the ticks that fell due meanwhile run
// then, up to an event's worth, so the program keeps the pace the timer's period sets
// (PeriodeRellotgeMs) without running ahead of it. One that fell far behind (a hidden browser tab,
// a machine under load) lets the missed ticks go instead of racing to catch up.

namespace sarvel {

class Ritme {
 public:
  // The most ticks one timer event runs: an event of 1/20 s at the fastest pace.
  static constexpr int kMaxTicksPerEvent = 25;

  // Starts counting ticks from the real time `araS` (seconds) at the period of `intervalMs`;
  // the run clock driven by the pace stands at `rellotgeS` (seconds) before its first tick.
  void Inicia(double araS, int intervalMs, double rellotgeS = 0);
  // The same pace goes on while the interval stays; a new one starts it again from now. True
  // when it started again.
  bool Segueix(double araS, int intervalMs, double rellotgeS = 0);

  // The ticks due at the real time `araS` (seconds), counted as run: a tick is due once half its
  // period has passed, so that an event a little early still ticks.
  int Deguts(double araS);

  // The run clock (seconds) for the next tick: one period further for every tick, the clock at the
  // start plus ticks × period, whatever the real time the ticks ran at.
  double SeguentTick();

  int IntervalMs() const { return interval_; }
  double PeriodeMs() const { return periode_; }

 private:
  double inici_ = 0;       // real time the pace started, s
  long long fets_ = 0;     // ticks counted since then (the missed ones included)
  double periode_ = 1;     // ms
  int interval_ = -1;      // ms; -1 before the pace first starts
  double origen_ = 0;      // the run clock at the start, s
  long long tickats_ = 0;  // ticks the run clock went through since then
};

}  // namespace sarvel
