#include "sarvel/reactions/quotient.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

#include "common/number_chars.h"
#include "common/text_catalogue.h"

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

namespace {

// The counts after the look-ahead: the first event the engine can make from `n` in the direction
// asked, then further units of the equation, up to the most one event of the engine carries, as
// far as the counts allow. Nothing when no event can happen.
std::optional<std::array<int, 4>> Despres(Tipus tipus, std::array<int, 4> n, bool directa) {
  const std::array<int, 4> nu = Estequiometria(tipus);
  const int signe = directa ? 1 : -1;
  // Whether the engine can make an event: the particles it needs are there.
  bool possible = true;
  for (std::size_t k = 0; k < 4; ++k) {
    if (n[k] + signe * nu[k] < 0) possible = false;
  }
  // The demonstration's AB reacts in pairs of one species; AB2C backwards takes two C.
  if (tipus == Tipus::AB && (directa ? n[A] : n[B]) < 2) possible = false;
  if (!possible || tipus == Tipus::Cap) return std::nullopt;
  for (int u = 0; u < UnitatsMaximesEvent(tipus); ++u) {
    std::array<int, 4> m = n;
    for (std::size_t k = 0; k < 4; ++k) {
      m[k] += signe * nu[k];
      if (m[k] < 0) return n;
    }
    n = m;
  }
  return n;
}

}  // namespace

std::optional<Sentit> SentitDe(Tipus tipus, const std::array<int, 4>& n, double llindar) {
  const std::optional<std::array<int, 4>> endavant = Despres(tipus, n, true);
  const std::optional<std::array<int, 4>> enrere = Despres(tipus, n, false);
  if (!endavant && !enrere) return std::nullopt;
  // A quotient with no value (a species of the denominator absent) is past any K.
  const auto quocient = [tipus](const std::array<int, 4>& m) {
    return QuocientDefinit(tipus, m).value_or(std::numeric_limits<double>::infinity());
  };
  if (endavant && quocient(*endavant) < llindar) return Sentit::Directe;
  if (enrere && quocient(*enrere) > llindar) return Sentit::Invers;
  return Sentit::Equilibri;
}

std::optional<ExtensioCanonica> ExtensioEquilibri(Tipus tipus, const std::array<int, 4>& n, double llindar) {
  if (tipus == Tipus::Cap || !(llindar > 0) || !std::isfinite(llindar)) return std::nullopt;
  const std::array<int, 4> nu = Estequiometria(tipus);
  // The reachable extents: every count stays at 0 or more.
  int menor = INT_MIN, major = INT_MAX;
  for (std::size_t k = 0; k < 4; ++k) {
    if (nu[k] < 0) major = std::min(major, n[k] / -nu[k]);
    if (nu[k] > 0) menor = std::max(menor, -(n[k] / nu[k]));
  }
  if (menor > major) return std::nullopt;
  const double logL = std::log(llindar);
  auto pes = [&](int xi) {
    double lw = xi * logL;
    for (std::size_t k = 0; k < 4; ++k) lw -= std::lgamma(n[k] + xi * nu[k] + 1.0);
    return lw;
  };
  std::vector<double> pesos;
  pesos.reserve(static_cast<std::size_t>(major - menor) + 1);
  for (int xi = menor; xi <= major; ++xi) pesos.push_back(pes(xi));
  const double maxim = *std::max_element(pesos.begin(), pesos.end());
  double z = 0, m1 = 0, m2 = 0;
  for (int xi = menor; xi <= major; ++xi) {
    const double w = std::exp(pesos[static_cast<std::size_t>(xi - menor)] - maxim);
    z += w;
    m1 += w * xi;
    m2 += w * double(xi) * xi;
  }
  const double mitjana = m1 / z;
  return ExtensioCanonica{mitjana, std::sqrt(std::max(0.0, m2 / z - mitjana * mitjana))};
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
  const std::string sci = common::ScientificChars(x, xifres - 1);
  const std::size_t marca = sci.find('e');
  std::string digits(1, sci[0]);
  if (marca > 2) digits += sci.substr(2, marca - 2);
  int e = 0;
  std::from_chars(sci.data() + marca + (sci[marca + 1] == '+' ? 2 : 1), sci.data() + sci.size(), e);

  if (e < -3 || e >= 6) return AmbComa(digits, 1) + "·10" + Superindex(e);
  if (e >= xifres - 1) {
    // A whole number: every digit of it, as a pupil who works the quotient out gets it.
    return common::FixedChars(x, 0);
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
  std::string text = common::FixedChars(x, decimals);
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

std::string TextQK(std::optional<double> q, double k, std::optional<Sentit> sentit) {
  std::string textQ = q ? Nombre(*q, 3) : std::string(kBuit), textK = Nombre(k, 3);
  // Two different values must not read the same beside an arrow that says they differ: more
  // digits, up to six, until they read apart.
  for (int xifres = 4; q && sentit && *sentit != Sentit::Equilibri && *q != k && textQ == textK && xifres <= 6; ++xifres) {
    textQ = Nombre(*q, xifres);
    textK = Nombre(k, xifres);
  }
  if (!sentit) return common::Tf("Q = %1   K = %2", textQ, textK);
  switch (*sentit) {
    case Sentit::Directe: return common::Tf("Q = %1   K = %2   → sentit directe", textQ, textK);
    case Sentit::Invers: return common::Tf("Q = %1   K = %2   ← sentit invers", textQ, textK);
    case Sentit::Equilibri: break;
  }
  return common::Tf("Q = %1   K = %2   = equilibri", textQ, textK);
}

}  // namespace sarvel
