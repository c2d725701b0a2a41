#include "common/text_numeric.h"

#include <cmath>
#include <string>
#include <system_error>

#include "common/number_chars.h"

namespace common {
namespace {

// The significant digits (no point, no trailing zeros) and the decimal exponent of the first one.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// Scientific digits of a finite, positive value at the given precision, never looking at the
// locale.
template <typename T>
Decimal ToDecimal(T a, int precision) {
  const std::string s = ScientificChars(a, precision - 1);  // "d.ddddde+XX" or "de+XX"
  const auto ePos = s.find('e');
  Decimal d;
  for (std::size_t i = 0; i < ePos; ++i)
    if (s[i] != '.') d.digits += s[i];
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  d.exponent = std::stoi(s.substr(ePos + 1));
  return d;
}

template <typename T>
bool RoundTrips(T a, int precision) {
  const std::string s = ScientificChars(a, precision - 1);
  T back{};
  const auto parsed = FromChars(s.data(), s.data() + s.size(), back);
  return parsed.ec == std::errc() && back == a;
}

template <typename T>
std::string Format(T v, int maxDigits) {
  if (std::isnan(v)) return " NaN";
  const bool negative = v < 0;
  std::string out(1, negative ? '-' : ' ');
  if (std::isinf(v)) return out + "Inf";
  const T a = std::fabs(v);
  if (a == 0) return out + "0";

  int precision = maxDigits;
  for (int p = 1; p < maxDigits; ++p) {
    if (RoundTrips(a, p)) {
      precision = p;
      break;
    }
  }
  const Decimal d = ToDecimal(a, precision);
  const int n = static_cast<int>(d.digits.size());
  const int e = d.exponent;

  if (e < -4 || e >= maxDigits) {
    out += d.digits[0];
    if (n > 1) out += "." + d.digits.substr(1);
    out += e < 0 ? "E-" : "E+";
    const std::string exp = std::to_string(e < 0 ? -e : e);
    if (exp.size() < 2) out += '0';
    return out + exp;
  }
  if (e < 0) return out + "." + std::string(static_cast<std::size_t>(-e - 1), '0') + d.digits;
  if (n <= e + 1) return out + d.digits + std::string(static_cast<std::size_t>(e + 1 - n), '0');
  return out + d.digits.substr(0, static_cast<std::size_t>(e + 1)) + "." +
         d.digits.substr(static_cast<std::size_t>(e + 1));
}

}  // namespace

std::string TextNumeric(float v) { return Format(v, 7); }
std::string TextNumeric(double v) { return Format(v, 15); }

std::string TextNumeric(int v) {
  // A long long avoids overflow when negating the smallest int.
  const long long x = v;
  return (x < 0 ? "-" : " ") + std::to_string(x < 0 ? -x : x);
}

}  // namespace common
