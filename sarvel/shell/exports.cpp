#include "sarvel/shell/exports.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include "sarvel/kinetics/report_sheet.h"
#include "sarvel/kinetics/workbook.h"
#include "sarvel/shell/data_folder.h"

namespace sarvel::shell {

namespace {
const QString kTitol = QStringLiteral("Equilibri químic");

// Copies a delivered file from the data folder into the export folder once; the user's copy is
// never overwritten, so notes saved in it stay.
bool CopiaUnCop(const QString& nom, const QString& carpeta, QString& desti) {
  desti = carpeta + QLatin1Char('/') + nom;
  if (QFile::exists(desti)) return true;
  return QFile::copy(RutaDades(QStringLiteral("Arxius_models/") + nom), desti);
}
}  // namespace

Exportacions::Exportacions()
    : obridor_([](const QString& fitxer) { return QDesktopServices::openUrl(QUrl::fromLocalFile(fitxer)); }) {}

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

bool Exportacions::DocumentText(const QString& taula) {
  Porta(taula);
  const QString carpeta = Prepara();
  QString fitxer;
  if (carpeta.isEmpty() || !CopiaUnCop(QStringLiteral("Dades.txt"), carpeta, fitxer)) return false;
  return obridor_(fitxer);
}

bool Exportacions::GrafiquesExcel(const QString& taula, const std::string& codi) {
  Porta(taula);
  const QString carpeta = Prepara();
  if (carpeta.isEmpty()) return false;
  const QString fitxer = carpeta + QLatin1Char('/') + QString::fromStdString(NomLlibre(codi));
  std::string error;
  if (!EscriuLlibre(QFile::encodeName(fitxer).toStdString(), taula.toStdString(), codi, error)) return false;
  return obridor_(fitxer);
}

bool Exportacions::Exemple() {
  const QString carpeta = Prepara();
  QString fitxer;
  if (carpeta.isEmpty() || !CopiaUnCop(QStringLiteral("InformExemSarvel.rtf"), carpeta, fitxer)) return false;
  return obridor_(fitxer);
}

bool Exportacions::Document(const QString& nom) {
  const QString fitxer = RutaDades(QStringLiteral("Arxius_models/") + nom);
  return QFile::exists(fitxer) && obridor_(fitxer);
}

bool Exportacions::Fitxa() {
  Porta(kTitol);
  const QString carpeta = Prepara();
  if (carpeta.isEmpty()) return false;
  // A new worksheet each time, beside any the pupil has already filled in.
  QString fitxer = carpeta + QStringLiteral("/InformFitxa.rtf");
  for (int n = 2; QFile::exists(fitxer); ++n) fitxer = carpeta + QStringLiteral("/InformFitxa (%1).rtf").arg(n);
  QSaveFile f(fitxer);
  if (!f.open(QIODevice::WriteOnly)) return false;
  const std::string rtf = FitxaRtf(kTitol.toStdString());
  f.write(rtf.data(), static_cast<qint64>(rtf.size()));
  if (!f.commit()) return false;
  return obridor_(fitxer);
}

}  // namespace sarvel::shell
