/*
 * Picks the scale from a width in twips; the two tests never both hold, so 14000 to 16000 keeps 1.
 */
#include "common/screen_profile.h"

namespace common {

ScreenProfile ProfileForWidth(double widthTwips) {
  ScreenProfile p;
  if (widthTwips > 16000) {
    p.EscalaPantalla = 1.125f;
    p.PantallaEscalada = true;
  }
  if (widthTwips < 14000) {
    p.EscalaPantalla = 0.78125f;
    p.PantallaEscalada = true;
  }
  return p;
}

}  // namespace common
