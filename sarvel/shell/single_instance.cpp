#include "sarvel/shell/single_instance.h"

#include <QLocalSocket>
#include <unistd.h>

namespace sarvel::shell {

namespace {
constexpr int kEsperaMs = 500;
const QByteArray kMissatge = QByteArrayLiteral("endavant\n");
}  // namespace

InstanciaUnica::InstanciaUnica(const QString& nom) : nom_(nom) {}

QString InstanciaUnica::NomPerUsuari(const QString& programa) {
  return programa + QLatin1Char('-') + QString::number(getuid());
}

bool InstanciaUnica::AvisaLaPrimera() {
  QLocalSocket socol;
  socol.connectToServer(nom_);
  if (!socol.waitForConnected(kEsperaMs)) return false;
  socol.write(kMissatge);
  socol.waitForBytesWritten(kEsperaMs);
  socol.disconnectFromServer();
  return true;
}

bool InstanciaUnica::Escolta(std::function<void()> porta) {
  porta_ = std::move(porta);
  servidor_.setSocketOptions(QLocalServer::UserAccessOption);
  // A socket left by a copy that crashed answers nobody: take its name over.
  if (!servidor_.listen(nom_)) {
    QLocalServer::removeServer(nom_);
    if (!servidor_.listen(nom_)) return false;
  }
  connect(&servidor_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = servidor_.nextPendingConnection()) {
      connect(s, &QLocalSocket::readyRead, this, [this, s] {
        if (s->readAll().startsWith(kMissatge.left(8)) && porta_) porta_();
        s->disconnectFromServer();
      });
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    }
  });
  return true;
}

}  // namespace sarvel::shell
