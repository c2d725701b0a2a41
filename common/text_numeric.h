#pragma once
// TextNumeric: the one number-to-text conversion of both programs.
//
// A leading blank for values that are not negative, "-" otherwise; the shortest decimal form that
// gives the value back at its precision (at most 7 significant digits for float, 15 for double);
// "." as separator whatever the locale; no zero before the point of a value below 1; no trailing
// zeros or point. Magnitudes below 0.0001, or too large for the significant digits of the type,
// are written with an exponent: mantissa as usual, then "E", a sign and at least two digits.
//   0 -> " 0", 0.5f -> " .5", 1.5f -> " 1.5", 5000 -> " 5000", -0.25f -> "-.25",
//   1e-5f -> " 1E-05", 1.5e10f -> " 1.5E+10"
#include <string>

namespace common {

std::string TextNumeric(float v);
std::string TextNumeric(double v);
std::string TextNumeric(int v);

}  // namespace common
