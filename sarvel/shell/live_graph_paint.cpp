// The live graph's painting: under the lines the plots, their grid, the markers, the band above
// and the axes' numbers and titles; over them Q and K, the bands, lines and symbols of the species
// or of the rates, the names of Q and K and the frames; the pens of the lines; and the pictures
// kept between redraws.
#include <QChart>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "sarvel/reactions/quotient.h"

#include "sarvel/shell/live_graph.h"
#include "sarvel/shell/live_graph_style.h"

namespace sarvel::shell {
namespace {

using namespace grafica;

bool AbansDe(const QPointF& p, double t) { return p.x() < t; }

// Sizes at scale 1 (the 1920 × 1080 design), pixels.
constexpr double kLiniaEspecie = 3;      // width of a species' line
constexpr double kLiniaMarca = 1.5;      // width of a marker's line
constexpr double kRadiSimbol = 6;        // a symbol's half width
constexpr double kPasSimbols = 150;      // between two symbols of one species

const QColor kTintaMarca(90, 90, 90);
const QColor kColorQ(120, 120, 120);
const QColor kColorK(20, 20, 20);

// The line style of each species, told apart without colour. Each later line is drawn over the
// earlier ones with less ink (solid, dashes, dash-dot, dots) and no wider, so where two species
// have equal counts (A and B of H2 + I2, C and D of CO + NO2) the one under shows in the gaps
// and at the edges.
constexpr Qt::PenStyle kEstils[] = {Qt::SolidLine, Qt::DashLine, Qt::DashDotLine, Qt::DotLine};
constexpr double kAmplesLinia[] = {1.3, 1.1, 1.0, 1.0};   // times kLiniaEspecie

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

void GraficaDirecte::RefaLinies() {
  for (size_t i = 0; i < series_.size(); ++i) series_[i].llapis = LlapisDe(static_cast<int>(i));
  for (size_t i = 0; i < velocitats_.size(); ++i) velocitats_[i].llapis = LlapisVelocitat(static_cast<int>(i));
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
  return QPen(series_.at(i).tinta, Px(kLiniaEspecie * kAmplesLinia[i % 4]), estil,
              estil == Qt::SolidLine ? Qt::SquareCap : Qt::FlatCap, Qt::BevelJoin);
}

QPen GraficaDirecte::LlapisVelocitat(int i) const {
  // Forward solid and a little wider; backward dashed over it, so where the rates meet both show.
  if (i == 0) return QPen(velocitats_.at(0).color, Px(kLiniaEspecie * kAmplesLinia[0]), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
  return QPen(velocitats_.at(1).color, Px(kLiniaEspecie * kAmplesLinia[1]), Qt::DashLine, Qt::FlatCap, Qt::BevelJoin);
}

void GraficaDirecte::PintaSimbol(QPainter& p, int serie, QPointF centre) {
  const qreal dpr = p.device()->devicePixelRatioF();
  const QPointF c(std::round(centre.x() * dpr) / dpr, std::round(centre.y() * dpr) / dpr);
  const QPaintEngine* motor = p.paintEngine();
  if (!motor || motor->type() != QPaintEngine::Raster) {
    DibuixaSimbol(p, Linies().at(static_cast<size_t>(serie)), c);
    return;
  }
  // The picture: a square of whole pixels whose centre is a pixel corner, as `c` is.
  const int mig = static_cast<int>(std::ceil((1.25 * Px(kRadiSimbol) + Px(1.5)) * dpr)) + 1;
  const std::vector<Serie>& linies = Linies();
  if (escalaSimbols_ != escala_ || magnitudSimbols_ != magnitud_ || simbols_.size() != linies.size() ||
      (!simbols_.empty() && simbols_.front().devicePixelRatioF() != dpr)) {
    simbols_.clear();
    for (const Serie& s : linies) {
      QImage imatge(2 * mig, 2 * mig, QImage::Format_ARGB32_Premultiplied);
      imatge.setDevicePixelRatio(dpr);
      imatge.fill(Qt::transparent);
      QPainter q(&imatge);
      q.setRenderHint(QPainter::Antialiasing);
      DibuixaSimbol(q, s, QPointF(mig / dpr, mig / dpr));
      q.end();
      simbols_.push_back(imatge);
    }
    escalaSimbols_ = escala_;
    magnitudSimbols_ = magnitud_;
  }
  p.drawImage(QPointF(c.x() - mig / dpr, c.y() - mig / dpr), simbols_.at(static_cast<size_t>(serie)));
}

void GraficaDirecte::DibuixaSimbol(QPainter& p, const Serie& serie, QPointF c) const {
  const QColor color = serie.tinta.isValid() ? serie.tinta : serie.color;
  const double r = Px(kRadiSimbol);
  p.setBrush(color);
  p.setPen(QPen(color.darker(170), Px(1.5), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  switch (serie.simbol % 4) {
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
  const Serie* linia = e.serie >= 0 ? &Linies().at(static_cast<size_t>(e.serie)) : nullptr;
  p.setPen(linia ? linia->llapis : LlapisDe(e.serie));
  p.drawLine(QPointF(e.mostra.left(), y), QPointF(e.mostra.right(), y));
  if (linia) DibuixaSimbol(p, *linia, QPointF(e.mostra.center().x(), y));
  p.setPen(kTinta);
  p.drawText(e.nom, Qt::AlignLeft | Qt::AlignVCenter, e.text);
}

void GraficaDirecte::drawBackground(QPainter* painter, const QRectF& rect) {
  // A layout that is out of date (a resize still on its way) is redone here.
  if (!(ClauActual() == clauDisposicio_)) Disposa();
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
      fons_.area != AreaGrafic()) {
    // Opaque: copied, not blended.
    if (fons_.imatge.size() != mida) fons_.imatge = QImage(mida, QImage::Format_RGB32);
    fons_.imatge.setDevicePixelRatio(dpr);
    fons_.imatge.fill(colorFons_);
    QPainter p(&fons_.imatge);
    PintaFons(p);
    fons_.clau = clau;
    fons_.area = AreaGrafic();
  }
  painter->drawImage(QPointF(0, 0), fons_.imatge);
}

void GraficaDirecte::PintaFons(QPainter& pintor) {
  // Straight lines as rectangles of whole pixels: the rasterizer fills those at once, where it
  // strokes a smooth line pixel by pixel.
  QPainter* painter = &pintor;
  const Disposicio& d = disposicio_;
  const Zones& z = d.zones;
  const QPaintEngine* motor = painter->paintEngine();
  const bool imatge = motor && motor->type() == QPaintEngine::Raster;
  const bool franja = !z.franja.isEmpty();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->fillRect(z.dibuix, Qt::white);
  if (franja) painter->fillRect(z.franja, Qt::white);

  // The grid, at the ticks of the axes; the time's through both plots.
  const Rang r = RangTemps();
  const Rang c = RangComptes();
  const Rang e = RangEquilibri();
  const QColor reixa(215, 215, 215);
  const double fi = std::max(1.0, std::round(Px(1)));
  const double tic = Px(kTic);
  if (r.max > r.min && c.max > c.min) {
    for (const Tic& t : TicsTemps()) {
      const double x = z.dibuix.left() + (t.v - r.min) / (r.max - r.min) * z.dibuix.width();
      for (const QRectF& a : {z.dibuix, z.franja}) {
        if (a.isEmpty()) continue;
        painter->fillRect(QRectF(x - fi / 2, a.top(), fi, a.height()), reixa);
        if (a == (franja ? z.franja : z.dibuix)) painter->fillRect(QRectF(x - fi / 2, a.bottom(), fi, tic), kTinta);
      }
    }
    for (const Tic& t : TicsComptes()) {
      const double y = z.dibuix.bottom() - (t.v - c.min) / (c.max - c.min) * z.dibuix.height();
      painter->fillRect(QRectF(z.dibuix.left(), y - fi / 2, z.dibuix.width(), fi), reixa);
      painter->fillRect(QRectF(z.dibuix.left() - tic, y - fi / 2, tic, fi), kTinta);
    }
    if (franja && e.max > e.min) {
      for (const Tic& t : TicsEquilibri()) {
        const double y = z.franja.bottom() - (t.v - e.min) / (e.max - e.min) * z.franja.height();
        painter->fillRect(QRectF(z.franja.left(), y - fi / 2, z.franja.width(), fi), reixa);
        painter->fillRect(QRectF(z.franja.left() - tic, y - fi / 2, tic, fi), kTinta);
      }
    }
  }

  painter->setRenderHint(QPainter::Antialiasing, true);
  if (!titol_.isEmpty()) {
    painter->setFont(LletraDe(kLletraTitol, true));
    painter->setPen(Qt::black);
    painter->drawText(z.titol, Qt::AlignCenter | Qt::TextSingleLine, titol_);
  }
  painter->setFont(LletraLlegenda());
  for (const EntradaLlegenda& l : d.llegenda) PintaMostra(*painter, l);

  // The axes' numbers and titles, the left ones turned to read upwards.
  painter->setPen(kTinta);
  painter->setFont(LletraEixos());
  for (const auto& [caixa, text] : d.nombres) painter->drawText(caixa, Qt::AlignCenter | Qt::TextSingleLine, text);
  painter->setFont(LletraTitolsEix());
  painter->drawText(z.titolTemps, Qt::AlignCenter | Qt::TextSingleLine, z.textTemps);
  auto girat = [&](const QRectF& caixa, const QString& text) {
    if (text.isEmpty()) return;
    painter->save();
    painter->translate(caixa.center());
    painter->rotate(-90);
    painter->drawText(QRectF(-caixa.height() / 2, -caixa.width() / 2, caixa.height(), caixa.width()),
                      Qt::AlignCenter | Qt::TextSingleLine, text);
    painter->restore();
  };
  girat(z.titolEsquerre, z.textEsquerre);
  girat(z.titolFranja, z.textFranja);

  // Every marker shown: a dashed line across both plots; up from it into the band, a plain line
  // to its flag, or to its number's box.
  if (r.max > r.min) {
    const double ample = std::max(1.0, std::round(Px(kLiniaMarca)));
    // On a picture the dashes are a pattern filling a thin rectangle, from the plot's top.
    QImage guions(1, std::max(3, static_cast<int>(std::lround(Px(9)))), QImage::Format_ARGB32_Premultiplied);
    guions.fill(Qt::transparent);
    for (int y = 0; y < guions.height() * 2 / 3; ++y) guions.setPixelColor(0, y, kTintaMarca);
    const QBrush patro(guions);
    painter->setBrushOrigin(QPointF(0, z.dibuix.top()));
    for (const Marcador& m : marques_) {
      if (m.t < r.min || m.t > r.max) continue;
      const double x = z.dibuix.left() + (m.t - r.min) / (r.max - r.min) * z.dibuix.width();
      for (const QRectF& a : {z.dibuix, z.franja}) {
        if (a.isEmpty()) continue;
        if (imatge) {
          painter->setRenderHint(QPainter::Antialiasing, false);
          painter->fillRect(QRectF(x - ample / 2, a.top(), ample, a.height()), patro);
          painter->setRenderHint(QPainter::Antialiasing, true);
        } else {
          painter->setPen(QPen(kTintaMarca, Px(kLiniaMarca), Qt::DashLine, Qt::FlatCap));
          painter->drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
        }
      }
    }
    const QFont lletra = LletraEtiquetes();
    const QFontMetricsF fm(lletra);
    painter->setFont(lletra);
    auto caixa = [&](const QRectF& b) {
      painter->setRenderHint(QPainter::Antialiasing, false);
      painter->fillRect(b, QColor(170, 170, 170));
      painter->fillRect(b.adjusted(fi, fi, -fi, -fi), Qt::white);
      painter->setRenderHint(QPainter::Antialiasing, true);
    };
    // The lines into the band first, so the boxes of a stack of numbers lie over them.
    for (const Etiqueta& l : d.etiquetes) {
      if (l.numero == 0) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->fillRect(QRectF(l.x - ample / 2, l.caixa.top(), ample, z.dibuix.top() - l.caixa.top()), kTintaMarca);
        painter->setRenderHint(QPainter::Antialiasing, true);
      } else {
        painter->setPen(QPen(kTintaMarca, ample, Qt::SolidLine, Qt::FlatCap));
        painter->drawLine(QPointF(l.x, z.dibuix.top()), QPointF(l.caixa.center().x(), l.caixa.bottom()));
      }
    }
    for (const Etiqueta& l : d.etiquetes) {
      const QString& text = marques_[static_cast<size_t>(l.marca)].etiqueta;
      caixa(l.caixa);
      painter->setPen(kTinta);
      painter->drawText(l.caixa, Qt::AlignCenter, l.numero == 0 ? text : QString::number(l.numero));
      if (l.numero == 0) continue;
      // The listed label: its number's box, then the text.
      const QRectF n(l.llista.left(), l.llista.top(), l.caixa.width(), l.llista.height());
      caixa(n);
      painter->setPen(kTinta);
      painter->drawText(n, Qt::AlignCenter, QString::number(l.numero));
      const QRectF t = l.llista.adjusted(n.width() + Px(6), 0, 0, 0);
      painter->drawText(t, Qt::AlignLeft | Qt::AlignVCenter,
                        fm.elidedText(text, Qt::ElideRight, t.width() + 1));
    }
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
  const std::vector<Columna>& c = s.dades.Columnes();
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
  const std::vector<Columna>& c = s.dades.Columnes();
  j1 = std::min(j1, c.size());
  for (size_t i = j0; i < j1; ++i) punts.append(m(c[i].t, c[i].mitjana));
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

  // What is drawn, bottom to top: Q and K in the strip, then the species in the upper plot;
  // each with its map, band colour and clip. The lines stay inside their plot, but for half
  // their width at the top and the bottom.
  struct Traca {
    const Serie* serie;
    Mapa mapa;
    QColor banda;
    QRectF retall;
  };
  std::vector<Traca> tracos;
  const bool ambEquilibri = EquilibriDibuixat();
  const QRectF franja = AreaFranja();
  const QRectF retallDibuix = area.adjusted(0, -Px(4), 0, Px(4));
  QRectF retall = retallDibuix;
  if (ambEquilibri && !franja.isEmpty()) {
    const Mapa m = MapaDe(franja, RangEquilibri());
    const QRectF r2 = franja.adjusted(0, -Px(4), 0, Px(4));
    tracos.push_back({&quocient_, m, QColor(kColorQ.red(), kColorQ.green(), kColorQ.blue(), 45), r2});
    tracos.push_back({&constant_, m, Qt::transparent, r2});
    retall = retall.united(r2);
  }
  const Mapa mapa = MapaDe(area, c);
  const std::vector<Serie>& linies = Linies();
  for (const Serie& s : linies) {
    QColor banda = s.color;
    banda.setAlpha(55);
    tracos.push_back({&s, mapa, banda, retallDibuix});
  }
  auto pinta = [&](QPainter& p, const std::vector<size_t>& des, const std::vector<size_t>& fins,
                   std::vector<double>& desplacaments) {
    // Every band, then every line over the bands. A band needs the next column; a line from
    // column j0 on joins the one painted up to j0.
    for (size_t k = 0; k < tracos.size(); ++k) {
      if (tracos[k].banda.alpha() > 0) {
        p.setClipRect(tracos[k].retall);
        PintaBandes(p, *tracos[k].serie, tracos[k].mapa, tracos[k].banda, des[k] == 0 ? 0 : des[k] - 1,
                    fins[k] == 0 ? 0 : fins[k] - 1);
      }
    }
    for (size_t k = 0; k < tracos.size(); ++k) {
      p.setClipRect(tracos[k].retall);
      desplacaments[k] =
          PintaLinia(p, *tracos[k].serie, tracos[k].mapa, des[k] == 0 ? 0 : des[k] - 1, fins[k], desplacaments[k]);
    }
    p.setClipping(false);
  };

  std::vector<size_t> zeros(tracos.size(), 0), totes(tracos.size()), tancades(tracos.size());
  std::vector<int> generacions(tracos.size());
  for (size_t k = 0; k < tracos.size(); ++k) {
    // The last band of a series needs no next column.
    totes[k] = tracos[k].serie->dades.Columnes().size() + 1;
    tancades[k] = tracos[k].serie->dades.Tancades();
    generacions[k] = tracos[k].serie->dades.Generacio();
  }
  const QPaintEngine* motor = painter->paintEngine();
  if (motor && motor->type() == QPaintEngine::Raster) {
    // On a picture: the closed columns from the layer, painting there those closed since.
    const qreal dpr = painter->device()->devicePixelRatioF();
    const QSize mida = (QSizeF(size()) * dpr).toSize();
    const Rang e = RangEquilibri();
    bool valida = capa_.imatge.size() == mida && capa_.imatge.devicePixelRatioF() == dpr && capa_.area == area &&
                  capa_.franja == franja &&
                  capa_.temps.min == r.min && capa_.temps.max == r.max && capa_.comptes.max == c.max &&
                  capa_.ambEquilibri == ambEquilibri && capa_.magnitud == magnitud_ && capa_.escala == escala_ &&
                  capa_.generacions == generacions &&
                  (!ambEquilibri || (capa_.equilibri.min == e.min && capa_.equilibri.max == e.max));
    for (size_t k = 0; valida && k < tracos.size(); ++k) valida = capa_.dibuixades[k] <= tancades[k];
    if (!valida) {
      // The same memory again where it fits: a new picture of this size costs as much as
      // painting the lines.
      if (capa_.imatge.size() != mida) capa_.imatge = QImage(mida, QImage::Format_ARGB32_Premultiplied);
      capa_.imatge.setDevicePixelRatio(dpr);
      capa_.imatge.fill(Qt::transparent);
      capa_.area = area;
      capa_.franja = franja;
      capa_.temps = r;
      capa_.comptes = c;
      capa_.equilibri = RangEquilibri();
      capa_.ambEquilibri = ambEquilibri;
      capa_.magnitud = magnitud_;
      capa_.escala = escala_;
      capa_.generacions = generacions;
      capa_.dibuixades = zeros;
      capa_.desplacaments.assign(tracos.size(), 0);
    }
    if (capa_.dibuixades != tancades) {
      QPainter p(&capa_.imatge);
      p.setRenderHint(QPainter::Antialiasing);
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
    pinta(*painter, tancades, totes, desplacaments);
  } else {
    // A drawing (SVG): every line whole, as paths.
    std::vector<double> desplacaments(tracos.size(), 0);
    pinta(*painter, zeros, totes, desplacaments);
  }

  // A symbol every kPasSimbols px along each line, the species shifted from each other so lines
  // that lie on each other still show every symbol.
  painter->setClipping(false);
  const double pas = std::max(Px(kPasSimbols), 40.0);
  const size_t n = linies.size();
  for (size_t i = 0; i < n; ++i) {
    QPolygonF l;
    for (const Columna& k : linies[i].dades.Columnes()) l.append(mapa(k.t, k.mitjana));
    if (l.isEmpty()) continue;
    const double x0 = std::max(area.left(), l.front().x()), x1 = std::min(area.right(), l.back().x());
    for (double x = area.left() + pas * (static_cast<double>(i) + 0.5) / static_cast<double>(n); x <= x1; x += pas) {
      if (x >= x0) PintaSimbol(*painter, static_cast<int>(i), QPointF(x, Interpola(l, x)));
    }
  }

  // The names of Q and K in the strip, on a white ground over the grid and the lines.
  if (ambEquilibri) {
    const auto [caixaQ, caixaK] = CaixesEquilibri();
    painter->setFont(LletraEtiquetes());
    for (const auto& [caixa, text, color] :
         {std::tuple{caixaQ, QStringLiteral("Q"), kColorQ.darker(130)},
          std::tuple{caixaK, kUltima_ ? QStringLiteral("K = ") + QString::fromStdString(NombreCatala(*kUltima_)) : QString(),
                     kColorK}}) {
      if (caixa.isEmpty()) continue;
      QColor fons(Qt::white);
      fons.setAlpha(215);
      painter->fillRect(caixa, fons);
      painter->setPen(color);
      painter->drawText(caixa, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
  }

  // The frames over the grid's edges: the left and bottom of each plot.
  painter->setRenderHint(QPainter::Antialiasing, false);
  const double vora = Px(1.5);
  for (const QRectF& a : {area, franja}) {
    if (a.isEmpty()) continue;
    painter->fillRect(QRectF(a.left() - vora / 2, a.top(), vora, a.height() + vora / 2), kTinta);
    painter->fillRect(QRectF(a.left() - vora / 2, a.bottom() - vora / 2, a.width() + vora, vora), kTinta);
  }
  painter->restore();
}

}  // namespace sarvel::shell
