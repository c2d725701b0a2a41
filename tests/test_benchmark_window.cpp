// The benchmark window on the offscreen platform, driven one timer firing at a time with a clock
// that moves only when told: the progress line stays inside the window at every width, and the
// end writes the particle-number file, opens the launcher and hides the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <filesystem>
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
  std::unique_ptr<FinestraOptim> w;

  void SetUp() override {
    ASSERT_TRUE(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    w = std::make_unique<FinestraOptim>(clock, rnd, [this](int n) { reached = n; });
    w->Inicia();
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

}  // namespace
}  // namespace lumbra::shell

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
