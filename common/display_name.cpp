/*
 * Splits an X display name at its last colon into host, display and screen, and checks that both
 * numbers are digits only. It then rebuilds the name without leading zeros, dropping the host when
 * it names this computer.
 */
#include "common/display_name.h"

#include <algorithm>
#include <cctype>

namespace common {

namespace {

bool Digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string WithoutLeadingZeros(std::string_view s) {
  const std::size_t first = s.find_first_not_of('0');
  // A run of zeros only gives "0".
  return first == std::string_view::npos ? std::string("0") : std::string(s.substr(first));
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string CanonicalDisplay(std::string_view name, std::string_view localHost) {
  // The last colon is used, so an IPv6 host with colons of its own, such as "::1:0", keeps "::1"
  // whole.
  const std::size_t colon = name.rfind(':');
  if (colon == std::string_view::npos) return std::string(name);
  std::string_view host = name.substr(0, colon);
  const std::string_view rest = name.substr(colon + 1);
  const std::size_t dot = rest.find('.');
  const std::string_view display = rest.substr(0, dot);
  const std::string_view screen = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
  // An empty display or screen, as in "host:" or ":0.", fails Digits, so the name comes back as
  // given.
  if (!Digits(display) || (dot != std::string_view::npos && !Digits(screen))) return std::string(name);
  // An IPv6 address may be written in brackets.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const bool local = host.empty() || SameName(host, "unix") || SameName(host, "localhost") || host == "127.0.0.1" ||
                     host == "::1" || (!localHost.empty() && SameName(host, localHost));
  std::string canonical = local ? std::string() : std::string(name.substr(0, colon));
  canonical += ':' + WithoutLeadingZeros(display);
  // A screen ".0" or ".00" is dropped; ":062.01" gives ":62.1".
  if (!screen.empty() && WithoutLeadingZeros(screen) != "0") canonical += '.' + WithoutLeadingZeros(screen);
  return canonical;
}

}  // namespace common
