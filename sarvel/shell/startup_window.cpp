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
#include <cstdio>
#include <ostream>
#include <string_view>
#include <vector>

#include "common/particle_number_file.h"
#include "common/layout_scale.h"
#include "common/random_source.h"
#include "common/screen_profile.h"
#include "sarvel/engine/particle_number_preset.h"
#include "sarvel/shell/main_window.h"

namespace sarvel::shell {

namespace {

// A situation is a dozen short lines; LlegeixSituacio refuses anything over 64 KiB, so one byte
// more than that is all that is ever read.
constexpr qint64 kMidaSituacio = 64 * 1024;

std::string Text(const QString& s) { return s.toStdString(); }

// The .sarvel file at `cami`, or why it cannot be opened (one line, Catalan, naming the file).
LecturaSituacio LlegeixFitxer(const QString& cami) {
  const std::string nom = "\"" + Text(QDir::toNativeSeparators(cami)) + "\"";
  const QFileInfo info(cami);
  if (!info.exists()) return {std::nullopt, "el fitxer " + nom + " no existeix"};
  if (info.isDir()) return {std::nullopt, nom + " és una carpeta, no un fitxer de situació"};
  // A pipe or a device would keep the program waiting: only a regular file is read.
  if (!info.isFile()) return {std::nullopt, nom + " no és un fitxer normal"};
  QFile f(cami);
  if (!f.open(QIODevice::ReadOnly)) return {std::nullopt, "no es pot llegir el fitxer " + nom};
  const QByteArray dades = f.read(kMidaSituacio + 1);
  if (f.error() != QFileDevice::NoError) return {std::nullopt, "no es pot llegir el fitxer " + nom};
  LecturaSituacio l = LlegeixSituacio(std::string_view(dades.constData(), static_cast<std::size_t>(dades.size())));
  if (!l.situacio) l.error = nom + ": " + l.error;
  return l;
}

}  // namespace

ControlPantalla::ControlPantalla(std::unique_ptr<FinestraSarvel>& principal, std::optional<Situacio> situacio,
                                 QString fitxerDolent)
    : principal_(principal), situacio_(std::move(situacio)), fitxerDolent_(std::move(fitxerDolent)) {
  setWindowTitle(QStringLiteral("Sarvel"));
  auto* capa = new QVBoxLayout(this);
  label1_ = new QLabel(
      QStringLiteral(".............Detectant configuració de pantalla............................."), this);
  label2_ = new QLabel(
      QStringLiteral(".............Calculant el nombre òptim de partícules ............................."), this);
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
  barra.addMenu(QStringLiteral("&Arxiu"));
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
    std::fputs("Sarvel: la situació no s'ha pogut obrir\n", stderr);
  }
  situacio_.reset();
  close();
  if (!fitxerDolent_.isEmpty()) principal_->ObreFitxerSituacio(fitxerDolent_);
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

ArgumentsSarvel LlegeixArguments(const QStringList& args) {
  if (args.isEmpty()) return {};
  if (!args.first().startsWith(QLatin1Char('-'))) {
    if (args.size() > 1) {
      return {std::nullopt, "s'esperava un sol fitxer de situació o bé opcions, i hi ha " +
                                std::to_string(args.size()) + " arguments"};
    }
    LecturaSituacio l = LlegeixFitxer(args.first());
    const bool error = !l.situacio;
    return {std::move(l.situacio), std::move(l.error), error};
  }
  std::vector<std::string> opcions;
  opcions.reserve(static_cast<std::size_t>(args.size()));
  for (const QString& a : args) opcions.push_back(Text(a));
  LecturaSituacio l = SituacioDArguments(opcions);
  return {std::move(l.situacio), std::move(l.error)};
}

std::optional<int> ProcessaArguments(const QStringList& args, std::ostream& err, std::optional<Situacio>& situacio,
                                     QString* fitxerDolent) {
  ArgumentsSarvel a = LlegeixArguments(args);
  if (!a.error.empty()) {
    err << "Sarvel: " << a.error << '\n' << std::flush;
    if (!a.deFitxer || !fitxerDolent) return 2;
    *fitxerDolent = args.first();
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
