#pragma once
// The start-up window: it opens maximized, measures the width it gets, chooses the screen
// profile, reads the launcher's particle-number file, opens the main window and closes itself.
// With a prepared run from the command line, the main window opens straight into it.
#include <QByteArray>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sarvel/session/situation.h"

class QCoreApplication;
class QLabel;
class QTranslator;

namespace sarvel::shell {

class FinestraSarvel;

class ControlPantalla : public QWidget {
  Q_OBJECT
 public:
  // `situacio`: the prepared run the main window opens into (its seed, if any, seeds the run's
  // random source); none for the usual start on the demonstration.
  // `fitxerDolent`: a lesson file the program was opened with that cannot be used; the main window,
  // once it shows, opens it as "Obrir una situació…" would, and so tells why (empty: none).
  explicit ControlPantalla(std::unique_ptr<FinestraSarvel>& principal, std::optional<Situacio> situacio = std::nullopt,
                           std::filesystem::path fitxerDolent = {});
  void Inicia();
  // How the main window tells a message once made (tests replace its message box).
  void FixaMissatge(std::function<void(const QString&)> missatge) { missatge_ = std::move(missatge); }

  // The start-up timer's handler: makes the main window, shows it and closes this one (tests call
  // it directly).
  void Timer1();

  // A later copy of the program asks this one to come forward; `situacio` is the text of a
  // .sarvel file it hands over (empty: none). The main window is restored, raised and opens the
  // situation, seeding the run with its seed as a start with it would; before it exists, the
  // situation waits for it.
  void Porta(const QByteArray& situacio);

 private:
  std::unique_ptr<FinestraSarvel>& principal_;
  std::optional<Situacio> situacio_;
  std::filesystem::path fitxerDolent_;
  std::function<void(const QString&)> missatge_;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
};

// The arguments after the program's name without the window toolkit's own options, which it reads
// and takes out of its list itself once it starts: -platform NAME, -display HOST:N, -style NAME,
// -style=NAME, -reverse and the rest of QGuiApplication's and QApplication's, also written with
// "--", each with its value. What is left is the program's own.
std::vector<std::string> TreuOpcionsQt(const std::vector<std::string>& args);
QStringList TreuOpcionsQt(const QStringList& args);

// The usage text of "--help" (Catalan, lines ending "\n").
std::string TextAjuda();

// What the command line asks of a start. The arguments after the program's name (the toolkit's
// options taken out) are none (the usual start), sarvel-cli's run options (--reaction, --percent,
// --k, --particles, --speed, --diameter, --seed, --model, --catalyst), the path of one .sarvel
// file (whatever its name ends with: its text decides, as in "Obrir una situació…"), or "--help"
// ("-h") among them for the usage. The arguments are the system's bytes, so a file's name that is
// no UTF-8 still names that file.
struct ArgumentsSarvel {
  std::optional<Situacio> situacio;   // the prepared run to open
  std::string error;                  // why the command line cannot be used (one line, Catalan)
  bool deFitxer = false;              // the error is the lesson file's (it can be read, or it is a situation)
  bool ajuda = false;                 // the usage asked for
};
ArgumentsSarvel LlegeixArguments(const std::vector<std::string>& args);
ArgumentsSarvel LlegeixArguments(const QStringList& args);

// The program's handling of its command line (the toolkit's options taken out), before the window
// system is reached, so it works without a display too: the prepared run into `situacio`. "--help"
// is the usage on `out` and the exit status 0. A bad option is one line "Sarvel: ..." on `err` and
// the exit status 2 (the program then shows no window). A lesson file that cannot be read or is not
// a situation (opened from a file manager, as often as not) is that line on `err` too, but the
// program goes on with the file's path in `fitxerDolent`, for the window to tell, as "Obrir una
// situació…" does. Nothing when the program goes on.
std::optional<int> ProcessaArguments(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                     std::optional<Situacio>& situacio, std::filesystem::path* fitxerDolent = nullptr);
std::optional<int> ProcessaArguments(const QStringList& args, std::ostream& out, std::ostream& err,
                                     std::optional<Situacio>& situacio, std::filesystem::path* fitxerDolent = nullptr);

// The toolkit's own Catalan texts (its file and message dialogs), from the toolkit's translations
// folder, installed in `app`, which owns them. Null when they are not installed on this computer.
QTranslator* InstallaTraduccionsQt(QCoreApplication& app);

}  // namespace sarvel::shell
