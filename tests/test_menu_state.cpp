// What the menu items offer, decided in the model for every front end: the menus through the run
// states, and the disturbances' items captioned and greyed for the run in the box.
#include <gtest/gtest.h>

#include <string>

#include "experiment.h"

namespace sarvel {
namespace {

TEST(MenuState, TheMenusFollowTheRunStates) {
  Experiment x;
  // The demonstration: only the reactions menu.
  for (Accio a : {Accio::MenuAccions, Accio::MenuEines, Accio::MenuCondicions, Accio::MenuCine}) {
    EXPECT_FALSE(x.sim.Estat(a).enabled) << NomAccio(a);
  }
  EXPECT_TRUE(x.sim.Estat(Accio::MenuReaccions).enabled);
  EXPECT_TRUE(x.sim.Estat(Accio::MenuPertorbacions).enabled) << "the demonstration can be disturbed too";
  x.sim.TornaATipus();
  EXPECT_FALSE(x.sim.Estat(Accio::MenuPertorbacions).enabled) << "an empty box";

  ASSERT_TRUE(x.Start("N2O4", {100, 0, 0, 0}));
  // A reaction running: its menus, but not the reactions menu, while the composition is open.
  for (Accio a : {Accio::MenuAccions, Accio::MenuEines, Accio::MenuCondicions, Accio::MenuCine,
                  Accio::MenuPertorbacions}) {
    EXPECT_TRUE(x.sim.Estat(a).enabled) << NomAccio(a);
  }
  EXPECT_FALSE(x.sim.Estat(Accio::MenuReaccions).enabled);

  // Taking data locks the tools until the table is erased.
  x.sim.PrenDadesCada(1);
  EXPECT_FALSE(x.sim.Estat(Accio::MenuEines).enabled);
  EXPECT_FALSE(x.sim.Estat(Accio::CineDadesCrono).enabled);
  EXPECT_TRUE(x.sim.Estat(Accio::ArxiuExcel).enabled);
  x.sim.EsborraTaula();
  EXPECT_TRUE(x.sim.Estat(Accio::MenuEines).enabled);
  EXPECT_FALSE(x.sim.Estat(Accio::ArxiuExcel).enabled);

  // Freezing: the caption says how to go back, and one step is offered only while frozen.
  EXPECT_FALSE(x.sim.Estat(Accio::AccionsPas).enabled);
  x.sim.CommutaCongelat();
  EXPECT_EQ(x.sim.Estat(Accio::AccionsCongelar).text, "Descongelar Imatge");
  EXPECT_TRUE(x.sim.Estat(Accio::AccionsPas).enabled);

  // The constant's items: checked one at a time, captioned with the value they give (written as
  // the table writes numbers, a blank for the sign).
  x.sim.TriaConstant(ItemK::K100);
  EXPECT_TRUE(x.sim.Estat(Accio::K100).checked);
  EXPECT_FALSE(x.sim.Estat(Accio::K1).checked);
  EXPECT_EQ(x.sim.Estat(Accio::K100).text, " 4000");
}

TEST(MenuState, TheSpeciesItemsAreTheReactionsAndSayWhatTheyDo) {
  Experiment x;
  ASSERT_TRUE(x.Start("N2O4", {100, 0, 0, 0}));
  const EstatAccio afegir = x.sim.Estat(Accio::PertAfegirB);
  EXPECT_TRUE(afegir.visible);
  EXPECT_TRUE(afegir.enabled);
  EXPECT_EQ(afegir.text, "+10 NO₂");
  EXPECT_EQ(afegir.ajuda, "Afegeix 10 partícules de NO₂");
  // No NO2 in the box yet: nothing to take out, but the caption keeps its step.
  const EstatAccio treure = x.sim.Estat(Accio::PertTreureB);
  EXPECT_FALSE(treure.enabled);
  EXPECT_EQ(treure.text, "−10 NO₂");
  // N2O4 has two species: C and D are not offered.
  for (Accio a : {Accio::PertAfegirC, Accio::PertAfegirD, Accio::PertTreureC, Accio::PertTreureD}) {
    EXPECT_FALSE(x.sim.Estat(a).visible) << NomAccio(a);
  }
  // Fewer than ten left: the caption says how many go.
  ASSERT_EQ(x.sim.CanviQuantitat(A, -(x.sim.Motor().Nombre(A) - 4)), Simulation::Quantitat::Fet);
  EXPECT_EQ(x.sim.Estat(Accio::PertTreureA).text, "−4 N₂O₄");
  EXPECT_TRUE(x.sim.Estat(Accio::PertTreureA).enabled);
}

TEST(MenuState, VolumeAndTemperatureItemsGreyAtTheirLimits) {
  struct Cas {
    const char* reaccio;
    bool real;
  };
  for (const Cas& c : {Cas{"N2O4", true}, Cas{"A2B", false}}) {
    SCOPED_TRACE(c.reaccio);
    Experiment x;
    ASSERT_TRUE(x.Start(c.reaccio, {100, 0, 0, 0}));
    EXPECT_FALSE(x.sim.Estat(Accio::PertVolumInicial).enabled);
    x.sim.CanviVolum(kVolumMinim);
    EXPECT_FALSE(x.sim.Estat(Accio::PertComprimir).enabled);
    EXPECT_TRUE(x.sim.Estat(Accio::PertExpandir).enabled);
    EXPECT_TRUE(x.sim.Estat(Accio::PertVolumInicial).enabled);
    EXPECT_EQ(x.sim.Estat(Accio::PertVolumAra).text, "Ara: V = 0,25");
    x.sim.CanviVolum(kVolumMaxim);
    EXPECT_FALSE(x.sim.Estat(Accio::PertExpandir).enabled);

    // The temperature only for the real reactions; its buttons hide for the generic ones.
    EXPECT_EQ(x.sim.Estat(Accio::MenuTemperatura).enabled, c.real);
    EXPECT_EQ(x.sim.Estat(Accio::PertEscalfar).visible, c.real);
    EXPECT_EQ(x.sim.Estat(Accio::PertEscalfar).enabled, c.real);
    if (!c.real) continue;
    x.sim.CanviTemperatura(kTemperaturaMaxima);
    EXPECT_FALSE(x.sim.Estat(Accio::PertEscalfar).enabled);
    EXPECT_TRUE(x.sim.Estat(Accio::PertTempInicial).enabled);
    EXPECT_EQ(x.sim.Estat(Accio::PertTempAra).text, "Ara: 1000 K (726,85 °C)");
  }
}

// Each item does what its caption says, whatever front end clicks it.
TEST(MenuState, EachDisturbanceItemDoesWhatItSays) {
  Experiment x;
  ASSERT_TRUE(x.Start("N2O4", {100, 0, 0, 0}));
  EXPECT_EQ(x.sim.Pertorba(Accio::PertComprimir), "");
  EXPECT_EQ(x.sim.Volum(), 0.5);
  x.sim.Pertorba(Accio::PertExpandir);
  x.sim.Pertorba(Accio::PertExpandir);
  EXPECT_EQ(x.sim.Volum(), 2);
  x.sim.Pertorba(Accio::PertVolumInicial);
  EXPECT_EQ(x.sim.Volum(), 1);
  x.sim.Pertorba(Accio::PertEscalfar);
  EXPECT_EQ(x.sim.Temperatura(), kTemperaturaInicial + 50);
  x.sim.Pertorba(Accio::PertRefredar);
  x.sim.Pertorba(Accio::PertRefredar);
  EXPECT_EQ(x.sim.Temperatura(), kTemperaturaInicial - 50);
  x.sim.Pertorba(Accio::PertTempInicial);
  EXPECT_EQ(x.sim.Temperatura(), kTemperaturaInicial);

  const int no2 = x.sim.Motor().Nombre(B);
  x.sim.Pertorba(Accio::PertAfegirB);
  EXPECT_EQ(x.sim.Motor().Nombre(B), no2 + 10);
  // Fewer than ten left: those go.
  ASSERT_EQ(x.sim.CanviQuantitat(A, -(x.sim.Motor().Nombre(A) - 4)), Simulation::Quantitat::Fet);
  x.sim.Pertorba(Accio::PertTreureA);
  EXPECT_EQ(x.sim.Motor().Nombre(A), 0);
  // Past the particle limit the item says why, and nothing changes.
  std::string avis;
  for (int k = 0; k < 60 && avis.empty(); ++k) avis = x.sim.Pertorba(Accio::PertAfegirB);
  const int vives = x.sim.Motor().ParticulesVives();
  EXPECT_EQ(avis, "No es poden afegir 10 partícules més de NO₂: la reacció podria arribar a més de 500 partícules.");
  EXPECT_EQ(x.sim.Pertorba(Accio::PertAfegirB), avis);
  EXPECT_EQ(x.sim.Motor().ParticulesVives(), vives);
}

// The model's items: one model checked at a time, the catalyst offered only with the dynamic one
// and kept, checked, through a change of model; a button's caption for each.
TEST(MenuState, TheModelItemsSayWhichModelAndOfferTheCatalystToTheDynamicOne) {
  Experiment x;
  ASSERT_TRUE(x.Start("N2O4", {100, 0, 0, 0}));
  EXPECT_EQ(x.sim.Estat(Accio::CondiModelClassic).boto, "Model clàssic");
  EXPECT_EQ(x.sim.Estat(Accio::CondiModelDinamic).boto, "Model dinàmic");
  EXPECT_EQ(x.sim.Estat(Accio::CondiCatalitzador).boto, "Catalitzador");
  struct Cas {
    Model model;
    bool catalitzador;
  };
  for (const Cas c : {Cas{Model::Classic, false}, Cas{Model::Dinamic, false}, Cas{Model::Dinamic, true},
                      Cas{Model::Classic, true}}) {
    SCOPED_TRACE(testing::Message() << (c.model == Model::Dinamic ? "dinàmic" : "clàssic") << " " << c.catalitzador);
    x.sim.TriaModel(c.model);
    if (x.sim.AmbCatalitzador() != c.catalitzador) x.sim.CommutaCatalitzador();
    EXPECT_EQ(x.sim.Estat(Accio::CondiModelClassic).checked, c.model == Model::Classic);
    EXPECT_EQ(x.sim.Estat(Accio::CondiModelDinamic).checked, c.model == Model::Dinamic);
    EXPECT_TRUE(x.sim.Estat(Accio::CondiModelClassic).enabled);
    EXPECT_TRUE(x.sim.Estat(Accio::CondiModelDinamic).enabled);
    EXPECT_EQ(x.sim.Estat(Accio::CondiCatalitzador).enabled, c.model == Model::Dinamic);
    EXPECT_EQ(x.sim.Estat(Accio::CondiCatalitzador).checked, c.catalitzador);
    EXPECT_EQ(x.sim.ModelRun(), c.model);
  }
}

TEST(MenuState, FormulasReadWithSubscripts) {
  const std::pair<const char*, const char*> casos[] = {
      {"N2O4", "N₂O₄"}, {"PCl5", "PCl₅"}, {"2HI", "2HI"}, {"H2", "H₂"}, {"CO", "CO"}, {"", ""}};
  for (const auto& [formula, esperat] : casos) EXPECT_EQ(AmbSubindexs(formula), esperat) << formula;
}

}  // namespace
}  // namespace sarvel
