#pragma once
// One copy of the simulation per user and display: the first copy listens on a local socket in
// the user's own runtime folder, named after the display and the host; a second copy on the same
// display asks it to restore, raise and activate its window, and then ends; a start with a
// prepared run hands its situation (a .sarvel text) over with the request, and the first copy
// opens it. A copy on another display (a thin client of a shared account) has a socket of its own
// and runs on its own.
#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

namespace sarvel::shell {

class InstanciaUnica : public QObject {
  Q_OBJECT
 public:
  // `nom` is the socket's full path; empty when no private folder could be had (then every copy
  // runs on its own).
  explicit InstanciaUnica(const QString& nom);

  enum class Inici {
    Primera,   // this copy runs (listening when it could)
    Avisada,   // another copy holds the socket and has been asked to come forward
  };
  // What a later copy asks for: to come forward and, when `encarrec` is not empty, to open the
  // situation whose .sarvel text it is.
  using Porta = std::function<void(const QByteArray& encarrec)>;
  // The most a request may hand over, bytes: a .sarvel file's limit.
  static constexpr int kEncarrecMaxim = 64 * 1024;

  // Asks a copy already running to come forward (with `encarrec`, if any), or else starts
  // listening; `porta` runs whenever a later copy asks.
  Inici Comenca(std::function<void()> porta);
  Inici Comenca(const QByteArray& encarrec, Porta porta);

  // True when another copy of this user's answered (it has been asked to come forward, and
  // handed `encarrec`); a socket of another user's is handed nothing.
  bool AvisaLaPrimera(const QByteArray& encarrec = {});

  enum class EstatEscolta { Escoltant, Ocupat, Error };
  // Starts listening, on a socket only this user may use (mode 0600, and a peer of another user
  // dropped unread). A socket left behind by a copy that ended without removing it (nobody
  // accepts on it) is taken over; one that still answers, however slowly, is left alone: Ocupat;
  // one another user listens on is neither used nor handed anything: Error, and this copy runs
  // on its own.
  EstatEscolta Escolta(std::function<void()> porta);
  EstatEscolta Escolta(Porta porta);

  // The socket's path for `programa` on this display: <runtime folder>/<programa>-<display>-<host>.
  // `pantalla` is $WAYLAND_DISPLAY, or else $DISPLAY, in its one spelling (common::CanonicalDisplay:
  // ":62", ":62.0", "unix:62" and "localhost:62" are one display); an empty result when there is
  // no private runtime folder.
  static QString NomPerPantalla(const QString& programa);
  static QString NomPerPantalla(const QString& programa, const QString& carpeta, const QString& pantalla,
                                const QString& host);

  bool Escoltant() const { return servidor_.isListening(); }

  // How long a connection may take to send its whole request before it is dropped.
  static constexpr std::chrono::milliseconds kTempsPeticio{2000};
  void FixaTempsPeticio(std::chrono::milliseconds temps) { tempsPeticio_ = temps; }
  // The connections refused, unread, because they came from another user's program.
  int Refusats() const { return refusats_; }

 private:
  // Respon: a copy of this user's answers; Alie: something of another user's holds the name.
  enum class Sonda { Respon, Alie, Abandonat, Absent };
  Sonda Sondeja() const;

  QString nom_;
  QLocalServer servidor_;
  Porta porta_;
  std::chrono::milliseconds tempsPeticio_ = kTempsPeticio;
  int refusats_ = 0;
};

}  // namespace sarvel::shell
