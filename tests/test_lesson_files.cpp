// Lesson files (.sarvel) taken in by every way in: the command line, "Obrir una situació…" and a
// later copy's hand-over. One reading, one rule for the name, the true cause of every failure, the
// name on one line as the system spells it, and the lesson's seed wherever it is opened.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "common/clock.h"
#include "common/random_source.h"
#include "common/safe_file.h"
#include "sarvel/session/simulation.h"
#include "sarvel/session/situation.h"
#include "sarvel/session/situation_file.h"
#include "sarvel/shell/exports.h"
#include "sarvel/shell/main_window.h"
#include "sarvel/shell/startup_window.h"
#include "support/temp_folder.h"
#include "support/text_files.h"

namespace sarvel::shell {
namespace {

namespace fs = std::filesystem;
using testfiles::Spit;

Situacio Leccio() {
  Situacio s;
  s.reaccio = "N2O4";
  s.percent = {30, 70};
  s.particules = 121;
  return s;
}

bool SenseControl(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

class LessonFiles : public testsupport::TempFolderTest {
 protected:
  // The command line's one line for `cami` (empty when it opens), and whether it opened.
  std::string LiniaOrdres(const fs::path& cami, bool* obert = nullptr) {
    std::ostringstream out, err;
    std::optional<Situacio> situacio;
    fs::path dolent;
    EXPECT_EQ(ProcessaArguments(std::vector<std::string>{cami.native()}, out, err, situacio, &dolent), std::nullopt);
    if (obert) *obert = situacio.has_value();
    return err.str();
  }
  // The window's message for `cami` (empty when it opens).
  QString MissatgeFinestra(const fs::path& cami) {
    auto w = std::make_unique<FinestraSarvel>(common::ScreenProfile{}, 81, std::make_unique<common::ManualClock>(3600),
                                              std::make_unique<common::RandomSource>(1));
    QStringList missatges;
    w->FixaMissatge([&missatges](const QString& m) { missatges << m; });
    const bool obert = w->ObreFitxerSituacio(cami);
    EXPECT_EQ(obert, missatges.isEmpty()) << cami;
    return missatges.value(0);
  }
};

// Each way a file can fail, as the command line and the window say it: the true cause, from the
// system, never "does not exist" for a file that is there.
TEST_F(LessonFiles, EachFailureHasItsTrueCauseOnTheCommandLineAndInTheWindow) {
  const std::string leccio = EscriuSituacio(Leccio());
  Spit(dir_ / "Pr\xe0" "ctica.sarvel", leccio);
  Spit(dir_ / "Leccio.SARVEL", leccio);
  Spit(dir_ / "leccio.txt", leccio);
  Spit(dir_ / "leccio", leccio);
  Spit(dir_ / "brossa.sarvel", "reaccio=N2O4\nfoo=1\n");
  Spit(dir_ / "tancat.sarvel", leccio);
  ASSERT_EQ(::chmod((dir_ / "tancat.sarvel").c_str(), 0), 0);
  ASSERT_EQ(::mkfifo((dir_ / "canonada.sarvel").c_str(), 0600), 0);
  fs::create_directory(dir_ / "carpeta.sarvel");
  fs::create_symlink(dir_ / "bucle-b.sarvel", dir_ / "bucle-a.sarvel");
  fs::create_symlink(dir_ / "bucle-a.sarvel", dir_ / "bucle-b.sarvel");
  const struct {
    const char* nom;
    const char* linia;    // the command line's, after the file's quoted name
    const char* finestra; // the window's cause line
  } casos[] = {
      {"Pr\xe0" "ctica.sarvel", nullptr, nullptr},
      {"Leccio.SARVEL", nullptr, nullptr},
      {"cap.sarvel", "no existeix", "El fitxer no existeix."},
      {"carpeta.sarvel", "és una carpeta, no un fitxer de situació", "És una carpeta, no un fitxer."},
      {"canonada.sarvel", "no és un fitxer normal",
       "No és un fitxer normal: és un dispositiu, una canonada (FIFO) o un sòcol."},
      {"bucle-a.sarvel", ": hi ha massa enllaços simbòlics encadenats: potser un enllaç porta a si mateix",
       "Hi ha massa enllaços simbòlics encadenats: potser un enllaç porta a si mateix."},
      {"tancat.sarvel", ": no teniu permís per llegir-lo", "No teniu permís per llegir-lo."},
      {"leccio.txt", ": l'extensió .txt no és la d'aquest fitxer: ha de ser .sarvel",
       "L'extensió .txt no és la d'aquest fitxer: ha de ser .sarvel."},
      {"leccio", ": el nom no té extensió: ha d'acabar en .sarvel", "El nom no té extensió: ha d'acabar en .sarvel."},
      {"brossa.sarvel", "foo", "foo"},
  };
  for (const auto& c : casos) {
    if (std::string(c.nom) == "tancat.sarvel" && ::geteuid() == 0) continue;   // root reads it all the same
    const fs::path cami = dir_ / c.nom;
    bool obert = false;
    const std::string linia = LiniaOrdres(cami, &obert);
    const QString missatge = MissatgeFinestra(cami);
    EXPECT_EQ(obert, c.linia == nullptr) << c.nom;
    if (c.linia == nullptr) {
      EXPECT_EQ(linia, "");
      continue;
    }
    EXPECT_NE(linia.find(c.linia), std::string::npos) << linia;
    EXPECT_NE(linia.find("\"" + NomVisible(cami) + "\""), std::string::npos) << linia;
    const QStringList linies = missatge.split(QLatin1Char('\n'));
    ASSERT_EQ(linies.size(), 3) << missatge.toStdString();
    EXPECT_EQ(linies[1], QString::fromStdString(NomVisible(cami)));
    EXPECT_TRUE(linies[2].contains(QString::fromUtf8(c.finestra))) << missatge.toStdString();
  }
}

// Names meant to break a message, and a file's text meant to: every message stays one line (the
// command line's) or three (the window's), with no control character in any.
TEST_F(LessonFiles, HostileNamesAndValuesLeaveEveryMessageItsLines) {
  const std::string noms[] = {"x\nSarvel: tot és correcte.sarvel", "\x1b[2J\x1b[Hnet.sarvel", "cr\rtorna.sarvel",
                              "nel\xc2\x85.sarvel", "sep\xe2\x80\xa8.sarvel", "tab\t\x07.sarvel",
                              "latin\xe0\xff.sarvel"};
  for (const std::string& nom : noms) {
    for (const bool existeix : {false, true}) {
      const fs::path cami = dir_ / nom;
      if (existeix) Spit(cami, "reaccio=\x1b[2J\nclau\xc2\x85=1\n");
      const std::string linia = LiniaOrdres(cami);
      ASSERT_FALSE(linia.empty()) << nom;
      EXPECT_EQ(linia.find('\n'), linia.size() - 1) << linia;
      EXPECT_TRUE(SenseControl(linia.substr(0, linia.size() - 1))) << linia;
      const QStringList linies = MissatgeFinestra(cami).split(QLatin1Char('\n'));
      ASSERT_EQ(linies.size(), 3) << nom;
      for (const QString& l : linies) EXPECT_TRUE(SenseControl(l.toStdString())) << l.toStdString();
    }
  }
}

// A file the window failed to write is named on its own line, whatever its name holds.
TEST(FailureMessages, TheFilesNameTakesOneLine) {
  for (const char* nom : {"/tmp/a\nb.csv", "/tmp/\x1b[2Jc.csv", "/tmp/d\xe2\x80\xa8" "e.png"}) {
    const QStringList linies = TextFallada(QString::fromUtf8(nom), QStringLiteral("El disc és ple.")).split(QLatin1Char('\n'));
    ASSERT_EQ(linies.size(), 3) << nom;
    EXPECT_TRUE(SenseControl(linies[1].toStdString())) << nom;
    EXPECT_FALSE(linies[1].contains(QChar(0x2028))) << nom;
  }
}

// The same lesson, with its seed, gives the same run opened at a fresh start, after a later copy's
// hand-over to a window that ran something else, and through "Obrir una situació…".
TEST_F(LessonFiles, ALessonsSeedIsAppliedWhereverItIsOpened) {
  Situacio s = Leccio();
  s.llavor = 4242;
  const fs::path fitxer = dir_ / "Llavor.sarvel";
  Spit(fitxer, EscriuSituacio(s));
  const auto finestra = [](std::uint64_t sal) {
    auto w = std::make_unique<FinestraSarvel>(common::ScreenProfile{}, 81, std::make_unique<common::ManualClock>(3600),
                                              std::make_unique<common::RandomSource>(sal));
    w->FixaMissatge([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    return w;
  };
  const auto posicions = [](FinestraSarvel& w) {
    const ParticleStore& p = w.Model().Motor().Store();
    return std::vector<std::vector<float>>{p.PosX, p.PosY, p.VelX, p.VelY};
  };
  auto fresca = finestra(*s.llavor);
  ASSERT_TRUE(fresca->ObreSituacio(s));
  const auto esperades = posicions(*fresca);

  Situacio altra = Leccio();
  altra.reaccio = "A2B";
  altra.percent = {};
  for (int via = 0; via < 2; ++via) {
    std::unique_ptr<FinestraSarvel> w = finestra(99 + via);
    ASSERT_TRUE(w->ObreSituacio(altra));
    if (via == 0) {
      ControlPantalla control(w);
      control.Porta(QByteArray::fromStdString(EscriuSituacio(s)));
    } else {
      ASSERT_TRUE(w->ObreFitxerSituacio(fitxer));
    }
    EXPECT_EQ(posicions(*w), esperades) << (via == 0 ? "hand-over" : "open");
  }
}

}  // namespace
}  // namespace sarvel::shell
