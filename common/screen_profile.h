#pragma once
// The screen profile: a scale factor for every position and size, chosen from the width of a
// maximized window in twips (15 twips per pixel at 96 dpi). Both programs use the same rule.

namespace common {

struct ScreenProfile {
  float EscalaPantalla = 1.0f;     // 1, 1.125 (wide screens) or 0.78125 (narrow screens)
  bool PantallaEscalada = false;   // true when EscalaPantalla is not 1
};

// Above 16000 twips: 1.125; below 14000 twips: 0.78125; otherwise (both bounds included) 1.
ScreenProfile ProfileForWidth(double widthTwips);

}  // namespace common
