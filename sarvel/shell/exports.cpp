#include "sarvel/shell/exports.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <sys/stat.h>

#include "common/safe_file.h"
#include "sarvel/kinetics/report_sheet.h"
#include "sarvel/kinetics/workbook.h"
#include "sarvel/shell/data_folder.h"

namespace sarvel::shell {

namespace {
const QString kTitol = QStringLiteral("Equilibri químic");

std::filesystem::path Cami(const QString& fitxer) { return std::filesystem::path(QFile::encodeName(fitxer).toStdString()); }

enum class Lloc { Lliure, Fitxer, AltraCosa };
// What holds a name now, without following a link.
Lloc QuiHiHa(const QString& fitxer) {
  struct stat st {};
  if (::lstat(QFile::encodeName(fitxer).constData(), &st) != 0) return Lloc::Lliure;
  return S_ISREG(st.st_mode) ? Lloc::Fitxer : Lloc::AltraCosa;
}
}  // namespace

QString TextFallada(const QString& fitxer) {
  QString text = QStringLiteral("El procés requerit ha fallat");
  if (!fitxer.isEmpty()) text += QLatin1Char('\n') + QDir::toNativeSeparators(fitxer);
  return text;
}

Exportacions::Exportacions() : processos_(std::make_unique<QObject>()) {
  obridor_ = [this](const QString& fitxer, std::function<void(bool)> fet) { ObreAmbEscriptori(fitxer, std::move(fet)); };
}

Exportacions::~Exportacions() {
  // An opener still running tells nobody once the exports are gone.
  for (QProcess* p : processos_->findChildren<QProcess*>()) p->disconnect();
}

QString Exportacions::Carpeta() const {
  if (!carpeta_.isEmpty()) return carpeta_;
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty()) documents = QDir::homePath();
  return documents + QLatin1Char('/') + kTitol;
}

QString Exportacions::Prepara() const {
  const QString carpeta = Carpeta();
  return QDir().mkpath(carpeta) ? carpeta : QString();
}

void Exportacions::Porta(const QString& text) {
  QClipboard* porta = QGuiApplication::clipboard();
  porta->clear();
  porta->setText(text);
}

void Exportacions::Falla(const QString& fitxer) const {
  if (avis_) avis_(fitxer);
}

void Exportacions::Obre(const QString& fitxer) {
  if (!obridor_) return;
  obridor_(fitxer, [this, fitxer](bool obert) {
    if (!obert) Falla(fitxer);
  });
}

void Exportacions::ObreAmbEscriptori(const QString& fitxer, std::function<void(bool)> fet) {
  const QString obridor = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (obridor.isEmpty()) {
    fet(false);
    return;
  }
  auto* proces = new QProcess(processos_.get());
  proces->setProgram(obridor);
  proces->setArguments({fitxer});
  proces->setStandardOutputFile(QProcess::nullDevice());
  proces->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(proces, &QProcess::errorOccurred, proces, [proces, fet](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;   // the other errors end in finished()
    fet(false);
    proces->deleteLater();
  });
  QObject::connect(proces, &QProcess::finished, proces, [proces, fet](int codi, QProcess::ExitStatus estat) {
    fet(estat == QProcess::NormalExit && codi == 0);
    proces->deleteLater();
  });
  proces->start();
}

bool Exportacions::CopiaUnCop(const QString& nom, const QString& carpeta, QString& desti) const {
  desti = carpeta + QLatin1Char('/') + nom;
  // The user's copy is never overwritten, so notes saved in it stay.
  switch (QuiHiHa(desti)) {
    case Lloc::Fitxer: return true;
    case Lloc::AltraCosa: return false;
    case Lloc::Lliure: break;
  }
  QFile origen(RutaDades(QStringLiteral("Arxius_models/") + nom));
  if (!origen.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = origen.readAll();
  std::string error;
  switch (common::CreateFileNew(Cami(desti), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                error)) {
    case common::CreateOutcome::Created: return true;
    case common::CreateOutcome::Exists: return QuiHiHa(desti) == Lloc::Fitxer;   // made meanwhile
    case common::CreateOutcome::Failed: break;
  }
  return false;
}

void Exportacions::DocumentText(const QString& taula) {
  Porta(taula);
  const QString carpeta = Prepara();
  if (carpeta.isEmpty()) return Falla(Carpeta());
  QString fitxer;
  if (!CopiaUnCop(QStringLiteral("Dades.txt"), carpeta, fitxer)) return Falla(fitxer);
  Obre(fitxer);
}

void Exportacions::GrafiquesExcel(const QString& taula, const std::string& codi) {
  Porta(taula);
  const QString carpeta = Prepara();
  if (carpeta.isEmpty()) return Falla(Carpeta());
  const QString fitxer = carpeta + QLatin1Char('/') + QString::fromStdString(NomLlibre(codi));
  std::string error;
  if (!EscriuLlibre(QFile::encodeName(fitxer).toStdString(), taula.toStdString(), codi, error)) return Falla(fitxer);
  Obre(fitxer);
}

void Exportacions::Exemple() {
  const QString carpeta = Prepara();
  if (carpeta.isEmpty()) return Falla(Carpeta());
  QString fitxer;
  if (!CopiaUnCop(QStringLiteral("InformExemSarvel.rtf"), carpeta, fitxer)) return Falla(fitxer);
  Obre(fitxer);
}

void Exportacions::Document(const QString& nom) {
  const QString fitxer = RutaDades(QStringLiteral("Arxius_models/") + nom);
  if (!QFile::exists(fitxer)) return Falla(fitxer);
  Obre(fitxer);
}

void Exportacions::Fitxa() {
  Porta(kTitol);
  const QString carpeta = Prepara();
  if (carpeta.isEmpty()) return Falla(Carpeta());
  // A new worksheet each time, beside any the pupil has already filled in; a name that is taken
  // by anything at all is passed over.
  const std::string rtf = FitxaRtf(kTitol.toStdString());
  for (int n = 1; n < 1000; ++n) {
    const QString fitxer = n == 1 ? carpeta + QStringLiteral("/InformFitxa.rtf")
                                  : carpeta + QStringLiteral("/InformFitxa (%1).rtf").arg(n);
    std::string error;
    switch (common::CreateFileNew(Cami(fitxer), rtf, error)) {
      case common::CreateOutcome::Created: return Obre(fitxer);
      case common::CreateOutcome::Exists: continue;
      case common::CreateOutcome::Failed: return Falla(fitxer);
    }
  }
  Falla(carpeta + QStringLiteral("/InformFitxa.rtf"));
}

}  // namespace sarvel::shell
