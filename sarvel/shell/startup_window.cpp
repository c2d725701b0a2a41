#include "sarvel/shell/startup_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <ostream>
#include <string_view>
#include <vector>

#include "common/one_line.h"
#include "common/text_catalogue.h"
#include "common/particle_number_file.h"
#include "common/safe_file.h"
#include "common/layout_scale.h"
#include "common/random_source.h"
#include "common/screen_profile.h"
#include "sarvel/engine/particle_number_preset.h"
#include "sarvel/reactions/catalogue.h"
#include "sarvel/session/situation_file.h"
#include "sarvel/shell/exports.h"
#include "sarvel/shell/main_window.h"
#include "shells/qt_text.h"

namespace sarvel::shell {

using shells::Tq;

namespace {

// Arguments as the system hands them over: bytes, a file's name in its own spelling.
std::vector<std::string> Bytes(const QStringList& args) {
  std::vector<std::string> bytes;
  bytes.reserve(static_cast<std::size_t>(args.size()));
  for (const QString& a : args) bytes.push_back(QFile::encodeName(a).toStdString());
  return bytes;
}

// A sentence of the window's as the tail of a command line's message: its first letter small and
// its full stop left out ("El disc és ple." gives "el disc és ple").
std::string EnLinia(std::string frase) {
  if (!frase.empty() && frase.back() == '.') frase.pop_back();
  if (frase.rfind("É", 0) == 0) {
    frase.replace(0, std::string_view("É").size(), "é");
  } else if (!frase.empty() && frase[0] >= 'A' && frase[0] <= 'Z') {
    frase[0] = static_cast<char>(frase[0] - 'A' + 'a');
  }
  return frase;
}

// The .sarvel file at `cami`, or why it cannot be opened (one line, naming the file).
LecturaSituacio LlegeixFitxer(const std::filesystem::path& cami) {
  const std::string nom = NomVisible(cami);
  FitxerSituacio f = LlegeixFitxerSituacio(cami);
  switch (f.causa) {
    case 0: break;
    case ENOENT: return {std::nullopt, common::Tf("el fitxer \"%1\" no existeix", nom)};
    case EISDIR: return {std::nullopt, common::Tf("\"%1\" és una carpeta, no un fitxer de situació", nom)};
    case common::kNotRegularFile: return {std::nullopt, common::Tf("\"%1\" no és un fitxer normal", nom)};
    default:
      return {std::nullopt, common::Tf("no es pot llegir el fitxer \"%1\": %2", nom,
                                       EnLinia(common::CatalanReadCause(f.causa)))};
  }
  if (!f.nomDeSituacio) {
    const QString extensio = CausaExtensio(QFile::decodeName(QByteArray::fromStdString(cami.native())),
                                           {QStringLiteral("sarvel")});
    // TRANSLATORS: a file's name and why it is not a situation to open.
    return {std::nullopt, common::Tf("\"%1\": %2", nom, EnLinia(common::OneLine(extensio.toStdString())))};
  }
  if (!f.situacio) return {std::nullopt, common::Tf("\"%1\": %2", nom, common::OneLine(f.error))};
  return {std::move(f.situacio), {}};
}

}  // namespace

ControlPantalla::ControlPantalla(std::unique_ptr<FinestraSarvel>& principal, std::optional<Situacio> situacio,
                                 std::filesystem::path fitxerDolent)
    : principal_(principal), situacio_(std::move(situacio)), fitxerDolent_(std::move(fitxerDolent)) {
  setWindowTitle(QStringLiteral("Sarvel"));
  auto* capa = new QVBoxLayout(this);
  label1_ = new QLabel(Tq(".............Detectant configuració de pantalla............................."), this);
  label2_ = new QLabel(Tq(".............Calculant el nombre òptim de partícules ............................."), this);
  capa->addWidget(label1_);
  capa->addWidget(label2_);
}

void ControlPantalla::Inicia() {
  if (QScreen* s = screen()) setGeometry(s->availableGeometry());
  showMaximized();
  QTimer::singleShot(1, this, &ControlPantalla::Timer1);
}

void ControlPantalla::Timer1() {
  label1_->hide();
  label2_->hide();
  // The layout's scale: on the screens it was made for (800, 1024 and 1280 pixels wide) their
  // profile; on any other, the largest at which it fits the available area under a menu bar.
  QScreen* s = screen();
  const QRect disponible = s ? s->availableGeometry() : geometry();
  QMenuBar barra;
  barra.addMenu(Tq("&Arxiu"));
  const common::LayoutFit ajust =
      common::FitLayout(disponible.width(), disponible.height(), FinestraSarvel::Extensio(barra.sizeHint().height()));
  const common::ScreenProfile perfil{static_cast<float>(ajust.scale), ajust.scale != 1};

  const std::filesystem::path fitxer = common::ParticleNumberFilePath();
  const PresetParticules preset =
      PresetDeFitxer(fitxer.empty() ? std::nullopt : common::ReadParticleNumberFile(fitxer));

  std::unique_ptr<common::RandomSource> atzar;
  if (situacio_ && situacio_->llavor) atzar = std::make_unique<common::RandomSource>(*situacio_->llavor);
  principal_ = std::make_unique<FinestraSarvel>(perfil, preset.NombrePredet, nullptr, std::move(atzar));
  if (missatge_) principal_->FixaMissatge(missatge_);
  principal_->MostraMaximitzada();
  // The command line's situation has been checked whole, so the window can always apply it.
  if (situacio_ && !principal_->ObreSituacio(*situacio_)) {
    std::fputs(("Sarvel: " + common::Tx("la situació no s'ha pogut obrir") + "\n").c_str(), stderr);
  }
  situacio_.reset();
  close();
  if (!fitxerDolent_.empty()) principal_->ObreFitxerSituacio(fitxerDolent_);
  fitxerDolent_.clear();
}

void ControlPantalla::Porta(const QByteArray& situacio) {
  std::optional<Situacio> s;
  if (!situacio.isEmpty()) {
    // The text comes from another copy of this program, which has read it already; it is read
    // again here all the same, and dropped unless it is a situation.
    s = LlegeixSituacio(std::string_view(situacio.constData(), static_cast<std::size_t>(situacio.size()))).situacio;
  }
  if (!principal_) {
    if (s) situacio_ = std::move(s);
    return;
  }
  if (principal_->isMinimized() || !principal_->isVisible()) principal_->MostraMaximitzada();
  principal_->raise();
  principal_->activateWindow();
  if (s) principal_->ObreSituacio(*s);
}

namespace {

// The toolkit's options that take the next argument as their value: QGuiApplication's (the
// platform, its plugins and theme, the first window's geometry, title and icon, the session),
// the X11 platform's (its display, the instance name, the visual; -geometry, -title and -icon as
// the X11 names of the window's), QApplication's style and style sheet, and the QML debugger's.
constexpr std::array<std::string_view, 17> kOpcionsQtAmbValor = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowtitle",
    "qwindowicon", "session", "display", "name", "visual", "geometry", "title", "icon",
    "style", "stylesheet", "qmljsdebugger"};
// Those written with their value after '=' ("-style=fusion").
constexpr std::array<std::string_view, 3> kOpcionsQtAmbIgual = {"style=", "stylesheet=", "qmljsdebugger="};
// Those that stand alone.
constexpr std::array<std::string_view, 8> kOpcionsQtSoles = {"reverse",  "testability", "widgetcount", "nograb",
                                                              "dograb",   "sync",        "qdevel",      "qdebug"};

template <std::size_t N>
bool Una(const std::array<std::string_view, N>& noms, const std::string& nom) {
  return std::find(noms.begin(), noms.end(), nom) != noms.end();
}

}  // namespace

std::vector<std::string> TreuOpcionsQt(const std::vector<std::string>& args) {
  std::vector<std::string> nostres;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Only an argument starting with '-' can be the toolkit's, which reads "-name" and "--name" alike.
    if (a.size() < 2 || a[0] != '-') {
      nostres.push_back(a);
      continue;
    }
    const std::string nom = a.substr(a.compare(0, 2, "--") == 0 ? 2 : 1);
    if (Una(kOpcionsQtAmbValor, nom)) {
      ++i;   // its value goes with it
    } else if (Una(kOpcionsQtSoles, nom) ||
               std::any_of(kOpcionsQtAmbIgual.begin(), kOpcionsQtAmbIgual.end(),
                           [&nom](std::string_view o) { return nom.compare(0, o.size(), o) == 0; })) {
      // taken out alone
    } else {
      nostres.push_back(a);
    }
  }
  return nostres;
}

QStringList TreuOpcionsQt(const QStringList& args) {
  QStringList nostres;
  for (const std::string& a : TreuOpcionsQt(Bytes(args))) nostres << QFile::decodeName(QByteArray::fromStdString(a));
  return nostres;
}

std::string TextAjuda() {
  // The offered reactions' codes, wrapped under their option's description.
  const std::string sagnat(22, ' ');
  std::string codis = sagnat;
  std::size_t linia = 0;
  const std::string oferts = CodisOferts();
  for (std::size_t inici = 0; inici < oferts.size();) {
    const std::size_t coma = oferts.find(", ", inici);
    const std::string codi = oferts.substr(inici, coma == std::string::npos ? std::string::npos : coma + 1 - inici);
    if (codis.size() - linia + codi.size() + 1 > 94) {
      codis += "\n" + sagnat;
      linia = codis.size() - sagnat.size();
    } else if (inici > 0) {
      codis += ' ';
    }
    codis += codi;
    inici = coma == std::string::npos ? oferts.size() : coma + 2;
  }
  return common::Tf(
      // TRANSLATORS: %1 is the lines of the reactions' codes, each indented to the descriptions'
      // column.
      "Ús: Sarvel [FITXER.sarvel]\n"
      "    Sarvel --reaction CODI [--percent P1,P2[,P3[,P4]]] [--k M] [--particles N] [--speed V]\n"
      "           [--diameter pre|1.5] [--seed LLAVOR] [--model classic|dynamic] [--catalyst 0|1]\n"
      "\n"
      "Obre la simulació de l'equilibri químic en fase gasosa. Sense arguments comença amb la\n"
      "demostració; amb un fitxer de situació (el que desa \"Arxiu\" → \"Desar la situació…\") o amb\n"
      "les opcions d'una reacció, s'obre directament en aquella situació.\n"
      "\n"
      "  --reaction CODI     la reacció, pel seu codi:\n"
      "%1\n"
      "  --percent P1,...    percentatges molars enters d'A, B, C i D, les espècies de la reacció,\n"
      "                      que sumen 100 (per defecte, 100 % d'A)\n"
      "  --k M               la constant: 0,01; 1 o 100 vegades l'escala de la reacció (per defecte 1)\n"
      "  --particles N       64, 81, 100, 121, 144, 169, 196 o 225 partícules (per defecte 81)\n"
      "  --speed V           el valor de la barra de velocitat, d'1 (la més ràpida) a 100\n"
      "                      (per defecte 1)\n"
      "  --diameter pre|1.5  el diàmetre de les partícules: el predeterminat o 1,5 (per defecte pre)\n"
      "  --seed LLAVOR       un nombre enter que fixa l'atzar de l'execució (sense, cada execució és\n"
      "                      diferent)\n"
      "  --model M           classic (el model clàssic, per defecte) o dynamic (el dinàmic)\n"
      "  --catalyst 0|1      el catalitzador del model dinàmic (per defecte 0)\n"
      "  -h, --help          aquest text\n"
      "\n"
      "Els decimals s'escriuen amb punt o amb coma. Una opció incorrecta es diu en una línia a la\n"
      "sortida d'errors, i el programa acaba amb l'estat 2 sense obrir cap finestra.\n",
      codis);
}

ArgumentsSarvel LlegeixArguments(const std::vector<std::string>& args) {
  if (args.empty()) return {};
  if (std::find(args.begin(), args.end(), "--help") != args.end() || std::find(args.begin(), args.end(), "-h") != args.end()) {
    ArgumentsSarvel a;
    a.ajuda = true;
    return a;
  }
  if (args.front().empty() || args.front()[0] != '-') {
    if (args.size() > 1) {
      return {std::nullopt, common::Tf("s'esperava un sol fitxer de situació o bé opcions, i hi ha %1 arguments",
                                       std::to_string(args.size()))};
    }
    LecturaSituacio l = LlegeixFitxer(std::filesystem::path(args.front()));
    const bool error = !l.situacio;
    return {std::move(l.situacio), std::move(l.error), error};
  }
  LecturaSituacio l = SituacioDArguments(args);
  return {std::move(l.situacio), common::OneLine(l.error)};
}

ArgumentsSarvel LlegeixArguments(const QStringList& args) { return LlegeixArguments(Bytes(args)); }

std::optional<int> ProcessaArguments(const QStringList& args, std::ostream& out, std::ostream& err,
                                     std::optional<Situacio>& situacio, std::filesystem::path* fitxerDolent) {
  return ProcessaArguments(Bytes(args), out, err, situacio, fitxerDolent);
}

std::optional<int> ProcessaArguments(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                     std::optional<Situacio>& situacio, std::filesystem::path* fitxerDolent) {
  ArgumentsSarvel a = LlegeixArguments(args);
  if (a.ajuda) {
    out << TextAjuda() << std::flush;
    return 0;
  }
  if (!a.error.empty()) {
    err << "Sarvel: " << a.error << '\n' << std::flush;
    if (!a.deFitxer || !fitxerDolent) return 2;
    *fitxerDolent = std::filesystem::path(args.front());
  }
  situacio = std::move(a.situacio);
  return std::nullopt;
}

QTranslator* InstallaTraduccionsQt(QCoreApplication& app) {
  auto* traduccions = new QTranslator(&app);
  if (!traduccions->load(QStringLiteral("qtbase_ca"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(traduccions)) {
    delete traduccions;
    return nullptr;
  }
  return traduccions;
}

}  // namespace sarvel::shell
