// Disturbing a run by hand: the box at another volume (its geometry, the particles moved with it,
// the quotient of concentrations in the rule) and particles added or removed (the store laid out
// again without losing or corrupting one).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "experiment.h"
#include "sarvel/kinetics/workbook.h"
#include "sarvel/engine/box_geometry.h"
#include "sarvel/visuals/particle_view.h"

namespace sarvel {
namespace {

// ---- The box at a volume -----------------------------------------------------------------------

TEST(Volume, EdgesScaleByTheCubeRootAndTheFloorStays) {
  for (const bool demostracio : {false, true}) {
    for (const float escala : {0.78125f, 1.0f, 1.125f}) {
      const BoxGeometry g0 = PreparaCaixa(escala, 1.0f, demostracio);
      SCOPED_TRACE(testing::Message() << "demo " << demostracio << " scale " << escala);
      for (const double v : {0.25, 0.5, 1.0, 2.0, 4.0}) {
        const BoxGeometry g = CaixaAVolum(g0, v);
        const double f = std::cbrt(v);
        EXPECT_NEAR(g.AmpleCaixa, g0.AmpleCaixa * f, 0.01);
        EXPECT_NEAR(g.AltCaixa, g0.AltCaixa * f, 0.01);
        EXPECT_NEAR(g.FonsCaixa, g0.FonsCaixa * f, 0.01);
        EXPECT_NEAR(g.DespFonsX, g0.DespFonsX * f, 0.01);
        EXPECT_NEAR(g.DespFonsY, g0.DespFonsY * f, 0.01);
        EXPECT_NEAR(double(g.AmpleCaixa) * g.AltCaixa * g.FonsCaixa, double(g0.AmpleCaixa) * g0.AltCaixa * g0.FonsCaixa * v,
                    1e-5 * double(g0.AmpleCaixa) * g0.AltCaixa * g0.FonsCaixa);
        // The front face's lower left corner and the picture do not move.
        EXPECT_EQ(g.OrigenX, g0.OrigenX);
        EXPECT_NEAR(g.OrigenY + g.AltCaixa + g.DespFonsY, g0.OrigenY + g0.AltCaixa + g0.DespFonsY, 0.01);
        EXPECT_EQ(g.AmpleQuadre, g0.AmpleQuadre);

        // Drawn at the view's scale, the box stays within the picture and keeps the starting box's
        // margins; a box no larger than the starting one is drawn as it is.
        const VistaCaixa vista = VistaDeCaixa(g0, g);
        if (v <= 1) {
          EXPECT_EQ(vista.escala, 1.0f);
        } else {
          EXPECT_LT(vista.escala, 1.0f);
          EXPECT_GT(vista.escala, 0.5f);
        }
        const double z = vista.escala;
        EXPECT_LE(vista.ancoraX + (double(g.AmpleCaixa) + g.DespFonsX) * z,
                  double(g0.OrigenX) + g0.AmpleCaixa + g0.DespFonsX + 1e-3);
        EXPECT_GE(vista.ancoraY - (double(g.AltCaixa) + g.DespFonsY) * z, g0.OrigenY - 1e-3);
      }
    }
  }
}

// Every live particle of the run is inside its box. (A tick may leave a particle that a reaction
// event has just created beside its source beyond a wall until it moves: this holds right after a
// disturbance, not after every tick.)
void EsperaDinsLaCaixa(const MotorParticules& m) {
  const ParticleStore& s = m.Store();
  const BoxGeometry& g = m.Caixa();
  for (std::size_t t = 0; t < static_cast<std::size_t>(s.Capacity()); ++t) {
    const bool viu = m.GrupActual() == Grup::Quatre ? t < static_cast<std::size_t>(s.NumParticules) : s.Existeix[t] != 0;
    if (!viu) continue;
    const float r = s.Radi[t];
    ASSERT_GE(s.PosX[t], g.OrigenX + r - 0.01f) << t;
    ASSERT_LE(s.PosX[t], g.OrigenX + g.AmpleCaixa - r + 0.01f) << t;
    ASSERT_GE(s.PosY[t], g.OrigenY + r - 0.01f) << t;
    ASSERT_LE(s.PosY[t], g.OrigenY + g.AltCaixa - r + 0.01f) << t;
    ASSERT_GE(s.PosZ[t], r - 0.01f) << t;
    ASSERT_LE(s.PosZ[t], g.FonsCaixa - r + 0.01f) << t;
  }
}

TEST(Volume, ParticlesKeepTheirRelativePlacesAndVelocities) {
  Experiment e;
  ASSERT_TRUE(e.Start("N2O4", {100, 0, 0, 0}));
  e.Run(1);
  const MotorParticules& m = e.sim.Motor();
  const ParticleStore abans = m.Store();
  const BoxGeometry g0 = m.Caixa();
  const int dibuixos = e.sim.CaixaDibuixada();
  e.sim.CanviVolum(0.25);
  EXPECT_EQ(e.sim.Volum(), 0.25);
  EXPECT_GT(e.sim.CaixaDibuixada(), dibuixos);   // the window draws the new box
  const ParticleStore& s = m.Store();
  const BoxGeometry& g = m.Caixa();
  ASSERT_EQ(s.Capacity(), abans.Capacity());
  for (std::size_t t = 0; t < static_cast<std::size_t>(s.Capacity()); ++t) {
    if (!abans.Existeix[t]) continue;
    const float r = s.Radi[t];
    const double u0 = (abans.PosX[t] - g0.OrigenX - r) / (g0.AmpleCaixa - 2 * r);
    const double u = (s.PosX[t] - g.OrigenX - r) / (g.AmpleCaixa - 2 * r);
    EXPECT_NEAR(u, u0, 1e-4) << t;
    const double w0 = (abans.PosZ[t] - r) / (g0.FonsCaixa - 2 * r);
    const double w = (s.PosZ[t] - r) / (g.FonsCaixa - 2 * r);
    EXPECT_NEAR(w, w0, 1e-4) << t;
    EXPECT_EQ(s.VelX[t], abans.VelX[t]);
  }
  EsperaDinsLaCaixa(m);
  e.Run(5);
  e.sim.CanviVolum(100);   // kept within the range
  EXPECT_EQ(e.sim.Volum(), kVolumMaxim);
  EsperaDinsLaCaixa(m);

  // A new run starts from the starting box.
  e.sim.MesParticules();
  EXPECT_EQ(e.sim.Volum(), 1);
  EXPECT_EQ(m.Caixa().AmpleCaixa, m.CaixaInicial().AmpleCaixa);
}

TEST(Volume, TheRuleComparesTheQuotientOfConcentrations) {
  // Q_c = Q_n · V^(−Δn): Δn = +1, −1 and 0.
  const struct {
    const char* codi;
    std::array<int, 4> percent;
    int deltaN;
  } casos[] = {{"N2O4", {50, 50, 0, 0}, 1}, {"PCl3Cl2", {30, 30, 40, 0}, -1}, {"H2I2", {30, 30, 40, 0}, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codi);
    Experiment e;
    ASSERT_TRUE(e.Start(c.codi, c.percent));
    const MotorParticules& m = e.sim.Motor();
    EXPECT_EQ(m.Regla().deltaN, c.deltaN);
    const double qn = m.QuocientComptes();
    const double k = m.Regla().ConstantK;
    EXPECT_EQ(m.LlindarComptes(), k);
    e.sim.CanviVolum(0.5);
    // Q_n against K_c · V^Δn is Q_c = Q_n · V^(−Δn) against K_c; halving is exact.
    EXPECT_EQ(m.QuocientComptes(), qn);
    EXPECT_EQ(m.LlindarComptes(), k * std::pow(0.5, c.deltaN));
    ASSERT_TRUE(e.sim.QuocientMostrat().has_value());
    EXPECT_DOUBLE_EQ(*e.sim.QuocientMostrat(), qn * std::pow(0.5, -c.deltaN));
    EXPECT_NE(e.sim.TextDades().find("V = 0,5\r\n"), std::string::npos);
    // The record carries Q_c and V from the next row.
    e.Tick();
    ASSERT_FALSE(e.sim.Registre().Files().empty());
    EXPECT_EQ(e.sim.Registre().Files().back().v, 0.5);
  }
}

// What a pupil can compute: the concentrations in the model's unit, c = n · 81 / (N · V), and the
// pressure relative to the run's start, P / P₀ = (n / n₀) · (T / 298,15 K) / V.
TEST(Volume, ConcentrationsAndPressureFollowTheDisturbances) {
  Experiment e;
  ASSERT_TRUE(e.Start("N2O4", {"100"}, 225));
  EXPECT_EQ(e.sim.Concentracions()[A], 81);   // 225 particles are 225 / 81 units of volume
  EXPECT_EQ(e.sim.PressioRelativa(), 1);
  EXPECT_EQ(e.sim.TextConcentracions(), "[N2O4] = 81   [NO2] = 0   P/P₀ = 1");
  e.sim.CanviVolum(0.5);
  EXPECT_EQ(e.sim.Concentracions()[A], 162);
  EXPECT_EQ(e.sim.PressioRelativa(), 2);
  e.sim.CanviTemperatura(348.15);
  EXPECT_DOUBLE_EQ(*e.sim.PressioRelativa(), 2 * 348.15 / 298.15);
  ASSERT_EQ(e.sim.CanviQuantitat(B, 9), Simulation::Quantitat::Fet);
  EXPECT_DOUBLE_EQ(e.sim.Concentracions()[B], 9 * 81 / (225 * 0.5));
  EXPECT_EQ(e.sim.TextConcentracions(), "[N2O4] = 162   [NO2] = 6,48   P/P₀ = 2,43");

  // At 81 particles and V = 1 a concentration is a count.
  Experiment f;
  ASSERT_TRUE(f.Start("CONO2", {25, 25, 25, 25}));
  EXPECT_EQ(f.sim.TextConcentracions(), "[CO] = 20   [NO2] = 20   [CO2] = 20   [NO] = 20   P/P₀ = 1");
  // Nothing to show before a run has particles, nor in the demonstration.
  Experiment g;
  EXPECT_EQ(g.sim.TextConcentracions(), "");
  ASSERT_TRUE(g.sim.SeleccionaReaccio("N2O4"));
  EXPECT_EQ(g.sim.TextConcentracions(), "");
  EXPECT_EQ(g.sim.PressioRelativa(), std::nullopt);
}

// Once the volume or the temperature has changed, the exports give every row of the kinetic table
// its V and T, after the notes' column; the table itself, and the exports of an undisturbed run,
// stay as they are.
TEST(Volume, ExportsGainVolumeAndTemperatureColumnsWhenTheRunWasDisturbed) {
  Experiment e;
  ASSERT_TRUE(e.Start("N2O4", {"100"}));
  e.sim.PrenDadesCada(1);
  e.Run(1);
  EXPECT_FALSE(e.sim.Pertorbat());
  EXPECT_EQ(e.sim.TextExportacio(), e.sim.TextDades());
  e.sim.CanviVolum(0.5);
  e.Run(1);
  e.sim.CanviTemperatura(348.15);
  e.Run(1);
  EXPECT_TRUE(e.sim.Pertorbat());
  const std::string taula = e.sim.TextDades();
  EXPECT_NE(taula.find("Temps\tN2O4\tNO2\r\n"), std::string::npos);
  EXPECT_EQ(taula.find("\tV\t"), std::string::npos);
  const std::vector<std::vector<Cella>> files = LlegeixTaula(e.sim.TextExportacio());
  ASSERT_GE(files.size(), 9u);
  const std::vector<std::string> cap = {"Temps", "N2O4", "NO2", "", "V", "T (K)"};
  ASSERT_EQ(files[1].size(), cap.size());
  for (std::size_t k = 0; k < cap.size(); ++k) EXPECT_EQ(files[1][k].text, cap[k]);
  // Rows: time, counts, the empty notes' cell, V, T; notes keep their place.
  std::vector<std::pair<double, double>> condicions;
  for (const auto& fila : files) {
    if (fila.size() == 6 && fila[0].numero) {
      EXPECT_TRUE(fila[4].numero && fila[5].numero);
      condicions.emplace_back(fila[4].valor, fila[5].valor);
    }
  }
  ASSERT_EQ(condicions.size(), 4u);   // 0, 1, 2, 3 s
  EXPECT_EQ(condicions[0], std::make_pair(1.0, 298.15));
  EXPECT_EQ(condicions[2], std::make_pair(0.5, 298.15));
  EXPECT_EQ(condicions[3], std::make_pair(0.5, 348.15));
  EXPECT_NE(e.sim.TextExportacio().find("\t\t\tV = 0,5\r\n"), std::string::npos);

  // A generic reaction has no temperature column.
  Experiment g;
  ASSERT_TRUE(g.Start("ABC", {50, 50, 0, 0}));
  g.sim.PrenDadesCada(1);
  g.sim.CanviVolum(2);
  g.Run(1);
  EXPECT_NE(g.sim.TextExportacio().find("Temps\tA\tB\tC\t\tV\r\n"), std::string::npos);
  EXPECT_NE(g.sim.TextExportacio().find("\t\t 2\r\n"), std::string::npos);
}

// ---- Amounts -----------------------------------------------------------------------------------

// The store's layout holds together: the counts are the live slots, every block's live particles
// fill its first places with particles of its species, and the totals agree.
void EsperaCoherent(const MotorParticules& m) {
  const ParticleStore& s = m.Store();
  const Tipus tipus = m.Regla().tipus;
  if (m.GrupActual() == Grup::Quatre) {
    ASSERT_EQ(s.NumParticules, s.NumA + s.NumB + s.NumC + s.NumD);
    ASSERT_EQ(s.Capacity(), s.NumParticules);
    std::array<int, 4> n{};
    for (int i = 0; i < s.NumParticules; ++i) {
      const Especie e = s.Especies[static_cast<std::size_t>(i)];
      const bool costatA = i < s.NumA + s.NumC;
      ASSERT_EQ(costatA, e == A || e == C) << i;
      ++n[e];
      ASSERT_TRUE(m.Viu(i)) << i;
      ASSERT_FLOAT_EQ(s.Radi[static_cast<std::size_t>(i)], m.Radi(e)) << i;
    }
    ASSERT_EQ(n, (std::array<int, 4>{s.NumA, s.NumB, s.NumC, s.NumD}));
    return;
  }
  const int especies = NombreEspecies(tipus);
  const int blocs[3] = {s.BlocA, s.BlocB, s.BlocC};
  ASSERT_EQ(s.NumSlots, s.BlocA + s.BlocB + s.BlocC);
  ASSERT_LE(s.NumSlots, s.Capacity());
  int inici = 0, vius = 0;
  for (int k = 0; k < especies; ++k) {
    const auto e = static_cast<Especie>(k);
    const int compte = m.Nombre(e);
    ASSERT_LE(compte, blocs[k]) << "species " << k;
    for (int j = 0; j < blocs[k]; ++j) {
      const auto t = static_cast<std::size_t>(inici + j);
      ASSERT_EQ(s.Existeix[t] != 0, j < compte) << "species " << k << " place " << j;
      ASSERT_EQ(s.Especies[t], e) << "species " << k << " place " << j;
      if (j < compte) {
        ASSERT_FLOAT_EQ(s.Radi[t], m.Radi(e));
      }
    }
    inici += blocs[k];
    vius += compte;
  }
  ASSERT_EQ(s.NumParticules, vius);
}

TEST(Amounts, MostParticlesReachableCountsEveryParticleBrokenUp) {
  const struct {
    Tipus tipus;
    std::array<int, 4> comptes;
    int assolibles;
  } casos[] = {
      {Tipus::AB, {30, 51, 0, 0}, 81},         {Tipus::A2B, {30, 51, 0, 0}, 111},  // A → 2 B
      {Tipus::A2B, {0, 81, 0, 0}, 81},         {Tipus::ABC, {10, 20, 51, 0}, 132}, // C → A + B
      {Tipus::ABC, {0, 0, 500, 0}, 1000},      {Tipus::AB2C, {10, 20, 51, 0}, 81}, // 2 C → A + B
      {Tipus::ABCD, {10, 20, 30, 21}, 81},     {Tipus::Cap, {5, 5, 5, 5}, 0},
      {Tipus::A2B, {0, 0, 7, 7}, 0},           // C and D are no species of a two-species type
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.tipus) << " " << c.comptes[0] << "," << c.comptes[1] << ","
                                    << c.comptes[2] << "," << c.comptes[3]);
    EXPECT_EQ(ParticulesAssolibles(c.tipus, c.comptes), c.assolibles);
  }
}

// The most particles reachable is what the limit is checked against, so no event may change it:
// a run of each type, its count boxes watched tick by tick.
TEST(Amounts, NoEventChangesTheMostParticlesReachable) {
  const struct {
    const char* codi;
    std::array<int, 4> percent;
  } casos[] = {{"A2B", {50, 50, 0, 0}}, {"N2O4", {100, 0, 0, 0}}, {"ABC", {0, 0, 100, 0}},
               {"PCl3Cl2", {40, 40, 20, 0}}, {"AB2C", {30, 30, 40, 0}}, {"ABCD", {25, 25, 25, 25}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codi);
    Experiment e;
    ASSERT_TRUE(e.Start(c.codi, c.percent));
    const MotorParticules& m = e.sim.Motor();
    const int assolibles = m.ParticulesAssolibles();
    const int canvis = m.ComptesCanviats();
    for (int k = 0; k < 400; ++k) {
      e.Tick();
      ASSERT_EQ(m.ParticulesAssolibles(), assolibles) << "tick " << k;
    }
    EXPECT_GT(m.ComptesCanviats(), canvis);   // events did happen
  }
}

// ABC from 81 C can reach 162 particles: 169 more C would let it reach 500, one more C past it.
TEST(Amounts, AnAdditionThatCouldTakeTheBoxPastTheLimitIsRefused) {
  Experiment e;
  ASSERT_TRUE(e.Start("ABC", {0, 0, 100, 0}));
  const MotorParticules& m = e.sim.Motor();
  ASSERT_EQ(m.ParticulesAssolibles(), 162);
  const int vives = m.ParticulesVives();
  EXPECT_FALSE(e.sim.PotAfegir(C, 170));
  EXPECT_EQ(e.sim.CanviQuantitat(C, 170), Simulation::Quantitat::PassaLimit);
  EXPECT_EQ(m.ParticulesVives(), vives);
  EXPECT_TRUE(e.sim.PotAfegir(A, 338));
  EXPECT_TRUE(e.sim.PotAfegir(C, 169));
  EXPECT_EQ(e.sim.CanviQuantitat(C, 169), Simulation::Quantitat::Fet);
  EXPECT_EQ(m.ParticulesAssolibles(), MotorParticules::kParticulesMaximes);
  // The "+10" items grey, and their tooltip says why.
  for (const Accio a : {Accio::PertAfegirA, Accio::PertAfegirC}) {
    const EstatAccio afegir = e.sim.Estat(a);
    EXPECT_FALSE(afegir.enabled);
    EXPECT_NE(afegir.ajuda.find("més de 500 partícules"), std::string::npos) << afegir.ajuda;
  }
  EXPECT_TRUE(e.sim.Estat(Accio::PertTreureC).enabled);
}

TEST(Amounts, AddingUpToTheLimitNeverDropsAParticle) {
  const struct {
    const char* codi;
    std::array<int, 4> percent;
  } casos[] = {{"AB", {50, 50, 0, 0}},   {"N2O4", {100, 0, 0, 0}}, {"PCl3Cl2", {40, 40, 20, 0}},
               {"H2I2", {50, 50, 0, 0}}, {"COH2O", {25, 25, 25, 25}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codi);
    Experiment e;
    if (std::string(c.codi) == "AB") {
      ASSERT_TRUE(e.sim.RunEnMarxa());   // the demonstration
    } else {
      ASSERT_TRUE(e.Start(c.codi, c.percent));
    }
    const MotorParticules& m = e.sim.Motor();
    const int especies = e.sim.EspeciesActuals();
    int torn = 0;
    // Species in turn, 37 at a time, until the box refuses; ticks between, every state checked.
    while (true) {
      const auto esp = static_cast<Especie>(torn++ % especies);
      const int abans = m.ParticulesVives();
      const int nombre = m.Nombre(esp);
      const bool pot = e.sim.PotAfegir(esp, 37);
      const Simulation::Quantitat r = e.sim.CanviQuantitat(esp, 37);
      if (r != Simulation::Quantitat::Fet) {
        EXPECT_FALSE(pot);
        EXPECT_EQ(r, Simulation::Quantitat::PassaLimit);
        EXPECT_EQ(m.ParticulesVives(), abans);
        EXPECT_GT(m.ParticulesAssolibles() + 37 * ParticulesDe(m.Regla().tipus, esp), MotorParticules::kParticulesMaximes);
        break;
      }
      EXPECT_TRUE(pot);
      EXPECT_EQ(m.Nombre(esp), nombre + 37);
      EXPECT_EQ(m.ParticulesVives(), abans + 37);
      ASSERT_NO_FATAL_FAILURE(EsperaCoherent(m));
      for (int k = 0; k < 20; ++k) {
        e.Tick();
        ASSERT_NO_FATAL_FAILURE(EsperaCoherent(m));
      }
    }
    EXPECT_LE(m.ParticulesAssolibles(), MotorParticules::kParticulesMaximes);

    // And back down: every species emptied, one removal beyond what is left refused.
    for (int k = 0; k < especies; ++k) {
      const auto esp = static_cast<Especie>(k);
      EXPECT_EQ(e.sim.CanviQuantitat(esp, -(m.Nombre(esp) + 1)), Simulation::Quantitat::NoNhiHa);
      EXPECT_EQ(e.sim.CanviQuantitat(esp, -m.Nombre(esp)), Simulation::Quantitat::Fet);
      ASSERT_NO_FATAL_FAILURE(EsperaCoherent(m));
    }
    EXPECT_EQ(m.ParticulesVives(), 0);
    e.Tick();
    ASSERT_NO_FATAL_FAILURE(EsperaCoherent(m));
    EXPECT_TRUE(e.sim.RunEnMarxa());   // an empty box can be filled again
    EXPECT_EQ(e.sim.CanviQuantitat(B, 5), Simulation::Quantitat::Fet);
    EXPECT_EQ(m.Nombre(B), 5);
  }
}

TEST(Amounts, NewParticlesTouchNoneAndOldOnesKeepPlaceVelocityAndMark) {
  Experiment e;
  ASSERT_TRUE(e.Start("PCl3Cl2", {50, 50, 0, 0}));
  e.Run(1);
  e.sim.CommutaMarcar();
  MotorParticules& m = e.sim.MotorPerProves();
  // Mark the first PCl3 where the picture shows it.
  const ParticulaDibuixada primer = ParticulesDibuixades(m).front();
  ASSERT_EQ(primer.slot, 0);
  e.sim.MarcaA(primer.Left + primer.Width / 2, primer.Top + primer.Height / 2);
  ASSERT_EQ(m.Store().Marcada[0], 1);
  const ParticleStore abans = m.Store();
  const int nA = m.Nombre(A), nB = m.Nombre(B);

  ASSERT_EQ(e.sim.CanviQuantitat(C, 30), Simulation::Quantitat::Fet);
  const ParticleStore& s = m.Store();
  EXPECT_EQ(m.Nombre(C), 30 + abans.NumC);
  // The A block starts at 0 in both layouts: its particles are where they were.
  for (int k = 0; k < nA; ++k) {
    const auto t = static_cast<std::size_t>(k);
    EXPECT_EQ(s.PosX[t], abans.PosX[t]);
    EXPECT_EQ(s.VelZ[t], abans.VelZ[t]);
  }
  EXPECT_EQ(s.Marcada[0], 1);
  // The B particles moved to their new block with their own values.
  for (int k = 0; k < nB; ++k) {
    const auto t0 = static_cast<std::size_t>(abans.BlocA + k), t = static_cast<std::size_t>(s.BlocA + k);
    EXPECT_EQ(s.PosY[t], abans.PosY[t0]);
    EXPECT_EQ(s.VelX[t], abans.VelX[t0]);
  }
  // The new C particles are inside the box, touch no other particle, and move.
  const int iniciC = s.BlocA + s.BlocB;
  const BoxGeometry& g = m.Caixa();
  for (int k = abans.NumC; k < m.Nombre(C); ++k) {
    const auto i = static_cast<std::size_t>(iniciC + k);
    const float r = s.Radi[i];
    EXPECT_TRUE(s.PosX[i] >= g.OrigenX + r && s.PosX[i] <= g.OrigenX + g.AmpleCaixa - r && s.PosY[i] >= g.OrigenY + r &&
                s.PosY[i] <= g.OrigenY + g.AltCaixa - r && s.PosZ[i] >= r && s.PosZ[i] <= g.FonsCaixa - r)
        << k;
    EXPECT_NE(s.VelX[i] * s.VelX[i] + s.VelY[i] * s.VelY[i] + s.VelZ[i] * s.VelZ[i], 0.0f);
    for (std::size_t j = 0; j < static_cast<std::size_t>(s.NumSlots); ++j) {
      if (j == i || !s.Existeix[j]) continue;
      const double dx = s.PosX[i] - s.PosX[j], dy = s.PosY[i] - s.PosY[j], dz = s.PosZ[i] - s.PosZ[j];
      EXPECT_GT(std::sqrt(dx * dx + dy * dy + dz * dz), s.Radi[i] + s.Radi[j]) << k << " and slot " << j;
    }
  }
  // A note, and a mark in the record at the run time it happened.
  EXPECT_NE(e.sim.TextDades().find("\t\t+30 PCl5\r\n"), std::string::npos) << e.sim.TextDades();
  ASSERT_EQ(e.sim.Registre().Marques().size(), 1u);
  EXPECT_EQ(e.sim.Registre().Marques()[0].especie, C);
  EXPECT_EQ(e.sim.Registre().Marques()[0].n, 30);
  EXPECT_NEAR(e.sim.Registre().Marques()[0].t, 1.0, 1e-6);

  // Removing: chosen at random, the rest stay whole; the mark may go with its particle only.
  ASSERT_EQ(e.sim.CanviQuantitat(A, -10), Simulation::Quantitat::Fet);
  EXPECT_EQ(m.Nombre(A), nA - 10);
  EXPECT_NE(e.sim.TextDades().find("\t\t-10 PCl3\r\n"), std::string::npos);
  EsperaCoherent(m);
}

TEST(Amounts, OnlyDuringARunAndForTheReactionsSpecies) {
  Experiment e;
  ASSERT_TRUE(e.Start("N2O4", {100, 0, 0, 0}));
  EXPECT_EQ(e.sim.CanviQuantitat(C, 10), Simulation::Quantitat::NoEsDeLaReaccio);
  EXPECT_FALSE(e.sim.PotAfegir(C, 1));
  EXPECT_EQ(e.sim.Etiqueta(B), "NO2");
  // A reaction chosen without a composition: no run, nothing to disturb.
  e.sim.TornaAlInici();
  e.sim.SeleccionaReaccio("H2I2");
  ASSERT_FALSE(e.sim.RunEnMarxa());
  const std::string taula = e.sim.TextDades();
  EXPECT_EQ(e.sim.CanviQuantitat(A, 10), Simulation::Quantitat::NoEsDeLaReaccio);
  EXPECT_FALSE(e.sim.PotAfegir(A, 10));
  e.sim.CanviVolum(0.5);
  EXPECT_EQ(e.sim.Volum(), 1);
  EXPECT_EQ(e.sim.TextDades(), taula);
}

}  // namespace
}  // namespace sarvel
