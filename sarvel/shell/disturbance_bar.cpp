#include "sarvel/shell/disturbance_bar.h"

#include <algorithm>

namespace sarvel::shell {

BarraPertorbacions::BarraPertorbacions(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("BarraPertorbacions")); }

QToolButton* BarraPertorbacions::Afegeix(QAction* accio, const QString& text, const QString& consell) {
  auto* boto = new QToolButton(this);
  boto->setObjectName(QStringLiteral("Boto") + accio->objectName());
  boto->setText(text);
  boto->setFocusPolicy(Qt::NoFocus);
  connect(boto, &QToolButton::clicked, accio, &QAction::trigger);
  botons_.push_back(boto);
  lligams_.push_back({boto, accio, consell});
  Sincronitza();
  return boto;
}

void BarraPertorbacions::CanviaText(QAction* accio, const QString& text, const QString& consell) {
  for (Boto& b : lligams_) {
    if (b.accio != accio) continue;
    if (b.boto->text() != text) b.boto->setText(text);
    b.consell = consell;
  }
}

void BarraPertorbacions::Sincronitza() {
  bool canvi = false;
  for (const Boto& b : lligams_) {
    const QString dreceres = b.accio->shortcut().toString(QKeySequence::NativeText);
    const QString consell = dreceres.isEmpty() ? b.consell : QStringLiteral("%1 (%2)").arg(b.consell, dreceres);
    if (b.boto->toolTip() != consell) b.boto->setToolTip(consell);
    if (b.boto->isEnabled() != b.accio->isEnabled()) b.boto->setEnabled(b.accio->isEnabled());
    if (b.boto->isVisibleTo(this) != b.accio->isVisible()) {
      b.boto->setVisible(b.accio->isVisible());
      canvi = true;
    }
  }
  if (canvi && ample_ > 0) Disposa(ample_, pixels_);
}

int BarraPertorbacions::Disposa(int ample, int pixels) {
  ample_ = ample;
  pixels_ = pixels;
  QFont f = font();
  f.setPixelSize(std::max(pixels, 8));
  const int marge = std::max(pixels / 4, 2);
  const int alt = pixels * 2;
  int x = 0, y = 0;
  for (QToolButton* b : botons_) {
    if (b->font() != f) b->setFont(f);
    if (!b->isVisibleTo(this)) continue;
    const int w = std::max(b->sizeHint().width(), pixels * 3);
    if (x > 0 && x + w > ample) {
      x = 0;
      y += alt + marge;
    }
    b->setGeometry(x, y, w, alt);
    x += w + marge;
  }
  const int total = x == 0 && y == 0 ? 0 : y + alt;
  resize(ample, total);
  return total;
}

QToolButton* BarraPertorbacions::BotoDe(const QAction* accio) const {
  for (const Boto& b : lligams_) {
    if (b.accio == accio) return b.boto;
  }
  return nullptr;
}

}  // namespace sarvel::shell
