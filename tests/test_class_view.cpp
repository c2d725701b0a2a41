// The class view: at every screen size from 1024 × 768 to 3840 × 2160 the box, the graph and the
// text are large enough for the back of a classroom and nothing overlaps; the disturbance buttons
// act as their menu items and grey with them; F11 and Esc; F5 freezes the demonstration.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <array>
#include <memory>

#include "experiment.h"
#include "sarvel/shell/caja_widget.h"
#include "sarvel/shell/disturbance_bar.h"
#include "sarvel/shell/live_graph.h"
#include "sarvel/engine/timer_period.h"
#include "sarvel/shell/main_window.h"
#include "support/window_fixture.h"

namespace sarvel::shell {
namespace {

class ClassView : public FinestraDeProva {
 protected:
  ClassView() : FinestraDeProva({1920, 1080}) {}

  void SetUp() override {
    FinestraDeProva::SetUp();
    // Keys reach the window's shortcuts only while it is the active window.
    w->activateWindow();
    QApplication::setActiveWindow(w.get());
  }
  // N2O4 from 100 % N2O4, running.
  void StartN2O4() {
    Trigger("N2O4");
    Trigger("CompoIni");
    Type(A, QStringLiteral("100"));
    QTest::mouseClick(w->Validar(), Qt::LeftButton);
    for (int k = 0; k < 10; ++k) RunTimer(0.05);
  }
  QRect Geo(QWidget* x) { return x->geometry(); }
  // What the window shows stays inside it, and apart.
  void NothingOverlaps() {
    QWidget* centre = w->centralWidget();
    std::vector<QWidget*> vistos;
    for (QWidget* c : centre->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (c->isVisible()) vistos.push_back(c);
    }
    for (QWidget* c : vistos) {
      EXPECT_TRUE(centre->rect().contains(Geo(c))) << c->objectName().toStdString();
      for (QWidget* d : vistos) {
        if (c < d && c->objectName() != d->objectName() && !c->objectName().startsWith(QStringLiteral("cercle")) &&
            !d->objectName().startsWith(QStringLiteral("cercle"))) {
          EXPECT_FALSE(Geo(c).intersects(Geo(d))) << c->objectName().toStdString() << " " << d->objectName().toStdString();
        }
      }
    }
  }
  // The bar's button of a menu item.
  QToolButton* Boto(const char* accio) {
    QToolButton* b = Child<BarraPertorbacions>("BarraPertorbacions")->BotoDe(w->Accio(QLatin1String(accio)));
    EXPECT_NE(b, nullptr) << accio;
    return b;
  }
};

// The proportions at 1920 × 1080 and the same at the other sizes: the box's drawing at least
// 600/1080 of the height, the graph's area at least 300 000 px² at 1920 × 1080 in proportion,
// every text at least 30/1080 of the height, the readouts of T, V and K as large as the counts,
// every particle at least 12/1080 of the height across; nothing that is shown overlaps another.
TEST_F(ClassView, FillsTheScreenAtEverySize) {
  StartN2O4();
  Trigger("PertEscalfar");
  Trigger("PertComprimir");
  w->Accio(QStringLiteral("FinClasse"))->trigger();
  ASSERT_TRUE(w->VistaClasse());
  const QSize mides[] = {{1024, 768}, {1366, 768}, {1920, 1080}, {3840, 2160}};
  for (const QSize& mida : mides) {
    SCOPED_TRACE(testing::Message() << mida.width() << "x" << mida.height());
    w->resize(mida);
    QWidget* centre = w->centralWidget();
    const double u = std::min(centre->width() / 1920.0, centre->height() / 1050.0);
    QWidget* caixa = Child<QWidget>("Caja");
    auto* g = Child<GraficaDirecte>("Grafica");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->parentWidget(), centre);
    EXPECT_TRUE(g->isVisible());
    EXPECT_GE(caixa->height(), 600 * u);
    EXPECT_GE(double(g->width()) * g->height(), 300000 * u * u);
    // The plots themselves (the counts and the strip of Q and K): 400 000 px² at 1920 × 1080.
    EXPECT_GE(g->AreaDibuix(), 400000 * u * u) << g->AreaDibuix();
    // The text a class reads, the conditions as large as the counts.
    for (const char* nom : {"lblQK", "txt0", "txt1", "txt2", "txtLecturaT", "txtLecturaV", "txtLecturaK"}) {
      QWidget* t = Child<QWidget>(nom);
      ASSERT_NE(t, nullptr) << nom;
      EXPECT_TRUE(t->isVisible()) << nom;
      EXPECT_GE(QFontInfo(t->font()).pixelSize(), 30 * u - 0.5) << nom;
      EXPECT_GE(t->height(), Child<QWidget>("txt1")->height()) << nom;
      if (auto* e = qobject_cast<CaixaComptes*>(t)) {
        EXPECT_LE(QFontMetrics(e->font()).horizontalAdvance(e->text()), e->width()) << nom;
      }
    }
    EXPECT_EQ(Child<CaixaComptes>("txtLecturaT")->text(), QStringLiteral("T = 348,15 K (75 °C)"));
    EXPECT_EQ(Child<CaixaComptes>("txtLecturaV")->text(), QStringLiteral("V = 0,5"));
    EXPECT_TRUE(Child<CaixaComptes>("txtLecturaK")->text().startsWith(QStringLiteral("K = ")));
    // The equation's picture at the counts' size at least: its formulas are 2/5 of its height.
    EXPECT_GE(Child<QLabel>("picRI")->height() * 2 / 5, 30 * u - 1);
    // The smallest particle (the model's smallest sizes drawn no smaller than the floor).
    auto* caja = static_cast<CajaWidget*>(caixa);
    ParticulaDibuixada petita;
    petita.Width = petita.Height = 1;
    EXPECT_GE(caja->RectangleDibuixat(petita).width(), 12 * u - 0.01);
    auto* barra = Child<BarraPertorbacions>("BarraPertorbacions");
    ASSERT_NE(barra, nullptr);
    EXPECT_TRUE(barra->isVisible());
    for (QToolButton* b : barra->Botons()) {
      if (b->isVisibleTo(barra)) {
        EXPECT_GE(QFontInfo(b->font()).pixelSize(), 24 * u - 0.5);
      }
    }
    // The explanatory texts have left; what is shown stays inside the window and apart.
    EXPECT_FALSE(Child<QWidget>("lblPropietats")->isVisible());
    EXPECT_FALSE(Child<QWidget>("txtDades") != nullptr && Child<QWidget>("txtDades")->isVisible());
    NothingOverlaps();
  }
}

// The demonstration in the class view: the box, the constant's bar and the quotient's line apart.
TEST_F(ClassView, TheDemonstrationKeepsItsPartsApart) {
  ASSERT_EQ(w->Model().Reaccio(), "AB");
  w->FixaVistaClasse(true);
  for (const QSize& mida : {QSize(1024, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(mida.width());
    w->resize(mida);
    EXPECT_TRUE(Child<QWidget>("HScrollK")->isVisible());
    EXPECT_TRUE(Child<QWidget>("lblQK")->isVisible());
    NothingOverlaps();
  }
}

TEST_F(ClassView, F11AndEscapeLeaveItAndTheLayoutComesBack) {
  StartN2O4();
  const QRect caixa = Child<QWidget>("Caja")->geometry();
  const QRect qk = Child<QWidget>("lblQK")->geometry();
  QTest::keyClick(w.get(), Qt::Key_F11);
  EXPECT_TRUE(w->VistaClasse());
  EXPECT_NE(Child<QWidget>("Caja")->geometry(), caixa);
  QTest::keyClick(w.get(), Qt::Key_Escape);
  EXPECT_FALSE(w->VistaClasse());
  EXPECT_EQ(Child<QWidget>("Caja")->geometry(), caixa);
  EXPECT_EQ(Child<QWidget>("lblQK")->geometry(), qk);
  EXPECT_TRUE(Child<QWidget>("lblPropietats")->isVisible());
  // The reaction's caption under the box comes back with the rest.
  EXPECT_TRUE(Child<QLabel>("lblDS1")->isVisible());
  EXPECT_TRUE(Child<QLabel>("lblDS1")->text().startsWith(QStringLiteral("Reacció de síntesi"))) << Child<QLabel>("lblDS1")->text().toStdString();
  QTest::keyClick(w.get(), Qt::Key_F11);
  EXPECT_TRUE(w->VistaClasse());
  QTest::keyClick(w.get(), Qt::Key_F11);
  EXPECT_FALSE(w->VistaClasse());
  // The choice survives a new run.
  QTest::keyClick(w.get(), Qt::Key_F11);
  Trigger("EinesNPA");
  EXPECT_TRUE(w->VistaClasse());
}

// Each button does what its menu item does, and greys when the item does.
TEST_F(ClassView, EachButtonActsLikeItsMenuItemAndGreysWithIt) {
  StartN2O4();
  w->FixaVistaClasse(true);
  auto boto = [this](const char* accio) { return Boto(accio); };
  const Simulation& s = w->Model();
  const int no2 = s.Motor().Nombre(B);
  ASSERT_TRUE(boto("PertAfegirB")->isEnabled());
  EXPECT_EQ(boto("PertAfegirB")->text(), QStringLiteral("+10 NO₂"));
  EXPECT_TRUE(boto("PertAfegirB")->toolTip().contains(QStringLiteral("Ctrl+2"))) << boto("PertAfegirB")->toolTip().toStdString();
  QTest::mouseClick(boto("PertAfegirB"), Qt::LeftButton);
  EXPECT_EQ(s.Motor().Nombre(B), no2 + 10);
  EXPECT_FALSE(boto("PertAfegirC")->isVisible());   // N2O4 has two species

  EXPECT_FALSE(boto("PertVolumInicial")->isEnabled());
  QTest::mouseClick(boto("PertComprimir"), Qt::LeftButton);
  EXPECT_EQ(s.Volum(), 0.5);
  EXPECT_TRUE(boto("PertVolumInicial")->isEnabled());
  QTest::mouseClick(boto("PertComprimir"), Qt::LeftButton);
  EXPECT_EQ(s.Volum(), 0.25);
  EXPECT_FALSE(boto("PertComprimir")->isEnabled());
  EXPECT_EQ(boto("PertComprimir")->isEnabled(), w->Accio(QStringLiteral("PertComprimir"))->isEnabled());
  QTest::mouseClick(boto("PertVolumInicial"), Qt::LeftButton);
  EXPECT_EQ(s.Volum(), 1);

  QTest::mouseClick(boto("PertEscalfar"), Qt::LeftButton);
  EXPECT_EQ(s.Temperatura(), 348.15);
  QTest::mouseClick(boto("PertRefredar"), Qt::LeftButton);
  EXPECT_EQ(s.Temperatura(), 298.15);
  // The keys of the tooltips work too.
  QTest::keyClick(w.get(), Qt::Key_F7);
  EXPECT_EQ(s.Volum(), 0.5);
  const int n2o4 = s.Motor().Nombre(A);
  QTest::keyClick(w.get(), Qt::Key_1, Qt::AltModifier);
  EXPECT_EQ(s.Motor().Nombre(A), n2o4 - 10);

  // A generic reaction has no temperature buttons.
  Trigger("ABC");
  EXPECT_FALSE(boto("PertEscalfar")->isVisible());
  EXPECT_FALSE(boto("PertRefredar")->isVisible());
}

// A button that could not act comes on as soon as the run's own events let it: "−10 NO₂" once the
// box holds NO₂ made by the reaction, not only after the next click somewhere.
TEST_F(ClassView, ButtonsFollowTheCountsWhileTheRunGoesOn) {
  Trigger("N2O4");
  Trigger("CompoIni");
  Type(A, QStringLiteral("100"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  w->FixaVistaClasse(true);
  auto* barra = Child<BarraPertorbacions>("BarraPertorbacions");
  QToolButton* treure = barra->BotoDe(w->Accio(QStringLiteral("PertTreureB")));
  ASSERT_NE(treure, nullptr);
  ASSERT_EQ(w->Model().Motor().Nombre(B), 0);
  EXPECT_FALSE(treure->isEnabled());
  for (int k = 0; k < 2000 && w->Model().Motor().Nombre(B) == 0; ++k) RunTimer(1.0 / 64);
  ASSERT_GT(w->Model().Motor().Nombre(B), 0);
  EXPECT_TRUE(treure->isEnabled());
  EXPECT_TRUE(w->Accio(QStringLiteral("PertTreureB"))->isEnabled());
}

// The model and the catalyst switch from their buttons: captioned and explained as the model says,
// pressed while their item is checked, the catalyst grey in the classic model. The usual view at
// 1920 × 1080 has them under the graph too.
TEST_F(ClassView, TheModelAndTheCatalystSwitchFromTheirButtons) {
  StartN2O4();
  w->FixaVistaClasse(true);
  auto* barra = Child<BarraPertorbacions>("BarraPertorbacions");
  const Simulation& s = w->Model();
  struct Item {
    const char* nom;
    sarvel::Accio accio;
  };
  const Item items[] = {{"CondiModelClassic", sarvel::Accio::CondiModelClassic},
                        {"CondiModelDinamic", sarvel::Accio::CondiModelDinamic},
                        {"CondiCatalitzador", sarvel::Accio::CondiCatalitzador}};
  std::array<QToolButton*, 3> botons{};
  for (std::size_t k = 0; k < botons.size(); ++k) {
    botons[k] = barra->BotoDe(w->Accio(QLatin1String(items[k].nom)));
    ASSERT_NE(botons[k], nullptr) << items[k].nom;
    EXPECT_TRUE(botons[k]->isVisible()) << items[k].nom;
    EXPECT_TRUE(barra->rect().contains(botons[k]->geometry())) << items[k].nom;
    EXPECT_EQ(botons[k]->text().toStdString(), s.Estat(items[k].accio).boto);
    EXPECT_EQ(botons[k]->toolTip().toStdString(), s.Estat(items[k].accio).ajuda);
  }
  EXPECT_EQ(botons[1]->text(), QStringLiteral("Model dinàmic"));

  // After each click: which buttons are pressed, and whether the catalyst's is offered.
  struct Pas {
    int boto;   // the button clicked, -1 none
    bool classic, dinamic, catalitzador, catalitzadorOfert;
  };
  const Pas passos[] = {{-1, true, false, false, false},
                        {1, false, true, false, true},
                        {2, false, true, true, true},
                        {0, true, false, true, false}};
  for (const Pas& p : passos) {
    SCOPED_TRACE(p.boto);
    if (p.boto >= 0) QTest::mouseClick(botons[static_cast<std::size_t>(p.boto)], Qt::LeftButton);
    EXPECT_EQ(botons[0]->isChecked(), p.classic);
    EXPECT_EQ(botons[1]->isChecked(), p.dinamic);
    EXPECT_EQ(botons[2]->isChecked(), p.catalitzador);
    EXPECT_EQ(botons[2]->isEnabled(), p.catalitzadorOfert);
    EXPECT_EQ(s.ModelRun(), p.dinamic ? sarvel::Model::Dinamic : sarvel::Model::Classic);
    EXPECT_EQ(s.AmbCatalitzador(), p.catalitzador);
  }
  // The pressed button clicked again stays pressed.
  QTest::mouseClick(botons[0], Qt::LeftButton);
  EXPECT_TRUE(botons[0]->isChecked());

  w->FixaVistaClasse(false);
  ASSERT_TRUE(barra->isVisible());
  for (QToolButton* b : botons) EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
  EXPECT_GE(barra->geometry().top(), Child<GraficaDirecte>("Grafica")->geometry().bottom());
  EXPECT_LE(barra->geometry().bottom(), w->centralWidget()->height());
}

// The menu bar and its menus follow the layout's scale: at 3840 × 2160 at least 1,8 times as
// tall as at 1920 × 1080.
TEST_F(ClassView, MenusScaleWithTheLayout) {
  w->resize(1920, 1080);
  const int barra = w->menuBar()->sizeHint().height();
  const int item = w->Menu(QStringLiteral("mnuArxiu"))->sizeHint().height();
  w->resize(3840, 2160);
  EXPECT_GE(w->menuBar()->sizeHint().height(), 1.8 * barra);
  EXPECT_GE(w->Menu(QStringLiteral("mnuArxiu"))->sizeHint().height(), 1.8 * item);
  w->resize(1920, 1080);
  EXPECT_EQ(w->menuBar()->sizeHint().height(), barra);
}

// The rates' line under the quotient's, whole at every size, and the graph's choice of counts or
// rates there, its buttons inside the graph.
TEST_F(ClassView, TheRatesShowUnderTheQuotientAndTheGraphChoosesCountsOrRates) {
  StartN2O4();
  w->FixaVistaClasse(true);
  auto* qk = Child<QLabel>("lblQK");
  auto* g = Child<GraficaDirecte>("Grafica");
  ASSERT_NE(g, nullptr);
  using M = GraficaDirecte::Magnitud;
  const QSize mides[] = {{1024, 768}, {1366, 768}, {1920, 1080}, {3840, 2160}};
  for (const QSize& mida : mides) {
    SCOPED_TRACE(testing::Message() << mida.width() << "x" << mida.height());
    w->resize(mida);
    w->Sincronitza();
    const QStringList linies = qk->text().split(QLatin1Char('\n'));
    ASSERT_GE(linies.size(), 3);
    EXPECT_EQ(QString(linies[1]).replace(QChar(0x00a0), QLatin1Char(' ')).toStdString(), w->Model().TextVelocitats());
    EXPECT_LE(qk->heightForWidth(qk->width()), qk->height());
    for (QToolButton* b : {g->BotoMagnitud(M::Quantitats), g->BotoMagnitud(M::Velocitats)}) {
      EXPECT_TRUE(b->isVisible());
      EXPECT_TRUE(g->rect().contains(QRect(b->mapTo(g, QPoint(0, 0)), b->size())));
    }
  }
  QTest::mouseClick(g->BotoMagnitud(M::Velocitats), Qt::LeftButton);
  EXPECT_EQ(g->MagnitudActual(), M::Velocitats);
  EXPECT_EQ(g->NomLinia(0), QStringLiteral("v directa"));
  QTest::mouseClick(g->BotoMagnitud(M::Quantitats), Qt::LeftButton);
  EXPECT_EQ(g->MagnitudActual(), M::Quantitats);
  EXPECT_EQ(g->NomLinia(0), QStringLiteral("N₂O₄"));
}

// F5 freezes the demonstration too, whose "Accions" menu is off.
// The pace from the class view's buttons and their keys: freeze and one step, and the named paces,
// which set the timer's pace at once, also while data are taken; the table's time stays the
// run's.
TEST_F(ClassView, ThePaceChangesFromItsButtonsAlsoWhileDataAreTaken) {
  StartN2O4();
  Trigger("CineDades05");
  w->FixaVistaClasse(true);
  auto boto = [this](const char* accio) { return Boto(accio); };
  const struct {
    const char* accio;
    Qt::Key tecla;
    int interval;
  } passos[] = {{"RitmeMoltLent", Qt::Key_F5, 100}, {"RitmeLent", Qt::Key_F6, 60}, {"RitmeMitja", Qt::Key_F7, 30},
                {"RitmeNormal", Qt::Key_F8, 1}};
  for (const auto& p : passos) {
    SCOPED_TRACE(p.accio);
    ASSERT_TRUE(boto(p.accio)->isVisible());
    ASSERT_TRUE(boto(p.accio)->isEnabled());
    QTest::mouseClick(boto(p.accio), Qt::LeftButton);
    EXPECT_EQ(w->Model().Utilitats().Velocitat(), p.interval);
    EXPECT_EQ(w->Model().EstatPantalla().intervalRellotge, p.interval);
    EXPECT_TRUE(boto(p.accio)->isChecked());
    EXPECT_EQ(w->Rellotge().interval(), static_cast<int>(PeriodeRellotgeMs(p.interval)));
    QTest::keyClick(w.get(), Qt::Key_F8, Qt::ShiftModifier);   // back to the normal pace
    EXPECT_EQ(w->Model().Utilitats().Velocitat(), 1);
    QTest::keyClick(w.get(), p.tecla, Qt::ShiftModifier);
    EXPECT_EQ(w->Model().Utilitats().Velocitat(), p.interval);
  }
  // The slowest pace ticks about nine times a second; the table's rows stay at 0,5 s of run time.
  QTest::mouseClick(boto("RitmeMoltLent"), Qt::LeftButton);
  const long long abans = w->TicksExecutats();
  for (int k = 0; k < 100; ++k) RunTimer(0.02);
  EXPECT_NEAR(static_cast<double>(w->TicksExecutats() - abans), 2 * TicksPerSegon(100), 1.5);
  EXPECT_NEAR(w->Model().Taula().IntervalDades(), 0.5, 1e-6);

  // Freeze and one step.
  ASSERT_TRUE(boto("AccionsCongelar")->isEnabled());
  EXPECT_FALSE(boto("AccionsPas")->isEnabled());
  QTest::mouseClick(boto("AccionsCongelar"), Qt::LeftButton);
  EXPECT_FALSE(w->Rellotge().isActive());
  EXPECT_EQ(boto("AccionsCongelar")->text(), QStringLiteral("Continuar"));
  ASSERT_TRUE(boto("AccionsPas")->isEnabled());
  const std::vector<float> x = w->Model().Motor().Store().PosX;
  RunTimer(0.5);
  EXPECT_EQ(w->Model().Motor().Store().PosX, x);   // frozen
  QTest::mouseClick(boto("AccionsPas"), Qt::LeftButton);
  EXPECT_NE(w->Model().Motor().Store().PosX, x);   // one step
  EXPECT_TRUE(boto("AccionsPas")->toolTip().contains(QStringLiteral("F6")));
  QTest::keyClick(w.get(), Qt::Key_F5);
  EXPECT_TRUE(w->Rellotge().isActive());
  EXPECT_EQ(boto("AccionsCongelar")->text(), QStringLiteral("Congelar"));
}

TEST_F(ClassView, F5FreezesTheDemonstration) {
  ASSERT_EQ(w->Model().Reaccio(), "AB");
  EXPECT_TRUE(w->Rellotge().isActive());
  QTest::keyClick(w.get(), Qt::Key_F5);
  EXPECT_FALSE(w->Rellotge().isActive());
  QTest::keyClick(w.get(), Qt::Key_F5);
  EXPECT_TRUE(w->Rellotge().isActive());
}

}  // namespace
}  // namespace sarvel::shell
