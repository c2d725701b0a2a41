// The run's record: a row at 0 and at every tenth of a second of run time, whatever the tick
// period, written as CSV; and the session that keeps one for every run it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "experiment.h"
#include "sarvel/kinetics/run_record.h"
#include "sarvel/reactions/quotient.h"

namespace sarvel {
namespace {

// The lines of a text ending "\n".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(RunRecord, TheHeadLineNamesTheSpeciesOfTheReaction) {
  struct Case {
    std::vector<std::string> labels;
    const char* head;
  };
  const Case cases[] = {
      {{"A", "B"}, "t,A,B,Q,K,V,T,v_directa,v_inversa,sentit\n"},
      {{"N2O4", "NO2"}, "t,N2O4,NO2,Q,K,V,T,v_directa,v_inversa,sentit\n"},
      {{"PCl3", "Cl2", "PCl5"}, "t,PCl3,Cl2,PCl5,Q,K,V,T,v_directa,v_inversa,sentit\n"},
      {{"CO", "H2O", "CO2", "H2"}, "t,CO,H2O,CO2,H2,Q,K,V,T,v_directa,v_inversa,sentit\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    RegistreRun r;
    r.Inicia(c.labels, true);
    EXPECT_EQ(r.Csv(), c.head);
    EXPECT_EQ(r.Etiquetes(), c.labels);
  }
}

// Each row carries the values of the first call that reached its time: here the call's number in
// the first count, so a row shows which call made it.
TEST(RunRecord, ARowAtZeroAndAtEveryTenthWhateverTheTick) {
  struct Case {
    double tick;                  // seconds
    int calls;                    // at 0, tick, 2 tick, ...
    std::vector<int> madeBy;      // the call that made the row of 0, 0.1, 0.2, ...
  };
  const Case cases[] = {
      // 64 ticks a second: 0.1 s is first reached by the 7th tick (0.109375 s), 0.5 s exactly by the 32nd.
      {0.015625, 65, {0, 7, 13, 20, 26, 32, 39, 45, 52, 58, 64}},
      // The speed bar's slowest pace: the 11th tick (1.203125 s) passes both 1.1 and 1.2 s.
      {0.109375, 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11}},
      // Slower than the rows: every call passes several multiples.
      {0.25, 4, {0, 1, 1, 2, 2, 2, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tick);
    RegistreRun r;
    r.Inicia({"A", "B"}, false);
    for (int k = 0; k < c.calls; ++k) r.Mostra(k * c.tick, {k, 81 - k, 0, 0}, std::nullopt, 1, 1, std::nullopt);
    ASSERT_EQ(r.Files().size(), c.madeBy.size());
    for (std::size_t d = 0; d < c.madeBy.size(); ++d) {
      EXPECT_EQ(r.Files()[d].decimes, static_cast<int>(d));
      EXPECT_EQ(r.Files()[d].n[A], c.madeBy[d]) << "row " << d;
      EXPECT_EQ(r.Files()[d].n[B], 81 - c.madeBy[d]) << "row " << d;
    }
  }
}

TEST(RunRecord, TheFirstCallMakesTheRowAtZeroAndTheTimesItPassed) {
  RegistreRun r;
  r.Inicia({"A", "B"}, false);
  r.Mostra(0.25, {5, 6, 0, 0}, 1.2, 1, 1, std::nullopt);
  ASSERT_EQ(r.Files().size(), 3u);
  for (const FilaRegistre& f : r.Files()) EXPECT_EQ(f.n[B], 6);
  r.Mostra(0.28, {7, 8, 0, 0}, 1.2, 1, 1, std::nullopt);   // no new tenth reached
  EXPECT_EQ(r.Files().size(), 3u);
}

// A run time read as the difference of two clock readings falls a hair either side of the tenth
// it stands for; the nominal times stay 0.1, 0.2, 0.3 and never show the binary fraction.
TEST(RunRecord, TimesAreNominalTenths) {
  RegistreRun r;
  r.Inicia({"A", "B"}, false);
  const double start = 3600;
  double clock = start;
  for (int k = 0; k <= 30; ++k, clock += 0.1) r.Mostra(clock - start, {k, 0, 0, 0}, 0, 1, 1, std::nullopt);
  ASSERT_EQ(r.Files().size(), 31u);
  const std::vector<std::string> lines = Lines(r.Csv());
  const char* expected[] = {"0,", "0.1,", "0.2,", "0.3,", "0.9,", "1,", "2.5,", "3,"};
  const int rows[] = {0, 1, 2, 3, 9, 10, 25, 30};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const std::string& line = lines[static_cast<std::size_t>(rows[i]) + 1];
    EXPECT_EQ(line.rfind(expected[i], 0), 0u) << line;
    EXPECT_EQ(r.Files()[static_cast<std::size_t>(rows[i])].n[A], rows[i]) << line;
    EXPECT_DOUBLE_EQ(r.Files()[static_cast<std::size_t>(rows[i])].Temps(), rows[i] / 10.0);
  }
}

TEST(RunRecord, TheCsvLeavesAnUndefinedQuotientAndAMissingTemperatureEmpty) {
  struct Case {
    std::vector<std::string> labels;
    bool withTemperature;
    std::optional<double> q;
    std::array<int, 4> n;
    double k;
    const char* row;
  };
  const double t = 298.15;
  const Case cases[] = {
      {{"N2O4", "NO2"}, true, 0.0, {81, 0, 0, 0}, 40, "0,81,0,0,40,1,298.15,,,"},
      {{"N2O4", "NO2"}, true, std::nullopt, {0, 162, 0, 0}, 40, "0,0,162,,40,1,298.15,,,"},
      {{"A", "B", "C"}, false, 16.0 / 1024, {32, 32, 16, 0}, static_cast<double>(0.02f), "0,32,32,16,0.015625,0.02,1,,,,"},
      {{"A", "B", "C"}, false, std::nullopt, {0, 0, 81, 0}, static_cast<double>(0.0002f), "0,0,0,81,,0.0002,1,,,,"},
      {{"CO", "NO2", "CO2", "NO"}, true, 2.0 / 3, {30, 30, 20, 30}, 100, "0,30,30,20,30,0.666667,100,1,298.15,,,"},
      {{"A", "B"}, false, 201601, {1, 449, 0, 0}, 4000, "0,1,449,201601,4000,1,,,,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    RegistreRun r;
    r.Inicia(c.labels, c.withTemperature);
    r.Mostra(0, c.n, c.q, c.k, 1, c.withTemperature ? std::optional<double>(t) : std::nullopt);
    const std::vector<std::string> lines = Lines(r.Csv());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], c.row);
  }
}

TEST(RunRecord, StartingAgainEmptiesIt) {
  RegistreRun r;
  r.Inicia({"N2O4", "NO2"}, true);
  r.Mostra(0, {81, 0, 0, 0}, 0, 40, 1, 298.15);
  r.Mostra(0.5, {79, 4, 0, 0}, 16.0 / 79, 40, 1, 298.15);
  EXPECT_EQ(r.Files().size(), 6u);
  r.Inicia({"A", "B", "C"}, false);
  EXPECT_TRUE(r.Files().empty());
  EXPECT_FALSE(r.AmbTemperatura());
  EXPECT_EQ(r.Csv(), "t,A,B,C,Q,K,V,T,v_directa,v_inversa,sentit\n");
}

// ---- The session's record ------------------------------------------------------------------

// The species labels of the kinetic table's head line ("Temps\tN2O4\tNO2").
std::vector<std::string> TableLabels(const std::string& table) {
  const std::size_t start = table.find("Temps\t");
  const std::size_t end = table.find("\r\n", start);
  std::vector<std::string> labels;
  std::istringstream in(table.substr(start + 6, end - start - 6));
  for (std::string label; std::getline(in, label, '\t');) labels.push_back(label);
  return labels;
}

std::array<int, 4> Counts(const Simulation& sim, int species) {
  const ParticleStore& s = sim.Motor().Store();
  std::array<int, 4> n = {s.NumA, s.NumB, s.NumC, s.NumD};
  for (int k = species; k < 4; ++k) n[static_cast<std::size_t>(k)] = 0;
  return n;
}

TEST(RunRecord, TheSessionRecordsEveryRunFromItsStart) {
  struct Case {
    const char* code;
    std::array<int, 4> percent;
    bool withTemperature;
  };
  const Case cases[] = {
      {"A2B", {60, 40, 0, 0}, false},      {"N2O4", {100, 0, 0, 0}, true},
      {"ABC", {40, 40, 20, 0}, false},     {"SO2Cl2", {30, 30, 40, 0}, true},
      {"AB2C", {50, 50, 0, 0}, false},     {"H2I2", {40, 40, 20, 0}, true},
      {"ABCD", {30, 30, 20, 20}, false},   {"CONO2", {25, 25, 25, 25}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Experiment e(7);
    e.clock.Advance(12.5);   // the run starts well after the program
    ASSERT_TRUE(e.Start(c.code, c.percent));
    e.sim.PrenDadesCada(1);
    const int species = NombreEspecies(e.sim.TipusActual());
    const RegistreRun& r = e.sim.Registre();
    EXPECT_EQ(r.Etiquetes(), TableLabels(e.sim.TextDades()));
    EXPECT_EQ(r.AmbTemperatura(), c.withTemperature);
    EXPECT_TRUE(r.Files().empty());   // its row at 0 comes with the first tick

    const std::array<int, 4> initial = Counts(e.sim, species);
    for (int k = 0; k < 6; ++k) e.Tick(0.015625);
    ASSERT_EQ(r.Files().size(), 1u);
    e.Tick(0.015625);   // 0.109375 s into the run
    const std::array<int, 4> after = Counts(e.sim, species);
    ASSERT_EQ(r.Files().size(), 2u);

    const double k = e.sim.Motor().Regla().ConstantK;
    const std::optional<double> t = c.withTemperature ? std::optional<double>(298.15) : std::nullopt;
    const std::array<int, 4>* counts[] = {&initial, &after};
    for (std::size_t row = 0; row < 2; ++row) {
      const FilaRegistre& f = r.Files()[row];
      EXPECT_EQ(f.decimes, static_cast<int>(row));
      EXPECT_EQ(f.n, *counts[row]);
      EXPECT_EQ(f.q, QuocientDefinit(e.sim.TipusActual(), *counts[row]));
      EXPECT_EQ(f.k, k);
      EXPECT_EQ(f.v, 1);
      EXPECT_EQ(f.temperatura, t);
    }
  }
}

TEST(RunRecord, EveryRunStartStartsANewRecord) {
  Experiment e(3);
  // The demonstration is a run too: A and B, no temperature, the constant of its scroll bar.
  EXPECT_EQ(e.sim.Registre().Etiquetes(), (std::vector<std::string>{"A", "B"}));
  const std::array<int, 4> initial = Counts(e.sim, 2);
  e.Tick(0.015625);
  ASSERT_EQ(e.sim.Registre().Files().size(), 1u);
  EXPECT_EQ(e.sim.Registre().Files()[0].n, initial);
  EXPECT_EQ(e.sim.Registre().Files()[0].k, e.sim.Motor().Regla().ConstantK);
  EXPECT_EQ(e.sim.Registre().Files()[0].temperatura, std::nullopt);

  ASSERT_TRUE(e.Start("N2O4", {100, 0, 0, 0}));
  for (int k = 0; k < 64; ++k) e.Tick(0.015625);
  EXPECT_EQ(e.sim.Registre().Files().size(), 11u);

  // More particles: the box is filled again and the run time starts again from 0.
  e.clock.Advance(3);
  e.sim.MesParticules();
  EXPECT_TRUE(e.sim.Registre().Files().empty());
  e.Tick(0.05);
  ASSERT_EQ(e.sim.Registre().Files().size(), 1u);
  EXPECT_EQ(e.sim.Registre().Files()[0].n[A], 100);
  e.Tick(0.05);
  EXPECT_EQ(e.sim.Registre().Files().size(), 2u);
}

// The run's time starts when its particles exist: nothing is recorded while the composition is
// being typed, and the start of data taking is a mark at its run time.
TEST(RunRecord, TheRunsTimeStartsWithItsParticlesAndDataTakingIsMarked) {
  Experiment e(4);
  e.sim.TornaATipus();
  ASSERT_TRUE(e.sim.SeleccionaReaccio("N2O4"));
  e.sim.ObreComposicio();
  for (int k = 0; k < 200; ++k) e.Tick(0.05);   // ten seconds of typing
  EXPECT_TRUE(e.sim.Registre().Files().empty());
  e.sim.CanviaPercentatge(A, "100");
  e.sim.ValidaComposicio();
  for (int k = 0; k < 40; ++k) e.Tick(0.05);
  ASSERT_EQ(e.sim.Registre().Files().size(), 21u);   // 0 .. 2 s
  EXPECT_EQ(e.sim.Registre().Files()[0].n[A], 81);
  EXPECT_TRUE(e.sim.Registre().InicisDades().empty());
  e.sim.PrenDadesCada(0.5);
  ASSERT_EQ(e.sim.Registre().InicisDades().size(), 1u);
  EXPECT_NEAR(e.sim.Registre().InicisDades()[0], 2, 1e-9);
  // A new table of the same run is marked again; a new run forgets the marks.
  e.sim.EsborraTaula();
  e.Tick(0.05);
  e.sim.PrenDadesCada(1);
  EXPECT_EQ(e.sim.Registre().InicisDades().size(), 2u);
  e.sim.MesParticules();
  EXPECT_TRUE(e.sim.Registre().InicisDades().empty());
}

// Both forms of the CSV read back to the same numbers: the one programs read ('.' and ','), and
// the one a spreadsheet set up for Catalan reads as numbers (decimal comma, ';').
TEST(RunRecord, TheCsvInBothFormsReadsBack) {
  RegistreRun r;
  r.Inicia({"N2O4", "NO2"}, true);
  r.Mostra(0, {81, 0, 0, 0}, 0.0, 40, 1, 298.15);
  r.Mostra(0.25, {60, 42, 0, 0}, 29.4, 1.28747313897e8, 0.5, 348.15);
  r.Mostra(0.3, {60, 42, 0, 0}, std::nullopt, 0.0002, 0.5, 348.15, VelocitatsFila{12.25, 0.0, '<'});
  const std::string punt = r.Csv(RegistreRun::FormatCsv::Punt);
  const std::string coma = r.Csv(RegistreRun::FormatCsv::Coma);
  EXPECT_EQ(punt, r.Csv());
  const std::vector<std::string> lp = Lines(punt), lc = Lines(coma);
  ASSERT_EQ(lp.size(), 5u);
  ASSERT_EQ(lc.size(), lp.size());
  EXPECT_EQ(lc[0], "t;N2O4;NO2;Q;K;V;T;v_directa;v_inversa;sentit");
  EXPECT_EQ(lc[2], "\"0,1\";60;42;\"29,4\";\"1,28747e+08\";\"0,5\";\"348,15\";;;");
  EXPECT_EQ(lp[2], "0.1,60,42,29.4,1.28747e+08,0.5,348.15,,,");
  EXPECT_EQ(lc[4], "\"0,3\";60;42;;\"0,0002\";\"0,5\";\"348,15\";\"12,25\";0;<");
  // Field by field, the Catalan form is the other with its marks swapped and its decimal commas
  // quoted.
  for (std::size_t i = 0; i < lp.size(); ++i) {
    std::string canviat;
    for (char ch : lc[i]) {
      if (ch != '"') canviat += ch == ',' ? '.' : ch == ';' ? ',' : ch;
    }
    EXPECT_EQ(canviat, lp[i]);
  }
}

// A field of the Catalan form is quoted exactly when a spreadsheet's default separators would
// split it, its quotes doubled.
TEST(RunRecord, ACatalanFieldIsQuotedWhenItHoldsAComma) {
  const std::pair<const char*, const char*> cases[] = {
      {"81", "81"},                   // a count
      {"0", "0"},
      {"0,1", "\"0,1\""},             // a time
      {"298,15", "\"298,15\""},
      {"-0,25", "\"-0,25\""},         // a negative decimal
      {"1,5e-05", "\"1,5e-05\""},
      {"N2O4", "N2O4"},               // text without a comma
      {"<", "<"},
      {"", ""},
      {"a;b", "\"a;b\""},             // the other separators LibreOffice ticks
      {"a\tb", "\"a\tb\""},
      {"a\"b", "\"a\"\"b\""},          // a quote, doubled
      {"2,5 \"x\"", "\"2,5 \"\"x\"\"\""},
  };
  for (const auto& [camp, esperat] : cases) EXPECT_EQ(CampCsv(camp), esperat) << camp;
}

// A line as LibreOffice's text import splits it with its default choices: comma, semicolon and
// tab all separate fields, and a double quote at a field's start delimits text, inside which
// separators are kept and a doubled quote stands for one.
std::vector<std::string> SpreadsheetCells(std::string_view line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        cells.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cells.back() += c;
      }
    } else if (c == '"' && cells.back().empty()) {
      quoted = true;
    } else if (c == ',' || c == ';' || c == '\t') {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

// A cell as a spreadsheet whose locale writes `decimal` as the decimal mark takes a number: an
// optional sign, digits with at most that mark, an optional exponent; the other mark (a
// thousands separator there) makes it no plain number. None when it is not one.
std::optional<double> SpreadsheetNumber(std::string cell, char decimal) {
  if (cell.empty() || cell.find(decimal == ',' ? '.' : ',') != std::string::npos) return std::nullopt;
  std::replace(cell.begin(), cell.end(), decimal, '.');
  double x = 0;
  const auto [p, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), x);
  if (ec != std::errc() || p != cell.data() + cell.size()) return std::nullopt;
  return x;
}

// Reads `csv` back as a spreadsheet with decimal mark `decimal` and LibreOffice's default
// separators would, and checks it cell by cell against the record `r` it was written from: the
// head line's names, as many cells in every row as in the head, every value a number equal to
// the record's to its six significant digits, an absent value an empty cell.
void ExpectSpreadsheetReadsBack(const RegistreRun& r, const std::string& csv, char decimal) {
  const std::vector<std::string> lines = Lines(csv);
  ASSERT_EQ(lines.size(), r.Files().size() + 1);
  std::vector<std::string> head = {"t"};
  head.insert(head.end(), r.Etiquetes().begin(), r.Etiquetes().end());
  head.insert(head.end(), {"Q", "K", "V", "T", "v_directa", "v_inversa", "sentit"});
  EXPECT_EQ(SpreadsheetCells(lines[0]), head);
  const std::size_t species = r.Etiquetes().size();
  for (std::size_t row = 0; row < r.Files().size(); ++row) {
    SCOPED_TRACE(lines[row + 1]);
    const FilaRegistre& f = r.Files()[row];
    const std::vector<std::string> cells = SpreadsheetCells(lines[row + 1]);
    ASSERT_EQ(cells.size(), head.size());
    std::vector<std::optional<double>> values = {f.Temps()};
    for (std::size_t e = 0; e < species; ++e) values.emplace_back(f.n[e]);
    values.insert(values.end(), {f.q, f.k, f.v, r.AmbTemperatura() ? f.temperatura : std::nullopt,
                                 f.velocitats.directa, f.velocitats.inversa});
    for (std::size_t c = 0; c < values.size(); ++c) {
      SCOPED_TRACE(head[c]);
      if (!values[c]) {
        EXPECT_EQ(cells[c], "");
        continue;
      }
      const std::optional<double> x = SpreadsheetNumber(cells[c], decimal);
      ASSERT_TRUE(x.has_value()) << "'" << cells[c] << "' is not a number";
      EXPECT_NEAR(*x, *values[c], 5e-6 * std::abs(*values[c])) << cells[c];
    }
    EXPECT_EQ(cells.back(), f.velocitats.sentit == 0 ? std::string() : std::string(1, f.velocitats.sentit));
  }
}

// Opened with LibreOffice's default import, the Catalan form gives in a spreadsheet set up for
// Catalan, and the other in one set up for English, every value as a number in its own column.
TEST(RunRecord, ASpreadsheetReadsEveryValueOfEitherFormAsANumber) {
  RegistreRun a;
  a.Inicia({"PCl3", "Cl2", "PCl5"}, true);
  a.Mostra(0, {27, 27, 27, 0}, 0.037037, 0.0002, 1, 298.15);
  a.Mostra(0.1, {30, 30, 24, 0}, std::nullopt, 1.28747313897e8, 0.25, 612.5, VelocitatsFila{1.5e-5, 1234.5678, '>'});
  a.Mostra(1.35, {31, 31, 23, 0}, 0.0239334, 4, 3.75, 1000, VelocitatsFila{0.0, 17.25, '='});
  RegistreRun generica;   // no temperature: its T column stays empty
  generica.Inicia({"A", "B", "C", "D"}, false);
  generica.Mostra(0, {20, 20, 20, 21}, 1.05, 1, 1, 298.15, VelocitatsFila{3.5, 0.1, '<'});
  generica.Mostra(0.25, {19, 19, 21, 22}, 1.27978, 1, 1, 298.15);
  // And the record of a session's run.
  Experiment e(11);
  ASSERT_TRUE(e.Start("N2O4", {100, 0, 0, 0}));
  e.sim.PrenDadesCada(0.5);
  for (int k = 0; k < 160; ++k) e.Tick(0.015625);   // 2.5 s
  e.sim.CanviVolum(0.5);
  e.sim.CanviTemperatura(348.15);
  for (int k = 0; k < 96; ++k) e.Tick(0.015625);
  ASSERT_GT(e.sim.Registre().Files().size(), 30u);

  const RegistreRun* const records[] = {&a, &generica, &e.sim.Registre()};
  for (const RegistreRun* r : records) {
    SCOPED_TRACE(r->Etiquetes()[0]);
    {
      SCOPED_TRACE("Catalan");
      ExpectSpreadsheetReadsBack(*r, r->Csv(RegistreRun::FormatCsv::Coma), ',');
    }
    {
      SCOPED_TRACE("English");
      ExpectSpreadsheetReadsBack(*r, r->Csv(RegistreRun::FormatCsv::Punt), '.');
    }
  }
}

TEST(RunRecord, TheSessionShowsQAndKOfThePresentCounts) {
  struct Case {
    const char* code;
    std::array<int, 4> percent;
    const char* text;
  };
  const Case cases[] = {
      {"N2O4", {100, 0, 0, 0}, "Q = 0   K = 40   → sentit directe"},
      {"N2O4", {0, 100, 0, 0}, "Q = —   K = 40   ← sentit invers"},   // only N2O4 can form
      // 16 / (32·32), and two units on (the largest event, 2 PCl5 -> 2 PCl3 + 2 Cl2, has two)
      // 18 / (30·30) = K: among the counts the box settles between.
      {"ABC", {40, 40, 20, 0}, "Q = 0,0156   K = 0,02   = equilibri"},
      {"ABC", {50, 50, 0, 0}, "Q = 0   K = 0,02   → sentit directe"},
      {"ABC", {0, 0, 100, 0}, "Q = —   K = 0,02   ← sentit invers"},
      {"ABCD", {10, 10, 40, 40}, "Q = 16   K = 1   ← sentit invers"},          // 32·32 / (8·8)
      {"ABCD", {25, 25, 25, 25}, "Q = 1   K = 1   = equilibri"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Experiment e(5);
    ASSERT_TRUE(e.Start(c.code, c.percent));
    EXPECT_EQ(e.sim.TextQK(), c.text);
    EXPECT_EQ(e.sim.QuocientMostrat(), QuocientDefinit(e.sim.TipusActual(), Counts(e.sim, 4)));
  }
  // The demonstration starts half and half at its scroll bar's middle, K = 1.
  Experiment demo(5);
  EXPECT_EQ(demo.sim.TextQK(), "Q = 1   K = 1   = equilibri");
}

}  // namespace
}  // namespace sarvel
