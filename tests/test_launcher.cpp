// The launcher window on the offscreen platform: starting the simulation, the frozen gas and its
// restart, the pictures, the exit that deletes the particle-number file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "common/particle_number_file.h"
#include "lumbra/shell/launcher_window.h"

namespace lumbra::shell {
namespace {

class Launcher : public ::testing::Test {
 protected:
  common::ManualClock clock{3600};
  common::RandomSource rnd{2};
  std::unique_ptr<FinestraLlancador> w;
  int starts = 0;
  bool startSucceeds = true;
  QStringList warnings;

  void SetUp() override {
    w = std::make_unique<FinestraLlancador>(common::ScreenProfile{}, clock, rnd);
    w->FixaArrencada([this](QString& error) {
      ++starts;
      if (!startSucceeds) error = QStringLiteral("No such file or directory");
      return startSucceeds;
    });
    w->FixaAvis([this](const QString& e) { warnings << e; });
    w->resize(1024, 740);
    w->show();
  }
  template <typename T>
  T* Child(const char* nom) {
    return w->findChild<T*>(QLatin1String(nom));
  }
  void MoveOver(QWidget* target) {
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
  }
};

TEST_F(Launcher, TheTitleStartsTheSimulationAndFreezesTheGas) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvaleta"));
  EXPECT_EQ(w->Gas().N, 100);
  EXPECT_TRUE(w->Rellotge().isActive());
  auto* title = Child<QLabel>("lblSubtitol");
  EXPECT_EQ(title->text(), QStringLiteral("Equilibri químic"));
  QTest::mouseClick(title, Qt::LeftButton);
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(w->Rellotge().isActive());
  const float x = w->Gas().X[0];
  QTest::qWait(120);
  EXPECT_EQ(w->Gas().X[0], x);   // still until the pointer passes over the box

  // A second start is the simulation's business (it keeps one copy).
  w->Accio(QStringLiteral("ModelP"))->trigger();
  EXPECT_EQ(starts, 2);

  MoveOver(Child<QWidget>("Caja"));
  EXPECT_TRUE(w->Rellotge().isActive());
  QTest::qWait(120);
  EXPECT_NE(w->Gas().X[0], x);
}

TEST_F(Launcher, AFailedStartShowsTheSystemsTextAndChangesNothing) {
  startSucceeds = false;
  QTest::mouseClick(Child<QLabel>("lblSubtitol"), Qt::LeftButton);
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_EQ(warnings[0], QStringLiteral("No such file or directory"));
  EXPECT_FALSE(w->Rellotge().isActive());
  EXPECT_TRUE(w->isVisible());
}

TEST_F(Launcher, TheRealStartReportsAMissingProgram) {
  QTemporaryDir empty;
  const QString before = QDir::currentPath();
  QDir::setCurrent(empty.path());
  QString error;
  const bool started = FinestraLlancador::ArrencaSarvel(error);
  QDir::setCurrent(before);
  EXPECT_FALSE(started);
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(Launcher, OnePictureAtATimeEachWithItsOwnClose) {
  auto* sobre = Child<QLabel>("picSobre");
  auto* recom = Child<QLabel>("picRecom");
  EXPECT_FALSE(sobre->isVisible());
  EXPECT_FALSE(recom->isVisible());
  w->Accio(QStringLiteral("mnuAutor"))->trigger();
  EXPECT_TRUE(sobre->isVisible());
  EXPECT_TRUE(Child<QPushButton>("cmdSobre")->isVisible());
  w->Accio(QStringLiteral("FinRecom"))->trigger();
  EXPECT_FALSE(sobre->isVisible());
  EXPECT_FALSE(Child<QPushButton>("cmdSobre")->isVisible());
  EXPECT_TRUE(recom->isVisible());
  QTest::mouseClick(Child<QPushButton>("cmdRecom"), Qt::LeftButton);
  EXPECT_FALSE(recom->isVisible());
  EXPECT_FALSE(sobre->isVisible());
}

TEST_F(Launcher, HoverBordersFollowThePointer) {
  auto* title = Child<QLabel>("lblSubtitol");
  auto* fi = Child<QLabel>("lblFi");
  EXPECT_EQ(fi->text(), QStringLiteral("Fi "));
  MoveOver(title);
  EXPECT_EQ(title->frameShape(), QFrame::Box);
  MoveOver(fi);
  EXPECT_EQ(title->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(fi->frameShape(), QFrame::Box);
  MoveOver(w->centralWidget());
  EXPECT_EQ(fi->frameShape(), QFrame::NoFrame);
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

TEST(LauncherPictures, TheVariantOfEachProfile) {
  EXPECT_EQ(FinestraLlancador::NomImatge(QStringLiteral("Recomana"), {}), QStringLiteral("Arxius_models/Recomana.jpg"));
  EXPECT_EQ(FinestraLlancador::NomImatge(QStringLiteral("Recomana"), {0.78125f, true}),
            QStringLiteral("Arxius_models/Recomana800.jpg"));
  EXPECT_EQ(FinestraLlancador::NomImatge(QStringLiteral("SobreAquestTreball"), {1.125f, true}),
            QStringLiteral("Arxius_models/SobreAquestTreball1152.jpg"));
}

TEST(LauncherExit, DeletesTheParticleNumberFileAlsoWhenItIsGone) {
  QTemporaryDir runtime;
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  const std::filesystem::path file = common::ParticleNumberFilePath();
  ASSERT_TRUE(common::WriteParticleNumberFile(file, 0.07f, 150));
  common::ManualClock clock(3600);
  common::RandomSource rnd(1);
  FinestraLlancador w(common::ScreenProfile{}, clock, rnd);
  w.Surt();
  EXPECT_FALSE(std::filesystem::exists(file));
  w.Surt();   // already gone: nothing to report
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace lumbra::shell

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
