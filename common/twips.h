#pragma once
// Twips to pixels, the one conversion both programs' windows lay themselves out with. The layouts
// are given in twips, 1440 to the inch: 15 twips to a device-independent pixel at 96 dpi (Qt
// scales pixels for high-density screens), times the window's layout scale
// (common/layout_scale.h).

namespace common {

// Twips per device-independent pixel at layout scale 1.
inline constexpr double kTwipsPerPixel = 15.0;

// A place or a length of the layout as whole pixels: twips * scale / 15, rounded to the nearest
// pixel, halves away from zero (std::lround), so 7.5 twips is 1 pixel and -7.5 twips is -1.
int TwipsToPx(double twips, double scale = 1.0);

// The same without rounding, for painting at fractional pixels: twips * scale / 15.
constexpr double TwipsToPxF(double twips, double scale = 1.0) { return twips * scale / kTwipsPerPixel; }

// A float place of the model (a circle's or a disc's left, top, size) in fractional pixels,
// divided in float as the model keeps it. A call with one float argument takes this one; for the
// division in double, pass a double or a scale.
constexpr float TwipsToPxF(float twips) { return twips / static_cast<float>(kTwipsPerPixel); }

// Pixels back to twips at layout scale 1: a screen's width, a click's place.
constexpr double PxToTwips(double px) { return px * kTwipsPerPixel; }

}  // namespace common
