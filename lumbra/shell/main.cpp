// Lumbra: the launcher. A start-up window measures the screen; the particle number remembered for
// that screen, or else the benchmark, gives the particle-number file; the launcher window offers
// the simulation.
#include <QApplication>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "common/clock.h"
#include "common/random_source.h"
#include "common/screen_profile.h"
#include "common/twips.h"
#include "lumbra/benchmark_cache.h"
#include "lumbra/shell/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lumbra"));
  // The hidden benchmark window must not end the program when it closes.
  QApplication::setQuitOnLastWindowClosed(false);

  common::SystemClock clock;
  common::RandomSource rnd;
  std::unique_ptr<lumbra::shell::Inici> inici;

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
    const common::ScreenProfile perfil =
        common::ProfileForWidth(common::PxToTwips(s ? s->availableGeometry().width() : control.width()));
    // The screen the benchmark's result is remembered for.
    lumbra::ScreenKey pantalla;
    pantalla.computer = QSysInfo::machineHostName().toStdString();
    pantalla.widthPx = s ? s->geometry().width() : control.width();
    pantalla.heightPx = s ? s->geometry().height() : control.height();
    pantalla.pixelRatioMilli = lumbra::PixelRatioMilli(s ? s->devicePixelRatio() : 1.0);
    inici = std::make_unique<lumbra::shell::Inici>(clock, rnd, perfil, pantalla, lumbra::BenchmarkCacheFilePath());
    inici->Comenca();
    control.close();
  });
  return QApplication::exec();
}
