#pragma once
// The "Arxiu" exports: the kinetic table handed to a text document and to a spreadsheet workbook,
// and the two lab-report documents. Every file goes to the user's export folder (Documents /
// "Equilibri químic", created on first use), never to the data folder; the desktop opens it with
// the program associated with its type.
#include <QString>
#include <functional>
#include <string>

namespace sarvel::shell {

class Exportacions {
 public:
  // Opens a file with the desktop; false when nothing could open it.
  using Obridor = std::function<bool(const QString& fitxer)>;

  Exportacions();

  // Tests replace how files are opened and where they go.
  void FixaObridor(Obridor obridor) { obridor_ = std::move(obridor); }
  void FixaCarpeta(const QString& carpeta) { carpeta_ = carpeta; }
  QString Carpeta() const;

  // Each gives false when any step fails; what it put on the clipboard stays there.
  bool DocumentText(const QString& taula);
  bool GrafiquesExcel(const QString& taula, const std::string& codi);
  bool Exemple();
  bool Fitxa();
  // Opens a document of the data folder in place (the teaching documents).
  bool Document(const QString& nom);

 private:
  // The export folder, created when missing; empty when it cannot be.
  QString Prepara() const;
  static void Porta(const QString& text);

  Obridor obridor_;
  QString carpeta_;
};

}  // namespace sarvel::shell
