// The simulation window on the offscreen platform: run states and menus driven through the menu
// items, the composition typed into the real boxes, freezing, returning, a second copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLocale>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QRegularExpression>
#include <QMenu>
#include <QMenuBar>
#include "common/layout_scale.h"
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QSettings>
#include <QEventLoop>
#include <QMimeData>
#include <QPointer>
#include <QPaintEvent>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "common/runtime_folder.h"
#include "sarvel/reactions/catalogue.h"
#include "sarvel/shell/caja_widget.h"
#include "sarvel/shell/exports.h"
#include "sarvel/shell/interface_scale.h"
#include "sarvel/shell/live_graph.h"
#include "sarvel/shell/note_place.h"
#include "sarvel/shell/safe_text_edit.h"

#include "experiment.h"
#include "sarvel/shell/main_window.h"
#include "support/event_loop.h"
#include "support/window_fixture.h"
#include "sarvel/shell/single_instance.h"
#include "sarvel/shell/startup_window.h"
#include "sarvel/shell/twips.h"

namespace sarvel::shell {
namespace {

using Window = FinestraDeProva;

TEST_F(Window, StartsOnTheDemonstrationWithOnlyTheReactionsMenuLeadingOn) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Equilibri químic en fase gasosa"));
  EXPECT_FALSE(MenuOn("mnuAccions"));
  EXPECT_FALSE(MenuOn("mnuEines"));
  EXPECT_FALSE(MenuOn("mnuCondicions"));
  EXPECT_FALSE(MenuOn("mnuCine"));
  EXPECT_TRUE(MenuOn("mnuReaccions"));
  EXPECT_TRUE(MenuOn("mnuArxiu"));
  EXPECT_TRUE(MenuOn("mnuFinestra"));
  EXPECT_TRUE(Child<QScrollBar>("HScrollK")->isVisible());
  EXPECT_EQ(Child<QLabel>("lblDS0")->text(), QStringLiteral("(Menor)       Constant d'equilibri        (Major)"));
  EXPECT_TRUE(Child<QLabel>("lblTipus5")->isVisible());
  EXPECT_EQ(St(w->Model()).NumParticules, 80);
  EXPECT_EQ(w->Model().EstatPantalla().intervalRellotge, 1);
  EXPECT_EQ(w->Rellotge().interval(), 15);   // 1 ms means the system timer's step, 15.625 ms
  EXPECT_TRUE(w->Rellotge().isActive());

  // The particles move with the timer.
  const float x = St(w->Model()).PosX[0];
  RunTimer(0.05);
  EXPECT_NE(St(w->Model()).PosX[0], x);

  // The bar towards "(Major)" raises the constant.
  Child<QScrollBar>("HScrollK")->setValue(40);
  EXPECT_FLOAT_EQ(w->Model().ConstantK(), 100);
}

// The simulation timer keeps the pace of a system timer that fires every 1/64 s at the fastest:
// a second of the clock, in the timer's own events, runs 64 ticks at the bar's top and 16 at 50.
TEST_F(Window, TheTimerTicksAtTheSystemTimersPaceWithTheThumbWhereThePaceIs) {
  Trigger("ABC");
  Trigger("CompoIni");
  Type(A, QStringLiteral("50"));
  Type(B, QStringLiteral("50"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  Trigger("EinesVel");
  auto* bar = Child<QScrollBar>("VScrollVel");
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->value(), 1);   // a run goes at the bar's top, and the thumb says so
  auto* rapid = Child<QLabel>("lblRapid");
  auto* lent = Child<QLabel>("lblLent");
  EXPECT_TRUE(rapid->isVisible());
  EXPECT_TRUE(lent->isVisible());
  EXPECT_EQ(rapid->text(), QStringLiteral("ràpid"));
  EXPECT_EQ(lent->text(), QStringLiteral("lent"));
  EXPECT_LE(rapid->geometry().bottom(), bar->geometry().top());
  EXPECT_GE(lent->geometry().top(), bar->geometry().bottom());

  struct Case {
    int value;
    long long perSecond;
  };
  // At 100 the period is 109.375 ms: 9 ticks in the first second, 18 in two.
  for (const Case c : {Case{1, 64}, Case{50, 16}, Case{100, 9}}) {
    SCOPED_TRACE(c.value);
    bar->setValue(c.value);
    EXPECT_EQ(w->Model().EstatPantalla().intervalRellotge, c.value);
    const double start = clock->Now();
    const long long before = w->TicksExecutats();
    const int every = w->Rellotge().interval();   // ms, as the timer fires
    for (int second = 1; second <= 2; ++second) {
      for (int t = every; t < 1000 * second; t += every) {
        clock->Set(start + t / 1000.0);
        w->TickRellotge();
      }
      clock->Set(start + second);
      w->TickRellotge();
      EXPECT_EQ(w->TicksExecutats() - before, c.perSecond * second) << "after " << second << " s";
    }
  }
  bar->setValue(1);
  Trigger("EinesVel");
  EXPECT_FALSE(rapid->isVisible());
  EXPECT_FALSE(lent->isVisible());
}

// Every key of the table of items is a single key Qt reads back as written ("Ctrl+Up", "Shift+F5"),
// the one the window's item has: a misspelt key would leave its item without one.
TEST_F(Window, TableKeysReadAsWritten) {
  for (const sarvel::EntradaAccio& e : sarvel::kAccions) {
    if (e.tecla.empty()) continue;
    const QString tecla = QString::fromUtf8(e.tecla.data(), static_cast<qsizetype>(e.tecla.size()));
    const QKeySequence llegida(tecla, QKeySequence::PortableText);
    EXPECT_EQ(llegida.count(), 1) << e.tecla;
    EXPECT_EQ(llegida.toString(QKeySequence::PortableText), tecla) << e.tecla;
    const QString nom = QString::fromUtf8(e.nom.data(), static_cast<qsizetype>(e.nom.size()));
    EXPECT_EQ(w->Accio(nom)->shortcut(), llegida) << e.nom;
  }
}

// While the picture is frozen, "Avançar un pas" (F6) runs exactly one tick: the particles move
// once, the counts, the quotient's line and a due sample follow.
TEST_F(Window, OneStepWhileFrozen) {
  EXPECT_EQ(w->Accio(QStringLiteral("AccionsCongelar"))->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_EQ(w->Accio(QStringLiteral("AccionsPas"))->shortcut(), QKeySequence(Qt::Key_F6));
  Trigger("N2O4");
  Trigger("CompoIni");
  Type(A, QStringLiteral("100"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  EXPECT_FALSE(w->Accio(QStringLiteral("AccionsPas"))->isEnabled());   // only while frozen
  auto* qk = Child<QLabel>("lblQK");
  EXPECT_TRUE(qk->isVisible());
  // Q and K, the direction on a line of its own where the widest one would not fit beside them,
  // the two rates ("—" before the run has lasted half a second), the concentrations.
  EXPECT_EQ(qk->text(), QStringLiteral("Q = 0   K = 40\n→\u00a0sentit\u00a0directe\nv\u00a0directa\u00a0=\u00a0—\u00a0s⁻¹\nv\u00a0inversa\u00a0=\u00a0—\u00a0s⁻¹\n"
                                       "[N₂O₄]\u00a0=\u00a081   [NO₂]\u00a0=\u00a00   P/\u2060P₀\u00a0=\u00a01"));
  EXPECT_GT(qk->y(), Child<CaixaComptes>("txt2")->geometry().bottom());

  Trigger("CineDades05");
  Trigger("AccionsCongelar");
  const ParticleStore abans = w->Model().Motor().Store();
  const std::string taula = w->Model().TextDades();
  clock->Advance(0.6);   // a sample is due
  Trigger("AccionsPas");
  const ParticleStore& ara = w->Model().Motor().Store();
  int moguts = 0;
  for (std::size_t k = 0; k < ara.PosX.size(); ++k) moguts += ara.PosX[k] != abans.PosX[k];
  EXPECT_GT(moguts, 0);
  EXPECT_GT(w->Model().TextDades().size(), taula.size());
  // One tick only: a second step moves every particle by one more velocity step.
  const ParticleStore un = ara;
  clock->Advance(0.01);
  Trigger("AccionsPas");
  EXPECT_NE(w->Model().Motor().Store().PosX, un.PosX);
  EXPECT_EQ(w->Model().Taula().NumDades(), 1);
  Trigger("AccionsCongelar");
  EXPECT_FALSE(w->Accio(QStringLiteral("AccionsPas"))->isEnabled());
}

TEST_F(Window, TheRunsRecordIsSavedAsCsv) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  w->Exporta().FixaCarpeta(folder.path());
  const QString fitxer = folder.filePath(QStringLiteral("registre.csv"));
  QString proposat;
  w->FixaTriaFitxer([&](const QString& p) {
    proposat = p;
    return fitxer;
  });
  int warnings = 0;
  w->FixaAvis([&warnings](const QString&, const QString&) { ++warnings; });
  Trigger("CONO2");
  Trigger("CompoIni");
  Type(A, QStringLiteral("50"));
  Type(B, QStringLiteral("50"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  RunTimer(0.3);
  Trigger("ArxiuRegistre");
  EXPECT_EQ(warnings, 0);
  EXPECT_TRUE(proposat.startsWith(folder.path()));
  // The first file type is the one a Catalan spreadsheet reads as numbers; the second, today's.
  auto llegeix = [&fitxer] {
    QFile f(fitxer);
    return f.open(QIODevice::ReadOnly) ? f.readAll().split('\n') : QList<QByteArray>();
  };
  QList<QByteArray> linies = llegeix();
  ASSERT_GE(linies.size(), 3);
  EXPECT_EQ(linies[0], QByteArray("t;CO;NO2;CO2;NO;Q;K;V;T;v_directa;v_inversa;sentit"));
  EXPECT_TRUE(linies[2].startsWith("\"0,1\";"));
  EXPECT_TRUE(linies[2].contains(";1;1;\"298,15\";")) << linies[2].toStdString();
  QStringList tipus;
  w->FixaTriaFitxer([&](const QString&, const QStringList& t) {
    tipus = t;
    return FinestraSarvel::FitxerTriat{fitxer, 1};
  });
  Trigger("ArxiuRegistre");
  // Each file type names who reads it.
  ASSERT_EQ(tipus.size(), 2);
  EXPECT_EQ(tipus[0], QStringLiteral("Full de càlcul en català (LibreOffice, Excel): coma decimal (*.csv)"));
  EXPECT_EQ(tipus[1], QStringLiteral("Programes i fulls de càlcul en anglès: punt decimal (*.csv)"));
  linies = llegeix();
  ASSERT_GE(linies.size(), 3);
  EXPECT_EQ(linies[0], QByteArray("t,CO,NO2,CO2,NO,Q,K,V,T,v_directa,v_inversa,sentit"));
  EXPECT_TRUE(linies[2].startsWith("0.1,"));
  // A place that cannot be written is told, with the file.
  w->FixaTriaFitxer([](const QString&) { return QStringLiteral("/proc/no-such-folder/registre.csv"); });
  Trigger("ArxiuRegistre");
  EXPECT_EQ(warnings, 1);
}

// The live graph follows the run's record from its start, marks a change of the constant, and on
// a screen laid out as designed lives in its own window, opened from "Finestra" and remembered.
TEST_F(Window, TheLiveGraphFollowsTheRunAndMarksAChangeOfK) {
  QSettings().clear();
  auto* g = w->findChild<GraficaDirecte*>(QStringLiteral("Grafica"));
  ASSERT_NE(g, nullptr);
  Trigger("N2O4");
  Trigger("CompoIni");
  Type(A, QStringLiteral("100"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  for (int k = 0; k < 20; ++k) RunTimer(0.05);
  g->Actualitza();
  ASSERT_EQ(g->NombreSeries(), 2);
  EXPECT_EQ(g->NomSerie(0), QStringLiteral("N₂O₄"));
  EXPECT_EQ(g->NomSerie(1), QStringLiteral("NO₂"));
  const FilaRegistre& darrera = w->Model().Registre().Files().back();
  EXPECT_DOUBLE_EQ(g->UltimPuntSerie(0).x(), darrera.Temps());
  EXPECT_EQ(g->UltimPuntSerie(0).y(), darrera.n[0]);
  EXPECT_EQ(g->UltimPuntSerie(1).y(), darrera.n[1]);
  EXPECT_TRUE(g->Marques().empty());

  Trigger("K001");
  for (int k = 0; k < 4; ++k) RunTimer(0.05);
  g->Actualitza();
  ASSERT_EQ(g->Marques().size(), 1u);
  EXPECT_EQ(g->Marques()[0].etiqueta, QStringLiteral("K = 0,4"));

  // At 1024 × 740 the graph has no room beside the layout: its own window, closed until asked for.
  QWidget* finestra = g->window();
  ASSERT_NE(finestra, w.get());
  EXPECT_FALSE(finestra->isVisible());
  Trigger("FinGrafica");
  EXPECT_TRUE(finestra->isVisible());
  EXPECT_TRUE(QSettings().value(QStringLiteral("grafica/finestra")).toBool());
  finestra->close();
  EXPECT_FALSE(QSettings().value(QStringLiteral("grafica/finestra")).toBool());
  EXPECT_FALSE(w->Accio(QStringLiteral("FinGrafica"))->isChecked());

  // A wide window: beside the layout, without covering any control.
  w->resize(1920, 1080);
  EXPECT_EQ(g->parentWidget(), w->centralWidget());
  EXPECT_TRUE(g->isVisible());
  for (QWidget* c : w->centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (c == g || !c->isVisible()) continue;
    EXPECT_FALSE(c->geometry().intersects(g->geometry())) << c->objectName().toStdString();
  }
}

// The graph's time is the run's: nothing is drawn while the composition is typed, the run starts
// at 0 when its particles exist, and the start of data taking is a marker at its run time. Under
// the counts, the concentrations and the relative pressure.
TEST_F(Window, TheGraphsTimeIsTheRunsAndDataTakingIsMarked) {
  auto* g = w->findChild<GraficaDirecte*>(QStringLiteral("Grafica"));
  ASSERT_NE(g, nullptr);
  Trigger("N2O4");
  Trigger("CompoIni");
  for (int k = 0; k < 100; ++k) RunTimer(0.05);   // five seconds of typing
  g->Actualitza();
  EXPECT_EQ(g->PuntsSerie(0), 0);
  Type(A, QStringLiteral("100"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  for (int k = 0; k < 20; ++k) RunTimer(0.05);
  g->Actualitza();
  ASSERT_FALSE(g->PuntsDesats(0).empty());
  EXPECT_EQ(g->PuntsDesats(0).front(), QPointF(0, 81));
  EXPECT_NEAR(g->UltimPuntSerie(0).x(), 1, 1e-9);
  Trigger("CineDades05");
  for (int k = 0; k < 4; ++k) RunTimer(0.05);
  g->Actualitza();
  ASSERT_EQ(g->Marques().size(), 1u);
  EXPECT_EQ(g->Marques()[0].etiqueta, QStringLiteral("Inici de dades"));
  EXPECT_NEAR(g->Marques()[0].t, 1, 1e-9);

  const QString qk = Child<QLabel>("lblQK")->text();
  EXPECT_TRUE(qk.contains(QStringLiteral("\n[N₂O₄]\u00a0=\u00a0"))) << qk.toStdString();
  EXPECT_TRUE(qk.endsWith(QStringLiteral("P/\u2060P₀\u00a0=\u00a0") + QString::fromStdString(NombreCatala(*w->Model().PressioRelativa()))))
      << qk.toStdString();
}

// Heating a real reaction from "Pertorbacions": the constant, the table's note and the graph's mark.
TEST_F(Window, HeatingMovesTheConstantAndIsMarked) {
  EXPECT_FALSE(MenuOn("mnuTemperatura"));   // the demonstration
  Trigger("N2O4");
  Trigger("CompoIni");
  Type(A, QStringLiteral("100"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  ASSERT_TRUE(MenuOn("mnuTemperatura"));
  EXPECT_EQ(w->Accio(QStringLiteral("PertTempAra"))->text(), QStringLiteral("Ara: 298,15 K (25 °C)"));
  EXPECT_FALSE(w->Accio(QStringLiteral("PertTempInicial"))->isEnabled());
  for (int k = 0; k < 4; ++k) RunTimer(0.05);
  Trigger("PertEscalfar");
  EXPECT_EQ(w->Model().Temperatura(), 348.15);
  EXPECT_EQ(w->Accio(QStringLiteral("PertTempAra"))->text(), QStringLiteral("Ara: 348,15 K (75 °C)"));
  // K_c(348,15 K) of N2O4: 40 · exp(−ΔH°/R · (1/348,15 − 1/298,15)) · 298,15/348,15 = 941,7.
  EXPECT_TRUE(Child<QLabel>("lblQK")->text().contains(QStringLiteral("K = 942"))) << Child<QLabel>("lblQK")->text().toStdString();
  for (int k = 0; k < 4; ++k) RunTimer(0.05);
  auto* g = w->findChild<GraficaDirecte*>(QStringLiteral("Grafica"));
  g->Actualitza();
  ASSERT_FALSE(g->Marques().empty());
  EXPECT_EQ(g->Marques().back().etiqueta, QStringLiteral("T = 348,15 K"));
  Trigger("PertTempInicial");
  EXPECT_EQ(w->Model().Temperatura(), 298.15);
  Trigger("ABC");
  EXPECT_FALSE(MenuOn("mnuTemperatura"));
}

// "Desar la gràfica…" after heating and cooling a run back: the title gives the run's constants in
// the order it had them, each with its temperature, not only the one at the moment of saving.
TEST_F(Window, ASavedGraphsTitleGivesEveryConstantOfTheRun) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  w->Exporta().FixaCarpeta(folder.path());
  const QString fitxer = folder.filePath(QStringLiteral("grafica.svg"));
  w->FixaTriaFitxer([&](const QString&, const QStringList&) { return FinestraSarvel::FitxerTriat{fitxer, 3}; });
  auto titol = [&] {
    Trigger("ArxiuGrafica");
    QFile f(fitxer);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QString svg = QString::fromUtf8(f.readAll());
    const qsizetype inici = svg.indexOf(QLatin1String("<title>"));
    const qsizetype fi = svg.indexOf(QLatin1String("</title>"));
    return inici < 0 || fi < inici ? QString() : svg.mid(inici + 7, fi - inici - 7);
  };
  Trigger("N2O4");
  Trigger("CompoIni");
  Type(A, QStringLiteral("100"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  for (int k = 0; k < 4; ++k) RunTimer(0.05);
  const QString data =
      QStringLiteral(" — ") + QLocale(QLocale::Catalan).toString(QDate::currentDate(), QStringLiteral("d/M/yyyy"));
  EXPECT_EQ(titol().toStdString(), (QStringLiteral("N₂O₄ ⇌ 2 NO₂ — K = 40 a 298,15 K") + data).toStdString());
  Trigger("PertEscalfar");
  for (int k = 0; k < 4; ++k) RunTimer(0.05);
  // K_c(348,15 K) of N2O4 = 941,7.
  EXPECT_EQ(titol().toStdString(),
            (QStringLiteral("N₂O₄ ⇌ 2 NO₂ — K = 40 a 298,15 K → 942 a 348,15 K") + data).toStdString());
  Trigger("PertTempInicial");
  for (int k = 0; k < 4; ++k) RunTimer(0.05);
  // Three constants: the whole history where it fits the title's line, else the last one with
  // "(final)" (what fits depends on the font; GraficaDirecte's own tests hold both forms).
  double calenta = 0;
  for (const FilaRegistre& f : w->Model().Registre().Files()) calenta = std::max(calenta, f.k);
  EXPECT_NEAR(calenta, 941.7, 0.05);
  EXPECT_EQ(titol().toStdString(),
            GraficaDirecte::TitolDesat(QStringLiteral("N₂O₄ ⇌ 2 NO₂"), {{40, 298.15}, {calenta, 348.15}, {40, 298.15}},
                                       data.mid(3))
                .toStdString());
}

// Particles added and removed from "Pertorbacions": items for the reaction's species only, the
// counts, and one graph marker for quick additions of one species.
TEST_F(Window, ParticlesAreAddedAndRemovedFromTheMenu) {
  Trigger("N2O4");
  Trigger("CompoIni");
  Type(A, QStringLiteral("100"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  const Simulation& m = w->Model();
  EXPECT_EQ(w->Accio(QStringLiteral("PertAfegirA"))->text(), QStringLiteral("+10 N₂O₄"));
  EXPECT_EQ(w->Accio(QStringLiteral("PertAfegirB"))->text(), QStringLiteral("+10 NO₂"));
  EXPECT_FALSE(w->Accio(QStringLiteral("PertAfegirC"))->isVisible());
  EXPECT_FALSE(w->Accio(QStringLiteral("PertTreureB"))->isEnabled());   // no NO2 yet
  for (int k = 0; k < 4; ++k) RunTimer(0.05);
  const int no2 = m.Motor().Nombre(B);
  Trigger("PertAfegirB");
  Trigger("PertAfegirB");
  EXPECT_EQ(m.Motor().Nombre(B), no2 + 20);
  EXPECT_EQ(Child<CaixaComptes>("txt2")->text().trimmed(), QStringLiteral("NO₂:  %1").arg(no2 + 20));
  for (int k = 0; k < 4; ++k) RunTimer(0.05);
  auto* g = w->findChild<GraficaDirecte*>(QStringLiteral("Grafica"));
  g->Actualitza();
  ASSERT_EQ(g->Marques().size(), 1u);
  EXPECT_EQ(g->Marques()[0].etiqueta, QStringLiteral("+20 NO₂"));

  // Fewer left than a step: the item takes what is left, then has nothing to take.
  EXPECT_EQ(w->Accio(QStringLiteral("PertTreureA"))->text(), QStringLiteral("−10 N₂O₄"));
  ASSERT_GT(m.Motor().Nombre(A), 4);
  w->Model().CanviQuantitat(A, 4 - m.Motor().Nombre(A));
  Trigger("PertTreureB");   // the window follows the model again
  EXPECT_EQ(w->Accio(QStringLiteral("PertTreureA"))->text(), QStringLiteral("−4 N₂O₄"));
  Trigger("PertTreureA");
  EXPECT_EQ(m.Motor().Nombre(A), 0);
  EXPECT_FALSE(w->Accio(QStringLiteral("PertTreureA"))->isEnabled());
  EXPECT_TRUE(w->Accio(QStringLiteral("PertAfegirA"))->isEnabled());
}

// The volume from "Pertorbacions": the steps and their limits, and a box expanded beyond its
// picture is drawn smaller, where a click still marks the particle under the pointer.
TEST_F(Window, TheBoxIsCompressedAndExpandedAndStillMarksWhereItIsDrawn) {
  Trigger("PCl3Cl2");
  Trigger("CompoIni");
  Type(A, QStringLiteral("50"));
  Type(B, QStringLiteral("50"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  Simulation& m = w->Model();
  EXPECT_EQ(w->Accio(QStringLiteral("PertVolumAra"))->text(), QStringLiteral("Ara: V = 1"));
  EXPECT_FALSE(w->Accio(QStringLiteral("PertVolumInicial"))->isEnabled());
  Trigger("PertComprimir");
  Trigger("PertComprimir");
  EXPECT_EQ(m.Volum(), 0.25);
  EXPECT_EQ(w->Accio(QStringLiteral("PertVolumAra"))->text(), QStringLiteral("Ara: V = 0,25"));
  EXPECT_FALSE(w->Accio(QStringLiteral("PertComprimir"))->isEnabled());
  Trigger("PertVolumInicial");
  EXPECT_EQ(m.Volum(), 1);
  Trigger("PertExpandir");
  Trigger("PertExpandir");
  EXPECT_EQ(m.Volum(), 4);
  EXPECT_FALSE(w->Accio(QStringLiteral("PertExpandir"))->isEnabled());

  Trigger("AccionsCongelar");
  Trigger("AccionsMarcar");
  const VistaCaixa vista = VistaDeCaixa(m.Motor().CaixaInicial(), m.Motor().Caixa());
  ASSERT_LT(vista.escala, 1.0f);
  ASSERT_TRUE(m.Motor().Viu(3));
  const ParticulaDibuixada c = ParticulesDibuixades(m.Motor())[3];
  ASSERT_EQ(c.slot, 3);
  // Where the circle's centre is drawn: about the anchor, `escala` times nearer to it.
  const double x = vista.ancoraX + (c.Left + c.Width / 2 - vista.ancoraX) * vista.escala;
  const double y = vista.ancoraY + (c.Top + c.Height / 2 - vista.ancoraY) * vista.escala;
  auto* caja = Child<QWidget>("Caja");
  QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(static_cast<int>(std::lround(x / 15)), static_cast<int>(std::lround(y / 15))));
  EXPECT_EQ(m.Motor().Store().Marcada[3], 1);
  // The whole box is inside the picture.
  const QImage picture = caja->grab().toImage();
  const BoxGeometry& g = m.Motor().Caixa();
  const double dreta = vista.ancoraX + (double(g.AmpleCaixa) + g.DespFonsX) * vista.escala;
  EXPECT_LE(dreta / 15, picture.width());
  EXPECT_GE(vista.ancoraY - (double(g.AltCaixa) + g.DespFonsY) * vista.escala, 0);
}

TEST_F(Window, TheReactionMenuListsTheFourteenReactions) {
  QStringList captions;
  for (QAction* a : w->Menu(QStringLiteral("mnuReaccions"))->actions()) captions << a->text();
  ASSERT_EQ(captions.size(), 14);
  EXPECT_EQ(captions[1], QStringLiteral("     -     N2O4 <--> 2 NO2"));
  EXPECT_EQ(captions[13], QStringLiteral("     -     CO + NO2  <--> CO2 + NO"));
  EXPECT_FALSE(captions.contains(QStringLiteral("     -     O2 <--> 2 O")));
}

TEST_F(Window, AReactionFromItsCompositionToARunningBox) {
  Trigger("N2O4");
  EXPECT_TRUE(MenuOn("mnuAccions"));
  EXPECT_TRUE(MenuOn("mnuEines"));
  EXPECT_TRUE(MenuOn("mnuCondicions"));
  EXPECT_TRUE(MenuOn("mnuCine"));
  EXPECT_FALSE(Child<QScrollBar>("HScrollK")->isVisible());
  EXPECT_FALSE(Child<QLabel>("lblTipus5")->isVisible());
  EXPECT_TRUE(Child<CaixaComptes>("txt2")->isVisible());
  EXPECT_FALSE(Child<CaixaComptes>("txt3")->isVisible());
  EXPECT_EQ(Child<QLabel>("lblDS1")->text(),
            QStringLiteral("Reacció de síntesi / descomposició del tetraòxid de dinitrogen"));
  EXPECT_EQ(w->Accio(QStringLiteral("K1"))->text(), QStringLiteral(" 40"));
  EXPECT_TRUE(w->Accio(QStringLiteral("K1"))->isChecked());

  Trigger("CompoIni");
  EXPECT_TRUE(Child<QGroupBox>("frmCompoIni")->isVisible());
  EXPECT_FALSE(MenuOn("mnuReaccions"));
  EXPECT_FALSE(w->CaixaComposicio(C)->isVisible());
  EXPECT_FALSE(w->Validar()->isVisible());
  Type(A, QStringLiteral("100"));
  EXPECT_TRUE(w->Validar()->isVisible());
  Type(B, QStringLiteral("0"));
  EXPECT_EQ(w->CaixaComposicio(B)->text(), QString());   // rejected and cleared
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  EXPECT_FALSE(w->Validar()->isVisible());
  EXPECT_FALSE(Child<QGroupBox>("frmCompoIni")->isEnabled());
  EXPECT_EQ(St(w->Model()).NumA, 81);
  EXPECT_EQ(Child<CaixaComptes>("txt1")->text(), QStringLiteral("      N₂O₄:  81"));
  EXPECT_EQ(Child<CaixaComptes>("txt0")->text(), QStringLiteral("Partícules totals:  81"));

  Trigger("K100");
  EXPECT_TRUE(w->Accio(QStringLiteral("K100"))->isChecked());
  EXPECT_FALSE(w->Accio(QStringLiteral("K1"))->isChecked());
  EXPECT_FLOAT_EQ(w->Model().ConstantK(), 4000);
  EXPECT_EQ(w->CaixaComposicio(A)->text(), QStringLiteral("100"));

  // The count boxes follow the events, at most eight times a second: within that time of the last
  // writing they wait, then show the present counts.
  for (int k = 0; k < 200 && St(w->Model()).NumB == 0; ++k) RunTimer(0.01);
  EXPECT_GT(St(w->Model()).NumB, 0);
  RunTimer(FinestraSarvel::kPeriodeQK);
  EXPECT_EQ(Child<CaixaComptes>("txt2")->text(), QStringLiteral("      NO₂:  %1").arg(St(w->Model()).NumB));

  Trigger("CondiTornar");
  EXPECT_FALSE(MenuOn("mnuCondicions"));
  EXPECT_TRUE(MenuOn("mnuReaccions"));
  EXPECT_TRUE(MenuOn("mnuCine"));
  EXPECT_FALSE(Child<QGroupBox>("frmCompoIni")->isVisible());
  EXPECT_EQ(w->Model().Reaccio(), "");
}

// "Condicions de reacció" offers the two models, one checked at a time, and the catalyst, offered
// only with the dynamic model; each has an access key no other item of the menu or of the menu bar
// has. Choosing the dynamic model during a run starts the run again, in it, from its composition.
TEST_F(Window, TheModelItemsFollowTheModelAndTheDynamicOneStartsTheRunAgain) {
  Trigger("N2O4");
  Trigger("CompoIni");
  Type(A, QStringLiteral("100"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  QMenu* condicions = w->Menu(QStringLiteral("mnuCondicions"));
  QAction* classic = w->Accio(QStringLiteral("CondiModelClassic"));
  QAction* dinamic = w->Accio(QStringLiteral("CondiModelDinamic"));
  QAction* catalitzador = w->Accio(QStringLiteral("CondiCatalitzador"));
  const std::pair<QAction*, const char*> captions[] = {
      {classic, "Model clàssic"}, {dinamic, "Model dinàmic"}, {catalitzador, "Catalitzador"}};
  QStringList tecles;
  for (const auto& [item, caption] : captions) {
    ASSERT_NE(item, nullptr) << caption;
    EXPECT_TRUE(condicions->actions().contains(item)) << caption;
    EXPECT_TRUE(item->isCheckable()) << caption;
    EXPECT_EQ(QString(item->text()).remove(QLatin1Char('&')), QString::fromUtf8(caption));
    EXPECT_FALSE(QKeySequence::mnemonic(item->text()).isEmpty()) << caption;
  }
  for (const QList<QAction*>& items : {condicions->actions(), w->menuBar()->actions()}) {
    for (const QAction* item : items) {
      const QKeySequence tecla = QKeySequence::mnemonic(item->text());
      if (!tecla.isEmpty()) tecles << tecla.toString();
    }
  }
  EXPECT_EQ(tecles.removeDuplicates(), 0) << tecles.join(QLatin1Char(' ')).toStdString();

  // The check marks and the catalyst's grey are the model's, after each choice.
  const Simulation& s = w->Model();
  auto comprova = [&](sarvel::Model model, bool ambCatalitzador) {
    EXPECT_EQ(classic->isChecked(), model == sarvel::Model::Classic);
    EXPECT_EQ(dinamic->isChecked(), model == sarvel::Model::Dinamic);
    EXPECT_EQ(catalitzador->isEnabled(), model == sarvel::Model::Dinamic);
    EXPECT_EQ(catalitzador->isChecked(), ambCatalitzador);
    EXPECT_EQ(s.ModelRun(), model);
    EXPECT_EQ(s.AmbCatalitzador(), ambCatalitzador);
  };
  comprova(sarvel::Model::Classic, false);
  for (int k = 0; k < 400 && (St(s).NumA == 81 || s.TempsRun() < 2); ++k) RunTimer(0.05);
  ASSERT_LT(St(s).NumA, 81);
  dinamic->trigger();
  comprova(sarvel::Model::Dinamic, false);
  EXPECT_EQ(s.TempsRun(), 0);
  EXPECT_EQ(St(s).NumA, 81);
  EXPECT_EQ(Child<CaixaComptes>("txt1")->text(), QStringLiteral("      N₂O₄:  81"));
  EXPECT_TRUE(w->Rellotge().isActive());
  catalitzador->trigger();
  comprova(sarvel::Model::Dinamic, true);
  // Chosen again, the model checked stays checked and the run goes on.
  RunTimer(1);
  dinamic->trigger();
  comprova(sarvel::Model::Dinamic, true);
  EXPECT_GE(s.TempsRun(), 1);
  classic->trigger();
  comprova(sarvel::Model::Classic, true);
}

TEST_F(Window, FreezeOutlivesAnotherReactionAndTheReturnToTheStart) {
  Trigger("ABC");
  Trigger("AccionsCongelar");
  EXPECT_FALSE(w->Rellotge().isActive());
  EXPECT_EQ(w->Accio(QStringLiteral("AccionsCongelar"))->text(), QStringLiteral("Descongelar Imatge"));
  Trigger("CondiTornar");
  Trigger("A2B");
  Trigger("CompoIni");
  Type(A, QStringLiteral("100"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  const float x = St(w->Model()).PosX[0];
  RunTimer(0.03);
  EXPECT_EQ(St(w->Model()).PosX[0], x);   // placed, not moving
  Trigger("AccionsInici");
  EXPECT_FALSE(w->Rellotge().isActive());
  EXPECT_EQ(w->Accio(QStringLiteral("AccionsCongelar"))->text(), QStringLiteral("Descongelar Imatge"));
  EXPECT_FALSE(MenuOn("mnuAccions"));
  Trigger("N2O4");
  Trigger("AccionsCongelar");
  EXPECT_EQ(w->Accio(QStringLiteral("AccionsCongelar"))->text(), QStringLiteral("Congelar Imatge"));
  // Unfrozen, the timer runs as soon as the box has particles to move.
  EXPECT_FALSE(w->Rellotge().isActive());
  Trigger("CompoIni");
  Type(A, QStringLiteral("100"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  EXPECT_TRUE(w->Rellotge().isActive());
}

TEST_F(Window, TheReturnToTheStartBringsThePresetsBack) {
  Trigger("AB2C");
  Trigger("EinesDiam15");
  Trigger("EinesNPA");
  EXPECT_TRUE(w->Accio(QStringLiteral("EinesDiam15"))->isChecked());
  EXPECT_TRUE(w->Accio(QStringLiteral("EinesNPA"))->isChecked());
  Trigger("AccionsInici");
  EXPECT_EQ(w->Model().NombreParticules(), 81);
  EXPECT_FLOAT_EQ(w->Model().FactorDiam(), 1);
  EXPECT_TRUE(w->Accio(QStringLiteral("EinesNPPre"))->isChecked());
  EXPECT_TRUE(w->Accio(QStringLiteral("EinesDiamPre"))->isChecked());
  EXPECT_FALSE(w->Accio(QStringLiteral("EinesDiam15"))->isChecked());
  EXPECT_TRUE(Child<QScrollBar>("HScrollK")->isVisible());
  EXPECT_FALSE(MenuOn("mnuEines"));
}


class Exports : public Window {
 protected:
  QTemporaryDir folder;
  QStringList opened;
  bool openSucceeds = true;
  int warnings = 0;
  QStringList warned;   // the file each warning names
  QStringList causes;   // and why

  void SetUp() override {
    Window::SetUp();
    ASSERT_TRUE(folder.isValid());
    w->Exporta().FixaCarpeta(folder.path() + QStringLiteral("/Equilibri químic"));
    w->Exporta().FixaObridor([this](const QString& f, Exportacions::Fet fet) {
      opened << f;
      fet(openSucceeds, openSucceeds ? QString() : CausaObridor(3));
    });
    w->FixaAvis([this](const QString& f, const QString& causa) {
      ++warnings;
      warned << f;
      causes << causa;
    });
  }

  void StartWithTable(const char* code, const QString& a, const QString& b) {
    Trigger(code);
    Trigger("CompoIni");
    Type(A, a);
    Type(B, b);
    QTest::mouseClick(w->Validar(), Qt::LeftButton);
    Trigger("CineDades1");
    RunTimer(1.1);
  }
  QString Exported(const QString& name) { return w->Exporta().Carpeta() + QLatin1Char('/') + name; }
};

TEST_F(Exports, TheWorkbookOfTheReactionsGroupWithTheTableOnTheClipboard) {
  EXPECT_FALSE(w->Accio(QStringLiteral("ArxiuExcel"))->isEnabled());
  StartWithTable("COH2O", QStringLiteral("50"), QStringLiteral("50"));
  ASSERT_TRUE(w->Accio(QStringLiteral("ArxiuExcel"))->isEnabled());
  Trigger("K100");   // a note not yet shown in the text box still goes with the table
  Trigger("ArxiuExcel");
  EXPECT_EQ(warnings, 0);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(w->Model().TextDades()));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("K =  100")));
  ASSERT_EQ(opened, QStringList{Exported(QStringLiteral("DadesCineABCD.xlsx"))});
  EXPECT_TRUE(QFile::exists(opened[0]));

  Trigger("CineEsborrar");
  EXPECT_FALSE(w->Accio(QStringLiteral("ArxiuExcel"))->isEnabled());
}

TEST_F(Exports, AFailureShowsTheMessageAndLosesNothing) {
  StartWithTable("A2B", QStringLiteral("100"), QString());
  const std::string table = w->Model().TextDades();
  openSucceeds = false;
  Trigger("ArxiuExcel");
  EXPECT_EQ(warnings, 1);
  Trigger("ArxiuText");
  EXPECT_EQ(warnings, 2);
  // The files are written all the same, and the warning names them.
  EXPECT_EQ(warned, (QStringList{Exported(QStringLiteral("DadesCineA2B.xlsx")), Exported(QStringLiteral("Dades.txt"))}));
  EXPECT_TRUE(QFile::exists(warned[0]));
  EXPECT_TRUE(QFile::exists(warned[1]));
  EXPECT_EQ(w->Model().TextDades(), table);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(table));

  EXPECT_EQ(causes, (QStringList{CausaObridor(3), CausaObridor(3)}));

  // A folder that cannot be made: the message, and no file opened.
  openSucceeds = true;
  opened.clear();
  causes.clear();
  QFile pla(folder.filePath(QStringLiteral("pla")));
  ASSERT_TRUE(pla.open(QIODevice::WriteOnly));
  pla.close();
  w->Exporta().FixaCarpeta(folder.filePath(QStringLiteral("pla/Equilibri químic")));
  Trigger("ArxiuExcel");
  Trigger("ArxiuInformFitxa");
  EXPECT_EQ(warnings, 4);
  EXPECT_EQ(causes, QStringList(2, QStringLiteral("El camí passa per un fitxer que no és una carpeta.")));
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(w->Accio(QStringLiteral("ArxiuExcel"))->isEnabled());
}

TEST_F(Exports, TextDocumentAndReportsGoToTheUsersFolder) {
  StartWithTable("N2O2", QStringLiteral("50"), QStringLiteral("50"));
  Trigger("ArxiuText");
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], Exported(QStringLiteral("Dades.txt")));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(w->Model().TextDades()));
  // The user's copy is kept as it is.
  {
    QFile notes(opened[0]);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("les meves notes");
  }
  Trigger("ArxiuText");
  QFile again(opened[1]);
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_EQ(again.readAll(), QByteArray("les meves notes"));

  Trigger("ArxiuInformExem");
  EXPECT_EQ(opened.last(), Exported(QStringLiteral("InformExemSarvel.rtf")));
  EXPECT_TRUE(QFile::exists(opened.last()));

  Trigger("ArxiuInformFitxa");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Equilibri químic"));
  EXPECT_EQ(opened.last(), Exported(QStringLiteral("InformFitxa.rtf")));
  QFile fitxa(opened.last());
  ASSERT_TRUE(fitxa.open(QIODevice::ReadOnly));
  const QByteArray rtf = fitxa.readAll();
  EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
  EXPECT_TRUE(rtf.contains("Equilibri qu\\u237?mic"));
  Trigger("ArxiuInformFitxa");
  EXPECT_EQ(opened.last(), Exported(QStringLiteral("InformFitxa (2).rtf")));
  EXPECT_EQ(warnings, 0);
}

TEST_F(Window, StopwatchLapsBecomeRowsOfTheTable) {
  Trigger("ABC");
  Trigger("CompoIni");
  Type(A, QStringLiteral("50"));
  Type(B, QStringLiteral("50"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  Trigger("CineDadesCrono");
  auto* panel = Child<QWidget>("picCrono");
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(Child<QLabel>("lblTempus")->text(), QStringLiteral("Prenent dades..."));
  EXPECT_TRUE(w->Crono().isActive());
  EXPECT_FALSE(w->Accio(QStringLiteral("CineDades1"))->isEnabled());

  clock->Advance(2.34);
  w->TickCrono();   // the stopwatch's timer reads the clock
  EXPECT_EQ(Child<QLabel>("lblCent")->text(), QStringLiteral(" 34"));
  QTest::mouseClick(Child<QPushButton>("cmdIniciCrono"), Qt::LeftButton);
  RunTimer(0.001);   // the next simulation tick records the lap and starts the stopwatch again
  EXPECT_TRUE(QString::fromStdString(w->Model().TextDades()).contains(QStringLiteral("\r\n 2.3\t")));
  EXPECT_TRUE(w->Crono().isActive());
  EXPECT_TRUE(Child<QPlainTextEdit>("txtDades")->toPlainText().contains(QStringLiteral("\n 2.3\t")));

  QTest::mouseClick(Child<QPushButton>("cmdTancarCrono"), Qt::LeftButton);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(w->Crono().isActive());
}


TEST_F(Window, FineDiameterStepsStopAtTheirBounds) {
  Trigger("ABC");
  EXPECT_EQ(w->Accio(QStringLiteral("EinesDiamAfAu"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
  EXPECT_EQ(w->Accio(QStringLiteral("EinesDiamAfDi"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
  float previous = w->Model().RadiUnitat();
  int growths = 0;
  for (int press = 0; press < 50; ++press) {
    Trigger("EinesDiamAfAu");
    growths += w->Model().RadiUnitat() > previous;
    previous = w->Model().RadiUnitat();
  }
  EXPECT_EQ(growths, 43);
  EXPECT_NEAR(w->Model().RadiUnitat(), 214.76, 0.01);
  EXPECT_TRUE(w->Accio(QStringLiteral("EinesDiamPre"))->isChecked());   // fine steps change no check mark
  Trigger("EinesDiamPre");
  for (int press = 0; press < 10; ++press) Trigger("EinesDiamAfDi");
  EXPECT_NEAR(w->Model().RadiUnitat(), 133.14, 0.01);
}

TEST_F(Window, ParticleNumberItemsAreDisabledAtTheirLimits) {
  Trigger("AB2C");
  Trigger("EinesNPD");
  EXPECT_EQ(w->Model().NombreParticules(), 64);
  EXPECT_FALSE(w->Accio(QStringLiteral("EinesNPD"))->isEnabled());
  EXPECT_TRUE(w->Accio(QStringLiteral("EinesNPD"))->isChecked());
  for (int k = 0; k < 7; ++k) Trigger("EinesNPA");
  EXPECT_EQ(w->Model().NombreParticules(), 225);
  EXPECT_FALSE(w->Accio(QStringLiteral("EinesNPA"))->isEnabled());
  EXPECT_TRUE(w->Accio(QStringLiteral("EinesNPD"))->isEnabled());
  Trigger("EinesNPPre");
  EXPECT_EQ(w->Model().NombreParticules(), 81);
  EXPECT_TRUE(w->Accio(QStringLiteral("EinesNPA"))->isEnabled());
}

TEST_F(Window, AClickMarksTheFirstParticleHitInEachBlock) {
  Trigger("ABC");
  Trigger("CompoIni");
  Type(A, QStringLiteral("50"));
  Type(B, QStringLiteral("50"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  Trigger("AccionsCongelar");
  Simulation& m = w->Model();
  // Particles A(0), A(1) and B(0) on the front face, drawn on top of each other at (3000, 3000)
  // twips in the box.
  const auto aLaCantonada = [&](int slot) {
    ParticleStore& s = St(m);
    const auto t = static_cast<std::size_t>(slot);
    s.PosX[t] = 3000 + s.Radi[t];
    s.PosY[t] = 3000 + s.Radi[t] - m.Motor().Caixa().DespFonsY;
    s.PosZ[t] = 0;
  };
  const int b0 = St(m).BlocA;
  for (const int slot : {0, 1, b0}) aLaCantonada(slot);
  const auto marcada = [&](int slot) { return St(m).Marcada[static_cast<std::size_t>(slot)] != 0; };
  const auto ampleVora = [&](int slot) {
    for (const ParticulaDibuixada& p : ParticulesDibuixades(m.Motor())) {
      if (p.slot == slot) return p.BorderWidth;
    }
    return 0;
  };
  const float r = m.RadiDe(A);
  auto* caja = Child<QWidget>("Caja");
  const QPoint centre(static_cast<int>((3000 + r) / 15), static_cast<int>((3000 + r) / 15));

  QTest::mouseClick(caja, Qt::LeftButton, {}, centre);
  EXPECT_FALSE(marcada(0));   // marking is off: nothing happens

  Trigger("AccionsMarcar");
  EXPECT_TRUE(w->Accio(QStringLiteral("AccionsMarcar"))->isChecked());
  QTest::mouseClick(caja, Qt::RightButton, {}, centre);
  EXPECT_TRUE(marcada(0));
  EXPECT_EQ(ampleVora(0), 2);
  EXPECT_FALSE(marcada(1));   // the same block: only the lower slot
  EXPECT_TRUE(marcada(b0));

  QTest::mouseClick(caja, Qt::LeftButton, {}, centre);
  EXPECT_FALSE(marcada(0));
  EXPECT_EQ(ampleVora(0), 1);
  EXPECT_FALSE(marcada(b0));

  // With the 1,5:1 diameter the mark is 3 pixels wide.
  Trigger("EinesDiam15");
  aLaCantonada(0);
  QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(static_cast<int>((3000 + m.RadiDe(A)) / 15), static_cast<int>((3000 + m.RadiDe(A)) / 15)));
  EXPECT_EQ(ampleVora(0), 3);
}

TEST_F(Window, TheLegendShowsADiscOfEachSpeciesBelowTheBox) {
  // The demonstration's two discs are lifted and the second moved right.
  auto* a = Child<QWidget>("CercleAux1");
  auto* b = Child<QWidget>("CercleAux2");
  EXPECT_TRUE(a->isVisible());
  EXPECT_EQ(a->geometry(), QRect(Px(2000), Px(7700), Px(280), Px(280)));
  EXPECT_EQ(b->geometry().topLeft(), QPoint(Px(4700), Px(7700)));
  EXPECT_FALSE(Child<QWidget>("CercleAux3")->isVisible());

  Trigger("H2I2");   // every reaction start draws the legend, also before a composition
  EXPECT_TRUE(Child<QWidget>("CercleAux3")->isVisible());
  Trigger("CompoIni");
  Type(A, QStringLiteral("50"));
  Type(B, QStringLiteral("50"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  EXPECT_TRUE(Child<QWidget>("CercleAux3")->isVisible());
  EXPECT_FALSE(Child<QWidget>("CercleAux4")->isVisible());
  // H2's disc as large as the box draws its particles: at least 8 px at the 1920 × 1080 scale.
  const int h2 = static_cast<int>(std::lround(DiametreDibuixat(Px(2 * 28), EscalaRelativa1920(w->EscalaVisible()))));
  EXPECT_GT(h2, Px(2 * 28));
  EXPECT_EQ(a->geometry(), QRect(Px(2000), Px(9500), h2, h2));
  EXPECT_EQ(b->width(), Px(2 * 186.2));
  EXPECT_EQ(w->Model().EstatPantalla().llegenda[1].imatge, "Arxius_models/RI_109.bmp");
  EXPECT_EQ(Child<QLabel>("picIo2")->x(), Px(3500 + 2 * 186.2f + 100));
}

// A reaction's note starts below the count boxes; the long notes (the hydrogen halides') start
// higher, so that their fifth line ends where the others' last does.
TEST(NotePlace, TheLongNotesStartHigher) {
  for (const EntradaCataleg& e : kCataleg) {
    SCOPED_TRACE(std::string(e.codi));
    const bool llarga = e.textPropietats == textos::kTextH;
    EXPECT_EQ(TopNota(e.textPropietats), llarga ? 7350 : 7730);
  }
  EXPECT_EQ(TopNota(std::string(281, 'a')), 7350);
  EXPECT_EQ(TopNota(std::string(280, 'a')), 7730);
}

struct Scaled {
  float s;
  QRect txtDades;
  double txtDadesFont;
  QRect lblPropietats;
  double lblPropietatsFont;
  int picCronoLeft;
};

TEST(ScreenProfiles, TheLayoutScalesOnceForWideAndNarrowScreens) {
  const Scaled cases[] = {
      {1.125f, RectTwips(11475, 540, 5512.5, 3712.5), 9, RectTwips(11700, 7730 * 1.125, 5400, 3825), 14.625,
       Px(12200 * 1.125)},
      {0.78125f, RectTwips(7968.75, 375, 3828.125, 2578.125), 6.25, RectTwips(7656.25, 6039.0625, 4218.75, 2656.25),
       10.15625, Px(12200 * 0.78125)},
  };
  for (const Scaled& c : cases) {
    SCOPED_TRACE(c.s);
    FinestraSarvel w(common::ScreenProfile{c.s, true}, 81, std::make_unique<common::ManualClock>(3600),
                     std::make_unique<common::RandomSource>(1));
    auto* dades = w.findChild<QWidget*>(QStringLiteral("txtDades"));
    EXPECT_EQ(dades->geometry(), c.txtDades);
    EXPECT_DOUBLE_EQ(dades->font().pointSizeF(), c.txtDadesFont);
    auto* propietats = w.findChild<QLabel*>(QStringLiteral("lblPropietats"));
    EXPECT_EQ(propietats->x(), c.lblPropietats.x());
    EXPECT_EQ(propietats->width(), c.lblPropietats.width());
    EXPECT_DOUBLE_EQ(propietats->font().pointSizeF(), c.lblPropietatsFont);
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("picCrono"))->x(), c.picCronoLeft);
    EXPECT_FLOAT_EQ(w.Model().RadiBase(), 140 * c.s);
    EXPECT_DOUBLE_EQ(w.font().pointSizeF(), 12 * c.s);
  }
  // The default profile keeps the design places.
  FinestraSarvel w(common::ScreenProfile{}, 81, std::make_unique<common::ManualClock>(3600),
                   std::make_unique<common::RandomSource>(1));
  EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("txtDades"))->geometry(), RectTwips(10200, 480, 4900, 4000));
}


TEST_F(Window, HelpOpensBesideTheWindowOnceWithItsWholeText) {
  Trigger("mnuAjuda");
  QWidget* help = w->FinestraAjuda();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->windowTitle(), QStringLiteral("Ajuda"));
  EXPECT_EQ(help->geometry(), RectTwips(10250, 460, 5100, 10580));
  auto* text = help->findChild<QPlainTextEdit*>(QStringLiteral("txtAjuda"));
  ASSERT_NE(text, nullptr);
  QFile source(QStringLiteral(":/Ajuda.txt"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  // Every line as written (trailing blanks included), a picture's line as its picture.
  QStringList expected = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
  int pictures = 0;
  for (QString& line : expected) {
    if (QRegularExpression(QStringLiteral("^\\[imatge [\\w.-]+\\.png\\]$")).match(line).hasMatch()) {
      line = QString(QChar::ObjectReplacementCharacter);
      ++pictures;
    }
  }
  EXPECT_GE(pictures, 3);
  EXPECT_EQ(text->toPlainText(), expected.join(QLatin1Char('\n')));
  const QStringList lines = text->toPlainText().split(QLatin1Char('\n'));
  ASSERT_GT(lines.size(), 200);
  EXPECT_EQ(lines[0], QString());
  EXPECT_EQ(lines[1], QStringLiteral("Arxiu (Alt-A):"));
  // The text is written in short lines for this window: none is wider than the room beside the
  // scroll bar, so none wraps.
  const QFontMetricsF metrics(text->font());
  const qreal room = text->viewport()->width() - 2 * text->document()->documentMargin();
  for (const QString& line : lines) {
    QString shown = line;
    while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
    EXPECT_LE(metrics.horizontalAdvance(shown), room) << line.toStdString();
  }
  // The text is read, never edited.
  EXPECT_TRUE(text->isReadOnly());
  const QString whole = text->toPlainText();
  QTest::keyClicks(text, QStringLiteral("nota"));
  EXPECT_EQ(text->toPlainText(), whole);

  // Again: the same window.
  Trigger("mnuAjuda");
  EXPECT_EQ(w->FinestraAjuda(), help);
  help->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w->FinestraAjuda(), nullptr);
}

// The help's pictures are the data folder's, drawn across the text's width; the help's key list
// names every key of the window's items as the help spells it.
TEST_F(Window, TheHelpShowsTheProgramsPicturesAndListsEveryKey) {
  Trigger("mnuAjuda");
  auto* text = w->FinestraAjuda()->findChild<QPlainTextEdit*>(QStringLiteral("txtAjuda"));
  ASSERT_NE(text, nullptr);
  const qreal room = text->viewport()->width() - 2 * text->document()->documentMargin();
  int pictures = 0;
  for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next()) {
    if (b.text() != QString(QChar::ObjectReplacementCharacter)) continue;
    ++pictures;
    SCOPED_TRACE(b.blockNumber());
    text->document()->documentLayout()->blockBoundingRect(b);   // laid out, as when scrolled to
    ASSERT_EQ(b.layout()->lineCount(), 1);
    const QTextLine line = b.layout()->lineAt(0);
    EXPECT_GT(line.naturalTextWidth(), room * 0.9);
    EXPECT_LE(line.naturalTextWidth(), room);
    EXPECT_GT(line.height(), room / 6);   // a picture, not a blank: none is thinner than 6 : 1
  }
  EXPECT_GE(pictures, 3);

  QFile source(QStringLiteral(":/Ajuda.txt"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QString help = QString::fromUtf8(source.readAll());
  const qsizetype keys = help.indexOf(QStringLiteral("\nTecles:"));
  ASSERT_GE(keys, 0);
  int shortcuts = 0;
  for (QAction* a : w->findChildren<QAction*>()) {
    for (const QKeySequence& k : a->shortcuts()) {
      // The help writes the arrows as arrows.
      const QString spelt = k.toString(QKeySequence::NativeText)
                                .replace(QStringLiteral("Up"), QStringLiteral("↑"))
                                .replace(QStringLiteral("Down"), QStringLiteral("↓"));
      ++shortcuts;
      // As a whole key: "F1" is not found inside "F11".
      const QRegularExpression named(
          QStringLiteral("(^|[\\s(,])%1([\\s:,.)]|$)").arg(QRegularExpression::escape(spelt)));
      EXPECT_TRUE(named.match(help.mid(keys)).hasMatch())
          << a->objectName().toStdString() << " " << spelt.toStdString();
    }
  }
  EXPECT_GE(shortcuts, 18);
}

TEST_F(Window, ADocumentThatCannotBeOpenedIsToldAndNothingElseChanges) {
  int warnings = 0;
  QStringList opened;
  w->FixaAvis([&warnings](const QString&, const QString&) { ++warnings; });
  w->Exporta().FixaObridor([&opened](const QString& f, Exportacions::Fet fet) {
    opened << f;
    fet(false, CausaObridor(3));
  });
  Trigger("FinPre");
  Trigger("FinGuia");
  EXPECT_EQ(warnings, 2);
  EXPECT_EQ(w->Model().Reaccio(), "AB");
  EXPECT_TRUE(w->Rellotge().isActive());
}

using testloop::RunUntil;

TEST_F(Window, PastingClipboardDataWithoutTextInsertsNothing) {
  Trigger("mnuAjuda");
  auto* help = w->FinestraAjuda()->findChild<QPlainTextEdit*>(QStringLiteral("txtAjuda"));
  ASSERT_NE(help, nullptr);
  Trigger("N2O4");
  Trigger("CompoIni");
  // The window's texts are read-only; an editable one of the same kind is checked beside them.
  EditorTextSegur editable;
  QPlainTextEdit* texts[] = {help, Child<QPlainTextEdit>("txtDades"), &editable};
  QLineEdit* box = w->CaixaComposicio(A);
  auto* picture = new QMimeData;
  picture->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
  for (QMimeData* data : {new QMimeData, picture}) {
    QGuiApplication::clipboard()->setMimeData(data);
    for (QPlainTextEdit* e : texts) {
      const QString before = e->toPlainText();
      QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
      e->paste();
      EXPECT_EQ(e->toPlainText(), before);
    }
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QString());
  }
  // Text still pastes.
  QGuiApplication::clipboard()->setText(QStringLiteral("apunt"));
  editable.moveCursor(QTextCursor::End);
  editable.paste();
  EXPECT_TRUE(editable.toPlainText().endsWith(QStringLiteral("apunt")));
}

TEST_F(Window, ClosingTheMainWindowClosesTheHelpAndStopsTheTimers) {
  Trigger("N2O4");
  Trigger("CompoIni");
  Type(A, QStringLiteral("100"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  Trigger("EinesCrono");
  Trigger("mnuAjuda");
  QPointer<QWidget> help = w->FinestraAjuda();
  ASSERT_TRUE(help && help->isVisible());
  ASSERT_TRUE(w->Rellotge().isActive());
  EXPECT_TRUE(w->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(help.isNull());
  EXPECT_FALSE(w->Rellotge().isActive());
  EXPECT_FALSE(w->Crono().isActive());
  EXPECT_FALSE(w->isVisible());
}

// An X11 DestroyNotify as the window system hands it over: 32 bytes, the code first, the window
// it was reported to at byte 4, the destroyed one at byte 8.
std::array<unsigned char, 32> DestroyNotify(std::uint32_t finestra, unsigned char codi = 17) {
  std::array<unsigned char, 32> e{};
  e[0] = codi;
  std::memcpy(e.data() + 4, &finestra, 4);
  std::memcpy(e.data() + 8, &finestra, 4);
  return e;
}

TEST(WindowSystem, ADestroyNotifyForTheWindowIsToldFromEveryOtherEvent) {
  const WId id = 0x400006;
  const struct {
    const char* tipus;
    std::array<unsigned char, 32> event;
    WId finestra;
    bool destruida;
  } casos[] = {
      {"xcb_generic_event_t", DestroyNotify(0x400006), id, true},
      {"xcb_generic_event_t", DestroyNotify(0x400006, 17 | 0x80), id, true},   // sent by another client
      {"xcb_generic_event_t", DestroyNotify(0x400007), id, false},             // another window
      {"xcb_generic_event_t", DestroyNotify(0x400006, 18), id, false},         // UnmapNotify
      {"xcb_generic_event_t", DestroyNotify(0x400006, 33), id, false},         // ClientMessage
      {"windows_generic_MSG", DestroyNotify(0x400006), id, false},
      {"xcb_generic_event_t", DestroyNotify(0), 0, false},                     // no native window yet
  };
  for (const auto& c : casos) {
    EXPECT_EQ(FinestraSarvel::FinestraDestruida(c.tipus, c.event.data(), c.finestra), c.destruida)
        << c.tipus << " code " << int(c.event[0]) << " window " << c.finestra;
  }
  EXPECT_FALSE(FinestraSarvel::FinestraDestruida("xcb_generic_event_t", nullptr, id));
}

// The window's native event handler, as the toolkit calls it for an event of the window system.
struct AccesNatiu : FinestraSarvel {
  using FinestraSarvel::nativeEvent;
};

TEST_F(Window, AWindowDestroyedByAnotherProgramClosesAsIfTheUserHadClosedIt) {
  Trigger("N2O4");
  Trigger("mnuAjuda");
  QPointer<QWidget> help = w->FinestraAjuda();
  ASSERT_TRUE(help && help->isVisible());
  const WId id = w->winId();
  ASSERT_NE(id, 0u);
  bool (FinestraSarvel::*natiu)(const QByteArray&, void*, qintptr*) = &AccesNatiu::nativeEvent;
  // Another window's end, or another event of this one, changes nothing.
  for (auto event : {DestroyNotify(static_cast<std::uint32_t>(id) + 1), DestroyNotify(static_cast<std::uint32_t>(id), 18)}) {
    qintptr resultat = 0;
    (w.get()->*natiu)(QByteArrayLiteral("xcb_generic_event_t"), event.data(), &resultat);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(w->isVisible());
  }
  auto event = DestroyNotify(static_cast<std::uint32_t>(id));
  qintptr resultat = 0;
  (w.get()->*natiu)(QByteArrayLiteral("xcb_generic_event_t"), event.data(), &resultat);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(help.isNull());
  EXPECT_FALSE(w->Rellotge().isActive());

  // A later copy that finds the program still there without its window shows the window again.
  ControlPantalla control(w);
  control.Porta({});
  EXPECT_TRUE(w->isVisible());
}

TEST_F(Window, TheHelpWindowGoesWithTheMainWindow) {
  Trigger("mnuAjuda");
  QPointer<QWidget> help = w->FinestraAjuda();
  ASSERT_FALSE(help.isNull());
  w.reset();
  EXPECT_TRUE(help.isNull());
}

TEST_F(Window, TheHelpTextFillsItsWindow) {
  Trigger("mnuAjuda");
  QWidget* help = w->FinestraAjuda();
  auto* text = help->findChild<QPlainTextEdit*>(QStringLiteral("txtAjuda"));
  help->resize(help->size());
  QCoreApplication::sendPostedEvents(help, QEvent::LayoutRequest);
  EXPECT_EQ(text->geometry(), help->rect());
}

TEST(ScreenProfiles, TitleLabelsAndTheBarCaptionAreScaledOnceOnTheWindowsBackground) {
  for (const float s : {1.0f, 1.125f, 0.78125f}) {
    SCOPED_TRACE(s);
    FinestraSarvel w(common::ScreenProfile{s, s != 1}, 81, std::make_unique<common::ManualClock>(3600),
                     std::make_unique<common::RandomSource>(1));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblDS1"))->pos(), QPoint(Px(940 * s), Px(8700 * s)));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblDS2"))->pos(), QPoint(Px(940 * s), Px(9000 * s)));
    auto* ds0 = w.findChild<QLabel*>(QStringLiteral("lblDS0"));
    EXPECT_EQ(ds0->palette().color(QPalette::Window), QColor(220, 255, 255));
  }
}

TEST(ScreenProfiles, TheCompositionCaptionIsWhole) {
  for (const float s : {1.0f, 1.125f, 0.78125f}) {
    SCOPED_TRACE(s);
    FinestraSarvel w(common::ScreenProfile{s, s != 1}, 81, std::make_unique<common::ManualClock>(3600),
                     std::make_unique<common::RandomSource>(1));
    auto* frame = w.findChild<QGroupBox*>(QStringLiteral("frmCompoIni"));
    auto* molar = frame->findChild<QLabel*>(QStringLiteral("lblmolar"));
    ASSERT_NE(molar, nullptr);
    EXPECT_EQ(molar->text(), QStringLiteral("% molar (nombres enters)"));
    EXPECT_GE(molar->width(), molar->sizeHint().width());
    EXPECT_LE(molar->geometry().right(), frame->width() - 1);
    // The widened frame stays clear of the count boxes on its right.
    EXPECT_LT(frame->geometry().right(), w.findChild<CaixaComptes*>(QStringLiteral("txt0"))->x());
  }
}

// The layout on screens of every size: the scale the start-up takes for the screen, and every
// control of a four-species run with its table and stopwatch inside the window, the box clear of
// the controls beside it.
TEST(ScreenSizes, TheLayoutFitsEveryScreen) {
  struct Screen {
    int w, h;
    double profile;   // the screen profile that must hold, 0 where the layout is fitted
  };
  const Screen screens[] = {{800, 600, 0.78125}, {1024, 768, 1},  {1280, 1024, 1.125}, {1366, 768, 0},
                            {1440, 900, 0},      {1920, 1080, 0}, {2560, 1440, 0},     {3840, 2160, 0}};
  QMenuBar mesura;
  mesura.addMenu(QStringLiteral("&Arxiu"));
  const common::LayoutExtent extensio = FinestraSarvel::Extensio(mesura.sizeHint().height());
  double anterior = 0;
  for (const Screen& sc : screens) {
    SCOPED_TRACE(testing::Message() << sc.w << " x " << sc.h);
    const common::LayoutFit ajust = common::FitLayout(sc.w, sc.h, extensio);
    if (sc.profile > 0) {
      EXPECT_EQ(ajust.scale, sc.profile);
    } else {
      EXPECT_LE(15360 * ajust.scale / 15, sc.w + 1e-9);
      EXPECT_LE(10400 * ajust.scale / 15 + extensio.chromeHeightPx, sc.h + 1e-9);
      EXPECT_GT(ajust.scale, anterior);   // larger screens, larger layouts
      anterior = ajust.scale;
    }
    FinestraSarvel w(common::ScreenProfile{static_cast<float>(ajust.scale), ajust.scale != 1}, 81,
                     std::make_unique<common::ManualClock>(3600), std::make_unique<common::RandomSource>(1));
    w.resize(sc.w, sc.h);
    w.show();
    // The menu bar grows with the layout's font, so the shown scale is a little under the estimate.
    EXPECT_NEAR(w.EscalaVisible() / ajust.scale, 1, 0.03);
    for (const char* item : {"ABCD", "CompoIni"}) w.Accio(QLatin1String(item))->trigger();
    for (int k = 0; k < 4; ++k) w.CaixaComposicio(static_cast<Especie>(k))->setText(QString());
    for (Especie e : {A, B, C, D}) {
      QLineEdit* box = w.CaixaComposicio(e);
      QTest::keyClicks(box, QStringLiteral("25"));
    }
    QTest::mouseClick(w.Validar(), Qt::LeftButton);
    w.Accio(QStringLiteral("CineDadesCrono"))->trigger();
    QWidget* centre = w.centralWidget();
    for (QWidget* c : centre->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!c->isVisible()) continue;
      // A wrapped text's label may be taller than its text: the text is what must show.
      QRect r = c->geometry();
      if (auto* l = qobject_cast<QLabel*>(c); l && l->wordWrap()) r.setHeight(std::min(r.height(), l->heightForWidth(r.width())));
      EXPECT_TRUE(centre->rect().contains(r)) << c->objectName().toStdString() << " at "
                                                          << c->geometry().x() << "," << c->geometry().y() << " "
                                                          << c->geometry().width() << "x" << c->geometry().height();
    }
    const QRect caixa = w.findChild<QWidget*>(QStringLiteral("Caja"))->geometry();
    for (const char* nom : {"txtDades", "txt0", "txt4", "picCrono"}) {
      EXPECT_FALSE(caixa.intersects(w.findChild<QWidget*>(QLatin1String(nom))->geometry())) << nom;
    }
  }
}

TEST_F(Window, AResizeDuringARunLeavesTheModelAlone) {
  Trigger("ABC");
  Trigger("CompoIni");
  Type(A, QStringLiteral("50"));
  Type(B, QStringLiteral("50"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  Trigger("CineDades1");
  RunTimer(1.1);
  auto* caja = Child<QWidget>("Caja");
  const QRect abans = caja->geometry();
  const ParticleStore store = w->Model().Motor().Store();
  const std::string taula = w->Model().TextDades();
  ASSERT_DOUBLE_EQ(w->EscalaVisible(), 1);

  w->resize(1800, 1100);
  EXPECT_GT(w->EscalaVisible(), 1.3);
  EXPECT_GT(caja->width(), abans.width() * 1.3);
  const ParticleStore& ara = w->Model().Motor().Store();
  EXPECT_EQ(ara.PosX, store.PosX);
  EXPECT_EQ(ara.PosY, store.PosY);
  EXPECT_EQ(ara.NumA, store.NumA);
  EXPECT_EQ(w->Model().TextDades(), taula);
  EXPECT_TRUE(w->Rellotge().isActive());

  // Back to the size it was laid out for: exactly as before.
  w->resize(1024, 740);
  EXPECT_DOUBLE_EQ(w->EscalaVisible(), 1);
  EXPECT_EQ(caja->geometry(), abans);
  RunTimer(1);
  EXPECT_NE(w->Model().TextDades(), taula);   // the run goes on and samples
}

TEST(ExportMessages, TheFailureNamesTheFileOnASecondLineAndItsCauseOnAThird) {
  EXPECT_EQ(TextFallada(QString()), QStringLiteral("El procés requerit ha fallat"));
  EXPECT_EQ(TextFallada(QStringLiteral("/home/alumne/Documents/Equilibri químic/Dades.txt")),
            QStringLiteral("El procés requerit ha fallat\n/home/alumne/Documents/Equilibri químic/Dades.txt"));
  EXPECT_EQ(TextFallada(QStringLiteral("/home/alumne/Dades.txt"), CausaObridor(3)),
            QStringLiteral("El procés requerit ha fallat\n/home/alumne/Dades.txt\n"
                           "No hi ha cap programa per obrir aquesta mena de fitxer."));
  EXPECT_EQ(CausaExtensio(QStringLiteral("g.jpg"), {QStringLiteral("png"), QStringLiteral("svg")}),
            QStringLiteral("L'extensió .jpg no és la d'aquest fitxer: ha de ser .png o .svg."));
  EXPECT_EQ(CausaExtensio(QStringLiteral("s"), {QStringLiteral("sarvel")}),
            QStringLiteral("El nom no té extensió: ha d'acabar en .sarvel."));
}

// Every file the window fails to write or read is told with its name and why.
TEST_F(Window, EveryFileFailureSaysItsCause) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  w->Exporta().FixaCarpeta(folder.path());
  QDir(folder.path()).mkdir(QStringLiteral("carpeta.csv"));
  QFile pla(folder.filePath(QStringLiteral("pla")));
  ASSERT_TRUE(pla.open(QIODevice::WriteOnly));
  pla.close();
  Trigger("N2O4");
  Trigger("CompoIni");
  Type(A, QStringLiteral("100"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  RunTimer(0.3);
  const struct {
    const char* accio;
    const char* fitxer;
    const char* causa;
  } casos[] = {
      {"ArxiuRegistre", "no-hi-es/registre.csv", "La carpeta o el fitxer no existeix."},
      {"ArxiuRegistre", "pla/registre.csv", "El camí passa per un fitxer que no és una carpeta."},
      {"ArxiuRegistre", "carpeta.csv", "El nom ja és d'una carpeta, un enllaç o un dispositiu, no d'un fitxer normal."},
      {"ArxiuDesaSituacio", "situacio.txt", "L'extensió .txt no és la d'aquest fitxer: ha de ser .sarvel."},
      {"ArxiuDesaSituacio", "no-hi-es/situacio.sarvel", "La carpeta o el fitxer no existeix."},
      {"ArxiuGrafica", "grafica.jpg", "L'extensió .jpg no és la d'aquest fitxer: ha de ser .png o .svg."},
      {"ArxiuGrafica", "no-hi-es/grafica.png", "La carpeta o el fitxer no existeix."},
  };
  for (const auto& c : casos) {
    const QString fitxer = folder.filePath(QLatin1String(c.fitxer));
    w->FixaTriaFitxer([&fitxer](const QString&) { return fitxer; });
    QStringList avisos;
    w->FixaAvis([&avisos](const QString& f, const QString& causa) { avisos << f << causa; });
    Trigger(c.accio);
    EXPECT_EQ(avisos, (QStringList{fitxer, QString::fromUtf8(c.causa)})) << c.accio << " " << c.fitxer;
  }
  // Opening: a missing file, a folder, a wrong extension, each said with the file's name.
  QStringList missatges;
  w->FixaMissatge([&missatges](const QString& text) { missatges << text; });
  const std::pair<const char*, const char*> obrir[] = {
      {"cap.sarvel", "El fitxer no existeix."},
      {"carpeta.csv", "És una carpeta, no un fitxer."},
      {"pla", "El nom no té extensió: ha d'acabar en .sarvel."},
  };
  for (const auto& [nom, causa] : obrir) {
    const QString fitxer = folder.filePath(QLatin1String(nom));
    EXPECT_FALSE(w->ObreFitxerSituacio(fitxer));
    ASSERT_FALSE(missatges.isEmpty());
    EXPECT_EQ(missatges.last(), QStringLiteral("No s'ha pogut obrir la situació\n%1\n%2")
                                    .arg(QDir::toNativeSeparators(fitxer), QString::fromUtf8(causa)));
  }
}

// The desktop's opener is watched: a missing opener, or one that ends with a failure, is a
// failure; only an opener that ends well is a success.
TEST(DesktopOpener, ItsOutcomeIsWatched) {
  QTemporaryDir bin;
  ASSERT_TRUE(bin.isValid());
  const QByteArray path = qgetenv("PATH");
  struct Case {
    const char* script;   // nullptr: no opener at all
    bool opened;
    const char* cause;
  };
  const Case cases[] = {
      {nullptr, false, "No s'ha trobat el programa de l'escriptori que obre els fitxers (xdg-open)."},
      {"#!/bin/sh\nexit 3\n", false, "No hi ha cap programa per obrir aquesta mena de fitxer."},
      {"#!/bin/sh\nexit 2\n", false, "El fitxer no existeix."},
      {"#!/bin/sh\nexit 4\n", false, "El programa que havia d'obrir el fitxer ha fallat."},
      {"#!/bin/sh\nexit 9\n", false, "El programa que obre els fitxers ha acabat amb l'error 9."},
      {"#!/bin/sh\nkill -9 $$\n", false, "El programa que obre els fitxers s'ha aturat abans d'acabar."},
      {"#!/bin/sh\nexit 0\n", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script ? c.script : "none");
    QFile::remove(bin.filePath(QStringLiteral("xdg-open")));
    if (c.script) {
      QFile f(bin.filePath(QStringLiteral("xdg-open")));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.script);
      f.close();
      f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", bin.path().toLocal8Bit());
    Exportacions e;
    std::optional<bool> outcome;
    QString cause;
    e.ObreAmbEscriptori(bin.filePath(QStringLiteral("Dades.txt")), [&outcome, &cause](bool ok, const QString& causa) {
      outcome = ok;
      cause = causa;
    });
    qputenv("PATH", path);
    EXPECT_TRUE(RunUntil([&outcome] { return outcome.has_value(); }));
    EXPECT_EQ(outcome, std::optional<bool>(c.opened));
    EXPECT_EQ(cause, QString::fromUtf8(c.cause));
  }
}

// Files are never written through a name that someone else has planted in the export folder.
TEST_F(Exports, PlantedLinksAreNeitherFollowedNorReplaced) {
  QDir().mkpath(w->Exporta().Carpeta());
  const QString victim = folder.filePath(QStringLiteral("victim.txt"));
  {
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("intact");
  }
  // A dangling link where the text document would be copied, and a link to the victim where the
  // worksheet would go.
  const QString missing = folder.filePath(QStringLiteral("created-through-the-link"));
  ASSERT_TRUE(QFile::link(missing, Exported(QStringLiteral("Dades.txt"))));
  ASSERT_TRUE(QFile::link(victim, Exported(QStringLiteral("InformFitxa.rtf"))));
  ASSERT_TRUE(QFile::link(victim, Exported(QStringLiteral("DadesCineA2B.xlsx"))));
  StartWithTable("A2B", QStringLiteral("100"), QString());
  Trigger("ArxiuText");
  EXPECT_FALSE(QFile::exists(missing));
  EXPECT_EQ(warned.value(0), Exported(QStringLiteral("Dades.txt")));
  Trigger("ArxiuInformFitxa");
  EXPECT_EQ(opened.value(0), Exported(QStringLiteral("InformFitxa (2).rtf")));
  Trigger("ArxiuExcel");
  EXPECT_EQ(warned.value(1), Exported(QStringLiteral("DadesCineA2B.xlsx")));
  EXPECT_EQ(warnings, 2);
  QFile v(victim);
  ASSERT_TRUE(v.open(QIODevice::ReadOnly));
  EXPECT_EQ(v.readAll(), QByteArray("intact"));
}

TEST_F(Exports, CopiesGetTheModeOfNewFiles) {
  StartWithTable("A2B", QStringLiteral("100"), QString());
  const mode_t before = ::umask(077);
  Trigger("ArxiuText");
  Trigger("ArxiuInformExem");
  ::umask(before);
  ASSERT_EQ(opened.size(), 2);
  for (const QString& f : opened) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << f.toStdString();
  }
}

TEST(SingleInstance, OnePerDisplayNamedInTheUsersOwnFolder) {
  const QString a = InstanciaUnica::NomPerPantalla(QStringLiteral("sarvel"), QStringLiteral("/run/user/1000"),
                                                   QStringLiteral(":0"), QStringLiteral("aula"));
  EXPECT_EQ(a, QStringLiteral("/run/user/1000/sarvel-_0-aula"));
  EXPECT_NE(a, InstanciaUnica::NomPerPantalla(QStringLiteral("sarvel"), QStringLiteral("/run/user/1000"),
                                              QStringLiteral(":1"), QStringLiteral("aula")));
  for (const char* mateixa : {":0.0", "unix:0", "localhost:0", "aula:0"}) {
    EXPECT_EQ(a, InstanciaUnica::NomPerPantalla(QStringLiteral("sarvel"), QStringLiteral("/run/user/1000"),
                                                QLatin1String(mateixa), QStringLiteral("aula")))
        << mateixa;
  }
  EXPECT_NE(a, InstanciaUnica::NomPerPantalla(QStringLiteral("sarvel"), QStringLiteral("/run/user/1000"),
                                              QStringLiteral(":0"), QStringLiteral("aula2")));
  // Nothing from the environment reaches outside the folder, and the path fits a local socket.
  const QString llarg = InstanciaUnica::NomPerPantalla(QStringLiteral("sarvel"), QStringLiteral("/run/user/1000"),
                                                       QStringLiteral("../../tmp/x") + QString(200, QLatin1Char('y')),
                                                       QStringLiteral("h/../../"));
  EXPECT_TRUE(llarg.startsWith(QStringLiteral("/run/user/1000/sarvel-")));
  EXPECT_EQ(llarg.count(QLatin1Char('/')), 4);
  EXPECT_LT(llarg.toUtf8().size(), 108);
  EXPECT_TRUE(InstanciaUnica::NomPerPantalla(QStringLiteral("sarvel"), QString(), QStringLiteral(":0"),
                                             QStringLiteral("aula"))
                  .isEmpty());
  EXPECT_TRUE(InstanciaUnica::NomPerPantalla(QStringLiteral("sarvel")).startsWith(
      QString::fromStdString(common::UserRuntimeFolder().string())));
}

TEST(SingleInstance, ASecondCopyOnTheSameDisplayBringsTheFirstForward) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  const QString nom = carpeta.filePath(QStringLiteral("sarvel-_0-aula"));
  InstanciaUnica primera(nom);
  int avisos = 0;
  ASSERT_EQ(primera.Comenca([&avisos] { ++avisos; }), InstanciaUnica::Inici::Primera);
  ASSERT_TRUE(primera.Escoltant());

  // A second copy, also one that tries to listen before asking, leaves the first's socket alone.
  InstanciaUnica segona(nom);
  EXPECT_EQ(segona.Escolta([] {}), InstanciaUnica::EstatEscolta::Ocupat);
  EXPECT_EQ(segona.Comenca([] {}), InstanciaUnica::Inici::Avisada);
  EXPECT_FALSE(segona.Escoltant());
  EXPECT_TRUE(primera.Escoltant());
  EXPECT_TRUE(RunUntil([&avisos] { return avisos >= 1; }));
  InstanciaUnica tercera(nom);
  EXPECT_EQ(tercera.Comenca([] {}), InstanciaUnica::Inici::Avisada);
  EXPECT_TRUE(RunUntil([&avisos] { return avisos >= 2; }));

  // Another display runs its own copy.
  InstanciaUnica altra(carpeta.filePath(QStringLiteral("sarvel-_1-aula")));
  EXPECT_EQ(altra.Comenca([] {}), InstanciaUnica::Inici::Primera);
  EXPECT_TRUE(altra.Escoltant());
}

TEST(SingleInstance, ASocketLeftByACopyThatEndedIsTakenOver) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  const QString nom = carpeta.filePath(QStringLiteral("sarvel-_0-aula"));
  // A socket file that nobody accepts on any more.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un adreca{};
  adreca.sun_family = AF_UNIX;
  const QByteArray cami = QFile::encodeName(nom);
  std::memcpy(adreca.sun_path, cami.constData(), static_cast<std::size_t>(cami.size()));
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&adreca), sizeof adreca), 0);
  ::close(fd);
  ASSERT_TRUE(QFile::exists(nom));

  InstanciaUnica nova(nom);
  EXPECT_EQ(nova.Comenca([] {}), InstanciaUnica::Inici::Primera);
  EXPECT_TRUE(nova.Escoltant());
}

}  // namespace
}  // namespace sarvel::shell

// ---- Prepared runs: a situation opened by the window, the start-up window and a later copy -----

#include <QLocalSocket>
#include <QTranslator>
#include <sstream>

#include "sarvel/reactions/catalogue.h"
#include "sarvel/shell/startup_window.h"

namespace sarvel::shell {
namespace {

Situacio SituacioDeProva() {
  Situacio s;
  s.reaccio = "N2O4";
  s.percent = {30, 70};
  s.k = ItemK::K100;
  s.particules = 121;
  s.velocitat = 20;
  s.diametre15 = true;
  s.volum = 2;
  s.temperatura = 348.15;
  return s;
}

QByteArray TextDe(const Situacio& s) { return QByteArray::fromStdString(EscriuSituacio(s)); }

TEST_F(Window, ASituationOpensStraightIntoItsRun) {
  const Situacio s = SituacioDeProva();
  ASSERT_TRUE(w->ObreSituacio(s));
  EXPECT_EQ(SituacioActual(w->Model()), s);
  EXPECT_EQ(St(w->Model()).NumA, 36);
  EXPECT_EQ(St(w->Model()).NumB, 85);
  EXPECT_TRUE(MenuOn("mnuCondicions"));
  EXPECT_TRUE(w->Accio(QStringLiteral("K100"))->isChecked());
  EXPECT_EQ(w->CaixaComposicio(A)->text(), QStringLiteral("30"));
  EXPECT_EQ(w->CaixaComposicio(B)->text(), QStringLiteral("70"));
  EXPECT_TRUE(w->Rellotge().isActive());

  // One that cannot be applied leaves the run as it is.
  Situacio dolenta = s;
  dolenta.reaccio = "A2B";   // no temperature
  const std::string taula = w->Model().TextDades();
  EXPECT_FALSE(w->ObreSituacio(dolenta));
  EXPECT_EQ(SituacioActual(w->Model()), s);
  EXPECT_EQ(w->Model().TextDades(), taula);
}

TEST_F(Window, TheStartUpWindowOpensTheCommandLinesSituation) {
  Situacio s = SituacioDeProva();
  s.llavor = 11;
  std::unique_ptr<FinestraSarvel> principal;
  ControlPantalla control(principal, s);
  control.Timer1();
  ASSERT_NE(principal, nullptr);
  s.llavor.reset();   // a run does not know its seed
  EXPECT_EQ(SituacioActual(principal->Model()), s);
  EXPECT_TRUE(principal->isVisible());
}

TEST_F(Window, ALaterCopysSituationIsOpenedByTheRunningOne) {
  const Situacio s = SituacioDeProva();
  ControlPantalla control(w);
  control.Porta(TextDe(s));
  EXPECT_EQ(SituacioActual(w->Model()), s);
  // A plain request, or a text that is no situation, only brings the window forward.
  control.Porta({});
  control.Porta(QByteArrayLiteral("reaccio=N2O4\nfoo=1\n"));
  EXPECT_EQ(SituacioActual(w->Model()), s);

  // Before the main window exists the situation waits for it.
  std::unique_ptr<FinestraSarvel> principal;
  ControlPantalla inici(principal);
  inici.Porta(TextDe(s));
  inici.Timer1();
  ASSERT_NE(principal, nullptr);
  EXPECT_EQ(SituacioActual(principal->Model()), s);
}

TEST_F(Window, TheOneCopySocketCarriesTheSituationWhole) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  const QString nom = carpeta.filePath(QStringLiteral("sarvel-_0-aula"));
  InstanciaUnica primera(nom);
  QList<QByteArray> rebuts;
  ASSERT_EQ(primera.Comenca({}, [&rebuts](const QByteArray& r) { rebuts.push_back(r); }),
            InstanciaUnica::Inici::Primera);

  // A situation as long as a file may be, and a plain request.
  QByteArray llarga = TextDe(SituacioDeProva());
  while (llarga.size() + 100 < InstanciaUnica::kEncarrecMaxim) llarga += "# " + QByteArray(97, '-') + '\n';
  InstanciaUnica segona(nom);
  EXPECT_EQ(segona.Comenca(llarga, [](const QByteArray&) {}), InstanciaUnica::Inici::Avisada);
  ASSERT_TRUE(RunUntil([&rebuts] { return rebuts.size() >= 1; }));
  EXPECT_EQ(rebuts.value(0), llarga);
  InstanciaUnica tercera(nom);
  EXPECT_EQ(tercera.Comenca([] {}), InstanciaUnica::Inici::Avisada);
  ASSERT_TRUE(RunUntil([&rebuts] { return rebuts.size() >= 2; }));
  EXPECT_TRUE(rebuts.value(1).isEmpty());

  // Requests that are not whole or not of this program are dropped.
  for (const QByteArray& brossa : {QByteArrayLiteral("endavant 99999999\nx"), QByteArrayLiteral("endavant 5\nabc"),
                                   QByteArrayLiteral("endavant -5\n"), QByteArrayLiteral("endavant5\nabcde"),
                                   QByteArrayLiteral("GET / HTTP/1.0\r\n\r\n"), QByteArray(100, 'x')}) {
    QLocalSocket socol;
    socol.connectToServer(nom);
    ASSERT_TRUE(socol.waitForConnected(1000));
    socol.write(brossa);
    socol.waitForBytesWritten(1000);
    socol.disconnectFromServer();
  }
  InstanciaUnica quarta(nom);
  EXPECT_EQ(quarta.Comenca(TextDe(SituacioDeProva()), [](const QByteArray&) {}), InstanciaUnica::Inici::Avisada);
  ASSERT_TRUE(RunUntil([&rebuts] { return rebuts.size() >= 3; }));
  EXPECT_EQ(rebuts.size(), 3);
  EXPECT_EQ(rebuts.value(2), TextDe(SituacioDeProva()));
}

TEST_F(Window, TheCommandLineIsARunsOptionsOrOneSituationFile) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  const auto escriu = [&carpeta](const char* nom, const QByteArray& text) {
    QFile f(carpeta.filePath(QLatin1String(nom)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return f.fileName();
  };
  const QString bo = escriu("bo.sarvel", TextDe(SituacioDeProva()));
  const QString dolent = escriu("dolent.sarvel", "reaccio=N2O4\nfoo=1\n");
  const QString gran = escriu("gran.sarvel", "reaccio=N2O4\n" + QByteArray(70 * 1024, '\n'));

  struct Cas {
    QStringList args;
    std::optional<Situacio> situacio;   // when the program goes on
    std::string error;                  // else the start of the line on stderr
  };
  Situacio perOpcions;
  perOpcions.reaccio = "CONO2";
  perOpcions.percent = {50, 50, 0, 0};
  perOpcions.llavor = 3;
  const std::vector<Cas> casos = {
      {{}, std::nullopt, {}},
      {{bo}, SituacioDeProva(), {}},
      {{QStringLiteral("--reaction=CONO2"), QStringLiteral("--percent"), QStringLiteral("50,50,0,0"),
        QStringLiteral("--seed=3")},
       perOpcions,
       {}},
      {{QStringLiteral("--bogus"), QStringLiteral("1")}, std::nullopt, "Sarvel: opció desconeguda \"--bogus\"\n"},
      {{QStringLiteral("--reaction"), QStringLiteral("N2O4"), QStringLiteral("--k"), QStringLiteral("3")},
       std::nullopt,
       "Sarvel: --k: valor \"3\" no vàlid: ha de ser 0,01; 1 o 100\n"},
      {{dolent}, std::nullopt, "Sarvel: \"" + dolent.toStdString() + "\": Línia 2: clau desconeguda \"foo\"\n"},
      {{gran}, std::nullopt, "Sarvel: \"" + gran.toStdString() + "\": El fitxer fa més de 64 KiB"},
      {{carpeta.filePath(QStringLiteral("cap.sarvel"))}, std::nullopt, "Sarvel: el fitxer \""},
      {{carpeta.path()}, std::nullopt, "Sarvel: \"" + carpeta.path().toStdString() + "\" és una carpeta"},
      {{bo, bo}, std::nullopt, "Sarvel: s'esperava un sol fitxer de situació o bé opcions"},
      {{bo, QStringLiteral("--k=1")}, std::nullopt, "Sarvel: s'esperava un sol fitxer de situació o bé opcions"},
  };
  for (const Cas& c : casos) {
    std::ostringstream out, err;
    std::optional<Situacio> situacio;
    const std::optional<int> estat = ProcessaArguments(c.args, out, err, situacio);
    EXPECT_TRUE(out.str().empty());
    if (c.error.empty()) {
      EXPECT_FALSE(estat) << err.str();
      EXPECT_EQ(situacio, c.situacio) << c.args.join(QLatin1Char(' ')).toStdString();
      EXPECT_TRUE(err.str().empty());
    } else {
      const std::string linia = err.str();
      EXPECT_EQ(estat, 2);
      EXPECT_EQ(linia.substr(0, c.error.size()), c.error);
      EXPECT_EQ(std::count(linia.begin(), linia.end(), '\n'), 1) << linia;
      EXPECT_EQ(linia.back(), '\n');
    }
  }
}

// "--help" or "-h", wherever it stands: the usage on standard output, every option the program
// reads and every offered reaction named in it, the exit status 0, nothing on standard error and no
// run prepared.
TEST(StartUp, HelpPrintsTheUsageAndEndsWithStatusZero) {
  const QStringList demandes[] = {{QStringLiteral("--help")},
                                  {QStringLiteral("-h")},
                                  {QStringLiteral("--reaction"), QStringLiteral("N2O4"), QStringLiteral("--help")}};
  for (const QStringList& args : demandes) {
    std::ostringstream out, err;
    std::optional<Situacio> situacio;
    EXPECT_EQ(ProcessaArguments(args, out, err, situacio), 0) << args.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(out.str(), TextAjuda());
    EXPECT_TRUE(err.str().empty()) << err.str();
    EXPECT_FALSE(situacio);
  }
  const std::string ajuda = TextAjuda();
  EXPECT_EQ(ajuda.rfind("Ús: Sarvel", 0), 0u) << ajuda;
  for (const char* opcio : {"--reaction", "--percent", "--k ", "--particles", "--speed", "--diameter", "--seed",
                            "--model", "--catalyst", "--help"}) {
    EXPECT_NE(ajuda.find(opcio), std::string::npos) << opcio;
  }
  for (const QString& codi : QString::fromStdString(CodisOferts()).split(QStringLiteral(", "))) {
    const QRegularExpression nom(QStringLiteral("[ \n]%1[,\n]").arg(codi));
    EXPECT_TRUE(QString::fromStdString(ajuda).contains(nom)) << codi.toStdString();
  }
  // Every option the usage names is one the command line takes.
  Situacio s;
  s.reaccio = "N2O4";
  s.percent = {50, 50};
  s.k = ItemK::K100;
  s.particules = 100;
  s.velocitat = 30;
  s.diametre15 = true;
  s.llavor = 7;
  s.model = Model::Dinamic;
  s.catalitzador = true;
  std::ostringstream out, err;
  std::optional<Situacio> llegida;
  EXPECT_EQ(ProcessaArguments({QStringLiteral("--reaction"), QStringLiteral("N2O4"), QStringLiteral("--percent"),
                               QStringLiteral("50,50"), QStringLiteral("--k"), QStringLiteral("100"),
                               QStringLiteral("--particles"), QStringLiteral("100"), QStringLiteral("--speed"),
                               QStringLiteral("30"), QStringLiteral("--diameter"), QStringLiteral("1.5"),
                               QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--model"),
                               QStringLiteral("dynamic"), QStringLiteral("--catalyst"), QStringLiteral("1")},
                              out, err, llegida),
            std::nullopt)
      << err.str();
  EXPECT_EQ(llegida, s);
}

// The toolkit's options are taken out of the command line with their values, in either spelling,
// as the toolkit takes them out itself when it starts; the program's own stay, in order.
TEST(StartUp, TheToolkitsOptionsAreTakenOutWithTheirValues) {
  struct Cas {
    QStringList args, nostres;
  };
  const auto L = [](std::initializer_list<const char*> textos) {
    QStringList l;
    for (const char* t : textos) l << QString::fromUtf8(t);
    return l;
  };
  const std::vector<Cas> casos = {
      {L({}), L({})},
      {L({"-platform", "offscreen"}), L({})},
      {L({"--platform", "xcb", "--reaction", "N2O4"}), L({"--reaction", "N2O4"})},
      {L({"--reaction", "N2O4", "-display", ":1", "--k", "100"}), L({"--reaction", "N2O4", "--k", "100"})},
      {L({"-style", "fusion", "-stylesheet", "a.qss", "leccio.sarvel"}), L({"leccio.sarvel"})},
      {L({"-style=fusion", "--stylesheet=a.qss", "-reverse", "--reaction=ABC"}), L({"--reaction=ABC"})},
      {L({"-geometry", "800x600+0+0", "-qwindowgeometry", "640x480", "-title", "Classe", "-qwindowtitle", "x",
          "-name", "sarvel", "-qwindowicon", "i.png", "-icon", "i.png"}),
       L({})},
      {L({"-platformpluginpath", "/tmp", "-platformtheme", "gtk3", "-plugin", "evdevtouch", "-session", "s1",
          "-qmljsdebugger", "port:1", "-qmljsdebugger=port:2", "-widgetcount", "-testability", "--seed", "3"}),
       L({"--seed", "3"})},
      // Values that look like options still go with theirs; a value never read as an option.
      {L({"-title", "--reaction", "--reaction", "A2B"}), L({"--reaction", "A2B"})},
      {L({"--percent", "50,50", "--bogus", "-x", "-"}), L({"--percent", "50,50", "--bogus", "-x", "-"})},
      // A name the toolkit does not read stays, to be refused as an unknown option.
      {L({"--platform=offscreen", "-styles", "fusion"}), L({"--platform=offscreen", "-styles", "fusion"})},
      {L({"--reaction", "N2O4", "-platform"}), L({"--reaction", "N2O4"})},
  };
  for (const Cas& c : casos) {
    EXPECT_EQ(TreuOpcionsQt(c.args), c.nostres) << c.args.join(QLatin1Char(' ')).toStdString();
  }
  // The list the program reads is the one the toolkit leaves.
  std::ostringstream out, err;
  std::optional<Situacio> situacio;
  EXPECT_EQ(ProcessaArguments(TreuOpcionsQt(L({"-platform", "offscreen", "--reaction", "N2O4", "-style", "fusion"})),
                              out, err, situacio),
            std::nullopt)
      << err.str();
  ASSERT_TRUE(situacio);
  EXPECT_EQ(situacio->reaccio, "N2O4");
}

// The quotient's label keeps one layout whichever direction it shows, in the usual view and the
// class view: the same lines and height forwards, settled and backwards, the direction whole.
TEST_F(Window, TheQuotientsLabelKeepsOneLayoutWhicheverTheDirection) {
  Trigger("N2O4");
  Trigger("CompoIni");
  Type(A, QStringLiteral("100"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  auto* qk = Child<QLabel>("lblQK");
  struct Disposicio {
    int linies, alcada;
    bool operator==(const Disposicio&) const = default;
  };
  std::vector<std::array<Disposicio, 2>> disposicions;   // the usual view, the class view
  auto mira = [&](Sentit sentit, const QString& direccio) {
    ASSERT_EQ(w->Model().SentitActual(), sentit);
    std::array<Disposicio, 2> d{};
    for (bool classe : {false, true}) {
      w->FixaVistaClasse(classe);
      const QString text = qk->text();
      EXPECT_TRUE(text.contains(direccio)) << text.toStdString();
      // In the usual view's narrow column the direction has a line of its own.
      if (!classe) {
        EXPECT_TRUE(text.split(QLatin1Char('\n')).contains(direccio)) << text.toStdString();
      }
      d[classe] = {static_cast<int>(text.count(QLatin1Char('\n'))), qk->heightForWidth(qk->width())};
    }
    w->FixaVistaClasse(false);
    disposicions.push_back(d);
  };
  RunTimer(0.1);   // the rates have values
  w->Sincronitza();
  mira(Sentit::Directe, QStringLiteral("→\u00a0sentit\u00a0directe"));
  for (int k = 0; k < 64 * 60 && w->Model().SentitActual() != Sentit::Equilibri; ++k) RunTimer(1.0 / 64);
  w->Sincronitza();
  mira(Sentit::Equilibri, QStringLiteral("=\u00a0equilibri"));
  Trigger("PertAfegirB");
  mira(Sentit::Invers, QStringLiteral("←\u00a0sentit\u00a0invers"));
  ASSERT_EQ(disposicions.size(), 3u);
  EXPECT_EQ(disposicions[1], disposicions[0]);
  EXPECT_EQ(disposicions[2], disposicions[0]);
}

// The demonstration's quotient follows its box, whose events change the counts: the label is
// written again an eighth of a second of the window's clock after it last was, with the rates,
// and at once when the picture is frozen.
TEST_F(Window, TheDemonstrationsQuotientFollowsItsEvents) {
  ASSERT_EQ(w->Model().Reaccio(), "AB");
  const Simulation& s = w->Model();
  auto* qk = Child<QLabel>("lblQK");
  // The label read back as the model's two readouts: the quotient's lines, then the rates'.
  auto llegit = [&] {
    QStringList quocient, velocitats;
    for (const QString& l : qk->text().split(QLatin1Char('\n'))) {
      (l.startsWith(QStringLiteral("v\u00a0")) ? velocitats : quocient) << l;
    }
    auto pla = [](const QStringList& l) {
      return l.join(QStringLiteral("   ")).replace(QChar(0x00a0), QLatin1Char(' ')).toStdString();
    };
    return std::pair(pla(quocient), pla(velocitats));
  };
  auto model = [&] { return std::pair(s.TextQK(), s.TextVelocitats()); };
  Child<QScrollBar>("HScrollK")->setValue(30);   // a larger constant: the box must react
  EXPECT_EQ(llegit(), model());
  const long long events = s.Motor().EventsDirectes() + s.Motor().EventsInversos();
  const std::string abans = s.TextQK();
  for (int k = 0; k < 64 * 60 && s.TextQK() == abans; ++k) RunTimer(1.0 / 64);
  ASSERT_NE(s.TextQK(), abans);
  EXPECT_GT(s.Motor().EventsDirectes() + s.Motor().EventsInversos(), events);
  RunTimer(0.125);
  EXPECT_EQ(llegit(), model());

  // Within the eighth of a second the label holds while the model moves on; then it follows.
  // The model moves with the box's events, so eighths of a second are watched until one has one.
  bool mogut = false;
  for (int vuitè = 0; vuitè < 40 && !mogut; ++vuitè) {
    const QString escrit = qk->text();
    for (int k = 1; k < 8; ++k) {
      RunTimer(1.0 / 64);
      EXPECT_EQ(qk->text(), escrit);
      mogut = mogut || llegit() != model();
    }
    RunTimer(1.0 / 64);
    EXPECT_EQ(llegit(), model());
  }
  EXPECT_TRUE(mogut);
  for (int k = 0; k < 3; ++k) RunTimer(1.0 / 64);
  w->Accio(QStringLiteral("AccionsCongelar"))->trigger();
  EXPECT_EQ(llegit(), model());
}

// The graph keeps the record's rates beside its counts, row by row; the saved graph shows what
// the graph shows.
TEST_F(Window, TheGraphsRatesAreTheRecordsAndTheSavedGraphShowsTheChoice) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  w->Exporta().FixaCarpeta(folder.path());
  auto* g = w->findChild<GraficaDirecte*>(QStringLiteral("Grafica"));
  ASSERT_NE(g, nullptr);
  Trigger("N2O4");
  Trigger("CompoIni");
  Type(A, QStringLiteral("100"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  for (int k = 0; k < 64 * 3; ++k) RunTimer(1.0 / 64);
  std::array<std::vector<QPointF>, 2> velocitats;
  for (const FilaRegistre& f : w->Model().Registre().Files()) {
    if (f.velocitats.directa) velocitats[0].emplace_back(f.Temps(), *f.velocitats.directa);
    if (f.velocitats.inversa) velocitats[1].emplace_back(f.Temps(), *f.velocitats.inversa);
  }
  ASSERT_GE(velocitats[0].size(), 25u);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(g->PuntsVelocitat(i), velocitats[static_cast<size_t>(i)]) << i;

  const QString fitxer = folder.filePath(QStringLiteral("grafica.svg"));
  w->FixaTriaFitxer([&](const QString&, const QStringList&) { return FinestraSarvel::FitxerTriat{fitxer, 3}; });
  auto desada = [&] {
    Trigger("ArxiuGrafica");
    QFile f(fitxer);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  for (const auto magnitud : {GraficaDirecte::Magnitud::Quantitats, GraficaDirecte::Magnitud::Velocitats}) {
    g->FixaMagnitud(magnitud);
    const QString svg = desada();
    const bool velocitat = magnitud == GraficaDirecte::Magnitud::Velocitats;
    EXPECT_EQ(svg.contains(QStringLiteral("Nombre de partícules")), !velocitat);
    EXPECT_EQ(svg.contains(QStringLiteral("Reaccions per segon")), velocitat);
    EXPECT_EQ(svg.contains(QStringLiteral("v directa")), velocitat);
  }
}

// Under the count boxes of every reaction, at every screen size, the quotient's label (with its
// rates) and the reaction's note below it show whole, inside the window and apart.
TEST(ScreenSizes, TheQuotientsLabelAndTheNoteBelowItShowWholeForEveryReaction) {
  const QSize screens[] = {{800, 600}, {1024, 768}, {1280, 1024}, {1366, 768}, {1440, 900}, {1920, 1080}};
  const char* const reaccions[] = {"A2B",  "N2O4", "ABC",   "PCl3Cl2", "SO2Cl2", "AB2C",  "N2O2",
                                   "H2F2", "H2Cl2", "H2Br2", "H2I2",   "ABCD",   "COH2O", "CONO2"};
  QMenuBar mesura;
  mesura.addMenu(QStringLiteral("&Arxiu"));
  const common::LayoutExtent extensio = FinestraSarvel::Extensio(mesura.sizeHint().height());
  for (const QSize& sc : screens) {
    const common::LayoutFit ajust = common::FitLayout(sc.width(), sc.height(), extensio);
    FinestraSarvel w(common::ScreenProfile{static_cast<float>(ajust.scale), ajust.scale != 1}, 81,
                     std::make_unique<common::ManualClock>(3600), std::make_unique<common::RandomSource>(1));
    w.resize(sc);
    w.show();
    QWidget* centre = w.centralWidget();
    auto* qk = w.findChild<QLabel*>(QStringLiteral("lblQK"));
    auto* nota = w.findChild<QLabel*>(QStringLiteral("lblPropietats"));
    for (const char* codi : reaccions) {
      SCOPED_TRACE(testing::Message() << sc.width() << " x " << sc.height() << " " << codi);
      w.Accio(QLatin1String(codi))->trigger();
      w.Accio(QStringLiteral("CompoIni"))->trigger();
      const QStringList percents = w.Model().EspeciesActuals() == 2 ? QStringList{QStringLiteral("100")}
                                                                     : QStringList{QStringLiteral("50"), QStringLiteral("50")};
      for (int k = 0; k < percents.size(); ++k) {
        QLineEdit* box = w.CaixaComposicio(static_cast<Especie>(k));
        box->clear();
        QTest::keyClicks(box, percents[k]);
      }
      QTest::mouseClick(w.Validar(), Qt::LeftButton);
      ASSERT_TRUE(qk->isVisible());
      ASSERT_TRUE(nota->isVisible());
      auto text = [](QLabel* l) {
        QRect r = l->geometry();
        r.setHeight(std::min(r.height(), l->heightForWidth(r.width())));
        return r;
      };
      EXPECT_TRUE(centre->rect().contains(text(qk))) << text(qk).bottom();
      EXPECT_TRUE(centre->rect().contains(text(nota))) << text(nota).bottom() << " of " << centre->height();
      EXPECT_FALSE(text(qk).intersects(text(nota)));
      // The note may give up a little of its size to stay whole, never below the label's.
      EXPECT_GE(nota->font().pointSizeF(), qk->font().pointSizeF());
      w.Accio(QStringLiteral("CondiTornar"))->trigger();
    }
  }
}

TEST_F(Window, TheToolkitsOwnDialogsAreInCatalan) {
  QTranslator* traduccions = InstallaTraduccionsQt(*QCoreApplication::instance());
  ASSERT_NE(traduccions, nullptr) << "qtbase_ca.qm is not installed";
  const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
  const QString obrir = QCoreApplication::translate("QFileDialog", "Open");
  QCoreApplication::removeTranslator(traduccions);
  delete traduccions;
  EXPECT_EQ(cancel, QStringLiteral("Cancel·la"));
  EXPECT_EQ(obrir, QStringLiteral("Obre"));
}

}  // namespace
}  // namespace sarvel::shell

namespace sarvel::shell {
namespace {

// Small things a lesson trips on: Enter validates the composition; the save dialog says what it
// saves; "Sortir" asks while the kinetic data have not left the program; the reaction's note stays
// inside a maximized window.
TEST_F(Window, EnterValidatesTheComposition) {
  Trigger("N2O4");
  Trigger("CompoIni");
  Type(A, QStringLiteral("100"));
  EXPECT_FALSE(w->Model().RunEnMarxa());
  QTest::keyClick(w->CaixaComposicio(A), Qt::Key_Return);
  EXPECT_TRUE(w->Model().RunEnMarxa());
  EXPECT_EQ(St(w->Model()).NumA, 81);
}

// At 1920 × 1080 every reaction's note ends inside the window, the longest included.
class WindowHD : public FinestraDeProva {
 protected:
  WindowHD() : FinestraDeProva({1920, 1080}) {}
};

TEST_F(WindowHD, EveryReactionsNoteEndsInsideTheWindow) {
  for (const char* reaccio : {"H2I2", "N2O4", "PCl3Cl2", "COH2O", "CONO2", "ABCD"}) {
    SCOPED_TRACE(reaccio);
    Trigger(reaccio);
    Trigger("CompoIni");
    auto* nota = Child<QLabel>("lblPropietats");
    ASSERT_TRUE(nota->isVisible());
    EXPECT_LE(nota->y() + nota->heightForWidth(nota->width()), w->centralWidget()->height());
    Trigger("CondiTornar");
  }
}

// A new count repaints the text inside the box's frame, never the frame; a box shown afresh gets
// its frame.
TEST(CountBox, ANewTextRepaintsTheTextOnly) {
  struct Pintades : QObject {
    std::vector<QRegion> regions;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(e)->region());
      return false;
    }
  } pintades;
  CaixaComptes caixa;
  caixa.resize(300, 50);
  caixa.setText(QStringLiteral("      N₂O₄:  57"));
  caixa.installEventFilter(&pintades);
  caixa.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&caixa));
  QApplication::processEvents();
  ASSERT_FALSE(pintades.regions.empty());
  EXPECT_FALSE(caixa.Interior().contains(pintades.regions.back().boundingRect()));   // the frame too
  pintades.regions.clear();
  caixa.setText(QStringLiteral("      N₂O₄:  58"));
  QApplication::processEvents();
  ASSERT_FALSE(pintades.regions.empty());
  for (const QRegion& r : pintades.regions) EXPECT_TRUE(caixa.Interior().contains(r.boundingRect()));
  EXPECT_EQ(caixa.text(), QStringLiteral("      N₂O₄:  58"));
  // The same text asks for nothing.
  pintades.regions.clear();
  caixa.setText(QStringLiteral("      N₂O₄:  58"));
  QApplication::processEvents();
  EXPECT_TRUE(pintades.regions.empty());
  // The box looks like a line edit: the text in the palette's text colour on its base.
  const QImage imatge = caixa.grab().toImage();
  EXPECT_EQ(imatge.pixelColor(caixa.Interior().center().x() + 100, caixa.Interior().top() + 1), caixa.palette().color(QPalette::Base));
}

TEST(SaveDialog, IsTitledWithWhatItSaves) {
  const std::pair<const char*, const char*> casos[] = {{"/tmp/Registre.csv", "Desar el registre"},
                                                       {"/tmp/Situacio.sarvel", "Desar la situació"},
                                                       {"/tmp/Grafica.png", "Desar la gràfica"},
                                                       {"/tmp/Grafica.svg", "Desar la gràfica"}};
  for (const auto& [fitxer, titol] : casos) {
    EXPECT_EQ(FinestraSarvel::TitolDesar(QString::fromUtf8(fitxer)), QString::fromUtf8(titol)) << fitxer;
  }
}

TEST_F(Window, QuittingAsksOnlyWhileTheKineticDataAreNotExported) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  w->Exporta().FixaCarpeta(carpeta.path());
  w->Exporta().FixaObridor([](const QString&, Exportacions::Fet fet) { fet(true, QString()); });
  QStringList preguntes;
  w->FixaPregunta([&preguntes](const QString& text) {
    preguntes << text;
    return false;   // "No": the program goes on
  });
  Trigger("N2O4");
  Trigger("CompoIni");
  Type(A, QStringLiteral("100"));
  QTest::mouseClick(w->Validar(), Qt::LeftButton);
  EXPECT_FALSE(w->DadesSenseExportar());   // no data taken
  Trigger("CineDades05");
  for (int k = 0; k < 40; ++k) RunTimer(0.05);
  ASSERT_TRUE(w->Model().Dades().TeDades());
  EXPECT_TRUE(w->DadesSenseExportar());
  Trigger("ArxiuSortir");
  ASSERT_EQ(preguntes.size(), 1);
  EXPECT_TRUE(preguntes.front().contains(QStringLiteral("no s'han exportat")));
  EXPECT_TRUE(w->isVisible());
  // The workbook takes them out; new rows are new data.
  Trigger("ArxiuExcel");
  EXPECT_FALSE(w->DadesSenseExportar());
  for (int k = 0; k < 40; ++k) RunTimer(0.05);
  EXPECT_TRUE(w->DadesSenseExportar());
  Trigger("ArxiuText");
  EXPECT_FALSE(w->DadesSenseExportar());
}

TEST(StartUp, ADamagedLessonFileOpensTheWindowWithItsMessage) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  const QString dolent = carpeta.filePath(QStringLiteral("Leccio.sarvel"));
  {
    QFile f(dolent);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("reaccio=N2O4\nfoo=1\n");
  }
  // A bad option still ends the program; a bad file lets it go on with the file to tell.
  std::ostringstream out, err;
  std::optional<Situacio> situacio;
  std::filesystem::path fitxerDolent;
  EXPECT_EQ(ProcessaArguments({QStringLiteral("--bogus")}, out, err, situacio, &fitxerDolent), 2);
  EXPECT_TRUE(fitxerDolent.empty());
  err.str({});
  EXPECT_EQ(ProcessaArguments({dolent}, out, err, situacio, &fitxerDolent), std::nullopt);
  EXPECT_EQ(fitxerDolent, std::filesystem::path(QFile::encodeName(dolent).toStdString()));
  EXPECT_FALSE(situacio);
  EXPECT_NE(err.str().find("foo"), std::string::npos) << err.str();

  std::unique_ptr<FinestraSarvel> principal;
  ControlPantalla control(principal, std::nullopt, fitxerDolent);
  QStringList missatges;
  control.FixaMissatge([&missatges](const QString& text) { missatges << text; });
  control.Timer1();
  ASSERT_NE(principal, nullptr);
  EXPECT_TRUE(principal->isVisible());
  ASSERT_EQ(missatges.size(), 1);
  EXPECT_TRUE(missatges.front().startsWith(QStringLiteral("No s'ha pogut obrir la situació"))) << missatges.front().toStdString();
  EXPECT_TRUE(missatges.front().contains(QStringLiteral("foo")));
  EXPECT_EQ(principal->Model().Reaccio(), "AB");   // the demonstration, as at every start
}

}  // namespace
}  // namespace sarvel::shell
