// The kinetic table: its head, the nominal time column, segments, the stopwatch rows, stop and
// erase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "experiment.h"

namespace sarvel {
namespace {

// Splits on CR LF only. Empty text gives no lines; text whose end has no CR LF fails the check,
// and the unterminated tail is dropped.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "every line ends CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Everything before the first tab; a line with no tab comes back whole.
std::string TimeOf(const std::string& line) { return line.substr(0, line.find('\t')); }

// The members are initialised in declaration order, so the references to sim and clock bind only
// after e is built.
class KineticData : public ::testing::Test {
 protected:
  Experiment e{5};
  Simulation& sim = e.sim;
  common::ManualClock& clock = e.clock;

  // An ASSERT inside a void helper returns from the helper only, so the calling test goes on after
  // a failed start.
  void Run(const std::string& code, std::vector<std::string> boxes) { ASSERT_TRUE(e.Start(code, std::move(boxes))); }
  void Ticks(double seconds) { e.Run(seconds); }
};

TEST_F(KineticData, TableHeadForEachColumnGroup) {
  struct Case {
    const char* code;
    std::vector<std::string> boxes;
    std::vector<std::string> head;
  };
  // Each head is four lines: the title, the column names, the K note (shifted right by tabs), and
  // the row at time 0 with the starting counts.
  const Case cases[] = {
      {"A2B", {"62", "38"},
       {"Nombre de partícules en funció del temps (segons)", "Temps\tA\tB", "\t\t\tK =  40", " 0\t 50\t 31"}},
      {"N2O2", {"50", "50"},
       {"Nombre de partícules en funció del temps (segons)", "Temps\tN2\tO2\tNO", "\t\t\t\t\tK =  1",
        " 0\t 40\t 40\t 0"}},
      {"SO2Cl2", {"", "", "100"},
       {"Nombre de partícules en funció del temps (segons)", "Temps\tSO2\tCl2\tSO2Cl2", "\t\t\t\tK =  .02",
        " 0\t 0\t 0\t 81"}},
      {"CONO2", {"25", "25", "25", "25"},
       {"Nombre de partícules en funció del temps (segons)", "Temps\tCO\tNO2\tCO2\tNO", "\t\t\t\t\tK =  1",
        " 0\t 20\t 20\t 20\t 20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Run(c.code, c.boxes);
    sim.PrenDadesCada(1);
    // Right after the start the table holds only the head, so the whole text must equal these four
    // lines.
    EXPECT_EQ(Lines(sim.TextDades()), c.head);
    EXPECT_TRUE(sim.Estat(sarvel::Accio::ArxiuExcel).enabled);
    EXPECT_FALSE(sim.Estat(sarvel::Accio::MenuEines).enabled);
    EXPECT_TRUE(sim.Dades().TaulaVisible());
    sim.EsborraTaula();
  }
}

TEST_F(KineticData, TimeColumnCountsIntervalsAcrossSegments) {
  Run("A2B", {"100"});
  sim.PrenDadesCada(1);
  Ticks(3);
  // Switching to half a second continues the time axis at 3.5.
  sim.PrenDadesCada(0.5f);
  Ticks(1.5);
  const std::vector<std::string> lines = Lines(sim.TextDades());
  std::vector<std::string> times;
  // Rows begin after the title, names and K note. At 1 s for 3 s this gives 0 … 3; then 1.5 s at
  // 0.5 s gives 3.5, 4 and 4.5.
  for (std::size_t k = 3; k < lines.size(); ++k) times.push_back(TimeOf(lines[k]));
  EXPECT_EQ(times, (std::vector<std::string>{" 0", " 1", " 2", " 3", " 3.5", " 4", " 4.5"}));
}

TEST_F(KineticData, SwitchingBeforeTheFirstSampleRestartsTheTable) {
  Run("A2B", {"100"});
  sim.PrenDadesCada(1);
  Ticks(0.5);
  sim.PrenDadesCada(0.5f);
  Ticks(1);
  const std::vector<std::string> lines = Lines(sim.TextDades());
  // Three head lines and rows at 0, .5 and 1. None comes at 1 s from the first interval, and the
  // leading zero is dropped (" .5").
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(TimeOf(lines[4]), " .5");
  EXPECT_EQ(TimeOf(lines[5]), " 1");
}

TEST_F(KineticData, RowsCarryTheCountsOfTheTickThatTookThem) {
  Run("N2O4", {"100"});
  sim.PrenDadesCada(2);
  Ticks(1.95);
  // The row is written at the start of the tick that finds the interval elapsed, before that
  // tick moves anything.
  const int a = St(sim).NumA, b = St(sim).NumB;
  Ticks(0.05);
  const std::vector<std::string> lines = Lines(sim.TextDades());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4], " 2\t " + std::to_string(a) + "\t " + std::to_string(b));
  EXPECT_EQ(2 * a + b, 162);
}

TEST_F(KineticData, AKChangeBetweenSamplesAddsANote) {
  Run("AB2C", {"50", "50"});
  sim.PrenDadesCada(1);
  Ticks(1);
  sim.TriaConstant(ItemK::K100);
  Ticks(1);
  const std::vector<std::string> lines = Lines(sim.TextDades());
  // Head, row 0, row 1, then the new K note before row 2, since K changed between those two
  // samples.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(TimeOf(lines[4]), " 1");
  EXPECT_EQ(lines[5], "\t\t\t\t\tK =  100");
  EXPECT_EQ(TimeOf(lines[6]), " 2");
}

TEST_F(KineticData, TimedSamplingStopsAfterOneThousandRows) {
  Run("ABC", {"50", "50"});
  sim.PrenDadesCada(0.5f);
  for (int k = 0; k < 1005; ++k) {
    clock.Advance(0.5);
    sim.Tick();
  }
  // 1005 ticks reach past the limit. The last time is 500, 1000 intervals of 0.5 s, so the rest of
  // the ticks wrote nothing.
  EXPECT_EQ(sim.Taula().NumDades(), 1000);
  const std::vector<std::string> lines = Lines(sim.TextDades());
  EXPECT_EQ(lines.size(), 4u + 1000u);
  EXPECT_EQ(TimeOf(lines.back()), " 500");
  // A new mode item opens a new segment that continues the axis.
  sim.PrenDadesCada(10);
  clock.Advance(10);
  sim.Tick();
  // 500 + one 10 s interval.
  EXPECT_EQ(TimeOf(Lines(sim.TextDades()).back()), " 510");
}

TEST_F(KineticData, StopKeepsTheTableAndEraseForgetsTheMode) {
  Run("H2Br2", {"50", "50"});
  sim.PrenDadesCada(1);
  Ticks(2);
  sim.AturaDades();
  const std::string kept = sim.TextDades();
  Ticks(3);
  // After the stop, three more seconds of ticks leave the text unchanged.
  EXPECT_EQ(sim.TextDades(), kept);
  EXPECT_TRUE(sim.Estat(sarvel::Accio::ArxiuExcel).enabled);
  // The stop keeps the interval; only the erase below forgets the mode.
  EXPECT_FLOAT_EQ(sim.Taula().IntervalDades(), 1);

  sim.EsborraTaula();
  EXPECT_TRUE(sim.TextDades().empty());
  EXPECT_FALSE(sim.Dades().TaulaVisible());
  EXPECT_FALSE(sim.Estat(sarvel::Accio::ArxiuExcel).enabled);
  EXPECT_TRUE(sim.Estat(sarvel::Accio::MenuEines).enabled);
  // With the mode forgotten, reopening the composition takes no data.
  sim.ObreComposicio();
  EXPECT_TRUE(sim.TextDades().empty());
}

TEST_F(KineticData, StopwatchLapsBecomeRowsAndTheStopwatchStartsOver) {
  Run("ABCD", {"50", "50"});
  sim.PrenDadesAmbCrono();
  EXPECT_TRUE(sim.Crono().enMarxa);
  EXPECT_EQ(sim.Crono().lblTempus, "Prenent dades...");
  EXPECT_FALSE(sim.Estat(sarvel::Accio::CineDades1).enabled);
  EXPECT_TRUE(sim.Dades().CronoVisible());

  auto lap = [&](double seconds) {
    // Whole tenths, rounded: 2.3 s gives 23 ticks of 0.1 s. The extra 0.04 s then stays below a
    // tenth.
    for (int k = 0; k < static_cast<int>(seconds * 10 + 0.5); ++k) {
      clock.Advance(0.1);
      sim.TickCrono();
    }
    clock.Advance(0.04);
    sim.TickCrono();
    sim.ClickIniciCrono();   // stop: the lap waits for the next simulation tick
    EXPECT_FALSE(sim.Crono().enMarxa);
    sim.Tick();
    EXPECT_TRUE(sim.Crono().enMarxa);
  };
  lap(2.3);
  lap(1.5);
  const std::vector<std::string> lines = Lines(sim.TextDades());
  ASSERT_EQ(lines.size(), 6u);
  // Times add up across laps: the second row is 2.3 + 1.5 = 3.8, and neither lap's extra 0.04 s
  // shows.
  EXPECT_EQ(TimeOf(lines[4]), " 2.3");
  EXPECT_EQ(TimeOf(lines[5]), " 3.8");

  sim.AturaDades();
  EXPECT_FALSE(sim.Crono().enMarxa);
  // Stopping the data also stops the stopwatch and hides it, and the label goes back to its idle
  // text.
  EXPECT_FALSE(sim.Dades().CronoVisible());
  EXPECT_EQ(sim.Crono().lblTempus, "Tempus fugit");
}

}  // namespace
}  // namespace sarvel
