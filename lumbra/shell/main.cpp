// Lumbra: the launcher. A start-up window measures the screen; the particle number remembered for
// that screen, or else the benchmark, gives the particle-number file; the launcher window offers
// the simulation.
#include <QApplication>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "common/clock.h"
#include "common/random_source.h"
#include "common/screen_profile.h"
#include "common/text_catalogue.h"
#include "common/twips.h"
#include "lumbra/benchmark_cache.h"
#include "lumbra/shell/startup.h"

#include <xcb/xcb.h>

namespace {

// The toolkit ends the program with an abort, before any window, when the X display refuses its
// connection. A display that refuses one for a moment (its server busy with other programs
// starting and ending) is asked again, ten times 0,1 s apart; one that still refuses ends the
// program with a line saying so and status 1. Other window systems are left to the toolkit.
bool PantallaAccessible() {
  const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
  if (!plataforma.isEmpty() && !plataforma.startsWith("xcb")) return true;
  if (plataforma.isEmpty() && qgetenv("XDG_SESSION_TYPE") == "wayland") return true;
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return true;
  for (int intent = 0; intent < 10; ++intent) {
    if (intent > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    xcb_connection_t* connexio = xcb_connect(nullptr, nullptr);
    const bool oberta = xcb_connection_has_error(connexio) == 0;
    xcb_disconnect(connexio);
    if (oberta) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!PantallaAccessible()) {
    std::fprintf(stderr, "%s\n",
                 common::Tf("Lumbra: la pantalla %1 no accepta la connexió", qgetenv("DISPLAY").toStdString()).c_str());
    return 1;
  }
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
