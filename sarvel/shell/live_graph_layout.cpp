// The live graph's layout, worked out from the fonts' measures: the band above the plots (title,
// legend, the markers' labels), the upper plot and the strip of Q and K under it on one time
// axis, the axes' numbers and titles, every part at least kMarge px (times the scale) inside the
// widget.
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QToolButton>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numeric>
#include <utility>

#include "sarvel/reactions/quotient.h"
#include "sarvel/shell/live_graph.h"
#include "sarvel/shell/live_graph_style.h"
#include "shells/qt_text.h"

namespace sarvel::shell {

using shells::Tq;

namespace {

using namespace grafica;

constexpr double kMostra = 40;       // px at scale 1: the length of a line sample in the legend
constexpr double kSeparacio = 14;    // px at scale 1 between the upper plot and the strip
constexpr double kEntreEntrades = 20;   // px at scale 1 between two entries of a row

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

// The left edges of boxes `amples` px wide that want their centres at `centres` (growing), in one
// row from `lo` to `hi` px and `aire` px apart: each as near its centre as the others leave it.
// Empty where they do not fit.
std::vector<double> Empaqueta(const std::vector<double>& centres, const std::vector<double>& amples, double lo,
                              double hi, double aire) {
  const size_t n = centres.size();
  const double total = std::accumulate(amples.begin(), amples.end(), 0.0) + aire * (n > 0 ? n - 1.0 : 0.0);
  if (total > hi - lo) return {};
  std::vector<double> x(n);
  for (size_t i = 0; i < n; ++i) x[i] = std::max(centres[i] - amples[i] / 2, i > 0 ? x[i - 1] + amples[i - 1] + aire : lo);
  for (size_t i = n; i-- > 0;) x[i] = std::min(x[i], i + 1 < n ? x[i + 1] - amples[i] - aire : hi - amples[i]);
  return x;
}

// The ticks of an axis from `min` to `max` every `interval`.
std::vector<double> Valors(double min, double max, double interval) {
  std::vector<double> v;
  if (!(interval > 0) || !(max > min)) return v;
  for (double k = std::ceil(min / interval - 1e-9); k * interval <= max + 1e-9 * interval; ++k) v.push_back(k * interval);
  return v;
}

}  // namespace

double GraficaDirecte::Esquerra() const {
  return Px(kMarge) + QFontMetricsF(LletraTitolsEix()).height() + Px(6);
}

double GraficaDirecte::AlcadaFila() const { return QFontMetricsF(LletraEtiquetes()).height() + Px(6); }

double GraficaDirecte::AreaDibuix() const {
  const Zones& z = disposicio_.zones;
  return z.dibuix.width() * z.dibuix.height() + z.franja.width() * z.franja.height();
}

std::vector<GraficaDirecte::Tic> GraficaDirecte::TicsTemps() const {
  std::vector<Tic> tics;
  for (double v : Valors(eixTemps_->min(), eixTemps_->max(), eixTemps_->tickInterval())) {
    tics.push_back({v, QString::number(v, 'f', 0)});
  }
  return tics;
}

std::vector<GraficaDirecte::Tic> GraficaDirecte::TicsComptes() const {
  std::vector<Tic> tics;
  for (double v : Valors(eixComptes_->min(), eixComptes_->max(), eixComptes_->tickInterval())) {
    tics.push_back({v, QString::number(v, 'f', 0)});
  }
  return tics;
}

std::vector<GraficaDirecte::Tic> GraficaDirecte::TicsEquilibri() const {
  std::vector<Tic> tics;
  for (double v : Valors(eixEquilibri_->min(), eixEquilibri_->max(), eixEquilibri_->tickInterval())) {
    tics.push_back({v, Potencia(static_cast<int>(std::lround(v)))});
  }
  return tics;
}

bool GraficaDirecte::ColocaBanderes(double x0, double x1, std::vector<Etiqueta>& posades) const {
  const Rang r = RangTemps();
  const double h = AlcadaFila();
  const double pas = h + Px(4);
  const QFontMetricsF fm(LletraEtiquetes());
  const double lo = Esquerra(), limit = width() - Px(kMarge);
  // The newest first, each a flag on its line on the lowest row where it is clear: right of the
  // line where the view leaves room, else left of it.
  for (int i = static_cast<int>(marques_.size()) - 1; i >= 0; --i) {
    const Marcador& m = marques_[static_cast<size_t>(i)];
    if (m.t < r.min || m.t > r.max) continue;
    const double x = x0 + (m.t - r.min) / (r.max - r.min) * (x1 - x0);
    const double w = fm.horizontalAdvance(m.etiqueta) + Px(12);
    std::vector<double> costats;
    if (x + w <= limit) costats.push_back(x);
    if (x - w >= lo) costats.push_back(x - w);
    bool posada = false;
    for (double esquerra : costats) {
      for (int fila = 0; fila < kMaxFilesEtiquetes && !posada; ++fila) {
        const QRectF caixa(esquerra, -fila * pas - h, w, h);
        if (Lliure(posades, caixa, x, fila, Px(3), Px(6))) {
          posades.push_back(Etiqueta{caixa, x, fila, i, 0, QRectF()});
          posada = true;
        }
      }
      if (posada) break;
    }
    if (!posada) return false;
  }
  return true;
}

double GraficaDirecte::ColocaEtiquetes(double x0, double x1, std::vector<Etiqueta>& etiquetes) const {
  etiquetes.clear();
  const Rang r = RangTemps();
  const double h = AlcadaFila();
  const double pas = h + Px(4);
  if (r.max <= r.min || x1 <= x0) return h;
  if (ColocaBanderes(x0, x1, etiquetes)) {
    int files = 1;
    for (const Etiqueta& e : etiquetes) files = std::max(files, e.fila + 1);
    return h + (files - 1) * pas;
  }
  // Too many to flag: each marker numbered in time order in a small box at the top of its line,
  // the boxes dealt in turn to as few rows as let every row hold its boxes apart.
  etiquetes.clear();
  const QFontMetricsF fm(LletraEtiquetes());
  std::vector<int> mostrades;
  std::vector<double> centres, amples;
  for (size_t i = 0; i < marques_.size(); ++i) {
    const Marcador& m = marques_[i];
    if (m.t < r.min || m.t > r.max) continue;
    mostrades.push_back(static_cast<int>(i));
    centres.push_back(x0 + (m.t - r.min) / (r.max - r.min) * (x1 - x0));
    amples.push_back(fm.horizontalAdvance(QString::number(mostrades.size())) + Px(10));
  }
  const size_t n = mostrades.size();
  const double lo = x0, hi = width() - Px(kMarge), aire = Px(3);
  std::vector<double> esquerres(n, lo);
  size_t files = 1;
  for (;; ++files) {
    bool caben = true;
    for (size_t f = 0; f < files && caben; ++f) {
      std::vector<double> c, a;
      for (size_t k = f; k < n; k += files) {
        c.push_back(centres[k]);
        a.push_back(amples[k]);
      }
      const std::vector<double> x = Empaqueta(c, a, lo, hi, aire);
      caben = x.size() == c.size();
      for (size_t j = 0; caben && j < x.size(); ++j) esquerres[f + j * files] = x[j];
    }
    if (caben || files >= n) break;
  }
  for (size_t k = 0; k < n; ++k) {
    const int fila = static_cast<int>(k % files);
    etiquetes.push_back(Etiqueta{QRectF(esquerres[k], -fila * pas - h, amples[k], h), centres[k], fila,
                                 mostrades[k], static_cast<int>(k) + 1, QRectF()});
  }
  // The list above the numbers, in time order, in rows across the view.
  const double esquerra = Esquerra(), ample = width() - Px(kMarge) - esquerra;
  std::vector<std::vector<size_t>> llista(1);
  double cursor = 0;
  for (size_t k = 0; k < n; ++k) {
    const double w = amples[k] + Px(6) + fm.horizontalAdvance(marques_[static_cast<size_t>(mostrades[k])].etiqueta);
    if (cursor > 0 && cursor + w > ample) {
      llista.emplace_back();
      cursor = 0;
    }
    llista.back().push_back(k);
    etiquetes[k].llista = QRectF(esquerra + cursor, 0, std::min(w, ample), h);
    cursor += w + Px(kEntreEntrades);
  }
  const size_t filesLlista = llista.size();
  for (size_t fila = 0; fila < filesLlista; ++fila) {
    const double y = -static_cast<double>(files + filesLlista - 1 - fila) * pas - h;
    for (size_t k : llista[fila]) etiquetes[k].llista.moveTop(y);
  }
  return h + static_cast<double>(files + filesLlista - 1) * pas;
}

GraficaDirecte::Disposicio GraficaDirecte::Calcula() const {
  Disposicio d;
  Zones& z = d.zones;
  const double ample = width(), alt = height(), marge = Px(kMarge);
  const QFontMetricsF fe(LletraEixos()), ft(LletraTitolsEix());
  double y = marge;
  if (!titol_.isEmpty()) {
    const QFontMetricsF fm(LletraDe(kLletraTitol, true));
    z.titol = QRectF(marge, y, ample - 2 * marge, fm.height());
    y = z.titol.bottom() + marge;
  }

  // The legend in rows, those beside the buttons left of them.
  const QFontMetricsF fl(LletraLlegenda());
  const bool ambBotons = !botons_->isHidden();
  const double alcada = std::max(fl.height() + Px(4), ambBotons ? double(botoTot_->height()) : 0.0);
  const double baixBotons = ambBotons ? y + botons_->height() : y;
  auto dreta = [&] {
    return y + alcada / 2 < baixBotons ? ample - marge - botons_->width() - Px(16) : ample - marge;
  };
  const std::vector<Serie>& linies = Linies();
  double x = marge;
  for (size_t i = 0; i < linies.size(); ++i) {
    const QString& nom = linies[i].nom;
    const double w = Px(kMostra) + Px(8) + fl.horizontalAdvance(nom);
    // The next row where it fits; under the buttons, the first place of a row always does.
    while (x + w > dreta() && (x > marge || y + alcada / 2 < baixBotons)) {
      x = marge;
      y += alcada;
    }
    EntradaLlegenda e;
    e.mostra = QRectF(x, y, Px(kMostra), alcada);
    e.nom = QRectF(x + Px(kMostra) + Px(8), y, fl.horizontalAdvance(nom) + 1, alcada);
    e.text = nom;
    e.serie = static_cast<int>(i);
    d.llegenda.push_back(e);
    z.llegenda.push_back(e.mostra.united(e.nom));
    x += w + Px(kEntreEntrades);
  }
  if (!linies.empty() || ambBotons) y += alcada;
  d.baixLlegenda = std::max(y, baixBotons);

  // Across: the left titles turned on their side, the widest number of either left axis and its
  // tick; on the right, half the last time number, centred on the axis's end.
  const bool franja = EquilibriDibuixat();
  const std::vector<Tic> tt = TicsTemps(), tc = TicsComptes(), te = franja ? TicsEquilibri() : std::vector<Tic>();
  double nombres = 0;
  for (const std::vector<Tic>* tics : {&tc, &te}) {
    for (const Tic& t : *tics) nombres = std::max(nombres, fe.horizontalAdvance(t.text));
  }
  const double x0 = marge + ft.height() + Px(6) + nombres + Px(4) + Px(kTic);
  const double ultim = tt.empty() ? 0 : fe.horizontalAdvance(tt.back().text);
  const double x1 = std::max(x0 + 1, ample - marge - std::max(ultim / 2, Px(4)));

  // Down: the band of labels under the legend, the plots, the time numbers and title.
  const double baix = alt - marge - ft.height() - Px(2) - fe.height() - Px(kTic) - Px(2);
  const double banda = ColocaEtiquetes(x0, x1, d.etiquetes);
  const double dalt = d.baixLlegenda + Px(4) + banda + Px(4);
  for (Etiqueta& e : d.etiquetes) {
    e.caixa.translate(0, dalt - Px(4));
    if (e.numero > 0) e.llista.translate(0, dalt - Px(4));
  }
  const double total = std::max(2.0, baix - dalt);
  if (franja) {
    // About a third for Q and K, at least room for two numbers.
    const double separacio = Px(kSeparacio);
    const double minim = 2 * fe.height();
    const double franjaAlt = std::min(std::max(std::round((total - separacio) * kPartFranja), minim),
                                      std::max(1.0, (total - separacio) / 2));
    z.dibuix = QRectF(x0, dalt, x1 - x0, std::max(1.0, total - separacio - franjaAlt));
    z.franja = QRectF(x0, z.dibuix.bottom() + separacio, x1 - x0, franjaAlt);
  } else {
    z.dibuix = QRectF(x0, dalt, x1 - x0, total);
  }
  const QRectF& inferior = franja ? z.franja : z.dibuix;

  // The titles: the longest form that fits along its axis, its room reserved above.
  auto tria = [&](std::initializer_list<QString> formes, double llarg) {
    for (const QString& f : formes) {
      if (ft.horizontalAdvance(f) <= llarg) return f;
    }
    return *(formes.end() - 1);
  };
  // The turned titles in the column left of the numbers, from the band's top to the time's
  // title: each centred on its plot, where that plot is shorter than it, reaching past it, the
  // strip's under the upper plot's.
  const double columnaDalt = d.baixLlegenda + Px(4), columnaBaix = alt - marge - ft.height() - Px(4);
  auto girat = [&](const QRectF& eix, const QString& text, double sostre) {
    const double llarg = ft.horizontalAdvance(text);
    const double dalt = std::clamp(eix.center().y() - llarg / 2, sostre, std::max(sostre, columnaBaix - llarg));
    return QRectF(marge, dalt, ft.height(), llarg);
  };
  z.textEsquerre = magnitud_ == Magnitud::Velocitats
                       ? tria({Tq("Reaccions per segon (s⁻¹)"), Tq("Reaccions per segon"), Tq("Reaccions/s")}, z.dibuix.height())
                       : tria({Tq("Nombre de partícules"), Tq("Partícules")}, z.dibuix.height());
  if (franja) {
    z.textFranja = Tq("Q i K");
    const double llargFranja = ft.horizontalAdvance(z.textFranja);
    z.titolEsquerre = girat(z.dibuix, z.textEsquerre, columnaDalt);
    // Pushed up where the strip's needs the room under it.
    const double sostreFranja = columnaBaix - llargFranja;
    if (z.titolEsquerre.bottom() + Px(8) > sostreFranja) {
      z.titolEsquerre.moveBottom(std::max(columnaDalt + z.titolEsquerre.height(), sostreFranja - Px(8)));
    }
    z.titolFranja = girat(z.franja, z.textFranja, z.titolEsquerre.bottom() + Px(8));
  } else {
    z.titolEsquerre = girat(z.dibuix, z.textEsquerre, columnaDalt);
  }
  z.textTemps = tria({Tq("Temps (s)"), QStringLiteral("t (s)")}, inferior.width());
  const double llargTemps = ft.horizontalAdvance(z.textTemps);
  z.titolTemps = QRectF(std::clamp(inferior.center().x() - llargTemps / 2, marge, std::max(marge, ample - marge - llargTemps)),
                        alt - marge - ft.height(), llargTemps, ft.height());

  // The numbers: every tick's where they stay apart, else every second, fifth… one.
  const Rang r = RangTemps();
  auto salt = [&](double distancia, double necessari) {
    if (distancia <= 0) return 1;
    for (int s : {1, 2, 5, 10, 20, 50}) {
      if (s * distancia >= necessari) return s;
    }
    return 100;
  };
  if (r.max > r.min) {
    double widest = 0;
    for (const Tic& t : tt) widest = std::max(widest, fe.horizontalAdvance(t.text));
    const double distancia = eixTemps_->tickInterval() / (r.max - r.min) * inferior.width();
    const int s = salt(distancia, widest + Px(8));
    for (size_t i = 0; i < tt.size(); ++i) {
      const long k = std::lround(tt[i].v / eixTemps_->tickInterval());
      if (k % s != 0) continue;
      const double w = fe.horizontalAdvance(tt[i].text);
      const double xt = inferior.left() + (tt[i].v - r.min) / (r.max - r.min) * inferior.width();
      d.nombres.emplace_back(QRectF(std::clamp(xt - w / 2, marge, std::max(marge, ample - marge - w)),
                                    inferior.bottom() + Px(kTic) + Px(2), w, fe.height()),
                             tt[i].text);
    }
  }
  auto esquerra = [&](const QRectF& area, Rang v, double interval, const std::vector<Tic>& tics) {
    if (v.max <= v.min || interval <= 0) return;
    // Half a number more: those at the plot's ends are moved inside it, towards their neighbours.
    const int s = salt(interval / (v.max - v.min) * area.height(), 1.5 * fe.height() + Px(2));
    for (const Tic& t : tics) {
      if (std::lround(t.v / interval) % s != 0) continue;
      const double w = fe.horizontalAdvance(t.text);
      const double yt = area.bottom() - (t.v - v.min) / (v.max - v.min) * area.height();
      const double top = std::clamp(yt - fe.height() / 2, area.top() - Px(2),
                                    std::max(area.top() - Px(2), area.bottom() + Px(2) - fe.height()));
      d.nombres.emplace_back(QRectF(area.left() - Px(kTic) - Px(4) - w, top, w, fe.height()), t.text);
    }
  };
  esquerra(z.dibuix, RangComptes(), eixComptes_->tickInterval(), tc);
  if (franja) esquerra(z.franja, RangEquilibri(), eixEquilibri_->tickInterval(), te);
  for (const auto& [caixa, text] : d.nombres) z.nombres.push_back(caixa);
  return d;
}

std::pair<QRectF, QRectF> GraficaDirecte::CaixesEquilibri() const {
  const QRectF& f = disposicio_.zones.franja;
  const Rang e = RangEquilibri();
  const Rang r = RangTemps();
  if (f.isEmpty() || e.max <= e.min || r.max <= r.min) return {};
  const QFontMetricsF fm(LletraEtiquetes());
  const double h = fm.height();
  auto y = [&](double v) { return f.bottom() - (v - e.min) / (e.max - e.min) * f.height(); };
  auto dins = [&](double top) { return std::clamp(top, f.top() + Px(2), std::max(f.top() + Px(2), f.bottom() - Px(2) - h)); };
  const std::vector<Columna>& q = quocient_.dades.Columnes();
  const std::vector<Columna>& k = constant_.dades.Columnes();
  const std::optional<double> yq = q.empty() ? std::nullopt : std::optional(y(q.back().mitjana));
  const std::optional<double> yk = k.empty() ? std::nullopt : std::optional(y(k.back().mitjana));
  // Q clearly over K: Q's name over its line, K's under its own; else K's over, Q's under.
  const bool qDalt = yq && yk && *yq < *yk - h / 2;
  QRectF caixaK, caixaQ;
  if (yk && kUltima_) {
    const QString text = QStringLiteral("K = ") + QString::fromStdString(NombreCatala(*kUltima_));
    const double w = fm.horizontalAdvance(text) + Px(8);
    caixaK = QRectF(f.right() - Px(4) - w, dins(qDalt ? *yk + Px(3) : *yk - Px(3) - h), w, h);
  }
  if (yq) {
    const double w = fm.horizontalAdvance(QStringLiteral("Q")) + Px(8);
    const double xq = f.left() + (q.back().t - r.min) / (r.max - r.min) * f.width();
    double esquerra = std::clamp(xq - w - Px(4), f.left() + Px(2), f.right() - w - Px(2));
    QRectF c(esquerra, dins(qDalt ? *yq - Px(3) - h : *yq + Px(3)), w, h);
    // Where it would lie on K's name, left of it.
    if (!caixaK.isEmpty() && c.intersects(caixaK)) c.moveRight(std::max(f.left() + w, caixaK.left() - Px(4)));
    caixaQ = c;
  }
  return {caixaQ, caixaK};
}

void GraficaDirecte::Disposa() {
  // The chart (the scene) fills the view even before the view is first shown (a picture of a
  // hidden graph).
  const QSizeF mida(size());
  if (grafic_->size() != mida) {
    grafic_->resize(mida);
    setSceneRect(QRectF(QPointF(0, 0), mida));
  }
  if (!botons_->isHidden()) {
    DisposaBotons();
    botons_->move(static_cast<int>(std::floor(width() - botons_->width() - Px(kMarge))),
                  static_cast<int>(std::ceil(Px(kMarge))));
  }
  disposicio_ = Calcula();
  clauDisposicio_ = ClauActual();
  MemoritzaElements();
}

void GraficaDirecte::MemoritzaElements() {
  // The chart's items each from a picture of its own, painted again only when it changes. A
  // drawing (SVG) gets them as lines and text.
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
  return ClauFons{size(),           escala_,  RangTemps(),         RangComptes(), RangEquilibri(),
                  versioMarques_,   kUltima_, EquilibriDibuixat(), magnitud_,     Linies().size(),
                  titol_,           botons_->isHidden() ? QSize() : botons_->size()};
}

void GraficaDirecte::DisposaBotons() {
  // Both buttons of a pair as wide as the wider of them, so that two rows line up.
  auto mida = [](QToolButton* b) { return b->sizeHint(); };
  const int alt = std::max({mida(botoQuantitats_).height(), mida(botoVelocitats_).height(), mida(botoTot_).height(),
                            mida(botoUltims_).height()});
  const int ampleMagnitud = 2 * std::max(mida(botoQuantitats_).width(), mida(botoVelocitats_).width());
  const int ampleVista = 2 * std::max(mida(botoTot_).width(), mida(botoUltims_).width());
  const int separacio = static_cast<int>(std::lround(Px(8)));
  // One row leaves the legend room for its widest entry beside it.
  const QFontMetricsF fl(LletraLlegenda());
  double entrada = 0;
  for (const std::vector<Serie>* linies : {&series_, &velocitats_}) {
    for (const Serie& s : *linies) entrada = std::max(entrada, fl.horizontalAdvance(s.nom));
  }
  const double llegenda = Px(kMarge) + Px(kMostra) + Px(8) + entrada + Px(16);
  const bool unaFila = ampleMagnitud + separacio + ampleVista + llegenda + Px(kMarge) <= width();
  auto posa = [alt](QToolButton* b, int x, int y, int ample) { b->setGeometry(x, y, ample, alt); };
  if (unaFila) {
    posa(botoQuantitats_, 0, 0, ampleMagnitud / 2);
    posa(botoVelocitats_, ampleMagnitud / 2, 0, ampleMagnitud / 2);
    const int x = ampleMagnitud + separacio;
    posa(botoTot_, x, 0, ampleVista / 2);
    posa(botoUltims_, x + ampleVista / 2, 0, ampleVista / 2);
    botons_->resize(x + ampleVista, alt);
  } else {
    const int ample = std::max(ampleMagnitud, ampleVista) / 2;
    posa(botoQuantitats_, 0, 0, ample);
    posa(botoVelocitats_, ample, 0, ample);
    posa(botoTot_, 0, alt + separacio / 2, ample);
    posa(botoUltims_, ample, alt + separacio / 2, ample);
    botons_->resize(2 * ample, 2 * alt + separacio / 2);
  }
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

}  // namespace sarvel::shell
