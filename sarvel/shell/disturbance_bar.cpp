/*
 * A bar of tool buttons that mirror actions, in titled groups that flow left to right and wrap
 * into rows. Afegeix adds a button to the group NouGrup opened last; a click triggers the action.
 * Sincronitza then copies the action's tooltip with shortcut, enabled and checked state onto each
 * button, and sets its visibility as Mostrat decides. Disposa places the shown groups within a
 * width and returns the height used. It remembers that width, so a later change of visibility lays
 * the bar out again.
 */
#include "sarvel/shell/disturbance_bar.h"

#include <QPalette>
#include <algorithm>

namespace sarvel::shell {

namespace {
// A pressed button coloured as the live graph's chosen buttons are, plain enough to tell at the
// back of a room; greyed, washed out. Unpressed, the bar's own colours.
void Acoloreix(QToolButton* boto) {
  QPalette p;
  if (boto->isChecked()) {
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
      p.setColor(g, QPalette::Button, QColor(0x2f, 0x4f, 0x7f));
      p.setColor(g, QPalette::ButtonText, Qt::white);
    }
    p.setColor(QPalette::Disabled, QPalette::Button, QColor(0xb9, 0xc2, 0xd0));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xf2, 0xf4, 0xf7));
  }
  boto->setPalette(p);
}
}  // namespace

BarraPertorbacions::BarraPertorbacions(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("BarraPertorbacions")); }

QToolButton* BarraPertorbacions::Afegeix(QAction* accio, const QString& text, const QString& consell) {
  auto* boto = new QToolButton(this);
  boto->setObjectName(QStringLiteral("Boto") + accio->objectName());
  boto->setText(text);
  boto->setFocusPolicy(Qt::NoFocus);
  boto->setCheckable(accio->isCheckable());
  // Recolours on every toggle, whether it comes from a click or from Sincronitza's setChecked.
  connect(boto, &QToolButton::toggled, boto, [boto] { Acoloreix(boto); });
  connect(boto, &QToolButton::clicked, accio, &QAction::trigger);
  botons_.push_back(boto);
  // The button joins the group NouGrup opened last (index grups_ - 1).
  lligams_.push_back({boto, accio, consell, grups_ - 1});
  Sincronitza();
  return boto;
}

void BarraPertorbacions::NouGrup(const QString& titol) {
  // A new index is opened only once the current group has a button, so two NouGrup calls in a row
  // share one group and the later title takes its slot.
  if (!lligams_.empty() && lligams_.back().grup == grups_ - 1) ++grups_;
  titols_.resize(static_cast<std::size_t>(grups_), nullptr);
  if (titol.isEmpty()) return;
  auto* etiqueta = new QLabel(titol, this);
  etiqueta->setObjectName(QStringLiteral("TitolGrup%1").arg(grups_ - 1));
  titols_.back() = etiqueta;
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
    // With a shortcut the tooltip reads "consell (shortcut)" in the platform's notation; without
    // one, just the stored text.
    const QString consell = dreceres.isEmpty() ? b.consell : QStringLiteral("%1 (%2)").arg(b.consell, dreceres);
    if (b.boto->toolTip() != consell) b.boto->setToolTip(consell);
    if (b.boto->isEnabled() != b.accio->isEnabled()) b.boto->setEnabled(b.accio->isEnabled());
    // A click has toggled the button already; the item, as the model left it, decides.
    if (b.boto->isCheckable() && b.boto->isChecked() != b.accio->isChecked()) b.boto->setChecked(b.accio->isChecked());
    if (b.boto->isVisibleTo(this) != Mostrat(b)) {
      b.boto->setVisible(Mostrat(b));
      canvi = true;
    }
  }
  // Lays the bar out again only if Disposa has already run, reusing its last width, text size and
  // group count.
  if (canvi && ample_ > 0) Disposa(ample_, pixels_, grupsMostrats_);
}

int BarraPertorbacions::Disposa(int ample, int pixels, int grups) {
  ample_ = ample;
  pixels_ = pixels;
  grupsMostrats_ = grups;
  QFont f = font();
  // Everything scales from the text height: at pixels 20 the font is 20 px, the margin 5 and each
  // button 40 high. The font is never below 8 px, and the margin never below 2.
  f.setPixelSize(std::max(pixels, 8));
  const int marge = std::max(pixels / 4, 2);
  const int alt = pixels * 2;
  for (const Boto& b : lligams_) {
    if (b.boto->font() != f) b.boto->setFont(f);
    if (b.boto->isVisibleTo(this) != Mostrat(b)) b.boto->setVisible(Mostrat(b));
  }
  titols_.resize(static_cast<std::size_t>(grups_), nullptr);
  // A button is at least three text heights wide, so at pixels 20 it is at least 60 px.
  auto amplada = [&](const QToolButton* b) { return std::max(b->sizeHint().width(), pixels * 3); };
  int x = 0, y = 0;
  auto novaFila = [&] {
    x = 0;
    y += alt + marge;
  };
  for (int g = 0; g < grups_; ++g) {
    std::vector<QToolButton*> grup;
    // Each button adds its width plus one margin, so starting at minus one margin leaves only the
    // gaps between buttons.
    int ampleGrup = -marge;
    for (const Boto& b : lligams_) {
      if (b.grup != g || !b.boto->isVisibleTo(this)) continue;
      grup.push_back(b.boto);
      ampleGrup += amplada(b.boto) + marge;
    }
    QLabel* titol = titols_[static_cast<std::size_t>(g)];
    if (grup.empty()) {
      if (titol) titol->hide();
      continue;
    }
    const int ampleTitol = titol ? [&] {
      if (titol->font() != f) titol->setFont(f);
      return titol->sizeHint().width() + marge;
    }() : 0;
    ampleGrup += ampleTitol;
    // A group after another: a gap of a text's height, or a row of its own where it would break.
    if (x > 0) {
      // With ample 800, x 500, pixels 20 and a group 300 wide, 820 > 800 and the group starts a
      // new row.
      if (x + pixels + ampleGrup > ample) {
        novaFila();
      } else {
        x += pixels;
      }
    }
    if (titol) {
      // Wraps before the title when the title and the group's first button would not both fit, so
      // a title is never left alone at a row's end.
      if (x > 0 && x + ampleTitol + amplada(grup.front()) > ample) novaFila();
      titol->setGeometry(x, y, ampleTitol - marge, alt);
      titol->show();
      x += ampleTitol;
    }
    for (QToolButton* b : grup) {
      const int w = amplada(b);
      if (x > 0 && x + w > ample) novaFila();
      b->setGeometry(x, y, w, alt);
      x += w + marge;
    }
  }
  // A bar with no button shown has height 0; otherwise the last row's top plus one button height.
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
