#pragma once
// The live graph: the count of every species of the running reaction against run time (s), or the
// forward and backward reaction rates (events per second), with a vertical marker wherever the run
// was disturbed and its label ("K = 0,4") in a band above the plot. Optionally (FixaEquilibri) the
// reaction quotient Q and the constant K in a strip of their own under the counts, on the same
// time axis. The caller adds a row of counts and one of rates at a time; both are kept, so
// switching between them shows the whole run at once. The series shown follow at most every
// kPeriodeMs (or when Actualitza is called), so a fast run does not repaint the chart at the
// simulation's pace.
//
// Made to be read from the back of a classroom:
// - Buttons in the top right corner choose what the upper plot shows, "Quantitats" (the default:
//   the counts) or "Velocitats" (the rates: "v directa" a dark solid line with circles, "v inversa"
//   a lighter dashed line with squares, told apart without colours), and the span shown: "Tota
//   l'execució" (the default: the whole run, the axis growing in round steps that leave at most a
//   quarter of it empty once past two minutes: 30, 60, 90, 120, 180, 240, 300, 360, 480, 600,
//   720, 900, 1200, 1500 s, …) or "Últims 60 s" (the last minute, moving forward ten seconds at a
//   time so the tick labels stay round). The four sit in one row where the view is wide enough,
//   else in two, the choice of what is shown over the span.
// - Every text, line and symbol follows FixaEscala: at 1 (the 1920 × 1080 design) the smallest
//   text is 16 px high, at 1,5 (the class view) 24 px.
// - Two plots on one time axis: the counts (or the rates) above; Q and K below, in a strip about
//   a third of the plots' height, with a logarithmic axis of its own (ticks 0,01, 0,1, 1, 10,
//   100, 10⁴…), K a dark dashed line named at its right end ("K = 40"), Q a grey solid line named
//   "Q" at its newest point, so the class sees Q settle on K and K jump at a disturbance, and no
//   line of one plot can lie on a line of the other. The same time is the same x in both; the
//   time axis's numbers and title go once, under the lower plot. Not with the rates: the class
//   then sees the two rates meet instead, and the upper plot takes the whole height.
// - The layout is worked out here from the fonts' measures, not left to the chart: every axis
//   title, tick label, legend entry, button and label has its room reserved, at least kMarge px
//   (times the scale) inside the widget; a title longer than its axis takes a shorter form
//   ("Nombre de partícules" → "Partícules", "Temps (s)" → "t (s)"), never cut. ZonesDibuix gives
//   the rectangles, AreaDibuix the plots' area in px².
// - Each species has its colour (the box's hue, at a lightness of its own, so no two species draw
//   the same grey when printed in black and white), a line style of its own (solid, dashes,
//   dash-dot, dots) and a symbol (circle, square, triangle, diamond) every few centimetres, the
//   species' symbols shifted along the time axis from each other, so two species with equal
//   counts still show both and the graph reads without colours. The legend above the plot shows
//   line and symbol.
// - The event labels sit in a band above the plot, never over it, as flags on their lines: the
//   newest first, each on the lowest row of the band where it neither covers another label nor
//   the line of a label above it, right of its line or else left of it; at most
//   kMaxFilesEtiquetes rows. Where any label finds no room so, every marker is numbered instead
//   (1, 2, 3… in time order) in a small box at the top of its line, the boxes of close markers
//   staggered over rows and pushed apart, and the labels are listed in order above them
//   ("1 Inici de dades   2 K = 0,4   3 +10 NO₂ …"), wrapping over as many rows as they need, so no
//   marker loses its label. The band is as high as what it shows needs (one row at least).
//
// Drawing: the time axis is cut in columns kAmpleColumna px wide (times the scale). A species is
// a line through the mean count of each column, so its dashes and dots stay legible on a count
// that jitters, over a light band of its colour from the lowest to the highest count of the
// column, so every peak and trough shows; where the points are sparser than the columns, the
// line runs through each of them. The first and the newest point on the axis are always columns
// of their own: the line starts at the starting counts and ends at the present ones. The chart
// (a QChart with its axes hidden) only holds the scene: the axes' numbers and titles, the grid,
// the frame, the band and the lines are painted here, the lines as short strokes of a few points
// (one long zigzag takes the rasterizer ten times longer). On a picture (the screen, a PNG) what
// changes seldom is kept painted between redraws: the band, grid, numbers, titles and markers
// until the axes, the markers or the scale change, and the columns no new point can change, so a
// redraw paints only the newest columns. A drawing (SVG) gets lines, shapes and text whole.
//
// Memory: each line's points and columns are a SerieGrafica (sarvel/kinetics/graph_series.h),
// which keeps at most kMaxPunts points, thinning the older ones on long runs to the lowest and
// the highest point of each bucket of time.
#include <QChartView>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <array>
#include <optional>
#include <vector>
#include <utility>

#include "sarvel/kinetics/graph_series.h"

class QToolButton;
class QValueAxis;

namespace sarvel::shell {

class GraficaDirecte : public QChartView {
  Q_OBJECT
 public:
  // The span of the run shown.
  enum class Vista { TotElRun, Ultims60s };   // "Tota l'execució", "Últims 60 s"
  Q_ENUM(Vista)
  // What the left axis shows: the species' counts or the reaction's rates.
  enum class Magnitud { Quantitats, Velocitats };
  Q_ENUM(Magnitud)

  struct Marcador {
    double t = 0;   // run time (s)
    QString etiqueta;
    QString quantitat;
  };
  struct Rang {
    double min = 0, max = 0;
  };
  // What one column of the time axis shows: the mean time of its points (s), their lowest,
  // highest and mean value.
  using Columna = sarvel::Columna;
  // A marker's label where it is drawn: its box (pixels of the view) in the band above the plot,
  // the x of its vertical line (pixels) and the marker it belongs to (an index into Marques()).
  // Where labels would crowd, the box holds the marker's number and the label is listed with it.
  struct Etiqueta {
    QRectF caixa;
    double x = 0;
    int fila = 0;     // 0: the row next to the plot
    int marca = 0;
    int numero = 0;   // 0: the whole label in the box; else the number in it
    QRectF llista;    // the listed number and label (numbered markers only)
  };
  // Where the parts of the graph are, as last laid out (pixels of the view). A turned title's
  // rectangle is tall and narrow: the room its text takes on its side.
  struct Zones {
    QRectF dibuix;   // the upper plot: the counts or the rates
    QRectF franja;   // the strip of Q and K under it; empty while not drawn
    QRectF titolEsquerre, titolFranja, titolTemps;
    QString textEsquerre, textFranja, textTemps;
    std::vector<QRectF> nombres;    // every tick label of the three axes
    std::vector<QRectF> llegenda;   // each legend entry: sample and name
    QRectF titol;                   // a saved picture's title; empty on the screen
  };

  // Points kept per species, the newest seconds kept whole and the narrowest bucket of thinned
  // points (s): those of SerieGrafica.
  static constexpr int kMaxPunts = SerieGrafica::kMaxPunts;
  static constexpr double kRecent = SerieGrafica::kRecent;
  static constexpr double kAmplada = SerieGrafica::kAmplada;
  static constexpr double kAmpleColumna = 2;      // px of a column at scale 1
  static constexpr int kColumnes = 1200;          // columns of the shown axis at most
  static constexpr int kPeriodeMs = 250;          // shortest time between two updates of the series
  static constexpr double kUltims = 60;           // s shown by "Últims 60 s"
  static constexpr int kMaxMarques = 200;         // markers kept
  static constexpr int kMaxFilesEtiquetes = 3;    // rows of the label band
  static constexpr double kLletraMinima = 16;     // px of the smallest text at scale 1
  static constexpr double kMarge = 8;             // px at scale 1 kept clear inside every edge
  static constexpr double kPartFranja = 0.3;      // the Q and K strip's share of the plots' height
  // s: a marker this close after the previous one of the same quantity (the text before "=")
  // takes its place, so dragging a scroll bar leaves one marker with the final value.
  static constexpr double kFusioMarques = 2;

  explicit GraficaDirecte(QWidget* parent = nullptr);
  ~GraficaDirecte() override;

  // A new run: forgets the previous one (and is no longer frozen); one line per species in the
  // given colours, named by the formulas (digits written as subscripts). Keeps the view, the
  // scale and whether Q and K are shown.
  void Inicia(const std::vector<QString>& formules, const std::vector<QColor>& colors);
  // The counts at run time `t` (s); only the first NombreSeries() counts are used. Times must not
  // go back within a run: a row earlier than the last one is ignored.
  void Afegeix(double t, const std::array<int, 4>& comptes);
  // The same with the row's reaction quotient Q_c (none while undefined) and constant K_c, kept
  // for FixaEquilibri; a Q or K that is not a positive finite number leaves no point.
  void Afegeix(double t, const std::array<int, 4>& comptes, std::optional<double> q, double k);
  // The forward and backward rates at run time `t` (s; events per second), kept for the
  // "Velocitats" view whichever is shown; a rate that is none (before the run has ticked) or not
  // a finite number of at least 0 leaves no point. Times must not go back within a run.
  void AfegeixVelocitats(double t, std::optional<double> directa, std::optional<double> inversa);
  // A vertical marker at run time `t` (s) labelled `etiqueta` above the plot. `quantitat` names
  // what changed, for merging close markers; empty: the label's text before "=".
  void Marca(double t, const QString& etiqueta, const QString& quantitat = QString());
  // While frozen the time axis holds still; points added still appear.
  void Congela(bool congelada);
  // The whole run or its last minute; the corner buttons call it too. Emits VistaCanviada.
  void FixaVista(Vista vista);
  Vista VistaActual() const { return finestra_ > 0 ? Vista::Ultims60s : Vista::TotElRun; }
  // The span of the run shown once the run is longer (s); 0 shows the whole run always.
  void FixaFinestra(double segons);
  // The counts or the rates, with the whole run of either; the corner buttons call it too. Kept
  // for a new run. Emits MagnitudCanviada.
  void FixaMagnitud(Magnitud magnitud);
  Magnitud MagnitudActual() const { return magnitud_; }
  // Text, lines and symbols at `escala` times their size at 1920 × 1080 (clamped to 0,5 … 4).
  void FixaEscala(double escala);
  double Escala() const { return escala_; }
  // Shows (or hides) Q and K of the rows given to Afegeix in a strip under the counts, on a
  // logarithmic axis, while the counts are shown. Off until called.
  void FixaEquilibri(bool mostrat);
  bool EquilibriMostrat() const { return equilibri_; }
  // Shows the points and markers added since the last update and moves the axes; the timer calls
  // it at most every kPeriodeMs after a change.
  void Actualitza();
  // Saves the whole run drawn afresh at `mida` pixels (not the widget's size), `titol` across the
  // top, text in proportion to the picture (24 px at 1920 × 1080): a PNG picture for a name
  // ending in ".png", an SVG drawing for ".svg". False for another name, an empty size or a file
  // that cannot be written.
  bool Desa(const QString& fitxer, QSize mida, const QString& titol);
  // The whole run at the widget's size and scale, without a title.
  bool Desa(const QString& fitxer);
  // The graph as shown, at the widget's size (its preferred size while it has never been shown).
  QImage Imatge();

  // "N2O4" → "N₂O₄": the legend draws plain text only. A leading number (a coefficient) stays.
  static QString Subindexs(const QString& formula);
  // The colours of the first `n` species, as the box paints them.
  static std::vector<QColor> ColorsEspecies(int n);
  // The scale of a picture of `mida` pixels: 1,5 at 1920 × 1080, in proportion elsewhere.
  static double EscalaExportacio(QSize mida);
  // One constant K_c a run had and the temperature it held at (kelvin; none for the generic
  // reactions).
  struct ConstantRun {
    double k = 0;
    std::optional<double> temperatura;
    bool operator==(const ConstantRun&) const = default;
  };
  // A saved picture's title: the equation (left out when empty), the run's constants in the order
  // it had them, and the date. "N₂O₄ ⇌ 2 NO₂ — K = 40 a 298,15 K → 942 a 348,15 K — 17/12/2026";
  // at one temperature throughout, it is said once: "K = 40 → 4000 a 298,15 K". Where that would
  // not fit the one line across the picture's top, the last constant alone:
  // "K = 942 a 348,15 K (final)".
  static QString TitolDesat(const QString& equacio, const std::vector<ConstantRun>& constants, const QString& data);

  // What is shown, for tests.
  int NombreSeries() const { return static_cast<int>(series_.size()); }
  QString NomSerie(int i) const;
  QColor ColorSerie(int i) const;
  QPen LlapisSerie(int i) const;
  int SimbolSerie(int i) const { return series_.at(static_cast<size_t>(i)).simbol; }   // 0 circle … 3 diamond
  const std::vector<Columna>& Mostrats(int i) const { return series_.at(static_cast<size_t>(i)).dades.Columnes(); }
  qsizetype PuntsSerie(int i) const { return static_cast<qsizetype>(Mostrats(i).size()); }   // columns shown
  QPointF UltimPuntSerie(int i) const;   // the last column's (t, mean); (0, 0) while there is none
  // The points kept (s, value), copied.
  std::vector<QPointF> PuntsDesats(int i) const;
  std::vector<QPointF> PuntsQuocient() const;   // (s, log10 Q)
  std::vector<QPointF> PuntsConstant() const;   // (s, log10 K)
  // The rates kept (s, events per second): 0 forward, 1 backward.
  std::vector<QPointF> PuntsVelocitat(int i) const;
  // The lines the left axis shows now (the species' or the two rates), their names and pens.
  int NombreLinies() const { return static_cast<int>(Linies().size()); }
  QString NomLinia(int i) const { return Linies().at(static_cast<size_t>(i)).nom; }
  QPen LlapisLinia(int i) const { return Linies().at(static_cast<size_t>(i)).llapis; }
  // Whether the strip of Q and K is drawn: asked for, and the counts shown.
  bool EquilibriDibuixat() const { return equilibri_ && magnitud_ == Magnitud::Quantitats; }
  // "Nombre de partícules", or "Reaccions per segon (s⁻¹)"; a shorter form where the plot is too
  // short for it ("Partícules", "Reaccions per segon", "Reaccions/s").
  QString TitolEixEsquerre() const { return disposicio_.zones.textEsquerre; }
  const std::vector<Marcador>& Marques() const { return marques_; }
  Rang RangTemps() const;
  Rang RangComptes() const;   // the left axis: counts, or rates (s⁻¹)
  Rang RangEquilibri() const;   // decades (log10) of the strip's axis
  // The upper plot, the strip, the plots' area (px²) and the labels as last laid out (pixels of
  // the view).
  QRectF AreaGrafic() const { return disposicio_.zones.dibuix; }
  QRectF AreaFranja() const { return disposicio_.zones.franja; }
  double AreaDibuix() const;
  const Zones& ZonesDibuix() const { return disposicio_.zones; }
  const std::vector<Etiqueta>& Etiquetes() const { return disposicio_.etiquetes; }
  QFont LletraEixos() const;
  QFont LletraTitolsEix() const;
  QFont LletraEtiquetes() const { return LletraDe(kLletraMinima); }
  QFont LletraLlegenda() const { return LletraDe(kLletraMinima * 1.125); }
  QToolButton* BotoVista(Vista vista) const { return vista == Vista::TotElRun ? botoTot_ : botoUltims_; }
  QToolButton* BotoMagnitud(Magnitud m) const { return m == Magnitud::Quantitats ? botoQuantitats_ : botoVelocitats_; }
  bool Congelada() const { return congelada_; }
  double Finestra() const { return finestra_; }
  // Updates that changed the picture since the widget was made.
  int Actualitzacions() const { return actualitzacions_; }
  const QTimer& Rellotge() const { return rellotge_; }

  QSize sizeHint() const override { return {600, 450}; }
  QSize minimumSizeHint() const override { return {320, 240}; }

 Q_SIGNALS:
  void VistaCanviada(sarvel::shell::GraficaDirecte::Vista vista);
  void MagnitudCanviada(sarvel::shell::GraficaDirecte::Magnitud magnitud);

 protected:
  // The background round the plots, the white plots and their grid, the markers' lines, the band
  // above (title, legend, labels), the axes' numbers and titles.
  void drawBackground(QPainter* painter, const QRectF& rect) override;
  // Over them: Q and K, the lines' bands, lines and symbols, the names of Q and K, the frames.
  void drawForeground(QPainter* painter, const QRectF& rect) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Serie {
    QString nom;          // with subscripts
    QColor color;
    int simbol = 0;       // 0 circle, 1 square, 2 triangle, 3 diamond
    QPen llapis;
    QColor tinta;         // the line's and symbol's: `color` at the species' own grey
    SerieGrafica dades;   // the points and the columns drawn
  };
  // The lines and bands painted so far, closed columns only: a redraw paints just the columns
  // closed since. Stale when anything but the newest columns changed.
  struct Capa {
    QImage imatge;
    QRectF area, franja;
    Rang temps, comptes, equilibri;
    bool ambEquilibri = false;
    Magnitud magnitud = Magnitud::Quantitats;
    double escala = 0;
    std::vector<int> generacions;
    std::vector<size_t> dibuixades;   // columns painted, per series
    std::vector<double> desplacaments;   // where the dash pattern is at the last painted column
  };
  // What the band, the margins and the picture under the chart's grid depend on besides the plot
  // area: while it holds, neither is done again.
  struct ClauFons {
    QSize mida;
    double escala = 0;
    Rang temps, comptes, equilibri;
    int versioMarques = -1;
    std::optional<double> k;
    bool ambEquilibri = false;
    Magnitud magnitud = Magnitud::Quantitats;
    size_t series = 0;
    QString titol;
    QSize botons;
    bool operator==(const ClauFons& o) const {
      return mida == o.mida && escala == o.escala && temps.min == o.temps.min && temps.max == o.temps.max &&
             comptes.min == o.comptes.min && comptes.max == o.comptes.max && equilibri.min == o.equilibri.min &&
             equilibri.max == o.equilibri.max && versioMarques == o.versioMarques && k == o.k &&
             ambEquilibri == o.ambEquilibri && magnitud == o.magnitud && series == o.series && titol == o.titol &&
             botons == o.botons;
    }
  };
  // The picture drawBackground paints, for a raster device.
  struct Fons {
    QImage imatge;
    ClauFons clau;
    QRectF area;
  };
  // From the axes' values to pixels of the view.
  struct Mapa {
    double x0 = 0, sx = 0, v0 = 0, y0 = 0, sy = 0;
    QPointF operator()(double t, double v) const { return {x0 + t * sx, y0 - (v - v0) * sy}; }
  };
  // The entries of the legend: rectangles of the line sample and of the name.
  struct EntradaLlegenda {
    QRectF mostra, nom;
    QString text;
    int serie = 0;   // index into Linies(); -1 Q, -2 K
  };
  struct Disposicio {
    Zones zones;
    std::vector<EntradaLlegenda> llegenda;
    double baixLlegenda = 0;   // px: the legend's bottom, the band's top
    std::vector<Etiqueta> etiquetes;
    std::vector<std::pair<QRectF, QString>> nombres;   // the tick labels shown
  };
  // A tick of an axis: its value and its label.
  struct Tic {
    double v = 0;
    QString text;
  };

  void Programa();
  // The columns of the shown axis: one every kAmpleColumna px (times the scale).
  int Columnes() const;
  Mapa MapaDe(const QRectF& area, Rang valors) const;
  // The bands of columns [j0, j1) and the line through columns [j0, j1), the dash pattern
  // starting at `desplacament` (pen widths); returns where it ends.
  void PintaBandes(QPainter& p, const Serie& s, const Mapa& m, QColor banda, size_t j0, size_t j1) const;
  double PintaLinia(QPainter& p, const Serie& s, const Mapa& m, size_t j0, size_t j1, double desplacament) const;
  Rang TempsPer(double t) const;
  // The columns of the lines shown, and the strip's decades from Q's and K's.
  void TallaColumnes();
  // The lines of the left axis: the species' or the rates'.
  const std::vector<Serie>& Linies() const { return magnitud_ == Magnitud::Velocitats ? velocitats_ : series_; }
  std::vector<Serie>& Linies() { return magnitud_ == Magnitud::Velocitats ? velocitats_ : series_; }
  // The corner buttons in one row where the view leaves the legend room beside them, else in two.
  void DisposaBotons();
  std::vector<Tic> TicsTemps() const;
  std::vector<Tic> TicsComptes() const;
  std::vector<Tic> TicsEquilibri() const;
  QFont LletraDe(double px, bool negreta = false) const;
  double Px(double px) const { return px * escala_; }
  void AplicaEscala();
  void RefaLinies();
  QPen LlapisDe(int entrada) const;   // species index; -1 Q, -2 K
  QPen LlapisVelocitat(int i) const;  // 0 forward, 1 backward
  void ActualitzaBotons();
  // The plots, axes, band and labels for the present size and scale.
  void Disposa();
  Disposicio Calcula() const;
  // The markers' labels over the plot's x from `x0` to `x1` px, their rows counted up from a band
  // whose bottom is at y = 0: flags where all find room, else numbers and a list; returns the
  // band's height (px).
  double ColocaEtiquetes(double x0, double x1, std::vector<Etiqueta>& etiquetes) const;
  bool ColocaBanderes(double x0, double x1, std::vector<Etiqueta>& posades) const;
  double AlcadaFila() const;
  // px: the left edge of the band's labels, right of the column of the turned titles.
  double Esquerra() const;
  // Where the names of Q and K go in the strip: K's at its right end, Q's at its newest point,
  // on the sides that keep them apart. Empty rectangles where there is nothing to name.
  std::pair<QRectF, QRectF> CaixesEquilibri() const;
  bool DesaA(const QString& fitxer, QSize mida, const QString& titol, double escala);
  ClauFons ClauActual() const;
  // The chart's own items (numbers, titles) kept as pictures on the screen, drawn afresh for a file.
  void MemoritzaElements();
  // What drawBackground shows, on any device.
  void PintaFons(QPainter& p);
  // A species' symbol centred on the pixel corner nearest `centre`: from a picture made once per
  // scale on a raster device, drawn as shapes on a drawing.
  void PintaSimbol(QPainter& p, int serie, QPointF centre);
  void DibuixaSimbol(QPainter& p, const Serie& serie, QPointF centre) const;
  void PintaMostra(QPainter& p, const EntradaLlegenda& e) const;

  QChart* grafic_ = nullptr;   // owned by the view
  QValueAxis* eixTemps_ = nullptr;
  QValueAxis* eixComptes_ = nullptr;
  QValueAxis* eixEquilibri_ = nullptr;   // Q and K in log10
  // The three axes are hidden: they keep the ranges and tick intervals, PintaFons draws them.
  QWidget* botons_ = nullptr;
  QToolButton* botoTot_ = nullptr;
  QToolButton* botoUltims_ = nullptr;
  QToolButton* botoQuantitats_ = nullptr;
  QToolButton* botoVelocitats_ = nullptr;
  std::vector<Serie> series_;
  std::vector<Serie> velocitats_;   // forward, backward (events per second)
  Magnitud magnitud_ = Magnitud::Quantitats;
  std::vector<QString> formules_;   // as given to Inicia
  std::vector<QColor> colors_;      // one per series
  Serie quocient_, constant_;       // log10 Q and log10 K
  std::optional<double> kUltima_;   // the newest K, for the legend
  std::vector<Marcador> marques_;
  QTimer rellotge_;
  double tUltim_ = 0;       // s
  bool tenimPunts_ = false;
  int maxComptes_ = 0;      // largest count of the run
  double tVelocitats_ = 0;  // s: the last row of rates
  double maxVelocitat_ = 0; // events per second: the largest rate of the run
  bool congelada_ = false;
  double finestra_ = 0;
  double escala_ = 1;
  bool equilibri_ = false;
  QString titol_;           // drawn across the top (saved pictures)
  bool dibuix_ = false;     // a copy drawn once for a file: nothing kept between paintings
  QColor colorFons_;        // round the plot: the window's, white in saved pictures
  Disposicio disposicio_;
  ClauFons clauDisposicio_;   // what the band was laid out for
  Capa capa_;
  Fons fons_;
  std::vector<QImage> simbols_;   // per line shown, at escalaSimbols_ and the device's pixel ratio
  double escalaSimbols_ = 0;
  Magnitud magnitudSimbols_ = Magnitud::Quantitats;
  int versioMarques_ = 0;         // counts changes of the markers
  bool brut_ = false;
  int actualitzacions_ = 0;
};

}  // namespace sarvel::shell
