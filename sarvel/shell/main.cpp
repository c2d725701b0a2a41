// Sarvel: the gas-phase chemical equilibrium simulation. Started with sarvel-cli's run options or
// with the path of a .sarvel file, it opens straight into that run.
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QStringList>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sarvel/session/situation.h"
#include "sarvel/session/situation_file.h"
#include "sarvel/shell/data_folder.h"
#include "sarvel/shell/main_window.h"
#include "sarvel/shell/single_instance.h"
#include "sarvel/shell/startup_window.h"
#include "shells/qt_text.h"

int main(int argc, char** argv) {
  // The command line is read before the window system is reached, so "--help" and a bad option are
  // answered without a display too. The toolkit takes its own options out of argv when it starts;
  // they are left out here the same way. A file's name stays the system's bytes.
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<sarvel::Situacio> situacio;
  std::filesystem::path fitxerDolent;
  if (const std::optional<int> estat = sarvel::shell::ProcessaArguments(sarvel::shell::TreuOpcionsQt(args), std::cout,
                                                                        std::cerr, situacio, &fitxerDolent)) {
    return *estat;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Sarvel"));
  QApplication::setOrganizationName(QStringLiteral("equilibri-quimic"));
  QApplication::setWindowIcon(QIcon(sarvel::shell::RutaDades(QStringLiteral("Arxius_models/icona-64.png"))));
  // The toolkit's dialogs in Catalan, as the rest of the program; in English where the
  // translations are not installed.
  sarvel::shell::InstallaTraduccionsQt(app);

  // A second copy on this display brings the first one forward, hands it its situation if it has
  // one, and ends, showing nothing of its own.
  std::unique_ptr<sarvel::shell::FinestraSarvel> principal;
  sarvel::shell::ControlPantalla control(principal, situacio, fitxerDolent);
  sarvel::shell::InstanciaUnica instancia(sarvel::shell::InstanciaUnica::NomPerPantalla(QStringLiteral("sarvel")));
  const QByteArray encarrec = situacio ? QByteArray::fromStdString(sarvel::EscriuSituacio(*situacio)) : QByteArray();
  const auto inici = instancia.Comenca(encarrec, [&control](const QByteArray& rebut) { control.Porta(rebut); });
  if (inici == sarvel::shell::InstanciaUnica::Inici::Avisada) {
    // The copy already running has come forward; a lesson file it could not be handed is told here.
    if (!fitxerDolent.empty()) {
      // Why, as the command line's line says it (it names the file, on one line).
      const std::string causa = sarvel::shell::LlegeixArguments(std::vector<std::string>{fitxerDolent.native()}).error;
      QMessageBox::warning(nullptr, QStringLiteral("Sarvel"),
                           shells::Tq("No s'ha pogut obrir la situació\n%1",
                                      QString::fromStdString(causa.empty() ? sarvel::NomVisible(fitxerDolent) : causa)));
      return 2;
    }
    return 0;
  }

  control.Inicia();
  return QApplication::exec();
}
