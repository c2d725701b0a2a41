#pragma once
// The "Arxiu" exports: the kinetic table handed to a text document and to a spreadsheet workbook,
// and the two lab-report documents. Every file goes to the user's export folder (Documents /
// "Equilibri químic", created on first use), never to the data folder; the desktop opens it with
// the program associated with its type.
//
// Files are written without ever following a link planted in their place: a name that is taken
// by anything but a regular file is refused, and new files get the user's default mode.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

class QObject;

namespace sarvel::shell {

// The message of a failed export or document: "El procés requerit ha fallat", on a second line
// the file concerned (when there is one), so it can be opened by hand, and on a third why (when
// it is known).
QString TextFallada(const QString& fitxer, const QString& causa = {});

// Why the desktop's opener did not open a file, from its exit status (xdg-open's: 2 the file is
// missing, 3 no program for its kind, 4 the program failed); kSenseObridor when there is no
// opener or it could not be started.
inline constexpr int kSenseObridor = -1;
QString CausaObridor(int estat);

// Why a file could not be written or read: an errno value or common::kNotRegularFile, in Catalan.
QString CausaFitxer(int causa);

// Why a write to `fitxer` has failed, found afterwards from what is there: its folder missing or
// not a folder, the name taken by something other than a regular file, a folder the user may
// not write in, a full disk; EIO when none of these shows.
int CausaEscriptura(const QString& fitxer);

// A name whose extension is none of `extensions` (without the dot, e.g. "png"): why it is refused.
QString CausaExtensio(const QString& fitxer, const QStringList& extensions);

class Exportacions {
 public:
  // The outcome of opening a file: whether it opened, and otherwise why (empty when unknown).
  using Fet = std::function<void(bool obert, const QString& causa)>;
  // Opens a file with the desktop; `fet(false, causa)` when it could not be opened, maybe later
  // (the opener's outcome is known only when it ends).
  using Obridor = std::function<void(const QString& fitxer, Fet fet)>;
  // How a failure is told: the file concerned (empty when there is none) and why.
  using Avis = std::function<void(const QString& fitxer, const QString& causa)>;

  Exportacions();
  ~Exportacions();
  Exportacions(const Exportacions&) = delete;
  Exportacions& operator=(const Exportacions&) = delete;

  // Tests replace how files are opened and where they go.
  void FixaObridor(Obridor obridor) { obridor_ = std::move(obridor); }
  void FixaAvis(Avis avis) { avis_ = std::move(avis); }
  void FixaCarpeta(const QString& carpeta) { carpeta_ = carpeta; }
  QString Carpeta() const;

  // Each writes its file first and then has it opened; any failure is told through the Avis.
  // What it put on the clipboard stays there. True when the table is out of the program: on the
  // clipboard (the text document), written (the workbook).
  bool DocumentText(const QString& taula);
  bool GrafiquesExcel(const QString& taula, const std::string& codi);
  void Exemple();
  void Fitxa();
  // Opens a document of the data folder in place (the teaching documents).
  void Document(const QString& nom);

  // The desktop's opener (xdg-open), started without a shell; its exit status is its outcome,
  // and a missing opener is a failure.
  void ObreAmbEscriptori(const QString& fitxer, Fet fet);

 private:
  // The export folder, created when missing; empty when it cannot be, with the cause (an errno
  // value) in `causa`.
  QString Prepara(int& causa) const;
  static void Porta(const QString& text);
  void Obre(const QString& fitxer);
  void Falla(const QString& fitxer, const QString& causa) const;
  // A delivered file of the data folder copied into the export folder once; the cause (an errno
  // value or common::kNotRegularFile) when it cannot be, 0 when it is there.
  int CopiaUnCop(const QString& nom, const QString& carpeta, QString& desti) const;

  Obridor obridor_;
  Avis avis_;
  QString carpeta_;
  // The parent of the openers still running; they are let go silently when the exports end.
  std::unique_ptr<QObject> processos_;
};

}  // namespace sarvel::shell
