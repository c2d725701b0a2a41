#include "common/number_chars.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace common {
namespace {

// The "C" locale for this thread while it lives: the window toolkit sets the C library's locale
// to the user's, and a Catalan one would print and read a decimal comma.
class LocaleC {
 public:
  LocaleC() : previous_(uselocale(C())) {}
  ~LocaleC() { uselocale(previous_); }
  LocaleC(const LocaleC&) = delete;
  LocaleC& operator=(const LocaleC&) = delete;

 private:
  static locale_t C() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
  }
  locale_t previous_;
};

// printf with one number and a precision, the whole text whatever its length.
std::string Printf(const char* format, int precision, double v) {
  const LocaleC c;
  char buf[64];
  const int n = std::snprintf(buf, sizeof buf, format, precision, v);
  if (n < static_cast<int>(sizeof buf)) return std::string(buf, static_cast<std::size_t>(n));
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, precision, v);
  text.pop_back();
  return text;
}

double Strto(const char* text, double) { return std::strtod(text, nullptr); }
float Strto(const char* text, float) { return std::strtof(text, nullptr); }

template <typename T>
T ReadBack(const std::string& text) {
  const LocaleC c;
  const int saved = errno;
  const T v = Strto(text.c_str(), T{});
  errno = saved;
  return v;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// `word` (lower case) at `p`, in any case.
bool Word(const char* p, const char* last, const char* word) {
  for (; *word != '\0'; ++p, ++word) {
    if (p == last || (*p | 0x20) != *word) return false;
  }
  return true;
}

// The significant digits and the decimal exponent of the first one.
struct Digits {
  std::string digits;
  int exponent = 0;
};

// "d.ddde±XX" split into its digits and exponent.
Digits Split(const std::string& sci) {
  const std::size_t e = sci.find('e');
  Digits d;
  for (std::size_t i = 0; i < e; ++i) {
    if (sci[i] != '.') d.digits += sci[i];
  }
  d.exponent = std::atoi(sci.c_str() + e + 1);
  return d;
}

std::string Sci(const Digits& d) {
  std::string s(1, d.digits[0]);
  if (d.digits.size() > 1) s += "." + d.digits.substr(1);
  return s + "e" + std::to_string(d.exponent);
}

// The next larger number of as many digits (999 at e goes to 100 at e + 1).
Digits Next(Digits d) {
  std::size_t i = d.digits.size();
  while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
  if (i == 0) {
    d.digits.insert(d.digits.begin(), '1');
    d.digits.pop_back();
    ++d.exponent;
  } else {
    ++d.digits[i - 1];
  }
  return d;
}

// The fewest digits of a finite `a` above 0 that read back as `a`, the nearest when several do.
template <typename T>
Digits Shortest(T a) {
  const int most = std::numeric_limits<T>::max_digits10;
  for (int p = 1; p < most; ++p) {
    const Digits d = Split(Printf("%.*e", p - 1, a));
    if (ReadBack<T>(Sci(d)) == a) return d;
    // Just above a power of two the values that read back reach twice as far up as down, so the
    // nearest p-digit number can miss while the next one up is inside.
    const Digits up = Next(d);
    if (ReadBack<T>(Sci(d)) < a && ReadBack<T>(Sci(up)) == a) return up;
  }
  return Split(Printf("%.*e", most - 1, a));
}

template <typename T>
std::string ShortestText(T v) {
  const std::string sign = std::signbit(v) ? "-" : "";
  if (std::isnan(v)) return sign + "nan";
  if (std::isinf(v)) return sign + "inf";
  if (v == 0) return sign + "0";
  const T a = std::fabs(v);
  Digits d = Shortest(a);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  const int n = static_cast<int>(d.digits.size());
  const int e = d.exponent;

  const int exponentDigits = std::abs(e) >= 100 ? 3 : 2;
  const int sciLength = n + (n > 1 ? 1 : 0) + 2 + exponentDigits;
  const int fixedLength = e >= n - 1 ? e + 1 : e >= 0 ? n + 1 : n + 1 - e;
  if (sciLength < fixedLength) {
    std::string s = sign + d.digits[0];
    if (n > 1) s += "." + d.digits.substr(1);
    s += e < 0 ? "e-" : "e+";
    const std::string x = std::to_string(std::abs(e));
    return s + (x.size() < 2 ? "0" : "") + x;
  }
  // A whole number is written with all the digits of its value, as printf("%.0f") does.
  if (e >= n - 1) return sign + Printf("%.*f", 0, a);
  const auto point = static_cast<std::size_t>(e + 1);
  if (e >= 0) return sign + d.digits.substr(0, point) + "." + d.digits.substr(point);
  return sign + "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + d.digits;
}

template <typename T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (Word(p, last, "inf")) {
    p += 3;
    if (Word(p, last, "inity")) p += 5;
    value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {p, std::errc()};
  }
  if (Word(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (Digit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    const T nan = std::numeric_limits<T>::quiet_NaN();
    value = negative ? -nan : nan;
    return {p, std::errc()};
  }
  int digits = 0;
  bool nonZero = false;
  auto skipDigits = [&] {
    for (; p != last && Digit(*p); ++p) {
      ++digits;
      nonZero = nonZero || *p != '0';
    }
  };
  skipDigits();
  if (p != last && *p == '.') {
    ++p;
    skipDigits();
  }
  if (digits == 0) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && Digit(*q)) {
      while (q != last && Digit(*q)) ++q;
      p = q;
    }
  }
  const T v = ReadBack<T>(std::string(first, p));
  if (std::isinf(v) || (v == 0 && nonZero)) return {p, std::errc::result_out_of_range};
  value = v;
  return {p, std::errc()};
}

}  // namespace

std::string ShortestChars(double v) { return ShortestText(v); }
std::string ShortestChars(float v) { return ShortestText(v); }

std::string FixedChars(double v, int precision) { return Printf("%.*f", precision, v); }
std::string ScientificChars(double v, int precision) { return Printf("%.*e", precision, v); }
std::string ScientificChars(float v, int precision) { return Printf("%.*e", precision, v); }
std::string GeneralChars(double v, int precision) { return Printf("%.*g", precision, v); }

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return Read(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return Read(first, last, value);
}

}  // namespace common
