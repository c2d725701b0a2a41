#pragma once
// The start-up window: it opens maximized, measures the width it gets, chooses the screen
// profile, reads the launcher's particle-number file, opens the main window and closes itself.
#include <QWidget>
#include <memory>

class QLabel;

namespace sarvel::shell {

class FinestraSarvel;

class ControlPantalla : public QWidget {
  Q_OBJECT
 public:
  explicit ControlPantalla(std::unique_ptr<FinestraSarvel>& principal);
  void Inicia();

 private:
  void Timer1();

  std::unique_ptr<FinestraSarvel>& principal_;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
};

}  // namespace sarvel::shell
