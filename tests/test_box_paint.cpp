// When the box is painted, driven by the window's own clock: a timer event that moved particles asks
// a repaint of the places that changed; a frozen or an empty box asks none and runs no simulation
// timer; the stopwatch's ticks and handlers that change nothing in the box ask none. The cached
// pictures are drawn again when the size, the scale or the volume change, and a marked particle is
// drawn from a picture of its own. The frame kept up to date in the window's pixels, a few
// changed places at a time, is the frame made whole.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScreen>

#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QTest>
#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "sarvel/shell/caja_widget.h"
#include "sarvel/visuals/particle_view.h"
#include "support/window_fixture.h"

namespace sarvel::shell {
namespace {

constexpr double kTick = 1.0 / 64;   // s: the timer's period at the usual speed

class BoxPaint : public FinestraDeProva {
 protected:
  CajaWidget* Caja() { return w->findChild<CajaWidget*>(QStringLiteral("Caja")); }
  // N2O4 from 100 % N2O4, running.
  void StartN2O4() {
    Trigger("N2O4");
    Trigger("CompoIni");
    Type(A, QStringLiteral("100"));
    QTest::mouseClick(w->Validar(), Qt::LeftButton);
  }
  // The repaints `f` asks for.
  template <typename F>
  int Requests(F f) {
    const int abans = Caja()->Peticions();
    f();
    return Caja()->Peticions() - abans;
  }
  // Where the particle of `slot` is drawn now, placed on whole pixels of the box widget; empty
  // when it is not drawn.
  QRect Drawn(int slot) {
    for (const ParticulaDibuixada& c : ParticulesDibuixades(w->Model().Motor())) {
      if (c.slot != slot) continue;
      const QRectF r = Caja()->RectangleDibuixat(c);
      return {QPoint(static_cast<int>(std::lround(r.left())), static_cast<int>(std::lround(r.top()))), r.size().toSize()};
    }
    return {};
  }
  static bool Holds(const QRegion& region, const QRect& r) { return (QRegion(r) - region).isEmpty(); }
};

TEST_F(BoxPaint, ATimerEventThatMovedParticlesAsksForTheirOldAndNewPlaces) {
  StartN2O4();
  ASSERT_TRUE(w->Rellotge().isActive());
  std::vector<std::pair<int, QRect>> abans;
  for (const ParticulaDibuixada& c : ParticulesDibuixades(w->Model().Motor())) abans.emplace_back(c.slot, Drawn(c.slot));
  ASSERT_FALSE(abans.empty());
  EXPECT_EQ(Requests([&] { RunTimer(kTick); }), 1);
  const QRegion& region = Caja()->DarreraPeticio();
  int mogudes = 0;
  for (const auto& [slot, lloc] : abans) {
    const QRect ara = Drawn(slot);
    if (ara == lloc) continue;
    SCOPED_TRACE(slot);
    ++mogudes;
    EXPECT_TRUE(Holds(region, lloc));
    EXPECT_TRUE(Holds(region, ara));
  }
  EXPECT_GT(mogudes, 0);
  // A timer event with no tick due (it came early) asks nothing.
  EXPECT_EQ(Requests([&] { RunTimer(0); }), 0);
}

TEST_F(BoxPaint, AFrozenBoxAsksNothingAndRunsNoTimer) {
  StartN2O4();
  RunTimer(kTick);
  Trigger("AccionsCongelar");
  EXPECT_FALSE(w->Rellotge().isActive());
  const long long ticks = w->TicksExecutats();
  EXPECT_EQ(Requests([&] {
              for (int k = 0; k < 10; ++k) RunTimer(kTick);
              w->Sincronitza();
              // The stopwatch runs on: its ticks change only the stopwatch.
              Trigger("EinesCrono");
              QTest::mouseClick(Child<QWidget>("cmdIniciCrono"), Qt::LeftButton);
              for (int k = 0; k < 5; ++k) {
                clock->Advance(0.1);
                w->TickCrono();
              }
            }),
            0);
  EXPECT_EQ(w->TicksExecutats(), ticks);
  // One step moves the particles once: one repaint.
  EXPECT_EQ(Requests([&] { Trigger("AccionsPas"); }), 1);
}

TEST_F(BoxPaint, AnEmptyBoxRunsNoTimerUntilItsParticlesExist) {
  Trigger("N2O4");
  ASSERT_EQ(w->Model().Motor().FiSlots(), 0);
  EXPECT_FALSE(w->Rellotge().isActive());
  const long long ticks = w->TicksExecutats();
  EXPECT_EQ(Requests([&] {
              RunTimer(1);
              Trigger("CompoIni");
              Type(A, QStringLiteral("10"));
            }),
            0);
  EXPECT_EQ(w->TicksExecutats(), ticks);
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  EXPECT_TRUE(w->Rellotge().isActive());
  RunTimer(kTick);
  EXPECT_GT(w->TicksExecutats(), ticks);
}

// Marking one particle of a frozen box repaints that particle's place only, and its picture is one
// of its own; unmarked, it is drawn from its species' picture again.
TEST_F(BoxPaint, MarkingRepaintsTheParticleFromAPictureOfItsOwn) {
  StartN2O4();
  Trigger("AccionsCongelar");
  Trigger("AccionsMarcar");
  const std::vector<ParticulaDibuixada> cercles = ParticulesDibuixades(w->Model().Motor());
  ASSERT_GE(cercles.size(), 2u);
  const qint64 especie = Caja()->ClauImatgeParticula(cercles[0].slot);
  ASSERT_NE(especie, 0);
  EXPECT_EQ(Caja()->ClauImatgeParticula(cercles[1].slot), especie);
  const ParticleStore& s = w->Model().Motor().Store();
  const auto marcada = [&] {
    for (const ParticulaDibuixada& c : cercles) {
      if (s.Marcada[static_cast<std::size_t>(c.slot)] != 0) return c.slot;
    }
    return -1;
  };
  const QPoint centre = Drawn(cercles[0].slot).center();
  EXPECT_EQ(Requests([&] { QTest::mouseClick(Caja(), Qt::RightButton, {}, centre); }), 1);
  const int slot = marcada();
  ASSERT_GE(slot, 0);
  const QRegion region = Caja()->DarreraPeticio();
  EXPECT_TRUE(Holds(region, Drawn(slot)));
  EXPECT_LT(region.boundingRect().width(), Caja()->width() / 4);
  EXPECT_NE(Caja()->ClauImatgeParticula(slot), especie);
  QTest::mouseClick(Caja(), Qt::LeftButton, {}, centre);
  ASSERT_EQ(marcada(), -1);
  EXPECT_EQ(Caja()->ClauImatgeParticula(slot), especie);
}

// The box's picture and the particles' are drawn again for a new size or scale and a new volume,
// and kept while the particles only move.
TEST_F(BoxPaint, TheCachedPicturesFollowSizeScaleAndVolume) {
  StartN2O4();
  const int slot = ParticulesDibuixades(w->Model().Motor()).front().slot;
  std::set<qint64> caixes{Caja()->ClauImatgeCaixa()};
  std::set<qint64> particules{Caja()->ClauImatgeParticula(slot)};
  RunTimer(kTick);
  EXPECT_EQ(caixes.count(Caja()->ClauImatgeCaixa()), 1u);
  EXPECT_EQ(particules.count(Caja()->ClauImatgeParticula(slot)), 1u);

  struct Step {
    const char* what;
    std::function<void()> fer;
    bool particula;   // the particles' pictures are drawn again too
  };
  const Step steps[] = {
      {"a larger window", [&] { w->resize(1800, 1100); }, true},
      {"the class view", [&] { w->FixaVistaClasse(true); }, true},
      {"the usual view", [&] { w->FixaVistaClasse(false); }, true},
      {"a smaller volume", [&] { Trigger("PertComprimir"); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.fer();
    EXPECT_TRUE(caixes.insert(Caja()->ClauImatgeCaixa()).second);
    if (step.particula) {
      EXPECT_TRUE(particules.insert(Caja()->ClauImatgeParticula(slot)).second);
    }
    // Every particle drawn is on the box's picture.
    for (const ParticulaDibuixada& c : ParticulesDibuixades(w->Model().Motor())) {
      EXPECT_TRUE(Caja()->rect().contains(Drawn(c.slot))) << c.slot;
    }
  }
}

// Every paint after the first makes only the places that changed, in the window's own pixels; after
// moves, a marking, a caption that comes and goes and a new size, what the window shows of the box
// is, pixel for pixel, the box made whole from the model.
TEST_F(BoxPaint, TheWindowShowsTheFrameAWholePaintMakes) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  StartN2O4();
  const auto screenMatchesWhole = [&](const char* after) {
    SCOPED_TRACE(after);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    ASSERT_TRUE(Caja()->PintatALaFinestra());
    const QPoint at = Caja()->mapTo(w.get(), QPoint(0, 0));
    const QImage shown =
        w->screen()->grabWindow(w->winId(), at.x(), at.y(), Caja()->width(), Caja()->height()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = Caja()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(Caja()->PintatALaFinestra());
    ASSERT_EQ(shown.size(), whole.size());
    // Where no other control lies over the box: the controls after it among its parent's children
    // are stacked above it.
    QRegion visible(Caja()->rect());
    const QObjectList& siblings = Caja()->parentWidget()->children();
    for (qsizetype k = siblings.indexOf(Caja()) + 1; k < siblings.size(); ++k) {
      const auto* above = qobject_cast<const QWidget*>(siblings[k]);
      if (above && above->isVisible()) visible -= above->geometry().translated(-Caja()->pos());
    }
    int differ = 0;
    for (int y = 0; y < whole.height(); ++y) {
      for (int x = 0; x < whole.width(); ++x) {
        if (visible.contains(QPoint(x, y))) differ += shown.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
      }
    }
    EXPECT_GT(visible.boundingRect().width() * visible.boundingRect().height(), whole.width() * whole.height() * 9 / 10);
    EXPECT_EQ(differ, 0);
  };
  screenMatchesWhole("the first frame");
  for (int k = 0; k < 20; ++k) {
    RunTimer(kTick);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  }
  screenMatchesWhole("twenty timer events");
  Trigger("AccionsMarcar");
  QTest::mouseClick(Caja(), Qt::RightButton, {}, Drawn(ParticulesDibuixades(w->Model().Motor())[2].slot).center());
  RunTimer(kTick);
  screenMatchesWhole("a marking");
  Trigger("PertEscalfar");
  RunTimer(kTick);
  screenMatchesWhole("a caption");
  Trigger("PertRefredar");
  RunTimer(kTick);
  screenMatchesWhole("the caption gone");
  w->resize(1500, 950);
  RunTimer(kTick);
  screenMatchesWhole("a new size");
}

}  // namespace
}  // namespace sarvel::shell
