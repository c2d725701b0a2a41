// Heating and cooling a real reaction during a run: the constant by van 't Hoff from the item's
// value at 298.15 K, the speeds by the square root of the temperature, a note in the table.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "experiment.h"
#include "sarvel/reactions/catalogue.h"
#include "sarvel/reactions/equilibrium_constant.h"
#include "sarvel/reactions/temperature.h"

namespace sarvel {
namespace {

double Rapidesa(const ParticleStore& s) {
  double suma = 0;
  for (std::size_t k = 0; k < s.VelX.size(); ++k) {
    suma += std::sqrt(double(s.VelX[k]) * s.VelX[k] + double(s.VelY[k]) * s.VelY[k] + double(s.VelZ[k]) * s.VelZ[k]);
  }
  return suma;
}

// K_p follows van 't Hoff, K_c = K_p · (RT)^(−Δn). Expected values worked out independently
// (R = 8.314462618 J/(mol·K)), in double precision over the whole range.
TEST(Temperature, ConcentrationConstantFromVantHoffForKp) {
  struct Case {
    const char* codi;
    double k298, kelvin, esperat;
  };
  const Case cases[] = {
      {"N2O4", 40, 1000, 1.28747313897012e8},        {"N2O4", 40, 200, 7.20536353766625e-4},
      {"PCl3Cl2", 0.02, 500, 2.03620667424243e-8},   {"SO2Cl2", 0.02, 200, 8038.79386270127},
      {"N2O2", 1, 1000, 1.56337598943797e22},        {"H2F2", 1, 200, 9.86976562045987e46},
      {"H2F2", 1, 1000, 6.17617802477008e-68},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.codi) + " at " + std::to_string(c.kelvin));
    const std::optional<double> dh = EntalpiaReaccio(c.codi);
    ASSERT_TRUE(dh.has_value());
    const double k = ConstantATemperatura(c.k298, *dh, c.kelvin, IncrementParticules(TipusDe(c.codi)));
    EXPECT_NEAR(k / c.esperat, 1, 1e-12);
    EXPECT_EQ(ConstantATemperatura(c.k298, *dh, kTemperaturaInicial, IncrementParticules(TipusDe(c.codi))), c.k298);
  }
  for (const char* codi : {"N2O4", "PCl3Cl2", "SO2Cl2", "N2O2", "H2F2", "H2Cl2", "H2Br2", "H2I2", "COH2O", "CONO2"}) {
    EXPECT_TRUE(EntalpiaReaccio(codi).has_value()) << codi;
  }
  for (const char* codi : {"AB", "A2B", "ABC", "AB2C", "ABCD", ""}) EXPECT_FALSE(EntalpiaReaccio(codi).has_value()) << codi;
}

// What a class sees of it: the run's record and the Q/K line at the extremes of the range.
TEST(Temperature, ExtremeConstantsAreShownAndRecordedNotLost) {
  Experiment e;
  ASSERT_TRUE(e.Start("H2F2", {50, 50, 0, 0}));
  e.sim.CanviTemperatura(200);
  e.Tick();
  EXPECT_NEAR(e.sim.Registre().Files().back().k / 9.86976562045987e46, 1, 1e-12);
  EXPECT_NE(e.sim.TextQK().find("K = 9,87·10⁴⁶"), std::string::npos) << e.sim.TextQK();
  e.sim.CanviTemperatura(1000);
  e.Tick();
  EXPECT_GT(e.sim.Registre().Files().back().k, 0);
  EXPECT_NE(e.sim.TextQK().find("K = 6,18·10⁻⁶⁸"), std::string::npos) << e.sim.TextQK();
  EXPECT_NE(e.sim.Registre().Csv().find(",6.17618e-68,"), std::string::npos);

  Experiment f;
  ASSERT_TRUE(f.Start("N2O4", {100, 0, 0, 0}));
  f.sim.CanviTemperatura(1000);
  f.Tick();
  EXPECT_NE(f.sim.TextQK().find("K = 1,29·10⁸"), std::string::npos) << f.sim.TextQK();
  EXPECT_NE(f.sim.Registre().Csv().find(",1.28747e+08,"), std::string::npos);
}

TEST(Temperature, HeatingARunChangesTheConstantTheSpeedsAndNotesIt) {
  Experiment e;
  ASSERT_TRUE(e.Start("N2O4", {100, 0, 0, 0}));
  e.sim.PrenDadesCada(1);
  EXPECT_TRUE(e.sim.TemperaturaDisponible());
  const double abans = Rapidesa(e.sim.Motor().Store());
  e.sim.CanviTemperatura(350);
  EXPECT_EQ(e.sim.Temperatura(), 350);
  EXPECT_FLOAT_EQ(e.sim.ConstantK(), 40);   // the item's value stays
  EXPECT_DOUBLE_EQ(e.sim.Motor().Regla().ConstantK, ConstantATemperatura(40, 57.2, 350, 1));
  EXPECT_NEAR(Rapidesa(e.sim.Motor().Store()) / abans, std::sqrt(350 / 298.15), 1e-5);
  // The note gives the new temperature and, right under it, the constant it brings.
  const std::string nota = "\t\t\tT = 350 K\r\n\t\t\tK = " + TextNumericK(ConstantATemperatura(40, 57.2, 350, 1)) + "\r\n";
  EXPECT_NE(e.sim.TextDades().find(nota), std::string::npos) << e.sim.TextDades();
  EXPECT_EQ(TextNumericK(ConstantATemperatura(40, 57.2, 350, 1)), " 1039.842");

  // Limits, and back to the start at a new run.
  e.sim.CanviTemperatura(5000);
  EXPECT_EQ(e.sim.Temperatura(), 1000);
  e.sim.CanviTemperatura(10);
  EXPECT_EQ(e.sim.Temperatura(), 200);
  e.sim.MesParticules();
  EXPECT_EQ(e.sim.Temperatura(), kTemperaturaInicial);
  EXPECT_FLOAT_EQ(e.sim.Motor().Regla().ConstantK, e.sim.ConstantK());
}

TEST(Temperature, NotForTheGenericReactionsNorTheDemonstration) {
  Experiment e;
  EXPECT_FALSE(e.sim.TemperaturaDisponible());   // the demonstration
  ASSERT_TRUE(e.Start("ABC", {50, 50, 0, 0}));
  EXPECT_FALSE(e.sim.TemperaturaDisponible());
  const std::string taula = e.sim.TextDades();
  e.sim.CanviTemperatura(400);
  EXPECT_EQ(e.sim.Temperatura(), kTemperaturaInicial);
  EXPECT_EQ(e.sim.TextDades(), taula);
}

}  // namespace
}  // namespace sarvel
