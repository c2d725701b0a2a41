// Lumbra: the launcher. A start-up window measures the screen, the benchmark finds the particle
// number and writes its file, and the launcher window offers the simulation.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "common/clock.h"
#include "common/random_source.h"
#include "common/screen_profile.h"
#include "lumbra/shell/benchmark_window.h"
#include "lumbra/shell/launcher_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lumbra"));
  // The hidden benchmark window must not end the program when it closes.
  QApplication::setQuitOnLastWindowClosed(false);

  common::SystemClock clock;
  common::RandomSource rnd;
  std::unique_ptr<lumbra::shell::FinestraOptim> optim;
  std::unique_ptr<lumbra::shell::FinestraLlancador> llancador;
  common::ScreenProfile perfil;

  // ControlPantalla: maximized, it measures the width it gets and passes on at its first tick.
  QWidget control;
  control.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QPalette pal = control.palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 255));
  control.setPalette(pal);
  control.setAutoFillBackground(true);
  if (QScreen* s = control.screen()) control.setGeometry(s->availableGeometry());
  control.showMaximized();

  QTimer::singleShot(1, &control, [&] {
    QScreen* s = control.screen();
    perfil = common::ProfileForWidth((s ? s->availableGeometry().width() : control.width()) * 15.0);
    optim = std::make_unique<lumbra::shell::FinestraOptim>(clock, rnd, [&](int) {
      llancador = std::make_unique<lumbra::shell::FinestraLlancador>(perfil, clock, rnd);
      llancador->MostraMaximitzada();
    });
    optim->Inicia();
    control.close();
  });
  return QApplication::exec();
}
