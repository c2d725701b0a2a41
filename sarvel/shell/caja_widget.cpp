#include "sarvel/shell/caja_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "sarvel/session/box_caption.h"
#include "sarvel/session/simulation.h"
#include "sarvel/shell/interface_scale.h"
#include "sarvel/shell/twips.h"

namespace sarvel::shell {

namespace {
QColor Color(Rgb c) { return {c.r, c.g, c.b}; }
Pixels32Const Pixels(const QImage& i) {
  return {reinterpret_cast<const std::uint32_t*>(i.constBits()), i.width(), i.height(),
          static_cast<int>(i.bytesPerLine() / 4)};
}
Pixels32 Pixels(QImage& i) {
  return {reinterpret_cast<std::uint32_t*>(i.bits()), i.width(), i.height(), static_cast<int>(i.bytesPerLine() / 4)};
}
RectPx Px(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
}  // namespace

double DiametreDibuixat(double diametre, double escalaRelativa) {
  const double terra = kDiametreMinim1920 * escalaRelativa;
  if (diametre >= 2 * terra) return diametre;
  // The line through (0, floor) and (2 × floor, 2 × floor): continuous where it meets the
  // unchanged sizes, and rising, so order is kept.
  return terra + std::max(0.0, diametre) / 2;
}

CajaWidget::CajaWidget(const Simulation& sim, QWidget* parent) : QWidget(parent), sim_(sim) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setObjectName(QStringLiteral("Caja"));
  escalaRelativa_ = EscalaRelativa1920(sim_.Escala() * vista_);
}

void CajaWidget::FixaVista(double vista, double gruix) {
  if (vista == vista_ && gruix == gruix_) return;
  vista_ = vista;
  gruix_ = gruix;
  PreparaCaixa();
}

void CajaWidget::FixaTerra(double escalaRelativa) {
  if (escalaRelativa == escalaTerra_) return;
  escalaTerra_ = escalaRelativa;
  PreparaCaixa();
}

void CajaWidget::FixaRotolVisible(bool visible) {
  if (visible == rotolVisible_) return;
  rotolVisible_ = visible;
  PreparaCaixa();
}

void CajaWidget::PreparaCaixa() {
  // The box drawn for the size it is shown at, in device pixels: every length of its geometry,
  // and its lines, times the view and the screen's pixel density.
  const double dpr = devicePixelRatioF();
  const auto k = static_cast<float>(vista_ * dpr);
  escalaRelativa_ = EscalaRelativa1920(sim_.Escala() * vista_);
  // The picture's place in the window, at the layout's scale; its size drawn like the box.
  QuadreCaixa quadre = QuadreDeCaixa(sim_.Motor().Caixa(), sim_.Escala(), sim_.Motor().Regla().tipus == Tipus::AB);
  const float caixaLeft = quadre.Left, caixaTop = quadre.Top;
  caixaVista_ = VistaDeCaixa(sim_.Motor().CaixaInicial(), sim_.Motor().Caixa());
  BoxGeometry g = CaixaDibuixada(sim_.Motor().Caixa(), caixaVista_);
  if (k != 1) {
    for (float* v : {&g.AmpleCaixa, &g.AltCaixa, &g.FonsCaixa, &g.OrigenX, &g.OrigenY, &g.DespFonsX, &g.DespFonsY,
                     &g.DespFons, &g.AmpleQuadre, &quadre.Width, &quadre.Height}) {
      *v *= k;
    }
  }
  const DibuixCaixa dibuix =
      DibuixaCaixa(g, quadre.Width, quadre.Height, Marge(sim_.Escala()) * k, static_cast<float>(gruix_ * dpr));
  const Raster& r = dibuix.raster;
  QImage caixa(r.Width(), r.Height(), QImage::Format_RGB32);
  for (int y = 0; y < r.Height(); ++y) {
    auto* fila = reinterpret_cast<QRgb*>(caixa.scanLine(y));
    for (int x = 0; x < r.Width(); ++x) fila[x] = 0xFF000000u | r.Pixels()[static_cast<std::size_t>(y) * r.Width() + x];
  }
  caixa.setDevicePixelRatio(dpr);
  {
    // The outline rectangles lie under the particles: they belong to the box picture. Their
    // places are in twips of the picture at its device pixels, the painter's in pixels.
    QPainter p(&caixa);
    for (const RectangleVora& v : dibuix.shpCara) {
      if (!v.Visible) continue;
      p.setPen(QPen(Color(v.BorderColor), gruix_));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(common::TwipsToPxF(v.Left / dpr), common::TwipsToPxF(v.Top / dpr),
                        common::TwipsToPxF(v.Width / dpr), common::TwipsToPxF(v.Height / dpr)));
    }
  }
  fons_ = ImatgePlana(Pixels(std::as_const(caixa)));
  clauCaixa_ = ++claus_;
  cercles_.clear();
  setGeometry(common::TwipsToPx(caixaLeft, vista_), common::TwipsToPx(caixaTop, vista_), static_cast<int>(std::lround(r.Width() / dpr)),
              static_cast<int>(std::lround(r.Height() / dpr)));
  // Every picture of the previous size is gone: the frame and the caption are made again, whole.
  Fotograma(mostrat_);
  rotol_ = Rotol{};
  FixaRotol(rotol_);
  Demana(rect());
}

QRectF CajaWidget::RectangleDibuixat(const ParticulaDibuixada& c) const {
  const double f = common::TwipsToPxF(1.0, vista_);   // pixels per model twip
  const double z = caixaVista_.escala;
  const double ample = c.Width * z * f, alt = c.Height * z * f;
  const double terra = escalaTerra_ > 0 ? escalaTerra_ : escalaRelativa_;
  const double w = DiametreDibuixat(ample, terra), h = DiametreDibuixat(alt, terra);
  return {EnDibuix(c.Left, caixaVista_.ancoraX) * f - (w - ample) / 2,
          EnDibuix(c.Top, caixaVista_.ancoraY) * f - (h - alt) / 2, w, h};
}

const CajaWidget::ImatgeCercle& CajaWidget::Cercle(const ParticulaDibuixada& c, QSizeF mida) {
  const Forma forma{static_cast<float>(mida.width()), static_cast<float>(mida.height()), c.BackColor, c.BorderColor,
                    c.BorderWidth};
  auto it = cercles_.find(forma);
  if (it != cercles_.end()) return it->second;
  const double dpr = devicePixelRatioF();
  QImage imatge((mida * dpr).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
  imatge.setDevicePixelRatio(dpr);
  imatge.fill(Qt::transparent);
  QPainter p(&imatge);
  p.setRenderHint(QPainter::Antialiasing, true);
  const double w = c.BorderWidth * gruix_;
  p.setPen(QPen(Color(c.BorderColor), w));
  p.setBrush(Color(c.BackColor));
  // The border lies inside the circle's square, as with a filled shape's inside border.
  p.drawEllipse(QRectF(w / 2, w / 2, mida.width() - w, mida.height() - w));
  p.end();
  return cercles_.emplace(forma, ImatgeCercle{Sprite(Pixels(std::as_const(imatge))), ++claus_}).first->second;
}

int CajaWidget::FramesPintats() {
  const int n = frames_;
  frames_ = 0;
  return n;
}

void CajaWidget::Fotograma(std::vector<Peca>& peces) {
  ParticulesDibuixades(sim_.Motor(), particules_);
  peces.clear();
  const double dpr = devicePixelRatioF();
  for (const ParticulaDibuixada& c : particules_) {
    const QRectF r = RectangleDibuixat(c);
    const ImatgeCercle& imatge = Cercle(c, r.size());
    // Placed on whole device pixels, as the painter places a picture: the rectangle it covers is
    // then known exactly.
    const QPoint lloc(static_cast<int>(std::lround(r.left() * dpr)), static_cast<int>(std::lround(r.top() * dpr)));
    const QRectF cobert(QPointF(lloc) / dpr, QSizeF(imatge.sprite.Ample(), imatge.sprite.Alt()) / dpr);
    peces.push_back(Peca{&imatge, lloc, cobert.toAlignedRect(), c.slot});
  }
}

QString CajaWidget::TextCondicions() const {
  if (!rotolVisible_) return {};
  return QString::fromStdString(RotolCaixa(sim_.Volum(), sim_.Temperatura()));
}

// The caption is drawn once per text and size into a picture of its own, on the face's colour so
// that the back edges behind it do not cross the text.
void CajaWidget::FixaRotol(Rotol& r) {
  const QString text = TextCondicions();
  if (!r.text.isEmpty() && text == r.text) return;
  r = Rotol{text, {}, {}};
  if (text.isEmpty()) return;
  QFont font = this->font();
  font.setPointSizeF(10 * sim_.Escala() * vista_);
  font.setBold(true);
  // In the front face's upper left corner, where it labels the box at every volume.
  const BoxGeometry& g = sim_.Motor().Caixa();
  const double f = common::TwipsToPxF(1.0, vista_);
  const double left = EnDibuix(g.OrigenX, caixaVista_.ancoraX) * f;
  const double top = EnDibuix(double(g.OrigenY) + g.DespFonsY, caixaVista_.ancoraY) * f;
  const double ample = double(g.AmpleCaixa) * caixaVista_.escala * f;
  const double marge = 6 * vista_;
  const QRectF lloc(left + marge, top + marge, ample - 2 * marge, 4 * font.pointSizeF());
  const QRectF ocupat =
      QFontMetricsF(font, this).boundingRect(lloc, Qt::AlignLeft | Qt::AlignTop, text).adjusted(-2 * vista_, 0, 2 * vista_, 0);
  r.rect = ocupat.toAlignedRect();
  const double dpr = devicePixelRatioF();
  QImage imatge((QSizeF(r.rect.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
  imatge.setDevicePixelRatio(dpr);
  imatge.fill(Qt::transparent);
  QPainter p(&imatge);
  p.translate(-QPointF(r.rect.topLeft()));
  p.setFont(font);
  p.fillRect(ocupat, Color(ColCares));
  p.setPen(Color(ColArestes));
  p.drawText(lloc, Qt::AlignLeft | Qt::AlignTop, text);
  p.end();
  r.imatge = Sprite(Pixels(std::as_const(imatge)));
}

void CajaWidget::Compon(Pixels32 desti, const std::vector<QRect>& rects) {
  // Which particles reach into each cell of kGraella device pixels, in the order they are drawn.
  const int columnes = (desti.ample + kGraella - 1) / kGraella, files = (desti.alt + kGraella - 1) / kGraella;
  if (columnes <= 0 || files <= 0) return;
  const QRect dins(0, 0, desti.ample, desti.alt);
  const auto cellesDe = [&](const QRect& r, auto f) {
    const QRect tallat = r & dins;
    if (tallat.isEmpty()) return;
    for (int y = tallat.top() / kGraella; y <= tallat.bottom() / kGraella; ++y) {
      for (int x = tallat.left() / kGraella; x <= tallat.right() / kGraella; ++x) f(static_cast<std::size_t>(y * columnes + x));
    }
  };
  graellaInici_.assign(static_cast<std::size_t>(columnes) * files + 1, 0);
  for (const Peca& c : mostrat_) cellesDe(c.RectPx(), [&](std::size_t k) { ++graellaInici_[k + 1]; });
  for (std::size_t k = 1; k < graellaInici_.size(); ++k) graellaInici_[k] += graellaInici_[k - 1];
  graellaPeces_.resize(static_cast<std::size_t>(graellaInici_.back()));
  graellaOmplert_.assign(graellaInici_.begin(), graellaInici_.end() - 1);
  for (std::size_t i = 0; i < mostrat_.size(); ++i) {
    cellesDe(mostrat_[i].RectPx(), [&](std::size_t k) { graellaPeces_[static_cast<std::size_t>(graellaOmplert_[k]++)] = static_cast<int>(i); });
  }
  const double dpr = devicePixelRatioF();
  const QPoint llocRotol = (QPointF(rotol_.rect.topLeft()) * dpr).toPoint();
  const QRect rectRotol(llocRotol, QSize(rotol_.imatge.Ample(), rotol_.imatge.Alt()));
  for (const QRect& r : rects) {
    const RectPx d = Px(r);
    fons_.CopiaA(desti, d);
    trobades_.clear();
    cellesDe(r, [&](std::size_t k) {
      trobades_.insert(trobades_.end(), graellaPeces_.begin() + graellaInici_[k], graellaPeces_.begin() + graellaInici_[k + 1]);
    });
    std::sort(trobades_.begin(), trobades_.end());
    trobades_.erase(std::unique(trobades_.begin(), trobades_.end()), trobades_.end());
    for (int i : trobades_) {
      const Peca& c = mostrat_[static_cast<std::size_t>(i)];
      c.imatge->sprite.PintaSobre(desti, c.lloc.x(), c.lloc.y(), d);
    }
    if (!rotol_.text.isEmpty() && rectRotol.intersects(r)) rotol_.imatge.PintaSobre(desti, llocRotol.x(), llocRotol.y(), d);
  }
}

void CajaWidget::Demana(const QRegion& regio) {
  ++peticions_;
  darreraPeticio_ = regio;
  update(regio);
}

void CajaWidget::Segueix() {
  Fotograma(nou_);
  canvis_.clear();
  const std::size_t comuns = std::min(nou_.size(), mostrat_.size());
  for (std::size_t k = 0; k < comuns; ++k) {
    if (nou_[k] == mostrat_[k]) continue;
    canvis_.push_back(mostrat_[k].rect);
    canvis_.push_back(nou_[k].rect);
  }
  for (std::size_t k = comuns; k < mostrat_.size(); ++k) canvis_.push_back(mostrat_[k].rect);
  for (std::size_t k = comuns; k < nou_.size(); ++k) canvis_.push_back(nou_[k].rect);
  std::swap(mostrat_, nou_);
  if (TextCondicions() != rotol_.text) {
    canvis_.push_back(rotol_.rect);
    FixaRotol(rotol_);
    canvis_.push_back(rotol_.rect);
  }
  if (canvis_.empty()) return;

  // The squares are gathered into cells, each row of cells into runs, and equal rows into one band:
  // a region of a few dozen rectangles, sorted and banded as QRegion keeps its own.
  const int columnes = (width() + kCella - 1) / kCella, files = (height() + kCella - 1) / kCella;
  if (columnes <= 0 || files <= 0) return;
  cellesBrutes_.assign(static_cast<std::size_t>(columnes) * files, 0);
  int brutes = 0;
  for (const QRect& r : canvis_) {
    const QRect dins = r & rect();
    if (dins.isEmpty()) continue;
    for (int y = dins.top() / kCella; y <= dins.bottom() / kCella; ++y) {
      for (int x = dins.left() / kCella; x <= dins.right() / kCella; ++x) {
        unsigned char& c = cellesBrutes_[static_cast<std::size_t>(y) * columnes + x];
        brutes += c == 0 ? 1 : 0;
        c = 1;
      }
    }
  }
  if (brutes == 0) return;
  std::vector<QRect> bandes;
  std::size_t inici = 0;   // the previous band's first rectangle
  auto fila = [&](int y) { return &cellesBrutes_[static_cast<std::size_t>(y) * columnes]; };
  for (int y = 0; y < files; ++y) {
    const unsigned char* c = fila(y);
    if (y > 0 && bandes.size() > inici && std::equal(c, c + columnes, fila(y - 1))) {
      for (std::size_t k = inici; k < bandes.size(); ++k) bandes[k].setBottom(bandes[k].bottom() + kCella);
      continue;
    }
    inici = bandes.size();
    for (int x = 0; x < columnes;) {
      if (!c[x]) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x < columnes && c[x]) ++x;
      bandes.emplace_back(x0 * kCella, y * kCella, (x - x0) * kCella, kCella);
    }
  }
  for (QRect& b : bandes) b &= rect();
  QRegion regio;
  regio.setRects(bandes.data(), static_cast<int>(bandes.size()));
  Demana(regio);
}

qint64 CajaWidget::ClauImatgeParticula(int slot) const {
  for (const Peca& p : mostrat_) {
    if (p.slot == slot) return p.imatge->clau;
  }
  return 0;
}

void CajaWidget::paintEvent(QPaintEvent* event) {
  ++frames_;
  const double dpr = devicePixelRatioF();
  const QSize mida(fons_.Ample(), fons_.Alt());
  const QRect picture(QPoint(0, 0), mida);
  rectsPx_.clear();
  for (const QRect& r : event->region()) {
    const QRect px = QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr).toAlignedRect() & picture;
    if (!px.isEmpty()) rectsPx_.push_back(px);
  }
  if (mida.width() < width() * dpr || mida.height() < height() * dpr) {
    QPainter(this).fillRect(rect(), Color(ColFons));
  }
  // On the screen the frame is made where the window's pixels are; for another device (a grab,
  // a printer) it is made in a picture of its own and drawn.
  Pixels32 desti;
  directe_ = PixelsDeLaFinestra(desti);
  if (directe_) {
    Compon(desti, rectsPx_);
    return;
  }
  if (fotograma_.size() != mida) fotograma_ = QImage(mida, QImage::Format_RGB32);
  Compon(Pixels(fotograma_), rectsPx_);
  fotograma_.setDevicePixelRatio(dpr);
  QPainter p(this);
  for (const QRect& r : rectsPx_) p.drawImage(QRectF(QPointF(r.topLeft()) / dpr, QSizeF(r.size()) / dpr), fotograma_, r);
}

bool CajaWidget::PixelsDeLaFinestra(Pixels32& desti) {
  QPoint desplacament;
  QPaintDevice* dispositiu = redirected(&desplacament);
  if (!dispositiu || sharedPainter() || dispositiu->devType() != QInternal::Image) return false;
  auto* imatge = static_cast<QImage*>(dispositiu);
  const QImage::Format f = imatge->format();
  if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32_Premultiplied && f != QImage::Format_ARGB32) return false;
  // The widget's place in the window's picture, which must fall on whole device pixels.
  const double dpr = imatge->devicePixelRatio();
  if (dpr != devicePixelRatioF()) return false;
  const QPointF origen = -QPointF(desplacament) * dpr;
  const QPoint px = origen.toPoint();
  if (QPointF(px) != origen || px.x() < 0 || px.y() < 0 || px.x() >= imatge->width() || px.y() >= imatge->height()) return false;
  const int pas = static_cast<int>(imatge->bytesPerLine() / 4);
  desti = {reinterpret_cast<std::uint32_t*>(imatge->bits()) + static_cast<std::ptrdiff_t>(px.y()) * pas + px.x(),
           std::min(fons_.Ample(), imatge->width() - px.x()), std::min(fons_.Alt(), imatge->height() - px.y()), pas};
  return true;
}

}  // namespace sarvel::shell

namespace sarvel::shell {

void CajaWidget::mousePressEvent(QMouseEvent* event) {
  if (!clic_) return;
  const double x = event->position().x() / vista_, y = event->position().y() / vista_;
  const double z = caixaVista_.escala;
  if (z == 1) {
    clic_(x, y);
    return;
  }
  // Back from the drawing to the model's picture, in pixels at the model's scale.
  const double ax = common::TwipsToPxF(caixaVista_.ancoraX), ay = common::TwipsToPxF(caixaVista_.ancoraY);
  clic_(ax + (x - ax) / z, ay + (y - ay) / z);
}

void DiscLlegendaWidget::Fixa(const EntradaLlegenda& d) {
  if (d.color == fons_ && d.vora == vora_) return;
  fons_ = d.color;
  vora_ = d.vora;
  update();
}

void DiscLlegendaWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(vora_.r, vora_.g, vora_.b), 1));
  p.setBrush(QColor(fons_.r, fons_.g, fons_.b));
  p.drawEllipse(QRectF(0.5, 0.5, width() - 1, height() - 1));
}

}  // namespace sarvel::shell
