#pragma once
// What the parts of the live graph share: the sizes of its text and margins at scale 1 (the
// 1920 × 1080 design, pixels), its ink, and the room of the right axis's labels.
#include <QColor>
#include <QFontMetricsF>
#include <QString>
#include <algorithm>

namespace sarvel::shell::grafica {

inline constexpr double kLletraEixos = 16;      // tick labels
inline constexpr double kLletraTitolEix = 18;   // "Temps (s)", "Nombre de partícules"
inline constexpr double kLletraTitol = 26;      // the title of a saved picture
inline constexpr double kMarge = 6;             // space round the band's parts

inline const QColor kTinta(40, 40, 40);

// The widest label of the right axis.
inline double AmpleEtiquetaDreta(const QFontMetricsF& fm) {
  return std::max(fm.horizontalAdvance(QStringLiteral("10⁻¹⁰")), fm.horizontalAdvance(QStringLiteral("0,001")));
}

}  // namespace sarvel::shell::grafica
