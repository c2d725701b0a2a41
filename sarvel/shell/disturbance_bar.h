#pragma once
// A row of buttons for the disturbances a class watches: "+10" and "−10" of each species, the
// volume halved, doubled and reset, and the temperature up and down 50 K. Each button triggers a
// menu item of "Pertorbacions" and follows it: shown while the item is, greyed while it is, with
// the item's keyboard shortcut in its tooltip. The buttons are laid out in rows as wide as the
// place the window gives them.
#include <QAction>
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
  // The buttons' caption and tooltip for `accio` change (e.g. a species' formula).
  void CanviaText(QAction* accio, const QString& text, const QString& consell);
  // Every button shown, enabled and captioned as its action allows.
  void Sincronitza();
  // Text `pixels` high; the buttons are laid out again in rows at most `ample` pixels wide.
  // Returns the height they take.
  int Disposa(int ample, int pixels);

  const std::vector<QToolButton*>& Botons() const { return botons_; }
  QToolButton* BotoDe(const QAction* accio) const;

 private:
  struct Boto {
    QToolButton* boto;
    QAction* accio;
    QString consell;
  };
  std::vector<QToolButton*> botons_;
  std::vector<Boto> lligams_;
  int ample_ = 0, pixels_ = 0;
};

}  // namespace sarvel::shell
