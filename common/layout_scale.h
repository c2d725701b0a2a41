#pragma once
// The layout scale: the factor by which a window multiplies every position, size, font size and
// line width of its design layout. Both programs use the same rule, each with its own layout.
//
// A design layout is given in twips at scale 1 (15 twips per logical pixel). The programs were
// laid out for screens 800, 1024 and 1280 pixels wide; on those the screen profile (0.78125, 1,
// 1.125, common/screen_profile.h) applies unchanged, as long as the available height holds the
// layout at that scale. On any other screen the scale is the largest at which the layout fits the
// available geometry in both directions, so a 1366 x 768 laptop shows all of it and a projector
// or a 4K panel is filled.

namespace common {

// What a window has to fit: its design layout, and the fixed parts around it that do not scale
// with it (a menu bar, a window's own margins).
struct LayoutExtent {
  double widthTwips = 0;    // the design layout at scale 1, twips
  double heightTwips = 0;
  int chromeWidthPx = 0;    // fixed parts beside the layout, pixels
  int chromeHeightPx = 0;   // fixed parts above or below it (a menu bar), pixels
};

struct LayoutFit {
  double scale = 1.0;
  // True when the screen profile applies: the window looks exactly as laid out for its screen
  // (the picture variants of that profile at their natural size, for instance).
  bool profile = false;
};

// The smallest scale ever given, for a window too small to hold any layout at all.
inline constexpr double kMinLayoutScale = 0.25;

// True for the widths the programs were laid out for: 800, 1024 and 1280 pixels.
bool IsProfileWidth(int widthPx);

// The scale for an available area of availWidthPx x availHeightPx logical pixels (the window's
// inside, the menu bar included). On a profile width whose height holds the layout at the
// profile's scale (layout height + chrome height <= available height), that scale; otherwise
// min((availWidthPx - chromeWidthPx) * 15 / widthTwips, (availHeightPx - chromeHeightPx) * 15 /
// heightTwips), never below kMinLayoutScale. A direction whose design extent is not positive does
// not limit the scale; with neither limiting, 1.
LayoutFit FitLayout(int availWidthPx, int availHeightPx, const LayoutExtent& extent);

// FitLayout(...).scale.
double LayoutScale(int availWidthPx, int availHeightPx, const LayoutExtent& extent);

}  // namespace common
