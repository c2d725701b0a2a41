/*
 * Builds the box caption from whichever of volume and temperature differs from its starting value.
 */
#include "sarvel/session/box_caption.h"

#include "sarvel/reactions/quotient.h"
#include "sarvel/reactions/temperature.h"

namespace sarvel {

std::string RotolCaixa(double volum, double kelvin) {
  std::string text;
  if (volum != 1) text = "V = " + NombreCatala(volum);
  if (kelvin != kTemperaturaInicial) {
    // Adds the separator only when a volume part already precedes.
    if (!text.empty()) text += "   ";
    text += "T = " + TextTemperatura(kelvin) + " K";
  }
  return text;
}

}  // namespace sarvel
