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
  QApplication::setOrganizationName(QStringLiteral("equilibri-quimic"));
  QApplication::setWindowIcon(QIcon(sarvel::shell::RutaDades(QStringLiteral("Arxius_models/icona-64.png"))));

  // A second copy on this display brings the first one forward and ends, showing nothing of its own.
  std::unique_ptr<sarvel::shell::FinestraSarvel> principal;
  sarvel::shell::InstanciaUnica instancia(sarvel::shell::InstanciaUnica::NomPerPantalla(QStringLiteral("sarvel")));
  const auto inici = instancia.Comenca([&principal] {
    if (!principal) return;
    if (principal->isMinimized() || !principal->isVisible()) principal->MostraMaximitzada();
    principal->raise();
    principal->activateWindow();
  });
  if (inici == sarvel::shell::InstanciaUnica::Inici::Avisada) return 0;

  sarvel::shell::ControlPantalla control(principal);
  control.Inicia();
  return QApplication::exec();
}
