// The layout scale of both programs: the screen profile on the three screen widths the layout
// was made for, the largest scale that fits everywhere else.
#include "common/layout_scale.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using common::FitLayout;
using common::LayoutExtent;

// The launcher's layout: 15000 x 9600 twips (1000 x 640 pixels at scale 1) under a 25-pixel menu bar.
constexpr LayoutExtent kLauncher{15000, 9600, 0, 25};
// A wider, taller layout with fixed margins on both axes, as a main window with a menu bar and a
// frame has: 1040 x 680 pixels at scale 1, under 30 pixels and beside 10.
constexpr LayoutExtent kWide{15600, 10200, 10, 30};

struct ScreenCase {
  const char* name;
  LayoutExtent extent;
  int width, height;   // the available geometry, logical pixels
  double scale;
  bool profile;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class LayoutScaleTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(LayoutScaleTest, ScaleForTheScreen) {
  const ScreenCase& c = GetParam();
  const common::LayoutFit fit = FitLayout(c.width, c.height, c.extent);
  EXPECT_DOUBLE_EQ(fit.scale, c.scale);
  EXPECT_EQ(fit.profile, c.profile);
  EXPECT_DOUBLE_EQ(common::LayoutScale(c.width, c.height, c.extent), c.scale);
}

// Wherever the profile does not apply, the scaled layout and its chrome fit in both directions
// and fill one of them to within a pixel: the largest scale that fits.
TEST_P(LayoutScaleTest, AFittedLayoutFitsAndFillsOneDirection) {
  const ScreenCase& c = GetParam();
  const common::LayoutFit fit = FitLayout(c.width, c.height, c.extent);
  const double width = fit.scale * c.extent.widthTwips / 15 + c.extent.chromeWidthPx;
  const double height = fit.scale * c.extent.heightTwips / 15 + c.extent.chromeHeightPx;
  EXPECT_LE(height, c.height + 1e-9);
  if (fit.profile) return;   // a profile's layout may be wider than the window (its width is not checked)
  EXPECT_LE(width, c.width + 1e-9);
  EXPECT_TRUE(c.width - width < 1 || c.height - height < 1) << width << " x " << height;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutScaleTest,
    testing::Values(
        // The three screens the layout was made for: their profiles, unchanged.
        ScreenCase{"Narrow800x600", kLauncher, 800, 600, 0.78125, true},
        ScreenCase{"Standard1024x768", kLauncher, 1024, 768, 1.0, true},
        ScreenCase{"Wide1280x1024", kLauncher, 1280, 1024, 1.125, true},
        // Every other screen: the largest scale that fits, here limited by the height.
        ScreenCase{"Laptop1366x768", kLauncher, 1366, 768, 1.1609375, false},      // 743 / 640
        ScreenCase{"Laptop1440x900", kLauncher, 1440, 900, 1.3671875, false},      // 875 / 640
        ScreenCase{"FullHd1920x1080", kLauncher, 1920, 1080, 1.6484375, false},    // 1055 / 640
        ScreenCase{"Qhd2560x1440", kLauncher, 2560, 1440, 2.2109375, false},       // 1415 / 640
        ScreenCase{"Uhd3840x2160", kLauncher, 3840, 2160, 3.3359375, false},       // 2135 / 640
        // A portrait screen: limited by the width.
        ScreenCase{"Portrait1080x1920", kLauncher, 1080, 1920, 1.08, false},
        // A profile width whose height does not hold the layout at the profile's scale.
        ScreenCase{"Wide1280x720", kLauncher, 1280, 720, 1.0859375, false},        // 695 / 640
        ScreenCase{"Standard1024x600", kLauncher, 1024, 600, 0.8984375, false},    // 575 / 640
        // One pixel off a profile width is not a profile screen.
        ScreenCase{"Almost1023x768", kLauncher, 1023, 768, 1.023, false},
        // Another layout: on 1024 pixels only its height is checked; elsewhere both margins count.
        ScreenCase{"OtherLayout1024x768", kWide, 1024, 768, 1.0, true},
        ScreenCase{"OtherLayout1920x1080", kWide, 1920, 1080, 1.5441176470588236, false},   // 1050 / 680
        ScreenCase{"OtherLayout1366x1024", kWide, 1366, 1024, 1.3038461538461539, false},  // 1356 / 1040
        ScreenCase{"OtherLayout800x480", kWide, 800, 480, 0.6617647058823529, false}),    // 450 / 680
    [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

TEST(LayoutScaleLimits, AWindowTooSmallForAnyLayoutGetsTheSmallestScale) {
  EXPECT_DOUBLE_EQ(common::LayoutScale(100, 30, kLauncher), common::kMinLayoutScale);
  EXPECT_DOUBLE_EQ(common::LayoutScale(0, 0, kLauncher), common::kMinLayoutScale);
}

TEST(LayoutScaleLimits, ADirectionWithoutExtentDoesNotLimit) {
  EXPECT_DOUBLE_EQ(common::LayoutScale(1920, 1080, LayoutExtent{15000, 0, 0, 0}), 1.92);
  EXPECT_DOUBLE_EQ(common::LayoutScale(1920, 1080, LayoutExtent{0, 9600, 0, 0}), 1.6875);
  EXPECT_DOUBLE_EQ(common::LayoutScale(1920, 1080, LayoutExtent{}), 1.0);
}

TEST(LayoutScaleLimits, OnlyTheThreeLaidOutWidthsAreProfileWidths) {
  for (int w : {800, 1024, 1280}) EXPECT_TRUE(common::IsProfileWidth(w)) << w;
  for (int w : {0, 799, 801, 1023, 1025, 1152, 1279, 1281, 1366, 1920}) EXPECT_FALSE(common::IsProfileWidth(w)) << w;
}

}  // namespace
