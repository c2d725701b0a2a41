// The initial composition: what a box accepts, the sum, validation and leaving the reaction.
#include <gtest/gtest.h>

#include <string>

#include "experiment.h"
#include "sarvel/reactions/composition.h"

namespace sarvel {
namespace {

// Each case pairs a box's text with whether it is accepted and the value kept; by this table a
// leading number is read and the rest ignored ("5a" gives 5, " 9" gives 9), zero, negatives and
// values over 100 are refused, and a refused text keeps 0.
TEST(CompositionBox, AcceptsWholePercentsUpToOneHundred) {
  struct Case {
    const char* text;
    bool accepted;
    float value;
  };
  const Case cases[] = {
      {"7", true, 7},     {"50", true, 50},    {"100", true, 100}, {".5", true, 0.5f},
      {"5a", true, 5},    {" 9", true, 9},     {"0", false, 0},    {"-5", false, 0},
      {"1.5", false, 0},  {"101", false, 0},   {"250", false, 0},  {"abc", false, 0},
      {"", false, 0},     {"1e", true, 1},     {"à", false, 0},    {"99", true, 99},
  };
  for (const Case& c : cases) {
    const LecturaCaixa l = LlegeixCaixa(c.text);
    // Streaming the text into the failure message shows which of the cases failed.
    EXPECT_EQ(l.acceptada, c.accepted) << '\'' << c.text << '\'';
    EXPECT_FLOAT_EQ(l.valor, c.value) << '\'' << c.text << '\'';
  }
}

// ValorNumeric reads the longest number at the start, after blanks: "2e" stops before the bare
// exponent and gives 2, while text with no leading number ("x1", ".") gives 0.
TEST(CompositionBox, NumericValueReadsTheStartOfTheText) {
  EXPECT_DOUBLE_EQ(ValorNumeric("  12abc"), 12);
  EXPECT_DOUBLE_EQ(ValorNumeric("-3.25x"), -3.25);
  EXPECT_DOUBLE_EQ(ValorNumeric("1e2"), 100);
  EXPECT_DOUBLE_EQ(ValorNumeric("2e"), 2);
  EXPECT_DOUBLE_EQ(ValorNumeric("x1"), 0);
  EXPECT_DOUBLE_EQ(ValorNumeric("."), 0);
}

class Composition : public ::testing::Test {
 protected:
  Experiment e{11};
  // References into the experiment's simulation and clock, so each test drives them directly.
  Simulation& sim = e.sim;
  common::ManualClock& clock = e.clock;
  // Every test starts with reaction "ABC" chosen and its composition open; ASSERT stops the test
  // if the choice fails.
  void SetUp() override {
    ASSERT_TRUE(sim.SeleccionaReaccio("ABC"));
    sim.ObreComposicio();
  }
};

// 33+33+33 is 99, so the button stays hidden; 34 makes 100; 3 drops the sum to 69.
TEST_F(Composition, TheButtonShowsExactlyWhileTheSumIsOneHundred) {
  sim.CanviaPercentatge(A, "33");
  sim.CanviaPercentatge(B, "33");
  sim.CanviaPercentatge(C, "33");
  EXPECT_FALSE(sim.Compo().EstatMarc().validarVisible);
  sim.CanviaPercentatge(C, "34");
  EXPECT_TRUE(sim.Compo().EstatMarc().validarVisible);
  sim.CanviaPercentatge(C, "3");
  EXPECT_FALSE(sim.Compo().EstatMarc().validarVisible);
}

// A=100 with B refused still sums to 100, so refusing B's "0" and "250" leaves the button shown.
TEST_F(Composition, ARejectedEntryIsClearedAndCountsAsZero) {
  sim.CanviaPercentatge(A, "100");
  EXPECT_TRUE(sim.Compo().EstatMarc().validarVisible);
  sim.CanviaPercentatge(B, "0");
  EXPECT_EQ(sim.Compo().EstatMarc().textos[B], "");
  EXPECT_FLOAT_EQ(sim.Percent()[B], 0);
  sim.CanviaPercentatge(B, "250");
  EXPECT_EQ(sim.Compo().EstatMarc().textos[B], "");
  EXPECT_TRUE(sim.Compo().EstatMarc().validarVisible);
  // A rejected entry in a box that held part of the 100 hides the button again.
  sim.CanviaPercentatge(A, "60");
  sim.CanviaPercentatge(B, "40");
  EXPECT_TRUE(sim.Compo().EstatMarc().validarVisible);
  // "400" is refused, so B counts 0 and the sum falls to 60.
  sim.CanviaPercentatge(B, "400");
  EXPECT_FALSE(sim.Compo().EstatMarc().validarVisible);
}

// For "ABC" the D box is hidden, yet 50 in A and 50 in D make the needed 100.
TEST_F(Composition, AValueInAHiddenBoxStillCounts) {
  EXPECT_FALSE(sim.Compo().EstatMarc().especieVisible[D]);
  sim.CanviaPercentatge(A, "50");
  sim.CanviaPercentatge(D, "50");
  EXPECT_TRUE(sim.Compo().EstatMarc().validarVisible);
}

TEST_F(Composition, ValidationPopulatesAndReopeningRestartsFromTheSamePercentages) {
  sim.CanviaPercentatge(A, "60");
  sim.CanviaPercentatge(B, "40");
  // Validation turns percentages into particle counts; the two roundings below are 60% and 40% of
  // 81.
  sim.ValidaComposicio();
  EXPECT_FALSE(sim.Compo().EstatMarc().validarVisible);
  EXPECT_FALSE(sim.Compo().EstatMarc().enabled);
  EXPECT_FALSE(sim.Estat(sarvel::Accio::MenuReaccions).enabled);
  EXPECT_EQ(St(sim).NumA, 49);   // Round(48.6)
  EXPECT_EQ(St(sim).NumB, 32);   // Round(32.4)

  // Taking data every second, then advancing the clock one second and ticking, writes one row so
  // the table is not empty.
  sim.PrenDadesCada(1);
  clock.Advance(1);
  sim.Tick();
  ASSERT_FALSE(sim.TextDades().empty());
  // Reopening restarts the run at once from the same composition, erasing the table; the mode
  // last chosen starts a fresh one.
  sim.ObreComposicio();
  EXPECT_EQ(St(sim).NumA, 49);
  // The row for time 1 is gone, while the interval of 1 chosen before is kept.
  EXPECT_EQ(sim.TextDades().find(" 1\t"), std::string::npos);
  EXPECT_EQ(sim.Taula().IntervalDades(), 1);
  EXPECT_TRUE(sim.Dades().TaulaVisible());

  // Editing a box clears the validated mark; the button returns when the sum is 100 again.
  sim.CanviaPercentatge(A, "50");
  EXPECT_FALSE(sim.CompoValidada());
  EXPECT_FALSE(sim.Compo().EstatMarc().validarVisible);
  sim.CanviaPercentatge(B, "50");
  EXPECT_TRUE(sim.Compo().EstatMarc().validarVisible);
}

TEST_F(Composition, LeavingTheReactionEmptiesTheBoxAndTheTickDoesNothing) {
  sim.CanviaPercentatge(A, "60");
  sim.CanviaPercentatge(B, "40");
  sim.ValidaComposicio();
  sim.TornaATipus();
  EXPECT_EQ(sim.Reaccio(), "");
  EXPECT_EQ(sim.TipusActual(), Tipus::Cap);
  EXPECT_EQ(sim.Motor().FiSlots(), 0);
  EXPECT_FALSE(sim.Motor().Viu(0));
  EXPECT_TRUE(sim.Estat(sarvel::Accio::MenuReaccions).enabled);
  EXPECT_FALSE(sim.Estat(sarvel::Accio::MenuCondicions).enabled);
  EXPECT_EQ(sim.Compo().EstatMarc().textos[A], "");
  EXPECT_FALSE(sim.CompoValidada());
  // With no slots in the engine, a tick moves nothing, so slot 0's position stays as read.
  const float x = St(sim).PosX[0];
  sim.Tick();
  EXPECT_EQ(St(sim).PosX[0], x);

  // The kinetics menu stays usable: a fresh table is just its title.
  sim.PrenDadesCada(1);
  // The title alone shows the table holds no rows from the run that was left.
  EXPECT_EQ(sim.TextDades(), "Nombre de partícules en funció del temps (segons)\r\n");
}

}  // namespace
}  // namespace sarvel
