// The live graph on the offscreen platform: the series follow the counts, the axes follow the run,
// markers, freezing, thinning on runs of hours, saving a picture and starting a new run. The timer
// is never waited for: the tests call Actualitza as the timer would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXYSeries>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "sarvel/shell/live_graph.h"

namespace sarvel::shell {
namespace {

using Comptes = std::array<int, 4>;

std::vector<QString> Formules(std::initializer_list<const char*> noms) {
  std::vector<QString> f;
  for (const char* n : noms) f.push_back(QString::fromUtf8(n));
  return f;
}

// A graph of N2O4 ⇌ 2 NO2 at the size it has beside the box.
struct Grafica {
  GraficaDirecte g;
  Grafica() {
    g.resize(600, 450);
    g.Inicia(Formules({"N2O4", "NO2"}), GraficaDirecte::ColorsEspecies(2));
  }
};

TEST(LiveGraph, FormulasAreNamedWithSubscriptDigits) {
  const struct {
    const char* formula;
    const char* nom;
  } casos[] = {
      {"N2O4", "N₂O₄"}, {"PCl5", "PCl₅"},         {"SO2Cl2", "SO₂Cl₂"},
      {"A", "A"},       {"C10H22", "C₁₀H₂₂"},     {"2NO2", "2NO₂"},   // a coefficient stays
  };
  for (const auto& c : casos) {
    EXPECT_EQ(GraficaDirecte::Subindexs(QString::fromUtf8(c.formula)), QString::fromUtf8(c.nom)) << c.formula;
  }
}

TEST(LiveGraph, OneSeriesPerSpeciesInOrderNamesAndColours) {
  GraficaDirecte g;
  const std::vector<QColor> colors = GraficaDirecte::ColorsEspecies(4);
  g.Inicia(Formules({"CO", "NO2", "CO2", "NO"}), colors);
  ASSERT_EQ(g.NombreSeries(), 4);
  const char* noms[] = {"CO", "NO₂", "CO₂", "NO"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g.NomSerie(i), QString::fromUtf8(noms[i]));
    EXPECT_EQ(g.ColorSerie(i), colors[static_cast<size_t>(i)]);
  }
  // The box's colours of A, B, C and D.
  EXPECT_EQ(colors[0], QColor(0, 60, 255));
  EXPECT_EQ(colors[1], QColor(255, 130, 255));
  EXPECT_EQ(colors[2], QColor(0, 190, 255));
  EXPECT_EQ(colors[3], QColor(255, 100, 0));
}

TEST(LiveGraph, SeriesFollowTheCountsOfEachSpecies) {
  GraficaDirecte g;
  g.Inicia(Formules({"A", "B", "C", "D"}), GraficaDirecte::ColorsEspecies(4));
  const struct {
    double t;
    Comptes comptes;
  } ticks[] = {{0, {40, 40, 0, 0}}, {0.5, {39, 38, 1, 2}}, {1.0, {35, 36, 5, 4}}, {1.5, {30, 31, 10, 9}}};
  int n = 0;
  for (const auto& tick : ticks) {
    g.Afegeix(tick.t, tick.comptes);
    g.Actualitza();
    ++n;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(g.PuntsSerie(i), n);
      EXPECT_EQ(g.UltimPuntSerie(i), QPointF(tick.t, tick.comptes[static_cast<size_t>(i)]))
          << "t " << tick.t << " species " << i;
    }
  }
  // Three species use the first three counts only.
  g.Inicia(Formules({"A", "B", "C"}), GraficaDirecte::ColorsEspecies(3));
  g.Afegeix(2, {7, 8, 9, 99});
  g.Actualitza();
  ASSERT_EQ(g.NombreSeries(), 3);
  EXPECT_EQ(g.UltimPuntSerie(2), QPointF(2, 9));
  EXPECT_EQ(g.RangComptes().max, 12);
}

TEST(LiveGraph, SeriesChangeOnlyWhenUpdatedAtMostEveryQuarterSecond) {
  Grafica f;
  const int abans = f.g.Actualitzacions();
  // Five seconds of a fast run, 64 points a second, and no update yet.
  for (int k = 0; k <= 320; ++k) f.g.Afegeix(k / 64.0, {81 - k / 10, k / 5, 0, 0});
  EXPECT_EQ(f.g.PuntsSerie(0), 0);
  EXPECT_EQ(f.g.Actualitzacions(), abans);
  EXPECT_EQ(f.g.PuntsDesats(0).size(), 321u);
  // The update is due once, a quarter of a second after the first point.
  EXPECT_TRUE(f.g.Rellotge().isActive());
  EXPECT_TRUE(f.g.Rellotge().isSingleShot());
  EXPECT_EQ(f.g.Rellotge().interval(), 250);

  f.g.Actualitza();
  EXPECT_EQ(f.g.Actualitzacions(), abans + 1);
  EXPECT_FALSE(f.g.Rellotge().isActive());
  EXPECT_EQ(f.g.PuntsSerie(0), 321);
  EXPECT_EQ(f.g.UltimPuntSerie(1), QPointF(5, 64));
  // Nothing new: nothing to repaint.
  f.g.Actualitza();
  EXPECT_EQ(f.g.Actualitzacions(), abans + 1);
}

TEST(LiveGraph, TimeAxisShowsAShortRunWholeThenScrollsByMinutes) {
  const struct {
    double finestra, t, min, max;
  } casos[] = {
      // The last five minutes: the whole run while shorter, then a minute at a time.
      {300, 0, 0, 30},
      {300, 10, 0, 30},
      {300, 30, 0, 60},
      {300, 45, 0, 60},
      {300, 70, 0, 90},
      {300, 100, 0, 120},
      {300, 200, 0, 240},
      {300, 250, 0, 300},
      {300, 299.9, 0, 300},
      {300, 300, 60, 360},
      {300, 1000, 720, 1020},
      // The last ten minutes move two minutes at a time.
      {600, 1000, 480, 1080},
      // The whole run always.
      {0, 1000, 0, 1200},
      {0, 4000, 0, 5400},
      {0, 14400, 0, 18000},
      {0, 20000, 0, 21600},
  };
  for (const auto& c : casos) {
    Grafica f;
    f.g.FixaFinestra(c.finestra);
    f.g.Afegeix(c.t, {10, 10, 0, 0});
    f.g.Actualitza();
    EXPECT_EQ(f.g.RangTemps().min, c.min) << "window " << c.finestra << " t " << c.t;
    EXPECT_EQ(f.g.RangTemps().max, c.max) << "window " << c.finestra << " t " << c.t;
  }
}

TEST(LiveGraph, CountAxisRunsFromZeroToARoundNumberAboveTheLargestCount) {
  const struct {
    int maxim;
    double top;
  } casos[] = {{0, 10}, {8, 10}, {48, 60}, {81, 100}, {95, 120}, {500, 600}};
  for (const auto& c : casos) {
    Grafica f;
    f.g.Afegeix(0, {c.maxim, 0, 0, 0});
    f.g.Afegeix(1, {0, 0, 0, 0});   // a later fall does not shrink the axis
    f.g.Actualitza();
    EXPECT_EQ(f.g.RangComptes().min, 0) << c.maxim;
    EXPECT_EQ(f.g.RangComptes().max, c.top) << c.maxim;
  }
}

// The pixels that differ between two pictures of the same size: their bounding box.
QRect Diferencia(const QImage& a, const QImage& b) {
  QRect r;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) r |= QRect(x, y, 1, 1);
    }
  }
  return r;
}

TEST(LiveGraph, MarkerAtAChangeOfKIsDrawnWithItsLabelAtTheTop) {
  Grafica f;
  for (int k = 0; k <= 40; ++k) f.g.Afegeix(k * 0.5, {81 - k / 2, k, 0, 0});
  const QImage sense = f.g.Imatge();
  f.g.Marca(12, QStringLiteral("K = 0,4"));
  ASSERT_EQ(f.g.Marques().size(), 1u);
  EXPECT_EQ(f.g.Marques()[0].t, 12);
  EXPECT_EQ(f.g.Marques()[0].etiqueta, QStringLiteral("K = 0,4"));
  const QImage amb = f.g.Imatge();

  // Only the marker changed the picture: a line at 12 s of the 0 to 30 s axis across the plot,
  // with its label right of it at the top.
  const QRectF area = f.g.chart()->plotArea();
  const double x = area.left() + 12.0 / 30.0 * area.width();
  const QRect canvi = Diferencia(sense, amb);
  ASSERT_FALSE(canvi.isEmpty());
  EXPECT_NEAR(canvi.left(), x, 3);
  EXPECT_NEAR(canvi.top(), area.top(), 3);
  EXPECT_NEAR(canvi.bottom(), area.bottom(), 3);
  EXPECT_GT(canvi.width(), 30);   // the label
  EXPECT_LT(canvi.right(), area.right());
}

TEST(LiveGraph, MarkersOfOneQuantityInQuickSuccessionBecomeOne) {
  const struct {
    const char* nom;
    std::vector<std::pair<double, const char*>> marques;
    std::vector<std::pair<double, const char*>> queden;
  } casos[] = {
      {"a drag of the K bar", {{10, "K = 0,4"}, {10.5, "K = 0,6"}, {11.2, "K = 1"}}, {{11.2, "K = 1"}}},
      {"K changed twice, apart", {{10, "K = 0,4"}, {15, "K = 1"}}, {{10, "K = 0,4"}, {15, "K = 1"}}},
      {"K then the volume", {{10, "K = 0,4"}, {10.5, "V = 2"}}, {{10, "K = 0,4"}, {10.5, "V = 2"}}},
  };
  for (const auto& c : casos) {
    Grafica f;
    for (const auto& [t, e] : c.marques) f.g.Marca(t, QString::fromUtf8(e));
    ASSERT_EQ(f.g.Marques().size(), c.queden.size()) << c.nom;
    for (size_t i = 0; i < c.queden.size(); ++i) {
      EXPECT_EQ(f.g.Marques()[i].t, c.queden[i].first) << c.nom;
      EXPECT_EQ(f.g.Marques()[i].etiqueta, QString::fromUtf8(c.queden[i].second)) << c.nom;
    }
  }
}

TEST(LiveGraph, FrozenTimeAxisHoldsWhileStepsStillAppear) {
  Grafica f;
  for (int k = 0; k <= 400 * 4; ++k) f.g.Afegeix(k * 0.25, {60, 40, 0, 0});
  f.g.Actualitza();
  const GraficaDirecte::Rang abans = f.g.RangTemps();
  EXPECT_EQ(abans.min, 120);
  EXPECT_EQ(abans.max, 420);

  f.g.Congela(true);
  // Single steps of 0.05 s, each shown at once, then a minute of points past the axis's end.
  for (int pas = 1; pas <= 10; ++pas) {
    const double t = 400 + pas * 0.05;
    f.g.Afegeix(t, {60 - pas, 40 + 2 * pas, 0, 0});
    f.g.Actualitza();
    EXPECT_EQ(f.g.UltimPuntSerie(1), QPointF(t, 40 + 2 * pas));
    EXPECT_EQ(f.g.RangTemps().min, abans.min);
    EXPECT_EQ(f.g.RangTemps().max, abans.max);
  }
  for (int k = 1; k <= 240; ++k) f.g.Afegeix(400.5 + k * 0.25, {50, 60, 0, 0});
  f.g.Actualitza();
  EXPECT_EQ(f.g.RangTemps().min, abans.min);
  EXPECT_EQ(f.g.RangTemps().max, abans.max);

  // Thawed, the axis catches up with the run.
  f.g.Congela(false);
  f.g.Actualitza();
  EXPECT_EQ(f.g.RangTemps().min, 180);
  EXPECT_EQ(f.g.RangTemps().max, 480);
}

// A count that swings between about 20 and 80 every ten minutes with a little noise, one
// point higher at one hour and one point lower at two hours.
int Oscillacio(long long k, double t) {
  std::uint32_t h = static_cast<std::uint32_t>(k) * 2654435761u;
  const int soroll = static_cast<int>((h >> 16) % 5) - 2;
  if (k == 3600 * 64) return 150;
  if (k == 7200 * 64) return 0;
  return 50 + static_cast<int>(std::lround(30 * std::sin(2 * M_PI * t / 600))) + soroll;
}

TEST(LiveGraph, FourHoursAt64PointsASecondStayBoundedKeepingTheLastMinuteAndTheShape) {
  Grafica f;
  const long long n = 4LL * 3600 * 64;
  for (long long k = 0; k <= n; ++k) {
    const double t = k / 64.0;
    const int c = Oscillacio(k, t);
    f.g.Afegeix(t, {c, 100 - c, 0, 0});
  }
  f.g.Actualitza();
  const double tFi = n / 64.0;
  for (int i = 0; i < 2; ++i) {
    const std::vector<QPointF>& p = f.g.PuntsDesats(i);
    ASSERT_LE(p.size(), static_cast<size_t>(GraficaDirecte::kMaxPunts)) << i;
    EXPECT_EQ(p.front(), QPointF(0, i == 0 ? Oscillacio(0, 0) : 100 - Oscillacio(0, 0)));

    // The last minute, every point.
    const auto recent = std::find_if(p.begin(), p.end(), [&](const QPointF& q) { return q.x() >= tFi - 60; });
    ASSERT_EQ(p.end() - recent, 60 * 64 + 1) << i;
    for (long long k = n - 60 * 64; k <= n; ++k) {
      const QPointF& q = *(recent + (k - (n - 60 * 64)));
      const int c = Oscillacio(k, k / 64.0);
      ASSERT_EQ(q, QPointF(k / 64.0, i == 0 ? c : 100 - c)) << "k " << k;
    }

    // Every ten-minute swing keeps its highest and lowest value.
    for (int periode = 0; periode < 24; ++periode) {
      int alt = -1000, baix = 1000;
      for (long long k = periode * 600LL * 64; k < (periode + 1) * 600LL * 64; ++k) {
        const int c = Oscillacio(k, k / 64.0);
        alt = std::max(alt, i == 0 ? c : 100 - c);
        baix = std::min(baix, i == 0 ? c : 100 - c);
      }
      double altDesat = -1000, baixDesat = 1000;
      for (const QPointF& q : p) {
        if (q.x() >= periode * 600.0 && q.x() < (periode + 1) * 600.0) {
          altDesat = std::max(altDesat, q.y());
          baixDesat = std::min(baixDesat, q.y());
        }
      }
      EXPECT_EQ(altDesat, alt) << "species " << i << " swing " << periode;
      EXPECT_EQ(baixDesat, baix) << "species " << i << " swing " << periode;
    }

    // Newer parts of the run are kept finer than older ones; the oldest of the five minutes
    // shown still has a point every two seconds.
    auto punts = [&](double t0, double t1) {
      return std::count_if(p.begin(), p.end(), [&](const QPointF& q) { return q.x() >= t0 && q.x() < t1; });
    };
    EXPECT_GE(punts(tFi - 120, tFi - 60), 4 * punts(tFi - 300, tFi - 240)) << i;
    EXPECT_GT(punts(tFi - 300, tFi - 240), 4 * punts(3600, 3660)) << i;
    EXPECT_GE(punts(tFi - 300, tFi - 240), 30) << i;
    // What is shown is thinned to the plot's columns and ends at the last count.
    EXPECT_LE(f.g.PuntsSerie(i), 2 * GraficaDirecte::kColumnes + 2);
    EXPECT_EQ(f.g.UltimPuntSerie(i), p.back());
  }
  // The whole run shown: the first hour's spike and the second hour's dip are drawn.
  f.g.FixaFinestra(0);
  f.g.Actualitza();
  EXPECT_EQ(f.g.RangTemps().min, 0);
  EXPECT_EQ(f.g.RangComptes().max, 200);
  EXPECT_LE(f.g.PuntsSerie(0), 2 * GraficaDirecte::kColumnes + 2);
  double alt = 0, baix = 1000;
  for (qsizetype k = 0; k < f.g.PuntsSerie(0); ++k) {
    // Read through the chart's series, as drawn.
    const QPointF q = static_cast<QXYSeries*>(f.g.chart()->series().at(0))->at(k);
    alt = std::max(alt, q.y());
    baix = std::min(baix, q.y());
  }
  EXPECT_EQ(alt, 150);
  EXPECT_EQ(baix, 0);
}

TEST(LiveGraph, MarkersStayBoundedDroppingTheOldest) {
  Grafica f;
  for (int k = 0; k < 1000; ++k) {
    f.g.Afegeix(k * 10.0, {50, 50, 0, 0});
    f.g.Marca(k * 10.0, QStringLiteral("K = %1").arg(k));
  }
  f.g.Actualitza();
  const auto& m = f.g.Marques();
  ASSERT_EQ(m.size(), static_cast<size_t>(GraficaDirecte::kMaxMarques));
  EXPECT_EQ(m.back().t, 9990);
  EXPECT_EQ(m.front().t, (1000 - GraficaDirecte::kMaxMarques) * 10.0);
  // Every marker on the shown axis is kept.
  EXPECT_LT(m.front().t, f.g.RangTemps().min);
}

TEST(LiveGraph, SavesThePictureAsPng) {
  Grafica f;
  // N2O4 ⇌ 2 NO2 from 81 N2O4: the dimer falls to about 57, the monomer rises to about 48, K is
  // changed at 40 s.
  // Near equilibrium a reaction now and then moves the counts a little either way.
  std::uint32_t llavor = 12345;
  int desviacio = 0;
  for (int k = 0; k <= 60 * 20; ++k) {
    const double t = k / 20.0;
    llavor = llavor * 1664525u + 1013904223u;
    const unsigned r = (llavor >> 16) % 16;
    if (r == 0 && desviacio < 2) ++desviacio;
    if (r == 1 && desviacio > -2) --desviacio;
    const int dimer = static_cast<int>(std::lround(81 - 24 * (1 - std::exp(-t / 6)))) + desviacio;
    f.g.Afegeix(t, {dimer, 2 * (81 - dimer), 0, 0});
  }
  f.g.Marca(40, QStringLiteral("K = 0,4"));

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString png = dir.filePath(QStringLiteral("grafica.png"));
  ASSERT_TRUE(f.g.Desa(png));
  QImage llegida(png);
  ASSERT_FALSE(llegida.isNull());
  EXPECT_EQ(llegida.size(), QSize(600, 450));
  // Not a blank picture: the N2O4 line's blue is in it.
  bool blau = false;
  for (int y = 0; y < llegida.height() && !blau; ++y) {
    for (int x = 0; x < llegida.width() && !blau; ++x) blau = llegida.pixelColor(x, y) == QColor(0, 60, 255);
  }
  EXPECT_TRUE(blau);

  // SVG: a drawing with the series in it.
  const QString svg = dir.filePath(QStringLiteral("grafica.svg"));
  ASSERT_TRUE(f.g.Desa(svg));
  QFile dibuix(svg);
  ASSERT_TRUE(dibuix.open(QIODevice::ReadOnly));
  const QByteArray text = dibuix.readAll();
  EXPECT_TRUE(text.contains("<svg"));
  EXPECT_TRUE(text.contains("path"));

  const QString noValids[] = {dir.filePath(QStringLiteral("grafica.txt")), dir.filePath(QStringLiteral("no/hi/es/grafica.png")),
                              dir.filePath(QStringLiteral("no/hi/es/grafica.svg"))};
  for (const QString& nom : noValids) {
    EXPECT_FALSE(f.g.Desa(nom)) << nom.toStdString();
    EXPECT_FALSE(QFile::exists(nom)) << nom.toStdString();
  }
}

TEST(LiveGraph, ANewRunForgetsTheOldOne) {
  Grafica f;
  for (int k = 0; k <= 2000; ++k) f.g.Afegeix(k * 0.5, {90, 30, 0, 0});
  f.g.Marca(100, QStringLiteral("V = 2"));
  f.g.Congela(true);
  f.g.Actualitza();

  f.g.Inicia(Formules({"H2", "I2", "HI"}), GraficaDirecte::ColorsEspecies(3));
  ASSERT_EQ(f.g.NombreSeries(), 3);
  EXPECT_EQ(f.g.NomSerie(2), QStringLiteral("HI"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(f.g.PuntsSerie(i), 0);
    EXPECT_TRUE(f.g.PuntsDesats(i).empty());
  }
  EXPECT_TRUE(f.g.Marques().empty());
  EXPECT_FALSE(f.g.Congelada());
  EXPECT_EQ(f.g.RangTemps().min, 0);
  EXPECT_EQ(f.g.RangTemps().max, 30);
  EXPECT_EQ(f.g.RangComptes().max, 10);
  // The new run starts at time 0 again, whatever the old one reached.
  f.g.Afegeix(0, {20, 20, 0, 0});
  f.g.Actualitza();
  EXPECT_EQ(f.g.UltimPuntSerie(0), QPointF(0, 20));
}

}  // namespace
}  // namespace sarvel::shell

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
