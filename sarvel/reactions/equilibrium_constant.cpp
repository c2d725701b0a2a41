/*
 * Works out everything the equilibrium constant needs from a reaction code. EscalaDoble maps the
 * code's type to the scale, and both EscalaK and ConstantItem read that scale. CaptionsPerEscala
 * turns the float scale into the menu's three captions. TabsK pads the table's notes,
 * ConstantDeBarra maps the demonstration's bar, and TextNumericK writes a constant.
 * ItemDeMultiplicador maps a multiplier back to its item.
 */
#include "sarvel/reactions/equilibrium_constant.h"

#include <cfloat>
#include <cmath>

#include "common/number_chars.h"
#include "common/text_numeric.h"
#include "sarvel/reactions/catalogue.h"

namespace sarvel {

namespace {
double EscalaDoble(std::string_view codi) {
  switch (TipusDe(codi)) {
    case Tipus::A2B: return 40;
    case Tipus::ABC: return 0.02;
    default: return 1;
  }
}
}  // namespace

float EscalaK(std::string_view codi) { return static_cast<float>(EscalaDoble(codi)); }

double ConstantItem(std::string_view codi, ItemK item) {
  return kMultiplicadorK[static_cast<int>(item)] * EscalaDoble(codi);
}

std::string TabsK(std::string_view codi) {
  switch (TipusDe(codi)) {
    case Tipus::A2B: return std::string(3, '\t');
    case Tipus::ABC: return std::string(4, '\t');
    default: return std::string(5, '\t');
  }
}

CaptionsK CaptionsPerEscala(float escalaK, char separador) {
  CaptionsK c;
  const double petit = 0.01 * escalaK;
  c.k001 = common::TextNumeric(petit);
  // Below 1 the smallest value is rewritten with five fixed decimals. For example, a scale of 0.02
  // gives 0.0002, which is written "0.00020" and then takes the separator. A scale of 40 keeps
  // TextNumeric's "0.4".
  if (escalaK < 1) {
    // Five decimals written without the C library's locale, which the window toolkit sets to
    // the user's: a Catalan desktop would otherwise get a comma here and a point elsewhere.
    c.k001 = common::FixedChars(petit, 5);
    for (char& ch : c.k001) {
      if (ch == '.') ch = separador;
    }
  }
  c.k1 = common::TextNumeric(escalaK);
  c.k100 = common::TextNumeric(100 * escalaK);
  return c;
}

// The bar moves by tenths of a decade: 0 gives 10⁻² = 0.01, 20 gives 1, and 40 gives 10² = 100.
double ConstantDeBarra(int valor) { return std::pow(10.0, valor / 10.0 - 2); }

std::string TextNumericK(double k) {
  const double a = std::fabs(k);
  // The single-precision text is used only for zero or a finite magnitude between the smallest
  // normal float and the largest float. Anything else keeps the double so the cast cannot overflow
  // or lose it.
  if (std::isfinite(k) && (a == 0 || (a >= FLT_MIN && a <= FLT_MAX))) {
    return common::TextNumeric(static_cast<float>(k));
  }
  return common::TextNumeric(k);
}

std::optional<ItemK> ItemDeMultiplicador(double m) {
  for (std::size_t i = 0; i < std::size(kMultiplicadorK); ++i) {
    // The tolerance is relative to each multiplier, so 0.01 and 100 are matched equally tightly.
    if (std::fabs(m - kMultiplicadorK[i]) <= 1e-9 * kMultiplicadorK[i]) return static_cast<ItemK>(i);
  }
  return std::nullopt;
}

}  // namespace sarvel
