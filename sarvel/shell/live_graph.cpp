#include "sarvel/shell/live_graph.h"

#include <QBuffer>
#include <QSvgGenerator>
#include <QChart>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <string>

#include "common/safe_file.h"
#include "sarvel/engine/reaction_rule.h"

namespace sarvel::shell {
namespace {

QColor ColorDe(Rgb c) { return QColor(c.r, c.g, c.b); }

bool AbansDe(const QPointF& p, double t) { return p.x() < t; }

// The steps the shown span of a short run grows by (s): few, so the picture rarely rescales.
double SpanCreixent(double t, double finestra) {
  static constexpr double kPassos[] = {30,   60,   90,   120,  180,  240,  300,   600,  900,
                                       1200, 1800, 2700, 3600, 5400, 7200, 10800, 14400};
  for (double p : kPassos) {
    if (finestra > 0 && p >= finestra) return finestra;
    if (p > t) return p;
  }
  // Past four hours, a whole hour at a time.
  const double p = (std::floor(t / 3600) + 1) * 3600;
  return finestra > 0 ? std::min(p, finestra) : p;
}

// A round tick interval (s) giving at most about seven intervals over `span` s.
double IntervalTemps(double span) {
  static constexpr double kIntervals[] = {1, 2, 5, 10, 15, 20, 30, 60, 120, 180, 300, 600, 900, 1200, 1800, 3600};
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

}  // namespace

GraficaDirecte::GraficaDirecte(QWidget* parent) : QChartView(parent) {
  grafic_ = new QChart();
  setChart(grafic_);
  setRenderHint(QPainter::Antialiasing);
  setFrameShape(QFrame::NoFrame);
  setBackgroundBrush(ColorDe(ColFons));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

  // The window's background round the plot, a white plot so the light colours of B and C show.
  grafic_->setBackgroundBrush(ColorDe(ColFons));
  grafic_->setBackgroundRoundness(0);
  grafic_->setPlotAreaBackgroundBrush(Qt::white);
  grafic_->setPlotAreaBackgroundVisible(true);
  grafic_->setMargins(QMargins(6, 4, 10, 4));
  grafic_->layout()->setContentsMargins(0, 0, 0, 0);
  grafic_->legend()->setAlignment(Qt::AlignTop);
  grafic_->legend()->setShowToolTips(false);
  // Tick labels in Catalan, "1200" rather than "1.200" for seconds.
  QLocale ca(QLocale::Catalan, QLocale::Spain);
  ca.setNumberOptions(QLocale::OmitGroupSeparator);
  grafic_->setLocale(ca);
  grafic_->setLocalizeNumbers(true);

  eixTemps_ = new QValueAxis(grafic_);
  eixTemps_->setTitleText(QStringLiteral("Temps (s)"));
  eixTemps_->setLabelFormat(QStringLiteral("%.0f"));
  eixTemps_->setTickType(QValueAxis::TicksDynamic);
  eixTemps_->setTickAnchor(0);
  eixTemps_->setMinorTickCount(0);
  eixComptes_ = new QValueAxis(grafic_);
  eixComptes_->setTitleText(QStringLiteral("Nombre de partícules"));
  eixComptes_->setLabelFormat(QStringLiteral("%.0f"));
  eixComptes_->setTickType(QValueAxis::TicksDynamic);
  eixComptes_->setTickAnchor(0);
  eixComptes_->setMinorTickCount(0);
  grafic_->addAxis(eixTemps_, Qt::AlignBottom);
  grafic_->addAxis(eixComptes_, Qt::AlignLeft);

  rellotge_.setSingleShot(true);
  rellotge_.setInterval(kPeriodeMs);
  connect(&rellotge_, &QTimer::timeout, this, &GraficaDirecte::Actualitza);

  Inicia({}, {});
}

GraficaDirecte::~GraficaDirecte() = default;

void GraficaDirecte::Inicia(const std::vector<QString>& formules, const std::vector<QColor>& colors) {
  rellotge_.stop();
  grafic_->removeAllSeries();   // and deletes them
  series_.clear();
  marques_.clear();
  tUltim_ = 0;
  tenimPunts_ = false;
  maxComptes_ = 0;
  congelada_ = false;   // a new run is a new picture
  eixTemps_->setTickInterval(IntervalTemps(30));
  eixTemps_->setRange(0, 30);

  const size_t n = std::min<size_t>(formules.size(), 4);
  for (size_t i = 0; i < n; ++i) {
    auto* linia = new QLineSeries();
    linia->setName(Subindexs(formules[i]));
    QPen llapis(i < colors.size() ? colors[i] : ColorDe(kColorEspecie[i]));
    llapis.setWidthF(2);
    linia->setPen(llapis);
    grafic_->addSeries(linia);
    linia->attachAxis(eixTemps_);
    linia->attachAxis(eixComptes_);
    series_.push_back(Serie{linia, {}});
  }
  brut_ = true;
  Actualitza();
}

void GraficaDirecte::Afegeix(double t, const std::array<int, 4>& comptes) {
  if (tenimPunts_ && t < tUltim_) return;
  tUltim_ = t;
  tenimPunts_ = true;
  for (size_t i = 0; i < series_.size(); ++i) {
    maxComptes_ = std::max(maxComptes_, comptes[i]);
    Serie& s = series_[i];
    s.punts.emplace_back(t, comptes[i]);
    if (static_cast<int>(s.punts.size()) > kMaxPunts) Aprima(s);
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
      Programa();
      return;
    }
  }
  marques_.push_back(Marcador{t, etiqueta, que});
  std::stable_sort(marques_.begin(), marques_.end(), [](const Marcador& a, const Marcador& b) { return a.t < b.t; });
  if (static_cast<int>(marques_.size()) > kMaxMarques) {
    // The oldest goes: it is the first to have left the shown axis (and the whole run is seldom
    // shown with this many).
    marques_.erase(marques_.begin());
  }
  Programa();
}

void GraficaDirecte::Congela(bool congelada) {
  if (congelada_ == congelada) return;
  congelada_ = congelada;
  Programa();
}

void GraficaDirecte::FixaFinestra(double segons) {
  finestra_ = std::max(0.0, segons);
  Programa();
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

  const Rang shown = RangTemps();
  for (Serie& s : series_) s.linia->replace(Visibles(s.punts, shown.min, shown.max));
  viewport()->update();
  ++actualitzacions_;
}

void GraficaDirecte::Aprima(Serie& s) const {
  for (int intent = 0; intent < 64 && static_cast<int>(s.punts.size()) > kMaxPunts * 7 / 8; ++intent) {
    AprimaPerEdat(s.punts, s.escala);
    // A run of days: coarser buckets everywhere, so thinning frees room again.
    if (static_cast<int>(s.punts.size()) > kMaxPunts * 7 / 8) s.escala *= 2;
  }
}

void GraficaDirecte::AprimaPerEdat(std::vector<QPointF>& p, double escala) {
  // The newest kRecent seconds stay whole, unless they alone would fill three quarters of the
  // bound (more than 100 points a second).
  const double ara = p.back().x();
  const auto recent = std::lower_bound(p.begin(), p.end(), ara - kRecent, AbansDe);
  const size_t protegits = std::min<size_t>(static_cast<size_t>(p.end() - recent), kMaxPunts * 3 / 4);
  const size_t vells = p.size() - protegits;
  // Older points in buckets of kAmplada s at ages of 1 to 2 minutes, twice as wide for every
  // doubling of the age, each bucket starting at a multiple of its width: a bucket that ages into
  // the next doubling joins its neighbour, so thinning again keeps what it kept. The run's first
  // point always stays.
  size_t w = 1;
  size_t i = 1;
  while (i < vells) {
    const double edat = std::max(ara - p[i].x(), kRecent);
    const double amplada = kAmplada * escala * std::exp2(std::floor(std::log2(edat / kRecent)));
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

QList<QPointF> GraficaDirecte::Visibles(const std::vector<QPointF>& p, double x0, double x1) const {
  // One point either side of the axis too, so the line runs to both edges.
  auto a = std::lower_bound(p.begin(), p.end(), x0, AbansDe);
  if (a != p.begin()) --a;
  auto b = std::upper_bound(p.begin(), p.end(), x1, [](double t, const QPointF& q) { return t < q.x(); });
  if (b != p.end()) ++b;
  QList<QPointF> out;
  if (b - a <= 2 * kColumnes + 2) {
    out.reserve(b - a);
    out.append(QList<QPointF>(a, b));
    return out;
  }
  out.reserve(2 * kColumnes + 2);
  if (a->x() < x0) out.append(*a++);
  auto finals = b;
  if ((b - 1)->x() > x1) --finals;
  // The lowest and the highest point of every column, in time order.
  const double escala = kColumnes / (x1 - x0);
  auto inici = a;
  while (inici != finals) {
    const int col = std::min(kColumnes - 1, static_cast<int>((inici->x() - x0) * escala));
    auto lo = inici, hi = inici, it = inici + 1;
    for (; it != finals && std::min(kColumnes - 1, static_cast<int>((it->x() - x0) * escala)) == col; ++it) {
      if (it->y() < lo->y()) lo = it;
      if (it->y() > hi->y()) hi = it;
    }
    out.append(*std::min(lo, hi));
    if (lo != hi) out.append(*std::max(lo, hi));
    inici = it;
  }
  if (finals != b) out.append(*finals);
  return out;
}

void GraficaDirecte::drawForeground(QPainter* painter, const QRectF& rect) {
  QChartView::drawForeground(painter, rect);
  const Rang r = RangTemps();
  if (marques_.empty() || r.max <= r.min) return;
  const QRectF area = grafic_->mapRectToScene(grafic_->plotArea());
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QFont lletra = font();
  lletra.setPointSizeF(lletra.pointSizeF() * 0.9);
  painter->setFont(lletra);
  const QFontMetricsF fm(lletra);
  const QColor tinta(60, 60, 60);
  std::vector<QRectF> ocupats;
  for (const Marcador& m : marques_) {
    if (m.t < r.min || m.t > r.max) continue;
    const double x = area.left() + (m.t - r.min) / (r.max - r.min) * area.width();
    QPen llapis(tinta, 1.2, Qt::DashLine);
    painter->setPen(llapis);
    painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    // The label at the top, right of the line (left near the right edge), a line lower when it
    // would cover the label of an earlier marker.
    QRectF caixa(0, area.top() + 2, fm.horizontalAdvance(m.etiqueta) + 8, fm.height() + 2);
    caixa.moveLeft(x + 3 + caixa.width() <= area.right() ? x + 3 : x - 3 - caixa.width());
    for (bool mou = true; mou;) {
      mou = false;
      for (const QRectF& o : ocupats) {
        if (o.intersects(caixa)) {
          caixa.moveTop(o.bottom() + 1);
          mou = true;
        }
      }
    }
    ocupats.push_back(caixa);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(255, 255, 255, 220));
    painter->drawRoundedRect(caixa, 3, 3);
    painter->setPen(tinta);
    painter->drawText(caixa, Qt::AlignCenter, m.etiqueta);
  }
  painter->restore();
}

QImage GraficaDirecte::Imatge() {
  Actualitza();
  if (!isVisible() && !testAttribute(Qt::WA_Resized)) resize(sizeHint());
  QImage imatge(size(), QImage::Format_RGB32);
  imatge.fill(Qt::white);
  QWidget::render(&imatge);   // the widget with its frame, not the scene alone
  return imatge;
}

bool GraficaDirecte::Desa(const QString& fitxer) {
  const bool png = fitxer.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
  const bool svg = fitxer.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
  if (!png && !svg) return false;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (png) {
    if (!Imatge().save(&buffer, "PNG")) return false;
  } else {
    // A drawing that scales without blurring, for documents and slides.
    Actualitza();
    if (!isVisible() && !testAttribute(Qt::WA_Resized)) resize(sizeHint());
    QSvgGenerator generador;
    generador.setOutputDevice(&buffer);
    generador.setSize(size());
    generador.setViewBox(QRect(QPoint(0, 0), size()));
    generador.setTitle(QStringLiteral("Gràfica en directe"));
    QPainter pintor(&generador);
    QWidget::render(&pintor);
    pintor.end();
  }
  std::string error;
  return common::WriteFileReplacing(QFile::encodeName(fitxer).toStdString(),
                                    std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), error);
}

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

QString GraficaDirecte::NomSerie(int i) const { return series_.at(static_cast<size_t>(i)).linia->name(); }
QColor GraficaDirecte::ColorSerie(int i) const { return series_.at(static_cast<size_t>(i)).linia->pen().color(); }
qsizetype GraficaDirecte::PuntsSerie(int i) const { return series_.at(static_cast<size_t>(i)).linia->count(); }

QPointF GraficaDirecte::UltimPuntSerie(int i) const {
  const QLineSeries* s = series_.at(static_cast<size_t>(i)).linia;
  return s->count() == 0 ? QPointF() : s->at(s->count() - 1);
}

GraficaDirecte::Rang GraficaDirecte::RangTemps() const { return {eixTemps_->min(), eixTemps_->max()}; }
GraficaDirecte::Rang GraficaDirecte::RangComptes() const { return {eixComptes_->min(), eixComptes_->max()}; }

}  // namespace sarvel::shell
