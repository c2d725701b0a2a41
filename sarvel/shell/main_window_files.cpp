// The main window's files: the help window and the documents, the run's record, and the
// situations saved and opened.
#include <QAbstractTextDocumentLayout>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextObjectInterface>
#include <QVBoxLayout>
#include <cerrno>
#include <filesystem>

#include "common/one_line.h"
#include "common/random_source.h"
#include "common/safe_file.h"
#include "common/text_catalogue.h"
#include "sarvel/session/situation_file.h"
#include "sarvel/shell/data_folder.h"
#include "sarvel/shell/main_window.h"
#include "sarvel/shell/main_window_helpers.h"
#include "sarvel/shell/safe_text_edit.h"
#include "shells/qt_text.h"

namespace sarvel::shell {

using ginys::Q;
using shells::Tq;

namespace {

// The help's pictures: a line "[imatge NAME.png]" of the help's text shows the picture NAME.png of
// the data folder (made by the build from the program itself) across the text's width. Only our
// own files are read, by a name of letters, digits, dots and dashes; nothing else of the text is
// taken as markup.
const QRegularExpression& MarcaImatgeAjuda() {
  static const QRegularExpression marca(QStringLiteral("^\\[imatge\\s+([\\w.-]+\\.png)\\]$"));
  return marca;
}

constexpr int kObjecteImatge = QTextFormat::UserObject + 1;
constexpr int kPropietatImatge = QTextFormat::UserProperty + 1;

// Draws a picture held in its character's format, scaled to the width of the editor's text.
class ImatgeAjuda : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  ImatgeAjuda(QPlainTextEdit* editor) : QObject(editor), editor_(editor) {}

  QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override {
    const QImage imatge = format.property(kPropietatImatge).value<QImage>();
    if (imatge.isNull()) return {};
    const double ample = std::max(16.0, editor_->viewport()->width() - 2 * editor_->document()->documentMargin() - 4);
    return {ample, ample * imatge.height() / imatge.width()};
  }
  void drawObject(QPainter* p, const QRectF& lloc, QTextDocument*, int, const QTextFormat& format) override {
    p->save();
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    p->drawImage(lloc, format.property(kPropietatImatge).value<QImage>());
    p->restore();
  }

 private:
  QPlainTextEdit* editor_;
};

// The help's text into `editor`, each picture's line as its picture (or left empty where the
// data folder does not hold it).
void EscriuAjuda(QPlainTextEdit* editor, const QString& text) {
  editor->document()->documentLayout()->registerHandler(kObjecteImatge, new ImatgeAjuda(editor));
  editor->clear();
  QTextCursor c(editor->document());
  const QStringList linies = text.split(QLatin1Char('\n'));
  for (qsizetype k = 0; k < linies.size(); ++k) {
    if (k > 0) c.insertBlock();
    const QRegularExpressionMatch m = MarcaImatgeAjuda().match(linies[k]);
    if (!m.hasMatch()) {
      c.insertText(linies[k]);
      continue;
    }
    const QImage imatge(RutaDades(QStringLiteral("Arxius_models/") + m.captured(1)));
    if (imatge.isNull()) continue;
    QTextCharFormat format;
    format.setObjectType(kObjecteImatge);
    format.setProperty(kPropietatImatge, imatge);
    c.insertText(QString(QChar::ObjectReplacementCharacter), format);
  }
  editor->moveCursor(QTextCursor::Start);
}

}  // namespace

void FinestraSarvel::ObreDocument(const QString& nom) { exportacions_.Document(nom); }

// The help window beside the simulation; it does not block the main window, and choosing it
// again only brings it forward. Its text is read, never edited.
void FinestraSarvel::Ajuda() {
  if (frmAjuda_) {
    frmAjuda_->raise();
    frmAjuda_->activateWindow();
    return;
  }
  const double s = sim_->Escala();
  auto* finestra = new QWidget(nullptr, Qt::Window);
  finestra->setAttribute(Qt::WA_DeleteOnClose);
  finestra->setWindowTitle(Tq("Ajuda"));
  finestra->setGeometry(LlocAjuda());
  auto* text = new EditorTextSegur(finestra);
  text->setObjectName(QStringLiteral("txtAjuda"));
  text->setReadOnly(true);
  QFile fitxer(QStringLiteral(":/Ajuda.txt"));
  if (fitxer.open(QIODevice::ReadOnly)) {
    EscriuAjuda(text, QString::fromStdString(
                          common::TextDocument(fitxer.readAll().toStdString(), common::FormaDocument::PerBlocs)));
  }
  QPalette pal = text->palette();
  pal.setColor(QPalette::Base, QColor(250, 235, 255));
  text->setPalette(pal);
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(10 * s * vista_);
  text->setFont(f);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The window's geometry is its inside already (no frame or title bar to take off): the text
  // fills it.
  auto* capa = new QVBoxLayout(finestra);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->addWidget(text);
  frmAjuda_ = finestra;
  finestra->show();
}

// "Desar el registre (CSV)…": the run so far, to a file the user chooses, written whole.
void FinestraSarvel::DesaRegistre() {
  const QString carpeta = exportacions_.Carpeta();
  QDir().mkpath(carpeta);
  // First the form a spreadsheet set up for Catalan reads as numbers (decimal comma, fields
  // separated by ';'), then the one other programs and spreadsheets set up for English read; each
  // names who reads it, so the choice does not ask the user to know a CSV dialect.
  const FitxerTriat triat =
      triaFitxer_(carpeta + QStringLiteral("/Registre.csv"),
                  {Tq("Full de càlcul en català (LibreOffice, Excel): coma decimal (*.csv)"),
                   Tq("Programes i fulls de càlcul en anglès: punt decimal (*.csv)")});
  const QString& fitxer = triat.fitxer;
  if (fitxer.isEmpty()) return;
  const auto format = triat.tipus == 1 ? RegistreRun::FormatCsv::Punt : RegistreRun::FormatCsv::Coma;
  std::string error;
  int causa = 0;
  if (!common::WriteFileReplacing(std::filesystem::path(QFile::encodeName(fitxer).toStdString()),
                                  sim_->Registre().Csv(format), error, 0666, &causa)) {
    if (avis_) avis_(fitxer, CausaFitxer(causa));
    return;
  }
  // The record holds every count the table does, and more.
  taulaExportada_ = sim_->TextExportacio();
}

QString FinestraSarvel::TitolDesar(const QString& proposat) {
  const QString extensio = QFileInfo(proposat).suffix().toLower();
  if (extensio == QLatin1String("csv")) return Tq("Desar el registre");
  if (extensio == QLatin1String("sarvel")) return Tq("Desar la situació");
  return Tq("Desar la gràfica");
}

// ---- Prepared runs ---------------------------------------------------------------------------

bool FinestraSarvel::ObreSituacio(const Situacio& situacio) {
  if (!ValidaSituacio(situacio).empty()) return false;
  // The run's random source is salted with the lesson's seed before the run starts, and the start
  // reseeds it from that salt and the clock: the same lesson makes the same run after a hand-over
  // or "Obrir una situació…" as at a fresh start with it.
  if (situacio.llavor) *rnd_ = common::RandomSource(*situacio.llavor);
  if (!sim_->Inicia(situacio).empty()) return false;
  Sincronitza();
  return true;
}

// "Desar la situació…": the present run as a small text file that "Obrir una situació…", the
// command line or a double click on it opens again.
void FinestraSarvel::DesaSituacio() {
  const Situacio situacio = SituacioActual(*sim_);
  if (situacio.reaccio.empty()) {
    if (missatge_) {
      missatge_(Tq("Encara no hi ha cap reacció en marxa per desar: trieu una reacció i valideu-ne la composició."));
    }
    return;
  }
  const QString carpeta = exportacions_.Carpeta();
  QDir().mkpath(carpeta);
  QString fitxer =
      triaFitxer_(carpeta + QStringLiteral("/Situacio.sarvel"), {Tq("Situació de Sarvel (*.sarvel)")}).fitxer;
  if (fitxer.isEmpty()) return;
  if (QFileInfo(fitxer).suffix().isEmpty()) fitxer += QStringLiteral(".sarvel");
  if (QFileInfo(fitxer).suffix().compare(QLatin1String("sarvel"), Qt::CaseInsensitive) != 0) {
    if (avis_) avis_(fitxer, CausaExtensio(fitxer, {QStringLiteral("sarvel")}));
    return;
  }
  std::string error;
  int causa = 0;
  if (!common::WriteFileReplacing(std::filesystem::path(QFile::encodeName(fitxer).toStdString()),
                                  EscriuSituacio(situacio), error, 0666, &causa)) {
    if (avis_) avis_(fitxer, CausaFitxer(causa));
  }
}

void FinestraSarvel::ObreSituacioTriada() {
  // The folder must exist, or the dialog takes its name for a file's.
  const QString carpeta = exportacions_.Carpeta();
  QDir().mkpath(carpeta);
  const QString fitxer = triaObrir_ ? triaObrir_(carpeta) : QString();
  if (!fitxer.isEmpty()) ObreFitxerSituacio(fitxer);
}

bool FinestraSarvel::ObreFitxerSituacio(const QString& fitxer) {
  return ObreFitxerSituacio(std::filesystem::path(QFile::encodeName(fitxer).toStdString()));
}

// The file is taken in as on the command line: the same reading, the same rule for its name.
bool FinestraSarvel::ObreFitxerSituacio(const std::filesystem::path& fitxer) {
  auto diu = [&](const QString& causa) {
    if (missatge_) {
      // TRANSLATORS: %1 is the file's name, %2 why it could not be opened.
      missatge_(Tq("No s'ha pogut obrir la situació\n%1\n%2", NomVisible(fitxer), causa));
    }
    return false;
  };
  const FitxerSituacio f = LlegeixFitxerSituacio(fitxer);
  if (f.causa != 0) return diu(Q(common::CatalanReadCause(f.causa)));
  if (!f.nomDeSituacio) {
    return diu(CausaExtensio(QFile::decodeName(QByteArray::fromStdString(fitxer.native())), {QStringLiteral("sarvel")}));
  }
  if (!f.situacio) return diu(Q(common::OneLine(f.error)));
  if (!ObreSituacio(*f.situacio)) return diu(Tq("La situació no es pot aplicar."));
  return true;
}

}  // namespace sarvel::shell

#include "main_window_files.moc"
