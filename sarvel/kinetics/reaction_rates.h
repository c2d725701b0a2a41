#pragma once
// The rates of the reaction a class reads: the forward and the backward reaction events per second
// of run time, counted over a window that slides with the run. It is handed each tick's run time
// and the events the tick had, in units of the equation (a double event counts two); it knows
// nothing of particles.
//
// The window is the last kFinestra seconds of run time (at least kTicksMinims ticks), or where
// that holds fewer than kEventsMinims events in both directions together, the last 4, 6, 8 or
// kFinestraMaxima seconds, the first that holds them. So at the slow end of the speed bar (about
// 9 ticks a second), or in a small box where a reaction event comes every second or so, it is
// longer and the rates do not jump between 0 and a few events over two seconds; where events are
// plenty it is two seconds. Its length is chosen in whole steps of kFinestra, never at an event,
// so it does not start at an event and overstate the rate.
#include <cstddef>
#include <deque>
#include <optional>

namespace sarvel {

class VelocitatsReaccio {
 public:
  static constexpr double kFinestra = 2;          // s of run time
  static constexpr double kFinestraMaxima = 10;   // s of run time
  static constexpr int kTicksMinims = 64;
  static constexpr long long kEventsMinims = 20;

  struct Velocitats {
    double directa = 0, inversa = 0;   // events per second
  };

  // A new run: nothing counted; its first tick starts at run time `inici` (s).
  void Inicia(double inici = 0);
  // A tick that ended at run time `t` (s, not earlier than the last one) with `directes` forward
  // and `inverses` backward units of events.
  void Afegeix(double t, long long directes, long long inverses);
  // The rates over the window; none before a tick has taken any run time.
  std::optional<Velocitats> Ara() const;

 private:
  struct Tick {
    double inici = 0, fi = 0;   // s of run time
    long long directes = 0, inverses = 0;
  };
  std::deque<Tick> ticks_;      // the newest, back to kFinestraMaxima seconds
  double darrer_ = 0;           // run time the last tick ended at
};

}  // namespace sarvel
