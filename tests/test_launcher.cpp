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
#include <vector>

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
    // The test drives the gas itself, one firing at a time; the real timer stays out of the way.
    w->Rellotge().stop();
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
  // Where every particle of the gas is.
  std::vector<float> Positions() const {
    std::vector<float> p;
    for (int i = 0; i < w->Gas().N; ++i) p.insert(p.end(), {w->Gas().X[i], w->Gas().Y[i], w->Gas().Z[i]});
    return p;
  }
};

TEST_F(Launcher, EachFiringOfTheTimerMovesTheGas) {
  EXPECT_EQ(w->Rellotge().interval(), 50);
  const auto before = Positions();
  // The timer's own signal, delivered at once, runs the same step as the handler.
  ASSERT_TRUE(QMetaObject::invokeMethod(&w->Rellotge(), "timeout", Qt::DirectConnection));
  const auto once = Positions();
  EXPECT_NE(once, before);
  w->TmrRellotge();
  EXPECT_NE(Positions(), once);
}

TEST(LauncherTimer, RunsFromTheStart) {
  common::ManualClock clock(3600);
  common::RandomSource rnd(2);
  FinestraLlancador w(common::ScreenProfile{}, clock, rnd);
  EXPECT_EQ(w.Gas().N, 100);
  EXPECT_TRUE(w.Rellotge().isActive());
}

TEST_F(Launcher, TheTitleStartsTheSimulationAndFreezesTheGas) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvaleta"));
  w->Rellotge().start();
  auto* title = Child<QLabel>("lblSubtitol");
  EXPECT_EQ(title->text(), QStringLiteral("Equilibri químic"));
  QTest::mouseClick(title, Qt::LeftButton);
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(w->Rellotge().isActive());   // still until the pointer passes over the box

  // A second start is the simulation's business (it keeps one copy).
  w->Accio(QStringLiteral("ModelP"))->trigger();
  EXPECT_EQ(starts, 2);
  EXPECT_FALSE(w->Rellotge().isActive());

  MoveOver(Child<QWidget>("Caja"));
  EXPECT_TRUE(w->Rellotge().isActive());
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

// The border comes and goes around text that stays where it is and whole: the same contents
// rectangle, a size that holds the text, the same pixels inside.
TEST_F(Launcher, TheHoverBorderNeitherMovesNorClipsTheText) {
  struct Case {
    const char* nom;
    QPoint text;   // where the text begins on the surface: 2000 twips from the left, and its top
  };
  for (const Case& c : {Case{"lblSubtitol", {133, 133}}, Case{"lblFi", {133, 560}}}) {
    SCOPED_TRACE(c.nom);
    auto* label = Child<QLabel>(c.nom);
    MoveOver(w->centralWidget());
    ASSERT_EQ(label->frameShape(), QFrame::NoFrame);
    const QRect bare = label->contentsRect();
    EXPECT_EQ(label->pos() + bare.topLeft(), c.text);
    const QSize size = label->size();
    EXPECT_LE(label->sizeHint().width(), size.width());
    EXPECT_LE(label->sizeHint().height(), size.height());
    const QImage whole = label->grab().toImage();
    EXPECT_NE(whole.pixelColor(0, 0), QColor(0, 0, 255));   // no border drawn
    const QImage plain = whole.copy(bare);

    MoveOver(label);
    ASSERT_EQ(label->frameShape(), QFrame::Box);
    EXPECT_EQ(label->contentsRect(), bare);
    EXPECT_EQ(label->size(), size);
    EXPECT_LE(label->sizeHint().width(), size.width());
    EXPECT_LE(label->sizeHint().height(), size.height());
    const QImage framed = label->grab().toImage();
    EXPECT_EQ(framed.copy(bare), plain);
    // The border is drawn: the corner pixel is the text's blue.
    EXPECT_EQ(framed.pixelColor(0, 0), QColor(0, 0, 255));
  }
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
