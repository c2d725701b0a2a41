#pragma once
// The "Arxiu" exports: the kinetic table handed to a text document and to a spreadsheet workbook,
// and the two lab-report documents. Every file goes to the user's export folder (Documents /
// "Equilibri químic", created on first use), never to the data folder; the desktop opens it with
// the program associated with its type.
//
// Files are written without ever following a link planted in their place: a name that is taken
// by anything but a regular file is refused, and new files get the user's default mode.
#include <QString>
#include <functional>
#include <memory>
#include <string>

class QObject;

namespace sarvel::shell {

// The message of a failed export or document: "El procés requerit ha fallat", and on a second
// line the file concerned (when there is one), so it can be opened by hand.
QString TextFallada(const QString& fitxer);

class Exportacions {
 public:
  // Opens a file with the desktop; `fet(false)` when it could not be opened, maybe later (the
  // opener's outcome is known only when it ends).
  using Obridor = std::function<void(const QString& fitxer, std::function<void(bool obert)> fet)>;
  // How a failure is told: the file concerned, empty when there is none.
  using Avis = std::function<void(const QString& fitxer)>;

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
  // What it put on the clipboard stays there.
  void DocumentText(const QString& taula);
  void GrafiquesExcel(const QString& taula, const std::string& codi);
  void Exemple();
  void Fitxa();
  // Opens a document of the data folder in place (the teaching documents).
  void Document(const QString& nom);

  // The desktop's opener (xdg-open), started without a shell; its exit status is its outcome,
  // and a missing opener is a failure.
  void ObreAmbEscriptori(const QString& fitxer, std::function<void(bool obert)> fet);

 private:
  // The export folder, created when missing; empty when it cannot be.
  QString Prepara() const;
  static void Porta(const QString& text);
  void Obre(const QString& fitxer);
  void Falla(const QString& fitxer) const;
  // A delivered file of the data folder copied into the export folder once; false when it
  // cannot be (or the name is taken by something that is not a regular file).
  bool CopiaUnCop(const QString& nom, const QString& carpeta, QString& desti) const;

  Obridor obridor_;
  Avis avis_;
  QString carpeta_;
  // The parent of the openers still running; they are let go silently when the exports end.
  std::unique_ptr<QObject> processos_;
};

}  // namespace sarvel::shell
