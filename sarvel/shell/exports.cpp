/*
 * Sets up the export folder, copies delivered files into it once, writes new worksheets and
 * workbooks there, and has the desktop open the result, telling each failure through the Avis.
 * Each export calls Prepara first, then CopiaUnCop, CreateFileNew or EscriuLlibre, and last Obre.
 * Obre hands the file to obridor_, which is ObreAmbEscriptori unless replaced, and reports only a
 * failed open. The openers are QProcess children of processos_, so the destructor can silence
 * those still running. Free functions turn errno values, opener exit statuses and refused
 * extensions into messages.
 */
#include "sarvel/shell/exports.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "common/one_line.h"
#include "common/safe_file.h"
#include "sarvel/kinetics/report_sheet.h"
#include "sarvel/kinetics/workbook.h"
#include "sarvel/shell/data_folder.h"
#include "shells/qt_text.h"

namespace sarvel::shell {

using shells::Tq;

namespace {
// The folder of the exports in the user's documents: one name in every language, so that a change of
// language finds the pupil's files where they were.
const QString kCarpeta = QStringLiteral("Equilibri químic");

// QFile::encodeName gives the file system's bytes for the name, so the std::filesystem path names
// the same file Qt would.
std::filesystem::path Cami(const QString& fitxer) { return std::filesystem::path(QFile::encodeName(fitxer).toStdString()); }

// Lliure stands for any lstat failure, not only a missing name.
enum class Lloc { Lliure, Fitxer, Carpeta, AltraCosa };
// What holds a name now, without following a link (a folder's: through one).
Lloc QuiHiHa(const QString& fitxer) {
  struct stat st {};
  // lstat does not follow links, so a link to a regular file comes out as AltraCosa, never Fitxer.
  if (::lstat(QFile::encodeName(fitxer).constData(), &st) != 0) return Lloc::Lliure;
  if (S_ISREG(st.st_mode)) return Lloc::Fitxer;
  // A link is followed only to learn whether it reaches a folder; a link to a folder counts as
  // Carpeta.
  if (S_ISDIR(st.st_mode) || (S_ISLNK(st.st_mode) && ::stat(QFile::encodeName(fitxer).constData(), &st) == 0 &&
                              S_ISDIR(st.st_mode))) {
    return Lloc::Carpeta;
  }
  return Lloc::AltraCosa;
}
}  // namespace

// A line is added only for a non-empty part, so with neither part the text is the single first
// line.
QString TextFallada(const QString& fitxer, const QString& causa) {
  QString text = Tq("El procés requerit ha fallat");
  if (!fitxer.isEmpty()) {
    const std::string nom = common::OneLine(QFile::encodeName(fitxer).toStdString());
    text += QLatin1Char('\n') + QDir::toNativeSeparators(QString::fromStdString(nom));
  }
  if (!causa.isEmpty()) text += QLatin1Char('\n') + causa;
  return text;
}

// kSenseObridor is -1 so it cannot collide with an exit status. Statuses other than 2–4 (e.g. 1)
// fall through to the generic message, which carries the number.
QString CausaObridor(int estat) {
  switch (estat) {
    case kSenseObridor:
      return Tq("No s'ha trobat el programa de l'escriptori que obre els fitxers (xdg-open).");
    case 2: return Tq("El fitxer no existeix.");
    case 3: return Tq("No hi ha cap programa per obrir aquesta mena de fitxer.");
    case 4: return Tq("El programa que havia d'obrir el fitxer ha fallat.");
    default: break;
  }
  return Tq("El programa que obre els fitxers ha acabat amb l'error %1.", QString::number(estat));
}

QString CausaFitxer(int causa) { return QString::fromStdString(common::CatalanCause(causa)); }

// The checks run after the failure, so the cause is read from what is there now. They go in order:
// the folder (stat's own errno when missing, e.g. ENOENT), the name (lstat, so a link is not a
// regular file), write permission, then free blocks.
int CausaEscriptura(const QString& fitxer) {
  const QByteArray nom = QFile::encodeName(fitxer);
  const QByteArray carpeta = QFile::encodeName(QFileInfo(fitxer).absolutePath());
  struct stat st {};
  if (::stat(carpeta.constData(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  if (::lstat(nom.constData(), &st) == 0 && !S_ISREG(st.st_mode)) return common::kNotRegularFile;
  if (::access(carpeta.constData(), W_OK) != 0) return errno;
  struct statvfs disc {};
  // A failing statvfs is passed over and leads to EIO.
  if (::statvfs(carpeta.constData(), &disc) == 0 && disc.f_bavail == 0) return ENOSPC;
  return EIO;
}

// For {"csv","png","svg"} and "dades.txt", admeses is ".csv, .png o .svg" and the message names
// ".txt".
QString CausaExtensio(const QString& fitxer, const QStringList& extensions) {
  const QString extensio = QFileInfo(fitxer).suffix();
  QStringList llista;
  for (const QString& e : extensions) llista << QLatin1Char('.') + e;
  // ".png", ".png o .svg", ".csv, .png o .svg".
  const QString admeses = llista.size() == 1
                              ? llista.first()
                              // TRANSLATORS: the extensions a file may have: %1 all but the last (".csv, .png"), %2 the last.
                              : Tq("%1 o %2", llista.mid(0, llista.size() - 1).join(QStringLiteral(", ")), llista.last());
  if (extensio.isEmpty()) return Tq("El nom no té extensió: ha d'acabar en %1.", admeses);
  return Tq("L'extensió .%1 no és la d'aquest fitxer: ha de ser %2.", extensio, admeses);
}

// The default opener is installed here; FixaObridor replaces it.
Exportacions::Exportacions() : processos_(std::make_unique<QObject>()) {
  obridor_ = [this](const QString& fitxer, Fet fet) { ObreAmbEscriptori(fitxer, std::move(fet)); };
}

// Disconnecting keeps the finished and errorOccurred lambdas, whose fet reaches this through Obre,
// from running once the exports are gone.
Exportacions::~Exportacions() {
  // An opener still running tells nobody once the exports are gone.
  for (QProcess* p : processos_->findChildren<QProcess*>()) p->disconnect();
}

// A folder set with FixaCarpeta wins. Otherwise the home folder stands in when the platform gives
// no documents location.
QString Exportacions::Carpeta() const {
  if (!carpeta_.isEmpty()) return carpeta_;
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty()) documents = QDir::homePath();
  return documents + QLatin1Char('/') + kCarpeta;
}

// Even without an error the path is checked again, and anything but a folder or a link to one
// becomes kNotRegularFile.
QString Exportacions::Prepara(int& causa) const {
  const QString carpeta = Carpeta();
  std::error_code ec;
  std::filesystem::create_directories(Cami(carpeta), ec);
  causa = ec.value();
  if (causa == 0 && QuiHiHa(carpeta) != Lloc::Carpeta) causa = common::kNotRegularFile;
  return causa == 0 ? carpeta : QString();
}

void Exportacions::Porta(const QString& text) {
  QClipboard* porta = QGuiApplication::clipboard();
  porta->clear();
  porta->setText(text);
}

void Exportacions::Falla(const QString& fitxer, const QString& causa) const {
  if (avis_) avis_(fitxer, causa);
}

// Success is silent; only a failed open reaches Falla, possibly long after this returns.
void Exportacions::Obre(const QString& fitxer) {
  if (!obridor_) return;
  obridor_(fitxer, [this, fitxer](bool obert, const QString& causa) {
    if (!obert) Falla(fitxer, causa);
  });
}

// findExecutable searches PATH. The file is passed as a single argument with no shell, so its
// characters are never interpreted.
void Exportacions::ObreAmbEscriptori(const QString& fitxer, Fet fet) {
  const QString obridor = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (obridor.isEmpty()) {
    fet(false, CausaObridor(kSenseObridor));
    return;
  }
  auto* proces = new QProcess(processos_.get());
  proces->setProgram(obridor);
  proces->setArguments({fitxer});
  proces->setStandardOutputFile(QProcess::nullDevice());
  proces->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(proces, &QProcess::errorOccurred, proces, [proces, fet](QProcess::ProcessError error) {
    // FailedToStart emits no finished(), so it is reported and the process released here.
    if (error != QProcess::FailedToStart) return;   // the other errors end in finished()
    fet(false, CausaObridor(kSenseObridor));
    proces->deleteLater();
  });
  // A crash is not a normal exit. Otherwise exit code 0 means the file opened, and any other code
  // is mapped by CausaObridor.
  QObject::connect(proces, &QProcess::finished, proces, [proces, fet](int codi, QProcess::ExitStatus estat) {
    if (estat != QProcess::NormalExit) {
      fet(false, Tq("El programa que obre els fitxers s'ha aturat abans d'acabar."));
    } else {
      fet(codi == 0, codi == 0 ? QString() : CausaObridor(codi));
    }
    // deleteLater, because the process is still emitting the signal that called this.
    proces->deleteLater();
  });
  proces->start();
}

// 0 means the file is there, whether copied now or by an earlier call.
int Exportacions::CopiaUnCop(const QString& nom, const QString& carpeta, QString& desti) const {
  desti = carpeta + QLatin1Char('/') + nom;
  // The user's copy is never overwritten, so notes saved in it stay.
  switch (QuiHiHa(desti)) {
    case Lloc::Fitxer: return 0;
    case Lloc::Carpeta:
    case Lloc::AltraCosa: return common::kNotRegularFile;
    case Lloc::Lliure: break;
  }
  QFile origen(RutaDades(QStringLiteral("Arxius_models/") + nom));
  // errno is cleared so a stale value is never taken as the cause; EIO when open sets none.
  errno = 0;
  if (!origen.open(QIODevice::ReadOnly)) return errno != 0 ? errno : EIO;
  const QByteArray bytes = origen.readAll();
  std::string error;
  int causa = 0;
  switch (common::CreateFileNew(Cami(desti), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                error, &causa)) {
    case common::CreateOutcome::Created: return 0;
    // The name appeared between the check above and the creation; a regular file there counts as
    // done.
    case common::CreateOutcome::Exists:   // made meanwhile
      return QuiHiHa(desti) == Lloc::Fitxer ? 0 : common::kNotRegularFile;
    case common::CreateOutcome::Failed: break;
  }
  return causa;
}

// Returns true even on failure, because the table is already on the clipboard.
bool Exportacions::DocumentText(const QString& taula) {
  Porta(taula);
  int causa = 0;
  const QString carpeta = Prepara(causa);
  if (carpeta.isEmpty()) {
    Falla(Carpeta(), CausaFitxer(causa));
    return true;
  }
  QString fitxer;
  if (const int c = CopiaUnCop(QStringLiteral("Dades.txt"), carpeta, fitxer); c != 0) {
    Falla(fitxer, CausaFitxer(c));
    return true;
  }
  Obre(fitxer);
  return true;
}

// Returns false on failure: here the table counts as out only once the workbook is written.
bool Exportacions::GrafiquesExcel(const QString& taula, const std::string& codi) {
  Porta(taula);
  int causa = 0;
  const QString carpeta = Prepara(causa);
  if (carpeta.isEmpty()) {
    Falla(Carpeta(), CausaFitxer(causa));
    return false;
  }
  const QString fitxer = carpeta + QLatin1Char('/') + QString::fromStdString(NomLlibre(codi));
  std::string error;
  if (!EscriuLlibre(QFile::encodeName(fitxer).toStdString(), taula.toStdString(), codi, error, &causa)) {
    Falla(fitxer, CausaFitxer(causa));
    return false;
  }
  Obre(fitxer);
  return true;
}

void Exportacions::Exemple() {
  int causa = 0;
  const QString carpeta = Prepara(causa);
  if (carpeta.isEmpty()) return Falla(Carpeta(), CausaFitxer(causa));
  QString fitxer;
  if (const int c = CopiaUnCop(QStringLiteral("InformExemSarvel.rtf"), carpeta, fitxer); c != 0) {
    return Falla(fitxer, CausaFitxer(c));
  }
  Obre(fitxer);
}

// Opened in place in the data folder, not copied to the export folder.
void Exportacions::Document(const QString& nom) {
  const QString fitxer = RutaDades(QStringLiteral("Arxius_models/") + nom);
  if (!QFile::exists(fitxer)) return Falla(fitxer, CausaFitxer(ENOENT));
  Obre(fitxer);
}

void Exportacions::Fitxa() {
  const QString titol = Tq("Equilibri químic");
  Porta(titol);
  int causa = 0;
  const QString carpeta = Prepara(causa);
  if (carpeta.isEmpty()) return Falla(Carpeta(), CausaFitxer(causa));
  // A new worksheet each time, beside any the pupil has already filled in; a name that is taken
  // by anything at all is passed over.
  const std::string rtf = FitxaRtf(titol.toStdString());
  // Tries "InformFitxa.rtf", then "InformFitxa (2).rtf" up to "(999)". A taken name moves on; any
  // other failure stops at once.
  for (int n = 1; n < 1000; ++n) {
    const QString fitxer = n == 1 ? carpeta + QStringLiteral("/InformFitxa.rtf")
                                  : carpeta + QStringLiteral("/InformFitxa (%1).rtf").arg(n);
    std::string error;
    switch (common::CreateFileNew(Cami(fitxer), rtf, error, &causa)) {
      case common::CreateOutcome::Created: return Obre(fitxer);
      case common::CreateOutcome::Exists: continue;
      case common::CreateOutcome::Failed: return Falla(fitxer, CausaFitxer(causa));
    }
  }
  // Reached only when all 999 names are taken.
  Falla(carpeta + QStringLiteral("/InformFitxa.rtf"), Tq("Ja hi ha massa fitxes amb aquest nom a la carpeta."));
}

}  // namespace sarvel::shell
