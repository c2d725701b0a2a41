/*
 * Looks up a reaction's ΔH° in a fixed table of ten codes, and moves a K_c at 298.15 K to another
 * temperature with the van 't Hoff factor and the (298.15/T)^Δn factor.
 */
#include "sarvel/reactions/temperature.h"

#include <array>
#include <cmath>

#include "sarvel/reactions/quotient.h"

namespace sarvel {

namespace {
struct Entalpia {
  std::string_view codi;
  double kJ;
};
// Br2 and I2 taken as gases.
constexpr std::array<Entalpia, 10> kEntalpies = {{
    {"N2O4", 57.2},    {"PCl3Cl2", -87.9}, {"SO2Cl2", -67.2}, {"N2O2", 180.5}, {"H2F2", -546.6},
    {"H2Cl2", -184.6}, {"H2Br2", -103.5},  {"H2I2", -9.5},    {"COH2O", -41.2}, {"CONO2", -225.9},
}};
}  // namespace

// Linear search by exact code; any code not listed gives nothing.
std::optional<double> EntalpiaReaccio(std::string_view codi) {
  for (const Entalpia& e : kEntalpies) {
    if (e.codi == codi) return e.kJ;
  }
  return std::nullopt;
}

std::string TextTemperatura(double kelvin) { return NombreCatalaDecimals(kelvin, 2); }

double ConstantATemperatura(double k298, double entalpiaKJ, double temperatura, int deltaN) {
  // The exact comparison returns k298 untouched, so the initial temperature reads the item's value
  // with no rounding from exp and pow.
  if (temperatura == kTemperaturaInicial) return k298;
  // kJ are turned to J so ΔH° matches kR's J/(mol·K).
  const double vantHoff = std::exp(-entalpiaKJ * 1000 / kR * (1 / temperatura - 1 / kTemperaturaInicial));
  return k298 * vantHoff * std::pow(kTemperaturaInicial / temperatura, deltaN);
}

}  // namespace sarvel
