#include "sarvel/shell/single_instance.h"

#include <QFile>
#include <QLocalSocket>
#include <QSysInfo>
#include <QTimer>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "common/display_name.h"
#include "common/runtime_folder.h"

namespace sarvel::shell {

namespace {
constexpr int kEsperaMs = 500;
// A request is the line "endavant", or "endavant N" followed by the N bytes of a situation's text.
const QByteArray kPeticio = QByteArrayLiteral("endavant");
// The request's first line is never longer than this, bytes.
constexpr int kLiniaMaxima = 32;
// A local socket's path must fit in 108 bytes; the parts named after the display and the host
// are kept short enough for any runtime folder in use.
constexpr int kMaxPart = 32;

// Whether the process at the other end of `socol` runs as this user: the kernel's record of who
// connected (or who listens), which nobody can forge.
bool DelMateixUsuari(const QLocalSocket& socol) {
  ucred qui {};
  socklen_t mida = sizeof qui;
  const auto fd = static_cast<int>(socol.socketDescriptor());
  return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &qui, &mida) == 0 && mida == sizeof qui &&
         qui.uid == ::geteuid();
}

// A display or host name as a file-name part: letters, digits, '.', '-' and '_' only.
QString Part(const QString& text) {
  QString part;
  for (const QChar c : text.left(kMaxPart)) {
    const bool bo = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                    (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('-');
    part += bo ? c : QLatin1Char('_');
  }
  return part;
}
}  // namespace

InstanciaUnica::InstanciaUnica(const QString& nom) : nom_(nom) {}

QString InstanciaUnica::NomPerPantalla(const QString& programa, const QString& carpeta, const QString& pantalla,
                                       const QString& host) {
  if (carpeta.isEmpty()) return {};
  // ":62", ":62.0" and "unix:62" are one screen and must find one socket.
  const QString canonica =
      QString::fromStdString(common::CanonicalDisplay(pantalla.toStdString(), host.toStdString()));
  return carpeta + QLatin1Char('/') + programa + QLatin1Char('-') + Part(canonica) + QLatin1Char('-') + Part(host);
}

QString InstanciaUnica::NomPerPantalla(const QString& programa) {
  QString pantalla = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (pantalla.isEmpty()) pantalla = qEnvironmentVariable("DISPLAY");
  const std::filesystem::path carpeta = common::UserRuntimeFolder();
  return NomPerPantalla(programa, QString::fromStdString(carpeta.string()), pantalla, QSysInfo::machineHostName());
}

InstanciaUnica::Inici InstanciaUnica::Comenca(std::function<void()> porta) {
  return Comenca({}, [porta = std::move(porta)](const QByteArray&) {
    if (porta) porta();
  });
}

InstanciaUnica::Inici InstanciaUnica::Comenca(const QByteArray& encarrec, Porta porta) {
  if (nom_.isEmpty()) return Inici::Primera;
  if (AvisaLaPrimera(encarrec)) return Inici::Avisada;
  switch (Escolta(std::move(porta))) {
    case EstatEscolta::Escoltant:
    case EstatEscolta::Error: return Inici::Primera;
    case EstatEscolta::Ocupat: break;
  }
  // Another copy took the name meanwhile, or is slow to answer: it is the one that runs.
  AvisaLaPrimera(encarrec);
  return Inici::Avisada;
}

bool InstanciaUnica::AvisaLaPrimera(const QByteArray& encarrec) {
  if (nom_.isEmpty()) return false;
  QLocalSocket socol;
  socol.connectToServer(nom_);
  if (!socol.waitForConnected(kEsperaMs)) return false;
  // A socket someone else set up under the name is handed nothing.
  if (!DelMateixUsuari(socol)) {
    socol.abort();
    return false;
  }
  QByteArray peticio = kPeticio;
  if (!encarrec.isEmpty() && encarrec.size() <= kEncarrecMaxim) {
    peticio += ' ' + QByteArray::number(encarrec.size()) + '\n' + encarrec;
  } else {
    peticio += '\n';
  }
  socol.write(peticio);
  while (socol.bytesToWrite() > 0 && socol.waitForBytesWritten(kEsperaMs)) {
  }
  socol.disconnectFromServer();
  if (socol.state() != QLocalSocket::UnconnectedState) socol.waitForDisconnected(kEsperaMs);
  return true;
}

InstanciaUnica::Sonda InstanciaUnica::Sondeja() const {
  QLocalSocket socol;
  socol.connectToServer(nom_);
  if (socol.waitForConnected(kEsperaMs)) {
    const bool nostre = DelMateixUsuari(socol);
    socol.abort();
    return nostre ? Sonda::Respon : Sonda::Alie;
  }
  switch (socol.error()) {
    case QLocalSocket::ConnectionRefusedError: return Sonda::Abandonat;
    case QLocalSocket::ServerNotFoundError: return Sonda::Absent;
    default: return Sonda::Respon;   // there, but slow or busy
  }
}

InstanciaUnica::EstatEscolta InstanciaUnica::Escolta(std::function<void()> porta) {
  return Escolta(Porta([porta = std::move(porta)](const QByteArray&) {
    if (porta) porta();
  }));
}

InstanciaUnica::EstatEscolta InstanciaUnica::Escolta(Porta porta) {
  if (nom_.isEmpty()) return EstatEscolta::Error;
  porta_ = std::move(porta);
  // No socket options: with them the toolkit binds elsewhere and renames the socket into place,
  // which would replace a running copy's socket instead of failing. The folder is the user's own
  // (mode 0700); the socket is made 0600 as well, whatever the umask, and every peer's user is
  // checked besides.
  servidor_.setSocketOptions(QLocalServer::NoOptions);
  const auto escolta = [this] {
    const mode_t abans = ::umask(0077);
    const bool fet = servidor_.listen(nom_);
    ::umask(abans);
    if (fet) ::chmod(QFile::encodeName(servidor_.fullServerName()).constData(), 0600);
    return fet;
  };
  if (!escolta()) {
    if (servidor_.serverError() != QAbstractSocket::AddressInUseError) return EstatEscolta::Error;
    switch (Sondeja()) {
      case Sonda::Respon: return EstatEscolta::Ocupat;
      case Sonda::Alie: return EstatEscolta::Error;
      case Sonda::Abandonat: QLocalServer::removeServer(nom_); break;
      case Sonda::Absent: break;
    }
    if (!escolta()) {
      return servidor_.serverError() == QAbstractSocket::AddressInUseError ? EstatEscolta::Ocupat : EstatEscolta::Error;
    }
  }
  connect(&servidor_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = servidor_.nextPendingConnection()) {
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      // Another user's program is not even read.
      if (!DelMateixUsuari(*s)) {
        ++refusats_;
        s->abort();
        s->deleteLater();
        continue;
      }
      // A request may come in pieces: it is gathered until it is whole, then answered once; a
      // malformed or oversized one is dropped, and so is one not whole within the time allowed.
      QTimer::singleShot(tempsPeticio_, s, [s] { s->abort(); });
      auto rebut = std::make_shared<QByteArray>();
      auto acabat = std::make_shared<bool>(false);
      connect(s, &QLocalSocket::readyRead, this, [this, s, rebut, acabat] {
        if (*acabat) {
          s->readAll();
          return;
        }
        *rebut += s->readAll();
        const auto tanca = [s, acabat] {
          *acabat = true;
          s->disconnectFromServer();
        };
        const qsizetype salt = rebut->indexOf('\n');
        if (salt < 0) {
          if (rebut->size() > kLiniaMaxima) tanca();
          return;
        }
        const QByteArray linia = rebut->left(salt);
        if (linia == kPeticio) {
          tanca();
          if (porta_) porta_({});
          return;
        }
        const QByteArray mida = linia.mid(kPeticio.size() + 1);
        bool bo = linia.startsWith(kPeticio + ' ') && !mida.isEmpty() && salt <= kLiniaMaxima;
        for (const char c : mida) bo = bo && c >= '0' && c <= '9';
        const int n = bo ? mida.toInt(&bo) : 0;
        if (!bo || n < 1 || n > kEncarrecMaxim) {
          tanca();
          return;
        }
        if (rebut->size() - salt - 1 < n) return;
        const QByteArray encarrec = rebut->mid(salt + 1, n);
        tanca();
        if (porta_) porta_(encarrec);
      });
    }
  });
  return EstatEscolta::Escoltant;
}

}  // namespace sarvel::shell
