#pragma once
// The number-to-text and text-to-number conversions of <charconv> and <bit> for float and double,
// built on the C library: the browser build's C++ library has neither std::bit_cast nor the
// floating-point std::to_chars/std::from_chars. Each function gives the very text (or value, and
// the same accept/reject answer) its standard counterpart gives, with '.' as the decimal point
// whatever the user's locale is.
#include <charconv>
#include <cstring>
#include <string>
#include <type_traits>

namespace common {

// std::bit_cast: the bits of `from` read as a `To` of the same size.
template <typename To, typename From>
To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// std::to_chars(first, last, v): the fewest significant digits that read back as `v`, in fixed
// or exponent form, whichever is shorter (fixed on a tie): 0.1, 1e+21, 5e-324, -0.
std::string ShortestChars(double v);
std::string ShortestChars(float v);

// std::to_chars with a format and a precision: the printf forms %.*f, %.*e and %.*g.
std::string FixedChars(double v, int precision);
std::string ScientificChars(double v, int precision);
std::string ScientificChars(float v, int precision);
std::string GeneralChars(double v, int precision);

// std::from_chars(first, last, value) in its general format: an optional '-' (no '+', no blank),
// then digits with an optional point and exponent, or inf, infinity, nan, nan(…) in any case; no
// hexadecimal. A value that rounds to zero or to infinity is out of range and leaves `value` as it
// was, like a text that is not a number.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

// Whole numbers: the C++ library has these everywhere.
template <typename T>
  requires std::is_integral_v<T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  return std::from_chars(first, last, value);
}

}  // namespace common
