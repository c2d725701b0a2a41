#include "sarvel/shell/live_graph.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QChart>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLegend>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QSvgGenerator>
#include <QToolButton>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/safe_file.h"
#include "sarvel/engine/reaction_rule.h"
#include "sarvel/visuals/palette.h"
#include "sarvel/reactions/quotient.h"

namespace sarvel::shell {
namespace {

QColor ColorDe(Rgb c) { return QColor(c.r, c.g, c.b); }

bool AbansDe(const QPointF& p, double t) { return p.x() < t; }

// Sizes at scale 1 (the 1920 × 1080 design), pixels.
constexpr double kLletraEixos = 16;      // tick labels
constexpr double kLletraTitolEix = 18;   // "Temps (s)", "Nombre de partícules"
constexpr double kLletraTitol = 26;      // the title of a saved picture
constexpr double kMarge = 6;             // space round the band's parts
constexpr double kLiniaEspecie = 3;      // width of a species' line
constexpr double kLiniaMarca = 1.5;      // width of a marker's line
constexpr double kRadiSimbol = 6;        // a symbol's half width
constexpr double kPasSimbols = 150;      // between two symbols of one species
constexpr double kMostra = 48;           // length of a line sample in the legend
constexpr double kEscalaImatge = 1.5;    // the scale of a 1920 × 1080 picture

const QColor kTinta(40, 40, 40);
const QColor kTintaMarca(90, 90, 90);
const QColor kColorQ(120, 120, 120);
const QColor kColorK(20, 20, 20);

// The line style of each species, told apart without colour. Each later line is drawn over the
// earlier ones with less ink (solid, dashes, dash-dot, dots) and no wider, so where two species
// have equal counts (A and B of H2 + I2, C and D of CO + NO2) the one under shows in the gaps
// and at the edges.
constexpr Qt::PenStyle kEstils[] = {Qt::SolidLine, Qt::DashLine, Qt::DashDotLine, Qt::DotLine};
constexpr double kAmplesLinia[] = {1.3, 1.1, 1.0, 1.0};   // times kLiniaEspecie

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

// A round tick interval (particles): 1, 2 or 5 times a power of ten, giving at most six intervals.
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

// 10^n the way the class reads it: "0,01" to "1000", else "10⁻⁴", "10⁶".
QString Potencia(int n) {
  if (n >= -3 && n < 0) return QStringLiteral("0,") + QString(-n - 1, QLatin1Char('0')) + QLatin1Char('1');
  if (n >= 0 && n <= 3) return QLatin1Char('1') + QString(n, QLatin1Char('0'));
  static const char16_t kSup[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
  QString exponent;
  for (QChar c : QString::number(std::abs(n))) exponent += QChar(kSup[c.digitValue()]);
  return QStringLiteral("10") + (n < 0 ? QStringLiteral("⁻") : QString()) + exponent;
}

// The widest label of the right axis.
double AmpleEtiquetaDreta(const QFontMetricsF& fm) {
  return std::max(fm.horizontalAdvance(QStringLiteral("10⁻¹⁰")), fm.horizontalAdvance(QStringLiteral("0,001")));
}

// Whether a label's `caixa` on row `fila`, flying from its line at `x`, is clear of the labels
// already placed: no box of its row closer than `aire` px, its line through no box of the rows
// under it, no line of the rows over it through it. A line may run along the edge its own box
// flies from (within `vora` px, the box's padding, clear of the text).
bool Lliure(const std::vector<GraficaDirecte::Etiqueta>& posades, const QRectF& caixa, double x, int fila,
            double vora, double aire) {
  auto creua = [&](double linia, double pal, const QRectF& c) {
    return std::abs(linia - pal) > vora && linia > c.left() - aire && linia < c.right() + aire;
  };
  for (const GraficaDirecte::Etiqueta& e : posades) {
    if (e.fila == fila) {
      if (caixa.right() + aire > e.caixa.left() && e.caixa.right() + aire > caixa.left()) return false;
    } else if (e.fila < fila) {
      if (creua(x, e.x, e.caixa)) return false;
    } else if (creua(e.x, x, caixa)) {
      return false;
    }
  }
  return true;
}

// The height of a polyline whose x only grows, at `x`.
double Interpola(const QPolygonF& p, double x) {
  auto b = std::lower_bound(p.begin(), p.end(), x, AbansDe);
  if (b == p.begin()) return b->y();
  if (b == p.end()) return p.back().y();
  const QPointF& a = *(b - 1);
  return b->x() == a.x() ? b->y() : a.y() + (b->y() - a.y()) * (x - a.x()) / (b->x() - a.x());
}

// A polyline in strokes of a few points, the dash pattern carried on from one to the next and
// starting at `desplacament` (pen widths): the rasterizer fills many short strokes faster than
// one long one. Returns where the pattern ends.
double TracaPolilinia(QPainter& p, const QPolygonF& punts, QPen llapis, double desplacament) {
  constexpr int kTros = 4;   // segments a stroke
  const double ample = std::max(llapis.widthF(), 1.0);
  double patro = 0;
  if (llapis.style() != Qt::SolidLine) {
    for (qreal d : llapis.dashPattern()) patro += d;
  }
  for (qsizetype i = 0; i + 1 < punts.size(); i += kTros) {
    const qsizetype n = std::min<qsizetype>(kTros + 1, punts.size() - i);
    if (patro > 0) llapis.setDashOffset(desplacament);
    p.setPen(llapis);
    p.drawPolyline(punts.constData() + i, static_cast<int>(n));
    if (patro > 0) {
      for (qsizetype k = i; k + 1 < i + n; ++k) desplacament += QLineF(punts[k], punts[k + 1]).length() / ample;
      desplacament = std::fmod(desplacament, patro);
    }
  }
  return desplacament;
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

  eixTemps_ = new QValueAxis(grafic_);
  eixTemps_->setTitleText(QStringLiteral("Temps (s)"));
  eixComptes_ = new QValueAxis(grafic_);
  eixComptes_->setTitleText(QStringLiteral("Nombre de partícules"));
  for (QValueAxis* eix : {eixTemps_, eixComptes_}) {
    eix->setLabelFormat(QStringLiteral("%.0f"));
    eix->setTickType(QValueAxis::TicksDynamic);
    eix->setTickAnchor(0);
    eix->setMinorTickCount(0);
    eix->setLabelsColor(kTinta);
    eix->setTitleBrush(kTinta);
    eix->setLineVisible(false);
    eix->setGridLineVisible(false);   // PintaFons draws it
  }
  grafic_->addAxis(eixTemps_, Qt::AlignBottom);
  grafic_->addAxis(eixComptes_, Qt::AlignLeft);
  // Q and K in decades: the axis maps them; drawForeground writes its labels as powers of ten.
  eixEquilibri_ = new QValueAxis(grafic_);
  eixEquilibri_->setTickType(QValueAxis::TicksDynamic);
  eixEquilibri_->setTickAnchor(0);
  eixEquilibri_->setVisible(false);
  grafic_->addAxis(eixEquilibri_, Qt::AlignRight);

  // "Tot el run" | "Últims 60 s": the span shown, in the top right corner.
  botons_ = new QWidget(this);
  auto* capa = new QHBoxLayout(botons_);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->setSpacing(0);
  auto* grup = new QButtonGroup(botons_);
  botoTot_ = new QToolButton(botons_);
  botoTot_->setText(QStringLiteral("Tot el run"));
  botoTot_->setToolTip(QStringLiteral("Mostra tot el run"));
  botoUltims_ = new QToolButton(botons_);
  botoUltims_->setText(QStringLiteral("Últims 60 s"));
  botoUltims_->setToolTip(QStringLiteral("Mostra els últims 60 segons"));
  for (QToolButton* b : {botoTot_, botoUltims_}) {
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    grup->addButton(b);
    capa->addWidget(b);
  }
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
  congelada_ = false;   // a new run is a new picture
  eixTemps_->setTickInterval(IntervalTemps(30));
  eixTemps_->setRange(0, 30);

  const size_t n = std::min<size_t>(formules.size(), 4);
  for (size_t i = 0; i < n; ++i) {
    Serie s;
    s.nom = Subindexs(formules[i]);
    series_.push_back(s);
    formules_.push_back(formules[i]);
    colors_.push_back(i < colors.size() ? colors[i] : ColorDe(kColorEspecie[i]));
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
    AfegeixPunt(series_[i], t, comptes[i]);
  }
  if (q && *q > 0 && std::isfinite(*q)) AfegeixPunt(quocient_, t, std::log10(*q));
  if (k > 0 && std::isfinite(k)) {
    AfegeixPunt(constant_, t, std::log10(k));
    kUltima_ = k;
  }
  Programa();
}

void GraficaDirecte::AfegeixPunt(Serie& s, double t, double valor) {
  s.punts.emplace_back(t, valor);
  if (static_cast<int>(s.punts.size()) > kMaxPunts) Aprima(s);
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

void GraficaDirecte::ActualitzaBotons() {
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

void GraficaDirecte::AplicaEscala() {
  for (QValueAxis* eix : {eixTemps_, eixComptes_}) {
    eix->setLabelsFont(LletraDe(kLletraEixos));
    eix->setTitleFont(LletraDe(kLletraTitolEix));
  }
  const QFont lletra = LletraDe(kLletraMinima);
  const int vora = std::max(1, static_cast<int>(std::lround(Px(1))));
  const int farciment = static_cast<int>(std::lround(Px(3)));
  botons_->setStyleSheet(QStringLiteral("QToolButton { border: %1px solid #8c8c8c; background: white; color: #282828;"
                                        " padding: %2px %3px; }"
                                        "QToolButton:checked { background: #2f4f7f; color: white; }")
                             .arg(vora)
                             .arg(farciment)
                             .arg(farciment * 3));
  for (QToolButton* b : {botoTot_, botoUltims_}) b->setFont(lletra);
  botons_->adjustSize();
  RefaLinies();
  brut_ = true;
  Actualitza();
}

void GraficaDirecte::RefaLinies() {
  for (size_t i = 0; i < series_.size(); ++i) series_[i].llapis = LlapisDe(static_cast<int>(i));
  quocient_.llapis = LlapisDe(-1);
  constant_.llapis = LlapisDe(-2);
}

QPen GraficaDirecte::LlapisDe(int entrada) const {
  if (entrada == -1) return QPen(kColorQ, Px(1.5), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
  if (entrada == -2) {
    QPen k(kColorK, Px(2.5), Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    k.setDashPattern({6, 3});
    return k;
  }
  const size_t i = static_cast<size_t>(entrada);
  const Qt::PenStyle estil = kEstils[i % 4];
  // Square ends join the strokes of a solid line without a notch (round ones cost curves);
  // dashes keep flat ends, as long as the pattern says.
  return QPen(colors_.at(i), Px(kLiniaEspecie * kAmplesLinia[i % 4]), estil,
              estil == Qt::SolidLine ? Qt::SquareCap : Qt::FlatCap, Qt::BevelJoin);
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
  // The count axis only grows within a run, frozen or not, so a single step's point stays inside.
  const double sostre = std::max(10.0, std::max(maxComptes_ * 1.1, maxComptes_ + 2.0));
  const double interval = IntervalComptes(sostre);
  const double top = std::ceil(sostre / interval) * interval;
  if (eixComptes_->max() != top || eixComptes_->min() != 0) {
    eixComptes_->setTickInterval(interval);
    eixComptes_->setRange(0, top);
  }

  // The band and the right axis first: the columns follow the plot's width.
  if (!(ClauActual() == clauDisposicio_) || AreaGrafic() != disposicio_.area) Disposa();
  const Rang shown = RangTemps();
  const int columnes = Columnes();
  for (Serie& s : series_) Talla(s, shown.min, shown.max, columnes);
  if (equilibri_) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (Serie* s : {&quocient_, &constant_}) {
      Talla(*s, shown.min, shown.max, columnes);
      for (const Columna& c : s->mostrats) {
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
  viewport()->update();
  ++actualitzacions_;
}

void GraficaDirecte::Aprima(Serie& s) {
  ++s.aprimades;
  for (int intent = 0; intent < 64 && static_cast<int>(s.punts.size()) > kMaxPunts * 7 / 8; ++intent) {
    AprimaPerCubetes(s.punts, kAmplada * s.escala);
    // Still too many: wider buckets everywhere, so thinning frees room again.
    if (static_cast<int>(s.punts.size()) > kMaxPunts * 7 / 8) s.escala *= 2;
  }
}

void GraficaDirecte::AprimaPerCubetes(std::vector<QPointF>& p, double amplada) {
  // The newest kRecent seconds stay whole, unless they alone would fill three quarters of the
  // bound (more than 500 points a second).
  const double ara = p.back().x();
  const auto recent = std::lower_bound(p.begin(), p.end(), ara - kRecent, AbansDe);
  const size_t protegits = std::min<size_t>(static_cast<size_t>(p.end() - recent), kMaxPunts * 3 / 4);
  const size_t vells = p.size() - protegits;
  // Older points in buckets of `amplada` s, each starting at a multiple of its width, so
  // thinning again keeps what it kept and a doubled width joins two whole buckets. The run's
  // first point always stays.
  size_t w = 1;
  size_t i = 1;
  while (i < vells) {
    const double cub = std::floor(p[i].x() / amplada);
    size_t lo = i, hi = i, j = i + 1;
    for (; j < vells && std::floor(p[j].x() / amplada) == cub; ++j) {
      if (p[j].y() < p[lo].y()) lo = j;
      if (p[j].y() > p[hi].y()) hi = j;
    }
    // The lowest and the highest in time order (one point when the bucket is level).
    p[w++] = p[std::min(lo, hi)];
    if (lo != hi) p[w++] = p[std::max(lo, hi)];
    i = j;
  }
  const auto resta =
      std::move(p.begin() + static_cast<std::ptrdiff_t>(vells), p.end(), p.begin() + static_cast<std::ptrdiff_t>(w));
  p.erase(resta, p.end());
}

int GraficaDirecte::Columnes() const {
  return std::clamp(static_cast<int>(AreaGrafic().width() / Px(kAmpleColumna)), 16, kColumnes);
}

void GraficaDirecte::Talla(Serie& s, double x0, double x1, int columnes) {
  const std::vector<QPointF>& p = s.punts;
  // One point either side of the axis too, so the line runs to both edges.
  auto a = std::lower_bound(p.begin(), p.end(), x0, AbansDe);
  if (a != p.begin()) --a;
  auto b = std::upper_bound(p.begin(), p.end(), x1, [](double t, const QPointF& q) { return t < q.x(); });
  if (b != p.end()) ++b;
  std::vector<Columna>& out = s.mostrats;
  auto sola = [&](const QPointF& q) { out.push_back(Columna{q.x(), q.y(), q.y(), q.y()}); };
  const Tall tall{x0, x1, columnes, s.aprimades, b - a > columnes + 2};
  const bool segueix = tall == s.tall;
  if (!segueix) {
    s.tall = tall;
    ++s.generacio;
  }
  if (!tall.dens) {
    // Fewer points than columns: each its own column. A new point only adds one at the end.
    out.clear();
    for (auto it = a; it != b; ++it) sola(*it);
    s.tancades = out.empty() ? 0 : out.size() - 1;
    return;
  }
  // The points outside the axis, the first and the last inside it: columns of their own.
  const bool foraDreta = (b - 1)->x() > x1;
  const auto finals = foraDreta ? b - 1 : b;
  const auto darrer = finals - 1;
  auto inici = a;
  const auto index = [&](auto it) { return static_cast<size_t>(it - p.begin()); };
  if (segueix && s.reinici > index(a) && s.reinici <= index(darrer)) {
    out.resize(s.tancades);
    inici = p.begin() + static_cast<std::ptrdiff_t>(s.reinici);
  } else {
    out.clear();
    if (inici->x() < x0) sola(*inici++);
    sola(*inici++);
    s.tancades = out.size();
    s.reinici = static_cast<size_t>(inici - p.begin());
  }
  const double escala = columnes / (x1 - x0);
  auto columna = [&](double x) { return std::min(columnes - 1, static_cast<int>((x - x0) * escala)); };
  while (inici < darrer) {
    const int col = columna(inici->x());
    double st = 0, sv = 0, lo = inici->y(), hi = inici->y();
    auto it = inici;
    for (; it != darrer && columna(it->x()) == col; ++it) {
      st += it->x();
      sv += it->y();
      lo = std::min(lo, it->y());
      hi = std::max(hi, it->y());
    }
    // Only the last of these columns can still take points.
    s.tancades = out.size();
    s.reinici = static_cast<size_t>(inici - p.begin());
    const double n = static_cast<double>(it - inici);
    out.push_back(Columna{st / n, lo, hi, sv / n});
    inici = it;
  }
  if (darrer >= inici) sola(*darrer);
  if (foraDreta) sola(*finals);
}

// ---- The band above the plot ----

double GraficaDirecte::AlcadaFila() const { return QFontMetricsF(LletraEtiquetes()).height() + Px(6); }

double GraficaDirecte::AmpleEixDret() const {
  // Ticks, labels as wide as "10⁻¹⁰", the title turned on its side.
  const QFontMetricsF eixos(LletraDe(kLletraEixos));
  const QFontMetricsF titol(LletraDe(kLletraTitolEix));
  return Px(6 + 4) + AmpleEtiquetaDreta(eixos) + Px(8) + titol.height() + Px(kMarge);
}

std::vector<GraficaDirecte::Etiqueta> GraficaDirecte::ColocaEtiquetes(const QRectF& area, int files) const {
  std::vector<Etiqueta> posades;
  const Rang r = RangTemps();
  if (r.max <= r.min || area.width() <= 0 || files <= 0) return posades;
  const double h = AlcadaFila();
  const double pas = h + Px(4);
  const QFontMetricsF fm(LletraEtiquetes());
  const double limit = width() - Px(4);
  // The newest first: when the band is full, the oldest labels give way.
  for (int i = static_cast<int>(marques_.size()) - 1; i >= 0; --i) {
    const Marcador& m = marques_[static_cast<size_t>(i)];
    if (m.t < r.min || m.t > r.max) continue;
    const double x = area.left() + (m.t - r.min) / (r.max - r.min) * area.width();
    const double w = fm.horizontalAdvance(m.etiqueta) + Px(12);
    // A flag on its line, on the lowest row where it is clear: right of the line where the view
    // leaves room, else left of it, which covers the room of older labels.
    std::vector<double> costats;
    if (x + w <= limit) costats.push_back(x);
    if (x - w >= Px(4) || costats.empty()) costats.push_back(x - w);
    bool posada = false;
    for (double esquerra : costats) {
      for (int fila = 0; fila < files && !posada; ++fila) {
        const QRectF caixa(esquerra, area.top() - Px(kMarge) - fila * pas - h, w, h);
        if (Lliure(posades, caixa, x, fila, Px(3), Px(6))) {
          posades.push_back(Etiqueta{caixa, x, fila, i});
          posada = true;
        }
      }
      if (posada) break;
    }
  }
  return posades;
}

GraficaDirecte::Disposicio GraficaDirecte::Calcula(const QRectF& area, int files, bool limitaBanda) const {
  Disposicio d;
  d.area = area;
  double y = Px(kMarge);
  const double ample = width();
  if (!titol_.isEmpty()) {
    const QFontMetricsF fm(LletraDe(kLletraTitol, true));
    d.titol = QRectF(Px(kMarge), y, ample - 2 * Px(kMarge), fm.height());
    y = d.titol.bottom() + Px(kMarge);
  }
  // The legend in rows, the first one left of the buttons.
  const QFontMetricsF fl(LletraLlegenda());
  const bool ambBotons = !botons_->isHidden();
  const double alcada = std::max(fl.height() + Px(4), ambBotons ? botons_->sizeHint().height() : 0.0);
  const double esquerra = Px(10);
  const double primeraDreta = ambBotons ? ample - botons_->sizeHint().width() - Px(2 * kMarge) : ample - Px(kMarge);
  std::vector<std::pair<int, QString>> entrades;
  for (size_t i = 0; i < series_.size(); ++i) entrades.emplace_back(static_cast<int>(i), series_[i].nom);
  if (equilibri_) {
    entrades.emplace_back(-1, QStringLiteral("Q"));
    entrades.emplace_back(-2, kUltima_ ? QStringLiteral("K = ") + QString::fromStdString(NombreCatala(*kUltima_))
                                       : QStringLiteral("K"));
  }
  double x = esquerra;
  bool primera = true;
  for (const auto& [serie, nom] : entrades) {
    const double w = Px(kMostra) + Px(8) + fl.horizontalAdvance(nom);
    const double dreta = primera ? primeraDreta : ample - Px(kMarge);
    if (x + w > dreta && x > esquerra) {
      x = esquerra;
      y += alcada;
      primera = false;
    }
    EntradaLlegenda e;
    e.mostra = QRectF(x, y, Px(kMostra), alcada);
    e.nom = QRectF(x + Px(kMostra) + Px(8), y, fl.horizontalAdvance(nom) + 1, alcada);
    e.text = nom;
    e.serie = serie;
    d.llegenda.push_back(e);
    x += w + Px(24);
  }
  if (!entrades.empty() || ambBotons) y += alcada;
  d.baixLlegenda = y;
  if (limitaBanda) {
    // The rows that fit between the legend and the plot.
    const double h = AlcadaFila();
    files = std::min(files, static_cast<int>(std::floor((area.top() - Px(kMarge) - h - y - Px(4)) / (h + Px(4)))) + 1);
  }
  d.etiquetes = ColocaEtiquetes(area, files);
  return d;
}

QRectF GraficaDirecte::AreaGrafic() const { return grafic_->mapRectToScene(grafic_->plotArea()); }

void GraficaDirecte::Disposa() {
  // The chart fills the view even before the view is first shown (a picture of a hidden graph).
  const QSizeF mida(size());
  if (grafic_->size() != mida) {
    grafic_->resize(mida);
    setSceneRect(QRectF(QPointF(0, 0), mida));
  }
  if (!botons_->isHidden()) {
    botons_->adjustSize();
    botons_->move(width() - botons_->width() - static_cast<int>(Px(kMarge)), static_cast<int>(Px(kMarge)));
  }
  // The sides first (room for the right axis), then, as the plot's width places the labels, as
  // many rows of labels as the markers shown need (one at least, so the plot does not move when
  // the first marker comes) and the top margin that holds them.
  auto marges = [&](int dalt) {
    return QMargins(static_cast<int>(Px(kMarge)), dalt,
                    static_cast<int>(std::ceil(equilibri_ ? AmpleEixDret() : Px(2 * kMarge + 4))),
                    static_cast<int>(Px(kMarge)));
  };
  auto aplica = [&](const QMargins& m) {
    if (grafic_->margins() != m) grafic_->setMargins(m);
    grafic_->layout()->activate();
  };
  aplica(marges(grafic_->margins().top()));
  const Disposicio ideal = Calcula(AreaGrafic(), kMaxFilesEtiquetes, false);
  int files = 1;
  for (const Etiqueta& e : ideal.etiquetes) files = std::max(files, e.fila + 1);
  filesReservades_ = files;
  const double pas = AlcadaFila() + Px(4);
  aplica(marges(static_cast<int>(
      std::ceil(ideal.baixLlegenda + Px(4) + AlcadaFila() + (files - 1) * pas + Px(kMarge)))));
  disposicio_ = Calcula(AreaGrafic(), filesReservades_, true);
  clauDisposicio_ = ClauActual();
  MemoritzaElements();
}

void GraficaDirecte::MemoritzaElements() {
  // The chart's grid lines and labels each from a picture of its own, painted again only when it
  // changes: the rasterizer is slow on smooth thin lines and laid out text. A drawing (SVG) gets
  // them as lines and text.
  const auto mode = dibuix_ ? QGraphicsItem::NoCache : QGraphicsItem::DeviceCoordinateCache;
  std::vector<QGraphicsItem*> pendents{grafic_};
  while (!pendents.empty()) {
    QGraphicsItem* item = pendents.back();
    pendents.pop_back();
    if (item != grafic_) item->setCacheMode(mode);
    for (QGraphicsItem* fill : item->childItems()) pendents.push_back(fill);
  }
}

GraficaDirecte::ClauFons GraficaDirecte::ClauActual() const {
  return ClauFons{size(),    escala_,  RangTemps(), RangComptes(),  RangEquilibri(),
                  versioMarques_, kUltima_, equilibri_,  series_.size(), titol_};
}

void GraficaDirecte::resizeEvent(QResizeEvent* event) {
  // The chart fills the view, as QChartView does, but without making the view's minimum size the
  // chart's: large text in a small place must not push the view over its neighbours.
  QGraphicsView::resizeEvent(event);
  grafic_->resize(QSizeF(size()));
  setSceneRect(QRectF(QPointF(0, 0), QSizeF(size())));
  // The band and the columns follow the new width.
  brut_ = true;
  Actualitza();
}

// ---- Painting ----

void GraficaDirecte::PintaSimbol(QPainter& p, int serie, QPointF centre) {
  const qreal dpr = p.device()->devicePixelRatioF();
  const QPointF c(std::round(centre.x() * dpr) / dpr, std::round(centre.y() * dpr) / dpr);
  const QPaintEngine* motor = p.paintEngine();
  if (!motor || motor->type() != QPaintEngine::Raster) {
    DibuixaSimbol(p, serie, c);
    return;
  }
  // The picture: a square of whole pixels whose centre is a pixel corner, as `c` is.
  const int mig = static_cast<int>(std::ceil((1.25 * Px(kRadiSimbol) + Px(1.5)) * dpr)) + 1;
  if (escalaSimbols_ != escala_ || simbols_.size() != series_.size() ||
      (!simbols_.empty() && simbols_.front().devicePixelRatioF() != dpr)) {
    simbols_.clear();
    for (size_t i = 0; i < series_.size(); ++i) {
      QImage imatge(2 * mig, 2 * mig, QImage::Format_ARGB32_Premultiplied);
      imatge.setDevicePixelRatio(dpr);
      imatge.fill(Qt::transparent);
      QPainter q(&imatge);
      q.setRenderHint(QPainter::Antialiasing);
      DibuixaSimbol(q, static_cast<int>(i), QPointF(mig / dpr, mig / dpr));
      q.end();
      simbols_.push_back(imatge);
    }
    escalaSimbols_ = escala_;
  }
  p.drawImage(QPointF(c.x() - mig / dpr, c.y() - mig / dpr), simbols_.at(static_cast<size_t>(serie)));
}

void GraficaDirecte::DibuixaSimbol(QPainter& p, int serie, QPointF c) const {
  const QColor color = colors_.at(static_cast<size_t>(serie));
  const double r = Px(kRadiSimbol);
  p.setBrush(color);
  p.setPen(QPen(color.darker(170), Px(1.5), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  switch (serie % 4) {
    case 0:
      p.drawEllipse(c, r, r);
      break;
    case 1:
      p.drawRect(QRectF(c.x() - 0.9 * r, c.y() - 0.9 * r, 1.8 * r, 1.8 * r));
      break;
    case 2:
      p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - 1.2 * r), QPointF(c.x() + 1.15 * r, c.y() + 0.8 * r),
                               QPointF(c.x() - 1.15 * r, c.y() + 0.8 * r)}));
      break;
    default:
      p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - 1.25 * r), QPointF(c.x() + 1.25 * r, c.y()),
                               QPointF(c.x(), c.y() + 1.25 * r), QPointF(c.x() - 1.25 * r, c.y())}));
      break;
  }
}

void GraficaDirecte::PintaMostra(QPainter& p, const EntradaLlegenda& e) const {
  const double y = e.mostra.center().y();
  p.setPen(LlapisDe(e.serie));
  p.drawLine(QPointF(e.mostra.left(), y), QPointF(e.mostra.right(), y));
  if (e.serie >= 0) DibuixaSimbol(p, e.serie, QPointF(e.mostra.center().x(), y));
  p.setPen(kTinta);
  p.drawText(e.nom, Qt::AlignLeft | Qt::AlignVCenter, e.text);
}

void GraficaDirecte::drawBackground(QPainter* painter, const QRectF& rect) {
  // A layout that the chart changed since (a resize still on its way) is redone here.
  if (AreaGrafic() != disposicio_.area) disposicio_ = Calcula(AreaGrafic(), filesReservades_, true);
  const QPaintEngine* motor = painter->paintEngine();
  if (!motor || motor->type() != QPaintEngine::Raster) {
    // A drawing (SVG): lines and text as such.
    painter->fillRect(rect, colorFons_);
    PintaFons(*painter);
    return;
  }
  // On a picture: painted again only when the band, the axes or the markers changed; dashed
  // lines and framed labels cost more than the rest of a redraw.
  const qreal dpr = painter->device()->devicePixelRatioF();
  const QSize mida = (QSizeF(size()) * dpr).toSize();
  const ClauFons clau = ClauActual();
  if (fons_.imatge.size() != mida || fons_.imatge.devicePixelRatioF() != dpr || !(fons_.clau == clau) ||
      fons_.area != disposicio_.area) {
    // Opaque: copied, not blended.
    if (fons_.imatge.size() != mida) fons_.imatge = QImage(mida, QImage::Format_RGB32);
    fons_.imatge.setDevicePixelRatio(dpr);
    fons_.imatge.fill(colorFons_);
    QPainter p(&fons_.imatge);
    PintaFons(p);
    fons_.clau = clau;
    fons_.area = disposicio_.area;
  }
  painter->drawImage(QPointF(0, 0), fons_.imatge);
}

void GraficaDirecte::PintaFons(QPainter& pintor) {
  // Straight lines as rectangles of whole pixels: the rasterizer fills those at once, where it
  // strokes a smooth line pixel by pixel.
  QPainter* painter = &pintor;
  const Disposicio& d = disposicio_;
  const QPaintEngine* motor = painter->paintEngine();
  const bool imatge = motor && motor->type() == QPaintEngine::Raster;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->fillRect(d.area, Qt::white);

  // The grid, at the ticks of both axes.
  const Rang r = RangTemps();
  const Rang c = RangComptes();
  const QColor reixa(215, 215, 215);
  const double fi = std::max(1.0, std::round(Px(1)));
  if (r.max > r.min && c.max > c.min) {
    const double it = eixTemps_->tickInterval(), ic = eixComptes_->tickInterval();
    for (double t = std::ceil(r.min / it) * it; it > 0 && t <= r.max; t += it) {
      const double x = d.area.left() + (t - r.min) / (r.max - r.min) * d.area.width();
      painter->fillRect(QRectF(x - fi / 2, d.area.top(), fi, d.area.height()), reixa);
    }
    for (double v = std::ceil(c.min / ic) * ic; ic > 0 && v <= c.max; v += ic) {
      const double y = d.area.bottom() - (v - c.min) / (c.max - c.min) * d.area.height();
      painter->fillRect(QRectF(d.area.left(), y - fi / 2, d.area.width(), fi), reixa);
    }
  }

  painter->setRenderHint(QPainter::Antialiasing, true);
  if (!titol_.isEmpty()) {
    painter->setFont(LletraDe(kLletraTitol, true));
    painter->setPen(Qt::black);
    painter->drawText(d.titol, Qt::AlignCenter | Qt::TextSingleLine, titol_);
  }
  painter->setFont(LletraLlegenda());
  for (const EntradaLlegenda& e : d.llegenda) PintaMostra(*painter, e);

  // Every marker shown: a dashed line across the plot; those with a label, a plain line up to it.
  if (r.max > r.min) {
    const double ample = std::max(1.0, std::round(Px(kLiniaMarca)));
    // On a picture the dashes are a pattern filling a thin rectangle, from the plot's top.
    QImage guions(1, std::max(3, static_cast<int>(std::lround(Px(9)))), QImage::Format_ARGB32_Premultiplied);
    guions.fill(Qt::transparent);
    for (int y = 0; y < guions.height() * 2 / 3; ++y) guions.setPixelColor(0, y, kTintaMarca);
    const QBrush patro(guions);
    painter->setBrushOrigin(QPointF(0, d.area.top()));
    for (const Marcador& m : marques_) {
      if (m.t < r.min || m.t > r.max) continue;
      const double x = d.area.left() + (m.t - r.min) / (r.max - r.min) * d.area.width();
      if (imatge) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->fillRect(QRectF(x - ample / 2, d.area.top(), ample, d.area.height()), patro);
        painter->setRenderHint(QPainter::Antialiasing, true);
      } else {
        painter->setPen(QPen(kTintaMarca, Px(kLiniaMarca), Qt::DashLine, Qt::FlatCap));
        painter->drawLine(QPointF(x, d.area.top()), QPointF(x, d.area.bottom()));
      }
    }
    painter->setFont(LletraEtiquetes());
    painter->setPen(Qt::NoPen);
    for (const Etiqueta& e : d.etiquetes) {
      painter->setRenderHint(QPainter::Antialiasing, false);
      painter->fillRect(QRectF(e.x - ample / 2, e.caixa.top(), ample, d.area.top() - e.caixa.top()), kTintaMarca);
      const QRectF& b = e.caixa;
      const double v = fi;
      painter->fillRect(b, QColor(170, 170, 170));
      painter->fillRect(b.adjusted(v, v, -v, -v), Qt::white);
      painter->setRenderHint(QPainter::Antialiasing, true);
      painter->setPen(kTinta);
      painter->drawText(e.caixa, Qt::AlignCenter, marques_[static_cast<size_t>(e.marca)].etiqueta);
    }
  }

  // The right axis of Q and K: a tick and a power of ten at every interval, its title on its side.
  if (equilibri_) {
    const QRectF& area = d.area;
    const Rang e = RangEquilibri();
    const QFont lletra = LletraDe(kLletraEixos);
    painter->setFont(lletra);
    painter->setPen(kTinta);
    const QFontMetricsF fm(lletra);
    const double interval = eixEquilibri_->tickInterval();
    for (double v = std::ceil(e.min / interval) * interval; v <= e.max + 1e-9; v += interval) {
      const double y = area.bottom() - (v - e.min) / (e.max - e.min) * area.height();
      painter->fillRect(QRectF(area.right(), y - Px(0.75), Px(6), Px(1.5)), kTinta);
      const QRectF caixa(area.right() + Px(10), y - fm.height() / 2, AmpleEtiquetaDreta(fm), fm.height());
      painter->drawText(caixa, Qt::AlignLeft | Qt::AlignVCenter, Potencia(static_cast<int>(std::lround(v))));
    }
    const QFont titol = LletraDe(kLletraTitolEix);
    const double alt = QFontMetricsF(titol).height();
    painter->setFont(titol);
    painter->translate(width() - Px(kMarge) - alt, area.center().y());
    painter->rotate(90);
    painter->drawText(QRectF(-area.height() / 2, -alt, area.height(), alt), Qt::AlignCenter,
                      QStringLiteral("Q i K (escala logarítmica)"));
  }
  painter->restore();
}

GraficaDirecte::Mapa GraficaDirecte::MapaDe(const QRectF& area, Rang valors) const {
  const Rang r = RangTemps();
  Mapa m;
  m.sx = area.width() / (r.max - r.min);
  m.x0 = area.left() - r.min * m.sx;
  m.v0 = valors.min;
  m.y0 = area.bottom();
  m.sy = area.height() / (valors.max - valors.min);
  return m;
}

void GraficaDirecte::PintaBandes(QPainter& p, const Serie& s, const Mapa& m, QColor banda, size_t j0,
                                 size_t j1) const {
  // The band from the lowest to the highest value of each column, from its time to the next
  // column's: one pixel-aligned rectangle a column, much faster to fill than a polygon.
  const std::vector<Columna>& c = s.mostrats;
  const double ample = Px(kAmpleColumna);
  p.setRenderHint(QPainter::Antialiasing, false);
  for (size_t i = j0; i < std::min(j1, c.size()); ++i) {
    if (c[i].max <= c[i].min) continue;
    const QPointF dalt = m(c[i].t, c[i].max), baix = m(c[i].t, c[i].min);
    const double dreta = i + 1 < c.size() ? m(c[i + 1].t, 0).x() : dalt.x() + ample;
    p.fillRect(QRectF(QPointF(dalt.x(), dalt.y()), QPointF(dreta, baix.y())), banda);
  }
  p.setRenderHint(QPainter::Antialiasing, true);
}

double GraficaDirecte::PintaLinia(QPainter& p, const Serie& s, const Mapa& m, size_t j0, size_t j1,
                                  double desplacament) const {
  QPolygonF punts;
  j1 = std::min(j1, s.mostrats.size());
  for (size_t i = j0; i < j1; ++i) punts.append(m(s.mostrats[i].t, s.mostrats[i].mitjana));
  return TracaPolilinia(p, punts, s.llapis, desplacament);
}

void GraficaDirecte::drawForeground(QPainter* painter, const QRectF& rect) {
  QChartView::drawForeground(painter, rect);
  const QRectF area = AreaGrafic();
  const Rang r = RangTemps();
  const Rang c = RangComptes();
  if (area.width() <= 0 || r.max <= r.min || c.max <= c.min) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);

  // What is drawn, bottom to top: Q and K, then the species; each with its map and band colour.
  struct Traca {
    const Serie* serie;
    Mapa mapa;
    QColor banda;
  };
  std::vector<Traca> tracos;
  if (equilibri_) {
    const Mapa m = MapaDe(area, RangEquilibri());
    tracos.push_back({&quocient_, m, QColor(kColorQ.red(), kColorQ.green(), kColorQ.blue(), 45)});
    tracos.push_back({&constant_, m, Qt::transparent});
  }
  const Mapa mapa = MapaDe(area, c);
  for (size_t i = 0; i < series_.size(); ++i) {
    QColor banda = colors_[i];
    banda.setAlpha(55);
    tracos.push_back({&series_[i], mapa, banda});
  }
  // The lines stay inside the plot, but for half their width at the top and the bottom.
  const QRectF retall = area.adjusted(0, -Px(4), 0, Px(4));
  auto pinta = [&](QPainter& p, const std::vector<size_t>& des, const std::vector<size_t>& fins,
                   std::vector<double>& desplacaments) {
    // Every band, then every line over the bands. A band needs the next column; a line from
    // column j0 on joins the one painted up to j0.
    for (size_t k = 0; k < tracos.size(); ++k) {
      if (tracos[k].banda.alpha() > 0) {
        PintaBandes(p, *tracos[k].serie, tracos[k].mapa, tracos[k].banda, des[k] == 0 ? 0 : des[k] - 1,
                    fins[k] == 0 ? 0 : fins[k] - 1);
      }
    }
    for (size_t k = 0; k < tracos.size(); ++k) {
      desplacaments[k] =
          PintaLinia(p, *tracos[k].serie, tracos[k].mapa, des[k] == 0 ? 0 : des[k] - 1, fins[k], desplacaments[k]);
    }
  };

  std::vector<size_t> zeros(tracos.size(), 0), totes(tracos.size()), tancades(tracos.size());
  std::vector<int> generacions(tracos.size());
  for (size_t k = 0; k < tracos.size(); ++k) {
    // The last band of a series needs no next column.
    totes[k] = tracos[k].serie->mostrats.size() + 1;
    tancades[k] = tracos[k].serie->tancades;
    generacions[k] = tracos[k].serie->generacio;
  }
  const QPaintEngine* motor = painter->paintEngine();
  if (motor && motor->type() == QPaintEngine::Raster) {
    // On a picture: the closed columns from the layer, painting there those closed since.
    const qreal dpr = painter->device()->devicePixelRatioF();
    const QSize mida = (QSizeF(size()) * dpr).toSize();
    const Rang e = RangEquilibri();
    bool valida = capa_.imatge.size() == mida && capa_.imatge.devicePixelRatioF() == dpr && capa_.area == area &&
                  capa_.temps.min == r.min && capa_.temps.max == r.max && capa_.comptes.max == c.max &&
                  capa_.ambEquilibri == equilibri_ && capa_.escala == escala_ && capa_.generacions == generacions &&
                  (!equilibri_ || (capa_.equilibri.min == e.min && capa_.equilibri.max == e.max));
    for (size_t k = 0; valida && k < tracos.size(); ++k) valida = capa_.dibuixades[k] <= tancades[k];
    if (!valida) {
      // The same memory again where it fits: a new picture of this size costs as much as
      // painting the lines.
      if (capa_.imatge.size() != mida) capa_.imatge = QImage(mida, QImage::Format_ARGB32_Premultiplied);
      capa_.imatge.setDevicePixelRatio(dpr);
      capa_.imatge.fill(Qt::transparent);
      capa_.area = area;
      capa_.temps = r;
      capa_.comptes = c;
      capa_.equilibri = RangEquilibri();
      capa_.ambEquilibri = equilibri_;
      capa_.escala = escala_;
      capa_.generacions = generacions;
      capa_.dibuixades = zeros;
      capa_.desplacaments.assign(tracos.size(), 0);
    }
    if (capa_.dibuixades != tancades) {
      QPainter p(&capa_.imatge);
      p.setRenderHint(QPainter::Antialiasing);
      p.setClipRect(retall);
      pinta(p, capa_.dibuixades, tancades, capa_.desplacaments);
      capa_.dibuixades = tancades;
    }
    // Only the plot holds lines: the rest of the layer is not blended in.
    if (dpr == 1) {
      const QRect tros = retall.toAlignedRect().intersected(capa_.imatge.rect());
      painter->drawImage(tros.topLeft(), capa_.imatge, tros);
    } else {
      painter->drawImage(QPointF(0, 0), capa_.imatge);
    }
    std::vector<double> desplacaments = capa_.desplacaments;
    painter->setClipRect(retall);
    pinta(*painter, tancades, totes, desplacaments);
  } else {
    // A drawing (SVG): every line whole, as paths.
    std::vector<double> desplacaments(tracos.size(), 0);
    painter->setClipRect(retall);
    pinta(*painter, zeros, totes, desplacaments);
  }

  // A symbol every kPasSimbols px along each line, the species shifted from each other so lines
  // that lie on each other still show every symbol.
  painter->setClipping(false);
  const double pas = std::max(Px(kPasSimbols), 40.0);
  const size_t n = series_.size();
  for (size_t i = 0; i < n; ++i) {
    QPolygonF l;
    for (const Columna& k : series_[i].mostrats) l.append(mapa(k.t, k.mitjana));
    if (l.isEmpty()) continue;
    const double x0 = std::max(area.left(), l.front().x()), x1 = std::min(area.right(), l.back().x());
    for (double x = area.left() + pas * (static_cast<double>(i) + 0.5) / static_cast<double>(n); x <= x1; x += pas) {
      if (x >= x0) PintaSimbol(*painter, static_cast<int>(i), QPointF(x, Interpola(l, x)));
    }
  }

  // The frame of the plot over the grid's edges: the time and count axes, and Q's on the right.
  painter->setRenderHint(QPainter::Antialiasing, false);
  const double vora = Px(1.5);
  painter->fillRect(QRectF(area.left() - vora / 2, area.top(), vora, area.height() + vora / 2), kTinta);
  painter->fillRect(QRectF(area.left() - vora / 2, area.bottom() - vora / 2, area.width() + vora, vora), kTinta);
  if (equilibri_) {
    painter->fillRect(QRectF(area.right() - vora / 2, area.top(), vora, area.height() + vora / 2), kTinta);
  }
  painter->restore();
}

// ---- Pictures ----

QImage GraficaDirecte::Imatge() {
  Actualitza();
  if (!isVisible() && !testAttribute(Qt::WA_Resized)) resize(sizeHint());
  Disposa();
  QImage imatge(size(), QImage::Format_RGB32);
  imatge.fill(Qt::white);
  QWidget::render(&imatge);   // the widget with its buttons, not the scene alone
  return imatge;
}

double GraficaDirecte::EscalaExportacio(QSize mida) {
  return kEscalaImatge * std::min(mida.width() / 1920.0, mida.height() / 1080.0);
}

bool GraficaDirecte::Desa(const QString& fitxer, QSize mida, const QString& titol) {
  return DesaA(fitxer, mida, titol, EscalaExportacio(mida));
}

bool GraficaDirecte::Desa(const QString& fitxer) {
  if (!isVisible() && !testAttribute(Qt::WA_Resized)) resize(sizeHint());
  return DesaA(fitxer, size(), QString(), escala_);
}

bool GraficaDirecte::DesaA(const QString& fitxer, QSize mida, const QString& titol, double escala) {
  const bool png = fitxer.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
  const bool svg = fitxer.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
  if ((!png && !svg) || mida.isEmpty()) return false;

  // A graph of its own, never shown, drawn at the picture's size: the whole run, no buttons.
  GraficaDirecte copia;
  copia.dibuix_ = true;
  copia.botons_->hide();
  copia.colorFons_ = Qt::white;   // a page or a slide
  copia.resize(mida);
  copia.titol_ = titol;
  copia.equilibri_ = equilibri_;
  copia.finestra_ = 0;
  copia.FixaEscala(escala);
  copia.Inicia(formules_, colors_);
  for (size_t i = 0; i < series_.size(); ++i) copia.series_[i].punts = series_[i].punts;
  copia.quocient_.punts = quocient_.punts;
  copia.constant_.punts = constant_.punts;
  copia.kUltima_ = kUltima_;
  copia.marques_ = marques_;
  copia.tUltim_ = tUltim_;
  copia.tenimPunts_ = tenimPunts_;
  copia.maxComptes_ = maxComptes_;
  copia.brut_ = true;
  copia.Actualitza();
  copia.MemoritzaElements();

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (png) {
    QImage imatge(mida, QImage::Format_RGB32);
    imatge.fill(Qt::white);
    copia.QWidget::render(&imatge);
    if (!imatge.save(&buffer, "PNG")) return false;
  } else {
    // A drawing that scales without blurring, for documents and slides.
    QSvgGenerator generador;
    generador.setOutputDevice(&buffer);
    generador.setSize(mida);
    generador.setViewBox(QRect(QPoint(0, 0), mida));
    generador.setTitle(titol.isEmpty() ? QStringLiteral("Gràfica en directe") : titol);
    QPainter pintor(&generador);
    copia.QWidget::render(&pintor);
    pintor.end();
  }
  std::string error;
  return common::WriteFileReplacing(QFile::encodeName(fitxer).toStdString(),
                                    std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), error);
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

QPointF GraficaDirecte::UltimPuntSerie(int i) const {
  const std::vector<Columna>& m = Mostrats(i);
  return m.empty() ? QPointF() : QPointF(m.back().t, m.back().mitjana);
}

GraficaDirecte::Rang GraficaDirecte::RangTemps() const { return {eixTemps_->min(), eixTemps_->max()}; }
GraficaDirecte::Rang GraficaDirecte::RangComptes() const { return {eixComptes_->min(), eixComptes_->max()}; }
GraficaDirecte::Rang GraficaDirecte::RangEquilibri() const { return {eixEquilibri_->min(), eixEquilibri_->max()}; }

}  // namespace sarvel::shell
