// The live graph on the offscreen platform: the series follow the counts, the axes follow the run
// (the whole run or its last minute), markers and their labels above the plot, freezing, thinning
// on runs of hours, the scale of text and lines, Q and K, saving pictures and starting a new run.
// The timer is never waited for: the tests call Actualitza as the timer would.
#include <gtest/gtest.h>

#include <QChart>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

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

TEST(LiveGraph, OneSeriesPerSpeciesInOrderNamesColoursAndLineStyles) {
  GraficaDirecte g;
  const std::vector<QColor> colors = GraficaDirecte::ColorsEspecies(4);
  g.Inicia(Formules({"CO", "NO2", "CO2", "NO"}), colors);
  ASSERT_EQ(g.NombreSeries(), 4);
  const char* noms[] = {"CO", "NO₂", "CO₂", "NO"};
  std::set<Qt::PenStyle> estils;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g.NomSerie(i), QString::fromUtf8(noms[i]));
    EXPECT_EQ(g.ColorSerie(i), colors[static_cast<size_t>(i)]);
    // The box's hue, at the species' own grey.
    EXPECT_NEAR(g.LlapisSerie(i).color().hsvHue(), colors[static_cast<size_t>(i)].hsvHue(), 3) << i;
    estils.insert(g.LlapisSerie(i).style());
  }
  // Told apart without colours: four line styles, the first one solid.
  EXPECT_EQ(estils.size(), 4u);
  EXPECT_EQ(g.LlapisSerie(0).style(), Qt::SolidLine);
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
  // Denser than the plot's columns: a column holds several points, the first and the last
  // points are columns of their own.
  const auto& columnes = f.g.Mostrats(1);
  EXPECT_LT(f.g.PuntsSerie(1), 321);
  EXPECT_GT(f.g.PuntsSerie(1), 20);
  EXPECT_EQ(columnes.front().t, 0);
  EXPECT_EQ(f.g.UltimPuntSerie(1), QPointF(5, 64));
  for (const auto& c : columnes) {
    EXPECT_LE(c.min, c.mitjana);
    EXPECT_LE(c.mitjana, c.max);
  }
  // Nothing new: nothing to repaint.
  f.g.Actualitza();
  EXPECT_EQ(f.g.Actualitzacions(), abans + 1);
}

TEST(LiveGraph, TimeAxisShowsTheWholeRunOrItsLastMinute) {
  const struct {
    double finestra, t, min, max;
  } casos[] = {
      // The whole run (the default): round steps that leave at most a quarter empty past two
      // minutes.
      {0, 0, 0, 30},
      {0, 10, 0, 30},
      {0, 30, 0, 60},
      {0, 70, 0, 90},
      {0, 400, 0, 480},
      {0, 1000, 0, 1200},
      {0, 1300, 0, 1500},
      {0, 3600, 0, 4500},
      {0, 14400, 0, 18000},
      {0, 20000, 0, 21600},
      // "Últims 60 s": the whole run while shorter, then the last minute ten seconds at a time.
      {60, 10, 0, 30},
      {60, 30, 0, 60},
      {60, 59.9, 0, 60},
      {60, 60, 10, 70},
      {60, 3600, 3550, 3610},
      // Any other span moves by its own round interval.
      {300, 250, 0, 300},
      {300, 1000, 720, 1020},
      {600, 1000, 480, 1080},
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

TEST(LiveGraph, AnHourOfRowsIsKeptAndShownWholeOrItsLastMinuteByTheCornerButtons) {
  GraficaDirecte g;
  g.resize(870, 690);
  g.Inicia(Formules({"CO", "NO2", "CO2", "NO"}), GraficaDirecte::ColorsEspecies(4));
  std::vector<GraficaDirecte::Vista> senyals;
  QObject::connect(&g, &GraficaDirecte::VistaCanviada, [&](GraficaDirecte::Vista v) { senyals.push_back(v); });
  EXPECT_EQ(g.VistaActual(), GraficaDirecte::Vista::TotElRun);
  EXPECT_TRUE(g.BotoVista(GraficaDirecte::Vista::TotElRun)->isChecked());
  EXPECT_EQ(g.BotoVista(GraficaDirecte::Vista::TotElRun)->text(), QStringLiteral("Tota l'execució"));
  EXPECT_EQ(g.BotoVista(GraficaDirecte::Vista::TotElRun)->toolTip(), QStringLiteral("Mostra tota l'execució"));
  EXPECT_EQ(g.BotoVista(GraficaDirecte::Vista::Ultims60s)->text(), QStringLiteral("Últims 60 s"));

  // The window's rows: one every 0,1 s for an hour, CO falling from 80.
  auto co = [](int fila) { return fila < 600 ? 80 - fila / 10 : 20 + fila % 7; };
  for (int fila = 0; fila <= 36000; ++fila) g.Afegeix(fila / 10.0, {co(fila), co(fila), 80 - co(fila), 80 - co(fila)});
  g.Actualitza();
  for (int i = 0; i < 4; ++i) {
    // Every row, the first one too.
    ASSERT_EQ(g.PuntsDesats(i).size(), 36001u) << i;
    EXPECT_EQ(g.PuntsDesats(i).front(), QPointF(0, i < 2 ? 80 : 0)) << i;
    // Shown from the start: the first column is the first row.
    EXPECT_EQ(g.Mostrats(i).front().t, 0) << i;
    EXPECT_EQ(g.Mostrats(i).front().mitjana, i < 2 ? 80 : 0) << i;
    EXPECT_EQ(g.UltimPuntSerie(i), g.PuntsDesats(i).back()) << i;
  }
  EXPECT_EQ(g.RangTemps().min, 0);
  EXPECT_EQ(g.RangTemps().max, 4500);

  g.BotoVista(GraficaDirecte::Vista::Ultims60s)->click();
  EXPECT_EQ(g.VistaActual(), GraficaDirecte::Vista::Ultims60s);
  EXPECT_TRUE(g.BotoVista(GraficaDirecte::Vista::Ultims60s)->isChecked());
  EXPECT_FALSE(g.BotoVista(GraficaDirecte::Vista::TotElRun)->isChecked());
  // At once, without waiting for the timer: the last 60 s on the axis, the newest row on it.
  EXPECT_EQ(g.RangTemps().max - g.RangTemps().min, 60);
  EXPECT_GE(g.RangTemps().max, 3600);
  EXPECT_LE(g.RangTemps().min, 3600 - 50);
  const auto& ultims = g.Mostrats(0);
  // Only the rows of the axis, and the one just before it.
  EXPECT_LT(ultims.front().t, g.RangTemps().min);
  EXPECT_GE(ultims[1].t, g.RangTemps().min);
  EXPECT_EQ(ultims.back().t, 3600);

  g.BotoVista(GraficaDirecte::Vista::TotElRun)->click();
  EXPECT_EQ(g.RangTemps().min, 0);
  EXPECT_EQ(g.Mostrats(0).front().t, 0);
  EXPECT_EQ(senyals, (std::vector<GraficaDirecte::Vista>{GraficaDirecte::Vista::Ultims60s,
                                                          GraficaDirecte::Vista::TotElRun}));
  // Chosen again: no change, no signal.
  g.FixaVista(GraficaDirecte::Vista::TotElRun);
  EXPECT_EQ(senyals.size(), 2u);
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

TEST(LiveGraph, MarkerAtAChangeOfKIsALineAcrossThePlotLabelledAboveIt) {
  Grafica f;
  for (int k = 0; k <= 40; ++k) f.g.Afegeix(k * 0.5, {81 - k / 2, k, 0, 0});
  const QImage sense = f.g.Imatge();
  f.g.Marca(12, QStringLiteral("K = 0,4"));
  ASSERT_EQ(f.g.Marques().size(), 1u);
  EXPECT_EQ(f.g.Marques()[0].t, 12);
  EXPECT_EQ(f.g.Marques()[0].etiqueta, QStringLiteral("K = 0,4"));
  const QImage amb = f.g.Imatge();

  // Only the marker changed the picture (the plot did not move): a line at 12 s of the 0 to
  // 30 s axis down to the plot's bottom, with its label right of it above the plot.
  const QRectF area = f.g.AreaGrafic();
  const double x = area.left() + 12.0 / 30.0 * area.width();
  ASSERT_EQ(f.g.Etiquetes().size(), 1u);
  const QRectF caixa = f.g.Etiquetes()[0].caixa;
  EXPECT_NEAR(f.g.Etiquetes()[0].x, x, 0.5);
  EXPECT_NEAR(caixa.left(), x, 0.5);
  EXPECT_LE(caixa.bottom(), area.top());
  const QRect canvi = Diferencia(sense, amb);
  ASSERT_FALSE(canvi.isEmpty());
  EXPECT_NEAR(canvi.left(), x, 3);
  EXPECT_NEAR(canvi.top(), caixa.top(), 3);
  EXPECT_NEAR(canvi.bottom(), area.bottom(), 6);   // within the last dash
  EXPECT_NEAR(canvi.right(), caixa.right(), 3);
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

TEST(LiveGraph, MarkerLabelsSitAboveThePlotWithoutCoveringEachOther) {
  struct Marca {
    double t;
    const char* etiqueta;
    const char* quantitat;
  };
  std::vector<Marca> moltes;
  for (int k = 0; k < 30; ++k) {
    const char* etiquetes[] = {"K = 0,4", "V = 0,5", "T = 348,15 K"};
    moltes.push_back({300 + 2.5 * k, etiquetes[k % 3], ""});
  }
  const struct {
    const char* nom;
    double durada;   // s of the run
    std::vector<Marca> marques;
  } casos[] = {
      {"a lesson",
       1200,
       {{30, "Inici de dades", ""},
        {300, "K = 0,4", ""},
        {500, "+10 NO₂", "+1"},
        {700, "V = 0,5", ""},
        {700.5, "T = 348,15 K", ""}},
      },
      {"at the right edge", 119, {{119, "T = 348,15 K", ""}}},
      {"at the very start and end", 119, {{0, "Inici de dades", ""}, {0.5, "K = 0,4", ""}, {119, "V = 2", ""}}},
      {"five in three seconds", 1200,
       {{600, "Inici de dades", ""}, {600.6, "+10 NO₂", "+1"}, {601.2, "V = 0,5", ""}, {601.8, "K = 0,4", ""},
        {602.4, "T = 348,15 K", ""}}},
      {"thirty in a minute and a quarter", 600, moltes},
  };
  const struct {
    QSize mida;
    double escala;
  } vistes[] = {{{600, 450}, 1}, {{870, 690}, 1}, {{1100, 820}, 1.5}};
  for (const auto& c : casos) {
    for (const auto& v : vistes) {
      const std::string nom = std::string(c.nom) + " at scale " + std::to_string(v.escala);
      GraficaDirecte g;
      g.resize(v.mida);
      g.FixaEscala(v.escala);
      g.Inicia(Formules({"N2O4", "NO2"}), GraficaDirecte::ColorsEspecies(2));
      for (int k = 0; k <= c.durada; ++k) g.Afegeix(k, {50 + k % 3, 30, 0, 0});
      for (const Marca& m : c.marques) {
        g.Marca(m.t, QString::fromUtf8(m.etiqueta), QString::fromUtf8(m.quantitat));
      }
      g.Imatge();
      const QRectF area = g.AreaGrafic();
      const GraficaDirecte::Rang r = g.RangTemps();
      const auto& e = g.Etiquetes();
      // Every marker on the axis has its label, as a flag or as a number with the label listed.
      std::set<int> etiquetades;
      for (const auto& a : e) etiquetades.insert(a.marca);
      for (size_t i = 0; i < g.Marques().size(); ++i) {
        const double t = g.Marques()[i].t;
        EXPECT_EQ(etiquetades.count(static_cast<int>(i)), t >= r.min && t <= r.max ? 1u : 0u) << nom << ": " << i;
      }
      const QRectF dins = QRectF(g.rect()).adjusted(8 * v.escala, 8 * v.escala, -8 * v.escala, -8 * v.escala);
      const QFontMetricsF fm(g.LletraEtiquetes());
      int numero = 0;
      for (const auto& a : e) {
        const double t = g.Marques()[static_cast<size_t>(a.marca)].t;
        const double x = area.left() + (t - r.min) / (r.max - r.min) * area.width();
        EXPECT_NEAR(a.x, x, 0.5) << nom;
        // Above the plot, inside the view's margin.
        EXPECT_LE(a.caixa.bottom(), area.top()) << nom;
        EXPECT_TRUE(dins.contains(a.caixa)) << nom;
        const QString& text = g.Marques()[static_cast<size_t>(a.marca)].etiqueta;
        if (a.numero > 0) {
          // Numbered 1, 2, 3… in time order; the whole label listed, inside the view.
          EXPECT_EQ(a.numero, ++numero) << nom;
          EXPECT_TRUE(dins.contains(a.llista)) << nom;
          EXPECT_LE(a.llista.bottom(), area.top()) << nom;
          EXPECT_GE(a.llista.width(), a.caixa.width() + fm.horizontalAdvance(text)) << nom;
        } else {
          // A flag on its line holding the whole label.
          EXPECT_TRUE(std::abs(a.caixa.left() - a.x) < 0.5 || std::abs(a.caixa.right() - a.x) < 0.5) << nom;
          EXPECT_GE(a.caixa.width(), fm.horizontalAdvance(text)) << nom;
          EXPECT_LT(a.fila, GraficaDirecte::kMaxFilesEtiquetes) << nom;
        }
        for (const auto& b : e) {
          if (&a == &b) continue;
          EXPECT_FALSE(a.caixa.intersects(b.caixa)) << nom << ": " << a.marca << " and " << b.marca;
          if (a.numero > 0) {
            EXPECT_FALSE(a.llista.intersects(b.llista)) << nom << ": " << a.marca << " and " << b.marca;
            EXPECT_FALSE(a.llista.intersects(b.caixa)) << nom << ": " << a.marca << " and " << b.marca;
          }
          // A flag's line runs up through the rows under its label, never through a label there
          // (it may run along the edge of one flying from the same place).
          if (a.numero == 0 && b.fila < a.fila) {
            const bool fora = a.x <= b.caixa.left() || a.x >= b.caixa.right();
            EXPECT_TRUE(fora || std::abs(a.x - b.x) <= 3 * v.escala)
                << nom << ": " << a.marca << " through " << b.marca;
          }
        }
      }
    }
  }
}

TEST(LiveGraph, FrozenTimeAxisHoldsWhileStepsStillAppear) {
  Grafica f;
  f.g.FixaVista(GraficaDirecte::Vista::Ultims60s);
  for (int k = 0; k <= 400 * 4; ++k) f.g.Afegeix(k * 0.25, {60, 40, 0, 0});
  f.g.Actualitza();
  const GraficaDirecte::Rang abans = f.g.RangTemps();
  EXPECT_EQ(abans.min, 350);
  EXPECT_EQ(abans.max, 410);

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
  // The line runs to the axis's end and one point past it, no further.
  EXPECT_EQ(f.g.UltimPuntSerie(1).x(), 410.25);

  // A view chosen while frozen applies at once, and so does going back.
  f.g.FixaVista(GraficaDirecte::Vista::TotElRun);
  EXPECT_EQ(f.g.RangTemps().min, 0);
  EXPECT_EQ(f.g.RangTemps().max, 480);
  f.g.FixaVista(GraficaDirecte::Vista::Ultims60s);
  EXPECT_EQ(f.g.RangTemps().min, 410);
  EXPECT_EQ(f.g.RangTemps().max, 470);
  EXPECT_TRUE(f.g.Congelada());

  // Thawed, the axis follows the run again.
  f.g.Congela(false);
  f.g.Afegeix(475, {50, 60, 0, 0});
  f.g.Actualitza();
  EXPECT_EQ(f.g.RangTemps().min, 420);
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

    // The whole run is kept evenly, finer than a pixel of a picture of it 3840 px wide.
    double forat = 0;
    for (size_t k = 1; k < p.size(); ++k) forat = std::max(forat, p[k].x() - p[k - 1].x());
    EXPECT_LE(forat, tFi / 3840) << i;
  }
  // The whole run shown: the first hour's spike and the second hour's dip are drawn.
  EXPECT_EQ(f.g.RangTemps().min, 0);
  EXPECT_EQ(f.g.RangComptes().max, 200);
  EXPECT_LE(f.g.PuntsSerie(0), GraficaDirecte::kColumnes + 4);
  double alt = 0, baix = 1000;
  for (const auto& c : f.g.Mostrats(0)) {
    alt = std::max(alt, c.max);
    baix = std::min(baix, c.min);
  }
  EXPECT_EQ(alt, 150);
  EXPECT_EQ(baix, 0);
  EXPECT_EQ(f.g.UltimPuntSerie(0), f.g.PuntsDesats(0).back());
}

TEST(LiveGraph, APictureRedrawnAQuarterSecondAtATimeMatchesOneDrawnAfresh) {
  // On a picture the lines already drawn are kept between redraws and only the newest columns
  // are painted: the result must be the run painted whole at once.
  auto comptes = [](int fila) -> std::array<int, 4> {
    const int a = 40 + static_cast<int>(std::lround(15 * std::sin(fila / 500.0))) + fila % 5 - 2;
    return {a, a, 80 - a, 30 + fila % 3};
  };
  const struct {
    GraficaDirecte::Vista vista;
    int files;
  } casos[] = {{GraficaDirecte::Vista::TotElRun, 3000}, {GraficaDirecte::Vista::TotElRun, 12000},
               {GraficaDirecte::Vista::Ultims60s, 3000}};
  for (const auto& c : casos) {
    GraficaDirecte viva;
    viva.resize(870, 690);
    viva.Inicia(Formules({"CO", "NO2", "CO2", "NO"}), GraficaDirecte::ColorsEspecies(4));
    viva.FixaVista(c.vista);
    for (int fila = 0; fila <= c.files; ++fila) {
      viva.Afegeix(fila / 10.0, comptes(fila), 0.5 + fila % 4, 2);
      if (fila == 300) viva.FixaEquilibri(true);
      if (fila % 10 == 0 && fila > c.files - 600) viva.Imatge();
    }
    const QImage imatge = viva.Imatge();
    GraficaDirecte nova;
    nova.resize(870, 690);
    nova.Inicia(Formules({"CO", "NO2", "CO2", "NO"}), GraficaDirecte::ColorsEspecies(4));
    nova.FixaVista(c.vista);
    nova.FixaEquilibri(true);
    for (int fila = 0; fila <= c.files; ++fila) nova.Afegeix(fila / 10.0, comptes(fila), 0.5 + fila % 4, 2);
    // Painted as a drawing is (the SVG's way), every line whole.
    nova.Actualitza();
    QPicture dibuix;
    QPainter pintor(&dibuix);
    nova.QWidget::render(&pintor);
    pintor.end();
    QImage fresca(imatge.size(), imatge.format());
    fresca.fill(Qt::white);
    pintor.begin(&fresca);
    pintor.drawPicture(0, 0, dibuix);
    pintor.end();
    // In the plot (text is laid out afresh in a drawing); the joins of the strokes fall
    // elsewhere: a few pixels of their edges differ a little.
    const QRect area = viva.AreaGrafic().toAlignedRect();
    ASSERT_EQ(area, nova.AreaGrafic().toAlignedRect());
    int diferents = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const QRgb a = imatge.pixel(x, y), b = fresca.pixel(x, y);
        const int d =
            std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        if (d > 96) ++diferents;
      }
    }
    EXPECT_LT(diferents, 60) << c.files;
  }
}

TEST(LiveGraph, MarkersStayBoundedDroppingTheOldest) {
  Grafica f;
  f.g.FixaVista(GraficaDirecte::Vista::Ultims60s);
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

TEST(LiveGraph, TextLinesAndSymbolsFollowTheScale) {
  GraficaDirecte g;
  g.resize(1100, 820);
  g.Inicia(Formules({"H2", "I2", "HI"}), GraficaDirecte::ColorsEspecies(3));
  std::vector<double> amples;
  for (int i = 0; i < 3; ++i) amples.push_back(g.LlapisSerie(i).widthF());
  // 1: the 1920 × 1080 design; 1,5 and 2: the class view on a projector.
  for (double escala : {1.0, 1.5, 2.0}) {
    g.FixaEscala(escala);
    EXPECT_EQ(g.Escala(), escala);
    const int minim = static_cast<int>(std::lround(16 * escala));
    EXPECT_GE(g.LletraEixos().pixelSize(), minim) << escala;
    EXPECT_GE(g.LletraTitolsEix().pixelSize(), minim) << escala;
    EXPECT_GE(g.LletraEtiquetes().pixelSize(), minim) << escala;
    EXPECT_GE(g.LletraLlegenda().pixelSize(), minim) << escala;
    EXPECT_GE(g.BotoVista(GraficaDirecte::Vista::TotElRun)->font().pixelSize(), minim) << escala;
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(g.LlapisSerie(i).widthF(), amples[static_cast<size_t>(i)] * escala);
  }
  // The class view's text: 24 px at least.
  g.FixaEscala(1.5);
  EXPECT_GE(g.LletraEixos().pixelSize(), 24);
  EXPECT_GE(g.LletraEtiquetes().pixelSize(), 24);
  // A larger scale leaves a smaller plot in the same view.
  g.FixaEscala(1);
  const QRectF area1 = g.AreaGrafic();
  g.FixaEscala(2);
  EXPECT_LT(g.AreaGrafic().height(), area1.height());
  EXPECT_LT(g.AreaGrafic().width(), area1.width());
}

TEST(LiveGraph, LargeTextInASmallPlaceKeepsThePlacesSize) {
  // The window gives the graph its place; the graph never grows over its neighbours.
  const QSize mides[] = {{320, 240}, {200, 150}};
  for (const QSize& mida : mides) {
    for (double escala : {2.0, 4.0}) {
      GraficaDirecte g;
      g.resize(mida);
      g.FixaEscala(escala);
      g.FixaEquilibri(true);
      g.Inicia(Formules({"CO", "NO2", "CO2", "NO"}), GraficaDirecte::ColorsEspecies(4));
      for (int k = 0; k <= 600; ++k) g.Afegeix(k * 0.1, {k % 7, 3, 4, 5}, 0.5, 2);
      g.Marca(10, QStringLiteral("Inici de dades"));
      EXPECT_EQ(g.Imatge().size(), mida) << escala;
      EXPECT_EQ(g.size(), mida) << escala;
      for (const auto& e : g.Etiquetes()) EXPECT_FALSE(e.caixa.intersects(g.AreaGrafic())) << escala;
    }
  }
}

TEST(LiveGraph, QAndKInAStripUnderThePlotOnlyWhenAsked) {
  Grafica f;
  // Q settles from 0,01 to K = 40; then K changes to 0,5. Undefined or zero Q leaves no point.
  for (int k = 0; k <= 200; ++k) {
    const double t = k * 0.1;
    std::optional<double> q = 0.01 * std::pow(4000.0, std::min(k, 100) / 100.0);
    if (k == 50) q.reset();
    if (k == 60) q = 0;
    f.g.Afegeix(t, {50, 30, 0, 0}, q, k < 150 ? 40 : 0.5);
  }
  EXPECT_FALSE(f.g.EquilibriMostrat());
  EXPECT_EQ(f.g.PuntsQuocient().size(), 199u);
  EXPECT_NEAR(f.g.PuntsQuocient().front().y(), -2, 1e-12);
  // K in decades, every row.
  ASSERT_EQ(f.g.PuntsConstant().size(), 201u);
  EXPECT_DOUBLE_EQ(f.g.PuntsConstant()[149].y(), std::log10(40.0));
  EXPECT_DOUBLE_EQ(f.g.PuntsConstant()[150].y(), std::log10(0.5));
  f.g.Actualitza();
  const QRectF sense = f.g.AreaGrafic();

  EXPECT_TRUE(f.g.AreaFranja().isEmpty());
  // Shown: whole decades from below the lowest Q to above the highest, in a strip of about a
  // third of the height under the plot, on the same time axis.
  f.g.FixaEquilibri(true);
  EXPECT_TRUE(f.g.EquilibriMostrat());
  EXPECT_EQ(f.g.RangEquilibri().min, -2);
  EXPECT_EQ(f.g.RangEquilibri().max, 2);
  const QRectF plot = f.g.AreaGrafic(), franja = f.g.AreaFranja();
  EXPECT_EQ(plot.top(), sense.top());
  EXPECT_LT(plot.bottom(), sense.bottom() - 40);
  EXPECT_EQ(franja.left(), plot.left());
  EXPECT_EQ(franja.right(), plot.right());
  EXPECT_GT(franja.top(), plot.bottom());
  EXPECT_NEAR(franja.height() / (franja.height() + plot.height()), GraficaDirecte::kPartFranja, 0.03);
  // The time axis's title once, under the strip; the strip's own title beside it.
  EXPECT_GE(f.g.ZonesDibuix().titolTemps.top(), franja.bottom());
  EXPECT_EQ(f.g.ZonesDibuix().textFranja, QStringLiteral("Q i K"));
  const QRectF titolFranja = f.g.ZonesDibuix().titolFranja;
  EXPECT_LE(titolFranja.right(), franja.left());
  EXPECT_LT(titolFranja.top(), franja.bottom());
  EXPECT_GT(titolFranja.bottom(), franja.top());
  // K's dark dashes in the strip, none in the upper plot (no line of one kind lies on one of the
  // other); a marker's line crosses both plots.
  f.g.Marca(10, QStringLiteral("V = 2"));
  const QImage imatge = f.g.Imatge();
  auto foscos = [&](const QRectF& a) {
    int n = 0;
    for (int y = static_cast<int>(a.top()) + 3; y < static_cast<int>(a.bottom()) - 3; ++y) {
      for (int x = static_cast<int>(a.left()) + 3; x < static_cast<int>(a.right()) - 3; ++x) {
        n += imatge.pixelColor(x, y) == QColor(20, 20, 20);
      }
    }
    return n;
  };
  EXPECT_GT(foscos(franja), 50);
  EXPECT_EQ(foscos(plot), 0);
  const int xMarca = static_cast<int>(std::lround(plot.left() + 10.0 / 30.0 * plot.width()));
  for (const QRectF& a : {plot, franja}) {
    int gris = 0;
    for (int y = static_cast<int>(a.top()); y < static_cast<int>(a.bottom()); ++y) {
      gris += imatge.pixelColor(xMarca, y) == QColor(90, 90, 90);
    }
    EXPECT_GT(gris, a.height() / 3);
  }
  // A flat Q and K still span two decades.
  f.g.Inicia(Formules({"A", "B"}), GraficaDirecte::ColorsEspecies(2));
  EXPECT_TRUE(f.g.EquilibriMostrat());
  f.g.Afegeix(0, {40, 40, 0, 0}, 1.0, 1.0);
  f.g.Actualitza();
  EXPECT_EQ(f.g.RangEquilibri().max - f.g.RangEquilibri().min, 2);
  EXPECT_LE(f.g.RangEquilibri().min, 0);
  EXPECT_GE(f.g.RangEquilibri().max, 0);
  f.g.FixaEquilibri(false);
  EXPECT_EQ(f.g.AreaGrafic(), sense);
  EXPECT_TRUE(f.g.AreaFranja().isEmpty());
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
  const QColor tinta = f.g.LlapisSerie(0).color();
  for (int y = 0; y < llegida.height() && !blau; ++y) {
    for (int x = 0; x < llegida.width() && !blau; ++x) blau = llegida.pixelColor(x, y) == tinta;
  }
  EXPECT_TRUE(blau);

  // SVG: a drawing with the series in it, as lines rather than a picture.
  const QString svg = dir.filePath(QStringLiteral("grafica.svg"));
  ASSERT_TRUE(f.g.Desa(svg));
  QFile dibuix(svg);
  ASSERT_TRUE(dibuix.open(QIODevice::ReadOnly));
  const QByteArray text = dibuix.readAll();
  EXPECT_TRUE(text.contains("<svg"));
  EXPECT_TRUE(text.contains("<polyline"));
  EXPECT_FALSE(text.contains("<image"));

  const QString noValids[] = {dir.filePath(QStringLiteral("grafica.txt")), dir.filePath(QStringLiteral("no/hi/es/grafica.png")),
                              dir.filePath(QStringLiteral("no/hi/es/grafica.svg"))};
  for (const QString& nom : noValids) {
    EXPECT_FALSE(f.g.Desa(nom)) << nom.toStdString();
    EXPECT_FALSE(QFile::exists(nom)) << nom.toStdString();
  }
}

TEST(LiveGraph, SavesTheWholeRunAtTheChosenSizeWithItsTitle) {
  GraficaDirecte g;
  g.resize(600, 450);
  g.Inicia(Formules({"N2O4", "NO2"}), GraficaDirecte::ColorsEspecies(2));
  // N2O4 at 60 for the first five minutes, then at 5: shown in the window's last minute only
  // at 5.
  for (int k = 0; k <= 6000; ++k) g.Afegeix(k * 0.1, {k < 3000 ? 60 : 5, 10, 0, 0});
  g.Marca(300, QStringLiteral("K = 0,4"));
  g.FixaVista(GraficaDirecte::Vista::Ultims60s);
  const GraficaDirecte::Rang abans = g.RangTemps();
  const QString titol = QStringLiteral("N₂O₄ ⇌ 2 NO₂ — K = 40 — 17/12/2026");

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString png = dir.filePath(QStringLiteral("grafica.png"));
  ASSERT_TRUE(g.Desa(png, QSize(1920, 1080), titol));
  const QImage imatge(png);
  ASSERT_EQ(imatge.size(), QSize(1920, 1080));
  // The title across the top, centred: dark pixels in the band above the legend, on both
  // halves of the picture.
  int esquerra = 0, dreta = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < imatge.width(); ++x) {
      if (qGray(imatge.pixel(x, y)) < 128) ++(x < 960 ? esquerra : dreta);
    }
  }
  EXPECT_GT(esquerra, 300);
  EXPECT_GT(dreta, 300);
  // The whole run: N2O4's blue high up in the left half, its first five minutes.
  bool blau = false;
  for (int y = 0; y < 540 && !blau; ++y) {
    for (int x = 0; x < 960 && !blau; ++x) blau = imatge.pixelColor(x, y) == g.LlapisSerie(0).color();
  }
  EXPECT_TRUE(blau);
  // The window's graph is as it was.
  EXPECT_EQ(g.size(), QSize(600, 450));
  EXPECT_EQ(g.VistaActual(), GraficaDirecte::Vista::Ultims60s);
  EXPECT_EQ(g.RangTemps().min, abans.min);

  // SVG: a drawing with the title as text.
  const QString svg = dir.filePath(QStringLiteral("grafica.svg"));
  ASSERT_TRUE(g.Desa(svg, QSize(1920, 1080), titol));
  QFile dibuix(svg);
  ASSERT_TRUE(dibuix.open(QIODevice::ReadOnly));
  const QByteArray text = dibuix.readAll();
  EXPECT_TRUE(text.contains("<svg"));
  EXPECT_TRUE(text.contains(titol.toUtf8()));
  EXPECT_TRUE(text.contains("Temps (s)"));
  EXPECT_TRUE(text.contains("Nombre de partícules"));
  EXPECT_TRUE(text.contains("polyline"));

  // Text in proportion to the picture.
  const struct {
    QSize mida;
    double escala;
  } mides[] = {{{1920, 1080}, 1.5}, {{3840, 2160}, 3}, {{960, 540}, 0.75}, {{1920, 1200}, 1.5}};
  for (const auto& m : mides) EXPECT_DOUBLE_EQ(GraficaDirecte::EscalaExportacio(m.mida), m.escala);

  EXPECT_FALSE(g.Desa(dir.filePath(QStringLiteral("buida.png")), QSize(0, 0), titol));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("buida.png"))));
}

// Twenty seconds of N2O4 from 81 N2O4, a row every 0,1 s: the counts, Q against K = 40, and the
// rates, none in the row at 0, the forward one falling from 28 and the backward one rising to meet
// it at 8 s⁻¹.
double Directa(int fila) { return 8 + 20 * std::exp(-fila * 0.1 / 3); }
double Inversa(int fila) { return 8 - 8 * std::exp(-fila * 0.1 / 3); }
void AfegeixFila(GraficaDirecte& g, int fila) {
  const double t = fila * 0.1;
  g.Afegeix(t, {81 - fila / 10, 2 * (fila / 10), 0, 0}, 0.5 + fila, 40);
  g.AfegeixVelocitats(t, fila == 0 ? std::nullopt : std::optional(Directa(fila)),
                      fila == 0 ? std::nullopt : std::optional(Inversa(fila)));
}

// Pixels of exactly `color` in the left third of the plot.
int PixelsAlPrincipi(GraficaDirecte& g, QColor color) {
  const QImage imatge = g.Imatge();
  const QRect area = g.AreaGrafic().toRect();
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x < area.left() + area.width() / 3; ++x) n += imatge.pixelColor(x, y) == color;
  }
  return n;
}

// N2O4's line: the box's blue at its grey.
QColor BlauN2O4(const GraficaDirecte& g) { return g.LlapisSerie(0).color(); }

// The rates are kept beside the counts from every row, whichever is shown; the buttons choose
// and show the choice, and switching shows the whole run of the other at once: the rates' lines,
// legend and axis, without Q and K on the right.
TEST(LiveGraph, RatesAreKeptBesideTheCountsAndShownByTheirButtons) {
  Grafica f;
  f.g.FixaEquilibri(true);
  std::vector<GraficaDirecte::Magnitud> senyals;
  QObject::connect(&f.g, &GraficaDirecte::MagnitudCanviada, [&](GraficaDirecte::Magnitud m) { senyals.push_back(m); });
  for (int k = 0; k <= 100; ++k) AfegeixFila(f.g, k);
  f.g.Actualitza();
  QToolButton* quantitats = f.g.BotoMagnitud(GraficaDirecte::Magnitud::Quantitats);
  QToolButton* velocitats = f.g.BotoMagnitud(GraficaDirecte::Magnitud::Velocitats);
  EXPECT_EQ(quantitats->text(), QStringLiteral("Quantitats"));
  EXPECT_EQ(velocitats->text(), QStringLiteral("Velocitats"));
  EXPECT_TRUE(quantitats->isChecked());
  EXPECT_FALSE(velocitats->isChecked());
  EXPECT_EQ(f.g.NomLinia(0), QStringLiteral("N₂O₄"));
  // Over a plot this short (a third of the height goes to Q and K), the short form.
  EXPECT_LT(f.g.AreaGrafic().height(), QFontMetricsF(f.g.LletraTitolsEix()).horizontalAdvance(QStringLiteral("Nombre de partícules")));
  EXPECT_EQ(f.g.TitolEixEsquerre(), QStringLiteral("Partícules"));
  EXPECT_TRUE(f.g.EquilibriDibuixat());
  const QRectF ambEquilibri = f.g.AreaGrafic();
  EXPECT_GT(PixelsAlPrincipi(f.g, BlauN2O4(f.g)), 0);
  ASSERT_EQ(f.g.PuntsVelocitat(0).size(), 100u);
  ASSERT_EQ(f.g.PuntsVelocitat(1).size(), 100u);
  for (int k = 1; k <= 100; ++k) {
    EXPECT_EQ(f.g.PuntsVelocitat(0)[static_cast<size_t>(k - 1)], QPointF(k * 0.1, Directa(k)));
    EXPECT_EQ(f.g.PuntsVelocitat(1)[static_cast<size_t>(k - 1)], QPointF(k * 0.1, Inversa(k)));
  }

  velocitats->click();
  EXPECT_EQ(f.g.MagnitudActual(), GraficaDirecte::Magnitud::Velocitats);
  EXPECT_FALSE(quantitats->isChecked());
  EXPECT_TRUE(velocitats->isChecked());
  EXPECT_EQ(senyals, std::vector{GraficaDirecte::Magnitud::Velocitats});
  ASSERT_EQ(f.g.NombreLinies(), 2);
  EXPECT_EQ(f.g.NomLinia(0), QStringLiteral("v directa"));
  EXPECT_EQ(f.g.NomLinia(1), QStringLiteral("v inversa"));
  EXPECT_EQ(f.g.TitolEixEsquerre(), QStringLiteral("Reaccions per segon (s⁻¹)"));
  // Told apart without colours: forward solid and dark, backward dashed and lighter in grey.
  EXPECT_EQ(f.g.LlapisLinia(0).style(), Qt::SolidLine);
  EXPECT_NE(f.g.LlapisLinia(1).style(), Qt::SolidLine);
  EXPECT_GT(qGray(f.g.LlapisLinia(1).color().rgb()) - qGray(f.g.LlapisLinia(0).color().rgb()), 60);
  // The axis from 0 to a round number over the fastest rate; no right axis.
  EXPECT_EQ(f.g.RangComptes().min, 0);
  EXPECT_GE(f.g.RangComptes().max, Directa(1));
  EXPECT_LE(f.g.RangComptes().max, 40);
  EXPECT_TRUE(f.g.EquilibriMostrat());
  EXPECT_FALSE(f.g.EquilibriDibuixat());
  EXPECT_TRUE(f.g.AreaFranja().isEmpty());
  EXPECT_GT(f.g.AreaGrafic().bottom(), ambEquilibri.bottom() + 40);
  // The forward rate drawn from the start, the counts not.
  EXPECT_GT(PixelsAlPrincipi(f.g, f.g.LlapisLinia(0).color()), 0);
  EXPECT_EQ(PixelsAlPrincipi(f.g, BlauN2O4(f.g)), 0);

  // Rows added while the rates are shown reach the counts too.
  for (int k = 101; k <= 200; ++k) AfegeixFila(f.g, k);
  quantitats->click();
  f.g.Actualitza();
  EXPECT_EQ(senyals.size(), 2u);
  EXPECT_EQ(f.g.PuntsDesats(0).size(), 201u);
  EXPECT_EQ(f.g.Mostrats(0).front().t, 0);
  EXPECT_EQ(f.g.UltimPuntSerie(0), QPointF(20, 61));
  EXPECT_TRUE(f.g.EquilibriDibuixat());
  EXPECT_EQ(f.g.AreaGrafic(), ambEquilibri);
  // A new run keeps the choice.
  velocitats->click();
  f.g.Inicia(Formules({"A", "B"}), GraficaDirecte::ColorsEspecies(2));
  EXPECT_EQ(f.g.MagnitudActual(), GraficaDirecte::Magnitud::Velocitats);
  EXPECT_TRUE(f.g.PuntsVelocitat(0).empty());
}

// The four corner buttons sit in one row where the view leaves the legend room beside them, else
// in two, the choice of what is shown over the span; inside the view, apart, above the plot.
TEST(LiveGraph, TheCornerButtonsSitInOneRowWhereThereIsRoomElseInTwo) {
  const struct {
    int ample;
    bool unaFila;
  } casos[] = {{360, false}, {1000, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ample);
    GraficaDirecte g;
    g.resize(c.ample, 450);
    g.Inicia(Formules({"N2O4", "NO2"}), GraficaDirecte::ColorsEspecies(2));
    g.FixaEquilibri(true);
    for (int k = 0; k <= 20; ++k) AfegeixFila(g, k);
    g.Imatge();
    using M = GraficaDirecte::Magnitud;
    using V = GraficaDirecte::Vista;
    QToolButton* botons[] = {g.BotoMagnitud(M::Quantitats), g.BotoMagnitud(M::Velocitats), g.BotoVista(V::TotElRun),
                             g.BotoVista(V::Ultims60s)};
    std::vector<QRect> llocs;
    for (QToolButton* b : botons) llocs.emplace_back(b->mapTo(&g, QPoint(0, 0)), b->size());
    for (size_t i = 0; i < llocs.size(); ++i) {
      EXPECT_TRUE(g.rect().contains(llocs[i])) << i;
      EXPECT_LT(llocs[i].bottom(), g.AreaGrafic().top()) << i;
      for (size_t j = i + 1; j < llocs.size(); ++j) EXPECT_FALSE(llocs[i].intersects(llocs[j])) << i << " " << j;
    }
    EXPECT_EQ(llocs[2].top() == llocs[0].top(), c.unaFila);
    EXPECT_EQ(llocs[2].left() > llocs[1].left(), c.unaFila);
    if (!c.unaFila) {
      EXPECT_EQ(llocs[2].left(), llocs[0].left());
    }
  }
}

// A saved graph is the whole run of what is shown: the rates' lines and axis when they are chosen.
TEST(LiveGraph, ASavedGraphShowsTheRatesWhenTheyAreChosen) {
  Grafica f;
  f.g.FixaEquilibri(true);
  for (int k = 0; k <= 600; ++k) AfegeixFila(f.g, k);
  f.g.FixaVista(GraficaDirecte::Vista::Ultims60s);
  f.g.FixaMagnitud(GraficaDirecte::Magnitud::Velocitats);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString png = dir.filePath(QStringLiteral("velocitats.png"));
  ASSERT_TRUE(f.g.Desa(png, QSize(1920, 1080), QStringLiteral("N₂O₄ ⇌ 2 NO₂ — K = 40")));
  const QImage imatge(png);
  ASSERT_EQ(imatge.size(), QSize(1920, 1080));
  const QColor directa = f.g.LlapisLinia(0).color();
  int fosca = 0, blava = 0;
  for (int y = 0; y < imatge.height(); ++y) {
    for (int x = 0; x < imatge.width() / 4; ++x) {
      fosca += imatge.pixelColor(x, y) == directa;
      blava += imatge.pixelColor(x, y) == BlauN2O4(f.g);
    }
  }
  EXPECT_GT(fosca, 0);   // the whole run: its first seconds on the left
  EXPECT_EQ(blava, 0);
  const QString svg = dir.filePath(QStringLiteral("velocitats.svg"));
  ASSERT_TRUE(f.g.Desa(svg, QSize(1920, 1080), QString()));
  QFile dibuix(svg);
  ASSERT_TRUE(dibuix.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(dibuix.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("Reaccions per segon (s⁻¹)")));
  EXPECT_TRUE(text.contains(QStringLiteral("v inversa")));
  EXPECT_FALSE(text.contains(QStringLiteral("Nombre de partícules")));
  EXPECT_FALSE(text.contains(QStringLiteral("Q i K")));
  // The window's graph is as it was.
  EXPECT_EQ(f.g.MagnitudActual(), GraficaDirecte::Magnitud::Velocitats);
  EXPECT_EQ(f.g.VistaActual(), GraficaDirecte::Vista::Ultims60s);
}

// The grey a colour turns into when the picture is made black and white (Qt's conversion).
int Gris(const QColor& c) {
  QImage u(1, 1, QImage::Format_RGB32);
  u.setPixelColor(0, 0, c);
  return qGray(u.convertToFormat(QImage::Format_Grayscale8).pixel(0, 0));
}

// A saved drawing declares the picture's size, a pixel being a screen's (96 per inch): 1920 × 1080
// pixels are 508 × 285,75 mm, not the third more that 72 per inch would make them, and its
// coordinates are the picture's pixels.
TEST(LiveGraph, ASavedDrawingDeclaresThePicturesPixelSize) {
  Grafica f;
  for (int k = 0; k <= 600; ++k) f.g.Afegeix(k * 0.1, {60 - k / 20, 10 + k / 10, 0, 0});
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const QSize mida : {QSize(1920, 1080), QSize(1280, 720), QSize(3840, 2160)}) {
    SCOPED_TRACE(testing::Message() << mida.width() << " x " << mida.height());
    const QString svg = dir.filePath(QStringLiteral("grafica.svg"));
    ASSERT_TRUE(f.g.Desa(svg, mida, QStringLiteral("N₂O₄ ⇌ 2 NO₂ — K = 40 — 17/12/2026")));
    QFile dibuix(svg);
    ASSERT_TRUE(dibuix.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(dibuix.readAll());
    const QRegularExpression mides(
        QStringLiteral("<svg[^>]*\\swidth=\"([0-9.]+)(mm|px)?\"[^>]*\\sheight=\"([0-9.]+)(mm|px)?\""));
    const QRegularExpressionMatch cap = mides.match(text);
    ASSERT_TRUE(cap.hasMatch()) << text.left(600).toStdString();
    // The declared length in pixels of 1/96 inch.
    const auto px = [](const QString& nombre, const QString& unitat) {
      return unitat == QLatin1String("mm") ? nombre.toDouble() * 96 / 25.4 : nombre.toDouble();
    };
    EXPECT_NEAR(px(cap.captured(1), cap.captured(2)), mida.width(), 0.5) << cap.captured(0).toStdString();
    EXPECT_NEAR(px(cap.captured(3), cap.captured(4)), mida.height(), 0.5) << cap.captured(0).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(mida.width()).arg(mida.height())));
  }
}

// A saved picture's title: the equation, every constant the run had in order and the date; one
// temperature said once; the last constant with "(final)" where the history is too long for the
// line across the picture; no equation, no dash before the constant.
TEST(LiveGraph, ASavedPicturesTitleGivesTheRunsConstantsInOrder) {
  using C = GraficaDirecte::ConstantRun;
  const QString n2o4 = QStringLiteral("N₂O₄ ⇌ 2 NO₂");
  const QString data = QStringLiteral("17/12/2026");
  struct Cas {
    QString equacio;
    std::vector<C> constants;
    QString titol;
  };
  std::vector<C> moltes;
  for (int i = 0; i < 12; ++i) moltes.push_back({i % 2 ? 941.7 : 40, i % 2 ? 348.15 : 298.15});
  moltes.push_back({0.85, 250});
  const std::vector<Cas> casos = {
      {n2o4, {{40, 298.15}}, QStringLiteral("N₂O₄ ⇌ 2 NO₂ — K = 40 a 298,15 K — 17/12/2026")},
      {n2o4,
       {{40, 298.15}, {941.7, 348.15}},
       QStringLiteral("N₂O₄ ⇌ 2 NO₂ — K = 40 a 298,15 K → 942 a 348,15 K — 17/12/2026")},
      {n2o4,
       {{40, 298.15}, {4000, 298.15}, {40, 298.15}},
       QStringLiteral("N₂O₄ ⇌ 2 NO₂ — K = 40 → 4000 → 40 a 298,15 K — 17/12/2026")},
      {QStringLiteral("A ⇌ 2 B"),
       {{1, std::nullopt}, {0.01, std::nullopt}},
       QStringLiteral("A ⇌ 2 B — K = 1 → 0,01 — 17/12/2026")},
      {QString(), {{1, std::nullopt}}, QStringLiteral("K = 1 — 17/12/2026")},
      {n2o4, moltes, QStringLiteral("N₂O₄ ⇌ 2 NO₂ — K = 0,85 a 250 K (final) — 17/12/2026")},
  };
  for (const Cas& c : casos) EXPECT_EQ(GraficaDirecte::TitolDesat(c.equacio, c.constants, data), c.titol);
}

// On a black and white copy every two species differ in dash, in symbol and in grey: the box's
// I₂ and HI (pink and sky blue) would print as the same grey.
TEST(LiveGraph, SpeciesDifferInDashSymbolAndGreyInBlackAndWhite) {
  const std::vector<QString> reaccions[] = {Formules({"N2O4", "NO2"}), Formules({"H2", "I2", "HI"}),
                                            Formules({"CO", "NO2", "CO2", "NO"})};
  for (const auto& formules : reaccions) {
    GraficaDirecte g;
    g.Inicia(formules, GraficaDirecte::ColorsEspecies(static_cast<int>(formules.size())));
    const int n = g.NombreSeries();
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        SCOPED_TRACE(formules[static_cast<size_t>(i)].toStdString() + " and " + formules[static_cast<size_t>(j)].toStdString());
        const QPen a = g.LlapisSerie(i), b = g.LlapisSerie(j);
        EXPECT_TRUE(a.style() != b.style() || a.dashPattern() != b.dashPattern());
        EXPECT_NE(g.SimbolSerie(i), g.SimbolSerie(j));
        EXPECT_GE(std::abs(Gris(a.color()) - Gris(b.color())), 40);
      }
    }
  }
}

// Every title, number, label, button and plot keeps its room at every size: inside the view by
// the margin, titles whole (a shorter form where the axis is short), nothing on anything else.
TEST(LiveGraph, EveryPartKeepsItsRoomInsideTheMarginAtEverySize) {
  const struct {
    QSize mida;
    double escala;
  } vistes[] = {{{640, 360}, 0.5}, {{960, 540}, 0.5},  {{1366, 768}, 0.71}, {{1920, 1080}, 1},
                {{3840, 2160}, 2}, {{900, 600}, 1.5}, {{1280, 720}, 1}};
  const char* etiquetes[] = {"Inici de dades", "K = 0,4", "+10 NO₂", "V = 0,5", "T = 348,15 K", "V = 2"};
  for (const auto& v : vistes) {
    for (int marques : {0, 1, 3, 5, 12}) {
      for (const auto magnitud : {GraficaDirecte::Magnitud::Quantitats, GraficaDirecte::Magnitud::Velocitats}) {
        SCOPED_TRACE(std::to_string(v.mida.width()) + "x" + std::to_string(v.mida.height()) + ", " +
                     std::to_string(marques) + " markers, rates " + std::to_string(magnitud == GraficaDirecte::Magnitud::Velocitats));
        GraficaDirecte g;
        g.resize(v.mida);
        g.FixaEscala(v.escala);
        g.FixaEquilibri(true);
        g.Inicia(Formules({"N2O4", "NO2"}), GraficaDirecte::ColorsEspecies(2));
        g.FixaMagnitud(magnitud);
        for (int k = 0; k <= 1100; ++k) AfegeixFila(g, k);
        for (int m = 0; m < marques; ++m) g.Marca(marques > 5 ? 2 + m * 9.0 : 50 + m * 0.7, QString::fromUtf8(etiquetes[m % 6]));
        g.Imatge();
        const double marge = 8 * v.escala - 0.5;
        const QRectF dins = QRectF(g.rect()).adjusted(marge, marge, -marge, -marge);
        const GraficaDirecte::Zones& z = g.ZonesDibuix();
        std::vector<std::pair<QRectF, std::string>> parts{{z.dibuix, "plot"}, {z.titolEsquerre, "left title"},
                                                          {z.titolTemps, "time title"}};
        if (!z.franja.isEmpty()) {
          parts.emplace_back(z.franja, "strip");
          parts.emplace_back(z.titolFranja, "strip title");
        }
        EXPECT_EQ(z.franja.isEmpty(), magnitud == GraficaDirecte::Magnitud::Velocitats);
        for (const QRectF& n : z.nombres) parts.emplace_back(n, "number");
        for (const QRectF& l : z.llegenda) parts.emplace_back(l, "legend");
        for (const auto& e : g.Etiquetes()) {
          parts.emplace_back(e.caixa, "label");
          if (e.numero > 0) parts.emplace_back(e.llista, "listed label");
        }
        using M = GraficaDirecte::Magnitud;
        using V = GraficaDirecte::Vista;
        for (QToolButton* b : {g.BotoMagnitud(M::Quantitats), g.BotoMagnitud(M::Velocitats), g.BotoVista(V::TotElRun),
                               g.BotoVista(V::Ultims60s)}) {
          parts.emplace_back(QRectF(QRect(b->mapTo(&g, QPoint(0, 0)), b->size())), "button");
        }
        for (size_t i = 0; i < parts.size(); ++i) {
          EXPECT_TRUE(dins.contains(parts[i].first)) << parts[i].second;
          for (size_t j = i + 1; j < parts.size(); ++j) {
            // Buttons side by side share an edge; every other pair is apart.
            const QRectF tall = parts[i].first.intersected(parts[j].first);
            EXPECT_TRUE(tall.width() < 1 || tall.height() < 1) << parts[i].second << " on " << parts[j].second;
          }
        }
        // Whole titles, each along its axis, in one of their forms.
        const QFontMetricsF ft(g.LletraTitolsEix());
        const struct {
          QString text;
          QRectF caixa, eix;
          bool girat;
          std::vector<QString> formes;
        } titols[] = {
            {z.textEsquerre, z.titolEsquerre, z.dibuix, true,
             {QStringLiteral("Nombre de partícules"), QStringLiteral("Partícules"),
              QStringLiteral("Reaccions per segon (s⁻¹)"), QStringLiteral("Reaccions per segon"),
              QStringLiteral("Reaccions/s")}},
            {z.textTemps, z.titolTemps, z.franja.isEmpty() ? z.dibuix : z.franja, false,
             {QStringLiteral("Temps (s)"), QStringLiteral("t (s)")}},
            {z.textFranja, z.titolFranja, z.franja, true, {QString(), QStringLiteral("Q i K")}},
        };
        for (const auto& t : titols) {
          EXPECT_NE(std::find(t.formes.begin(), t.formes.end(), t.text), t.formes.end()) << t.text.toStdString();
          if (t.text.isEmpty()) continue;
          EXPECT_GE((t.girat ? t.caixa.height() : t.caixa.width()) + 0.5, ft.horizontalAdvance(t.text)) << t.text.toStdString();
          EXPECT_GE((t.girat ? t.caixa.width() : t.caixa.height()) + 0.5, ft.height()) << t.text.toStdString();
          // Beside or under its axis.
          EXPECT_TRUE(t.girat ? t.caixa.right() <= t.eix.left() : t.caixa.top() >= t.eix.bottom()) << t.text.toStdString();
        }
        // The full title wherever the plot is tall enough for it.
        if (v.mida.height() >= 540 && v.escala <= 1 && marques <= 3) {
          EXPECT_TRUE(z.textEsquerre == QStringLiteral("Nombre de partícules") ||
                      z.textEsquerre == QStringLiteral("Reaccions per segon (s⁻¹)"));
        }
      }
    }
  }
}

// The class view: the plots take most of the graph's place, and the window can ask how much.
TEST(LiveGraph, ThePlotsTakeMostOfTheClassViewsPlace) {
  const struct {
    QSize mida;
    double escala, part;   // the plots' least share of the widget's area
  } casos[] = {{{900, 600}, 2, 0.3}, {{900, 600}, 1.5, 0.42}, {{1280, 720}, 1, 0.6}, {{1920, 1080}, 1, 0.7}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.escala);
    GraficaDirecte g;
    g.resize(c.mida);
    g.FixaEscala(c.escala);
    g.FixaEquilibri(true);
    g.Inicia(Formules({"N2O4", "NO2"}), GraficaDirecte::ColorsEspecies(2));
    for (int k = 0; k <= 200; ++k) AfegeixFila(g, k);
    g.Marca(10, QStringLiteral("K = 0,4"));
    g.Actualitza();
    const GraficaDirecte::Zones& z = g.ZonesDibuix();
    EXPECT_DOUBLE_EQ(g.AreaDibuix(), z.dibuix.width() * z.dibuix.height() + z.franja.width() * z.franja.height());
    EXPECT_GE(g.AreaDibuix(), c.part * c.mida.width() * c.mida.height());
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

  // Nothing of the old run's picture stays: two runs of 20 s, the second drawn as a graph that
  // never saw the first one draws it.
  auto run = [](GraficaDirecte& g, bool inversa) {
    g.Inicia(Formules({"N2O4", "NO2"}), GraficaDirecte::ColorsEspecies(2));
    for (int k = 0; k <= 200; ++k) {
      const int a = 40 + k % 3;
      g.Afegeix(k * 0.1, {inversa ? 80 : a, inversa ? a : 80, 0, 0});
    }
    return g.Imatge();
  };
  run(f.g, false);
  const QImage segona = run(f.g, true);
  GraficaDirecte nova;
  nova.resize(f.g.size());
  EXPECT_EQ(segona, run(nova, true));
}

}  // namespace
}  // namespace sarvel::shell
