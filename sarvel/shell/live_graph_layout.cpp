// The live graph's layout: the band above the plot (title, legend, the markers' labels), the
// margins round the plot, the chart kept filling the view.
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <utility>

#include "sarvel/reactions/quotient.h"
#include "sarvel/shell/live_graph.h"
#include "sarvel/shell/live_graph_style.h"

namespace sarvel::shell {
namespace {

using namespace grafica;

constexpr double kMostra = 48;   // px at scale 1: the length of a line sample in the legend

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

}  // namespace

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
  // The legend in rows, those beside the buttons left of them.
  const QFontMetricsF fl(LletraLlegenda());
  const bool ambBotons = !botons_->isHidden();
  const double alcada = std::max(fl.height() + Px(4), ambBotons ? double(botoTot_->height()) : 0.0);
  const double esquerra = Px(10);
  const double baixBotons = ambBotons ? y + botons_->height() : y;
  auto dreta = [&] {
    return y + alcada / 2 < baixBotons ? ample - botons_->width() - Px(2 * kMarge) : ample - Px(kMarge);
  };
  std::vector<std::pair<int, QString>> entrades;
  const std::vector<Serie>& linies = Linies();
  for (size_t i = 0; i < linies.size(); ++i) entrades.emplace_back(static_cast<int>(i), linies[i].nom);
  if (EquilibriDibuixat()) {
    entrades.emplace_back(-1, QStringLiteral("Q"));
    entrades.emplace_back(-2, kUltima_ ? QStringLiteral("K = ") + QString::fromStdString(NombreCatala(*kUltima_))
                                       : QStringLiteral("K"));
  }
  double x = esquerra;
  for (const auto& [serie, nom] : entrades) {
    const double w = Px(kMostra) + Px(8) + fl.horizontalAdvance(nom);
    // The next row where it fits; under the buttons, the first place of a row always does.
    while (x + w > dreta() && (x > esquerra || y + alcada / 2 < baixBotons)) {
      x = esquerra;
      y += alcada;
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
  d.baixLlegenda = std::max(y, baixBotons);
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
    DisposaBotons();
    botons_->move(width() - botons_->width() - static_cast<int>(Px(kMarge)), static_cast<int>(Px(kMarge)));
  }
  // The sides first (room for the right axis), then, as the plot's width places the labels, as
  // many rows of labels as the markers shown need (one at least, so the plot does not move when
  // the first marker comes) and the top margin that holds them.
  auto marges = [&](int dalt) {
    return QMargins(static_cast<int>(Px(kMarge)), dalt,
                    static_cast<int>(std::ceil(EquilibriDibuixat() ? AmpleEixDret() : Px(2 * kMarge + 4))),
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
  // The left axis's title for the plot's height, laid out at once like the rest.
  if (AjustaTitolEix()) grafic_->layout()->activate();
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
  double entrada = fl.horizontalAdvance(QStringLiteral("K = 0,001"));
  for (const std::vector<Serie>* linies : {&series_, &velocitats_}) {
    for (const Serie& s : *linies) entrada = std::max(entrada, fl.horizontalAdvance(s.nom));
  }
  const double llegenda = Px(10) + Px(kMostra) + Px(8) + entrada + Px(2 * kMarge);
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
