// The collision check and the reaction events: contact, the reaction quotient and the decision,
// which candidates each slot examines, what every event creates and removes, how the blocks keep
// their live particles in their first places, the in-place changes of the four-species reactions
// and the count boxes.
//
// Every fixture populates a run, parks every slot on its own point of a coarse grid (nothing
// touches) and then moves the few particles it needs so that exactly the wanted pairs touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "experiment.h"
#include "sarvel/session/simulation.h"

namespace {

using sarvel::A;
using sarvel::B;
using sarvel::C;
using sarvel::D;
using sarvel::Especie;

std::size_t T(int i) { return static_cast<std::size_t>(i); }

// A main window that has loaded, with a fixed clock and random source.
struct Finestra : sarvel::Experiment {
  using Experiment::Experiment;

  // Chooses a reaction and validates a composition (percentages of A, B, C, D; 0 = empty box).
  void Start(std::string_view code, std::array<int, 4> percent) {
    ASSERT_TRUE(Experiment::Start(std::string(code), percent)) << code;
  }

  sarvel::ParticleStore& s() { return St(sim); }

  int Slots() const {
    return sim.GrupActual() == sarvel::Grup::Quatre ? St(sim).NumParticules : St(sim).NumSlots;
  }

  // Every slot on its own grid point, at least 900 twips from any other.
  void Park() {
    const int n = Slots();
    int side = 1;
    while (side * side * side < n) ++side;
    const sarvel::BoxGeometry& g = sim.Motor().Caixa();
    const float step = 1000;
    for (int i = 0; i < n; ++i) {
      s().PosX[T(i)] = g.OrigenX + 400 + step * static_cast<float>(i % side);
      s().PosY[T(i)] = g.OrigenY + 400 + step * static_cast<float>((i / side) % side);
      s().PosZ[T(i)] = 400 + step * static_cast<float>(i / (side * side));
    }
    // An empty slot keeps a velocity no draw can give, so that a created particle that failed to
    // get a fresh one shows.
    if (sim.GrupActual() != sarvel::Grup::Quatre) {
      for (int i = 0; i < n; ++i) {
        if (!s().Existeix[T(i)]) s().VelX[T(i)] = 1, s().VelY[T(i)] = 2, s().VelZ[T(i)] = 3;
      }
    }
  }

  // Moves slot j so that its centre is `fraction` of the contact distance from slot i's.
  void Touch(int i, int j, float fraction = 0.7f) {
    const float d = (s().Radi[T(i)] + s().Radi[T(j)]) * fraction;
    // A direction with all three components, length 1: (0.6, 0.64, -0.48).
    s().PosX[T(j)] = s().PosX[T(i)] + 0.6f * d;
    s().PosY[T(j)] = s().PosY[T(i)] + 0.64f * d;
    s().PosZ[T(j)] = s().PosZ[T(i)] - 0.48f * d;
  }

  int Slot(Especie e, int place) const;
  int Count(Especie e) const;
  int Inici(Especie e) const;
  // Marks the last live particle of every block, as the marking tool does.
  void MarkLastOfEachBlock() {
    const int species = sim.GrupActual() == sarvel::Grup::Dues ? 2 : 3;
    for (int e = 0; e < species; ++e) {
      const Especie x = static_cast<Especie>(e);
      if (Count(x) > 0) sim.MotorPerProves().CanviaMarca(Slot(x, -1));
    }
  }
};

// ---- Slot layout of the two- and three-species reactions, read from a simulation ----

int Inici(const sarvel::Simulation& sim, Especie e) {
  switch (e) {
    case A: return 0;
    case B: return St(sim).BlocA;
    default: return St(sim).BlocA + St(sim).BlocB;
  }
}
int Count(const sarvel::Simulation& sim, Especie e) {
  const auto& st = St(sim);
  return e == A ? st.NumA : e == B ? st.NumB : e == C ? st.NumC : st.NumD;
}
int Bloc(const sarvel::Simulation& sim, Especie e) {
  const auto& st = St(sim);
  return e == A ? st.BlocA : e == B ? st.BlocB : st.BlocC;
}
// Slot of a place in a block; a negative place counts from the last live one (-1 = last).
int Slot(const sarvel::Simulation& sim, Especie e, int place) {
  return Inici(sim, e) + (place < 0 ? Count(sim, e) + place : place);
}

int Finestra::Slot(Especie e, int place) const { return ::Slot(sim, e, place); }
int Finestra::Count(Especie e) const { return ::Count(sim, e); }
int Finestra::Inici(Especie e) const { return ::Inici(sim, e); }

bool Changed(const sarvel::Simulation& before, const sarvel::Simulation& after) {
  const auto& a = St(before);
  const auto& b = St(after);
  return a.NumA != b.NumA || a.NumB != b.NumB || a.NumC != b.NumC || a.NumD != b.NumD;
}

// The speed of a created particle is a table value times RadiRef / 116.
void ExpectFreshSpeed(const sarvel::Simulation& sim, int t) {
  const auto& s = St(sim);
  const double v = std::sqrt(double(s.VelX[T(t)]) * s.VelX[T(t)] + double(s.VelY[T(t)]) * s.VelY[T(t)] +
                             double(s.VelZ[T(t)]) * s.VelZ[T(t)]);
  double value = v / (sim.RadiRef() / 116.0);
  if (std::fabs(value / 10 - std::round(value / 10)) > 1e-3) value /= std::sqrt(2.0);  // DirC forced to 1
  const double nearest = std::round(value / 10) * 10;
  EXPECT_NEAR(value, nearest, 1e-3 * nearest) << "slot " << t;
  EXPECT_GE(nearest, 10) << "slot " << t;
  EXPECT_LE(nearest, 100) << "slot " << t;
}

void ExpectSameParticle(const sarvel::ParticleStore& now, int slot, const sarvel::ParticleStore& then, int from) {
  const auto a = T(slot), b = T(from);
  EXPECT_EQ(now.PosX[a], then.PosX[b]) << "slot " << slot << " from " << from;
  EXPECT_EQ(now.PosY[a], then.PosY[b]) << "slot " << slot << " from " << from;
  EXPECT_EQ(now.PosZ[a], then.PosZ[b]) << "slot " << slot << " from " << from;
  EXPECT_EQ(now.VelX[a], then.VelX[b]) << "slot " << slot << " from " << from;
  EXPECT_EQ(now.VelY[a], then.VelY[b]) << "slot " << slot << " from " << from;
  EXPECT_EQ(now.VelZ[a], then.VelZ[b]) << "slot " << slot << " from " << from;
  EXPECT_EQ(now.Radi[a], then.Radi[b]) << "slot " << slot << " from " << from;
  EXPECT_EQ(now.Especies[a], then.Especies[b]) << "slot " << slot << " from " << from;
  EXPECT_EQ(now.Marcada[a], then.Marcada[b]) << "slot " << slot << " from " << from;
}

// ---- Events of the two- and three-species reactions ----

// A particle created by an event: from one source slot (plus an offset on x, y and z), or at the
// midpoint of two.
struct Creation {
  Especie e;
  int source;
  int source2 = -1;
  float offset = 0;
};

struct Event {
  std::vector<Creation> creations;                 // in order
  std::vector<std::pair<Especie, int>> removals;   // slots, in order
};

// The events of the reaction table.
Event EventFor(const sarvel::Simulation& sim, bool forward, int i, int j) {
  const float offB = 2 * sim.RadiDe(B), offC = 2 * sim.RadiDe(C);
  switch (sim.TipusActual()) {
    case sarvel::Tipus::AB:
      if (forward) return {{{B, i}}, {{A, i}}};
      return {{{A, i}}, {{B, i}}};
    case sarvel::Tipus::A2B:
      if (forward) return {{{B, i}, {B, i, -1, offB}, {B, j}, {B, j, -1, offB}}, {{A, j}, {A, i}}};
      return {{{A, i, j}}, {{B, j}, {B, i}}};
    case sarvel::Tipus::ABC:
      if (forward) return {{{C, i, j}}, {{A, i}, {B, j}}};
      return {{{A, i}, {B, i, -1, offB}, {A, j}, {B, j, -1, offB}}, {{C, j}, {C, i}}};
    case sarvel::Tipus::AB2C:
      if (forward) return {{{C, i}, {C, j, -1, offC}}, {{A, i}, {B, j}}};
      return {{{A, i}, {B, j, -1, offB}}, {{C, j}, {C, i}}};
    default: break;
  }
  return {};
}

// Checks one block after an event against the rules: created particles in the next free places,
// removed ones replaced by the block's last live particle, everything else as it was.
void ExpectBlock(const sarvel::Simulation& before, const sarvel::Simulation& after, Especie e, const Event& ev) {
  SCOPED_TRACE(testing::Message() << "block " << "ABC"[e]);
  const int inici = Inici(before, e), bloc = Bloc(before, e), n0 = Count(before, e);
  const auto& s0 = St(before);
  const auto& s1 = St(after);

  // Which particle each live place holds after the removals.
  std::vector<int> ids(T(n0));
  std::iota(ids.begin(), ids.end(), 0);
  int last = n0 - 1;
  for (const auto& [x, slot] : ev.removals) {
    if (x != e) continue;
    ids[T(slot - inici)] = ids[T(last)];
    --last;
  }
  const int survivors = last + 1;

  int created = 0;
  for (const Creation& c : ev.creations) {
    if (c.e != e) continue;
    const int k = n0 + created++;
    const int t = inici + k;
    SCOPED_TRACE(testing::Message() << "created at place " << k);
    ASSERT_LT(k, bloc);
    EXPECT_EQ(s1.Existeix[T(t)], 1);
    EXPECT_EQ(s1.Radi[T(t)], after.RadiDe(e));
    EXPECT_EQ(s1.Especies[T(t)], e);
    EXPECT_EQ(s1.Marcada[T(t)], 0);
    if (c.source2 < 0) {
      EXPECT_EQ(s1.PosX[T(t)], s0.PosX[T(c.source)] + c.offset);
      EXPECT_EQ(s1.PosY[T(t)], s0.PosY[T(c.source)] + c.offset);
      EXPECT_EQ(s1.PosZ[T(t)], s0.PosZ[T(c.source)] + c.offset);
    } else {
      EXPECT_FLOAT_EQ(s1.PosX[T(t)], (s0.PosX[T(c.source)] + s0.PosX[T(c.source2)]) / 2);
      EXPECT_FLOAT_EQ(s1.PosY[T(t)], (s0.PosY[T(c.source)] + s0.PosY[T(c.source2)]) / 2);
      EXPECT_FLOAT_EQ(s1.PosZ[T(t)], (s0.PosZ[T(c.source)] + s0.PosZ[T(c.source2)]) / 2);
    }
    ExpectFreshSpeed(after, t);
  }
  EXPECT_EQ(Count(after, e), survivors + created);

  for (int k = 0; k < bloc; ++k) {
    const int t = inici + k;
    if (k < survivors) {
      const int id = ids[T(k)];
      EXPECT_EQ(s1.Existeix[T(t)], 1) << "place " << k;
      ExpectSameParticle(s1, t, s0, inici + id);
    } else if (k < n0) {
      EXPECT_EQ(s1.Existeix[T(t)], 0) << "place " << k;
      EXPECT_EQ(s1.Marcada[T(t)], 0) << "place " << k;
    } else if (k >= n0 + created) {
      EXPECT_EQ(s1.Existeix[T(t)], 0) << "place " << k;
      ExpectSameParticle(s1, t, s0, t);
    }
  }
}

struct EventCase {
  const char* name;
  const char* code;
  std::array<int, 4> percent;
  bool forward;
  Especie ei;
  int pi;  // place of slot i (negative: from the last live one)
  Especie ej;
  int pj;
  std::array<int, 4> counts;  // after
  int numParticules;          // after
  std::array<const char*, 4> boxes;  // txt0 .. txt3 after; nullptr: as before
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

// Counts at the start, from 81 particles: 50/50 -> 40 + 40; 40/40/20 -> 32 + 32 + 16.
const EventCase kEvents[] = {
    // AB: A(i) becomes B (the partner stays), B(i) becomes A. No count box is written.
    {"AB forward", "AB", {}, true, A, 3, A, 10, {39, 41, 0, 0}, 80, {}},
    {"AB forward, i next to last", "AB", {}, true, A, -2, A, -1, {39, 41, 0, 0}, 80, {}},
    {"AB backward", "AB", {}, false, B, 5, B, 12, {41, 39, 0, 0}, 80, {}},
    {"AB backward, last two", "AB", {}, false, B, -2, B, -1, {41, 39, 0, 0}, 80, {}},
    // A2B: 2 A -> 4 B; 2 B -> A at their midpoint.
    {"A2B forward", "A2B", {50, 50, 0, 0}, true, A, 2, A, 5, {38, 44, 0, 0}, 82,
     {"Partícules totals:  82", "      A:  38", "      B:  44", nullptr}},
    {"A2B forward, last two A", "A2B", {50, 50, 0, 0}, true, A, -2, A, -1, {38, 44, 0, 0}, 82,
     {"Partícules totals:  82", "      A:  38", "      B:  44", nullptr}},
    {"A2B forward, partner last", "A2B", {50, 50, 0, 0}, true, A, 2, A, -1, {38, 44, 0, 0}, 82,
     {"Partícules totals:  82", "      A:  38", "      B:  44", nullptr}},
    {"A2B forward, first two", "A2B", {50, 50, 0, 0}, true, A, 0, A, 1, {38, 44, 0, 0}, 82,
     {"Partícules totals:  82", "      A:  38", "      B:  44", nullptr}},
    {"A2B backward", "A2B", {50, 50, 0, 0}, false, B, 3, B, 7, {41, 38, 0, 0}, 79,
     {"Partícules totals:  79", "      A:  41", "      B:  38", nullptr}},
    {"A2B backward, last two", "A2B", {50, 50, 0, 0}, false, B, -2, B, -1, {41, 38, 0, 0}, 79,
     {"Partícules totals:  79", "      A:  41", "      B:  38", nullptr}},
    {"N2O4 forward", "N2O4", {50, 50, 0, 0}, true, A, 2, A, 5, {38, 44, 0, 0}, 82,
     {"Partícules totals:  82", "      N2O4:  38", "      NO2:  44", nullptr}},
    {"N2O4 backward", "N2O4", {50, 50, 0, 0}, false, B, 3, B, 7, {41, 38, 0, 0}, 79,
     {"Partícules totals:  79", "      N2O4:  41", "      NO2:  38", nullptr}},
    // ABC: A + B -> C at their midpoint; 2 C -> 2 A + 2 B.
    {"ABC forward", "ABC", {40, 40, 20, 0}, true, A, 4, B, 9, {31, 31, 17, 0}, 79,
     {"Partícules totals:  79", "      A:  31", "      B:  31", "      C:  17"}},
    {"ABC forward, last A and last B", "ABC", {40, 40, 20, 0}, true, A, -1, B, -1, {31, 31, 17, 0}, 79,
     {"Partícules totals:  79", "      A:  31", "      B:  31", "      C:  17"}},
    {"ABC backward", "ABC", {40, 40, 20, 0}, false, C, 1, C, 6, {34, 34, 14, 0}, 82,
     {"Partícules totals:  82", "      A:  34", "      B:  34", "      C:  14"}},
    {"ABC backward, last two", "ABC", {40, 40, 20, 0}, false, C, -2, C, -1, {34, 34, 14, 0}, 82,
     {"Partícules totals:  82", "      A:  34", "      B:  34", "      C:  14"}},
    {"PCl3Cl2 forward", "PCl3Cl2", {40, 40, 20, 0}, true, A, 4, B, 9, {31, 31, 17, 0}, 79,
     {"Partícules totals:  79", "      PCl3:  31", "      Cl2:  31", "      PCl5:  17"}},
    {"PCl3Cl2 backward", "PCl3Cl2", {40, 40, 20, 0}, false, C, 1, C, 6, {34, 34, 14, 0}, 82,
     {"Partícules totals:  82", "      PCl3:  34", "      Cl2:  34", "      PCl5:  14"}},
    // AB2C: A + B -> 2 C; 2 C -> A + B. The total does not change.
    {"AB2C forward", "AB2C", {40, 40, 20, 0}, true, A, 4, B, 9, {31, 31, 18, 0}, 80,
     {"Partícules totals:  80", "      A:  31", "      B:  31", "      C:  18"}},
    {"AB2C backward", "AB2C", {40, 40, 20, 0}, false, C, 1, C, 6, {33, 33, 14, 0}, 80,
     {"Partícules totals:  80", "      A:  33", "      B:  33", "      C:  14"}},
    {"AB2C backward, last two", "AB2C", {40, 40, 20, 0}, false, C, -2, C, -1, {33, 33, 14, 0}, 80,
     {"Partícules totals:  80", "      A:  33", "      B:  33", "      C:  14"}},
    {"H2I2 forward", "H2I2", {40, 40, 20, 0}, true, A, 4, B, 9, {31, 31, 18, 0}, 80,
     {"Partícules totals:  80", "      H2:  31", "      I2:  31", "      HI:  18"}},
    {"H2I2 backward", "H2I2", {40, 40, 20, 0}, false, C, 1, C, 6, {33, 33, 14, 0}, 80,
     {"Partícules totals:  80", "      H2:  33", "      I2:  33", "      HI:  14"}},
};

class EventTest : public testing::TestWithParam<EventCase> {};

TEST_P(EventTest, CreatesRemovesAndKeepsPlaces) {
  const EventCase& c = GetParam();
  Finestra f;
  if (std::string_view(c.code) != "AB") f.Start(c.code, c.percent);
  // Forward only, or backward only.
  f.sim.MotorPerProves().FixaConstant(c.forward ? 1e9f : 0.0f);
  f.Park();
  f.MarkLastOfEachBlock();
  const int i = f.Slot(c.ei, c.pi), j = f.Slot(c.ej, c.pj);
  ASSERT_LT(i, j);
  f.Touch(i, j);
  const sarvel::Simulation snapshot = f.sim;

  f.sim.ComprovaXoc(i);

  const auto& s = f.s();
  EXPECT_EQ((std::array<int, 4>{s.NumA, s.NumB, s.NumC, s.NumD}), c.counts);
  EXPECT_EQ(s.NumParticules, c.numParticules);
  const Event ev = EventFor(snapshot, c.forward, i, j);
  ExpectBlock(snapshot, f.sim, A, ev);
  ExpectBlock(snapshot, f.sim, B, ev);
  if (f.sim.GrupActual() == sarvel::Grup::Tres) ExpectBlock(snapshot, f.sim, C, ev);
  for (int k = 0; k < 4; ++k) {
    if (c.boxes[T(k)] == nullptr) {
      EXPECT_EQ(f.sim.EstatPantalla().comptes[T(k)], snapshot.EstatPantalla().comptes[T(k)]) << "txt" << k;
    } else {
      EXPECT_EQ(f.sim.EstatPantalla().comptes[T(k)], c.boxes[T(k)]) << "txt" << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, EventTest, testing::ValuesIn(kEvents), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

// ---- Contact ----

struct ContactCase {
  float dx, dy, dz;
  bool contact;
};

// Centres exactly the sum of the radii apart touch; the same centre does not.
TEST(ContactTest, SumOfRadiiTouchesSameCentreDoesNot) {
  const ContactCase cases[] = {
      {280, 0, 0, true},   {0, -280, 0, true},  {168, 224, 0, true}, {0, 168, -224, true},
      {279, 0, 0, true},   {0.5f, 0, 0, true},  {0, 0, 0, false},    {280.25f, 0, 0, false},
      {0, 0, 281, false},  {170, 224, 0, false},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy << ", " << c.dz);
    Finestra f;  // the demonstration: every radius 140, Q = K = 1
    f.Park();
    f.s().PosX[1] = f.s().PosX[0] + c.dx;
    f.s().PosY[1] = f.s().PosY[0] + c.dy;
    f.s().PosZ[1] = f.s().PosZ[0] + c.dz;
    const sarvel::Simulation before = f.sim;
    f.sim.ComprovaXoc(0);
    EXPECT_EQ(Changed(before, f.sim), c.contact);
  }
}

// Different radii: the contact distance is the sum of the two radii of the pair.
TEST(ContactTest, DifferentRadii) {
  for (const float fraction : {1.0f, 1.0001f}) {
    SCOPED_TRACE(fraction);
    Finestra g;
    g.Start("PCl3Cl2", {40, 40, 20, 0});
    g.sim.MotorPerProves().FixaConstant(1e9f);
    g.Park();
    const int i = 0, j = g.s().BlocA;
    const float sum = g.s().Radi[T(i)] + g.s().Radi[T(j)];
    ASSERT_FLOAT_EQ(sum, 210 + 138.6f);
    g.s().PosX[T(i)] = 0, g.s().PosY[T(i)] = 0, g.s().PosZ[T(i)] = 0;
    g.s().PosX[T(j)] = sum * fraction, g.s().PosY[T(j)] = 0, g.s().PosZ[T(j)] = 0;
    const sarvel::Simulation before = g.sim;
    g.sim.ComprovaXoc(i);
    EXPECT_EQ(Changed(before, g.sim), fraction == 1.0f);
  }
}

// ---- Quotient and decision ----

struct DecisionCase {
  const char* code;
  std::array<int, 4> percent;
  float q;  // from the counts, worked by hand
  Especie fi;
  int fpi;
  Especie fj;
  int fpj;  // a forward pair
  Especie bi;
  int bpi;
  Especie bj;
  int bpj;  // a backward pair
};

// Forward when Q <= K, backward when Q >= K; both when they are equal.
TEST(DecisionTest, ForwardBelowBackwardAboveBothAtEquality) {
  const DecisionCase cases[] = {
      {"AB", {}, 1.0f, A, 0, A, 1, B, 0, B, 1},                          // 40 / 40
      {"A2B", {50, 50, 0, 0}, 40.0f, A, 0, A, 1, B, 0, B, 1},            // 40^2 / 40
      {"ABC", {40, 40, 20, 0}, 0.015625f, A, 0, B, 0, C, 0, C, 1},       // 16 / (32 * 32)
      {"AB2C", {40, 40, 20, 0}, 0.25f, A, 0, B, 0, C, 0, C, 1},          // 16^2 / (32 * 32)
      {"H2Cl2", {40, 40, 20, 0}, 0.25f, A, 0, B, 0, C, 0, C, 1},
      {"ABCD", {25, 25, 25, 25}, 1.0f, A, 0, B, 0, C, 0, D, 0},          // 20 * 20 / (20 * 20)
      {"CONO2", {40, 20, 20, 20}, 0.5f, A, 0, B, 0, C, 0, D, 0},         // 16 * 16 / (32 * 16)
  };
  for (const DecisionCase& c : cases) {
    for (const float factor : {0.999f, 1.0f, 1.001f}) {
      for (const bool forward : {true, false}) {
        SCOPED_TRACE(testing::Message() << c.code << " K = Q * " << factor << (forward ? " forward" : " backward"));
        Finestra f;
        if (std::string_view(c.code) != "AB") f.Start(c.code, c.percent);
        ASSERT_EQ(f.sim.Quocient(), c.q);
        f.sim.MotorPerProves().FixaConstant(c.q * factor);
        f.Park();
        int i, j;
        if (f.sim.GrupActual() == sarvel::Grup::Quatre) {
          // Four species: A and C on the AtomA side, B and D on the AtomB side.
          const auto& s = f.s();
          auto slot = [&](Especie e, int k) {
            switch (e) {
              case A: return k;
              case C: return s.NumA + k;
              case B: return s.NumA + s.NumC + k;
              default: return s.NumA + s.NumC + s.NumB + k;
            }
          };
          i = forward ? slot(c.fi, c.fpi) : slot(c.bi, c.bpi);
          j = forward ? slot(c.fj, c.fpj) : slot(c.bj, c.bpj);
        } else {
          i = forward ? f.Slot(c.fi, c.fpi) : f.Slot(c.bi, c.bpi);
          j = forward ? f.Slot(c.fj, c.fpj) : f.Slot(c.bj, c.bpj);
        }
        f.Touch(i, j);
        const sarvel::Simulation before = f.sim;
        f.sim.ComprovaXoc(i);
        const bool allowed = forward ? c.q <= f.sim.Motor().Regla().ConstantK : c.q >= f.sim.Motor().Regla().ConstantK;
        EXPECT_EQ(Changed(before, f.sim), allowed);
      }
    }
  }
}

struct ZeroCase {
  const char* code;
  std::array<int, 4> percent;
  Especie e1, e2;   // a backward pair
  double qMitja;    // the quotient where the absent species would have half a particle
};

// A zero denominator: the quotient shown as a number is 10000, but the rule takes it as infinite,
// so the backward reaction, the only one that can make the missing species, goes on whatever the
// constant (a constant above 10000 used to stop such a box for good) while the mass action gives
// the missing species half a particle or more: while the quotient where it would have half a
// particle, the others moved with it by the equation, is at or above K. Below that the particle
// would not stay, and the box stays as it is (160 NO2 at a constant of 10⁸). Here: A2B
// 80² / 0,5; ABC 39,5 / (40,5 · 0,5); AB2C 39² / (0,5 · 40,5); ABCD 39,5² / 0,5².
TEST(DecisionTest, AZeroDenominatorLetsTheBackwardReactionGoOnWhileHalfAParticleIsAtOrAboveK) {
  const ZeroCase cases[] = {
      {"A2B", {0, 100, 0, 0}, B, B, 12800},   // no A
      {"N2O4", {0, 100, 0, 0}, B, B, 12800},
      {"ABC", {50, 0, 50, 0}, C, C, 39.5 / 20.25},   // no B: 2 C -> 2 A + 2 B, the total grows by 2
      {"AB2C", {0, 50, 50, 0}, C, C, 1521 / 20.25},  // no A
      {"ABCD", {0, 0, 50, 50}, C, D, 6241},          // no A, no B
  };
  for (const ZeroCase& c : cases) {
    for (const double k : {0.1, 0.4, 1.0, 10.0, 100.0, 10000.0, 1e30}) {
      SCOPED_TRACE(testing::Message() << c.code << " K = " << k);
      Finestra f;
      f.Start(c.code, c.percent);
      EXPECT_EQ(f.sim.Quocient(), 10000.0f);
      f.sim.MotorPerProves().FixaConstant(k);
      f.Park();
      const auto& s = f.s();
      int i, j;
      if (f.sim.GrupActual() == sarvel::Grup::Quatre) {
        i = s.NumA;                            // first C
        j = s.NumA + s.NumC + s.NumB;          // first D
      } else {
        i = f.Slot(c.e1, 0);
        j = f.Slot(c.e2, 1);
      }
      f.Touch(i, j);
      const int total = s.NumParticules;
      const sarvel::Simulation before = f.sim;
      f.sim.ComprovaXoc(i);
      const bool continua = k <= c.qMitja;
      EXPECT_EQ(Changed(before, f.sim), continua);
      if (continua && std::string_view(c.code) == "ABC") {
        EXPECT_EQ(s.NumParticules, total + 2);
        EXPECT_EQ(s.NumB, 2);
      }
    }
  }
}

// The same at a zero numerator: the forward reaction makes the first product particles while the
// mass action gives them half a particle or more. N2O4 from 81 N2O4: half an NO2 is 0,25 / 80,75
// = 0,0031, while the first event (2 N2O4 -> 4 NO2) would already give 16 / 79 = 0,2: constants in
// between used to keep the box at 81 N2O4 for good.
TEST(DecisionTest, AZeroNumeratorLetsTheForwardReactionStartWhileHalfAParticleIsAtOrBelowK) {
  for (const double k : {0.001, 0.003, 0.0031, 0.0032, 0.01, 0.2, 40.0}) {
    SCOPED_TRACE(testing::Message() << "K = " << k);
    Finestra f;
    f.Start("N2O4", {100, 0, 0, 0});
    f.sim.MotorPerProves().FixaConstant(k);
    f.Park();
    const int i = f.Slot(A, 0), j = f.Slot(A, 1);
    f.Touch(i, j);
    const sarvel::Simulation before = f.sim;
    f.sim.ComprovaXoc(i);
    EXPECT_EQ(Changed(before, f.sim), k >= 0.25 / 80.75);
  }
}

// The last particle of a species that breaks up in pairs (N2O4 in N2O4 -> 2 NO2, PCl5 in
// PCl5 -> PCl3 + Cl2) finds no partner of its own kind: it breaks up on touching any other
// particle when the rule lets the event through, and only then.
TEST(DecisionTest, TheLastParticleOfAPairSpeciesBreaksUpOnTouchingAnyParticle) {
  struct Case {
    const char* code;
    std::array<int, 4> percent;   // one particle of the lone species (81 × 1 % = 0,81)
    Especie sola, altra;
    double kReacciona, kNo;       // Q is 80² / 1 = 6400 (N2O4) and 1 / 1600 (PCl5)
    std::array<int, 3> despres;   // A, B, C after the event
  };
  const Case cases[] = {
      {"N2O4", {1, 99, 0, 0}, A, B, 1e8, 40, {0, 82, 0}},
      {"A2B", {1, 99, 0, 0}, A, B, 1e4, 6000, {0, 82, 0}},
      {"PCl3Cl2", {49, 50, 1, 0}, C, A, 1e-4, 0.02, {41, 41, 0}},
      {"ABC", {49, 50, 1, 0}, C, B, 6e-4, 7e-4, {41, 41, 0}},
  };
  for (const Case& c : cases) {
    for (const bool reacciona : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.code << (reacciona ? " reacts" : " stays"));
      Finestra f;
      f.Start(c.code, c.percent);
      ASSERT_EQ(f.Count(c.sola), 1);
      f.sim.MotorPerProves().FixaConstant(reacciona ? c.kReacciona : c.kNo);
      f.Park();
      const int i = f.Slot(c.sola, 0);
      const float x = f.s().PosX[T(i)];
      const sarvel::Simulation sola = f.sim;
      f.sim.ComprovaXoc(i);   // touching nothing
      EXPECT_FALSE(Changed(sola, f.sim));
      f.Touch(i, f.Slot(c.altra, 3));
      f.sim.ComprovaXoc(i);
      if (!reacciona) {
        EXPECT_EQ(f.Count(c.sola), 1);
        continue;
      }
      EXPECT_EQ(f.Count(A), c.despres[0]);
      EXPECT_EQ(f.Count(B), c.despres[1]);
      if (f.sim.GrupActual() == sarvel::Grup::Tres) {
        EXPECT_EQ(f.Count(C), c.despres[2]);
      }
      EXPECT_EQ(f.s().NumParticules, c.despres[0] + c.despres[1] + c.despres[2]);
      // The fragments appear where the particle was.
      const Especie fragment = c.sola == A ? B : A;
      EXPECT_EQ(f.s().PosX[T(f.Slot(fragment, -1))], x + (c.sola == A ? 2 * f.sim.RadiDe(B) : 0));
      EXPECT_EQ(f.sim.EstatPantalla().comptes[0], "Partícules totals:  " + std::to_string(f.s().NumParticules));
    }
  }
}

// ---- Which candidates a slot examines ----

struct NothingCase {
  const char* name;
  const char* code;
  std::array<int, 4> percent;
  float k;
  Especie ei;
  int pi;  // the slot given to the check
  Especie ej;
  int pj;  // a particle touching it
  bool reactsFromThePartner;  // the pair reacts when the partner's slot is checked
};

// A same-species pair is examined only from its lower slot; B particles of the three-species
// reactions never start a reaction; A places beyond the live ones examine nothing.
TEST(CandidateTest, SlotsThatExamineNothing) {
  const NothingCase cases[] = {
      {"AB: last live A", "AB", {}, 1, A, -1, A, -2, true},
      {"AB: B touching a lower B", "AB", {}, 1, B, 7, B, 3, true},
      {"A2B: last live A", "A2B", {50, 50, 0, 0}, 40, A, -1, A, 0, true},
      {"A2B: B touching a lower B", "A2B", {50, 50, 0, 0}, 40, B, 9, B, 2, true},
      {"ABC: B touching an A", "ABC", {40, 40, 20, 0}, 1e9f, B, 0, A, 0, true},
      {"ABC: C touching a lower C", "ABC", {40, 40, 20, 0}, 0, C, 5, C, 1, true},
      {"AB2C: B touching an A", "AB2C", {40, 40, 20, 0}, 1e9f, B, 3, A, 3, true},
      {"AB2C: C touching a lower C", "AB2C", {40, 40, 20, 0}, 0, C, -1, C, 0, true},
      {"ABC: A touching a C", "ABC", {40, 40, 20, 0}, 1e9f, A, 0, C, 0, false},
      {"ABC: C touching an A", "ABC", {40, 40, 20, 0}, 0, C, 0, A, 0, false},
  };
  for (const NothingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Finestra f;
    if (std::string_view(c.code) != "AB") f.Start(c.code, c.percent);
    f.sim.MotorPerProves().FixaConstant(c.k);
    f.Park();
    const int i = f.Slot(c.ei, c.pi), j = f.Slot(c.ej, c.pj);
    f.Touch(j, i);
    const sarvel::Simulation before = f.sim;
    f.sim.ComprovaXoc(i);
    EXPECT_FALSE(Changed(before, f.sim));
    EXPECT_EQ(f.s().PosX, St(before).PosX);
    EXPECT_EQ(f.s().Existeix, St(before).Existeix);
    // Checked from the partner's slot, the same pair reacts where the rules allow it.
    f.sim.ComprovaXoc(j);
    EXPECT_EQ(Changed(before, f.sim), c.reactsFromThePartner) << "from the partner's slot";
  }
}

// An A place beyond the live ones is not checked (the tick never gives it, but the check itself
// must not react from a dead place either).
TEST(CandidateTest, DeadAPlaceInThreeSpecies) {
  Finestra f;
  f.Start("ABC", {30, 50, 20, 0});  // 24 A, 40 B, 16 C: the A block has 40 places
  f.sim.MotorPerProves().FixaConstant(1e9f);
  f.Park();
  ASSERT_LT(f.s().NumA, f.s().BlocA);
  const int dead = f.s().NumA + 2, b = f.Slot(B, 0);
  f.Touch(dead, b);
  const sarvel::Simulation before = f.sim;
  f.sim.ComprovaXoc(dead);
  EXPECT_FALSE(Changed(before, f.sim));
}

struct DeadCase {
  const char* name;
  const char* code;
  std::array<int, 4> percent;
  float k;
  Especie ei;
  int pi;
  Especie ej;  // the block whose first empty place touches slot i
};

// Empty places are never partners, even where their stale position touches.
TEST(CandidateTest, EmptyPlacesAreNotPartners) {
  const DeadCase cases[] = {
      {"AB forward", "AB", {}, 1, A, 0, A},
      {"AB backward", "AB", {}, 1, B, 0, B},
      {"A2B forward", "A2B", {50, 50, 0, 0}, 40, A, 0, A},
      {"A2B backward", "A2B", {50, 50, 0, 0}, 40, B, 0, B},
      {"ABC forward", "ABC", {40, 40, 20, 0}, 1e9f, A, 0, B},
      {"ABC backward", "ABC", {40, 40, 20, 0}, 0, C, 0, C},
      {"AB2C forward", "AB2C", {40, 40, 20, 0}, 1e9f, A, 0, B},
      {"AB2C backward", "AB2C", {40, 40, 20, 0}, 0, C, 0, C},
  };
  for (const DeadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Finestra f;
    if (std::string_view(c.code) != "AB") f.Start(c.code, c.percent);
    f.sim.MotorPerProves().FixaConstant(c.k);
    f.Park();
    const int i = f.Slot(c.ei, c.pi);
    const int dead = f.Slot(c.ej, f.Count(c.ej));  // the first empty place
    ASSERT_EQ(f.s().Existeix[T(dead)], 0);
    f.Touch(i, dead);
    const sarvel::Simulation before = f.sim;
    f.sim.ComprovaXoc(i);
    EXPECT_FALSE(Changed(before, f.sim));
  }
}

struct FirstCase {
  const char* code;
  std::array<int, 4> percent;
  float k;
  Especie ei;
  int pi;
  Especie ej;
  int pj1, pj2;  // two touching partners, pj1 < pj2 in slot order
  std::array<int, 4> counts;  // after exactly one event with pj1
};

// Candidates go in slot order, the first touching one reacts, and the check then ends even
// though another partner touches. The nearer partner sits in the higher slot.
TEST(CandidateTest, FirstTouchingCandidateInSlotOrderAndOneEventOnly) {
  const FirstCase cases[] = {
      {"AB", {}, 1, A, 2, A, 6, 11, {39, 41, 0, 0}},
      {"AB", {}, 1, B, 2, B, 6, 11, {41, 39, 0, 0}},
      {"A2B", {50, 50, 0, 0}, 1e9f, A, 2, A, 6, 11, {38, 44, 0, 0}},
      {"A2B", {50, 50, 0, 0}, 0, B, 2, B, 6, 11, {41, 38, 0, 0}},
      {"ABC", {40, 40, 20, 0}, 1e9f, A, 2, B, 6, 11, {31, 31, 17, 0}},
      {"ABC", {40, 40, 20, 0}, 0, C, 2, C, 6, 11, {34, 34, 14, 0}},
      {"AB2C", {40, 40, 20, 0}, 1e9f, A, 2, B, 6, 11, {31, 31, 18, 0}},
      {"AB2C", {40, 40, 20, 0}, 0, C, 2, C, 6, 11, {33, 33, 14, 0}},
  };
  for (const FirstCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " from " << "ABC"[c.ei]);
    Finestra f;
    if (std::string_view(c.code) != "AB") f.Start(c.code, c.percent);
    f.sim.MotorPerProves().FixaConstant(c.k);
    f.Park();
    const int i = f.Slot(c.ei, c.pi), j1 = f.Slot(c.ej, c.pj1), j2 = f.Slot(c.ej, c.pj2);
    f.Touch(i, j1, 0.9f);
    f.Touch(i, j2, 0.2f);
    auto& s = f.s();
    s.PosX[T(j2)] = s.PosX[T(i)] - (s.PosX[T(j2)] - s.PosX[T(i)]);  // the other side of i
    const sarvel::Simulation before = f.sim;
    f.sim.ComprovaXoc(i);
    EXPECT_EQ((std::array<int, 4>{s.NumA, s.NumB, s.NumC, s.NumD}), c.counts);
    // The second partner is still in its place, untouched.
    const int p2 = j2 - f.Inici(c.ej);
    if (p2 < f.Count(c.ej)) {
      ExpectSameParticle(s, j2, St(before), j2);
    }
    // The particle created from or between the pair sits where the first partner was involved.
    const sarvel::Tipus t = f.sim.TipusActual();
    if (t == sarvel::Tipus::ABC && c.ei == A) {
      const int created = f.Slot(C, -1);
      EXPECT_FLOAT_EQ(s.PosX[T(created)], (St(before).PosX[T(i)] + St(before).PosX[T(j1)]) / 2);
    }
    if (t == sarvel::Tipus::A2B && c.ei == A) {
      const int third = f.Slot(B, -2);  // the B from the partner
      EXPECT_EQ(s.PosX[T(third)], St(before).PosX[T(j1)]);
    }
  }
}

// ---- Four-species reactions: changes in place ----

class FourSpecies : public testing::Test {
 protected:
  void SetUp() override {
    f.Start("COH2O", {25, 25, 25, 25});  // 20 of each; Q = 1
    f.Park();
    ASSERT_EQ(f.s().NumParticules, 80);
  }
  int SlotA(int k) const { return k; }
  int SlotC(int k) const { return St(f.sim).NumA + k; }
  int SlotB(int k) const { return St(f.sim).NumA + St(f.sim).NumC + k; }
  int SlotD(int k) const { return St(f.sim).NumA + St(f.sim).NumC + St(f.sim).NumB + k; }

  void ExpectSpecies(int slot, Especie e) {
    SCOPED_TRACE(testing::Message() << "slot " << slot << " as " << "ABCD"[e]);
    const float r = f.sim.RadiDe(e);
    EXPECT_EQ(f.s().Radi[T(slot)], r);
    EXPECT_EQ(f.s().Especies[T(slot)], e);
    EXPECT_EQ(f.s().Marcada[T(slot)], 0);
  }

  // Every slot but `changed` as it was, and the changed ones kept their position and velocity.
  void ExpectOnlyChanged(const sarvel::Simulation& before, std::vector<int> changed) {
    const auto& s = f.s();
    for (int i = 0; i < s.NumParticules; ++i) {
      const bool ch = std::find(changed.begin(), changed.end(), i) != changed.end();
      EXPECT_EQ(s.PosX[T(i)], St(before).PosX[T(i)]) << i;
      EXPECT_EQ(s.PosY[T(i)], St(before).PosY[T(i)]) << i;
      EXPECT_EQ(s.PosZ[T(i)], St(before).PosZ[T(i)]) << i;
      EXPECT_EQ(s.VelX[T(i)], St(before).VelX[T(i)]) << i;
      EXPECT_EQ(s.VelY[T(i)], St(before).VelY[T(i)]) << i;
      EXPECT_EQ(s.VelZ[T(i)], St(before).VelZ[T(i)]) << i;
      if (!ch) {
        EXPECT_EQ(s.Radi[T(i)], St(before).Radi[T(i)]) << i;
        EXPECT_EQ(s.Especies[T(i)], St(before).Especies[T(i)]) << i;
        EXPECT_EQ(s.Marcada[T(i)], St(before).Marcada[T(i)]) << i;
      }
    }
  }

  void ExpectBoxes(int a, int b, int c, int d) {
    const auto& txt = f.sim.EstatPantalla().comptes;
    EXPECT_EQ(txt[0], "Partícules totals:  80");
    EXPECT_EQ(txt[1], "      CO:  " + std::to_string(a));
    EXPECT_EQ(txt[2], "      H2O:  " + std::to_string(b));
    EXPECT_EQ(txt[3], "      CO2:  " + std::to_string(c));
    EXPECT_EQ(txt[4], "      H2:  " + std::to_string(d));
  }

  std::array<int, 4> Counts() const {
    const auto& s = St(f.sim);
    return {s.NumA, s.NumB, s.NumC, s.NumD};
  }

  Finestra f;
};

TEST_F(FourSpecies, ForwardChangesBothInPlaceAndDropsTheMarks) {
  f.sim.MotorPerProves().FixaConstant(1e9f);
  const int i = SlotA(3), j = SlotB(5);
  f.Touch(i, j);
  for (const int slot : {i, j}) f.sim.MotorPerProves().CanviaMarca(slot);
  const sarvel::Simulation before = f.sim;
  f.sim.ComprovaXoc(i);
  EXPECT_EQ(Counts(), (std::array<int, 4>{19, 19, 21, 21}));
  EXPECT_EQ(f.s().NumParticules, 80);
  ExpectSpecies(i, C);
  ExpectSpecies(j, D);
  ExpectOnlyChanged(before, {i, j});
  ExpectBoxes(19, 19, 21, 21);
}

TEST_F(FourSpecies, BackwardChangesBothInPlace) {
  f.sim.MotorPerProves().FixaConstant(0);
  const int i = SlotC(4), j = SlotD(7);
  f.Touch(i, j);
  const sarvel::Simulation before = f.sim;
  f.sim.ComprovaXoc(i);
  EXPECT_EQ(Counts(), (std::array<int, 4>{21, 21, 19, 19}));
  ExpectSpecies(i, A);
  ExpectSpecies(j, B);
  ExpectOnlyChanged(before, {i, j});
  ExpectBoxes(21, 21, 19, 19);
}

// With Q equal to K both directions are allowed, and the scan goes on after an event with the
// particle's new species: an A that touches a B and, later in the scan, a D becomes C and then A
// again; the B becomes D and the D becomes B; the counts end as they started.
TEST_F(FourSpecies, EqualQuotientLetsTheScanReactTwice) {
  ASSERT_EQ(f.sim.Quocient(), 1.0f);
  f.sim.MotorPerProves().FixaConstant(1);
  const int i = SlotA(0), jb = SlotB(2), jd = SlotD(4);
  f.Touch(i, jb, 0.6f);
  f.Touch(i, jd, 0.6f);
  f.s().PosY[T(jd)] = f.s().PosY[T(i)] - (f.s().PosY[T(jd)] - f.s().PosY[T(i)]);
  ASSERT_LT(jb, jd);
  const sarvel::Simulation before = f.sim;
  f.sim.ComprovaXoc(i);
  EXPECT_EQ(Counts(), (std::array<int, 4>{20, 20, 20, 20}));
  ExpectSpecies(i, A);
  ExpectSpecies(jb, D);
  ExpectSpecies(jd, B);
  ExpectOnlyChanged(before, {i, jb, jd});
  ExpectBoxes(20, 20, 20, 20);
}

// The quotient is taken once, at the start of the check: after A + B -> C + D it would be
// 21 * 21 / (19 * 19) = 1.22, above K = 1.1, but the D later in the scan does not react.
TEST_F(FourSpecies, QuotientIsNotRecomputedDuringTheCheck) {
  f.sim.MotorPerProves().FixaConstant(1.1f);
  const int i = SlotA(0), jb = SlotB(2), jd = SlotD(4);
  f.Touch(i, jb, 0.6f);
  f.Touch(i, jd, 0.6f);
  f.s().PosY[T(jd)] = f.s().PosY[T(i)] - (f.s().PosY[T(jd)] - f.s().PosY[T(i)]);
  const sarvel::Simulation before = f.sim;
  f.sim.ComprovaXoc(i);
  EXPECT_EQ(Counts(), (std::array<int, 4>{19, 19, 21, 21}));
  ExpectSpecies(i, C);
  ExpectSpecies(jb, D);
  ExpectSpecies(jd, D);
  ExpectOnlyChanged(before, {i, jb});
}

// Reactants react only with reactants and products with products: a C touching a B, or an A
// touching a D, never reacts.
TEST_F(FourSpecies, AReactantAndAProductNeverReact) {
  f.sim.MotorPerProves().FixaConstant(1);  // = Q: both directions allowed
  const std::pair<int, int> pairs[] = {{SlotC(0), SlotB(0)}, {SlotA(5), SlotD(5)}};
  for (const auto& [i, j] : pairs) {
    f.Touch(i, j);
    const sarvel::Simulation before = f.sim;
    f.sim.ComprovaXoc(i);
    EXPECT_EQ(Counts(), (std::array<int, 4>{20, 20, 20, 20}));
    ExpectOnlyChanged(before, {});
  }
}

// ---- Other cases ----

// A mark moves with its particle when the particle changes place in a removal.
TEST(MarkTest, KeptWhenTheParticleMovesPlace) {
  Finestra f;
  f.Start("ABC", {40, 40, 20, 0});
  f.sim.MotorPerProves().FixaConstant(1e9f);
  f.Park();
  const int lastA = f.Slot(A, -1);
  f.sim.MotorPerProves().CanviaMarca(lastA);
  const float x = f.s().PosX[T(lastA)];
  f.Touch(4, f.Slot(B, 0));
  f.sim.ComprovaXoc(4);
  ASSERT_EQ(f.s().NumA, 31);
  EXPECT_EQ(f.s().PosX[4], x);
  EXPECT_EQ(f.s().Marcada[4], 1);
  EXPECT_FALSE(f.sim.Motor().Viu(lastA));
}

// A new particle is unmarked, also in a place a marked particle has just left.
TEST(MarkTest, ANewParticleInAPlaceLeftByAMarkedOneIsUnmarked) {
  Finestra f;
  f.Start("ABC", {40, 40, 20, 0});
  f.sim.MotorPerProves().FixaConstant(1e9f);
  f.Park();
  const int lastA = f.Slot(A, -1);
  f.sim.MotorPerProves().CanviaMarca(lastA);
  f.Touch(4, f.Slot(B, 0));
  f.sim.ComprovaXoc(4);   // A(4) reacts; the marked last A moves to place 4
  ASSERT_EQ(f.s().Marcada[4], 1);
  ASSERT_FALSE(f.sim.Motor().Viu(lastA));

  f.sim.MotorPerProves().FixaConstant(0);   // backward only: two touching C give two new A, the first in that place
  f.Park();
  const int c0 = f.Slot(C, 0), c1 = f.Slot(C, 1);
  f.Touch(c0, c1);
  f.sim.ComprovaXoc(c0);
  ASSERT_TRUE(f.sim.Motor().Viu(lastA));
  EXPECT_EQ(f.s().Marcada[T(lastA)], 0);
  EXPECT_EQ(f.s().Marcada[4], 1);
}

// A particle created 2 x radius beyond a wall is brought back inside on its next move.
TEST(WallTest, CreatedBeyondAWallComesBackOnTheNextMove) {
  Finestra f;
  f.Start("ABC", {40, 40, 20, 0});
  f.sim.MotorPerProves().FixaConstant(0);  // backward only
  f.Park();
  auto& s = f.s();
  const sarvel::BoxGeometry& g = f.sim.Motor().Caixa();
  const int i = f.Slot(C, 0), j = f.Slot(C, 1);
  // C(i) on the upper limit of every axis.
  const float r = s.Radi[T(i)];
  s.PosX[T(i)] = g.OrigenX + g.AmpleCaixa - r;
  s.PosY[T(i)] = g.OrigenY + g.AltCaixa - r;
  s.PosZ[T(i)] = g.FonsCaixa - r;
  s.PosX[T(j)] = s.PosX[T(i)] - 100, s.PosY[T(j)] = s.PosY[T(i)], s.PosZ[T(j)] = s.PosZ[T(i)];
  f.sim.ComprovaXoc(i);
  ASSERT_EQ(s.NumB, 34);
  const int b = f.Slot(B, 32);  // the B from C(i), 2 x RadiB further on every axis
  const float rb = s.Radi[T(b)];
  EXPECT_GT(s.PosX[T(b)], g.OrigenX + g.AmpleCaixa - rb);
  EXPECT_GT(s.PosZ[T(b)], g.FonsCaixa - rb);
  f.sim.Tick();
  EXPECT_LE(s.PosX[T(b)], g.OrigenX + g.AmpleCaixa - rb);
  EXPECT_LE(s.PosY[T(b)], g.OrigenY + g.AltCaixa - rb);
  EXPECT_LE(s.PosZ[T(b)], g.FonsCaixa - rb);
  EXPECT_GE(s.PosX[T(b)], g.OrigenX + rb);
}

// A code outside the catalogue makes the check return at once.
TEST(UnknownCodeTest, CheckDoesNothing) {
  for (const char* code : {"XYZ", ""}) {
    Finestra f;
    f.Start("A2B", {50, 50, 0, 0});
    f.sim.MotorPerProves().FixaConstant(40);
    f.Park();
    f.Touch(0, 1);
    f.Touch(f.Slot(B, 0), f.Slot(B, 1));
    sarvel::DefinicioRun run = f.sim.Motor().Definicio();
    run.tipus = sarvel::TipusDe(code);
    f.sim.MotorPerProves().Prepara(run);
    const sarvel::Simulation before = f.sim;
    f.sim.ComprovaXoc(0);
    f.sim.ComprovaXoc(f.Slot(B, 0));
    EXPECT_FALSE(Changed(before, f.sim));
    EXPECT_EQ(f.s().Existeix, St(before).Existeix);
    EXPECT_EQ(f.s().PosX, St(before).PosX);
    EXPECT_EQ(f.sim.EstatPantalla().comptes, before.EstatPantalla().comptes);
  }
}

}  // namespace
