#include "sarvel/shell/caja_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "sarvel/session/simulation.h"
#include "sarvel/shell/twips.h"

namespace sarvel::shell {

namespace {
QColor Color(Rgb c) { return {c.r, c.g, c.b}; }
}  // namespace

CajaWidget::CajaWidget(const Simulation& sim, QWidget* parent) : QWidget(parent), sim_(sim) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setObjectName(QStringLiteral("Caja"));
}

void CajaWidget::PreparaCaixa() {
  const BoxGeometry& g = sim_.Motor().Caixa();
  const DibuixCaixa dibuix = DibuixaCaixa(g, sim_.mides().Marge);
  const Raster& r = dibuix.raster;
  caixa_ = QImage(r.Width(), r.Height(), QImage::Format_RGB32);
  for (int y = 0; y < r.Height(); ++y) {
    auto* fila = reinterpret_cast<QRgb*>(caixa_.scanLine(y));
    for (int x = 0; x < r.Width(); ++x) fila[x] = 0xFF000000u | r.Pixels()[static_cast<std::size_t>(y) * r.Width() + x];
  }
  shpCara_ = dibuix.shpCara;
  setGeometry(Px(g.CajaLeft), Px(sim_.cajaTop()), caixa_.width(), caixa_.height());
  update();
}

int CajaWidget::FramesPintats() {
  const int n = frames_;
  frames_ = 0;
  return n;
}

void CajaWidget::paintEvent(QPaintEvent*) {
  ++frames_;
  QPainter p(this);
  p.fillRect(rect(), Color(ColFons));
  p.drawImage(0, 0, caixa_);
  for (const RectangleVora& r : shpCara_) {
    if (!r.Visible) continue;
    p.setPen(QPen(Color(r.BorderColor), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(r.Left / 15, r.Top / 15, r.Width / 15, r.Height / 15));
  }
  p.setRenderHint(QPainter::Antialiasing, true);
  for (const CircleArray* atoms : {&sim_.Motor().Atoms(A), &sim_.Motor().Atoms(B), &sim_.Motor().Atoms(C)}) {
    for (const Circle& c : atoms->Elements()) {
      if (!c.Visible) continue;
      const double w = c.BorderWidth;
      p.setPen(QPen(Color(c.BorderColor), w));
      p.setBrush(Color(c.BackColor));
      // The border lies inside the circle's square, as with a filled shape's inside border.
      p.drawEllipse(QRectF(c.Left / 15 + w / 2, c.Top / 15 + w / 2, c.Width / 15 - w, c.Height / 15 - w));
    }
  }
}

}  // namespace sarvel::shell

namespace sarvel::shell {

void CajaWidget::mousePressEvent(QMouseEvent* event) {
  if (clic_) clic_(event->position().x(), event->position().y());
}

void DiscLlegendaWidget::Fixa(const DiscLlegenda& d) {
  if (d.BackColor == fons_ && d.BorderColor == vora_) return;
  fons_ = d.BackColor;
  vora_ = d.BorderColor;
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
