#pragma once
// The live graph: the count of every species of the running reaction against run time (s), with a
// vertical marker and a short label wherever the run was disturbed ("K = 0,4"). The caller adds a
// point every tick; the series shown follow at most every kPeriodeMs (or when Actualitza is
// called), so a fast run does not repaint the chart at the simulation's pace.
//
// The time axis: while the run is shorter than the window (5 min by default) the whole run is
// shown and the axis grows in a few steps (30, 60, 90, 120, 180, 240, 300 s), so the picture
// rarely rescales; afterwards it shows the last window and moves forward in jumps of one tick
// interval (60 s), so the tick labels stay round, the picture holds still between jumps and there
// is room on the right for a few single steps while the picture is frozen. FixaFinestra(0) shows
// the whole run always. The count axis runs from 0 to a round number a bit above the largest count
// of the run.
//
// Memory: each species keeps at most kMaxPunts points. The last kRecent seconds are kept whole;
// when a species goes over the bound, older points are grouped in buckets of time that widen with
// age (kAmplada s for ages of 1 to 2 minutes, twice that for 2 to 4 minutes, and so on) and only
// the lowest and the highest point of each bucket stay, so every doubling of age holds about the
// same number of points (about 240), every peak and trough survives, and four hours at 64 points
// a second take 5800 to 8000 points a species. What is shown is thinned again to at most the
// lowest and the highest point per kColumnes-th of the axis.
#include <QChartView>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QTimer>
#include <array>
#include <vector>

class QLineSeries;
class QValueAxis;

namespace sarvel::shell {

class GraficaDirecte : public QChartView {
  Q_OBJECT
 public:
  struct Marcador {
    double t = 0;   // run time (s)
    QString etiqueta;
    QString quantitat;
  };
  struct Rang {
    double min = 0, max = 0;
  };

  static constexpr int kMaxPunts = 8000;          // points kept per species
  static constexpr double kRecent = 60;           // s of the newest points kept whole
  static constexpr double kAmplada = 0.5;         // s: a bucket of thinned points 1 to 2 min old
  static constexpr int kColumnes = 600;           // buckets of the shown axis (about one per pixel)
  static constexpr int kPeriodeMs = 250;          // shortest time between two updates of the series
  static constexpr double kFinestraPredet = 300;  // s of the run shown once it is longer
  static constexpr int kMaxMarques = 200;         // markers kept
  // s: a marker this close after the previous one of the same quantity (the text before "=")
  // takes its place, so dragging a scroll bar leaves one marker with the final value.
  static constexpr double kFusioMarques = 2;

  explicit GraficaDirecte(QWidget* parent = nullptr);
  ~GraficaDirecte() override;

  // A new run: forgets the previous one (and is no longer frozen); one line per species in the
  // given colours, named by the formulas (digits written as subscripts).
  void Inicia(const std::vector<QString>& formules, const std::vector<QColor>& colors);
  // The counts at run time `t` (s); only the first NombreSeries() counts are used. Times must not
  // go back within a run: a point earlier than the last one is ignored.
  void Afegeix(double t, const std::array<int, 4>& comptes);
  // A vertical marker at run time `t` (s) labelled `etiqueta` at the top. `quantitat` names what
  // changed, for merging close markers; empty: the label's text before "=".
  void Marca(double t, const QString& etiqueta, const QString& quantitat = QString());
  // While frozen the time axis holds still; points added still appear.
  void Congela(bool congelada);
  // The span of the run shown once the run is longer (s); 0 shows the whole run always.
  void FixaFinestra(double segons);
  // Shows the points and markers added since the last update and moves the axes; the timer calls
  // it at most every kPeriodeMs after a change.
  void Actualitza();
  // Saves the graph as shown (after an update) as a PNG picture; false if the name does not end in
  // ".png" or the file cannot be written. (SVG needs Qt SVG, which the build does not have.)
  bool Desa(const QString& fitxer);
  // The graph as shown, at the widget's size (its preferred size while it has never been shown).
  QImage Imatge();

  // "N2O4" → "N₂O₄": the legend draws plain text only. A leading number (a coefficient) stays.
  static QString Subindexs(const QString& formula);
  // The colours of the first `n` species, as the box paints them.
  static std::vector<QColor> ColorsEspecies(int n);

  // What is shown, for tests.
  int NombreSeries() const { return static_cast<int>(series_.size()); }
  QString NomSerie(int i) const;
  QColor ColorSerie(int i) const;
  qsizetype PuntsSerie(int i) const;
  QPointF UltimPuntSerie(int i) const;   // (0, 0) while the series is empty
  const std::vector<QPointF>& PuntsDesats(int i) const { return series_.at(static_cast<size_t>(i)).punts; }
  const std::vector<Marcador>& Marques() const { return marques_; }
  Rang RangTemps() const;
  Rang RangComptes() const;
  bool Congelada() const { return congelada_; }
  double Finestra() const { return finestra_; }
  // Updates that changed the picture since the widget was made.
  int Actualitzacions() const { return actualitzacions_; }
  const QTimer& Rellotge() const { return rellotge_; }

  QSize sizeHint() const override { return {600, 450}; }
  QSize minimumSizeHint() const override { return {320, 240}; }

 protected:
  // The markers, over the plot and under nothing else.
  void drawForeground(QPainter* painter, const QRectF& rect) override;

 private:
  struct Serie {
    QLineSeries* linia = nullptr;   // owned by the chart
    std::vector<QPointF> punts;     // (s, particles), thinned
    double escala = 1;              // times kAmplada: grows on runs of days
  };
  void Programa();
  void Aprima(Serie& s) const;
  static void AprimaPerEdat(std::vector<QPointF>& punts, double escala);
  QList<QPointF> Visibles(const std::vector<QPointF>& punts, double x0, double x1) const;
  Rang TempsPer(double t) const;

  QChart* grafic_ = nullptr;   // owned by the view
  QValueAxis* eixTemps_ = nullptr;
  QValueAxis* eixComptes_ = nullptr;
  std::vector<Serie> series_;
  std::vector<Marcador> marques_;
  QTimer rellotge_;
  double tUltim_ = 0;       // s
  bool tenimPunts_ = false;
  int maxComptes_ = 0;      // largest count of the run
  bool congelada_ = false;
  double finestra_ = kFinestraPredet;
  bool brut_ = false;
  int actualitzacions_ = 0;
};

}  // namespace sarvel::shell
