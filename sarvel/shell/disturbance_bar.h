#pragma once
// A row of buttons for what a class watches change: "+10" and "−10" of each species, the volume
// halved, doubled and reset, the temperature up and down 50 K, the model of the contacts with its
// catalyst, and the pace (freeze, one step, the named paces). Each button triggers a menu item and follows it: shown while the item is, greyed
// while it is, pressed while a checkable item is checked, with the item's keyboard shortcut in its
// tooltip. The buttons are laid out in rows as wide as the place the window gives them, each group
// apart from the one before.
#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <vector>

namespace sarvel::shell {

class BarraPertorbacions : public QWidget {
  Q_OBJECT
 public:
  explicit BarraPertorbacions(QWidget* parent = nullptr);

  // A button captioned `text` for `accio`; `consell` is the tooltip, to which the action's
  // shortcut is added.
  QToolButton* Afegeix(QAction* accio, const QString& text, const QString& consell);
  // The buttons added from now on are a group of their own: a gap from the ones before, and the
  // group on one row where a row holds it; `titol`, where given, stands before its buttons
  // ("Ritme:").
  void NouGrup(const QString& titol = QString());
  int Grups() const { return grups_; }
  // The buttons' caption and tooltip for `accio` change (e.g. a species' formula).
  void CanviaText(QAction* accio, const QString& text, const QString& consell);
  // Every button shown, enabled, checked and captioned as its action allows.
  void Sincronitza();
  // Text `pixels` high; the buttons of the first `grups` groups (all where negative; the rest
  // hidden) are laid out again in rows at most `ample` pixels wide. Returns the height they take.
  int Disposa(int ample, int pixels, int grups = -1);

  const std::vector<QToolButton*>& Botons() const { return botons_; }
  QToolButton* BotoDe(const QAction* accio) const;

 private:
  struct Boto {
    QToolButton* boto;
    QAction* accio;
    QString consell;
    int grup;
  };
  bool Mostrat(const Boto& b) const { return b.accio->isVisible() && (grupsMostrats_ < 0 || b.grup < grupsMostrats_); }
  std::vector<QToolButton*> botons_;
  std::vector<Boto> lligams_;
  std::vector<QLabel*> titols_;   // each group's title, null where it has none
  int grups_ = 1;
  int grupsMostrats_ = -1;   // negative: all
  int ample_ = 0, pixels_ = 0;
};

}  // namespace sarvel::shell
