#include "sarvel/reactions/quotient.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace sarvel {

std::optional<double> QuocientDefinit(Tipus tipus, const std::array<int, 4>& n) {
  const double a = n[A], b = n[B], c = n[C], d = n[D];
  double num = 0, den = 0;
  switch (tipus) {
    case Tipus::AB: num = b; den = a; break;
    case Tipus::A2B: num = b * b; den = a; break;
    case Tipus::ABC: num = c; den = a * b; break;
    case Tipus::AB2C: num = c * c; den = a * b; break;
    case Tipus::ABCD: num = c * d; den = a * b; break;
    case Tipus::Cap: return std::nullopt;
  }
  if (den == 0) return std::nullopt;
  return num / den;
}

Sentit SentitDe(double q, double k) {
  const auto qf = static_cast<float>(q), kf = static_cast<float>(k);
  if (qf < kf) return Sentit::Directe;
  if (qf > kf) return Sentit::Invers;
  return Sentit::Equilibri;
}

namespace {

constexpr std::string_view kBuit = "—";

// The exponent of a power of ten in superscript digits: "⁻⁵", "⁶".
std::string Superindex(int e) {
  static constexpr std::string_view kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string s;
  if (e < 0) s += "⁻";
  for (const char c : std::to_string(std::abs(e))) s += kDigits[c - '0'];
  return s;
}

// Digits with a decimal comma after the first `enters` of them; trailing zeros of the fraction
// and a comma with nothing after it are dropped.
std::string AmbComa(std::string_view digits, std::size_t enters) {
  std::string enter(digits.substr(0, enters));
  std::string fraccio(digits.substr(enters));
  while (!fraccio.empty() && fraccio.back() == '0') fraccio.pop_back();
  return fraccio.empty() ? enter : enter + ',' + fraccio;
}

// `x` (finite, above 0) with `xifres` significant digits, 1 to 9.
std::string Positiu(double x, int xifres) {
  // Rounded once, in scientific form: the digits and the exponent they really have (9,996 with
  // three digits is 1,00·10¹).
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, xifres - 1);
  const std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t marca = sci.find('e');
  std::string digits(1, sci[0]);
  if (marca > 2) digits += sci.substr(2, marca - 2);
  int e = 0;
  std::from_chars(sci.data() + marca + (sci[marca + 1] == '+' ? 2 : 1), sci.data() + sci.size(), e);

  if (e < -4 || e >= 6) return AmbComa(digits, 1) + "·10" + Superindex(e);
  if (e >= xifres - 1) {
    // A whole number: every digit of it, as a pupil who works the quotient out gets it.
    const auto w = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 0);
    return std::string(buf, w.ptr);
  }
  if (e >= 0) return AmbComa(digits, static_cast<std::size_t>(e) + 1);
  return AmbComa(std::string(static_cast<std::size_t>(-e), '0') + digits, 1);
}

std::string Nombre(double x, int xifres) {
  if (!std::isfinite(x)) return std::string(kBuit);
  if (x == 0) return "0";
  if (x < 0) return "-" + Positiu(-x, xifres);
  return Positiu(x, xifres);
}

}  // namespace

std::string NombreCatala(double x) { return Nombre(x, 3); }

std::string NombreCatalaDecimals(double x, int decimals) {
  if (!std::isfinite(x)) return std::string(kBuit);
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  std::string text(buf, r.ptr);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

std::string TextQK(std::optional<double> q, double k) {
  if (!q) return "Q = " + std::string(kBuit) + "   K = " + NombreCatala(k);
  const Sentit sentit = SentitDe(*q, k);
  // Two different values must not read the same beside an arrow that says they differ: more
  // digits, up to six, until they read apart.
  int xifres = 3;
  std::string textQ = Nombre(*q, xifres), textK = Nombre(k, xifres);
  while (sentit != Sentit::Equilibri && textQ == textK && xifres < 6) {
    ++xifres;
    textQ = Nombre(*q, xifres);
    textK = Nombre(k, xifres);
  }
  std::string text = "Q = " + textQ + "   K = " + textK + "   ";
  switch (sentit) {
    case Sentit::Directe: return text + "→ sentit directe";
    case Sentit::Invers: return text + "← sentit invers";
    case Sentit::Equilibri: break;
  }
  return text + "= equilibri";
}

}  // namespace sarvel
