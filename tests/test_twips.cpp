// Twips to pixels, the one conversion both programs lay their windows out with: whole pixels
// rounded to the nearest with halves away from zero, at any layout scale; fractional pixels for
// painting.
#include "common/twips.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Case {
  double twips, scale;
  int px;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.twips << " twips at scale " << c.scale; }

class TwipsToPx : public ::testing::TestWithParam<Case> {};

TEST_P(TwipsToPx, RoundsToTheNearestPixelWithHalvesAwayFromZero) {
  EXPECT_EQ(common::TwipsToPx(GetParam().twips, GetParam().scale), GetParam().px);
}

INSTANTIATE_TEST_SUITE_P(Lengths, TwipsToPx,
                         ::testing::Values(Case{15, 1, 1}, Case{7.5, 1, 1}, Case{7.4, 1, 0}, Case{22.5, 1, 2},
                                           Case{-7.5, 1, -1}, Case{-7.4, 1, 0}, Case{-22.5, 1, -2},
                                           Case{768, 1, 51}, Case{8000, 1, 533}, Case{400, 1, 27},
                                           Case{400, 1.125, 30}, Case{400, 0.78125, 21}, Case{15, 0.5, 1},
                                           Case{14600, 1.5, 1460}));

TEST(TwipsToPxF, KeepsTheFractionAndTheScale) {
  EXPECT_DOUBLE_EQ(common::TwipsToPxF(10.0), 2.0 / 3.0);
  EXPECT_DOUBLE_EQ(common::TwipsToPxF(10.0, 1.5), 1.0);
  EXPECT_DOUBLE_EQ(common::PxToTwips(common::TwipsToPxF(1234.0)), 1234.0);
}

}  // namespace
