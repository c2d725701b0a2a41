#pragma once
// What the parts of the live graph share: the sizes of its text at scale 1 (the 1920 × 1080
// design, pixels), its ink, and how the strip's axis writes its powers of ten.
#include <QColor>
#include <QString>
#include <cmath>

namespace sarvel::shell::grafica {

inline constexpr double kLletraEixos = 16;      // tick labels
inline constexpr double kLletraTitolEix = 18;   // "Temps (s)", "Nombre de partícules", "Q i K"
inline constexpr double kLletraTitol = 26;      // the title of a saved picture
inline constexpr double kTic = 6;               // px at scale 1: a tick's length, out of the plot

inline const QColor kTinta(40, 40, 40);

// 10^n the way the class reads it: "0,001" to "1000", else "10⁻⁴", "10⁶".
inline QString Potencia(int n) {
  if (n >= -3 && n < 0) return QStringLiteral("0,") + QString(-n - 1, QLatin1Char('0')) + QLatin1Char('1');
  if (n >= 0 && n <= 3) return QLatin1Char('1') + QString(n, QLatin1Char('0'));
  static const char16_t kSup[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
  QString exponent;
  for (QChar c : QString::number(std::abs(n))) exponent += QChar(kSup[c.digitValue()]);
  return QStringLiteral("10") + (n < 0 ? QStringLiteral("⁻") : QString()) + exponent;
}

}  // namespace sarvel::shell::grafica
