// Prepared runs: the .sarvel file, sarvel-cli's run options, the one definition every reader
// gives, and a situation started in a run.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "experiment.h"
#include "sarvel/cli/cli.h"
#include "sarvel/session/situation.h"

namespace sarvel {
namespace {

Situacio Fa(std::string reaccio, std::vector<int> percent, ItemK k = ItemK::K1, int particules = 81,
            int velocitat = 1, bool diametre15 = false, std::optional<std::uint64_t> llavor = std::nullopt,
            double volum = 1, double temperatura = 298.15) {
  Situacio s;
  s.reaccio = std::move(reaccio);
  s.percent = std::move(percent);
  s.k = k;
  s.particules = particules;
  s.velocitat = velocitat;
  s.diametre15 = diametre15;
  s.llavor = llavor;
  s.volum = volum;
  s.temperatura = temperatura;
  return s;
}

// True only for a single non-empty line. Every error the readers and ValidaSituacio give must fit
// on one line, and an empty text would not count as an error at all.
bool UnaLinia(const std::string& text) { return !text.empty() && text.find('\n') == std::string::npos; }

// ---- The file -----------------------------------------------------------------------------------

TEST(SituationFile, WrittenAndReadBackIsTheSameSituation) {
  // Spread over the ranges: two to four percentages or none, each constant item, particle counts
  // from 64 to 225, speeds 1 to 100, the largest 64-bit seed, seed 0 and no seed, volumes 0.25 to
  // 4, and temperatures 200 K to 1000 K.
  const std::vector<Situacio> casos = {
      Fa("N2O4", {50, 50}, ItemK::K100, 144, 20, true, 7, 0.5, 348.15),
      Fa("ABCD", {}),
      Fa("CONO2", {25, 25, 25, 25}, ItemK::K001, 64, 100, false, 18446744073709551615ull, 4, 1000),
      Fa("PCl3Cl2", {0, 0, 100}, ItemK::K1, 225, 1, false, 0, 0.25, 200),
      Fa("AB2C", {33, 33, 34}, ItemK::K100, 100, 50, true, std::nullopt, 2),
  };
  // A round trip: whatever EscriuSituacio writes, LlegeixSituacio must read back to an equal
  // Situacio, so the writer may emit only what the reader accepts.
  for (const Situacio& s : casos) {
    const std::string text = EscriuSituacio(s);
    const LecturaSituacio l = LlegeixSituacio(text);
    ASSERT_TRUE(l.situacio) << text << l.error;
    EXPECT_EQ(*l.situacio, s) << text;
  }
}

TEST(SituationFile, CommentsBlanksCommasAndCrLfAreRead) {
  // Mixes three leading bytes before the first comment, CRLF endings, a blank line, spaces or a
  // tab around keys and values, a comma between percentages, and decimal commas in constant,
  // diametre and volum. Temperatura uses a decimal point, so both decimal marks are read, and the
  // last line has no newline.
  const std::string text =
      "\xEF\xBB\xBF# Sarvel\r\n"
      "\r\n"
      "# La classe de dimarts: compressió del N₂O₄\r\n"
      "  reaccio = N2O4  \r\n"
      "composicio=100, 0\r\n"
      "constant=0,01\r\n"
      "particules=121\r\n"
      "\tvelocitat=5\r\n"
      "diametre=1,5\r\n"
      "llavor=42\r\n"
      "volum=0,5\r\n"
      "temperatura=398.15";
  const LecturaSituacio l = LlegeixSituacio(text);
  ASSERT_TRUE(l.situacio) << l.error;
  // constant=0,01 is item K001 and diametre=1,5 sets the 1.5 diameter to true.
  EXPECT_EQ(*l.situacio, Fa("N2O4", {100, 0}, ItemK::K001, 121, 5, true, 42, 0.5, 398.15));

  // Only the reaction is needed: the rest is what the window starts a run with.
  const LecturaSituacio minima = LlegeixSituacio("reaccio=H2I2\n");
  // With only reaccio given, percent stays empty and every other field takes Fa's defaults.
  ASSERT_TRUE(minima.situacio) << minima.error;
  EXPECT_EQ(*minima.situacio, Fa("H2I2", {}));
}

// Each bad text must give no situation and a one-line error that starts with the expected text.
// Where a message goes on to list the choices, only its start is checked.
TEST(SituationFile, AFaultIsOneLineNamingWhereAndNothingIsRead) {
  // llarga makes a comment line of 1003 characters, past the 1000 limit. gran keeps adding
  // 101-byte comment lines until it is past 64 KiB, so its reaction is valid and only its size is
  // wrong.
  const std::string llarga(1001, 'x');
  std::string gran = "reaccio=N2O4\n";
  while (gran.size() <= 64 * 1024) gran += "# " + std::string(98, '-') + "\n";
  struct Cas {
    std::string text;
    std::string error;   // the whole message, or its start where it lists the choices
  };
  // These cases fix the reader's rules. Line numbers count from 1, including comments and blanks,
  // and a repeated key names its first line. Values are checked against the reaction wherever it
  // stands, so temperatura or composicio may come before reaccio. A lone CR is no line end and
  // shows as "?" in the quoted value, and a value over 60 characters is cut to 60 with an
  // ellipsis.
  const std::vector<Cas> casos = {
      {"reaccio=N2O4\ncomposicio=50,50\npartic", "Línia 3: s'esperava clau=valor"},
      {"reaccio=N2O4\nparticules=", "Línia 2: la clau \"particules\" no té valor"},
      {"reaccio=N2O4\nparticules=8", "Línia 2: valor \"8\" no vàlid per a particules: ha de ser 64, 81, 100, 121, 144, 169, 196 o 225"},
      {"# Sarvel\nreaccio=N2O4\nfoo=1\n", "Línia 3: clau desconeguda \"foo\""},
      {"reaccio=N2O4\n=5\n", "Línia 2: falta la clau abans del signe ="},
      {"reaccio=N2O4\nvolum=2\n\nvolum=2\n", "Línia 4: la clau \"volum\" ja és a la línia 2"},
      {"reaccio=N2O4\nreaccio=A2B\n", "Línia 2: la clau \"reaccio\" ja és a la línia 1"},
      {"reaccio=AB\n", "Línia 1: valor \"AB\" no vàlid per a reaccio: ha de ser el codi d'una reacció del menú (A2B, N2O4,"},
      {"reaccio=O2\n", "Línia 1: valor \"O2\" no vàlid per a reaccio"},
      {"reaccio=n2o4\n", "Línia 1: valor \"n2o4\" no vàlid per a reaccio"},
      {"reaccio=N2O4\nconstant=10\n", "Línia 2: valor \"10\" no vàlid per a constant: ha de ser 0,01; 1 o 100"},
      {"reaccio=N2O4\nparticules=70\n", "Línia 2: valor \"70\" no vàlid per a particules"},
      {"reaccio=N2O4\nparticules=256\n", "Línia 2: valor \"256\" no vàlid per a particules"},
      {"reaccio=N2O4\nvelocitat=0\n", "Línia 2: valor \"0\" no vàlid per a velocitat: ha de ser un nombre enter d'1 a 100"},
      {"reaccio=N2O4\nvelocitat=101\n", "Línia 2: valor \"101\" no vàlid per a velocitat"},
      {"reaccio=N2O4\nvelocitat=2.5\n", "Línia 2: valor \"2.5\" no vàlid per a velocitat"},
      {"reaccio=N2O4\ndiametre=2\n", "Línia 2: valor \"2\" no vàlid per a diametre: ha de ser pre o 1,5"},
      {"reaccio=N2O4\nllavor=-1\n", "Línia 2: valor \"-1\" no vàlid per a llavor"},
      {"reaccio=N2O4\nllavor=18446744073709551616\n", "Línia 2: valor \"18446744073709551616\" no vàlid per a llavor"},
      {"reaccio=N2O4\nvolum=0.2\n", "Línia 2: valor \"0.2\" no vàlid per a volum: ha de ser un volum relatiu de 0,25 a 4"},
      {"reaccio=N2O4\nvolum=4,5\n", "Línia 2: valor \"4,5\" no vàlid per a volum"},
      {"reaccio=N2O4\nvolum=1,2,5\n", "Línia 2: valor \"1,2,5\" no vàlid per a volum"},
      {"reaccio=N2O4\nvolum=nan\n", "Línia 2: valor \"nan\" no vàlid per a volum"},
      {"reaccio=N2O4\ntemperatura=150\n", "Línia 2: valor \"150\" no vàlid per a temperatura: ha de ser una temperatura de 200 K a 1000 K"},
      {"reaccio=N2O4\ntemperatura=1000.5\n", "Línia 2: valor \"1000.5\" no vàlid per a temperatura"},
      {"temperatura=350\nreaccio=A2B\n",
       "Línia 1: valor \"350\" no vàlid per a temperatura: A2B no té temperatura (només en tenen les deu reaccions reals)"},
      {"reaccio=N2O4\ncomposicio=50,60\n", "Línia 2: valor \"50,60\" no vàlid per a composicio: els percentatges sumen 110, no 100"},
      {"reaccio=N2O4\ncomposicio=50,5.5,44.5\n", "Línia 2: valor \"50,5.5,44.5\" no vàlid per a composicio"},
      {"reaccio=N2O4\ncomposicio=50,,50\n", "Línia 2: valor \"50,,50\" no vàlid per a composicio"},
      {"reaccio=N2O4\ncomposicio=20,20,20,20,20\n", "Línia 2: valor \"20,20,20,20,20\" no vàlid per a composicio: hi ha com a màxim quatre"},
      {"reaccio=N2O4\ncomposicio=50,25,25\n",
       "Línia 2: valor \"50,25,25\" no vàlid per a composicio: N2O4 té 2 espècies i calen 2 percentatges"},
      {"composicio=100\nreaccio=ABCD\n", "Línia 1: valor \"100\" no vàlid per a composicio: ABCD té 4 espècies i calen 4 percentatges"},
      {"# només un comentari\nvolum=2\n", "Falta la clau \"reaccio\""},
      {"", "Falta la clau \"reaccio\""},
      {gran, "El fitxer fa més de 64 KiB: no és una situació de Sarvel"},
      {std::string("reaccio=N2O4\nvolum=1\0\n", 22), "Línia 2: hi ha un caràcter nul; no és un fitxer de text"},
      {"reaccio=N2O4\n# " + llarga + "\n", "Línia 2: la línia fa més de 1000 caràcters"},
      {"reaccio=N2O4\n# caf\xE9\n", "Línia 2: el text no és UTF-8"},
      {"reaccio=N2O4\n# \xC0\xAF\n", "Línia 2: el text no és UTF-8"},
      {"reaccio=N2O4\r\rvolum=2\n", "Línia 1: valor \"N2O4??volum=2\" no vàlid per a reaccio"},
      {"reaccio=" + std::string(70, 'N') + "\n", "Línia 1: valor \"" + std::string(60, 'N') + "…\" no vàlid per a reaccio"},
  };
  for (const Cas& c : casos) {
    const LecturaSituacio l = LlegeixSituacio(c.text);
    EXPECT_FALSE(l.situacio) << c.error;
    // A prefix match: substr keeps only as much of the error as the case gives, and an error
    // shorter than the expected text still fails.
    EXPECT_EQ(l.error.substr(0, c.error.size()), c.error);
    EXPECT_TRUE(UnaLinia(l.error)) << l.error;
  }
}

// The limits are inclusive: a line of exactly 1000 characters, counted as characters rather than
// bytes, and a file of exactly 65536 bytes are both read.
TEST(SituationFile, TheLimitsThemselvesAreRead) {
  // 1000 characters on a line (accented ones count once) and a file of 64 KiB exactly.
  std::string comentari = "# ";
  while (comentari.size() < 2 + 998 * 2) comentari += "é";
  // comentari is "# " and 998 copies of é, two bytes each in UTF-8. That makes 1998 bytes but 1000
  // characters, exactly the limit only if characters are counted.
  std::string text = "reaccio=N2O4\n" + comentari + "\n";
  while (text.size() + 100 <= 64 * 1024) text += "# " + std::string(97, '-') + "\n";
  // The 100-byte comment lines stop while one more would still fit, and newlines fill the rest to
  // exactly 64 KiB. Blank lines are skipped, as the CRLF case shows.
  text += std::string(64 * 1024 - text.size(), '\n');
  ASSERT_EQ(text.size(), 64u * 1024);
  const LecturaSituacio l = LlegeixSituacio(text);
  EXPECT_TRUE(l.situacio) << l.error;
}

// ---- The command line ---------------------------------------------------------------------------

TEST(SituationArguments, SarvelClisRunOptionsInBothForms) {
  struct Cas {
    std::vector<std::string> args;
    Situacio esperada;
  };
  // Both "--name value" and "--name=value" forms, options in any order, and k as 0.01 with a
  // point. The diameter is given as 1.5 or pre; pre leaves the 1.5 diameter off.
  const std::vector<Cas> casos = {
      {{"--reaction", "N2O4"}, Fa("N2O4", {})},
      {{"--reaction=CONO2", "--percent=25,25,25,25", "--k=100", "--particles=144", "--speed=10", "--diameter=1.5",
        "--seed=9"},
       Fa("CONO2", {25, 25, 25, 25}, ItemK::K100, 144, 10, true, 9)},
      {{"--seed", "0", "--diameter", "pre", "--k", "0.01", "--percent", "0,100", "--reaction", "A2B", "--particles", "64",
        "--speed", "100"},
       Fa("A2B", {0, 100}, ItemK::K001, 64, 100, false, 0)},
  };
  for (const Cas& c : casos) {
    const LecturaSituacio l = SituacioDArguments(c.args);
    ASSERT_TRUE(l.situacio) << l.error;
    EXPECT_EQ(*l.situacio, c.esperada);
  }
}

TEST(SituationArguments, ABadOneIsOneLineNamingTheOption) {
  struct Cas {
    std::vector<std::string> args;
    std::string error;
  };
  // The errors name the option. A missing --reaction lists the reactions, and --seconds, which
  // cli::LlegeixOpcions takes later in this file, is unknown here, as are --at and --help. A bare
  // word is an unexpected argument. A repeated option is refused even when its two uses take
  // different forms.
  const std::vector<Cas> casos = {
      {{}, "falta l'opció --reaction (A2B, N2O4,"},
      {{"--percent", "50,50"}, "falta l'opció --reaction"},
      {{"--reaction", "N2O4", "--seconds", "10"}, "opció desconeguda \"--seconds\""},
      {{"--reaction", "N2O4", "--at", "1:volume:2"}, "opció desconeguda \"--at\""},
      {{"--reaction", "N2O4", "--help"}, "opció desconeguda \"--help\""},
      {{"--reaction", "N2O4", "lliçó.sarvel"}, "argument inesperat \"lliçó.sarvel\""},
      {{"--reaction", "N2O4", "--k"}, "l'opció --k necessita un valor"},
      {{"--reaction", "N2O4", "--k", "1", "--k=100"}, "l'opció --k s'ha donat dues vegades"},
      {{"--reaction=N2O4", "--reaction=N2O4"}, "l'opció --reaction s'ha donat dues vegades"},
      {{"--reaction", "XYZ"}, "--reaction: valor \"XYZ\" no vàlid: ha de ser el codi d'una reacció del menú"},
      {{"--reaction", "N2O4", "--percent", "50,60"}, "--percent: valor \"50,60\" no vàlid: els percentatges sumen 110, no 100"},
      {{"--reaction", "N2O4", "--percent", "100"}, "--percent: valor \"100\" no vàlid: N2O4 té 2 espècies i calen 2 percentatges"},
      {{"--percent", "100", "--reaction", "ABC"}, "--percent: valor \"100\" no vàlid: ABC té 3 espècies"},
      {{"--reaction", "N2O4", "--k", "5"}, "--k: valor \"5\" no vàlid: ha de ser 0,01; 1 o 100"},
      {{"--reaction", "N2O4", "--particles", "80"}, "--particles: valor \"80\" no vàlid"},
      {{"--reaction", "N2O4", "--speed", "0"}, "--speed: valor \"0\" no vàlid: ha de ser un nombre enter d'1 a 100"},
      {{"--reaction", "N2O4", "--diameter", "2"}, "--diameter: valor \"2\" no vàlid: ha de ser pre o 1,5"},
      {{"--reaction", "N2O4", "--seed", "x"}, "--seed: valor \"x\" no vàlid"},
  };
  for (const Cas& c : casos) {
    const LecturaSituacio l = SituacioDArguments(c.args);
    EXPECT_FALSE(l.situacio) << c.error;
    EXPECT_EQ(l.error.substr(0, c.error.size()), c.error);
    EXPECT_TRUE(UnaLinia(l.error)) << l.error;
  }
}

// ---- One definition from every reader ----------------------------------------------------------

// A page address's query as the page hands it to the model: each parameter as sarvel-cli's
// "--name=value" (web/src/adreca.ts).
std::vector<std::string> ArgumentsDAdreca(std::string_view query) {
  std::vector<std::string> args;
  // Splits at each '&' and prefixes "--", so "reaction=N2O4&seed=7" gives "--reaction=N2O4" and
  // "--seed=7". No percent-decoding is done, and an empty query gives no arguments.
  while (!query.empty()) {
    const std::size_t i = query.find('&');
    args.push_back("--" + std::string(query.substr(0, i)));
    // Once no '&' is left, find gives npos, substr takes the whole rest, and the query is emptied
    // to end the loop.
    query = i == std::string_view::npos ? std::string_view() : query.substr(i + 1);
  }
  return args;
}

// Three readers must give one equal Situacio: the .sarvel file, sarvel-cli's options and a page
// query. The file's keys are Catalan (composicio, constant, catalitzador) while the other two use
// English, and the file writes decimals with a comma where the others use a point.
TEST(SessionDefinition, TheSameLessonFromAFileACommandLineAndAnAddressIsOneDefinition) {
  struct Cas {
    std::string fitxer;
    std::vector<std::string> args;
    std::string adreca;
    Situacio esperada;
  };
  // The third case also sets model and catalitzador, which Fa has no parameters for, and uses the
  // largest 64-bit seed.
  Situacio dinamica = Fa("H2I2", {30, 30, 40}, ItemK::K001, 64, 1, false, 18446744073709551615u);
  dinamica.model = Model::Dinamic;
  dinamica.catalitzador = true;
  const std::vector<Cas> casos = {
      {"reaccio=N2O4\ncomposicio=40,60\nllavor=7\n", {"--reaction", "N2O4", "--percent", "40,60", "--seed", "7"},
       "reaction=N2O4&percent=40,60&seed=7", Fa("N2O4", {40, 60}, ItemK::K1, 81, 1, false, 7)},
      {"reaccio=CONO2\ncomposicio=50,50,0,0\nconstant=100\nparticules=144\ndiametre=1,5\nvelocitat=30\n",
       {"--reaction", "CONO2", "--percent", "50,50,0,0", "--k", "100", "--particles", "144", "--diameter", "1.5",
        "--speed", "30"},
       "reaction=CONO2&percent=50,50,0,0&k=100&particles=144&diameter=1.5&speed=30",
       Fa("CONO2", {50, 50, 0, 0}, ItemK::K100, 144, 30, true)},
      {"reaccio=H2I2\ncomposicio=30,30,40\nconstant=0,01\nparticules=64\nmodel=dynamic\ncatalitzador=1\n"
       "llavor=18446744073709551615\n",
       {"--reaction", "H2I2", "--percent", "30,30,40", "--k", "0.01", "--particles", "64", "--model", "dynamic",
        "--catalyst", "1", "--seed", "18446744073709551615"},
       "reaction=H2I2&percent=30,30,40&k=0.01&particles=64&model=dynamic&catalyst=1&seed=18446744073709551615",
       dinamica},
  };
  for (const Cas& c : casos) {
    const LecturaSituacio fitxer = LlegeixSituacio(c.fitxer);
    const cli::Lectura linia = cli::LlegeixOpcions(c.args);
    const cli::Lectura adreca = cli::LlegeixOpcions(ArgumentsDAdreca(c.adreca));
    ASSERT_TRUE(fitxer.situacio) << fitxer.error;
    ASSERT_TRUE(linia.opcions) << linia.error;
    ASSERT_TRUE(adreca.opcions) << adreca.error;
    EXPECT_EQ(*fitxer.situacio, c.esperada) << c.adreca;
    EXPECT_EQ(linia.opcions->definicio, c.esperada) << c.adreca;
    EXPECT_EQ(adreca.opcions->definicio, c.esperada) << c.adreca;
  }
}

// ---- Applied to a run ---------------------------------------------------------------------------

// The kinetic table of a situation applied to a window just started, run as sarvel-cli runs it.
std::string TaulaAplicada(const Situacio& s, double segons) {
  // s.llavor must hold a seed, since it is dereferenced here; every case of
  // TheRunIsSarvelClisForTheSameOptions passes --seed.
  Experiment e(*s.llavor);
  EXPECT_EQ(e.sim.Inicia(s), "");
  e.sim.PrenDadesCada(1);
  const double interval = 1.0 / 64;   // the speed bar's 1: the system timer's step
  // Ticks in 1/64 s steps up to segons, so 5 s gives 320 ticks. The 1e-9 keeps a quotient that
  // rounding leaves just under a whole number from losing its last step.
  for (int n = 1; n <= static_cast<int>(segons / interval + 1e-9); ++n) {
    // The time is set from a fixed base plus n steps, not by adding a step each time, so no error
    // builds up over the ticks.
    e.clock.Set(3600 + n * interval);
    e.sim.Tick();
  }
  return e.sim.TextDades();
}

// Applying the situation and ticking for 5 s must give the same table as sarvel-cli for the same
// options plus --seconds 5, so both paths start the run identically.
TEST(SituationApplied, TheRunIsSarvelClisForTheSameOptions) {
  const std::vector<std::vector<std::string>> casos = {
      {"--reaction", "N2O4", "--percent", "100,0", "--seed", "4"},
      {"--reaction", "CONO2", "--percent", "50,50,0,0", "--particles", "144", "--k", "100", "--seed", "123"},
      {"--reaction", "AB2C", "--particles", "64", "--diameter", "1.5", "--k", "0.01", "--seed", "5"},
  };
  for (const std::vector<std::string>& args : casos) {
    const LecturaSituacio l = SituacioDArguments(args);
    ASSERT_TRUE(l.situacio) << l.error;
    // --seconds goes only to cli::LlegeixOpcions, because SituacioDArguments refuses it.
    std::vector<std::string> opcions = args;
    opcions.insert(opcions.end(), {"--seconds", "5"});
    const cli::Lectura o = cli::LlegeixOpcions(opcions);
    ASSERT_TRUE(o.opcions) << o.error;
    EXPECT_EQ(TaulaAplicada(*l.situacio, 5), cli::Executa(*o.opcions)) << args[1];
  }
}

TEST(SituationApplied, CountsConstantVolumeTemperatureAndSpeed) {
  Experiment e;
  // Every field differs from Fa's defaults, so each one can be checked on the running simulation
  // and on what SituacioActual gives back.
  const Situacio s = Fa("N2O4", {40, 60}, ItemK::K100, 100, 30, true, std::nullopt, 0.5, 348.15);
  ASSERT_EQ(e.sim.Inicia(s), "");
  const Simulation& sim = e.sim;
  EXPECT_EQ(sim.Reaccio(), "N2O4");
  EXPECT_TRUE(sim.RunEnMarxa());
  // With 100 particles, 40 and 60 percent become 40 and 60 particles.
  EXPECT_EQ(St(sim).NumA, 40);
  EXPECT_EQ(St(sim).NumB, 60);
  EXPECT_EQ(sim.NombreParticules(), 100);
  EXPECT_FLOAT_EQ(sim.FactorDiam(), 1.5f);
  // Marcats tells which of the three constant items is chosen; K100 is the third, and K1 the
  // second, as the next test shows.
  EXPECT_EQ(sim.Constant().Marcats(), (std::array<bool, 3>{false, false, true}));
  EXPECT_DOUBLE_EQ(sim.Volum(), 0.5);
  EXPECT_DOUBLE_EQ(sim.Temperatura(), 348.15);
  // N2O4's item 100 is K_c = 4000 at 298.15 K; 50 K warmer, van 't Hoff with ΔH° = +57.2 kJ/mol
  // and Δn = 1 raise it about 25 times.
  EXPECT_GT(sim.Motor().Regla().ConstantK, 4000 * 20);
  EXPECT_LT(sim.Motor().Regla().ConstantK, 4000 * 30);
  // Speed 30 appears both as the clock interval and as the speed bar's value.
  EXPECT_EQ(sim.EstatPantalla().intervalRellotge, 30);
  EXPECT_EQ(sim.Utilitats().Velocitat(), 30);
  // The data table writes volume and temperature with decimal commas.
  EXPECT_NE(sim.TextDades().find("V = 0,5"), std::string::npos);
  EXPECT_NE(sim.TextDades().find("T = 348,15 K"), std::string::npos);

  // What the window would save of it is the situation itself.
  EXPECT_EQ(SituacioActual(sim), s);
}

// A window that ran something else must, after Inicia with the same situation, match a fresh
// window in every field the situation sets, radius and speed included. So Inicia must reset all of
// them rather than carry them over.
TEST(SituationApplied, AnyStateOfTheWindowEndsInTheSameRun) {
  const Situacio s = Fa("H2I2", {30, 30, 40}, ItemK::K1, 81, 1, false);
  Experiment neta(3);
  ASSERT_EQ(neta.sim.Inicia(s), "");

  // A run far from it: other reaction, particles, diameter, constant, volume, temperature and speed.
  Experiment usada(3);
  ASSERT_TRUE(usada.Start("N2O4", {"50", "50"}, 196, true));
  usada.sim.TriaConstant(ItemK::K001);
  usada.sim.CanviVolum(2);
  usada.sim.CanviTemperatura(500);
  usada.sim.MouBarraVelocitat(70);
  usada.sim.AfinaDiametreMes();
  usada.Run(1);
  // The used window ran for a second with another reaction, 196 particles, item K001, volume 2,
  // 500 K, speed 70 and a finer diameter before Inicia.
  ASSERT_EQ(usada.sim.Inicia(s), "");

  for (const Simulation* sim : {&neta.sim, &usada.sim}) {
    EXPECT_EQ(sim->Reaccio(), "H2I2");
    // 30, 30 and 40 percent of 81 particles give 24, 24 and 32.
    EXPECT_EQ(St(*sim).NumA, 24);
    EXPECT_EQ(St(*sim).NumB, 24);
    EXPECT_EQ(St(*sim).NumC, 32);
    EXPECT_EQ(sim->NombreParticules(), 81);
    // AfinaDiametreMes changed the used window's radius, and Inicia must bring it back to the
    // base.
    EXPECT_EQ(sim->RadiUnitat(), sim->RadiBase());
    EXPECT_EQ(sim->Constant().Marcats(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(sim->Motor().Regla().ConstantK, neta.sim.Motor().Regla().ConstantK);
    EXPECT_EQ(sim->Volum(), 1);
    EXPECT_EQ(sim->Temperatura(), 298.15);
    EXPECT_EQ(sim->EstatPantalla().intervalRellotge, 1);
    EXPECT_EQ(SituacioActual(*sim), s);
  }
}

// A situation ValidaSituacio refuses must leave the running ABC as it was. Inicia returns exactly
// ValidaSituacio's one-line message, and the table, counts and saved situation stay the same.
TEST(SituationApplied, OneThatCannotBeAppliedChangesNothing) {
  Experiment e;
  ASSERT_TRUE(e.Start("ABC", {"50", "50"}, 100));
  e.sim.CanviVolum(2);
  e.Run(1);
  const std::string taula = e.sim.TextDades();
  const std::array<int, 4> comptes = {St(e.sim).NumA, St(e.sim).NumB, St(e.sim).NumC, St(e.sim).NumD};
  const Situacio abans = SituacioActual(e.sim);
  ASSERT_EQ(abans.reaccio, "ABC");

  // Each case breaks one rule: an empty or unknown reaction, percentages summing to 90, the wrong
  // count of them, a negative one, and an item outside the enum. The rest are 80 particles, speed
  // 0, volume 8, 1200 K, and a temperature given to ABC.
  const std::vector<Situacio> dolentes = {
      Fa("", {}),
      Fa("AB", {}),
      Fa("O2", {}),
      Fa("N2O4", {50, 40}),
      Fa("N2O4", {100, 0, 0}),
      Fa("N2O4", {110, -10}),
      Fa("N2O4", {}, static_cast<ItemK>(3)),
      Fa("N2O4", {}, ItemK::K1, 80),
      Fa("N2O4", {}, ItemK::K1, 81, 0),
      Fa("N2O4", {}, ItemK::K1, 81, 1, false, std::nullopt, 8),
      Fa("N2O4", {}, ItemK::K1, 81, 1, false, std::nullopt, 1, 1200),
      Fa("ABC", {50, 50, 0}, ItemK::K1, 81, 1, false, std::nullopt, 1, 350),
  };
  for (const Situacio& s : dolentes) {
    EXPECT_TRUE(UnaLinia(ValidaSituacio(s))) << EscriuSituacio(s);
    EXPECT_EQ(e.sim.Inicia(s), ValidaSituacio(s)) << EscriuSituacio(s);
  }
  EXPECT_EQ(e.sim.TextDades(), taula);
  EXPECT_EQ(comptes, (std::array<int, 4>{St(e.sim).NumA, St(e.sim).NumB, St(e.sim).NumC, St(e.sim).NumD}));
  EXPECT_EQ(SituacioActual(e.sim), abans);
}

// SituacioActual gives an empty reaction until a run is going: in the demonstration, after a
// reaction is picked, and while its composition is being typed.
TEST(SituationSaved, OnlyARunningReactionIsASituation) {
  Experiment e;
  EXPECT_TRUE(SituacioActual(e.sim).reaccio.empty());   // the demonstration
  e.sim.TornaATipus();
  ASSERT_TRUE(e.sim.SeleccionaReaccio("N2O4"));
  EXPECT_TRUE(SituacioActual(e.sim).reaccio.empty());   // no composition validated yet
  e.sim.ObreComposicio();
  e.sim.CanviaPercentatge(A, "70");
  EXPECT_TRUE(SituacioActual(e.sim).reaccio.empty());

  // A change of the constant during a run writes the present counts, each rounded, as the
  // composition, so the boxes may sum to 99 or 101: the saved percentages still sum to 100.
  ASSERT_TRUE(e.Start("ABC", std::array<int, 4>{40, 40, 20, 0}));
  // Switching the constant every half second writes each rounded count back into the percentage
  // boxes, and fora counts the times their sum is not 100. The saved situation must still sum to
  // 100 and pass ValidaSituacio each time.
  e.sim.TriaConstant(ItemK::K100);
  int fora = 0;
  for (int k = 0; k < 100; ++k) {
    e.Run(0.5);
    e.sim.TriaConstant(k % 2 == 0 ? ItemK::K001 : ItemK::K100);
    const std::array<float, 4>& caixes = e.sim.Percent();
    if (caixes[A] + caixes[B] + caixes[C] != 100) ++fora;
    const Situacio s = SituacioActual(e.sim);
    ASSERT_EQ(s.percent.size(), 3u);
    EXPECT_EQ(s.percent[0] + s.percent[1] + s.percent[2], 100);
    EXPECT_EQ(ValidaSituacio(s), "");
  }
  // At least one of the 100 switches must leave the boxes off 100, or the rounding this test is
  // about was never exercised.
  EXPECT_GT(fora, 0);
}

}  // namespace
}  // namespace sarvel
