// The simulation timer's period: the system timer's step of 1/64 s.
#include <gtest/gtest.h>

#include "sarvel/engine/timer_period.h"

namespace sarvel {
namespace {

TEST(TimerPeriod, IntervalsFireAtTheNextStepOfTheSystemTimer) {
  struct Case {
    int interval;   // ms
    double period;  // ms
  };
  const Case cases[] = {{1, 15.625},  {10, 15.625}, {15, 15.625}, {16, 31.25},   {31, 31.25},
                        {32, 46.875}, {47, 62.5},   {50, 62.5},   {63, 78.125},  {100, 109.375}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    EXPECT_DOUBLE_EQ(PeriodeRellotgeMs(c.interval), c.period);
  }
  EXPECT_DOUBLE_EQ(TicksPerSegon(1), 64);
  EXPECT_DOUBLE_EQ(TicksPerSegon(50), 16);
  EXPECT_NEAR(TicksPerSegon(100), 9.14, 0.01);
  // Every interval's period is a whole number of steps, never shorter than asked.
  for (int v = 1; v <= 100; ++v) {
    const double p = PeriodeRellotgeMs(v);
    EXPECT_GE(p, v);
    EXPECT_LT(p - v, kPasRellotgeMs);
  }
}

}  // namespace
}  // namespace sarvel
