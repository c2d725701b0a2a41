// The launcher window on the offscreen platform: starting the simulation, the frozen gas and its
// restart, the pictures, the exit that deletes the particle-number file; its layout on the screens
// it was laid out for and on every other screen; and the start that skips the benchmark when a
// result is remembered for the screen, or measures and remembers it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/particle_number_file.h"
#include "lumbra/benchmark_cache.h"
#include "lumbra/shell/benchmark_window.h"
#include "lumbra/shell/launcher_window.h"
#include "lumbra/shell/startup.h"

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

// ---- The layout on every screen ----------------------------------------------------------

// A data folder with the launcher's pictures at their real sizes, each variant in a colour of its
// own, and the working directory in it while the test runs.
class DataFolder {
 public:
  DataFolder() {
    EXPECT_TRUE(dir_.isValid());
    QDir(dir_.path()).mkdir(QStringLiteral("Arxius_models"));
    Save(QStringLiteral("Aigua.jpg"), QSize(1134, 850), QColor(150, 230, 240));
    const struct {
      const char* suffix;
      double scale;
      QColor color;
    } variants[] = {{"", 1.0, QColor(255, 0, 0)}, {"800", 0.78125, QColor(0, 255, 0)}, {"1152", 1.125, QColor(0, 0, 0)}};
    for (const auto& v : variants) {
      Save(QStringLiteral("SobreAquestTreball%1.jpg").arg(QLatin1String(v.suffix)), Natural(401, 601, v.scale), v.color);
      Save(QStringLiteral("Recomana%1.jpg").arg(QLatin1String(v.suffix)), Natural(297, 613, v.scale), v.color);
    }
    // Only one of the two pictures drawn three times larger.
    QDir(dir_.path()).mkpath(QStringLiteral("Arxius_models/x3"));
    Save(QStringLiteral("x3/SobreAquestTreball.png"), Natural(401, 601, 3), QColor(0, 0, 255));
    before_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
  }
  ~DataFolder() { QDir::setCurrent(before_); }
  static QSize Natural(int w, int h, double scale) {
    return QSize(static_cast<int>(std::lround(w * scale)), static_cast<int>(std::lround(h * scale)));
  }

 private:
  void Save(const QString& name, QSize size, const QColor& color) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    EXPECT_TRUE(img.save(dir_.path() + QStringLiteral("/Arxius_models/") + name, nullptr, 100));
  }
  QTemporaryDir dir_;
  QString before_;
};

// The colour of a picture's middle, within what JPEG keeps of a plain colour.
::testing::AssertionResult MiddleIs(const QPixmap& pm, const QColor& color) {
  const QColor c = pm.toImage().pixelColor(pm.width() / 2, pm.height() / 2);
  if (std::abs(c.red() - color.red()) <= 8 && std::abs(c.green() - color.green()) <= 8 &&
      std::abs(c.blue() - color.blue()) <= 8) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << c.name().toStdString() << " instead of " << color.name().toStdString();
}

class LauncherLayout : public ::testing::Test {
 protected:
  DataFolder data;
  common::ManualClock clock{3600};
  common::RandomSource rnd{4};
  std::unique_ptr<FinestraLlancador> w;

  // The window as the start makes it: laid out for the profile of the screen's width, then
  // shown at the screen's size.
  void Open(QSize screen) {
    w = std::make_unique<FinestraLlancador>(common::ProfileForWidth(screen.width() * 15.0), clock, rnd);
    w->FixaAvis([](const QString&) {});
    w->FixaArrencada([](QString&) { return true; });
    w->resize(screen);
    w->show();
    w->Rellotge().stop();
    // The main window places its menu bar and surface on the layout requests it posts.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(w->size(), screen);
  }
  template <typename T>
  T* Child(const char* nom) {
    return w->findChild<T*>(QLatin1String(nom));
  }
  QWidget* Surface() { return w->centralWidget(); }
  // Every element of the surface, the pictures and their buttons shown.
  std::vector<QWidget*> Elements() {
    w->MostraSobre();
    std::vector<QWidget*> all{Child<QLabel>("lblSubtitol"), Child<QLabel>("lblTitol"), Child<QLabel>("lblFi"),
                              Child<QWidget>("Caja"), Child<QLabel>("picSobre"), Child<QPushButton>("cmdSobre"),
                              Child<QLabel>("picRecom"), Child<QPushButton>("cmdRecom")};
    for (QFrame* bar : Surface()->findChildren<QFrame*>(QStringLiteral("barra"))) all.push_back(bar);
    return all;
  }
};

// Off the three laid-out widths the layout takes the largest scale at which it fits: every element
// on the surface below the menu bar, the layout's extent (15000 x 9600 twips) filling the surface in
// one direction, and fonts, borders, the gas and the pictures all at that scale.
TEST_F(LauncherLayout, OnEveryOtherScreenTheLayoutFitsAndFills) {
  for (const QSize screen : {QSize(1366, 768), QSize(1440, 900), QSize(1920, 1080), QSize(2560, 1440),
                             QSize(3840, 2160), QSize(1280, 720)}) {
    SCOPED_TRACE(QStringLiteral("%1 x %2").arg(screen.width()).arg(screen.height()).toStdString());
    Open(screen);
    const common::LayoutFit fit = w->Encaix();
    const double s = fit.scale;
    EXPECT_FALSE(fit.profile);
    const QRect surface = Surface()->rect();
    EXPECT_EQ(w->menuBar()->height() + surface.height(), screen.height());
    EXPECT_EQ(surface.width(), screen.width());
    for (QWidget* e : Elements()) {
      EXPECT_TRUE(surface.contains(e->geometry())) << e->objectName().toStdString() << " "
                                                   << e->geometry().right() << ", " << e->geometry().bottom();
    }
    const double width = 15000 * s / 15, height = 9600 * s / 15;
    EXPECT_LE(width, surface.width() + 0.5);
    EXPECT_LE(height, surface.height() + 0.5);
    // The menu bar's height is foreseen from its font and margins before it is laid out, to a few
    // pixels; the profile's scale would leave far more (20 pixels at 1366 x 768, 322 at 1920 x 1080).
    EXPECT_TRUE(surface.width() - width < 6 || surface.height() - height < 6) << width << " x " << height;
    // The menu bar and its items grow with the scale: the bar is at least as tall, scaled, as at scale 1.
    FinestraLlancador standard(common::ScreenProfile{}, clock, rnd);
    standard.resize(1024, 768);
    standard.show();
    EXPECT_GE(w->menuBar()->height(), std::floor(standard.menuBar()->height() * s) - 2);
    EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 12 * s);
    // The "Opcions" menu, a window of its own, in the application's menu font scaled.
    const QMenu* opcions = Child<QMenu>("mnuOpcions");
    EXPECT_EQ(opcions->font().family(), QApplication::font(opcions).family());
    EXPECT_DOUBLE_EQ(opcions->font().pointSizeF(), QApplication::font(opcions).pointSizeF() * s);
    EXPECT_DOUBLE_EQ(Child<QLabel>("lblSubtitol")->font().pointSizeF(), 32 * s);
    EXPECT_DOUBLE_EQ(Child<QLabel>("lblFi")->font().pointSizeF(), 21.75 * s);
    // The title's text at (2000, 2000) twips, inside a hover border as wide as the scale, rounded.
    const QLabel* title = Child<QLabel>("lblSubtitol");
    const long text = std::lround(2000 * s / 15);
    EXPECT_EQ(title->pos() + title->contentsRect().topLeft(), QPoint(text, text));
    EXPECT_EQ(title->contentsRect().left(), std::max(1L, std::lround(s)));
    EXPECT_DOUBLE_EQ(Child<QPushButton>("cmdSobre")->font().pointSizeF(), 9.75 * s);
    EXPECT_FLOAT_EQ(w->Gas().Bx, static_cast<float>(5000 * s));
    EXPECT_FLOAT_EQ(w->Gas().d, static_cast<float>(400 * s));
    EXPECT_EQ(w->Gas().Xmin, -1000);
    const QRect caja = Child<QWidget>("Caja")->geometry();
    EXPECT_NEAR(caja.right() + 1, 14600 * s / 15, 1.0);
    // The pictures fill their areas, scaled from the variant that needs the least enlargement:
    // above 1,125 the one drawn three times larger where there is one, else the 1,125 one.
    struct Picture {
      const char* name;
      QColor large;
    };
    for (const Picture& p : {Picture{"picSobre", QColor(0, 0, 255)}, Picture{"picRecom", QColor(0, 0, 0)}}) {
      const char* name = p.name;
      w->MostraSobre();
      w->MostraRecomanacions();
      const QLabel* pic = Child<QLabel>(name);
      const QPixmap pm = pic->pixmap();
      ASSERT_FALSE(pm.isNull()) << name;
      const QSizeF shown = pm.deviceIndependentSize();
      EXPECT_NEAR(shown.width(), pic->width(), 1.0) << name;
      EXPECT_NEAR(shown.height(), pic->height(), 1.0) << name;
      EXPECT_TRUE(MiddleIs(pm, s > 1.125 ? p.large : QColor(0, 0, 0))) << name;
    }
  }
}

// On the three widths the layout was made for, everything stays where it was laid out: the
// profile's scale, the same places, and the profile's picture variant at its natural size.
TEST_F(LauncherLayout, OnTheLaidOutScreensTheProfileHolds) {
  struct Case {
    QSize screen;
    double scale;
    QPoint title;    // where the title's text begins on the surface
    QRect caja;
    const char* variant;
    QColor color;
  };
  const Case cases[] = {
      {QSize(800, 600), 0.78125, QPoint(104, 104), QRect(583, 21, 177, 177), "800", QColor(0, 255, 0)},
      {QSize(1024, 768), 1.0, QPoint(133, 133), QRect(747, 27, 227, 227), "", QColor(255, 0, 0)},
      {QSize(1280, 1024), 1.125, QPoint(150, 150), QRect(840, 30, 255, 255), "1152", QColor(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.width());
    Open(c.screen);
    EXPECT_TRUE(w->Encaix().profile);
    EXPECT_EQ(w->Encaix().scale, c.scale);
    const QLabel* title = Child<QLabel>("lblSubtitol");
    EXPECT_EQ(title->pos() + title->contentsRect().topLeft(), c.title);
    EXPECT_EQ(Child<QWidget>("Caja")->geometry(), c.caja);
    EXPECT_EQ(w->font().pointSizeF(), 12 * c.scale);
    // The "Opcions" menu keeps the application's menu font, as it always had.
    const QMenu* opcions = Child<QMenu>("mnuOpcions");
    EXPECT_EQ(opcions->font(), QApplication::font(opcions));
    w->MostraSobre();
    const QPixmap pm = Child<QLabel>("picSobre")->pixmap();
    EXPECT_EQ(pm.size(), DataFolder::Natural(401, 601, c.scale));
    EXPECT_TRUE(MiddleIs(pm, c.color));
  }
}

// The water covers the whole surface off the profile screens; on them it is drawn at its natural
// size from the top left, so a 1280 x 1024 screen shows the window's colour beyond it.
TEST_F(LauncherLayout, TheWaterCoversTheSurfaceOffTheProfileScreens) {
  const QColor lilac(192, 192, 255);
  Open(QSize(1366, 768));
  QImage surface = Surface()->grab().toImage();
  EXPECT_NE(surface.pixelColor(surface.width() - 2, surface.height() - 2), lilac);
  EXPECT_NE(surface.pixelColor(surface.width() - 2, 2), lilac);
  Open(QSize(1280, 1024));
  surface = Surface()->grab().toImage();
  EXPECT_EQ(surface.pixelColor(1200, 950), lilac);
  EXPECT_NE(surface.pixelColor(1100, 800), lilac);
}

// A size that asks for another scale lays the window out again with the same gas, scaled: the
// same particles in the same colours, moving on (or still frozen) in the larger box.
TEST_F(LauncherLayout, ANewScaleKeepsTheGas) {
  Open(QSize(1366, 768));
  const double before = w->Encaix().scale;
  QTest::mouseClick(Child<QLabel>("lblSubtitol"), Qt::LeftButton);   // freezes the gas
  ASSERT_FALSE(w->Rellotge().isActive());
  const GasBox gas = w->Gas();
  w->resize(1920, 1080);
  const double after = w->Encaix().scale;
  ASSERT_GT(after, before);
  const float ratio = static_cast<float>(after / before);
  EXPECT_EQ(w->Gas().N, 100);
  for (int i = 0; i < 100; ++i) {
    EXPECT_NEAR(w->Gas().Z[i], gas.Z[i] * ratio, 0.01f * ratio) << i;
    EXPECT_EQ(w->Gas().discs[i].Color, gas.discs[i].Color) << i;
  }
  EXPECT_FLOAT_EQ(w->Gas().Bx, static_cast<float>(5000 * after));
  EXPECT_FALSE(w->Rellotge().isActive());
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

TEST(LauncherPictures, TheVariantScaledForAScreen) {
  struct Case {
    double scale;
    const char* file;
    double variant;
  };
  for (const Case& c : {Case{0.5, "Arxius_models/Recomana800.jpg", 0.78125},
                        Case{0.78125, "Arxius_models/Recomana800.jpg", 0.78125},
                        Case{0.9, "Arxius_models/Recomana.jpg", 1.0}, Case{1.0, "Arxius_models/Recomana.jpg", 1.0},
                        Case{1.1, "Arxius_models/Recomana1152.jpg", 1.125},
                        Case{1.65, "Arxius_models/Recomana1152.jpg", 1.125},
                        Case{3.34, "Arxius_models/Recomana1152.jpg", 1.125}}) {
    SCOPED_TRACE(c.scale);
    double variant = 0;
    EXPECT_EQ(FinestraLlancador::NomImatgePerEscala(QStringLiteral("Recomana"), c.scale, &variant),
              QLatin1String(c.file));
    EXPECT_EQ(variant, c.variant);
  }
}

// ---- The start and "Tornar a mesurar" -----------------------------------------------------

class LauncherStart : public ::testing::Test {
 protected:
  QTemporaryDir runtime;
  QTemporaryDir cache;
  common::ManualClock clock{3600};
  common::RandomSource rnd{6};
  const ScreenKey screen{"aula-3", 1920, 1080, 1000};
  std::filesystem::path memory;
  std::unique_ptr<Inici> start;

  void SetUp() override {
    ASSERT_TRUE(runtime.isValid());
    ASSERT_TRUE(cache.isValid());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    memory = std::filesystem::path(cache.path().toStdString()) / "equilibri-quimic" / "mesura-particules.txt";
    start = std::make_unique<Inici>(clock, rnd, common::ScreenProfile{}, screen, memory);
  }
  void TearDown() override {
    start.reset();
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  }
  // The benchmark driven by the test, one firing at a time, 50 ms apart: a fast machine.
  void Measure(FinestraOptim* optim, int firings) {
    optim->Rellotge().stop();
    for (int i = 0; i < firings && !optim->Model().Acabat(); ++i) {
      clock.Advance(0.05);
      optim->TmrRelloOptim();
    }
  }
  std::optional<int> FileCount() { return common::ReadParticleNumberFile(common::ParticleNumberFilePath()); }
};

TEST_F(LauncherStart, ARememberedCountOpensTheLauncherAtOnce) {
  std::string error;
  ASSERT_TRUE(RememberCount(memory, screen, 170, error)) << error;
  start->Comenca();
  EXPECT_EQ(start->Optim(), nullptr);   // no benchmark at all
  ASSERT_NE(start->Llancador(), nullptr);
  EXPECT_TRUE(start->Llancador()->isVisible());
  EXPECT_EQ(FileCount(), 170);
  // The first line is the budget, as the benchmark writes it.
  std::ifstream in(common::ParticleNumberFilePath());
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, " .07\r");
}

// Nothing remembered for this screen (nothing at all, another screen's, a damaged file): the
// benchmark measures, and its result is remembered for the next start.
TEST_F(LauncherStart, WithoutARememberedCountTheBenchmarkMeasuresAndIsRemembered) {
  const char* cases[] = {"nothing", "another screen", "damaged"};
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    start = std::make_unique<Inici>(clock, rnd, common::ScreenProfile{}, screen, memory);
    std::filesystem::remove_all(memory.parent_path());
    std::string error;
    if (std::string(c) == "another screen") {
      ASSERT_TRUE(RememberCount(memory, {"aula-3", 1920, 1200, 1000}, 170, error));
    }
    if (std::string(c) == "damaged") {
      std::filesystem::create_directories(memory.parent_path());
      std::ofstream(memory) << "aula-3 1920 1080 1 170\n";
    }
    start->Comenca();
    ASSERT_NE(start->Optim(), nullptr);
    EXPECT_TRUE(start->Optim()->isVisible());
    EXPECT_EQ(start->Llancador(), nullptr);
    Measure(start->Optim(), 1000);
    ASSERT_NE(start->Llancador(), nullptr);
    EXPECT_TRUE(start->Llancador()->isVisible());
    EXPECT_FALSE(start->Optim()->isVisible());
    EXPECT_EQ(FileCount(), 400);
    EXPECT_EQ(ReadRememberedCount(memory, screen), 400);
  }
}

// "Tornar a mesurar" runs the benchmark over the launcher, with the launcher's gas stopped
// meanwhile; cut short with Esc its count is the new file and the new remembered result, and the
// gas goes on as it was (running, or frozen after a start of the simulation).
TEST_F(LauncherStart, TornarAMesurarMeasuresAgainAndRemembersIt) {
  std::string error;
  ASSERT_TRUE(RememberCount(memory, screen, 170, error)) << error;
  start->Comenca();
  FinestraLlancador* launcher = start->Llancador();
  ASSERT_NE(launcher, nullptr);
  QAction* item = launcher->Accio(QStringLiteral("OpcionsMesura"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("Tornar a mesurar"));
  EXPECT_TRUE(item->isEnabled());
  EXPECT_EQ(launcher->findChild<QMenu*>(QStringLiteral("mnuOpcions"))->actions().contains(item), true);

  struct Case {
    bool gasRunning;
    int steps;     // steps the new measurement passes before Esc
    int count;
  };
  for (const Case& c : {Case{true, 3, 80}, Case{false, 0, 50}}) {
    SCOPED_TRACE(c.count);
    launcher->FixaArrencada([](QString&) { return true; });
    if (c.gasRunning) {
      launcher->Rellotge().start();
    } else {
      launcher->IniciaModel();   // the simulation started: the gas is frozen
    }
    item->trigger();
    FinestraOptim* optim = start->Optim();
    ASSERT_NE(optim, nullptr);
    EXPECT_TRUE(optim->isVisible());
    EXPECT_FALSE(launcher->Rellotge().isActive());
    optim->Rellotge().stop();
    while (optim->Model().Quadrats() < c.steps + 1) Measure(optim, 1);
    item->trigger();   // a second request while one runs changes nothing
    EXPECT_EQ(start->Optim(), optim);
    QTest::keyClick(optim, Qt::Key_Escape);
    EXPECT_FALSE(optim->isVisible());
    EXPECT_TRUE(launcher->isVisible());
    EXPECT_EQ(FileCount(), c.count);
    EXPECT_EQ(ReadRememberedCount(memory, screen), c.count);
    EXPECT_EQ(launcher->Rellotge().isActive(), c.gasRunning);
  }
}

TEST(LauncherMenu, TornarAMesurarIsDisabledWithNothingToRun) {
  common::ManualClock clock(3600);
  common::RandomSource rnd(1);
  FinestraLlancador w(common::ScreenProfile{}, clock, rnd);
  QAction* item = w.Accio(QStringLiteral("OpcionsMesura"));
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->isEnabled());
  int runs = 0;
  w.FixaRemesura([&] { ++runs; });
  EXPECT_TRUE(item->isEnabled());
  item->trigger();
  EXPECT_EQ(runs, 1);
  // In the "Opcions" menu, before "Sortir".
  const QList<QAction*> items = w.findChild<QMenu*>(QStringLiteral("mnuOpcions"))->actions();
  EXPECT_LT(items.indexOf(item), items.indexOf(w.Accio(QStringLiteral("OpcionsSortir"))));
  EXPECT_GT(items.indexOf(item), items.indexOf(w.Accio(QStringLiteral("OpcionsMinim"))));
}

}  // namespace
}  // namespace lumbra::shell
