/*
 * Checks three helpers against worked values: Round rounds halves to the even neighbour and keeps
 * the sign of zero, and Int floors. ManualClock moves only through Advance and Set and does not
 * wrap at a day's end, while SystemClock reads local seconds since midnight and never goes back.
 * RandomSource yields floats in [0, 1) in steps of 2^-24, and its sequence is fixed by its salt
 * alone or, after ReseedFromClock, by the salt and the clock value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/clock.h"
#include "common/random_source.h"
#include "common/rounding.h"

namespace {

// ---- Rounding ----

TEST(RoundingTest, RoundHalvesToEven) {
  // Halves go to the even neighbour (40.5 gives 40, 41.5 gives 42, -2.5 gives -2), and other
  // values go to the nearest one.
  const std::pair<double, double> cases[] = {
      {40.5, 40}, {41.5, 42}, {2.5, 2}, {3.5, 4}, {2.6, 3}, {2.4, 2}, {-1.5, -2}, {-2.5, -2}, {-0.5, -0.0}, {7, 7},
  };
  for (const auto& [x, expected] : cases) {
    const double r = common::Round(x);
    EXPECT_EQ(r, expected) << "Round(" << x << ")";
    // EXPECT_EQ holds -0.0 equal to 0.0, so the sign is compared on its own; this is what pins
    // Round(-0.5) to -0.0.
    EXPECT_EQ(std::signbit(r), std::signbit(expected)) << "Round(" << x << ")";
  }
}

TEST(RoundingTest, IntIsFloor) {
  // Int is a floor toward negative infinity, not a truncation: -0.5 gives -1, and so does -0.0001.
  const std::pair<double, double> cases[] = {
      {-0.5, -1}, {2.99, 2}, {-2.0, -2}, {3.0, 3}, {-0.0001, -1}, {0.9999, 0},
  };
  for (const auto& [x, expected] : cases) EXPECT_EQ(common::Int(x), expected) << "Int(" << x << ")";
}

// ---- Clocks ----

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
  common::ManualClock clock(100.0);
  EXPECT_EQ(clock.Now(), 100.0);
  clock.Advance(0.25);
  clock.Advance(0.25);
  EXPECT_EQ(clock.Now(), 100.5);
  clock.Set(86399.0);
  clock.Advance(2.0);
  EXPECT_EQ(clock.Now(), 86401.0);  // passes midnight without wrapping
  // Reading through the base reference shows that Now is the same virtual reading as on
  // ManualClock.
  const common::Clock& asBase = clock;
  EXPECT_EQ(asBase.Now(), 86401.0);
}

TEST(ClockTest, SystemClockNeverGoesBack) {
  const common::SystemClock clock;
  const double first = clock.Now();
  EXPECT_GE(first, 0.0);
  // The first reading must lie within one day's seconds.
  EXPECT_LT(first, 86401.0);
  double previous = first;
  // Each of 100000 readings must be at least the one before, and the last must exceed the first,
  // so the clock also moves during the loop.
  for (int i = 0; i < 100000; ++i) {
    const double now = clock.Now();
    ASSERT_GE(now, previous);
    previous = now;
  }
  EXPECT_GT(previous, first);
}

// The start reading is local time, not UTC: under a zone 5 h 30 min east of UTC the clock reads
// the UTC seconds of the day shifted by that much.
TEST(ClockTest, SystemClockStartsAtLocalSecondsSinceMidnight) {
  const char* oldTz = std::getenv("TZ");
  // The old value is copied into a std::string because setenv may invalidate the pointer getenv
  // returned.
  const std::optional<std::string> saved = oldTz ? std::optional<std::string>(oldTz) : std::nullopt;
  setenv("TZ", "EQT-05:30", 1);
  // tzset makes the C library read TZ again, so the clock built next sees the new zone.
  tzset();

  const std::time_t before = std::time(nullptr);
  const common::SystemClock clock;
  const double reading = clock.Now();

  if (saved) setenv("TZ", saved->c_str(), 1); else unsetenv("TZ");
  tzset();

  // Shifts UTC by 5 h 30 min, that is 19800 s, and keeps the seconds of the day: a UTC second of
  // 80000 gives (80000 + 19800) % 86400 = 13400.
  const double expected = static_cast<double>((before + 5 * 3600 + 30 * 60) % 86400);
  double diff = std::fmod(reading - expected + 86400.0, 86400.0);  // in [0, 86400)
  // Folds diff into (-43200, 43200] so that midnight falling between the two readings is no error:
  // expected 86399.5 with reading 0.3 gives a diff of 0.8.
  if (diff > 43200.0) diff -= 86400.0;
  EXPECT_GE(diff, -0.001) << "reading " << reading << " expected about " << expected;
  // The reading may be at most a millisecond before the expected one and less than 2 s after it.
  EXPECT_LT(diff, 2.0) << "reading " << reading << " expected about " << expected;
}

// ---- Random source ----

std::vector<float> Draw(common::RandomSource& r, int n) {
  std::vector<float> v(static_cast<std::size_t>(n));
  for (auto& x : v) x = r.Next();
  return v;
}

TEST(RandomSourceTest, UniformIn24BitStepsBelowOne) {
  common::RandomSource r(0x1234'5678'9ABC'DEF0ull);
  double sum = 0;
  float lowest = 1, highest = 0;
  for (int i = 0; i < 100000; ++i) {
    const float x = r.Next();
    ASSERT_GE(x, 0.0f);
    ASSERT_LT(x, 1.0f);
    const float scaled = x * 16777216.0f;  // exact: 24 random bits
    ASSERT_EQ(scaled, std::floor(scaled)) << x;
    sum += x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
  // Across 100000 draws the lowest and highest values must come near both ends of [0, 1).
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
}

TEST(RandomSourceTest, SaltFixesTheSequence) {
  common::RandomSource a(42), b(42), c(43);
  // Salt returns the value given to the constructor.
  EXPECT_EQ(a.Salt(), 42u);
  const auto seqA = Draw(a, 64);
  EXPECT_EQ(seqA, Draw(b, 64));
  EXPECT_NE(seqA, Draw(c, 64));
}

TEST(RandomSourceTest, FreshSaltsDiffer) {
  const auto s1 = common::RandomSource::FreshSalt();
  const auto s2 = common::RandomSource::FreshSalt();
  EXPECT_NE(s1, s2);
  // Default-constructed sources take fresh salts, so their first eight draws differ.
  common::RandomSource a, b;
  EXPECT_NE(Draw(a, 8), Draw(b, 8));
}

TEST(RandomSourceTest, ReseedFromClockDependsOnSaltAndClockOnly) {
  common::RandomSource a(7), b(7), otherSalt(8);
  Draw(a, 1000);  // a is further along; reseeding must start afresh
  a.ReseedFromClock(36000.5);
  b.ReseedFromClock(36000.5);
  otherSalt.ReseedFromClock(36000.5);
  const auto seqA = Draw(a, 64);
  EXPECT_EQ(seqA, Draw(b, 64));
  EXPECT_NE(seqA, Draw(otherSalt, 64));

  // Reseeding differs from the construction seed.
  common::RandomSource fresh(7);
  EXPECT_NE(seqA, Draw(fresh, 64));

  // Clock values that differ, even below float precision, give different sequences.
  const double times[] = {36000.5, 36000.75, 0.0, 86400.0, 36000.5 + 1e-6};
  std::vector<std::vector<float>> seqs;
  for (double t : times) {
    common::RandomSource r(7);
    r.ReseedFromClock(t);
    seqs.push_back(Draw(r, 64));
  }
  // Every pair of the five sequences, ten in all, must differ.
  for (std::size_t i = 0; i < seqs.size(); ++i)
    for (std::size_t j = i + 1; j < seqs.size(); ++j)
      EXPECT_NE(seqs[i], seqs[j]) << "clock " << times[i] << " vs " << times[j];
}

}  // namespace
