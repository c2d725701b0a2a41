// The benchmark window on the offscreen platform, driven one timer firing at a time with a clock
// that moves only when told: the progress line stays inside the window at every width, the end
// writes the particle-number file, opens the launcher and hides the window, and Esc or a click
// ends it early with the count reached.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <functional>
#include <optional>

#include "common/particle_number_file.h"
#include "lumbra/shell/benchmark_window.h"

namespace lumbra::shell {
namespace {

class BenchmarkWindow : public ::testing::Test {
 protected:
  QTemporaryDir runtime;
  common::ManualClock clock{3600};
  common::RandomSource rnd{3};
  std::optional<int> reached;
  int ends = 0;
  std::unique_ptr<FinestraOptim> w;

  void SetUp() override {
    ASSERT_TRUE(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    Open(FinestraOptim::AlTancar::Surt);
  }
  // Opens the window; with `pinta`, its first frame is painted and the measurement begins.
  void Open(FinestraOptim::AlTancar alTancar, bool pinta = true) {
    reached.reset();
    ends = 0;
    w = std::make_unique<FinestraOptim>(
        clock, rnd,
        [this](int n) {
          reached = n;
          ++ends;
        },
        alTancar);
    w->Inicia();
    EXPECT_FALSE(w->Rellotge().isActive());   // until the first frame is painted
    if (pinta) FirstFrame();
  }
  // The window system shows the window and its first frame is painted.
  void FirstFrame() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(w->Comencat());
    ASSERT_TRUE(w->Rellotge().isActive());
    EXPECT_EQ(w->Rellotge().interval(), 50);
    // The test fires the timer itself.
    w->Rellotge().stop();
  }
  // One firing, 50 ms after the last on the benchmark's clock: a fast machine.
  bool Fire() {
    clock.Advance(0.05);
    w->TmrRelloOptim();
    return w->Model().Acabat();
  }
  QLabel* Squares() { return w->findChild<QLabel*>(QStringLiteral("lblPunts")); }
};

TEST_F(BenchmarkWindow, TheProgressLineGainsASquarePerStep) {
  EXPECT_EQ(Squares()->text(), QStringLiteral("\u25A0"));
  for (int i = 0; i < 10; ++i) Fire();
  EXPECT_EQ(Squares()->text(), QStringLiteral("\u25A0"));
  Fire();   // the measurement of the first ten ticks
  EXPECT_EQ(w->Model().Particules(), 60);
  EXPECT_EQ(Squares()->text(), QStringLiteral("\u25A0\u25A0"));
}

// The window system shows the window three seconds after it was asked to: the measurement's clock
// starts with the first frame, so the first step still fits.
TEST_F(BenchmarkWindow, TheClockStartsWithTheFirstFramePainted) {
  Open(FinestraOptim::AlTancar::Surt, false);
  clock.Advance(3);
  EXPECT_FALSE(w->Comencat());
  FirstFrame();
  for (int i = 0; i < 11; ++i) ASSERT_FALSE(Fire());
  EXPECT_EQ(w->Model().Particules(), 60);
  EXPECT_EQ(w->Model().Quadrats(), 2);
  // Later frames start nothing again.
  w->repaint();
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(w->Rellotge().isActive());
}

// All 36 squares, and the window resized to each width the programs are laid out for.
TEST_F(BenchmarkWindow, TheSquaresStayInsideTheWindowAtEveryWidth) {
  while (w->Model().Quadrats() < 36) ASSERT_FALSE(Fire());
  const QString squares = QString(36, QChar(0x25A0));
  for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)}) {
    SCOPED_TRACE(size.width());
    w->showNormal();
    w->resize(size);
    ASSERT_EQ(w->size(), size);
    QLabel* label = Squares();
    const QRect inside = w->rect();
    EXPECT_TRUE(inside.contains(label->geometry())) << label->geometry().right() << ", " << label->geometry().bottom();
    EXPECT_LE(label->sizeHint().width(), label->width());
    EXPECT_LE(label->sizeHint().height(), label->height());
    // Every square is there, in lines that follow the caption.
    QString text = label->text();
    EXPECT_EQ(text.remove(QLatin1Char('\n')), squares);
    EXPECT_EQ(label->y(), w->findChild<QLabel*>(QStringLiteral("lblOptim"))->y() - 1);
  }
}

TEST_F(BenchmarkWindow, TheEndWritesTheFileOpensTheLauncherAndHides) {
  int firings = 0;
  while (!Fire() && firings < 1000) ++firings;
  ASSERT_TRUE(w->Model().Acabat());
  ASSERT_TRUE(reached.has_value());
  EXPECT_EQ(*reached, 400);
  EXPECT_FALSE(w->isVisible());
  const std::filesystem::path file = common::ParticleNumberFilePath();
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(common::ReadParticleNumberFile(file), 400);
  common::DeleteParticleNumberFile(file);
}

// Esc, or a press anywhere in the window (on the invisible gas, on the squares, on the bare
// background), ends the measurement at once with the count reached so far: the file holds it, the
// launcher opens with it, the window hides, and later firings change nothing.
TEST_F(BenchmarkWindow, EscOrAClickEndsTheMeasurementWithTheCountReached) {
  struct Case {
    const char* what;
    int steps;   // steps passed before
    std::function<void(FinestraOptim&)> cut;
    int count;
  };
  const Case cases[] = {
      {"Esc at once", 0, [](FinestraOptim& f) { QTest::keyClick(&f, Qt::Key_Escape); }, 50},
      {"Esc later", 4, [](FinestraOptim& f) { QTest::keyClick(&f, Qt::Key_Escape); }, 90},
      {"a click on the gas", 2,
       [](FinestraOptim& f) { QTest::mouseClick(f.findChild<QWidget*>(QStringLiteral("Caja")), Qt::LeftButton); }, 70},
      {"a click on the squares", 5,
       [](FinestraOptim& f) { QTest::mouseClick(f.findChild<QLabel*>(QStringLiteral("lblPunts")), Qt::LeftButton); },
       100},
      {"a click on the background", 1,
       [](FinestraOptim& f) { QTest::mouseClick(&f, Qt::RightButton, {}, QPoint(f.width() - 5, f.height() - 5)); }, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(FinestraOptim::AlTancar::Surt);
    while (w->Model().Quadrats() < c.steps + 1) ASSERT_FALSE(Fire());
    // Another key does nothing.
    QTest::keyClick(w.get(), Qt::Key_A);
    EXPECT_FALSE(reached.has_value());
    c.cut(*w);
    ASSERT_EQ(reached, c.count);
    EXPECT_TRUE(w->Model().Acabat());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Rellotge().isActive());
    EXPECT_EQ(common::ReadParticleNumberFile(common::ParticleNumberFilePath()), c.count);
    for (int i = 0; i < 30; ++i) Fire();
    w->Interromp();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(w->Model().Particules(), c.count);
  }
}

// Closed by the window system before the end: the first measurement ends the launcher (no
// result, no launcher), a later one asked for from the launcher ends early with its count.
TEST_F(BenchmarkWindow, ClosingALaterMeasurementEndsItEarly) {
  for (int i = 0; i < 11; ++i) Fire();
  w->close();
  EXPECT_FALSE(reached.has_value());

  Open(FinestraOptim::AlTancar::Interromp);
  for (int i = 0; i < 11; ++i) Fire();
  w->close();
  EXPECT_EQ(reached, 60);
  EXPECT_EQ(common::ReadParticleNumberFile(common::ParticleNumberFilePath()), 60);
}

// The line that says how to end early stays at the bottom left, inside the window and clear of
// the squares, at every width.
TEST_F(BenchmarkWindow, TheWayToEndEarlyIsShownAtTheBottom) {
  while (w->Model().Quadrats() < 36) ASSERT_FALSE(Fire());
  auto* hint = w->findChild<QLabel*>(QStringLiteral("lblAvis"));
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->text(), QStringLiteral("Premeu Esc o feu clic per acabar la mesura ara"));
  for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)}) {
    SCOPED_TRACE(size.width());
    w->showNormal();
    w->resize(size);
    EXPECT_TRUE(w->rect().contains(hint->geometry()));
    EXPECT_EQ(hint->x(), 24);                         // 360 twips
    EXPECT_EQ(hint->geometry().bottom() + 1, size.height() - 24);
    EXPECT_LE(hint->sizeHint().width(), hint->width());
    EXPECT_FALSE(hint->geometry().intersects(Squares()->geometry()));
  }
}

}  // namespace
}  // namespace lumbra::shell
