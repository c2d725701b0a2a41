// The window's scale beyond its own layout, on the offscreen platform: the particles drawn large
// enough to see at every reaction's sizes, and the toolkit's parts (menu bar, menus, message
// boxes, tooltips) following the layout's scale while the main window keeps its own fonts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/random_source.h"
#include "sarvel/reactions/catalogue.h"
#include "sarvel/session/simulation.h"
#include "sarvel/shell/caja_widget.h"
#include "sarvel/shell/interface_scale.h"
#include "sarvel/shell/main_window.h"

namespace sarvel::shell {
namespace {

// ---- The particles ----------------------------------------------------------------------------

TEST(DiametreDibuixat, FloorScalesWithTheLayoutAndLargeSizesStay) {
  struct Cas {
    double escalaRelativa;
    double terra;   // pixels
  };
  for (const Cas& c : {Cas{1, 8}, Cas{2, 16}, Cas{0.75, 6}}) {
    SCOPED_TRACE(c.escalaRelativa);
    EXPECT_DOUBLE_EQ(DiametreDibuixat(0, c.escalaRelativa), c.terra);
    double abans = 0;
    for (double d = 0.25; d < 6 * c.terra; d += 0.25) {
      const double dibuixat = DiametreDibuixat(d, c.escalaRelativa);
      EXPECT_GE(dibuixat, c.terra) << d;
      EXPECT_GT(dibuixat, abans) << d;   // distinct sizes stay distinct, in order
      EXPECT_GE(dibuixat, d) << d;       // never drawn smaller than the model has it
      if (d >= 2 * c.terra) {
        EXPECT_DOUBLE_EQ(dibuixat, d) << d;
      }
      abans = dibuixat;
    }
  }
}

// A simulation laid out for a 1920 × 1080 screen (the wide screens' profile), and its box picture
// at the view whose layout scale is that of a 1920 × 1080 screen times `escalaRelativa`.
struct Caixa1920 {
  common::ManualClock clock{3600};
  common::RandomSource rnd{1};
  Simulation sim{clock, rnd, common::ScreenProfile{1.125f, true}};
  CajaWidget caja{sim, nullptr};
  double vista;   // the layout's scale over the model's

  explicit Caixa1920(double escalaRelativa = 1)
      : vista(EscalaDisposicio1920() * escalaRelativa / sim.Escala()) {
    sim.CarregaFinestra(81);
    caja.FixaVista(vista, sim.Escala() * vista);
  }
  // A particle of species e as the model sizes it, at a place inside the box.
  ParticulaDibuixada DeEspecie(Especie e) const {
    ParticulaDibuixada c;
    c.Left = 3000;
    c.Top = 2000;
    c.Width = c.Height = 2 * sim.Motor().Radi(e);
    return c;
  }
};

// Every offered reaction at every diameter the "Diàmetre" menu reaches: the smallest species at
// least 8 pixels across, a larger species always drawn larger, an equal one equal, and each
// circle centred where the model has it.
TEST(ParticulesVisibles, EverySpeciesOfEveryReactionAtEveryDiameter) {
  Caixa1920 c;
  const double f = c.vista / 15;   // pixels per model twip
  struct Diametre {
    const char* nom;
    void (Simulation::*pas)();
    int vegades;
  };
  const Diametre diametres[] = {{"predeterminat", &Simulation::DiametrePredeterminat, 1},
                                {"1,5:1", &Simulation::Diametre15, 1},
                                {"afinat al mínim", &Simulation::AfinaDiametreMenys, 10},
                                {"afinat al màxim", &Simulation::AfinaDiametreMes, 60}};
  for (const ItemMenuReaccio& item : kMenuReaccions) {
    if (!item.ofert) continue;
    const EntradaCataleg& entrada = *BuscaReaccio(item.nom);
    for (const Diametre& d : diametres) {
      ASSERT_TRUE(c.sim.SeleccionaReaccio(item.nom));
      c.sim.DiametrePredeterminat();
      for (int k = 0; k < d.vegades; ++k) (c.sim.*d.pas)();
      SCOPED_TRACE(std::string(item.nom) + ", " + d.nom);
      std::vector<Especie> especies;
      for (int k = 0; k < 4; ++k) {
        if (entrada.factors[static_cast<std::size_t>(k)] > 0) especies.push_back(static_cast<Especie>(k));
      }
      for (const Especie e : especies) {
        const ParticulaDibuixada cercle = c.DeEspecie(e);
        const QRectF r = c.caja.RectangleDibuixat(cercle);
        EXPECT_GE(r.width(), kDiametreMinim1920 - 1e-9) << e;
        EXPECT_DOUBLE_EQ(r.width(), r.height());
        EXPECT_NEAR(r.center().x(), (double(cercle.Left) + cercle.Width / 2.0) * f, 1e-4);
        EXPECT_NEAR(r.center().y(), (double(cercle.Top) + cercle.Height / 2.0) * f, 1e-4);
        for (const Especie o : especies) {
          const double ra = c.sim.Motor().Radi(e), rb = c.sim.Motor().Radi(o);
          const double da = r.width(), db = c.caja.RectangleDibuixat(c.DeEspecie(o)).width();
          if (ra < rb) {
            EXPECT_LT(da, db) << e << " " << o;
          } else if (ra == rb) {
            EXPECT_DOUBLE_EQ(da, db) << e << " " << o;
          }
        }
      }
    }
  }
}

TEST(ParticulesVisibles, LargeParticlesKeepTheModelsSize) {
  Caixa1920 c;
  ASSERT_TRUE(c.sim.SeleccionaReaccio("ABC"));
  const ParticulaDibuixada cercle = c.DeEspecie(A);
  const double model = cercle.Width * c.vista / 15;
  ASSERT_GT(model, 2 * kDiametreMinim1920);
  EXPECT_DOUBLE_EQ(c.caja.RectangleDibuixat(cercle).width(), model);
}

TEST(ParticulesVisibles, FloorFollowsTheLayoutScale) {
  for (const double escala : {1.0, 2.0}) {
    Caixa1920 c(escala);
    ASSERT_TRUE(c.sim.SeleccionaReaccio("H2I2"));
    EXPECT_GE(c.caja.RectangleDibuixat(c.DeEspecie(A)).width(), kDiametreMinim1920 * escala - 1e-9) << escala;
  }
}

// The painted picture: a box of hydrogen only, the middle of each molecule that no later one
// covers (2 pixels about its centre) painted in the molecule's colours. At the model's own size
// (about 5 pixels across at 1920 × 1080) the box would show through there.
// Small views paint each circle, large ones place cached pictures of them.
TEST(ParticulesVisibles, HydrogenIsPaintedAtItsDrawnSize) {
  for (const double escala : {0.75, 1.0, 2.0}) {
    SCOPED_TRACE(escala);
    Caixa1920 c(escala);
    ASSERT_TRUE(c.sim.SeleccionaReaccio("H2I2"));
    c.sim.ObreComposicio();
    c.sim.CanviaPercentatge(A, "100");
    c.sim.CanviaPercentatge(B, "0");
    c.sim.ValidaComposicio();
    ASSERT_TRUE(c.sim.RunEnMarxa());
    c.clock.Advance(0.015625);
    c.sim.Tick();
    c.caja.PreparaCaixa();
    QImage imatge(c.caja.size(), QImage::Format_RGB32);
    c.caja.render(&imatge);
    // Wholly covered by a molecule: its fill, its border, or a blend of the two, nothing of the box.
    const auto molecula = [](QRgb p) {
      const Rgb fons = kColorEspecie[A], vora = ColBlauVora;
      const auto entre = [](int v, int a, int b) { return v >= std::min(a, b) - 2 && v <= std::max(a, b) + 2; };
      return entre(qRed(p), fons.r, vora.r) && entre(qGreen(p), fons.g, vora.g) && entre(qBlue(p), fons.b, vora.b);
    };
    std::vector<QRectF> llocs;
    for (const ParticulaDibuixada& cercle : ParticulesDibuixades(c.sim.Motor())) {
      llocs.push_back(c.caja.RectangleDibuixat(cercle));
    }
    ASSERT_GT(llocs.size(), 50u);
    int mirades = 0;
    for (std::size_t i = 0; i < llocs.size(); ++i) {
      const auto tapa = [&](const QRectF& r) { return r.intersects(llocs[i].adjusted(-1, -1, 1, 1)); };
      if (std::any_of(llocs.begin() + static_cast<std::ptrdiff_t>(i) + 1, llocs.end(), tapa)) continue;
      const int x = static_cast<int>(std::floor(llocs[i].center().x()));
      const int y = static_cast<int>(std::floor(llocs[i].center().y()));
      for (const QPoint d : {QPoint(-2, 0), QPoint(2, 0), QPoint(0, -2), QPoint(0, 2)}) {
        EXPECT_TRUE(molecula(imatge.pixel(x + d.x(), y + d.y())))
            << x << "," << y << " +" << d.x() << "," << d.y() << ": " << std::hex << imatge.pixel(x + d.x(), y + d.y());
      }
      ++mirades;
    }
    EXPECT_GT(mirades, 20);
  }
}

// ---- The toolkit's parts ----------------------------------------------------------------------

double Punts(const QFont& f) { return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize(); }

// The main window's menu titles, in a bar of their own (no font set on it, as the toolkit makes it).
class Interficie : public ::testing::Test {
 protected:
  void SetUp() override { AplicaEscalaInterficie(1); }
  void TearDown() override { AplicaEscalaInterficie(1); }

  static int AlcadaBarra() {
    QMenuBar barra;
    for (const char* titol : {"&Arxiu", "A&ccions", "&Eines", "&Tipus de reaccions:", "Con&dicions de reacció",
                              "Ci&nètica", "&Pertorbacions", "&Finestra"}) {
      barra.addMenu(QString::fromUtf8(titol));
    }
    barra.adjustSize();
    return barra.sizeHint().height();
  }
  static int AlcadaItem() {
    QMenu menu;
    QAction* a = menu.addAction(QStringLiteral("H2 + I2 <--> 2 HI"));
    menu.addAction(QStringLiteral("Tornar a situació inicial"))->setCheckable(true);
    menu.adjustSize();
    return menu.actionGeometry(a).height();
  }
};

TEST_F(Interficie, MenuBarAndMenuItemsGrowWithTheScale) {
  const int barra1 = AlcadaBarra(), item1 = AlcadaItem();
  AplicaEscalaInterficie(2);
  const int barra2 = AlcadaBarra(), item2 = AlcadaItem();
  EXPECT_GE(barra2, 1.8 * barra1) << barra1 << " -> " << barra2;
  EXPECT_GE(item2, 1.8 * item1) << item1 << " -> " << item2;
}

// Windows of their own take the application's fonts, not their parent's.
TEST_F(Interficie, FontsOfMenusMessageBoxesAndTooltipsScale) {
  QMenu menu;
  QMessageBox missatge(QMessageBox::Warning, QStringLiteral("Sarvel"), QStringLiteral("No s'ha pogut desar."));
  const double menu1 = Punts(menu.font()), missatge1 = Punts(missatge.font()), consell1 = Punts(QToolTip::font());
  const int ampleMissatge1 = missatge.sizeHint().width();
  AplicaEscalaInterficie(2);
  EXPECT_NEAR(Punts(menu.font()), 2 * menu1, 0.51);
  EXPECT_NEAR(Punts(missatge.font()), 2 * missatge1, 0.51);
  EXPECT_NEAR(Punts(QToolTip::font()), 2 * consell1, 0.51);
  EXPECT_GE(missatge.sizeHint().width(), 1.6 * ampleMissatge1);
}

// The sizes come from the platform's every time: the same value twice changes nothing, a new
// value does not build on the last one, and smaller screens keep the platform's sizes.
TEST_F(Interficie, RepeatedCallsAreIdempotent) {
  const QFont font1 = QApplication::font(), consell1 = QToolTip::font();
  const int barra1 = AlcadaBarra();
  AplicaEscalaInterficie(0.6);
  EXPECT_EQ(QApplication::font(), font1);
  EXPECT_EQ(AlcadaBarra(), barra1);

  AplicaEscalaInterficie(2);
  const QFont font2 = QApplication::font(), consell2 = QToolTip::font();
  const int barra2 = AlcadaBarra();
  AplicaEscalaInterficie(2);
  EXPECT_EQ(QApplication::font(), font2);
  EXPECT_EQ(QToolTip::font(), consell2);
  EXPECT_EQ(AlcadaBarra(), barra2);

  AplicaEscalaInterficie(1.5);
  AplicaEscalaInterficie(2);
  EXPECT_EQ(QApplication::font(), font2);
  EXPECT_EQ(AlcadaBarra(), barra2);

  AplicaEscalaInterficie(1);
  EXPECT_EQ(QApplication::font(), font1);
  EXPECT_EQ(QToolTip::font(), consell1);
  EXPECT_EQ(AlcadaBarra(), barra1);
}

// The main window sets its own font and each label's: nothing inside it changes, only its menus'
// drop-down lists (windows of their own) follow.
TEST_F(Interficie, MainWindowKeepsItsOwnFonts) {
  FinestraSarvel w(common::ScreenProfile{}, 81, std::make_unique<common::ManualClock>(3600),
                   std::make_unique<common::RandomSource>(1));
  w.resize(1024, 740);
  w.show();
  std::vector<std::pair<QWidget*, QFont>> fonts;
  for (QWidget* fill : w.findChildren<QWidget*>()) {
    if (fill->window() == &w) fonts.emplace_back(fill, fill->font());
  }
  ASSERT_GT(fonts.size(), 20u);
  QMenu* reaccions = w.Menu(QStringLiteral("mnuReaccions"));
  ASSERT_NE(reaccions, nullptr);
  const double menu1 = Punts(reaccions->font());
  AplicaEscalaInterficie(2);
  for (const auto& [fill, font] : fonts) {
    EXPECT_EQ(fill->font(), font) << fill->metaObject()->className() << " " << fill->objectName().toStdString();
  }
  EXPECT_NEAR(Punts(reaccions->font()), 2 * menu1, 0.51);
}

}  // namespace
}  // namespace sarvel::shell
