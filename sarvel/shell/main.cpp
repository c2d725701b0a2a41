// Sarvel: the gas-phase chemical equilibrium simulation.
#include <QApplication>
#include <QIcon>
#include <memory>

#include "sarvel/shell/data_folder.h"
#include "sarvel/shell/main_window.h"
#include "sarvel/shell/single_instance.h"
#include "sarvel/shell/startup_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Sarvel"));
  QApplication::setWindowIcon(QIcon(sarvel::shell::RutaDades(QStringLiteral("Arxius_models/icona-64.png"))));

  // A second copy brings the first one forward and ends, showing nothing of its own.
  sarvel::shell::InstanciaUnica instancia(sarvel::shell::InstanciaUnica::NomPerUsuari(QStringLiteral("sarvel")));
  if (instancia.AvisaLaPrimera()) return 0;

  std::unique_ptr<sarvel::shell::FinestraSarvel> principal;
  instancia.Escolta([&principal] {
    if (!principal) return;
    if (principal->isMinimized()) principal->showMaximized();
    principal->raise();
    principal->activateWindow();
  });

  sarvel::shell::ControlPantalla inici(principal);
  inici.Inicia();
  return QApplication::exec();
}
