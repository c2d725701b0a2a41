/*
 * Paints a GasBox's discs over a background fill, in the order held in ordre_, so each disc drawn
 * later covers the ones before it.
 */
#include "lumbra/shell/gas_widget.h"

#include <QPainter>
#include <numeric>

#include "common/twips.h"

namespace lumbra::shell {

GasWidget::GasWidget(const GasBox& gas, QColor fons, QWidget* parent) : QWidget(parent), gas_(gas), fons_(fons) {
  // paintEvent fills the whole rectangle itself, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  OrdreNatural();
}

void GasWidget::OrdreNatural() { std::iota(ordre_.begin(), ordre_.end(), 0); }

void GasWidget::paintEvent(QPaintEvent*) {
  using common::TwipsToPxF;   // the discs' float twips, divided in float
  QPainter p(this);
  p.fillRect(rect(), fons_);
  p.setRenderHint(QPainter::Antialiasing, true);
  for (int i : ordre_) {
    const Disc& d = gas_.discs[static_cast<std::size_t>(i)];
    if (!d.Visible) continue;
    const QColor c(d.Color.r, d.Color.g, d.Color.b);
    p.setPen(c);
    p.setBrush(c);
    // A float rectangle keeps sub-pixel positions for the antialiased edges.
    p.drawEllipse(QRectF(TwipsToPxF(d.Left), TwipsToPxF(d.Top), TwipsToPxF(d.Diametre), TwipsToPxF(d.Diametre)));
  }
}

}  // namespace lumbra::shell
