// Heating and cooling a real reaction during a run: the constant by van 't Hoff from the item's
// value at 298.15 K, the speeds by the square root of the temperature, a note in the table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "experiment.h"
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

TEST(Temperature, VantHoffFromTheValueAt298) {
  EXPECT_DOUBLE_EQ(ConstantATemperatura(40, 57.2, kTemperaturaInicial), 40);
  // Endothermic N2O4 -> 2 NO2: K grows with T; exothermic H2 + I2: it falls.
  EXPECT_NEAR(ConstantATemperatura(40, 57.2, 350), 40 * std::exp(-57200 / 8.314 * (1 / 350.0 - 1 / 298.15)), 1e-9);
  EXPECT_GT(ConstantATemperatura(40, 57.2, 350), 40 * 20);
  EXPECT_LT(ConstantATemperatura(100, -9.5, 500), 100);
  for (const char* codi : {"N2O4", "PCl3Cl2", "SO2Cl2", "N2O2", "H2F2", "H2Cl2", "H2Br2", "H2I2", "COH2O", "CONO2"}) {
    EXPECT_TRUE(EntalpiaReaccio(codi).has_value()) << codi;
  }
  for (const char* codi : {"AB", "A2B", "ABC", "AB2C", "ABCD", ""}) EXPECT_FALSE(EntalpiaReaccio(codi).has_value()) << codi;
}

TEST(Temperature, HeatingARunChangesTheConstantTheSpeedsAndNotesIt) {
  Experiment e;
  ASSERT_TRUE(e.Start("N2O4", {100, 0, 0, 0}));
  e.sim.CineInterval(1);
  EXPECT_TRUE(e.sim.TemperaturaDisponible());
  const double abans = Rapidesa(e.sim.Motor().Store());
  e.sim.CanviTemperatura(350);
  EXPECT_EQ(e.sim.Temperatura(), 350);
  EXPECT_FLOAT_EQ(e.sim.ConstantK(), 40);   // the item's value stays
  EXPECT_FLOAT_EQ(e.sim.Motor().Regla().ConstantK, static_cast<float>(ConstantATemperatura(40, 57.2, 350)));
  EXPECT_NEAR(Rapidesa(e.sim.Motor().Store()) / abans, std::sqrt(350 / 298.15), 1e-5);
  EXPECT_NE(e.sim.TextDades().find("\t\t\tT = 350 K\r\n"), std::string::npos);

  // Limits, and back to the start at a new run.
  e.sim.CanviTemperatura(5000);
  EXPECT_EQ(e.sim.Temperatura(), 1000);
  e.sim.CanviTemperatura(10);
  EXPECT_EQ(e.sim.Temperatura(), 200);
  e.sim.EinesNPA();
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
