// The particles as the box picture shows them: each live particle once, in slot order, at the
// oblique projection of its place in the present box, in its species' colour, with the mark's
// border; and which particles a click picks.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "experiment.h"
#include "sarvel/engine/particle_pick.h"
#include "sarvel/engine/projection.h"
#include "sarvel/visuals/particle_view.h"

namespace sarvel {
namespace {

struct Cas {
  const char* codi;
  std::array<int, 4> percent;
  double volum;   // relative volume set before the frame
};

void PrintTo(const Cas& c, std::ostream* os) { *os << c.codi << " V=" << c.volum; }

const Cas kCasos[] = {
    {"A2B", {50, 50, 0, 0}, 1},      {"N2O4", {100, 0, 0, 0}, 0.5},  {"PCl3Cl2", {40, 40, 20, 0}, 1},
    {"AB2C", {30, 30, 40, 0}, 2},    {"COH2O", {25, 25, 25, 25}, 1}, {"ABCD", {40, 20, 20, 20}, 4},
};

class Dibuix : public testing::TestWithParam<Cas> {};

TEST_P(Dibuix, EveryLiveParticleOnceAtItsProjection) {
  Experiment e;
  ASSERT_TRUE(e.Start(GetParam().codi, GetParam().percent));
  e.sim.MotorPerProves().FixaConstant(1e9);   // forward events, so that blocks fill and empty
  e.Run(2);
  if (GetParam().volum != 1) e.sim.CanviVolum(GetParam().volum);
  const MotorParticules& m = e.sim.Motor();
  const ParticleStore& s = m.Store();
  const std::vector<ParticulaDibuixada> dibuix = ParticulesDibuixades(m);
  std::vector<int> vius;
  for (int i = 0; i < s.Capacity(); ++i) {
    if (m.Viu(i)) vius.push_back(i);
  }
  ASSERT_EQ(static_cast<int>(vius.size()), m.ParticulesVives());
  ASSERT_EQ(dibuix.size(), vius.size());
  const BoxGeometry& g = m.Caixa();
  for (std::size_t k = 0; k < dibuix.size(); ++k) {
    const ParticulaDibuixada& p = dibuix[k];
    ASSERT_EQ(p.slot, vius[k]);
    const auto t = static_cast<std::size_t>(p.slot);
    const float r = s.Radi[t];
    // The corner by the projection's formula: on the front face DespFonsY lower, on the back
    // face DespFonsX to the right.
    const double f = s.PosZ[t] / (double(g.FonsCaixa) - r);
    EXPECT_NEAR(p.Left, s.PosX[t] - r + f * g.DespFonsX, 0.05) << p.slot;
    EXPECT_NEAR(p.Top, s.PosY[t] - r + g.DespFonsY - f * g.DespFonsY, 0.05) << p.slot;
    EXPECT_EQ(p.Width, 2 * r);
    EXPECT_EQ(p.Height, 2 * r);
    EXPECT_EQ(p.BackColor, kColorEspecie[s.Especies[t]]);
    EXPECT_EQ(p.BorderColor, ColBlauVora);
    EXPECT_EQ(p.BorderWidth, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Grups, Dibuix, testing::ValuesIn(kCasos));

// A particle just made beside one at a wall can lie past the wall until its first move; it is
// drawn where that move puts it, inside the box.
TEST(DibuixParets, AParticlePastAWallIsDrawnAtTheWall) {
  Experiment e;
  ASSERT_TRUE(e.Start("A2B", {50, 50, 0, 0}));
  const MotorParticules& m = e.sim.Motor();
  const BoxGeometry& g = m.Caixa();
  ParticleStore& s = St(e.sim);
  const auto t = static_cast<std::size_t>(ParticulesDibuixades(m).front().slot);
  const float r = s.Radi[t];
  s.PosX[t] = g.OrigenX + g.AmpleCaixa + r;   // a radius past the right wall
  s.PosY[t] = g.OrigenY - r;                  // and past the top
  s.PosZ[t] = g.FonsCaixa + r;                // and the back
  const ParticulaDibuixada p = ParticulesDibuixades(m).front();
  const ScreenPoint alWall = Projector(g)(g.OrigenX + g.AmpleCaixa - r, g.OrigenY + r, g.FonsCaixa - r, r);
  EXPECT_EQ(p.Left, alWall.Left);
  EXPECT_EQ(p.Top, alWall.Top);
}

// The four-species reactions colour each side by what its particles are: CO blue and CO2 sky blue
// on the A side, H2O pink and H2 orange on the B side.
TEST(DibuixQuatre, EachSideColouredBySpecies) {
  Experiment e;
  ASSERT_TRUE(e.Start("COH2O", {40, 20, 20, 20}));
  const std::vector<ParticulaDibuixada> dibuix = ParticulesDibuixades(e.sim.Motor());
  ASSERT_EQ(static_cast<int>(dibuix.size()), e.sim.Motor().ParticulesVives());
  const ParticleStore& s = e.sim.Motor().Store();
  const int costatA = s.NumA + s.NumC;
  for (const ParticulaDibuixada& p : dibuix) {
    const bool reactiu = p.slot < costatA ? p.slot < s.NumA : p.slot < costatA + s.NumB;
    const Rgb esperat = p.slot < costatA ? (reactiu ? Rgb{0, 60, 255} : Rgb{0, 190, 255})
                                          : (reactiu ? Rgb{255, 130, 255} : Rgb{255, 100, 0});
    EXPECT_EQ(p.BackColor, esperat) << p.slot;
  }
}

// A marked particle has the green border, twice the diameter factor wide.
TEST(DibuixMarca, GreenBorderAsWideAsTwiceTheDiameterFactor) {
  for (const bool diam15 : {false, true}) {
    Experiment e;
    ASSERT_TRUE(e.Start("ABC", {"50", "50"}, 81, diam15));
    e.sim.MotorPerProves().CanviaMarca(2);
    const std::vector<ParticulaDibuixada> dibuix = ParticulesDibuixades(e.sim.Motor());
    EXPECT_EQ(dibuix[2].BorderColor, (Rgb{0, 255, 0}));
    EXPECT_EQ(dibuix[2].BorderWidth, diam15 ? 3 : 2);
    EXPECT_EQ(dibuix[1].BorderColor, ColBlauVora);
    e.sim.MotorPerProves().CanviaMarca(2);
    EXPECT_EQ(ParticulesDibuixades(e.sim.Motor())[2].BorderWidth, 1);
  }
}

// A click picks, in each block, the lowest slot whose square holds the point; none elsewhere.
TEST(Clic, PicksTheFirstParticleOfEachBlockUnderThePoint) {
  Experiment e;
  ASSERT_TRUE(e.Start("PCl3Cl2", {40, 40, 20, 0}));
  ParticleStore& s = St(e.sim);
  const BoxGeometry& g = e.sim.Motor().Caixa();
  // Every particle far back in a corner, then slots 3 and 5 of A, 0 of B and 1 of C at one point.
  for (int i = 0; i < s.Capacity(); ++i) {
    const auto t = static_cast<std::size_t>(i);
    s.PosX[t] = g.OrigenX + s.Radi[t], s.PosY[t] = g.OrigenY + s.Radi[t], s.PosZ[t] = g.FonsCaixa - s.Radi[t];
  }
  const int c0 = s.BlocA + s.BlocB;
  const std::vector<int> junts = {3, 5, s.BlocA, c0 + 1};
  for (const int i : junts) {
    const auto t = static_cast<std::size_t>(i);
    s.PosX[t] = 4000, s.PosY[t] = 3000, s.PosZ[t] = 0;
  }
  const ScreenPoint p = Projeccio(g, 4000, 3000, 0, s.Radi[3]);
  const float r = s.Radi[3];
  EXPECT_EQ(ParticulesTocades(e.sim.Motor(), p.Left + r, p.Top + r), (std::vector<int>{3, s.BlocA, c0 + 1}));
  EXPECT_TRUE(ParticulesTocades(e.sim.Motor(), p.Left + 4 * r, p.Top + r).empty());
}

}  // namespace
}  // namespace sarvel
