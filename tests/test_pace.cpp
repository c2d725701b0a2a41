// The simulation timer's pace: the ticks a timer event runs for the real time elapsed, and the run
// clock that the ticks drive.
#include <gtest/gtest.h>

#include <vector>

#include "sarvel/engine/pace.h"
#include "sarvel/engine/timer_period.h"

namespace sarvel {
namespace {

constexpr double kInici = 3600;   // s, the real time the pace starts at

TEST(Pace, TicksDueForTheTimeElapsed) {
  struct Case {
    int interval;                    // ms
    std::vector<double> transcorregut;  // ms since the start, one timer event each
    std::vector<int> deguts;          // ticks each event runs
  };
  const Case cases[] = {
      // 15.625 ms: due once half a period has passed; a late event runs the ticks it missed.
      {1, {0, 7.8, 7.82, 100, 101}, {0, 0, 1, 5, 0}},
      // Far behind: an event's worth runs, the rest is let go, and the pace goes on from there.
      {1, {1000, 1015.7, 1016}, {25, 1, 0}},
      {16, {20, 31.25, 500}, {1, 0, 15}},
      {50, {31.2, 31.3, 1000}, {0, 1, 15}},
      {100, {54.6, 54.7, 1000, 1100}, {0, 1, 8, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    Ritme r;
    r.Inicia(kInici, c.interval);
    EXPECT_EQ(r.PeriodeMs(), PeriodeRellotgeMs(c.interval));
    std::vector<int> deguts;
    for (double t : c.transcorregut) deguts.push_back(r.Deguts(kInici + t / 1000));
    EXPECT_EQ(deguts, c.deguts);
  }
}

TEST(Pace, TheSameIntervalKeepsThePaceAndANewOneStartsItAgain) {
  Ritme r;
  r.Inicia(kInici, 50);
  EXPECT_EQ(r.Deguts(kInici + 0.1), 2);
  EXPECT_FALSE(r.Segueix(kInici + 0.1, 50));
  EXPECT_EQ(r.Deguts(kInici + 0.2), 1);
  EXPECT_TRUE(r.Segueix(kInici + 0.2, 1));
  EXPECT_EQ(r.IntervalMs(), 1);
  EXPECT_EQ(r.Deguts(kInici + 0.2), 0);
  EXPECT_EQ(r.Deguts(kInici + 0.25), 3);
}

TEST(Pace, TheRunClockMovesByThePeriodForEveryTickRun) {
  for (int interval : {1, 16, 50, 100}) {
    SCOPED_TRACE(interval);
    const double periode = PeriodeRellotgeMs(interval) / 1000.0;   // s
    Ritme r;
    r.Inicia(kInici, interval, 3600);
    // The ticks let go by a late event do not move it: only those run do.
    r.Deguts(kInici + 5);
    for (long long n = 1; n <= 1000; ++n) {
      // Tick n stands where a run of n ticks from 3600 s stands, to the bit.
      ASSERT_EQ(r.SeguentTick(), 3600 + n * periode) << n;
    }
  }
}

}  // namespace
}  // namespace sarvel
