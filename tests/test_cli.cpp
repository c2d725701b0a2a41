// sarvel-cli: the table on stdout, the same bytes for the same seed, one clear line and status 2
// for bad arguments, one line with the cause and status 1 when a file or the output fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "sarvel/cli/cli.h"
#include "sarvel/kinetics/run_record.h"
#include "sarvel/reactions/catalogue.h"
#include "support/temp_folder.h"

namespace sarvel::cli {
namespace {

struct Result {
  int status;
  std::string out, err;
};

Result RunCli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = Main(args, out, err);
  return {status, out.str(), err.str()};
}

int CountLines(const std::string& text) {
  int n = 0;
  for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++n;
  return n;
}

TEST(SarvelCli, WritesTheKineticTableAndNothingElse) {
  const Result r = RunCli({"--reaction", "N2O4", "--percent", "100,0", "--seconds", "10", "--seed", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty());
  EXPECT_EQ(r.out.rfind("Nombre de partícules en funció del temps (segons)\r\nTemps\tN2O4\tNO2\r\n\t\t\tK =  40\r\n"
                        " 0\t 81\t 0\r\n",
                        0),
            0u);
  EXPECT_EQ(CountLines(r.out), 4 + 10);
  EXPECT_EQ(r.out.find('\n', 0), r.out.find("\r\n") + 1);
  EXPECT_NE(r.out.find("\r\n 10\t"), std::string::npos);
}

TEST(SarvelCli, TheSameSeedGivesTheSameBytes) {
  const std::vector<std::string> args = {"--reaction", "CONO2", "--percent", "50,50,0,0", "--particles", "144",
                                         "--seconds",  "20",    "--sample",  "0.5", "--interval-ms", "20",
                                         "--seed",     "123"};
  const Result a = RunCli(args);
  const Result b = RunCli(args);
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(CountLines(a.out), 4 + 40);
  std::vector<std::string> other = args;
  other.back() = "124";
  EXPECT_NE(RunCli(other).out, a.out);
}

TEST(SarvelCli, OptionsReachTheSimulation) {
  // Largest population of the three-species type: 675 slots.
  const Result big = RunCli({"--reaction", "ABC", "--percent=0,0,100", "--particles=225", "--k=100",
                             "--diameter=1.5", "--seconds=2", "--seed=1"});
  ASSERT_EQ(big.status, 0) << big.err;
  EXPECT_NE(big.out.find("\t\t\t\tK =  2\r\n 0\t 0\t 0\t 225\r\n"), std::string::npos);

  // Without --percent the box of A holds 100.
  const Result plain = RunCli({"--reaction", "H2I2", "--seconds", "1", "--k", "0.01", "--seed", "1"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("\t\t\t\t\tK =  .01\r\n 0\t 81\t 0\t 0\r\n"), std::string::npos);
}

// The timer's pace: by default a reaction run's in the window, the speed bar's value through its
// period, or a literal period that reproduces tables made before the pace followed the window.
TEST(SarvelCli, TheTimerRunsAtTheWindowsPaceUnlessALiteralPeriodIsGiven) {
  const std::vector<std::string> base = {"--reaction", "N2O4", "--percent", "100,0", "--seconds", "6",
                                         "--sample", "0.5", "--seed", "9"};
  auto with = [&base](std::vector<std::string> extra) {
    extra.insert(extra.begin(), base.begin(), base.end());
    return RunCli(extra);
  };
  const Result standard = with({});
  ASSERT_EQ(standard.status, 0) << standard.err;
  EXPECT_EQ(standard.out, with({"--speed", "1"}).out);
  EXPECT_EQ(standard.out, with({"--speed", "15"}).out);   // the same period, 15.625 ms
  EXPECT_NE(standard.out, with({"--speed", "16"}).out);   // 31.25 ms
  EXPECT_NE(standard.out, with({"--interval-ms", "1"}).out);
  // v = 50 fires every 62.5 ms, a literal 62 ms would not.
  EXPECT_EQ(with({"--speed", "50"}).out, with({"--speed", "47"}).out);
  EXPECT_NE(with({"--speed", "50"}).out, with({"--interval-ms", "62"}).out);

  Opcions o;
  EXPECT_DOUBLE_EQ(PeriodeTick(o), 0.015625);
  o.definicio.velocitat = 100;
  EXPECT_DOUBLE_EQ(PeriodeTick(o), 0.109375);
  o.definicio.velocitat = 1;
  o.intervalMs = 7;
  EXPECT_DOUBLE_EQ(PeriodeTick(o), 0.007);
}

// FNV-1a of the output: tables of earlier versions must come out byte for byte.
std::uint64_t Digest(const std::string& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

// The record's columns up to T: every line without its last three fields (the rates and the
// direction), the record as it was before those columns were added.
std::string FinsTemperatura(const std::string& csv) {
  std::string out;
  std::size_t inici = 0;
  while (inici < csv.size()) {
    const std::size_t fi = csv.find('\n', inici);
    std::string linia = csv.substr(inici, fi - inici);
    for (int k = 0; k < 3; ++k) linia.erase(linia.rfind(','));
    out += linia + '\n';
    inici = fi + 1;
  }
  return out;
}

TEST(SarvelCli, ALiteralIntervalReproducesEarlierTables) {
  struct Case {
    std::vector<std::string> args;
    std::uint64_t digest;   // of the output before the timer followed the window's pace
  };
  const Case cases[] = {
      {{"--reaction", "N2O4", "--percent", "100,0", "--seconds", "30", "--sample", "0.5", "--seed", "7",
        "--interval-ms", "50"},
       0x6109ecf81cb46041ull},
      {{"--reaction", "H2I2", "--percent", "50,50,0", "--k", "100", "--seconds", "20", "--seed", "3",
        "--interval-ms", "1"},
       0xb101b00828dbc97cull},
      {{"--reaction", "CONO2", "--percent", "25,25,25,25", "--particles", "144", "--diameter", "1.5", "--seconds",
        "10", "--seed", "11", "--interval-ms", "16"},
       0x4ee8a9050aec6b75ull},
      {{"--reaction", "A2B", "--seconds", "12", "--seed", "5", "--interval-ms", "50"}, 0x96dc8ce0fbc01eeeull},
      {{"--reaction", "PCl3Cl2", "--percent", "0,0,100", "--particles", "225", "--k", "0.01", "--seconds", "8",
        "--sample", "2", "--seed", "1", "--interval-ms", "100"},
       0x2064f9699a298c36ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const Result r = RunCli(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Digest(r.out), c.digest);
  }
}

// Every reaction, every particle number, both diameters and the three constant items, with a
// fixed seed and a literal period: the model's outcome to the byte. At 81 particles, and wherever
// the constant's scale did not depend on the particle number, as it was before its parts became
// separate components; the others since the constant is the same at every particle number.
TEST(SarvelCli, EveryReactionGivesTheTableItAlwaysGave) {
  struct Case {
    const char *code, *percent, *particles, *k, *diameter, *seed;
    std::uint64_t digest;
  };
  const Case cases[] = {
      {"A2B", "60,40", "64", "0.01", "pre", "100", 0x74d4ba2cca6892c3ull},
      {"N2O4", "60,40", "81", "1", "1.5", "101", 0xd06c5394aea661f5ull},
      {"ABC", "40,40,20", "100", "100", "pre", "102", 0xc223c17909180112ull},
      {"PCl3Cl2", "40,40,20", "121", "0.01", "1.5", "103", 0xc6803c8f1d296f1cull},
      {"SO2Cl2", "40,40,20", "144", "1", "pre", "104", 0x7e22e70e48e55aafull},
      {"AB2C", "40,40,20", "169", "100", "1.5", "105", 0xef027e699adf0bbfull},
      {"N2O2", "40,40,20", "196", "0.01", "pre", "106", 0x9d32f78eef045fecull},
      {"H2F2", "40,40,20", "225", "1", "1.5", "107", 0x46d910960d7d0f8aull},
      {"H2Cl2", "40,40,20", "64", "100", "pre", "108", 0xeba8cc294fead641ull},
      {"H2Br2", "40,40,20", "81", "0.01", "1.5", "109", 0x043f98b446bb7ac2ull},
      {"H2I2", "40,40,20", "100", "1", "pre", "110", 0xa7cbe3f34529a611ull},
      {"ABCD", "30,30,20,20", "121", "100", "1.5", "111", 0x5697bd94133f7c04ull},
      {"COH2O", "30,30,20,20", "144", "0.01", "pre", "112", 0xa825a910b6c21afbull},
      {"CONO2", "30,30,20,20", "169", "1", "1.5", "113", 0x84b2575b28afac82ull},
      {"ABC", "0,0,100", "225", "100", "pre", "200", 0xb1ebaf0dc93033a4ull},
      {"A2B", "100,0", "225", "0.01", "1.5", "201", 0x1f6843408c75c79eull},
      {"AB2C", "50,50,0", "64", "100", "1.5", "202", 0x3477896bffd2690eull},
      {"ABCD", "50,50,0,0", "225", "1", "pre", "203", 0x76a264fa9053d108ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.particles + " " + c.k + " " + c.diameter);
    const Result r = RunCli({"--reaction", c.code, "--percent", c.percent, "--particles", c.particles, "--k", c.k,
                             "--diameter", c.diameter, "--seconds", "12", "--sample", "0.5", "--seed", c.seed,
                             "--interval-ms", "20"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Digest(r.out), c.digest);
  }
}

// Runs at 81 particles and 298,15 K, with and without volume changes and additions, where no
// N2O4 or PCl5 is ever down to a single particle: the table and the run's record to the byte as
// they were before the constant became the same at every particle number (the rule compares the
// quotient of counts with K_c · (V · N / 81)^Δn in double precision, which at 81 particles and a
// volume halved or doubled decides every meeting as before).
TEST(SarvelCli, At81ParticlesTheUnitOfConcentrationChangesNothing) {
  struct Case {
    const char* args;
    std::uint64_t taula, registre;
  };
  const Case cases[] = {
      {"--reaction N2O4 --percent 100,0 --seconds 60 --seed 11 --interval-ms 50", 0x7b20f11e30118f94ull, 0x7c786ac0e0ef29fdull},
      {"--reaction N2O4 --percent 100,0 --seconds 40 --seed 3 --sample 0.5 --at 10:volume:0.5 --at 20:add:NO2:20 --at 30:volume:2", 0x37630f95320eda99ull, 0x0cb06e1099b2f674ull},
      {"--reaction PCl3Cl2 --percent 50,50,0 --seconds 60 --seed 5 --interval-ms 50", 0x508e3176b82e0e4full, 0x239c4f6fc5f0936aull},
      {"--reaction PCl3Cl2 --percent 50,50,0 --seconds 45 --seed 8 --at 15:volume:0.5 --at 30:add:Cl2:10", 0x2aa055e233ea8cd3ull, 0xdba35db237de2e61ull},
      {"--reaction SO2Cl2 --percent 40,40,20 --seconds 45 --seed 9 --at 15:volume:2 --at 25:volume:1", 0xa5ffbb4951ca7148ull, 0x8e046f3719561a7bull},
      {"--reaction H2I2 --percent 50,50,0 --k 100 --seconds 40 --seed 2 --at 10:volume:0.5 --at 20:add:HI:10 --at 30:add:H2:-5", 0xe3856963c1d2e815ull, 0xb7885862486f6981ull},
      {"--reaction CONO2 --percent 50,50,0,0 --seconds 40 --seed 7", 0x4b4d13154270acd1ull, 0xb498367293606e52ull},
      {"--reaction ABCD --percent 25,25,25,25 --seconds 40 --seed 4 --at 10:k:100 --at 20:k:0.01", 0xee357a19e58f9051ull, 0xecc2ea53628b49f8ull},
      {"--reaction AB2C --percent 50,50,0 --seconds 40 --seed 6 --interval-ms 20 --at 20:volume:4", 0x8ca241679cc9f976ull, 0x6ca5901f2d9b305full},
      {"--reaction A2B --percent 0,100 --k 0.01 --seconds 40 --seed 12 --at 10:volume:0.25", 0x3fae1ec35c6bc034ull, 0x3145bd75e382717eull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::vector<std::string> args;
    std::istringstream paraules(c.args);
    for (std::string a; paraules >> a;) args.push_back(a);
    const Lectura l = LlegeixOpcions(args);
    ASSERT_TRUE(l.opcions.has_value()) << l.error;
    const Resultat r = ExecutaExperiment(*l.opcions, true);
    EXPECT_EQ(Digest(r.taula), c.taula);
    EXPECT_EQ(Digest(FinsTemperatura(r.registre)), c.registre);
    // The workbook gets V and T columns where the volume changed; the table keeps its own.
    const bool volum = std::string_view(c.args).find("volume") != std::string_view::npos;
    EXPECT_EQ(r.exportacio != r.taula, volum);
    EXPECT_EQ(r.exportacio.find("\t\tV\tT (K)\r\n") != std::string::npos, volum && r.taula.find("Temps\tA\t") == std::string::npos);
  }
}

TEST(SarvelCli, BadArgumentsGiveOneLineAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const Case cases[] = {
      {{}, "--reaction"},
      {{"--reaction", "XYZ"}, "XYZ"},
      {{"--reaction", "O2"}, "O2"},
      {{"--reaction", "A2B", "--percent", "50,40"}, "sum"},
      {{"--reaction", "A2B", "--percent", "50.5,49.5"}, "50.5"},
      {{"--reaction", "A2B", "--percent", "050,50"}, "050"},
      {{"--reaction", "A2B", "--percent", "50,50,0"}, "species"},
      {{"--reaction", "ABC", "--percent", "-10,110,0"}, "-10"},
      {{"--reaction", "ABC", "--percent", "50,,50"}, "--percent"},
      {{"--reaction", "A2B", "--particles", "80"}, "80"},
      {{"--reaction", "A2B", "--particles", "256"}, "256"},
      {{"--reaction", "A2B", "--k", "10"}, "--k"},
      {{"--reaction", "A2B", "--seconds", "0"}, "--seconds"},
      {{"--reaction", "A2B", "--seconds", "abc"}, "--seconds"},
      {{"--reaction", "A2B", "--interval-ms", "0"}, "--interval-ms"},
      {{"--reaction", "A2B", "--interval-ms", "101"}, "--interval-ms"},
      {{"--reaction", "A2B", "--sample", "3"}, "--sample"},
      {{"--reaction", "A2B", "--seed", "-1"}, "--seed"},
      {{"--reaction", "A2B", "--diameter", "2"}, "--diameter"},
      {{"--reaction", "A2B", "--velocity", "3"}, "--velocity"},
      {{"--reaction", "A2B", "--speed", "0"}, "--speed"},
      {{"--reaction", "A2B", "--speed", "101"}, "--speed"},
      {{"--reaction", "A2B", "--speed", "1.5"}, "--speed"},
      {{"--reaction", "A2B", "--speed", "1", "--interval-ms", "1"}, "--interval-ms"},
      {{"--reaction", "A2B", "--interval-ms=50", "--speed=50"}, "--speed"},
      {{"--reaction", "A2B", "--seed"}, "--seed"},
      {{"--reaction", "A2B", "--trace="}, "--trace"},
      {{"--reaction", "A2B", "--trace", "t.csv", "--trace-format", "semicolon"},
       "--trace-format: 'semicolon' is not dot or comma"},
      {{"--reaction", "A2B", "--trace", "t.csv", "--trace-format", "Comma"}, "'Comma' is not dot or comma"},
      {{"--reaction", "A2B", "--trace", "t.csv", "--trace-format="}, "--trace-format: '' is not dot or comma"},
      {{"--reaction", "A2B", "--trace-format", "comma"}, "--trace-format needs --trace"},
      {{"--trace-format", "dot", "--reaction", "A2B"}, "--trace-format needs --trace"},
      {{"--reaction", "A2B", "extra"}, "extra"},
      // Disturbances that cannot act are refused before the run.
      {{"--reaction", "N2O4", "--at", "5"}, "T:ACTION"},
      {{"--reaction", "N2O4", "--at", "x:volume:0.5"}, "T:ACTION"},
      {{"--reaction", "N2O4", "--at", "5:squeeze:2"}, "squeeze"},
      {{"--reaction", "N2O4", "--at", "5:add:NO:10"}, "NO2"},
      {{"--reaction", "N2O4", "--at", "5:add:NO2"}, "add:SPECIES:N"},
      {{"--reaction", "N2O4", "--at", "5:add:NO2:0"}, "N is not"},
      {{"--reaction", "N2O4", "--at", "5:add:NO2:1.5"}, "N is not"},
      {{"--reaction", "N2O4", "--at", "5:volume:0.2"}, "0.25 to 4"},
      {{"--reaction", "N2O4", "--at", "5:volume:5"}, "0.25 to 4"},
      {{"--reaction", "N2O4", "--at", "5:temperature:150"}, "200 to 1000"},
      {{"--reaction", "ABC", "--at", "5:temperature:350"}, "ABC"},
      {{"--reaction", "N2O4", "--at", "5:k:10"}, "0.01, 1 or 100"},
      {{"--reaction", "N2O4", "--at", "9:volume:2", "--at", "5:volume:0.5"}, "time order"},
      {{"--reaction", "N2O4", "--seconds", "10", "--at", "10:volume:2"}, "ends before"},
      // Additions with which the reaction could pass 500 particles whatever the run does.
      {{"--reaction", "ABC", "--percent", "0,0,100", "--k", "0.01", "--at", "0:add:C:419"},
       "with 419 more C the reaction could reach 1000 particles, more than the box's limit of 500"},
      {{"--reaction", "N2O4", "--at", "5:add:N2O4:200"}, "could reach 562 particles"},
      {{"--reaction", "ABC", "--percent", "0,0,100", "--at", "1:add:C:-10", "--at", "2:add:C:180"}, "could reach 502"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + ' ';
    SCOPED_TRACE(line);
    const Result r = RunCli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
  }
}

// Whole-number options at the edges of their range and of the machine's integers: each read as
// what it is, in range or refused in one line, never wrapped into range.
TEST(SarvelCli, WholeNumberOptionsAtTheirEdges) {
  const struct {
    std::vector<std::string> option;
    bool accepted;
  } cases[] = {
      {{"--at", "0:add:NO2:-2147483648"}, false},
      {{"--at", "0:add:NO2:2147483647"}, false},
      {{"--at", "0:add:NO2:2147483648"}, false},
      {{"--at", "0:add:NO2:-9223372036854775809"}, false},
      {{"--at", "0:add:NO2:99999999999999999999"}, false},
      {{"--at", "0:add:NO2:-501"}, false},
      {{"--at", "0:add:NO2:501"}, false},
      {{"--at", "0:add:NO2:-0"}, false},
      {{"--at", "0:add:NO2:++5"}, false},
      {{"--at", "0:add:NO2:-500"}, true},
      {{"--at", "0:add:NO2:+5"}, true},
      {{"--at", "0:add:NO2:10"}, true},
      {{"--particles", "-2147483648"}, false},
      {{"--particles", "4294967377"}, false},
      {{"--particles", "225"}, true},
      {{"--speed", "2147483648"}, false},
      {{"--speed", "-2147483648"}, false},
      {{"--speed", "100"}, true},
      {{"--interval-ms", "-2147483648"}, false},
      {{"--interval-ms", "4294967297"}, false},
      {{"--seed", "18446744073709551615"}, true},
      {{"--seed", "18446744073709551616"}, false},
      {{"--seed", "-0"}, false},
      {{"--percent", "2147483648,50"}, false},
      {{"--percent", "-2147483648,50"}, false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--reaction", "N2O4", "--seconds", "1"};
    args.insert(args.end(), c.option.begin(), c.option.end());
    SCOPED_TRACE(c.option.back());
    const Lectura l = LlegeixOpcions(args);
    EXPECT_EQ(l.opcions.has_value(), c.accepted) << l.error;
    EXPECT_EQ(l.error.find('\n'), std::string::npos);
  }
}

// Arguments meant to break a message or command the terminal are echoed on the message's one
// line, with their control characters as escapes.
TEST(SarvelCli, HostileArgumentsStayOnTheMessagesLine) {
  const struct {
    std::vector<std::string> args;
    const char* echo;
  } cases[] = {
      {{"--reaction", "N2O4\nsarvel-cli: tot bé"}, "N2O4\\x0Asarvel-cli: tot bé"},
      {{"--reaction", "\x1b[2J"}, "\\x1B[2J"},
      {{"--bogus\r", "1"}, "--bogus\\x0D"},
      {{"--reaction", "A2B", "--speed", "1\xc2\x85"}, "1\\u{0085}"},
      {{"--reaction", "A2B", "--at", "1:add:A\xe2\x80\xa8:1"}, "A\\u{2028}"},
      {{"--reaction", "A2B", "--model", "cl\xe0ssic"}, "cl\\xE0ssic"},
      {{"stray\targument"}, "stray\\x09argument"},
  };
  for (const auto& c : cases) {
    const Result r = RunCli(c.args);
    SCOPED_TRACE(r.err);
    EXPECT_EQ(r.status, 2);
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);
    for (const char ch : r.err.substr(0, r.err.size() - 1)) EXPECT_GE(static_cast<unsigned char>(ch), 0x20);
    EXPECT_NE(r.err.find(c.echo), std::string::npos);
  }
}

TEST(SarvelCli, DisturbancesActAtTheirTickAndAreNotedInTableAndTrace) {
  const std::string traca = ::testing::TempDir() + "/pertorbacions.csv";
  const Result r = RunCli({"--reaction", "N2O4", "--seconds", "6", "--sample", "1", "--seed", "3", "--at",
                           "2:volume:0.5", "--at", "3:add:NO2:20", "--at", "4:add:N2O4:-5", "--at",
                           "4.5:temperature:350", "--at", "5:k:100", "--trace", traca});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  // Each note comes before the row of the second it acted in.
  const std::string notes[] = {"\t\t\tV = 0,5\r\n 2\t", "\t\t\t+20 NO2\r\n 3\t", "\t\t\t-5 N2O4\r\n",
                               "\t\t\tT = 350 K\r\n\t\t\tK =  1039.842\r\n", "\t\t\tK =  103984.2\r\n"};
  std::size_t abans = 0;
  for (const std::string& n : notes) {
    const std::size_t p = r.out.find(n);
    ASSERT_NE(p, std::string::npos) << n << "\n" << r.out;
    EXPECT_GT(p, abans) << n;
    abans = p;
  }
  std::ifstream f(traca);
  const std::string csv((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // V and T change from the rows of the tick that acted on; the counts jump by the additions.
  EXPECT_NE(csv.find("\n1.9,"), std::string::npos);
  auto fila = [&](const std::string& t) {
    const std::size_t p = csv.find("\n" + t + ",");
    return p == std::string::npos ? std::string() : csv.substr(p + 1, csv.find('\n', p + 1) - p - 1);
  };
  EXPECT_NE(fila("1.9").find(",1,298.15"), std::string::npos) << fila("1.9");
  EXPECT_NE(fila("2").find(",0.5,298.15"), std::string::npos) << fila("2");
  EXPECT_NE(fila("4.5").find(",0.5,350"), std::string::npos) << fila("4.5");
  std::filesystem::remove(traca);
}

TEST(SarvelCli, ADisturbanceThatCannotActWhenDueIsSaidAndSkipped) {
  const Result r = RunCli({"--reaction", "N2O4", "--seconds", "3", "--seed", "1", "--at", "1:add:NO2:-500", "--at",
                           "2:volume:2"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("'1:add:NO2:-500' skipped"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  EXPECT_EQ(r.out.find("-500"), std::string::npos);
  EXPECT_NE(r.out.find("V = 2"), std::string::npos);   // the later one still acts
}

// Whether an addition is refused before the run or when it is due: the most particles the
// reaction could reach is fixed by the atoms, so only earlier disturbances can leave it open.
TEST(SarvelCli, AnAdditionThatCouldPassTheLimitIsRefusedWhenItBecomesCertain) {
  // 169 more C take ABC from 162 to exactly 500 reachable particles: allowed.
  const Result bo = RunCli({"--reaction", "ABC", "--percent", "0,0,100", "--k", "100", "--seconds", "2", "--seed", "1",
                            "--at", "1:add:C:169"});
  EXPECT_EQ(bo.status, 0) << bo.err;
  EXPECT_TRUE(bo.err.empty()) << bo.err;
  EXPECT_NE(bo.out.find("+169 C"), std::string::npos);
  // After a removal that may or may not act (it cannot: never are all 81 C broken up within a
  // second at this constant), 170 more C are decided when due: skipped, said in one line.
  const Result tard = RunCli({"--reaction", "ABC", "--percent", "0,0,100", "--k", "100", "--seconds", "3", "--seed",
                              "1", "--at", "1:add:A:-81", "--at", "2:add:C:170"});
  EXPECT_EQ(tard.status, 0) << tard.err;
  const std::size_t salt = tard.err.find('\n');
  ASSERT_NE(salt, std::string::npos) << tard.err;
  EXPECT_EQ(tard.err.rfind("sarvel-cli: --at '1:add:A:-81' skipped: only ", 0), 0u) << tard.err;
  EXPECT_EQ(tard.err.substr(salt + 1),
            "sarvel-cli: --at '2:add:C:170' skipped: with 170 more C the reaction could reach 502 particles, more than "
            "the box's limit of 500\n");
  EXPECT_EQ(tard.out.find("+170"), std::string::npos);
}

// An argument repeated in an error is cut to 80 characters, counted in characters, not bytes.
TEST(SarvelCli, ALongArgumentIsCutInItsMessage) {
  std::string e_accents;
  for (int k = 0; k < 100; ++k) e_accents += "é";
  const struct {
    std::string arg, shown;
  } cases[] = {
      {std::string(200, 'x'), std::string(79, 'x') + "…"},
      {std::string(80, 'y'), std::string(80, 'y')},
      {e_accents, e_accents.substr(0, 79 * 2) + "…"},
  };
  for (const auto& c : cases) {
    const Result r = RunCli({"--reaction", c.arg});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("sarvel-cli: unknown reaction code '" + c.shown + "' (one of ", 0), 0u) << r.err;
  }
  const Result at = RunCli({"--reaction", "N2O4", "--at", "5:" + std::string(100, 'z')});
  EXPECT_EQ(at.err.rfind("sarvel-cli: --at '5:" + std::string(77, 'z') + "…': unknown action '" + std::string(79, 'z') + "…'", 0),
            0u)
      << at.err;
}

// The table takes 1000 timed rows at most; a run that goes on past them says so on standard
// error, and the table itself is as it always was.
TEST(SarvelCli, ARunPastTheTablesLastRowSaysSo) {
  const struct {
    const char* seconds;
    bool said;
  } cases[] = {{"500", false}, {"501", true}};
  for (const auto& c : cases) {
    const Result r = RunCli({"--reaction", "A2B", "--interval-ms", "100", "--sample", "0.5", "--seconds", c.seconds,
                             "--seed", "1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\r\n 500\t"), std::string::npos);
    EXPECT_EQ(r.out.find("\r\n 500.5\t"), std::string::npos);
    if (c.said) {
      EXPECT_EQ(r.err, "sarvel-cli: the table holds at most 1000 rows: it ends at 500 s of run time, and the rest of "
                       "the run is not in it (a longer --sample takes it further)\n");
    } else {
      EXPECT_TRUE(r.err.empty()) << r.err;
    }
  }
}

TEST(SarvelCli, HelpPrintsTheUsage) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                               std::vector<std::string>{"--help", "--help"},
                                               std::vector<std::string>{"-h", "--reaction", "A2B", "--help"}}) {
    const Result r = RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Us());
    EXPECT_EQ(r.out.rfind("usage: sarvel-cli --reaction CODE", 0), 0u);
    EXPECT_NE(r.out.find("COH2O"), std::string::npos);
    EXPECT_NE(r.out.find("[--trace PATH]"), std::string::npos);
  }
}

// Below the options, every reaction the menu offers with its equation, as its menu item reads
// with "<-->" as "⇌" ("N2 + O2 <--> 2 NO": "  N2O2      N2 + O2 ⇌ 2 NO").
TEST(SarvelCli, HelpGivesEachReactionsEquation) {
  const std::string us = Us();
  int offered = 0;
  for (const ItemMenuReaccio& item : kMenuReaccions) {
    SCOPED_TRACE(item.nom);
    std::string equation;
    std::istringstream words{std::string(item.caption)};
    for (std::string word; words >> word;) {
      if (word == "-") continue;
      if (!equation.empty()) equation += ' ';
      equation += word == "<-->" ? "⇌" : word;
    }
    std::string code(item.nom);
    const std::string line = "\n  " + code + std::string(10 - code.size(), ' ') + equation + "\n";
    if (!item.ofert) {
      EXPECT_EQ(us.find("\n  " + code + " "), std::string::npos);
      continue;
    }
    ++offered;
    EXPECT_NE(us.find(line), std::string::npos) << line;
  }
  const std::size_t list = us.find("\nReaction codes and their equations");
  ASSERT_NE(list, std::string::npos);
  EXPECT_EQ(std::count(us.begin() + static_cast<std::ptrdiff_t>(list) + 1, us.end(), '\n'), 1 + offered);
}

// An option given twice is a mistake on the command line, whatever its form: nothing runs.
TEST(SarvelCli, AnOptionGivenTwiceIsRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* option;
  };
  const Case cases[] = {
      {{"--reaction", "A2B", "--seed", "1", "--seed", "2"}, "--seed"},
      {{"--reaction=A2B", "--seed=1", "--seed=2"}, "--seed"},
      {{"--reaction", "A2B", "--seed", "1", "--seed=1"}, "--seed"},
      {{"--reaction", "A2B", "--reaction", "N2O4"}, "--reaction"},
      {{"--reaction", "A2B", "--percent", "50,50", "--percent=100,0"}, "--percent"},
      {{"--reaction", "A2B", "--particles", "64", "--particles", "81"}, "--particles"},
      {{"--reaction", "A2B", "--k", "1", "--k", "100"}, "--k"},
      {{"--reaction", "A2B", "--seconds", "1", "--seconds", "2"}, "--seconds"},
      {{"--reaction", "A2B", "--interval-ms", "20", "--interval-ms", "20"}, "--interval-ms"},
      {{"--reaction", "A2B", "--speed", "1", "--speed", "2"}, "--speed"},
      {{"--reaction", "A2B", "--sample", "1", "--sample", "2"}, "--sample"},
      {{"--reaction", "A2B", "--diameter", "pre", "--diameter", "1.5"}, "--diameter"},
      {{"--reaction", "A2B", "--xlsx", "a.xlsx", "--xlsx", "b.xlsx"}, "--xlsx"},
      {{"--reaction", "A2B", "--trace", "a.csv", "--trace=a.csv"}, "--trace"},
      {{"--reaction", "A2B", "--trace", "a.csv", "--trace-format", "dot", "--trace-format=dot"}, "--trace-format"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + ' ';
    SCOPED_TRACE(line);
    const Result r = RunCli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.err, "sarvel-cli: option '" + std::string(c.option) + "' is given twice\n");
  }
}

// A fresh, empty folder for one test, removed afterwards.
class SarvelCliFiles : public testsupport::TempFolderTest {};

TEST_F(SarvelCliFiles, AFileThatCannotBeWrittenGivesOneLineWithTheCause) {
  std::filesystem::create_directory(dir_ / "folder");
  struct Case {
    const char* option;
    const char* what;
    std::string path;
    const char* cause;
  };
  const Case cases[] = {
      {"--xlsx", "workbook", (dir_ / "missing" / "x.xlsx").string(), "No such file or directory"},
      {"--xlsx", "workbook", (dir_ / "folder").string(), "exists and is not a regular file"},
      {"--trace", "trace", (dir_ / "missing" / "x.csv").string(), "No such file or directory"},
      {"--trace", "trace", (dir_ / "folder").string(), "exists and is not a regular file"},
      {"--trace", "trace", "/dev/null", "exists and is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Result r = RunCli({"--reaction", "A2B", "--seconds", "2", "--seed", "1", c.option, c.path});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.err, "sarvel-cli: cannot write the " + std::string(c.what) + " " + c.path + ": " + c.cause + "\n");
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "folder"));
}

TEST_F(SarvelCliFiles, AWorkbookIsWrittenBesideTheTable) {
  const std::string path = (dir_ / "x.xlsx").string();
  const Result r = RunCli({"--reaction", "A2B", "--seconds", "2", "--seed", "1", "--xlsx", path});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty());
  EXPECT_EQ(r.out, RunCli({"--reaction", "A2B", "--seconds", "2", "--seed", "1"}).out);
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The record of the run, a row every 0.1 s of run time, beside a table that stays the same bytes.
TEST_F(SarvelCliFiles, TheTraceIsTheRecordOfTheRun) {
  struct Case {
    std::vector<std::string> args;
    const char* start;   // head line and the first rows
    int rows;
  };
  const Case cases[] = {
      {{"--reaction", "N2O4", "--percent", "100,0", "--seconds", "1", "--seed", "4"},
       "t,N2O4,NO2,Q,K,V,T,v_directa,v_inversa,sentit\n0,81,0,0,40,1,298.15,,,>\n0.1,81,0,0,40,1,298.15,,,>\n", 11},
      {{"--reaction", "A2B", "--seconds", "3", "--speed", "100", "--seed", "1"},
       "t,A,B,Q,K,V,T,v_directa,v_inversa,sentit\n0,81,0,0,40,1,,,,>\n0.1,81,0,0,40,1,,,,>\n", 30},   // the 27th tick, 2.953125 s
      {{"--reaction", "ABC", "--percent", "0,0,100", "--k", "0.01", "--seconds", "0.2", "--seed", "2"},
       "t,A,B,C,Q,K,V,T,v_directa,v_inversa,sentit\n0,0,0,81,,0.0002,1,,,,<\n0.1,0,0,81,,0.0002,1,,,,<\n", 2},   // the 12th tick, 0.1875 s
      {{"--reaction", "COH2O", "--percent", "25,25,25,25", "--particles", "100", "--seconds", "2", "--seed", "3",
        "--interval-ms", "50"},
       "t,CO,H2O,CO2,H2,Q,K,V,T,v_directa,v_inversa,sentit\n0,25,25,25,25,1,1,1,298.15,,,=\n", 21},
  };
  const std::filesystem::path path = dir_ / "trace.csv";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--trace", path.string()});
    const Result r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    EXPECT_EQ(r.out, RunCli(c.args).out);

    const std::string csv = ReadFile(path);
    EXPECT_EQ(csv.rfind(c.start, 0), 0u) << csv.substr(0, 200);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + c.rows);
    EXPECT_EQ(csv.find('\r'), std::string::npos);
    EXPECT_EQ(csv.back(), '\n');
  }
}

// The record a trace in the '.' and ',' form holds: its values to the six significant digits the
// CSV gives them.
RegistreRun RecordOf(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells(1);
    for (char c : line) {
      if (c == ',') {
        cells.emplace_back();
      } else {
        cells.back() += c;
      }
    }
    rows.push_back(std::move(cells));
  }
  auto number = [](const std::string& cell) -> std::optional<double> {
    double x = 0;
    if (cell.empty() || std::from_chars(cell.data(), cell.data() + cell.size(), x).ptr != cell.data() + cell.size()) {
      return std::nullopt;
    }
    return x;
  };
  RegistreRun r;
  if (rows.empty()) return r;
  const std::size_t species = rows[0].size() - 8;   // t, the species, Q, K, V, T, the rates, the direction
  bool withTemperature = false;
  for (std::size_t k = 1; k < rows.size(); ++k) withTemperature = withTemperature || !rows[k][species + 4].empty();
  r.Inicia(std::vector<std::string>(rows[0].begin() + 1, rows[0].begin() + 1 + static_cast<std::ptrdiff_t>(species)),
           withTemperature);
  for (std::size_t k = 1; k < rows.size(); ++k) {
    const std::vector<std::string>& c = rows[k];
    std::array<int, 4> n{};
    for (std::size_t e = 0; e < species; ++e) n[e] = std::stoi(c[1 + e]);
    const std::string& sentit = c[species + 7];
    r.Mostra(number(c[0]).value_or(-1), n, number(c[species + 1]), number(c[species + 2]).value_or(-1),
             number(c[species + 3]).value_or(-1), number(c[species + 4]),
             VelocitatsFila{number(c[species + 5]), number(c[species + 6]), sentit.empty() ? '\0' : sentit[0]});
  }
  return r;
}

// --trace-format comma writes the form of the record the window saves as its first file type,
// for the same run; dot, or no --trace-format, the '.' and ',' form; the table is the same.
TEST_F(SarvelCliFiles, TheTraceComesInEitherForm) {
  const std::vector<std::string> cases[] = {
      {"--reaction", "N2O4", "--seconds", "8", "--seed", "5", "--at", "2:volume:0.5", "--at", "4:temperature:348.15",
       "--at", "6:add:NO2:-10"},
      {"--reaction", "ABC", "--percent", "40,40,20", "--k", "0.01", "--seconds", "3", "--seed", "2"},
      {"--reaction", "COH2O", "--percent", "25,25,25,25", "--seconds", "2.5", "--seed", "3", "--sample", "0.5"},
  };
  const std::filesystem::path path = dir_ / "trace.csv";
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(args[1]);
    std::string traces[3];
    Result results[3];
    const std::vector<std::string> formats[] = {{}, {"--trace-format", "dot"}, {"--trace-format=comma"}};
    for (int k = 0; k < 3; ++k) {
      std::vector<std::string> a = args;
      a.insert(a.end(), {"--trace", path.string()});
      a.insert(a.end(), formats[k].begin(), formats[k].end());
      results[k] = RunCli(a);
      ASSERT_EQ(results[k].status, 0) << results[k].err;
      EXPECT_TRUE(results[k].err.empty()) << results[k].err;
      EXPECT_EQ(results[k].out, results[0].out);
      traces[k] = ReadFile(path);
    }
    EXPECT_EQ(traces[1], traces[0]);
    const RegistreRun record = RecordOf(traces[0]);
    ASSERT_GT(record.Files().size(), 20u);
    EXPECT_EQ(record.Csv(), traces[0]);   // read back whole
    EXPECT_EQ(traces[2], record.Csv(RegistreRun::FormatCsv::Coma));
    EXPECT_NE(traces[2].find("\n\"0,1\";"), std::string::npos) << traces[2].substr(0, 300);   // quoted
  }
}

// Output that goes nowhere: every write fails, with `error` in errno (0: no cause known).
class FailingOutput : public std::streambuf {
 public:
  explicit FailingOutput(int error) : error_(error) {}

 protected:
  int_type overflow(int_type) override {
    errno = error_;
    return traits_type::eof();
  }
  std::streamsize xsputn(const char*, std::streamsize) override {
    errno = error_;
    return 0;
  }

 private:
  int error_;
};

TEST(SarvelCli, OutputThatCannotBeWrittenIsReported) {
  struct Case {
    std::vector<std::string> args;
    int error;
    const char* message;
  };
  const Case cases[] = {
      {{"--reaction", "A2B", "--seconds", "2", "--seed", "1"}, ENOSPC,
       "sarvel-cli: cannot write the table to standard output: No space left on device\n"},
      {{"--reaction", "A2B", "--seconds", "2", "--seed", "1"}, EBADF,
       "sarvel-cli: cannot write the table to standard output: Bad file descriptor\n"},
      {{"--reaction", "A2B", "--seconds", "2", "--seed", "1"}, 0,
       "sarvel-cli: cannot write the table to standard output\n"},
      {{"--help"}, ENOSPC, "sarvel-cli: cannot write the usage to standard output: No space left on device\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    FailingOutput buffer(c.error);
    std::ostream out(&buffer);
    std::ostringstream err;
    EXPECT_EQ(Main(c.args, out, err), 1);
    EXPECT_EQ(err.str(), c.message);
  }
}

}  // namespace
}  // namespace sarvel::cli
