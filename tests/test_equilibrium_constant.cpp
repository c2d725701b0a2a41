// The equilibrium constant: scales, captions, the demonstration's bar and the K items.
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "experiment.h"
#include "sarvel/reactions/equilibrium_constant.h"

namespace sarvel {
namespace {

TEST(EquilibriumConstant, ScaleAndTabsPerReactionGroup) {
  struct Case {
    const char* code;
    int particles;
    float scale;
    int tabs;
  };
  const Case cases[] = {
      {"A2B", 81, 40, 3},        // Round(40.5), halves to even
      {"N2O4", 100, 50, 3},
      {"N2O4", 225, 112, 3},     // Round(112.5)
      {"ABC", 81, 0.02f, 4},
      {"PCl3Cl2", 133, 0.02f, 4},
      {"SO2Cl2", 144, 0.01f, 4},
      {"AB2C", 81, 1, 5},
      {"H2I2", 225, 1, 5},
      {"CONO2", 64, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.particles));
    EXPECT_FLOAT_EQ(EscalaK(c.code, c.particles), c.scale);
    EXPECT_EQ(TabsK(c.code), std::string(static_cast<std::size_t>(c.tabs), '\t'));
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
  EXPECT_FLOAT_EQ(ConstantDeBarra(0), 0.01f);
  EXPECT_FLOAT_EQ(ConstantDeBarra(20), 1);
  EXPECT_FLOAT_EQ(ConstantDeBarra(40), 100);
  EXPECT_NEAR(ConstantDeBarra(21), 1.258925, 1e-6);
}

class ConstantItems : public ::testing::Test {
 protected:
  Experiment e{3};
  Simulation& sim = e.sim;
};

TEST_F(ConstantItems, DemonstrationStartsAtOneWithTheBarInTheMiddle) {
  EXPECT_FLOAT_EQ(sim.ConstantK(), 1);
  EXPECT_EQ(sim.pantalla().hScrollK, 20);
  EXPECT_TRUE(sim.pantalla().hScrollKVisible);
  sim.CanviHScrollK(0);
  EXPECT_FLOAT_EQ(sim.ConstantK(), 0.01f);
  EXPECT_TRUE(sim.TextDades().empty());
}

TEST_F(ConstantItems, TheCheckedMultiplierSurvivesTheChoiceOfAnotherReaction) {
  ASSERT_TRUE(sim.SeleccionaReaccio("N2O4"));
  EXPECT_EQ(sim.pantalla().kCaption[0], " .4");
  EXPECT_EQ(sim.pantalla().kCaption[1], " 40");
  EXPECT_EQ(sim.pantalla().kCaption[2], " 4000");
  EXPECT_FLOAT_EQ(sim.ConstantK(), 40);
  sim.ClickK(ItemK::K100);
  EXPECT_FLOAT_EQ(sim.ConstantK(), 4000);
  ASSERT_TRUE(sim.SeleccionaReaccio("ABC"));
  EXPECT_TRUE(sim.pantalla().kMarcat[2]);
  EXPECT_FLOAT_EQ(sim.ConstantK(), 2);   // 100 x 0.02
  sim.ClickK(ItemK::K001);
  EXPECT_EQ(sim.pantalla().kCaption[0], " .0002");
  sim.AccionsInici();
  EXPECT_TRUE(sim.pantalla().kMarcat[1]);
  EXPECT_FALSE(sim.pantalla().kMarcat[0]);
  EXPECT_FLOAT_EQ(sim.ConstantK(), 1);
}

TEST_F(ConstantItems, AChangeDuringARunNotesKAndRefillsTheComposition) {
  ASSERT_TRUE(e.Start("ABC", {"33", "67"}, 100));
  sim.CineInterval(1);
  const std::string before = sim.TextDades();

  // The same value: no line, but the boxes are refreshed and marked validated.
  sim.ClickK(ItemK::K1);
  EXPECT_EQ(sim.TextDades(), before);
  EXPECT_EQ(sim.pantalla().txtEspecie[0], "33");
  EXPECT_EQ(sim.pantalla().txtEspecie[1], "67");
  EXPECT_EQ(sim.pantalla().txtEspecie[2], "");
  EXPECT_EQ(sim.pantalla().txtEspecie[3], "");
  EXPECT_TRUE(sim.CompoValidada());
  EXPECT_FALSE(sim.pantalla().cmdValidarVisible);

  sim.ClickK(ItemK::K100);
  EXPECT_EQ(sim.TextDades(), before + "\t\t\t\tK =  2\r\n");
  EXPECT_FLOAT_EQ(sim.KAnterior(), 0.02f);
  EXPECT_EQ(sim.pantalla().kCaption[2], " 2");
}

TEST_F(ConstantItems, WithoutParticlesTheCompositionIsNotMarkedValidated) {
  ASSERT_TRUE(sim.SeleccionaReaccio("AB2C"));
  sim.ClickK(ItemK::K001);
  EXPECT_FALSE(sim.CompoValidada());
  EXPECT_FLOAT_EQ(sim.ConstantK(), 0.01f);
}

}  // namespace
}  // namespace sarvel
