#pragma once
// One copy of the simulation per user: the first copy listens on a per-user local socket; a
// second copy asks it to restore, raise and activate its window, and then ends.
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

namespace sarvel::shell {

class InstanciaUnica : public QObject {
  Q_OBJECT
 public:
  explicit InstanciaUnica(const QString& nom);

  // True when another copy answered (it has been asked to come forward).
  bool AvisaLaPrimera();
  // Starts listening; `porta` runs whenever a later copy asks.
  bool Escolta(std::function<void()> porta);

  static QString NomPerUsuari(const QString& programa);

 private:
  QString nom_;
  QLocalServer servidor_;
  std::function<void()> porta_;
};

}  // namespace sarvel::shell
