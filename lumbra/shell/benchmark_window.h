#pragma once
// The benchmark window "Orvaleta": the invisible gas grows while ten ticks fit in the budget, the
// progress line gains a square per step; at the end the particle-number file is written and the
// launcher window opens. Esc or a click in the window ends the measurement early with the count
// reached so far (at least 50); a line at the bottom says so.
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
  // What closing the unfinished window by the window system does: end the launcher (the first
  // measurement, before there is a launcher window), or end the measurement early (a new one
  // asked for from the launcher).
  enum class AlTancar { Surt, Interromp };

  // `acabat` runs once, after the file has been written, with the count reached.
  FinestraOptim(const common::Clock& clock, common::RandomSource& rnd, std::function<void(int)> acabat,
                AlTancar alTancar = AlTancar::Surt);
  // Shows the window and loads the gas; the measurement starts once the window's first frame has
  // been painted (Comenca), so the time the window system takes to show it is not measured.
  void Inicia();
  // The clock and the 50 ms timer start; called after the first frame, at most once.
  void Comenca();
  bool Comencat() const { return comencat_; }
  // Ends the measurement now with the count reached (Esc, a click); nothing once it has ended.
  void Interromp();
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
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // The first frame painted starts the measurement, once the painting has been handed to the
  // window system.
  void paintEvent(QPaintEvent* event) override;

 private:
  void ColocaPunts();
  void ColocaAvis();
  // The end: the file, the launcher, the window hidden.
  void Acaba();

  OptimBoles optim_;
  std::function<void(int)> acabat_;
  AlTancar alTancar_;
  bool tancada_ = false;   // the end has run: the file written, the launcher told
  bool pintada_ = false;   // the first frame has been painted
  bool comencat_ = false;
  GasWidget* caja_ = nullptr;
  QLabel* lblOptim_ = nullptr;
  QLabel* lblPunts_ = nullptr;
  QLabel* lblAvis_ = nullptr;
  QTimer tmrRelloOptim_;
};

}  // namespace lumbra::shell
