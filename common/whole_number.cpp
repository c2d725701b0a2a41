#include "common/whole_number.h"

namespace common {

std::optional<long long> ReadWholeNumber(std::string_view text, long long least, long long most) {
  bool negative = false;
  if (!text.empty() && text[0] == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.empty() || least > most) return std::nullopt;
  // Neither sign can then reach the range at all ("-0" aside, which the last check refuses).
  if ((negative && least > 0) || (!negative && most < 0)) return std::nullopt;
  // The value is built towards its sign and stops as soon as it leaves [least, most], so it never
  // passes the range of long long: both bounds are inside it.
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    if (negative) {
      if (value < (least + digit) / 10) return std::nullopt;
      value = value * 10 - digit;
      if (value < least) return std::nullopt;
    } else {
      if (value > (most - digit) / 10) return std::nullopt;
      value = value * 10 + digit;
      if (value > most) return std::nullopt;
    }
  }
  if (value < least || value > most) return std::nullopt;
  return value;
}

}  // namespace common
