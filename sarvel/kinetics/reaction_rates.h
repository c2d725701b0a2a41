#pragma once
// The rates of the reaction a class reads: the forward and the backward reaction events per second
// of run time, counted over a window that slides with the run. It is handed each tick's run time
// and the events the tick had, in units of the equation (a double event counts two); it knows
// nothing of particles.
//
// The window is the last kFinestra seconds of run time, or the last kTicksMinims ticks where
// those take longer: at the slow end of the speed bar (about 9 ticks a second) it is longer and
// holds as many ticks, so as many events, as two seconds at full pace. It is never stretched to
// gather events: a window reaching back before a change would mix the rates before and after it
// (the forward rate of the approach with the balanced rates once Q has reached K).
#include <cstddef>
#include <deque>
#include <optional>

namespace sarvel {

class VelocitatsReaccio {
 public:
  static constexpr double kFinestra = 2;   // s of run time
  static constexpr int kTicksMinims = 128;  // two seconds at 64 ticks a second

  struct Velocitats {
    double directa = 0, inversa = 0;   // events per second
  };

  // A new run: nothing counted; its first tick starts at run time `inici` (s).
  void Inicia(double inici = 0);
  // A tick that ended at run time `t` (s, not earlier than the last one) with `directes` forward
  // and `inverses` backward units of events.
  void Afegeix(double t, long long directes, long long inverses);
  // The rates over the window; none before the run has lasted a quarter of it.
  std::optional<Velocitats> Ara() const;
  // The forward and backward units of events in the window, and its ticks.
  long long Directes() const { return directes_; }
  long long Inverses() const { return inverses_; }
  std::size_t Ticks() const { return ticks_.size(); }

  // The events a direction can be told from: those of the window, or where it holds fewer than
  // kEventsSentit of them, of the newest stretch of ticks back to kFinestraSentit seconds that
  // holds them (a small box's reactions come about once a second: two seconds of them cannot
  // tell an approach from a balance).
  static constexpr long long kEventsSentit = 20;
  static constexpr double kFinestraSentit = 10;   // s of run time
  struct Unitats {
    long long directes = 0, inverses = 0;
  };
  Unitats PerAlSentit() const;

 private:
  struct Tick {
    double inici = 0;   // s of run time: where the tick started
    long long directes = 0, inverses = 0;
  };
  std::deque<Tick> ticks_;      // the window's
  std::deque<Tick> llargs_;     // back to kFinestraSentit seconds
  double darrer_ = 0;           // run time the last tick ended at
  long long directes_ = 0, inverses_ = 0;   // sums over ticks_
};

}  // namespace sarvel
