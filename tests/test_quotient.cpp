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

TEST(Quotient, GivesTheDirectionAgainstTheConstant) {
  struct Case {
    double q, k;
    Sentit sentit;
  };
  const Case cases[] = {
      {0, 40, Sentit::Directe},
      {39.9, 40, Sentit::Directe},
      {40.1, 40, Sentit::Invers},
      {201601, 0.0002, Sentit::Invers},
      {40, 40, Sentit::Equilibri},
      {1, 1, Sentit::Equilibri},
      // The constant is held in single precision; the quotient 2/5 of counts is the same value.
      {2.0 / 5, static_cast<double>(0.4f), Sentit::Equilibri},
      {16.0 / 1024, static_cast<double>(0.02f), Sentit::Directe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Q " << c.q << " K " << c.k);
    EXPECT_EQ(SentitDe(c.q, c.k), c.sentit);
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
      {static_cast<double>(0.0002f), "0,0002"},
      {static_cast<double>(0.0001f), "0,0001"},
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
    const char* text;
  };
  const Case cases[] = {
      {36.5, 40, "Q = 36,5   K = 40   → sentit directe"},
      {0, 40, "Q = 0   K = 40   → sentit directe"},
      {52, 40, "Q = 52   K = 40   ← sentit invers"},
      {40, 40, "Q = 40   K = 40   = equilibri"},
      {16.0 / 1024, static_cast<double>(0.02f), "Q = 0,0156   K = 0,02   → sentit directe"},
      {std::nullopt, 40, "Q = —   K = 40"},
      {std::nullopt, static_cast<double>(0.0002f), "Q = —   K = 0,0002"},
      // Values that read the same at three digits get more, so the arrow never contradicts them.
      {40.02, 40, "Q = 40,02   K = 40   ← sentit invers"},
      {0.9996, 1, "Q = 0,9996   K = 1   → sentit directe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextQK(c.q, c.k), c.text);
  }
}

}  // namespace
}  // namespace sarvel
