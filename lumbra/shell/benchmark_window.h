#pragma once
// The benchmark window "Orvaleta": the invisible gas grows while ten ticks fit in the budget, the
// progress line gains a square per step; at the end the particle-number file is written and the
// launcher window opens.
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/clock.h"
#include "common/random_source.h"
#include "lumbra/optim_boles.h"

class QLabel;

namespace lumbra::shell {

class GasWidget;

class FinestraOptim : public QWidget {
  Q_OBJECT
 public:
  // `acabat` runs once, after the file has been written, with the count reached.
  FinestraOptim(const common::Clock& clock, common::RandomSource& rnd, std::function<void(int)> acabat);
  void Inicia();
  const OptimBoles& Model() const { return optim_; }
  QTimer& Rellotge() { return tmrRelloOptim_; }
  // What each firing of the benchmark timer runs: one step of the benchmark, the progress line,
  // and at the end the file, the launcher and the window hidden.
  void TmrRelloOptim();

 protected:
  // Closed before it has finished (the window system's close): the launcher ends.
  void closeEvent(QCloseEvent* event) override;
  // The progress line is wrapped again to the new width.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ColocaPunts();

  OptimBoles optim_;
  std::function<void(int)> acabat_;
  GasWidget* caja_ = nullptr;
  QLabel* lblOptim_ = nullptr;
  QLabel* lblPunts_ = nullptr;
  QTimer tmrRelloOptim_;
};

}  // namespace lumbra::shell
