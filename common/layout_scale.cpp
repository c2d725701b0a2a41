/*
 * Chooses a window's layout scale: on a profile width, that profile's scale when the layout's
 * height fits; otherwise the largest scale fitting both directions, never below the minimum.
 */
#include "common/layout_scale.h"

#include <algorithm>
#include <limits>

#include "common/screen_profile.h"
#include "common/twips.h"

namespace common {

bool IsProfileWidth(int widthPx) { return widthPx == 800 || widthPx == 1024 || widthPx == 1280; }

LayoutFit FitLayout(int availWidthPx, int availHeightPx, const LayoutExtent& extent) {
  if (IsProfileWidth(availWidthPx)) {
    const double profile = ProfileForWidth(availWidthPx * kTwipsPerPixel).EscalaPantalla;
    const double heightPx = extent.heightTwips > 0 ? profile * extent.heightTwips / kTwipsPerPixel : 0.0;
    // At width 1024, with profile 1, a layout 9000 twips high is 600 pixels; with 24 of chrome it
    // needs 624 or fewer.
    if (heightPx + extent.chromeHeightPx <= availHeightPx) return {profile, true};
  }
  double scale = std::numeric_limits<double>::infinity();
  if (extent.widthTwips > 0) {
    // For 1366 pixels, no chrome and 13000 twips wide: 1366 × 15 / 13000 ≈ 1.576.
    scale = std::min(scale, (availWidthPx - extent.chromeWidthPx) * kTwipsPerPixel / extent.widthTwips);
  }
  if (extent.heightTwips > 0) {
    scale = std::min(scale, (availHeightPx - extent.chromeHeightPx) * kTwipsPerPixel / extent.heightTwips);
  }
  if (scale == std::numeric_limits<double>::infinity()) scale = 1.0;
  return {std::max(scale, kMinLayoutScale), false};
}

double LayoutScale(int availWidthPx, int availHeightPx, const LayoutExtent& extent) {
  return FitLayout(availWidthPx, availHeightPx, extent).scale;
}

}  // namespace common
