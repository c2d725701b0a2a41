// The stopwatch: displays, laps rounded to tenths, the roll-over after an hour.
#include <gtest/gtest.h>

#include "sarvel/kinetics/stopwatch.h"

namespace sarvel {
namespace {

// Runs the stopwatch's 100 ms timer from `start` for `seconds`.
void RunFor(Stopwatch& w, double start, double seconds) {
  // The tick count is seconds·10 rounded to the nearest whole, so 12.3 s gives 123 ticks, at
  // start+0.1 through start+12.3, each narrowed to float.
  for (int k = 1; k <= static_cast<int>(seconds * 10 + 0.5); ++k) w.Tick(static_cast<float>(start + k * 0.1));
}

TEST(Stopwatch, StartShowsZeroAndAStopLeavesTheLapInTenths) {
  Stopwatch w;
  w.ClickInici(1000);
  EXPECT_TRUE(w.enMarxa);
  EXPECT_EQ(w.lblMinuts, "0");
  EXPECT_EQ(w.lblSegons, "0");
  EXPECT_EQ(w.lblCent, "0");
  RunFor(w, 1000, 12.3);
  // One tick off the 100 ms grid, 12.34 s after start. After ticks the labels carry a sign place
  // (" 12", " 34"), unlike the bare "0" that a start shows.
  w.Tick(1012.34f);
  // A second ClickInici while the watch is running stops it.
  w.ClickInici(1012.4f);
  EXPECT_FALSE(w.enMarxa);
  EXPECT_FLOAT_EQ(w.TempsCrono, 12.3f);   // the elapsed time at the last tick, 12.34 s
  EXPECT_EQ(w.lblSegons, " 12");
  EXPECT_EQ(w.lblCent, " 34");
}

TEST(Stopwatch, HalfTenthsGoToTheEvenTenth) {
  Stopwatch w;
  w.ClickInici(0);
  w.Tick(0.25f);
  w.ClickInici(0.3f);
  EXPECT_FLOAT_EQ(w.TempsCrono, 0.2f);
}

TEST(Stopwatch, AStopBeforeTheFirstTickLeavesNoLap) {
  Stopwatch w;
  w.ClickInici(500);
  // Stopped 0.05 s after starting, with no Tick in between.
  w.ClickInici(500.05f);
  EXPECT_LE(w.TempsCrono, 0);
}

TEST(Stopwatch, MinutesAndSecondsAfterSixtySeconds) {
  Stopwatch w;
  w.ClickInici(1000);
  RunFor(w, 1000, 59.5);
  EXPECT_EQ(w.lblSegons, " 59");
  EXPECT_EQ(w.lblMinuts, " 0");
  // 59.5 + 0.6 = 60.1 s reads as one minute and zero seconds. The 65 s that follow reach 125.1 s,
  // shown as 2 and 5.
  RunFor(w, 1059.5, 0.6);
  EXPECT_EQ(w.lblMinuts, " 1");
  EXPECT_EQ(w.lblSegons, " 0");
  RunFor(w, 1060.1, 65);
  EXPECT_EQ(w.lblMinuts, " 2");
  EXPECT_EQ(w.lblSegons, " 5");
}

TEST(Stopwatch, StartsOverAfterAnHour) {
  Stopwatch w;
  w.ClickInici(0);
  RunFor(w, 0, 3599.9);
  EXPECT_EQ(w.lblMinuts, " 59");
  EXPECT_EQ(w.lblSegons, " 59");
  // 3599.9 + 0.2 = 3600.1 s rolls the minutes back to 0.
  RunFor(w, 3599.9, 0.2);
  EXPECT_EQ(w.lblMinuts, " 0");
  EXPECT_FLOAT_EQ(w.CronoMinuts, 0);
  RunFor(w, 3600.1, 2);
  EXPECT_EQ(w.lblSegons, " 2");
  w.ClickInici(3602.15f);
  // The lap is about 2 s rather than 3602, so after the roll-over it counts from the hour.
  EXPECT_NEAR(w.TempsCrono, 2, 0.11);
}

TEST(Stopwatch, CloseStopsAndZeroes) {
  Stopwatch w;
  w.ClickInici(10);
  RunFor(w, 10, 3);
  w.lblTempus = "Prenent dades...";
  w.Tanca();
  EXPECT_FALSE(w.enMarxa);
  EXPECT_EQ(w.lblTempus, "Tempus fugit");
  EXPECT_EQ(w.lblSegons, "0");
  EXPECT_FLOAT_EQ(w.CronoAra, 0);
  EXPECT_FLOAT_EQ(w.CronoInici, 0);
}

}  // namespace
}  // namespace sarvel
