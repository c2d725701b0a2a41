// The data of a line of the live graph, without the window: thinning keeps the run's shape within
// the bound of points, and the columns of a span (mean, lowest and highest value) come out the
// same whether cut afresh or carried on from the last cut as points arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "sarvel/kinetics/graph_series.h"

namespace sarvel {
namespace {

// A count that drifts slowly and jitters, as a species' count does: the k-th of `rate` points a
// second.
double Valor(long long k) {
  return 40 + std::lround(15 * std::sin(static_cast<double>(k) / 3000.0)) + static_cast<double>(k % 5) - 2;
}

std::vector<PuntSerie> Punts(int rate, double segons) {
  std::vector<PuntSerie> p;
  for (long long k = 0; k <= static_cast<long long>(segons * rate); ++k) {
    p.push_back({static_cast<double>(k) / rate, Valor(k)});
  }
  return p;
}

bool AbansDe(const PuntSerie& a, const PuntSerie& b) { return a.t < b.t; }

TEST(GraphSeries, AThinningPassKeepsTheFirstPointTheLastMinuteAndEachBucketsExtremes) {
  const std::vector<PuntSerie> abans = Punts(10, 300);
  std::vector<PuntSerie> p = abans;
  const double amplada = SerieGrafica::kAmplada * 4;   // s: buckets of 20 points
  SerieGrafica::AprimaPerCubetes(p, amplada);

  ASSERT_LT(p.size(), abans.size());
  EXPECT_EQ(p.front(), abans.front());
  EXPECT_TRUE(std::is_sorted(p.begin(), p.end(), AbansDe));
  // The newest kRecent seconds whole.
  const double recent = abans.back().t - SerieGrafica::kRecent;
  const auto inici = std::find_if(abans.begin(), abans.end(), [&](const PuntSerie& q) { return q.t >= recent; });
  const auto n = static_cast<std::ptrdiff_t>(abans.end() - inici);
  ASSERT_GE(static_cast<std::ptrdiff_t>(p.size()), n);
  EXPECT_TRUE(std::equal(inici, abans.end(), p.end() - n));
  // Every older bucket (past the first point): its lowest and highest value, at most two points
  // of it, each one of the bucket's own.
  for (auto b = abans.begin() + 1; b != inici;) {
    const double cub = std::floor(b->t / amplada);
    auto e = std::find_if(b, inici, [&](const PuntSerie& q) { return std::floor(q.t / amplada) != cub; });
    std::vector<PuntSerie> kept;
    std::copy_if(p.begin() + 1, p.end() - n, std::back_inserter(kept),
                 [&](const PuntSerie& q) { return std::floor(q.t / amplada) == cub; });
    auto [lo, hi] = std::minmax_element(b, e, [](const PuntSerie& x, const PuntSerie& y) { return x.v < y.v; });
    ASSERT_FALSE(kept.empty()) << cub;
    EXPECT_LE(kept.size(), lo->v == hi->v ? 1u : 2u) << cub;
    for (const PuntSerie& q : kept) EXPECT_NE(std::find(b, e, q), e) << cub;
    const auto [klo, khi] =
        std::minmax_element(kept.begin(), kept.end(), [](const PuntSerie& x, const PuntSerie& y) { return x.v < y.v; });
    EXPECT_EQ(klo->v, lo->v) << cub;
    EXPECT_EQ(khi->v, hi->v) << cub;
    b = e;
  }
}

TEST(GraphSeries, ThinningAgainKeepsWhatItKeptAndWiderBucketsKeepASubset) {
  std::vector<PuntSerie> p = Punts(64, 600);
  SerieGrafica::AprimaPerCubetes(p, SerieGrafica::kAmplada);
  std::vector<PuntSerie> dues = p;
  SerieGrafica::AprimaPerCubetes(dues, SerieGrafica::kAmplada);
  EXPECT_EQ(dues, p);
  std::vector<PuntSerie> ample = p;
  SerieGrafica::AprimaPerCubetes(ample, 2 * SerieGrafica::kAmplada);
  EXPECT_LT(ample.size(), p.size());
  EXPECT_TRUE(std::includes(p.begin(), p.end(), ample.begin(), ample.end(), AbansDe));
}

TEST(GraphSeries, AtMoreThan500PointsASecondTheLastMinuteIsThinnedBeyondThreeQuartersOfTheBound) {
  const std::vector<PuntSerie> abans = Punts(1000, 70);
  std::vector<PuntSerie> p = abans;
  SerieGrafica::AprimaPerCubetes(p, SerieGrafica::kAmplada);
  // The newest three quarters of the bound whole; before them, the first point and at most two
  // a bucket.
  const auto protegits = static_cast<std::ptrdiff_t>(SerieGrafica::kMaxPunts * 3 / 4);
  EXPECT_TRUE(std::equal(abans.end() - protegits, abans.end(), p.end() - protegits));
  const double vell = (abans.end() - protegits - 1)->t;
  EXPECT_LE(p.size(), static_cast<size_t>(protegits) + 1 + 2 * static_cast<size_t>(vell / SerieGrafica::kAmplada + 1));
  EXPECT_EQ(p.front(), abans.front());
}

TEST(GraphSeries, FourHoursAt64PointsASecondStayUnderTheBoundWithTheRunsShape) {
  SerieGrafica s;
  const long long n = 4LL * 3600 * 64;
  double lo = Valor(0), hi = Valor(0);
  for (long long k = 0; k <= n; ++k) {
    s.Afegeix(static_cast<double>(k) / 64, Valor(k));
    lo = std::min(lo, Valor(k));
    hi = std::max(hi, Valor(k));
    ASSERT_LE(s.Punts().size(), static_cast<size_t>(SerieGrafica::kMaxPunts)) << k;
  }
  const std::vector<PuntSerie>& p = s.Punts();
  EXPECT_EQ(p.front(), (PuntSerie{0, Valor(0)}));
  EXPECT_EQ(p.back(), (PuntSerie{static_cast<double>(n) / 64, Valor(n)}));
  EXPECT_TRUE(std::is_sorted(p.begin(), p.end(), AbansDe));
  EXPECT_GT(s.Aprimades(), 0);
  EXPECT_GT(s.EscalaCubetes(), 1);
  // The whole run evenly: a point at least every two seconds, its lowest and highest value kept.
  for (size_t i = 1; i < p.size(); ++i) ASSERT_LE(p[i].t - p[i - 1].t, 2.0) << p[i].t;
  const auto [klo, khi] =
      std::minmax_element(p.begin(), p.end(), [](const PuntSerie& x, const PuntSerie& y) { return x.v < y.v; });
  EXPECT_EQ(klo->v, lo);
  EXPECT_EQ(khi->v, hi);
}

// Eleven points a second apart, values chosen by hand.
SerieGrafica Onze() {
  SerieGrafica s;
  const double v[] = {5, 1, 9, 3, 7, 2, 8, 4, 6, 0, 5};
  for (int i = 0; i <= 10; ++i) s.Afegeix(i, v[i]);
  return s;
}

TEST(GraphSeries, ColumnsOfASpanShowMeanTimeLowestHighestAndMeanValue) {
  const struct Cas {
    const char* nom;
    double x0, x1;
    int columnes;
    std::vector<Columna> esperades;
  } casos[] = {
      // The first and the last point alone; 1 … 4 s and 5 … 9 s in a column each.
      {"whole", 0, 10, 2, {{0, 5, 5, 5}, {2.5, 1, 9, 5}, {7, 0, 8, 4}, {10, 5, 5, 5}}},
      // The nearest point either side of the span and the first and last inside it alone.
      {"inner", 2, 8, 3, {{1, 1, 1, 1}, {2, 9, 9, 9}, {3, 3, 3, 3}, {4.5, 2, 7, 4.5}, {6.5, 4, 8, 6}, {8, 6, 6, 6}, {9, 0, 0, 0}}},
      // Fewer points than columns: each its own column.
      {"sparse", 3, 6, 16, {{2, 9, 9, 9}, {3, 3, 3, 3}, {4, 7, 7, 7}, {5, 2, 2, 2}, {6, 8, 8, 8}, {7, 4, 4, 4}}},
      // A span past the points: the last point ends the line.
      {"ahead", 0, 30, 1, {{0, 5, 5, 5}, {5, 0, 9, 40.0 / 9}, {10, 5, 5, 5}}},
  };
  for (const Cas& c : casos) {
    SerieGrafica s = Onze();
    s.Talla(c.x0, c.x1, c.columnes);
    ASSERT_EQ(s.Columnes().size(), c.esperades.size()) << c.nom;
    for (size_t i = 0; i < c.esperades.size(); ++i) {
      const Columna& a = s.Columnes()[i];
      const Columna& e = c.esperades[i];
      EXPECT_DOUBLE_EQ(a.t, e.t) << c.nom << " " << i;
      EXPECT_EQ(a.min, e.min) << c.nom << " " << i;
      EXPECT_EQ(a.max, e.max) << c.nom << " " << i;
      EXPECT_DOUBLE_EQ(a.mitjana, e.mitjana) << c.nom << " " << i;
    }
  }
}

// A run of `rate` points a second for `segons` s, cut after every `lot` points over the span the
// graph shows at that moment: the whole run in steps of 30 s or, with `finestra`, the last
// `finestra` s moving on ten seconds at a time. Every `cada` cuts, the columns are compared with
// a cut afresh.
struct Carrera {
  const char* nom;
  int rate;
  double segons;
  int lot;
  int columnes;
  double finestra;   // 0: the whole run
  int cada;
};

std::pair<double, double> Span(double t, double finestra) {
  if (finestra <= 0 || t < finestra) return {0, finestra > 0 ? finestra : (std::floor(t / 30) + 1) * 30};
  const double fi = (std::floor(t / 10) + 1) * 10;
  return {fi - finestra, fi};
}

const Carrera kCarreres[] = {
    {"rows_whole_run", 10, 400, 3, 400, 0, 3},
    {"ticks_whole_run", 64, 200, 16, 300, 0, 4},
    {"ticks_last_minute", 64, 200, 16, 300, 60, 2},
    {"one_by_one_few_columns", 10, 95, 1, 16, 0, 2},
    {"sparse_then_dense", 2, 300, 1, 120, 0, 1},
    {"thinned_last_minute", 64, 720, 64, 250, 60, 3},
    {"thinned_whole_run", 64, 720, 64, 250, 0, 16},
};

TEST(GraphSeries, CuttingAsPointsArriveGivesTheColumnsOfACutAfresh) {
  for (const Carrera& c : kCarreres) {
    SerieGrafica seguida;
    const long long n = static_cast<long long>(c.segons * c.rate);
    for (long long k = 0; k <= n; ++k) {
      const double t = static_cast<double>(k) / c.rate;
      seguida.Afegeix(t, Valor(k));
      if (k % c.lot != 0 && k != n) continue;
      const auto [x0, x1] = Span(t, c.finestra);
      seguida.Talla(x0, x1, c.columnes);
      if (k / c.lot % c.cada != 0 && k != n) continue;
      SerieGrafica nova;
      nova.FixaPunts(seguida.Punts());
      nova.Talla(x0, x1, c.columnes);
      ASSERT_EQ(seguida.Columnes(), nova.Columnes()) << c.nom << " at " << t << " s";
    }
  }
}

TEST(GraphSeries, ClosedColumnsStayAsTheyAreWhilePointsArrive) {
  for (const Carrera& c : kCarreres) {
    SerieGrafica s;
    std::vector<Columna> abans;
    size_t tancades = 0;
    int generacio = -1;
    int comprovades = 0;
    const long long n = static_cast<long long>(c.segons * c.rate);
    for (long long k = 0; k <= n; ++k) {
      const double t = static_cast<double>(k) / c.rate;
      s.Afegeix(t, Valor(k));
      if (k % c.lot != 0) continue;
      const auto [x0, x1] = Span(t, c.finestra);
      s.Talla(x0, x1, c.columnes);
      if (s.Generacio() == generacio) {
        ASSERT_GE(s.Columnes().size(), tancades) << c.nom << " at " << t << " s";
        ASSERT_TRUE(std::equal(abans.begin(), abans.begin() + static_cast<std::ptrdiff_t>(tancades),
                               s.Columnes().begin()))
            << c.nom << " at " << t << " s";
        comprovades += tancades > 0;
      }
      abans = s.Columnes();
      tancades = s.Tancades();
      generacio = s.Generacio();
      ASSERT_LE(tancades, abans.size()) << c.nom;
    }
    // Most cuts carried on from the one before.
    EXPECT_GT(comprovades, static_cast<int>(n / c.lot / 2)) << c.nom;
  }
}

TEST(GraphSeries, ANewSpanOrAThinningStartsANewGenerationOfColumns) {
  SerieGrafica s;
  for (int k = 0; k <= 600; ++k) s.Afegeix(k / 10.0, Valor(k));
  s.Talla(0, 60, 100);
  const int g = s.Generacio();
  s.Afegeix(60.1, 3);
  s.Talla(0, 60, 100);
  EXPECT_EQ(s.Generacio(), g);
  s.Talla(0, 90, 100);
  EXPECT_EQ(s.Generacio(), g + 1);
  s.Talla(0, 90, 120);
  EXPECT_EQ(s.Generacio(), g + 2);
  for (int k = 602; s.Aprimades() == 0; ++k) s.Afegeix(k / 10.0, Valor(k));
  s.Talla(0, 90, 120);
  EXPECT_EQ(s.Generacio(), g + 3);
}

}  // namespace
}  // namespace sarvel
