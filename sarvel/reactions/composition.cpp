/*
 * Reads the numbers typed into boxes. ValorNumeric takes the leading decimal number of a text and
 * ignores anything after it. LlegeixCaixa accepts that number only as a percentage in (0, 100].
 * PercentatgeSencer narrows it to plain digit strings and also accepts a zero written as "0" or
 * "00".
 */
#include "sarvel/reactions/composition.h"

#include <string>

#include "common/number_chars.h"

namespace sarvel {

namespace {
bool EsDigit(char c) { return c >= '0' && c <= '9'; }

// Characters of a UTF-8 text (what the user sees as its length).
std::size_t Caracters(std::string_view t) {
  std::size_t n = 0;
  for (unsigned char c : t) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}
}  // namespace

double ValorNumeric(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  const std::size_t inici = i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && EsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && EsDigit(t[i])) ++i, ++digits;
  }
  // A text with no digit before or after the point, such as "", "-" or ".", reads as 0.
  if (digits == 0) return 0;
  std::size_t fi = i;
  // The exponent marker counts only when digits follow it: "1.5e" reads as 1.5, while "-1.5d2x"
  // reads as -150.
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < t.size() && EsDigit(t[j])) {
      while (j < t.size() && EsDigit(t[j])) ++j;
      fi = j;
    }
  }
  // FromChars reads the C locale's form whatever the user's locale; it takes no '+' and no 'D'.
  std::string numero(t.substr(inici, fi - inici));
  double signe = 1;
  // Safe to index, since at least one digit was read.
  if (numero[0] == '+' || numero[0] == '-') {
    signe = numero[0] == '-' ? -1 : 1;
    numero.erase(0, 1);
  }
  for (char& c : numero) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  double v = 0;
  common::FromChars(numero.data(), numero.data() + numero.size(), v);
  return signe * v;
}

LecturaCaixa LlegeixCaixa(std::string_view text) {
  LecturaCaixa l;
  // Only "100" and texts of fewer than three characters are read at all, so "050" and "99.5" give
  // 0 and are refused.
  const double v = (text == "100" || Caracters(text) < 3) ? ValorNumeric(text) : 0.0;
  if (v <= 0 || v > 100) return l;
  l.valor = static_cast<float>(v);
  l.acceptada = true;
  return l;
}

bool PercentatgeSencer(std::string_view text, int& valor) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const LecturaCaixa l = LlegeixCaixa(text);
  if (l.acceptada) {
    valor = static_cast<int>(l.valor);
    return true;
  }
  // "0" and "00" are accepted as 0, while "000" is refused like any other three-digit text except
  // "100".
  if (text.find_first_not_of('0') == std::string_view::npos && text.size() < 3) {
    valor = 0;
    return true;
  }
  return false;
}

}  // namespace sarvel
