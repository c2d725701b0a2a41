#include "common/one_line.h"

#include <cstdio>

namespace common {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `t` and its code point, or 0 when
// the first byte starts none (a stray continuation byte, an overlong form, a surrogate, a value
// past U+10FFFF, a sequence cut short).
std::size_t Sequence(std::string_view t, char32_t& point) {
  const auto c = static_cast<unsigned char>(t[0]);
  std::size_t n = 0;
  char32_t least = 0;
  if (c < 0x80) {
    point = c;
    return 1;
  }
  if ((c & 0xE0) == 0xC0) {
    n = 2, least = 0x80, point = c & 0x1Fu;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3, least = 0x800, point = c & 0x0Fu;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4, least = 0x10000, point = c & 0x07u;
  } else {
    return 0;
  }
  if (t.size() < n) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto d = static_cast<unsigned char>(t[k]);
    if ((d & 0xC0) != 0x80) return 0;
    point = (point << 6) | (d & 0x3Fu);
  }
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  return n;
}

bool BreaksALine(char32_t p) { return p < 0x20 || (p >= 0x7F && p <= 0x9F) || p == 0x2028 || p == 0x2029; }

}  // namespace

std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  char escape[16];
  while (!text.empty()) {
    char32_t point = 0;
    const std::size_t n = Sequence(text, point);
    if (n == 0) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(text[0])));
      line += escape;
      text.remove_prefix(1);
      continue;
    }
    if (!BreaksALine(point)) {
      line += text.substr(0, n);
    } else if (n == 1) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(point));
      line += escape;
    } else {
      std::snprintf(escape, sizeof escape, "\\u{%04X}", static_cast<unsigned>(point));
      line += escape;
    }
    text.remove_prefix(n);
  }
  return line;
}

}  // namespace common
