// The reaction quotient from counts, the direction it gives against the constant, and the readout
// the window shows in Catalan number format.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "sarvel/reactions/quotient.h"

namespace sarvel {
namespace {

TEST(Quotient, FollowsTheStoichiometryOfEachReactionType) {
  struct Case {
    Tipus tipus;
    std::array<int, 4> n;
    double q;
  };
  const Case cases[] = {
      {Tipus::AB, {40, 41, 0, 0}, 41.0 / 40},                 // B / A
      {Tipus::AB, {40, 41, 7, 9}, 41.0 / 40},                 // C and D are not in it
      {Tipus::A2B, {81, 0, 0, 0}, 0},                         // B² / A
      {Tipus::A2B, {20, 122, 0, 0}, 122.0 * 122 / 20},
      {Tipus::A2B, {1, 449, 0, 0}, 201601},
      {Tipus::ABC, {32, 32, 16, 0}, 16.0 / (32 * 32)},        // C / (A·B)
      {Tipus::ABC, {10, 4, 50, 3}, 50.0 / 40},
      {Tipus::AB2C, {8, 5, 30, 0}, 900.0 / 40},               // C² / (A·B)
      {Tipus::AB2C, {1, 1, 223, 0}, 223.0 * 223},
      {Tipus::ABCD, {8, 6, 32, 3}, 96.0 / 48},                // (C·D) / (A·B)
      {Tipus::ABCD, {20, 20, 0, 20}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.tipus) << " " << c.n[0] << "," << c.n[1] << ","
                                    << c.n[2] << "," << c.n[3]);
    const std::optional<double> q = QuocientDefinit(c.tipus, c.n);
    ASSERT_TRUE(q.has_value());
    EXPECT_DOUBLE_EQ(*q, c.q);
  }
}

TEST(Quotient, IsUndefinedWhileASpeciesOfTheDenominatorIsAbsent) {
  struct Case {
    Tipus tipus;
    std::array<int, 4> n;
  };
  const Case cases[] = {
      {Tipus::AB, {0, 81, 0, 0}},       {Tipus::A2B, {0, 81, 0, 0}},    {Tipus::ABC, {0, 40, 41, 0}},
      {Tipus::ABC, {40, 0, 41, 0}},     {Tipus::AB2C, {0, 0, 81, 0}},   {Tipus::ABCD, {40, 0, 20, 21}},
      {Tipus::ABCD, {0, 40, 20, 21}},   {Tipus::Cap, {10, 10, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.tipus) << " " << c.n[0] << "," << c.n[1] << ","
                                    << c.n[2] << "," << c.n[3]);
    EXPECT_EQ(QuocientDefinit(c.tipus, c.n), std::nullopt);
  }
}

// The direction looks ahead by the largest event the engine makes (two units of the equation
// where a pair breaks up at once), with strict inequalities: an arrow only while even that event
// leaves Q on the same side of K. The counts the engine moves between next to K all read
// "= equilibri".
TEST(Quotient, GivesTheDirectionAheadOfTheLargestEvent) {
  struct Case {
    Tipus tipus;
    std::array<int, 4> n;
    double k;
    std::optional<Sentit> sentit;
  };
  const Case cases[] = {
      {Tipus::A2B, {70, 22, 0, 0}, 40, Sentit::Directe},     // two units on: 26²/68 = 9,9
      {Tipus::A2B, {57, 48, 0, 0}, 40, Sentit::Equilibri},   // 40,4; two units on 52²/55 = 49,2, back 44²/59 = 32,8
      // The states 2 N2O4 -> 4 NO2 and 2 NO2 -> N2O4 cycle through at K = 40 (Q 36,5, 40,4 and
      // 44,6): one backward unit from 56/50 is still above K, two are not.
      {Tipus::A2B, {58, 46, 0, 0}, 40, Sentit::Equilibri},
      {Tipus::A2B, {56, 50, 0, 0}, 40, Sentit::Equilibri},
      {Tipus::A2B, {55, 52, 0, 0}, 40, Sentit::Invers},      // two units back: 48²/57 = 40,4
      {Tipus::A2B, {40, 82, 0, 0}, 40, Sentit::Invers},
      {Tipus::A2B, {0, 162, 0, 0}, 40, Sentit::Invers},      // no quotient; two units back 158²/2
      {Tipus::A2B, {0, 162, 0, 0}, 1.28747e8, Sentit::Equilibri},   // the first N2O4 would not stay
      {Tipus::A2B, {1, 160, 0, 0}, 1.28747e8, Sentit::Equilibri},   // the last one leaves no quotient
      {Tipus::A2B, {0, 1, 0, 0}, 40, std::nullopt},          // nothing can happen
      {Tipus::ABC, {35, 35, 10, 0}, 0.02, Sentit::Directe},  // two units on: 12/33² = 0,011
      {Tipus::ABC, {30, 30, 20, 0}, 0.02, Sentit::Equilibri},
      // PCl3 + Cl2 -> PCl5 and 2 PCl5 -> 2 PCl3 + 2 Cl2 cycle through 28/28/12, 27/27/13 and
      // 26/26/14 at K = 0,02 (Q 0,0153, 0,0178 and 0,0207): one forward unit from 28/28/12 is
      // still below K, two are not.
      {Tipus::ABC, {28, 28, 12, 0}, 0.02, Sentit::Equilibri},
      {Tipus::ABC, {26, 26, 14, 0}, 0.02, Sentit::Equilibri},
      {Tipus::ABC, {25, 25, 28, 0}, 0.02, Sentit::Invers},
      {Tipus::ABC, {40, 40, 0, 0}, 0.0001, Sentit::Equilibri},   // one PCl5 would be past K
      {Tipus::ABC, {0, 5, 10, 0}, 0.02, Sentit::Invers},
      {Tipus::AB2C, {20, 20, 40, 0}, 1, Sentit::Invers},     // one unit back: 38²/21² = 3,3
      {Tipus::ABCD, {30, 30, 10, 10}, 1, Sentit::Directe},
      {Tipus::ABCD, {20, 20, 20, 20}, 1, Sentit::Equilibri},
      // One event from Q exactly at K: on the way there no arrow, since the event lands on K.
      {Tipus::ABCD, {21, 21, 19, 19}, 1, Sentit::Equilibri},
      {Tipus::ABCD, {19, 19, 21, 21}, 1, Sentit::Equilibri},
      {Tipus::ABCD, {22, 22, 18, 18}, 1, Sentit::Directe},
      {Tipus::AB, {40, 41, 0, 0}, 1, Sentit::Equilibri},
      {Tipus::AB, {41, 40, 0, 0}, 1, Sentit::Equilibri},
      {Tipus::AB, {60, 21, 0, 0}, 1, Sentit::Directe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.tipus) << " " << c.n[0] << "," << c.n[1] << ","
                                    << c.n[2] << "," << c.n[3] << " K " << c.k);
    EXPECT_EQ(SentitDe(c.tipus, c.n, c.k), c.sentit);
  }
}

TEST(Quotient, NumbersAreWrittenTheCatalanWay) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {1, "1"},
      {0.015625, "0,0156"},
      {36.5, "36,5"},
      {2.5, "2,5"},
      {12.34, "12,3"},
      {1.0 / 3, "0,333"},
      {static_cast<double>(0.4f), "0,4"},
      {static_cast<double>(0.02f), "0,02"},
      {0.001, "0,001"},
      {0.0002, "2·10⁻⁴"},
      {static_cast<double>(0.0001f), "1·10⁻⁴"},
      {static_cast<double>(0.0501187f), "0,0501"},
      {9.996, "10"},                     // rounded to three digits, then laid out
      {99.96, "100"},
      {4000, "4000"},
      {6561, "6561"},                    // whole numbers keep every digit
      {201601, "201601"},
      {1.0 / 12544, "7,97·10⁻⁵"},
      {1.5e-5, "1,5·10⁻⁵"},
      {1.5e6, "1,5·10⁶"},
      {2e10, "2·10¹⁰"},
      {1.28747313897e8, "1,29·10⁸"},
      {9.87e46, "9,87·10⁴⁶"},
      {6.17618e-68, "6,18·10⁻⁶⁸"},
      {-36.5, "-36,5"},
      {std::numeric_limits<double>::quiet_NaN(), "—"},
      {std::numeric_limits<double>::infinity(), "—"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NombreCatala(c.x), c.text);
  }
}

TEST(Quotient, TheReadoutShowsQKAndTheDirection) {
  struct Case {
    std::optional<double> q;
    double k;
    std::optional<Sentit> sentit;
    const char* text;
  };
  const Case cases[] = {
      {36.5, 40, Sentit::Directe, "Q = 36,5   K = 40   → sentit directe"},
      {52, 40, Sentit::Invers, "Q = 52   K = 40   ← sentit invers"},
      {40.4, 40, Sentit::Equilibri, "Q = 40,4   K = 40   = equilibri"},
      {16.0 / 1024, 0.02, Sentit::Directe, "Q = 0,0156   K = 0,02   → sentit directe"},
      {std::nullopt, 40, Sentit::Invers, "Q = —   K = 40   ← sentit invers"},
      {std::nullopt, 0.0002, std::nullopt, "Q = —   K = 2·10⁻⁴"},
      {25600, 1.28747e8, Sentit::Equilibri, "Q = 25600   K = 1,29·10⁸   = equilibri"},
      // Values that read the same at three digits get more, so the arrow never contradicts them.
      {40.02, 40, Sentit::Invers, "Q = 40,02   K = 40   ← sentit invers"},
      {0.9996, 1, Sentit::Directe, "Q = 0,9996   K = 1   → sentit directe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextQK(c.q, c.k, c.sentit), c.text);
  }
}

}  // namespace
}  // namespace sarvel
