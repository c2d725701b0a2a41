// The simulation window on the offscreen platform: run states and menus driven through the menu
// items, the composition typed into the real boxes, freezing, returning, a second copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "sarvel/shell/main_window.h"
#include "sarvel/shell/single_instance.h"

namespace sarvel::shell {
namespace {

class Window : public ::testing::Test {
 protected:
  common::ManualClock* clock = nullptr;
  std::unique_ptr<FinestraSarvel> w;

  void SetUp() override {
    auto c = std::make_unique<common::ManualClock>(3600);
    clock = c.get();
    w = std::make_unique<FinestraSarvel>(common::ScreenProfile{}, 81, std::move(c),
                                         std::make_unique<common::RandomSource>(1));
    w->resize(1024, 740);
    w->show();
  }

  void Trigger(const char* nom) {
    QAction* a = w->Accio(QLatin1String(nom));
    ASSERT_NE(a, nullptr) << nom;
    ASSERT_TRUE(a->isEnabled()) << nom;
    a->trigger();
  }
  bool MenuOn(const char* nom) { return w->Menu(QLatin1String(nom))->menuAction()->isEnabled(); }
  template <typename T>
  T* Child(const char* nom) {
    return w->findChild<T*>(QLatin1String(nom));
  }
  void Type(Especie e, const QString& text) {
    QLineEdit* box = w->CaixaComposicio(e);
    box->clear();
    QTest::keyClicks(box, text);
  }
};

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
  EXPECT_EQ(Child<QLabel>("lblDS0")->text(), QStringLiteral("(Menor)       Constant equilibri        (Major)"));
  EXPECT_TRUE(Child<QLabel>("lblTipus5")->isVisible());
  EXPECT_EQ(w->Model().store.NumParticules, 80);
  EXPECT_EQ(w->Rellotge().interval(), 1);
  EXPECT_TRUE(w->Rellotge().isActive());

  // The particles move with the timer.
  const float x = w->Model().store.PosX[0];
  QTest::qWait(50);
  EXPECT_NE(w->Model().store.PosX[0], x);

  // The bar towards "(Major)" raises the constant.
  Child<QScrollBar>("HScrollK")->setValue(40);
  EXPECT_FLOAT_EQ(w->Model().ConstantK, 100);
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
  EXPECT_TRUE(Child<QLineEdit>("txt2")->isVisible());
  EXPECT_FALSE(Child<QLineEdit>("txt3")->isVisible());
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
  EXPECT_EQ(w->Model().store.NumA, 81);
  EXPECT_EQ(Child<QLineEdit>("txt1")->text(), QStringLiteral("      N2O4:  81"));
  EXPECT_EQ(Child<QLineEdit>("txt0")->text(), QStringLiteral("Partícules totals :  81"));

  Trigger("K100");
  EXPECT_TRUE(w->Accio(QStringLiteral("K100"))->isChecked());
  EXPECT_FALSE(w->Accio(QStringLiteral("K1"))->isChecked());
  EXPECT_FLOAT_EQ(w->Model().ConstantK, 4000);
  EXPECT_EQ(w->CaixaComposicio(A)->text(), QStringLiteral("100"));

  // The count boxes follow the events.
  for (int k = 0; k < 200 && w->Model().store.NumB == 0; ++k) QTest::qWait(10);
  EXPECT_GT(w->Model().store.NumB, 0);
  EXPECT_EQ(Child<QLineEdit>("txt2")->text(),
            QStringLiteral("      NO2:  %1").arg(w->Model().store.NumB));

  Trigger("CondiTornar");
  EXPECT_FALSE(MenuOn("mnuCondicions"));
  EXPECT_TRUE(MenuOn("mnuReaccions"));
  EXPECT_TRUE(MenuOn("mnuCine"));
  EXPECT_FALSE(Child<QGroupBox>("frmCompoIni")->isVisible());
  EXPECT_EQ(w->Model().Reaccio, "");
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
  const float x = w->Model().store.PosX[0];
  QTest::qWait(30);
  EXPECT_EQ(w->Model().store.PosX[0], x);   // placed, not moving
  Trigger("AccionsInici");
  EXPECT_FALSE(w->Rellotge().isActive());
  EXPECT_EQ(w->Accio(QStringLiteral("AccionsCongelar"))->text(), QStringLiteral("Descongelar Imatge"));
  EXPECT_FALSE(MenuOn("mnuAccions"));
  Trigger("N2O4");
  Trigger("AccionsCongelar");
  EXPECT_TRUE(w->Rellotge().isActive());
  EXPECT_EQ(w->Accio(QStringLiteral("AccionsCongelar"))->text(), QStringLiteral("Congelar Imatge"));
}

TEST_F(Window, TheReturnToTheStartBringsThePresetsBack) {
  Trigger("AB2C");
  Trigger("EinesDiam15");
  Trigger("EinesNPA");
  EXPECT_TRUE(w->Accio(QStringLiteral("EinesDiam15"))->isChecked());
  EXPECT_TRUE(w->Accio(QStringLiteral("EinesNPA"))->isChecked());
  Trigger("AccionsInici");
  EXPECT_EQ(w->Model().NombreParticules, 81);
  EXPECT_FLOAT_EQ(w->Model().FactorDiam, 1);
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

  void SetUp() override {
    Window::SetUp();
    ASSERT_TRUE(folder.isValid());
    w->Exporta().FixaCarpeta(folder.path() + QStringLiteral("/Equilibri químic"));
    w->Exporta().FixaObridor([this](const QString& f) {
      opened << f;
      return openSucceeds;
    });
    w->FixaAvis([this] { ++warnings; });
  }

  void StartWithTable(const char* code, const QString& a, const QString& b) {
    Trigger(code);
    Trigger("CompoIni");
    Type(A, a);
    Type(B, b);
    QTest::mouseClick(w->Validar(), Qt::LeftButton);
    Trigger("CineDades1");
    clock->Advance(1.1);
    QTest::qWait(20);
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
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(w->Model().TextDades));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("K =  100")));
  ASSERT_EQ(opened, QStringList{Exported(QStringLiteral("DadesCineABCD.xlsx"))});
  EXPECT_TRUE(QFile::exists(opened[0]));

  Trigger("CineEsborrar");
  EXPECT_FALSE(w->Accio(QStringLiteral("ArxiuExcel"))->isEnabled());
}

TEST_F(Exports, AFailureShowsTheMessageAndLosesNothing) {
  StartWithTable("A2B", QStringLiteral("100"), QString());
  const std::string table = w->Model().TextDades;
  openSucceeds = false;
  Trigger("ArxiuExcel");
  EXPECT_EQ(warnings, 1);
  Trigger("ArxiuText");
  EXPECT_EQ(warnings, 2);
  EXPECT_EQ(w->Model().TextDades, table);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(table));

  // A folder that cannot be made: the message, and no file opened.
  openSucceeds = true;
  opened.clear();
  w->Exporta().FixaCarpeta(QStringLiteral("/proc/no-such-folder/Equilibri químic"));
  Trigger("ArxiuExcel");
  Trigger("ArxiuInformFitxa");
  EXPECT_EQ(warnings, 4);
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(w->Accio(QStringLiteral("ArxiuExcel"))->isEnabled());
}

TEST_F(Exports, TextDocumentAndReportsGoToTheUsersFolder) {
  StartWithTable("N2O2", QStringLiteral("50"), QStringLiteral("50"));
  Trigger("ArxiuText");
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], Exported(QStringLiteral("Dades.txt")));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(w->Model().TextDades));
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
  QTest::qWait(150);   // the stopwatch's timer reads the clock
  EXPECT_EQ(Child<QLabel>("lblCent")->text(), QStringLiteral(" 34"));
  QTest::mouseClick(Child<QPushButton>("cmdIniciCrono"), Qt::LeftButton);
  QTest::qWait(30);   // the next simulation tick records the lap and starts the stopwatch again
  EXPECT_TRUE(QString::fromStdString(w->Model().TextDades).contains(QStringLiteral("\r\n 2.3\t")));
  EXPECT_TRUE(w->Crono().isActive());
  EXPECT_TRUE(Child<QPlainTextEdit>("txtDades")->toPlainText().contains(QStringLiteral("\n 2.3\t")));

  QTest::mouseClick(Child<QPushButton>("cmdTancarCrono"), Qt::LeftButton);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(w->Crono().isActive());
}

TEST(SingleInstance, ASecondCopyBringsTheFirstForward) {
  const QString nom = InstanciaUnica::NomPerUsuari(QStringLiteral("sarvel-test-%1").arg(QCoreApplication::applicationPid()));
  InstanciaUnica primera(nom);
  int avisos = 0;
  ASSERT_TRUE(primera.Escolta([&avisos] { ++avisos; }));
  InstanciaUnica segona(nom);
  EXPECT_TRUE(segona.AvisaLaPrimera());
  for (int k = 0; k < 100 && avisos == 0; ++k) QTest::qWait(10);
  EXPECT_EQ(avisos, 1);

  InstanciaUnica sola(nom + QStringLiteral("-ningu"));
  EXPECT_FALSE(sola.AvisaLaPrimera());
}

}  // namespace
}  // namespace sarvel::shell

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
