/*
 * Checks, over a table of widths in twips, the screen scale that ProfileForWidth picks, and that
 * PantallaEscalada is set exactly when that scale is not 1. The cases mark the boundaries: 14000
 * to 16000 inclusive give 1, anything above 16000 (even 16000.5) gives 1.125, and anything below
 * 14000 (even 13999.5) gives 0.78125.
 */
#include "common/screen_profile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ProfileCase {
  double width;
  float scale;
};

void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.width << " twips -> " << c.scale; }

class ScreenProfileTest : public testing::TestWithParam<ProfileCase> {};

TEST_P(ScreenProfileTest, ScaleFromWidth) {
  const auto [width, scale] = GetParam();
  const common::ScreenProfile p = common::ProfileForWidth(width);
  EXPECT_EQ(p.EscalaPantalla, scale);
  EXPECT_EQ(p.PantallaEscalada, scale != 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Widths, ScreenProfileTest,
                         testing::Values(ProfileCase{15000, 1.0f}, ProfileCase{15360, 1.0f},
                                         ProfileCase{14000, 1.0f}, ProfileCase{16000, 1.0f},
                                         ProfileCase{16000.5, 1.125f}, ProfileCase{16001, 1.125f},
                                         ProfileCase{17280, 1.125f}, ProfileCase{28800, 1.125f},
                                         ProfileCase{13999, 0.78125f}, ProfileCase{13999.5, 0.78125f},
                                         ProfileCase{12000, 0.78125f}, ProfileCase{0, 0.78125f}),
                         [](const testing::TestParamInfo<ProfileCase>& info) {
                           const auto whole = static_cast<long>(info.param.width);
                           // Names each case by its whole twips, so 16000.5 becomes
                           // Twips16000AndAHalf and stays apart from Twips16000, as gtest needs
                           // every instance name to be unique.
                           return "Twips" + std::to_string(whole) + (info.param.width != whole ? "AndAHalf" : "");
                         });

}  // namespace
