#include "sarvel/shell/count_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace sarvel::shell {

namespace {
// A line edit's own margin between its frame and its text, pixels.
constexpr int kMarge = 2;
}  // namespace

CaixaComptes::CaixaComptes(QWidget* parent) : QWidget(parent) {
  // Every pixel of the box is painted here: nothing behind it is painted first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void CaixaComptes::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update(Interior());
}

QRect CaixaComptes::Interior() const {
  const int vora = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  return rect().adjusted(vora, vora, -vora, -vora);
}

QSize CaixaComptes::sizeHint() const {
  const QFontMetrics fm(font());
  const int vora = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  return {fm.horizontalAdvance(text_) + 2 * (vora + kMarge), fm.height() + 2 * (vora + kMarge)};
}

void CaixaComptes::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect interior = Interior();
  // The frame only where the region reaches it: a new text asks for the interior alone.
  if (!interior.contains(event->region().boundingRect())) {
    QStyleOptionFrame opcio;
    opcio.initFrom(this);
    opcio.rect = rect();
    opcio.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcio, this);
    opcio.midLineWidth = 0;
    opcio.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opcio, &p, this);
  }
  p.fillRect(interior, palette().color(QPalette::Base));
  p.setPen(palette().color(QPalette::Text));
  p.setFont(font());
  p.drawText(interior.adjusted(kMarge, 0, -kMarge, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

}  // namespace sarvel::shell
