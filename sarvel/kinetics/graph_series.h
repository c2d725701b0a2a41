#pragma once
// The data of one line of the live graph: the points of a quantity against run time (a species'
// count, log10 Q or log10 K), thinned on long runs, and the columns the shown span of the time
// axis is cut into. The window draws the columns; this keeps and cuts them, with no toolkit.
//
// Memory: a series keeps at most kMaxPunts points, enough for an hour of rows every 0,1 s whole.
// Past that, the points older than kRecent seconds are grouped in buckets of kAmplada s (doubled
// as often as needed to stay under seven eighths of the bound) and only the lowest and the
// highest point of each bucket stay: the run's whole shape, every peak and trough, is kept evenly,
// at least a point every two seconds after four hours at 64 points a second.
//
// Columns: the span x0 … x1 (s) is cut in `columnes` columns of equal width; each shows the mean
// time of its points, their lowest, highest and mean value. Where the points are sparser than the
// columns, each point is a column of its own. The first and the newest point on the axis, and the
// nearest point either side of it, are always columns of their own: the line starts at the
// starting value, ends at the present one and runs to both edges. While the span, the columns and
// the thinning stay the same, a new point can change only the last columns: those before
// Tancades() are closed and cutting again keeps them as they are.
#include <cstddef>
#include <vector>

namespace sarvel {

// A point of a series: run time (s) and value.
struct PuntSerie {
  double t = 0;
  double v = 0;
  bool operator==(const PuntSerie&) const = default;
};

// What one column of the time axis shows: the mean time of its points (s), their lowest, highest
// and mean value.
struct Columna {
  double t = 0, min = 0, max = 0, mitjana = 0;
  bool operator==(const Columna&) const = default;
};

class SerieGrafica {
 public:
  static constexpr int kMaxPunts = 40000;   // points kept: an hour of rows whole
  static constexpr double kRecent = 60;     // s of the newest points kept whole
  static constexpr double kAmplada = 0.5;   // s: the narrowest bucket of thinned points

  // A point at run time `t` (s), not earlier than the last one; thins the series when it passes
  // kMaxPunts.
  void Afegeix(double t, double valor);
  // Replaces the points by `punts` (in time order, as another series kept them), for drawing a
  // copy afresh; the next cut starts afresh.
  void FixaPunts(std::vector<PuntSerie> punts);
  // Cuts the span x0 … x1 (s, x0 < x1) in `columnes` columns (at least one), keeping the closed
  // columns of the last cut where it still holds.
  void Talla(double x0, double x1, int columnes);

  const std::vector<PuntSerie>& Punts() const { return punts_; }
  const std::vector<Columna>& Columnes() const { return columnes_; }
  // Leading columns of the last cut that no new point can change.
  std::size_t Tancades() const { return tancades_; }
  // Counts the cuts that were not a continuation of the one before: whatever was drawn of the
  // columns of an older generation is stale.
  int Generacio() const { return generacio_; }
  // Times thinned, and the buckets' width in kAmplada (it doubles on long runs).
  int Aprimades() const { return aprimades_; }
  double EscalaCubetes() const { return escala_; }

  // One pass of thinning over `punts` (in time order, not empty): the newest kRecent s stay
  // whole (but for at most three quarters of kMaxPunts of them) and so does the first point;
  // each older bucket of `amplada` s, starting at a multiple of its width, keeps its lowest and
  // highest point (the earlier of equals), in time order, one point when it is level.
  static void AprimaPerCubetes(std::vector<PuntSerie>& punts, double amplada);

 private:
  // How the columns were cut: while it holds, a new point changes only the columns from
  // `reinici_` on.
  struct Tall {
    double x0 = 0, x1 = 0;   // s: the axis
    int columnes = 0;
    int aprimades = 0;       // thinnings so far
    bool dens = false;       // more points than columns
    bool operator==(const Tall&) const = default;
  };

  void Aprima();

  std::vector<PuntSerie> punts_;    // thinned
  double escala_ = 1;               // times kAmplada: grows on long runs
  int aprimades_ = 0;
  std::vector<Columna> columnes_;
  Tall tall_;
  int generacio_ = 0;
  std::size_t tancades_ = 0;
  std::size_t reinici_ = 0;         // index into punts_ of the first point of the open columns
};

}  // namespace sarvel
