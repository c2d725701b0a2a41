// The one-copy socket: nobody but the user can reach it or be reached through it, and a request
// that never ends is dropped.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstring>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include "sarvel/shell/single_instance.h"
#include "support/event_loop.h"

namespace sarvel::shell {
namespace {

using namespace std::chrono_literals;

using testloop::RunUntil;

class SingleInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(carpeta_.isValid());
    nom_ = carpeta_.filePath(QStringLiteral("sarvel-_0-aula"));
  }
  QTemporaryDir carpeta_;
  QString nom_;
};

TEST_F(SingleInstance, TheSocketIsTheUsersAloneWhateverTheUmask) {
  for (const mode_t umask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
    const mode_t abans = ::umask(umask);
    InstanciaUnica primera(nom_);
    const auto estat = primera.Escolta([] {});
    ::umask(abans);
    ASSERT_EQ(estat, InstanciaUnica::EstatEscolta::Escoltant);
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(nom_).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u) << "umask " << umask;
  }
}

// A request cut short is dropped after the time allowed, and the socket serves the next one.
TEST_F(SingleInstance, APartialRequestIsDroppedAfterItsTime) {
  InstanciaUnica primera(nom_);
  primera.FixaTempsPeticio(30ms);
  int avisos = 0;
  ASSERT_EQ(primera.Escolta([&avisos] { ++avisos; }), InstanciaUnica::EstatEscolta::Escoltant);
  for (const QByteArray& tros : {QByteArray(), QByteArrayLiteral("endav"), QByteArrayLiteral("endavant 40\nreaccio=")}) {
    QLocalSocket socol;
    socol.connectToServer(nom_);
    ASSERT_TRUE(socol.waitForConnected(1000));
    socol.write(tros);
    socol.flush();
    EXPECT_TRUE(RunUntil([&socol] { return socol.state() == QLocalSocket::UnconnectedState; })) << tros.constData();
  }
  EXPECT_EQ(avisos, 0);
  InstanciaUnica segona(nom_);
  EXPECT_TRUE(segona.AvisaLaPrimera());
  EXPECT_TRUE(RunUntil([&avisos] { return avisos == 1; }));
}

// A program of another user's that reaches the socket (set up here in the open, as a careless
// runtime folder would leave it) is dropped before anything it sends is read.
TEST_F(SingleInstance, APeerOfAnotherUserIsRefusedUnread) {
  if (::geteuid() != 0) GTEST_SKIP() << "switching to another user needs root";
  const passwd* ningu = ::getpwnam("nobody");
  if (ningu == nullptr) GTEST_SKIP() << "no user \"nobody\" to switch to";
  InstanciaUnica primera(nom_);
  int avisos = 0;
  ASSERT_EQ(primera.Escolta([&avisos] { ++avisos; }), InstanciaUnica::EstatEscolta::Escoltant);
  const QByteArray cami = QFile::encodeName(nom_);
  ASSERT_EQ(::chmod(QFile::encodeName(carpeta_.path()).constData(), 0755), 0);
  ASSERT_EQ(::chmod(cami.constData(), 0666), 0);
  const uid_t uid = ningu->pw_uid;
  const gid_t gid = ningu->pw_gid;
  const pid_t fill = ::fork();
  ASSERT_GE(fill, 0);
  if (fill == 0) {
    // Only async-signal-safe calls here: the child connects as the other user, asks, and ends.
    if (::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adreca {};
    adreca.sun_family = AF_UNIX;
    std::memcpy(adreca.sun_path, cami.constData(), static_cast<std::size_t>(cami.size()));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&adreca), sizeof adreca) != 0) ::_exit(4);
    const char peticio[] = "endavant\n";
    if (::write(fd, peticio, sizeof peticio - 1) != static_cast<ssize_t>(sizeof peticio - 1)) ::_exit(5);
    ::_exit(0);
  }
  int estat = 0;
  ASSERT_EQ(::waitpid(fill, &estat, 0), fill);
  ASSERT_TRUE(WIFEXITED(estat));
  if (WEXITSTATUS(estat) == 4) GTEST_SKIP() << "the other user cannot reach the temporary folder";
  ASSERT_EQ(WEXITSTATUS(estat), 0);
  EXPECT_TRUE(RunUntil([&primera] { return primera.Refusats() == 1; }));
  // The user's own request, after it, is served; the other user's never was.
  InstanciaUnica segona(nom_);
  EXPECT_TRUE(segona.AvisaLaPrimera());
  EXPECT_TRUE(RunUntil([&avisos] { return avisos == 1; }));
  EXPECT_EQ(avisos, 1);
}

// A socket another user set up first under the name is handed nothing: this copy runs on its own.
TEST_F(SingleInstance, ASocketOfAnotherUserIsHandedNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "switching to another user needs root";
  const passwd* ningu = ::getpwnam("nobody");
  if (ningu == nullptr) GTEST_SKIP() << "no user \"nobody\" to switch to";
  const QByteArray cami = QFile::encodeName(nom_);
  ASSERT_EQ(::chmod(QFile::encodeName(carpeta_.path()).constData(), 0777), 0);
  int tub[2];
  ASSERT_EQ(::pipe(tub), 0);
  const pid_t fill = ::fork();
  ASSERT_GE(fill, 0);
  if (fill == 0) {
    // The other user listens and reports the first bytes it is sent, or nothing.
    ::close(tub[0]);
    if (::setgid(ningu->pw_gid) != 0 || ::setuid(ningu->pw_uid) != 0) ::_exit(3);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adreca {};
    adreca.sun_family = AF_UNIX;
    std::memcpy(adreca.sun_path, cami.constData(), static_cast<std::size_t>(cami.size()));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&adreca), sizeof adreca) != 0 || ::listen(fd, 8) != 0) ::_exit(4);
    if (::write(tub[1], "L", 1) != 1) ::_exit(5);
    for (;;) {
      const int c = ::accept(fd, nullptr, nullptr);
      if (c < 0) ::_exit(6);
      char rebut[16];
      const ssize_t n = ::read(c, rebut, sizeof rebut);
      if (n > 0 && ::write(tub[1], rebut, static_cast<std::size_t>(n)) != n) ::_exit(7);
      ::close(c);
    }
  }
  ::close(tub[1]);
  char llest = 0;
  ASSERT_EQ(::read(tub[0], &llest, 1), 1);
  InstanciaUnica copia(nom_);
  EXPECT_EQ(copia.Comenca(QByteArrayLiteral("reaccio=N2O4\n"), [](const QByteArray&) {}), InstanciaUnica::Inici::Primera);
  ::kill(fill, SIGKILL);
  ::waitpid(fill, nullptr, 0);
  char rebut[64];
  EXPECT_EQ(::read(tub[0], rebut, sizeof rebut), 0) << "the other user's socket was sent something";
  ::close(tub[0]);
}

}  // namespace
}  // namespace sarvel::shell
