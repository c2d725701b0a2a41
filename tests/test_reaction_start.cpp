// Choosing a reaction and populating the box: radii, labels, counts, blocks, placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "experiment.h"

namespace sarvel {
namespace {

// Tests choosing a reaction and populating the box: the particle radii, texts, counts, slot
// blocks, starting positions and the diameter and particle-number tools. The fixture builds one
// Experiment from 7 and aliases its simulation. Start hands a reaction code, the composition boxes
// and a particle count to Experiment::Start and asserts that it succeeds. The checks then read the
// ParticleStore through St(sim), the display state through EstatPantalla, and the tool states
// through Estat. Within a test every case runs on that same simulation, so a reaction or diameter
// chosen in one case is still in force in the next.
class ReactionStart : public ::testing::Test {
 protected:
  Experiment e{7};
  Simulation& sim = e.sim;

  void Start(const std::string& code, std::vector<std::string> boxes, int particles = 81) {
    ASSERT_TRUE(e.Start(code, std::move(boxes), particles));
  }
};

TEST_F(ReactionStart, RadiiFollowTheSizeFactorsOfTheCatalogue) {
  struct Case {
    const char* code;
    float unit;
    float a, b, c, ref;
  };
  // Each radius is the size factor times unit / 2, as 1.98 · 210 / 2 checks for B below. In every
  // row ref equals the largest of the listed radii, and c = -1 marks a row whose C radius goes
  // unchecked.
  const Case cases[] = {
      {"H2I2", 140, 28, 186.2f, 151.2f, 186.2f},
      {"N2O4", 140, 135.8f, 104.3f, -1, 135.8f},
      {"PCl3Cl2", 210, 315, 207.9f, 321.3f, 321.3f},
      {"N2O2", 140, 103.6f, 103.6f, 98, 103.6f},
      {"ABCD", 140, 140, 140, 140, 140},
  };
  // The diameter is set again in each case because a choice made in an earlier case persists on
  // the shared simulation.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The radius unit: the preset diameter (140) or the 1,5:1 one (210).
    if (c.unit == 210) {
      sim.Diametre15();
    } else {
      sim.DiametrePredeterminat();
    }
    ASSERT_FLOAT_EQ(sim.RadiUnitat(), c.unit);
    ASSERT_TRUE(sim.SeleccionaReaccio(c.code));
    EXPECT_FLOAT_EQ(sim.RadiDe(A), c.a);
    EXPECT_FLOAT_EQ(sim.RadiDe(B), c.b);
    if (c.c > 0) {
      EXPECT_FLOAT_EQ(sim.RadiDe(C), c.c);
    }
    EXPECT_FLOAT_EQ(sim.RadiRef(), c.ref);
  }
}

TEST_F(ReactionStart, ItemsWithoutAReactionAreNotOfferedAndChangeNothing) {
  // A rejected code must leave the demonstration's reaction AB in place.
  for (const char* code : {"O2", "NOO", "O2O", "", "XYZ"}) {
    EXPECT_FALSE(sim.SeleccionaReaccio(code));
    EXPECT_EQ(sim.Reaccio(), "AB");
  }
}

TEST_F(ReactionStart, ChoosingAReactionEmptiesTheBoxAndSetsItsTexts) {
  ASSERT_TRUE(sim.SeleccionaReaccio("COH2O"));
  EXPECT_EQ(St(sim).NumParticules, 0);
  EXPECT_EQ(sim.EstatPantalla().descripcio1, "Reacció entre el monòxid de carboni i l'aigua a més de 100 °C");
  EXPECT_EQ(sim.EstatPantalla().descripcio2, " per formar diòxid de carboni i hidrogen (Gas d'aigua).");
  EXPECT_EQ(sim.EstatPantalla().imatgeReaccio, "Arxius_models/RE_COH2O.bmp");
  EXPECT_EQ(sim.EstatPantalla().comptes[0], "Partícules totals:  0");
  EXPECT_EQ(sim.EstatPantalla().comptes[4], "      H2:  0");
  // Five count boxes for four species, four for three, three for two.
  auto shown = [&] {
    int n = 0;
    for (bool v : sim.EstatPantalla().comptesVisibles) n += v;
    return n;
  };
  EXPECT_EQ(shown(), 5);
  ASSERT_TRUE(sim.SeleccionaReaccio("ABC"));
  EXPECT_EQ(shown(), 4);
  ASSERT_TRUE(sim.SeleccionaReaccio("A2B"));
  EXPECT_EQ(shown(), 3);
}

TEST_F(ReactionStart, DemonstrationStartsHalfAndHalf) {
  const ParticleStore& s = St(sim);
  EXPECT_EQ(sim.Reaccio(), "AB");
  EXPECT_EQ(s.NumA, 40);
  EXPECT_EQ(s.NumB, 40);
  // Each block holds 80 slots and only its first 40 are live, so B's slots begin at 80 even though
  // A has just 40 particles.
  EXPECT_EQ(s.BlocA, 80);
  EXPECT_EQ(s.BlocB, 80);
  EXPECT_EQ(s.NumSlots, 160);
  EXPECT_EQ(s.NumParticules, 80);
  for (int k = 0; k < 80; ++k) {
    const bool live = k < 40;
    EXPECT_EQ(s.Existeix[k] != 0, live) << k;
    EXPECT_EQ(s.Existeix[80 + k] != 0, live) << k;
    EXPECT_EQ(sim.Motor().Viu(k), live) << k;
    EXPECT_EQ(sim.Motor().Viu(80 + k), live) << k;
    EXPECT_EQ(s.Especies[k], A) << k;
    EXPECT_EQ(s.Especies[80 + k], B) << k;
  }
}

TEST_F(ReactionStart, CountsAndBlocksFromTheComposition) {
  struct Case {
    const char* code;
    std::vector<std::string> boxes;
    int particles;
    int numA, numB, numC, numD;
    int blocA, blocB, blocC;
  };
  // In the A2B row, 40 A and 40 B get blocks of 60 and 120. The numbers match 40 + 40 / 2 and 40 +
  // 2 · 40, so a block has more slots than the particles it starts with.
  const Case cases[] = {
      {"N2O4", {"100"}, 81, 81, 0, 0, 0, 81, 162, 0},
      {"ABC", {"33", "67"}, 100, 33, 67, 0, 0, 33, 67, 33},
      {"H2I2", {"", "", "100"}, 81, 0, 0, 81, 0, 40, 40, 81},
      {"AB2C", {"1", "18", "81"}, 100, 1, 18, 81, 0, 42, 58, 83},
      {"A2B", {"50", "50"}, 81, 40, 40, 0, 0, 60, 120, 0},
      // The largest populations: more than 501 slots, held by a store sized for the run.
      {"ABC", {"", "", "100"}, 225, 0, 0, 225, 0, 225, 225, 225},
      {"A2B", {"100"}, 225, 225, 0, 0, 0, 225, 450, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Start(c.code, c.boxes, c.particles);
    const ParticleStore& s = St(sim);
    EXPECT_EQ(s.NumA, c.numA);
    EXPECT_EQ(s.NumB, c.numB);
    EXPECT_EQ(s.NumC, c.numC);
    EXPECT_EQ(s.NumD, c.numD);
    EXPECT_EQ(s.BlocA, c.blocA);
    EXPECT_EQ(s.BlocB, c.blocB);
    EXPECT_EQ(s.BlocC, c.blocC);
    EXPECT_EQ(s.NumSlots, c.blocA + c.blocB + c.blocC);
    // The store's capacity is exactly the slot total, including the 225-particle rows whose totals
    // pass 501.
    EXPECT_EQ(s.Capacity(), s.NumSlots);
    EXPECT_EQ(s.NumParticules, c.numA + c.numB + c.numC);
  }
}

TEST_F(ReactionStart, CountBoxesAndLabels) {
  Start("N2O4", {"100", ""});
  EXPECT_EQ(sim.EstatPantalla().comptes[0], "Partícules totals:  81");
  EXPECT_EQ(sim.EstatPantalla().comptes[1], "      N2O4:  81");
  EXPECT_EQ(sim.EstatPantalla().comptes[2], "      NO2:  0");
  EXPECT_EQ(sim.EstatPantalla().comptes[3], "");
  EXPECT_EQ(sim.Compo().EstatMarc().etiquetes[0], "N2O4");
  EXPECT_EQ(sim.Compo().EstatMarc().etiquetes[1], "NO2");
  EXPECT_EQ(sim.Compo().EstatMarc().etiquetes[2], "");
}

TEST_F(ReactionStart, FourSpeciesSlotsRunAThenCThenBThenD) {
  Start("COH2O", {"25", "25", "25", "25"}, 100);
  const ParticleStore& s = St(sim);
  ASSERT_EQ(s.NumParticules, 100);
  ASSERT_EQ(s.Capacity(), 100);
  for (int i = 0; i < 100; ++i) {
    // The slots run A, C, B, D, so the reactant and product of each side sit next to each other.
    const Especie expected = i < 25 ? A : i < 50 ? C : i < 75 ? B : D;
    EXPECT_TRUE(sim.Motor().Viu(i)) << i;
    EXPECT_EQ(s.Especies[i], expected) << i;
    EXPECT_FLOAT_EQ(s.Radi[i], sim.RadiDe(expected)) << i;
  }
}

TEST_F(ReactionStart, EveryParticleStartsWholeInsideTheBoxAtWholeTwips) {
  Start("PCl3Cl2", {"30", "30", "40"}, 225);
  const ParticleStore& s = St(sim);
  const BoxGeometry& g = sim.Motor().Caixa();
  int live = 0;
  for (int i = 0; i < s.NumSlots; ++i) {
    if (!s.Existeix[i]) continue;
    ++live;
    const float r = s.Radi[i];
    // Each offset is measured from its lower limit. On the depth axis that limit is just the
    // radius, because depth starts at 0.
    const float ox = s.PosX[i] - (g.OrigenX + r), oy = s.PosY[i] - (g.OrigenY + r), oz = s.PosZ[i] - r;
    EXPECT_GE(ox, 0);
    EXPECT_LE(s.PosX[i], g.OrigenX + g.AmpleCaixa - r);
    EXPECT_GE(oy, 0);
    EXPECT_LE(s.PosY[i], g.OrigenY + g.AltCaixa - r);
    EXPECT_GE(oz, 0);
    EXPECT_LE(s.PosZ[i], g.FonsCaixa - r);
    // Whole twips from the lower limit, up to the float rounding of adding the radius.
    EXPECT_NEAR(ox, std::round(ox), 1e-3);
    EXPECT_NEAR(oy, std::round(oy), 1e-3);
    EXPECT_NEAR(oz, std::round(oz), 1e-3);
  }
  EXPECT_EQ(live, s.NumParticules);
}

TEST_F(ReactionStart, DiameterToolsRestartWithTheSameCompositionAndNewSizes) {
  Start("H2Cl2", {"50", "50"});
  sim.Diametre15();
  EXPECT_FLOAT_EQ(sim.RadiUnitat(), 210);
  EXPECT_FLOAT_EQ(sim.RadiDe(B), 1.98f * 210 / 2);
  EXPECT_EQ(St(sim).NumA, 40);
  EXPECT_FLOAT_EQ(St(sim).Radi[St(sim).BlocA], sim.RadiDe(B));

  sim.DiametrePredeterminat();
  // The 60 presses are more than enough, because the bound stops the growth after 43 of them.
  for (int press = 0; press < 60; ++press) sim.AfinaDiametreMes();
  // 43 presses of 1 % each from 140, then the bound 1.52 x 140 stops it.
  float expected = 140;
  // The expected value is rounded to float after every press, so it builds up the same float
  // rounding as the value it is compared with.
  for (int press = 0; press < 43; ++press) expected = static_cast<float>(expected * 1.01);
  EXPECT_FLOAT_EQ(sim.RadiUnitat(), expected);
  EXPECT_NEAR(sim.RadiUnitat(), 214.76, 0.01);

  sim.DiametrePredeterminat();
  for (int press = 0; press < 20; ++press) sim.AfinaDiametreMenys();
  EXPECT_NEAR(sim.RadiUnitat(), 133.14, 0.01);
}

TEST_F(ReactionStart, ParticleNumberToolsStopAtTheirLimits) {
  Start("ABC", {"50", "50"});
  // One press down from 81 gives 64, and 64 is the lowest count because the minus tool then turns
  // off. Ten presses up reach 225, where the plus tool turns off.
  sim.MenysParticules();
  EXPECT_EQ(sim.NombreParticules(), 64);
  EXPECT_FALSE(sim.Estat(sarvel::Accio::EinesNPD).enabled);
  for (int k = 0; k < 10; ++k) sim.MesParticules();
  EXPECT_EQ(sim.NombreParticules(), 225);
  EXPECT_FALSE(sim.Estat(sarvel::Accio::EinesNPA).enabled);
  // Half of 225 is 112.5, and rounding a half to even gives 112 A.
  EXPECT_EQ(St(sim).NumA, 112);   // Round(112.5) = 112, halves to even

  // Returning to the start restores 81 particles and a diameter factor of 1, and the preset tools
  // are shown checked again.
  sim.TornaAlInici();
  EXPECT_EQ(sim.NombreParticules(), 81);
  EXPECT_FLOAT_EQ(sim.FactorDiam(), 1);
  EXPECT_TRUE(sim.Estat(sarvel::Accio::EinesNPPre).checked);
  EXPECT_TRUE(sim.Estat(sarvel::Accio::EinesDiamPre).checked);
}

}  // namespace
}  // namespace sarvel
