// The equilibrium constant: scales, captions, the demonstration's bar and the K items.
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "experiment.h"
#include "sarvel/reactions/equilibrium_constant.h"

namespace sarvel {
namespace {

TEST(EquilibriumConstant, ScaleAndTabsPerReactionGroup) {
  struct Case {
    const char* code;
    float scale;
    int tabs;
  };
  const Case cases[] = {
      {"A2B", 40, 3},    {"N2O4", 40, 3},   {"ABC", 0.02f, 4}, {"PCl3Cl2", 0.02f, 4}, {"SO2Cl2", 0.02f, 4},
      {"AB2C", 1, 5},    {"H2I2", 1, 5},    {"CONO2", 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_FLOAT_EQ(EscalaK(c.code), c.scale);
    EXPECT_EQ(TabsK(c.code), std::string(static_cast<std::size_t>(c.tabs), '\t'));
  }
}

// The item's value in double precision is its decimal value, and its single-precision value is the
// one the menu and the table have always shown: comparing a quotient of counts with either gives
// the same answer, exact ties included.
TEST(EquilibriumConstant, ItemValuesAreTheirDecimals) {
  struct Case {
    const char* code;
    double k001, k1, k100;
  };
  const Case cases[] = {
      {"N2O4", 0.4, 40, 4000}, {"SO2Cl2", 0.0002, 0.02, 2}, {"COH2O", 0.01, 1, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const double esperat[3] = {c.k001, c.k1, c.k100};
    for (int k = 0; k < 3; ++k) {
      const double valor = ConstantItem(c.code, static_cast<ItemK>(k));
      EXPECT_EQ(valor, esperat[k]);
      EXPECT_EQ(static_cast<float>(valor), static_cast<float>(kMultiplicadorK[k] * EscalaK(c.code)));
    }
  }
  EXPECT_EQ(TextNumericK(0.0002), " .0002");
  EXPECT_EQ(TextNumericK(1.28747313897e8), " 1.287473E+08");
  EXPECT_EQ(TextNumericK(3.5e-50), " 3.5E-50");   // below what single precision holds
}

// The constant is the reaction's, the same at every particle number: the box of N particles is a
// sample of N / 81 units of volume, and the rule compares the quotient of counts with
// K_c · (N / 81)^Δn.
TEST(EquilibriumConstant, TheShownConstantIsTheSameAtEveryParticleNumber) {
  struct Case {
    const char* code;
    std::vector<std::string> boxes;
    const char* shown;   // the K1 item's caption and its "K = " note
    const char* qk;      // the K of the Q/K line
    int deltaN;
  };
  const Case cases[] = {
      {"A2B", {"100"}, " 40", "K = 40", 1},         {"N2O4", {"100"}, " 40", "K = 40", 1},
      {"ABC", {"50", "50"}, " .02", "K = 0,02", -1}, {"PCl3Cl2", {"50", "50"}, " .02", "K = 0,02", -1},
      {"SO2Cl2", {"50", "50"}, " .02", "K = 0,02", -1}, {"AB2C", {"50", "50"}, " 1", "K = 1", 0},
      {"N2O2", {"50", "50"}, " 1", "K = 1", 0},      {"H2F2", {"50", "50"}, " 1", "K = 1", 0},
      {"H2Cl2", {"50", "50"}, " 1", "K = 1", 0},     {"H2Br2", {"50", "50"}, " 1", "K = 1", 0},
      {"H2I2", {"50", "50"}, " 1", "K = 1", 0},      {"ABCD", {"50", "50"}, " 1", "K = 1", 0},
      {"COH2O", {"50", "50"}, " 1", "K = 1", 0},     {"CONO2", {"50", "50"}, " 1", "K = 1", 0},
  };
  for (const Case& c : cases) {
    for (const int n : {64, 81, 144, 225}) {
      SCOPED_TRACE(std::string(c.code) + " at " + std::to_string(n));
      Experiment e;
      ASSERT_TRUE(e.Start(c.code, c.boxes, n));
      EXPECT_EQ(e.sim.Constant().Captions()[1], c.shown);
      EXPECT_EQ(e.sim.Motor().Regla().ConstantK, ConstantItem(c.code, ItemK::K1));
      EXPECT_DOUBLE_EQ(e.sim.Motor().LlindarComptes(), ConstantItem(c.code, ItemK::K1) * std::pow(n / 81.0, c.deltaN));
      if (n == 81) {
        EXPECT_EQ(e.sim.Motor().LlindarComptes(), ConstantItem(c.code, ItemK::K1));
      }
      EXPECT_NE(e.sim.TextQK().find(c.qk), std::string::npos) << e.sim.TextQK();
      e.sim.PrenDadesCada(1);
      EXPECT_NE(e.sim.TextDades().find(std::string("K = ") + c.shown + "\r\n"), std::string::npos);
      e.Tick();
      EXPECT_EQ(e.sim.Registre().Files().back().k, ConstantItem(c.code, ItemK::K1));
    }
  }
}

// The extent of reaction no longer jumps with the particle number: N2O4 at K_c = 40 settles at
// the same concentrations (counts times 81 / N) at 64, 81 and 225 particles.
TEST(EquilibriumConstant, EquilibriumConcentrationsDoNotDependOnTheParticleNumber) {
  for (const int n : {64, 81, 225}) {
    SCOPED_TRACE(n);
    // Mass action in the model's unit: [NO2]² / [N2O4] = 40 with [N2O4] + [NO2] / 2 = 81, so
    // [NO2]² + 20 [NO2] − 3240 = 0.
    const double no2 = (-20 + std::sqrt(20.0 * 20 + 4 * 3240)) / 2;
    double suma = 0;
    int mostres = 0;
    for (const std::uint64_t seed : {1u, 2u}) {
      Experiment e(seed);
      ASSERT_TRUE(e.Start("N2O4", {"100"}, n));
      for (int t = 0; t < 2400; ++t) {
        e.Tick();
        if (t >= 1200 && t % 20 == 0) {
          suma += e.sim.Concentracions()[B];
          ++mostres;
        }
      }
    }
    EXPECT_NEAR(suma / mostres, no2, 4.0);
  }
}

TEST(EquilibriumConstant, CaptionsOfTheThreeItems) {
  struct Case {
    float scale;
    const char *k001, *k1, *k100;
  };
  const Case cases[] = {
      {1, " .01", " 1", " 100"},
      {50, " .5", " 50", " 5000"},
      {40, " .4", " 40", " 4000"},
      {0.02f, "0.00020", " .02", " 2"},
      {0.01f, "0.00010", " .01", " 1"},
  };
  for (const Case& c : cases) {
    const CaptionsK k = CaptionsPerEscala(c.scale);
    EXPECT_EQ(k.k001, c.k001);
    EXPECT_EQ(k.k1, c.k1);
    EXPECT_EQ(k.k100, c.k100);
  }
  EXPECT_EQ(CaptionsPerEscala(0.02f, ',').k001, "0,00020");
}

// The window toolkit sets the C library's locale to the user's; on a desktop with a decimal comma
// the small caption still has its point, like the other two.
TEST(EquilibriumConstant, TheSmallCaptionKeepsItsPointOnACommaDesktop) {
  const std::filesystem::path carpeta = std::filesystem::temp_directory_path() /
                                        ("eq-locale-" + std::to_string(::getpid()));
  std::filesystem::create_directories(carpeta);
  const std::string ordre = "localedef -i ca_ES -f UTF-8 '" + (carpeta / "ca_ES.UTF-8").string() + "' >/dev/null 2>&1";
  const int fet = std::system(ordre.c_str());
  ::setenv("LOCPATH", carpeta.c_str(), 1);
  const bool coma = fet == 0 && std::setlocale(LC_NUMERIC, "ca_ES.UTF-8") != nullptr;
  std::filesystem::remove_all(carpeta);
  if (!coma) GTEST_SKIP() << "no Catalan locale can be built here (localedef and the locales package)";
  char prova[16];
  std::snprintf(prova, sizeof prova, "%.1f", 0.5);
  EXPECT_STREQ(prova, "0,5");   // the locale is in effect
  EXPECT_EQ(CaptionsPerEscala(0.02f).k001, "0.00020");
  EXPECT_EQ(CaptionsPerEscala(0.01f).k001, "0.00010");
  std::setlocale(LC_NUMERIC, "C");
  ::unsetenv("LOCPATH");
}

TEST(EquilibriumConstant, ScrollBarIsLogarithmicFromOneHundredthToOneHundred) {
  EXPECT_EQ(ConstantDeBarra(0), 0.01);
  EXPECT_EQ(ConstantDeBarra(10), 0.1);
  EXPECT_EQ(ConstantDeBarra(20), 1);
  EXPECT_EQ(ConstantDeBarra(40), 100);
  EXPECT_NEAR(ConstantDeBarra(21), 1.258925, 1e-6);
}

class ConstantItems : public ::testing::Test {
 protected:
  Experiment e{3};
  Simulation& sim = e.sim;
};

TEST_F(ConstantItems, DemonstrationStartsAtOneWithTheBarInTheMiddle) {
  EXPECT_FLOAT_EQ(sim.ConstantK(), 1);
  EXPECT_EQ(sim.Demo().Barra(), 20);
  EXPECT_TRUE(sim.Demo().BarraVisible());
  sim.MouBarraK(0);
  EXPECT_FLOAT_EQ(sim.ConstantK(), 0.01f);
  EXPECT_TRUE(sim.TextDades().empty());
}

TEST_F(ConstantItems, TheCheckedMultiplierSurvivesTheChoiceOfAnotherReaction) {
  ASSERT_TRUE(sim.SeleccionaReaccio("N2O4"));
  EXPECT_EQ(sim.Constant().Captions()[0], " .4");
  EXPECT_EQ(sim.Constant().Captions()[1], " 40");
  EXPECT_EQ(sim.Constant().Captions()[2], " 4000");
  EXPECT_FLOAT_EQ(sim.ConstantK(), 40);
  sim.TriaConstant(ItemK::K100);
  EXPECT_FLOAT_EQ(sim.ConstantK(), 4000);
  ASSERT_TRUE(sim.SeleccionaReaccio("ABC"));
  EXPECT_TRUE(sim.Constant().Marcats()[2]);
  EXPECT_FLOAT_EQ(sim.ConstantK(), 2);   // 100 x 0.02
  sim.TriaConstant(ItemK::K001);
  EXPECT_EQ(sim.Constant().Captions()[0], " .0002");
  sim.TornaAlInici();
  EXPECT_TRUE(sim.Constant().Marcats()[1]);
  EXPECT_FALSE(sim.Constant().Marcats()[0]);
  EXPECT_FLOAT_EQ(sim.ConstantK(), 1);
}

TEST_F(ConstantItems, AChangeDuringARunNotesKAndRefillsTheComposition) {
  ASSERT_TRUE(e.Start("ABC", {"33", "67"}, 100));
  sim.PrenDadesCada(1);
  const std::string before = sim.TextDades();

  // The same value: no line, but the boxes are refreshed and marked validated.
  sim.TriaConstant(ItemK::K1);
  EXPECT_EQ(sim.TextDades(), before);
  EXPECT_EQ(sim.Compo().EstatMarc().textos[0], "33");
  EXPECT_EQ(sim.Compo().EstatMarc().textos[1], "67");
  EXPECT_EQ(sim.Compo().EstatMarc().textos[2], "");
  EXPECT_EQ(sim.Compo().EstatMarc().textos[3], "");
  EXPECT_TRUE(sim.CompoValidada());
  EXPECT_FALSE(sim.Compo().EstatMarc().validarVisible);

  sim.TriaConstant(ItemK::K100);
  EXPECT_EQ(sim.TextDades(), before + "\t\t\t\tK =  2\r\n");
  EXPECT_FLOAT_EQ(sim.KAnterior(), 0.02f);
  EXPECT_EQ(sim.Constant().Captions()[2], " 2");
}

TEST_F(ConstantItems, WithoutParticlesTheCompositionIsNotMarkedValidated) {
  ASSERT_TRUE(sim.SeleccionaReaccio("AB2C"));
  sim.TriaConstant(ItemK::K001);
  EXPECT_FALSE(sim.CompoValidada());
  EXPECT_FLOAT_EQ(sim.ConstantK(), 0.01f);
}

}  // namespace
}  // namespace sarvel
