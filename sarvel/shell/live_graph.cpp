// The live graph: the widget, the rows and markers it is given, the views and the axes. The
// layout of the band above the plot is in live_graph_layout.cpp, the painting in
// live_graph_paint.cpp, the saved pictures in live_graph_export.cpp; the points and columns of
// each line are a SerieGrafica (sarvel/kinetics/graph_series.h).
#include "sarvel/shell/live_graph.h"

#include <QButtonGroup>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QImage>
#include <QLegend>
#include <QLocale>
#include <QToolButton>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "sarvel/engine/reaction_rule.h"
#include "sarvel/shell/live_graph_style.h"
#include "sarvel/visuals/palette.h"
#include "sarvel/reactions/quotient.h"
#include "shells/qt_text.h"

namespace sarvel::shell {

using shells::Tq;

namespace {

using namespace grafica;

QColor ColorDe(Rgb c) { return QColor(c.r, c.g, c.b); }

std::vector<QPointF> PuntsQt(const SerieGrafica& s) {
  std::vector<QPointF> punts;
  punts.reserve(s.Punts().size());
  for (const PuntSerie& p : s.Punts()) punts.emplace_back(p.t, p.v);
  return punts;
}

// The steps the shown span of a short run grows by (s): few, so the picture rarely rescales.
double SpanCreixent(double t, double finestra) {
  static constexpr double kPassos[] = {30,   60,   90,   120,  180,  240,  300,  360,  480,  600,  720,   900,
                                       1200, 1500, 1800, 2400, 3000, 3600, 4500, 5400, 7200, 9000, 10800, 14400};
  for (double p : kPassos) {
    if (finestra > 0 && p >= finestra) return finestra;
    if (p > t) return p;
  }
  // Past four hours, a whole hour at a time.
  const double p = (std::floor(t / 3600) + 1) * 3600;
  return finestra > 0 ? std::min(p, finestra) : p;
}

// A round tick interval (s) giving at most about seven intervals over `span` s, one that ends on
// the axis's end where there is one (1200 s: 300 s, not 180 s).
double IntervalTemps(double span) {
  static constexpr double kIntervals[] = {1, 2, 5, 10, 15, 20, 30, 60, 120, 180, 300, 600, 900, 1200, 1800, 3600};
  for (double i : kIntervals) {
    if (i * 7 >= span && std::fmod(span, i) == 0) return i;
  }
  for (double i : kIntervals) {
    if (i * 7 >= span) return i;
  }
  double i = 3600;
  while (i * 7 < span) i *= 2;
  return i;
}

// The grey a colour turns into when the picture is made black and white: Qt's own conversion
// (0 black … 255 white).
int Gris(const QColor& c) {
  QImage u(1, 1, QImage::Format_RGB32);
  u.setPixelColor(0, 0, c);
  return qGray(u.convertToFormat(QImage::Format_Grayscale8).pixel(0, 0));
}

// `c` mixed with black or white (its hue kept) until it turns into the grey `gris`.
QColor AlGris(const QColor& c, int gris) {
  const bool fosc = Gris(c) > gris;
  const QColor cap = fosc ? QColor(Qt::black) : QColor(Qt::white);
  auto barreja = [&](double f) {
    return QColor::fromRgbF(static_cast<float>(c.redF() + (cap.redF() - c.redF()) * f),
                            static_cast<float>(c.greenF() + (cap.greenF() - c.greenF()) * f),
                            static_cast<float>(c.blueF() + (cap.blueF() - c.blueF()) * f));
  };
  double lo = 0, hi = 1;
  for (int k = 0; k < 24; ++k) {
    const double mig = (lo + hi) / 2;
    ((Gris(barreja(mig)) > gris) == fosc ? lo : hi) = mig;
  }
  return QColor(barreja(hi).rgb());   // whole 8-bit steps, as a picture holds it
}

// The greys of the species' lines, from the darkest to the lightest: far enough apart to tell two
// lines apart on a black and white copy, the lightest still dark enough on white.
constexpr int kGrisFosc = 45, kGrisClar = 170;

// The rates' names and colours: forward dark, backward lighter, apart in grey too.
constexpr std::string_view kNomsVelocitats[2] = {common::Tn("v directa"), common::Tn("v inversa")};
const QColor kColorsVelocitats[2] = {QColor(20, 40, 110), QColor(215, 95, 0)};

// A round tick interval (particles, or events per second): 1, 2 or 5 times a power of ten,
// giving at most six intervals.
double IntervalComptes(double top) {
  double i = 1;
  for (;;) {
    for (double m : {1.0, 2.0, 5.0}) {
      if (i * m * 6 >= top) return i * m;
    }
    i *= 10;
  }
}

// The decades between two ticks of the right axis: at most about eight intervals.
double IntervalDecades(double span) {
  for (double i : {1.0, 2.0, 5.0, 10.0, 20.0}) {
    if (i * 8 >= span) return i;
  }
  return 50;
}

}  // namespace

GraficaDirecte::GraficaDirecte(QWidget* parent) : QChartView(parent) {
  grafic_ = new QChart();
  setChart(grafic_);
  setRenderHint(QPainter::Antialiasing);
  setFrameShape(QFrame::NoFrame);
  colorFons_ = ColorDe(ColFons);
  setBackgroundBrush(colorFons_);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

  // drawBackground paints the window's background round the plot and a white plot, so the light
  // colours of B and C show, with the band and the markers' lines under the chart's lines.
  grafic_->setBackgroundVisible(false);
  grafic_->setPlotAreaBackgroundVisible(false);
  grafic_->layout()->setContentsMargins(0, 0, 0, 0);
  grafic_->legend()->hide();
  // Tick labels in Catalan, "1200" rather than "1.200" for seconds.
  QLocale ca(QLocale::Catalan, QLocale::Spain);
  ca.setNumberOptions(QLocale::OmitGroupSeparator);
  grafic_->setLocale(ca);
  grafic_->setLocalizeNumbers(true);

  // The axes keep the ranges and the tick intervals; PintaFons draws them where Disposa placed
  // them, the chart none. Q and K in decades.
  eixTemps_ = new QValueAxis(grafic_);
  eixComptes_ = new QValueAxis(grafic_);
  eixEquilibri_ = new QValueAxis(grafic_);
  for (QValueAxis* eix : {eixTemps_, eixComptes_, eixEquilibri_}) {
    eix->setTickType(QValueAxis::TicksDynamic);
    eix->setTickAnchor(0);
    eix->setMinorTickCount(0);
    eix->setVisible(false);
  }
  grafic_->addAxis(eixTemps_, Qt::AlignBottom);
  grafic_->addAxis(eixComptes_, Qt::AlignLeft);
  grafic_->addAxis(eixEquilibri_, Qt::AlignRight);

  // "Quantitats" | "Velocitats": what is shown; "Tota l'execució" | "Últims 60 s": the span; in the top
  // right corner.
  botons_ = new QWidget(this);
  auto boto = [this](const QString& text, const QString& ajuda, QButtonGroup* grup) {
    auto* b = new QToolButton(botons_);
    b->setText(text);
    b->setToolTip(ajuda);
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    grup->addButton(b);
    return b;
  };
  auto* magnituds = new QButtonGroup(botons_);
  botoQuantitats_ = boto(Tq("Quantitats"), Tq("Mostra el nombre de partícules de cada espècie"), magnituds);
  botoVelocitats_ =
      boto(Tq("Velocitats"), Tq("Mostra les velocitats de la reacció directa i de la inversa (reaccions per segon)"), magnituds);
  auto* vistes = new QButtonGroup(botons_);
  botoTot_ = boto(Tq("Tota l'execució"), Tq("Mostra tota l'execució"), vistes);
  botoUltims_ = boto(Tq("Últims 60 s"), Tq("Mostra els últims 60 segons"), vistes);
  connect(botoQuantitats_, &QToolButton::clicked, this, [this] { FixaMagnitud(Magnitud::Quantitats); });
  connect(botoVelocitats_, &QToolButton::clicked, this, [this] { FixaMagnitud(Magnitud::Velocitats); });
  connect(botoTot_, &QToolButton::clicked, this, [this] { FixaVista(Vista::TotElRun); });
  connect(botoUltims_, &QToolButton::clicked, this, [this] { FixaVista(Vista::Ultims60s); });

  rellotge_.setSingleShot(true);
  rellotge_.setInterval(kPeriodeMs);
  connect(&rellotge_, &QTimer::timeout, this, &GraficaDirecte::Actualitza);

  ActualitzaBotons();
  AplicaEscala();
  Inicia({}, {});
}

GraficaDirecte::~GraficaDirecte() = default;

void GraficaDirecte::Inicia(const std::vector<QString>& formules, const std::vector<QColor>& colors) {
  rellotge_.stop();
  capa_ = Capa{};   // the new series count their cuts afresh
  simbols_.clear();   // perhaps other colours
  series_.clear();
  velocitats_.clear();
  formules_.clear();
  colors_.clear();
  marques_.clear();
  ++versioMarques_;
  quocient_ = Serie{};
  constant_ = Serie{};
  kUltima_.reset();
  tUltim_ = 0;
  tenimPunts_ = false;
  maxComptes_ = 0;
  tVelocitats_ = 0;
  maxVelocitat_ = 0;
  congelada_ = false;   // a new run is a new picture
  eixTemps_->setTickInterval(IntervalTemps(30));
  eixTemps_->setRange(0, 30);

  const size_t n = std::min<size_t>(formules.size(), 4);
  for (size_t i = 0; i < n; ++i) {
    Serie s;
    s.nom = Subindexs(formules[i]);
    s.color = i < colors.size() ? colors[i] : ColorDe(kColorEspecie[i]);
    s.simbol = static_cast<int>(i);
    series_.push_back(s);
    formules_.push_back(formules[i]);
    colors_.push_back(s.color);
  }
  // The inks: the species in the order of their colours' greys, spread evenly from kGrisFosc to
  // kGrisClar, so each colour moves as little as it can and no two print alike.
  std::vector<size_t> ordre(n);
  for (size_t i = 0; i < n; ++i) ordre[i] = i;
  std::stable_sort(ordre.begin(), ordre.end(),
                   [&](size_t a, size_t b) { return Gris(series_[a].color) < Gris(series_[b].color); });
  for (size_t k = 0; k < n; ++k) {
    const double gris = n == 1 ? kGrisFosc : kGrisFosc + (kGrisClar - kGrisFosc) * static_cast<double>(k) / (n - 1.0);
    series_[ordre[k]].tinta = AlGris(series_[ordre[k]].color, static_cast<int>(std::lround(gris)));
  }
  for (int i = 0; i < 2; ++i) {
    Serie s;
    s.nom = Tq(kNomsVelocitats[i]);
    s.color = kColorsVelocitats[i];
    s.tinta = s.color;
    s.simbol = i;
    velocitats_.push_back(s);
  }
  RefaLinies();
  brut_ = true;
  Actualitza();
}

void GraficaDirecte::Afegeix(double t, const std::array<int, 4>& comptes) { Afegeix(t, comptes, std::nullopt, 0); }

void GraficaDirecte::Afegeix(double t, const std::array<int, 4>& comptes, std::optional<double> q, double k) {
  if (tenimPunts_ && t < tUltim_) return;
  tUltim_ = t;
  tenimPunts_ = true;
  for (size_t i = 0; i < series_.size(); ++i) {
    maxComptes_ = std::max(maxComptes_, comptes[i]);
    series_[i].dades.Afegeix(t, comptes[i]);
  }
  if (q && *q > 0 && std::isfinite(*q)) quocient_.dades.Afegeix(t, std::log10(*q));
  if (k > 0 && std::isfinite(k)) {
    constant_.dades.Afegeix(t, std::log10(k));
    kUltima_ = k;
  }
  Programa();
}

void GraficaDirecte::AfegeixVelocitats(double t, std::optional<double> directa, std::optional<double> inversa) {
  if (t < tVelocitats_) return;
  tVelocitats_ = t;
  const std::optional<double> v[2] = {directa, inversa};
  for (size_t i = 0; i < velocitats_.size(); ++i) {
    if (!v[i] || !std::isfinite(*v[i]) || *v[i] < 0) continue;
    velocitats_[i].dades.Afegeix(t, *v[i]);
    maxVelocitat_ = std::max(maxVelocitat_, *v[i]);
  }
  Programa();
}

void GraficaDirecte::Marca(double t, const QString& etiqueta, const QString& quantitat) {
  // The quantity a label is about: as given, else its text before "=".
  const QString que = quantitat.isEmpty() ? etiqueta.section(QLatin1Char('='), 0, 0).trimmed() : quantitat;
  if (!marques_.empty()) {
    Marcador& darrera = marques_.back();
    if (t >= darrera.t && t - darrera.t < kFusioMarques && darrera.quantitat == que) {
      darrera = Marcador{t, etiqueta, que};
      ++versioMarques_;
      Programa();
      return;
    }
  }
  marques_.push_back(Marcador{t, etiqueta, que});
  ++versioMarques_;
  std::stable_sort(marques_.begin(), marques_.end(), [](const Marcador& a, const Marcador& b) { return a.t < b.t; });
  if (static_cast<int>(marques_.size()) > kMaxMarques) {
    // The oldest goes: with this many, the band has long had no room for its label.
    marques_.erase(marques_.begin());
  }
  Programa();
}

void GraficaDirecte::Congela(bool congelada) {
  if (congelada_ == congelada) return;
  congelada_ = congelada;
  Programa();
}

void GraficaDirecte::FixaVista(Vista vista) {
  const bool canvi = vista != VistaActual();
  FixaFinestra(vista == Vista::Ultims60s ? kUltims : 0);
  if (canvi) Q_EMIT VistaCanviada(vista);
}

void GraficaDirecte::FixaFinestra(double segons) {
  finestra_ = std::max(0.0, segons);
  ActualitzaBotons();
  // A span chosen by hand applies at once, frozen or not.
  const Rang r = TempsPer(tUltim_);
  eixTemps_->setTickInterval(IntervalTemps(r.max - r.min));
  eixTemps_->setRange(r.min, r.max);
  brut_ = true;
  Actualitza();
}

void GraficaDirecte::FixaMagnitud(Magnitud magnitud) {
  if (magnitud == magnitud_) {
    ActualitzaBotons();
    return;
  }
  magnitud_ = magnitud;
  ActualitzaBotons();
  brut_ = true;
  Actualitza();
  Q_EMIT MagnitudCanviada(magnitud);
}

void GraficaDirecte::ActualitzaBotons() {
  botoQuantitats_->setChecked(magnitud_ == Magnitud::Quantitats);
  botoVelocitats_->setChecked(magnitud_ == Magnitud::Velocitats);
  botoTot_->setChecked(VistaActual() == Vista::TotElRun);
  botoUltims_->setChecked(VistaActual() == Vista::Ultims60s);
}

void GraficaDirecte::FixaEscala(double escala) {
  escala = std::clamp(escala, 0.5, 4.0);
  if (escala == escala_) return;
  escala_ = escala;
  AplicaEscala();
}

void GraficaDirecte::FixaEquilibri(bool mostrat) {
  if (equilibri_ == mostrat) return;
  equilibri_ = mostrat;
  brut_ = true;
  Actualitza();
}

QFont GraficaDirecte::LletraDe(double px, bool negreta) const {
  QFont f = font();
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(px * escala_))));
  f.setBold(negreta);
  return f;
}

QFont GraficaDirecte::LletraEixos() const { return LletraDe(kLletraEixos); }
QFont GraficaDirecte::LletraTitolsEix() const { return LletraDe(kLletraTitolEix); }

void GraficaDirecte::AplicaEscala() {
  const QFont lletra = LletraDe(kLletraMinima);
  const int vora = std::max(1, static_cast<int>(std::lround(Px(1))));
  const int farciment = static_cast<int>(std::lround(Px(3)));
  botons_->setStyleSheet(QStringLiteral("QToolButton { border: %1px solid #8c8c8c; background: white; color: #282828;"
                                        " padding: %2px %3px; }"
                                        "QToolButton:checked { background: #2f4f7f; color: white; }")
                             .arg(vora)
                             .arg(farciment)
                             .arg(farciment * 3));
  for (QToolButton* b : {botoQuantitats_, botoVelocitats_, botoTot_, botoUltims_}) b->setFont(lletra);
  DisposaBotons();
  RefaLinies();
  brut_ = true;
  Actualitza();
}

void GraficaDirecte::Programa() {
  brut_ = true;
  if (!rellotge_.isActive()) rellotge_.start();
}

GraficaDirecte::Rang GraficaDirecte::TempsPer(double t) const {
  if (finestra_ <= 0 || t < finestra_) return {0, SpanCreixent(t, finestra_)};
  const double salt = IntervalTemps(finestra_);
  const double fi = (std::floor(t / salt) + 1) * salt;
  return {fi - finestra_, fi};
}

void GraficaDirecte::Actualitza() {
  rellotge_.stop();
  if (!brut_) return;
  brut_ = false;

  if (!congelada_) {
    const Rang r = TempsPer(tUltim_);
    if (eixTemps_->min() != r.min || eixTemps_->max() != r.max) {
      eixTemps_->setTickInterval(IntervalTemps(r.max - r.min));
      eixTemps_->setRange(r.min, r.max);
    }
  }
  // The left axis only grows within a run, frozen or not, so a single step's point stays inside.
  const double maxim = magnitud_ == Magnitud::Velocitats ? maxVelocitat_ : maxComptes_;
  const double sostre = std::max(10.0, std::max(maxim * 1.1, maxim + 2.0));
  const double interval = IntervalComptes(sostre);
  const double top = std::ceil(sostre / interval) * interval;
  if (eixComptes_->max() != top || eixComptes_->min() != 0) {
    eixComptes_->setTickInterval(interval);
    eixComptes_->setRange(0, top);
  }

  // The layout first: the columns follow the plot's width. The strip's decades follow its
  // columns and its numbers' width the plot's: laid out again where they changed.
  for (int vegada = 0; vegada < 2; ++vegada) {
    if (!(ClauActual() == clauDisposicio_)) Disposa();
    TallaColumnes();
  }
  viewport()->update();
  ++actualitzacions_;
}

void GraficaDirecte::TallaColumnes() {
  const Rang shown = RangTemps();
  const int columnes = Columnes();
  for (Serie& s : Linies()) s.dades.Talla(shown.min, shown.max, columnes);
  if (EquilibriDibuixat()) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (Serie* s : {&quocient_, &constant_}) {
      s->dades.Talla(shown.min, shown.max, columnes);
      for (const Columna& c : s->dades.Columnes()) {
        lo = std::min(lo, c.min);
        hi = std::max(hi, c.max);
      }
    }
    // Whole decades, at least two.
    lo = std::isfinite(lo) ? std::floor(lo) : -1;
    hi = std::isfinite(hi) ? std::ceil(hi) : 1;
    while (hi - lo < 2) {
      --lo;
      if (hi - lo < 2) ++hi;
    }
    if (eixEquilibri_->min() != lo || eixEquilibri_->max() != hi) {
      eixEquilibri_->setTickInterval(IntervalDecades(hi - lo));
      eixEquilibri_->setRange(lo, hi);
    }
  }
}

int GraficaDirecte::Columnes() const {
  return std::clamp(static_cast<int>(AreaGrafic().width() / Px(kAmpleColumna)), 16, kColumnes);
}

// ---- Names, colours, what is shown ----

QString GraficaDirecte::Subindexs(const QString& formula) {
  QString out;
  out.reserve(formula.size());
  bool coeficient = true;   // digits before the first letter are a coefficient
  for (QChar c : formula) {
    if (c.isDigit() && !coeficient) {
      out += QChar(0x2080 + c.digitValue());
    } else {
      if (!c.isDigit()) coeficient = false;
      out += c;
    }
  }
  return out;
}

std::vector<QColor> GraficaDirecte::ColorsEspecies(int n) {
  std::vector<QColor> colors;
  for (int i = 0; i < std::min(n, 4); ++i) colors.push_back(ColorDe(kColorEspecie[static_cast<size_t>(i)]));
  return colors;
}

QString GraficaDirecte::NomSerie(int i) const { return series_.at(static_cast<size_t>(i)).nom; }
QColor GraficaDirecte::ColorSerie(int i) const { return colors_.at(static_cast<size_t>(i)); }
QPen GraficaDirecte::LlapisSerie(int i) const { return series_.at(static_cast<size_t>(i)).llapis; }

std::vector<QPointF> GraficaDirecte::PuntsDesats(int i) const { return PuntsQt(series_.at(static_cast<size_t>(i)).dades); }
std::vector<QPointF> GraficaDirecte::PuntsQuocient() const { return PuntsQt(quocient_.dades); }
std::vector<QPointF> GraficaDirecte::PuntsConstant() const { return PuntsQt(constant_.dades); }
std::vector<QPointF> GraficaDirecte::PuntsVelocitat(int i) const { return PuntsQt(velocitats_.at(static_cast<size_t>(i)).dades); }

QPointF GraficaDirecte::UltimPuntSerie(int i) const {
  const std::vector<Columna>& m = Mostrats(i);
  return m.empty() ? QPointF() : QPointF(m.back().t, m.back().mitjana);
}

GraficaDirecte::Rang GraficaDirecte::RangTemps() const { return {eixTemps_->min(), eixTemps_->max()}; }
GraficaDirecte::Rang GraficaDirecte::RangComptes() const { return {eixComptes_->min(), eixComptes_->max()}; }
GraficaDirecte::Rang GraficaDirecte::RangEquilibri() const { return {eixEquilibri_->min(), eixEquilibri_->max()}; }

}  // namespace sarvel::shell
