/*
 * Pins down TextNumeric's text for float, double and int. The text starts with a space or a minus
 * sign and has no zero before the point and no trailing zeros. It uses the fewest digits that read
 * back to the same value, and outside the plain range it uses an E exponent with at least two
 * digits. Fixed tables check exact strings, and a seeded sweep checks shape, range and read-back
 * over thirty decades. The last test changes both the C and the C++ locale to show that the point
 * is written whatever they say.
 */
#include "common/text_numeric.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <regex>
#include <string>
#include <vector>

namespace {

using common::TextNumeric;

struct FloatCase {
  float value;
  const char* text;
};

TEST(TextNumericTest, FloatTable) {
  // The plain form runs from 1e-4 up to 9999999. 12345678 needs eight digits, so it is rounded to
  // seven: 1.234568E+07.
  const FloatCase cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {50.0f, " 50"},
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {1.5f, " 1.5"},
      {-2.5f, "-2.5"},
      {0.01f, " .01"},
      {0.07f, " .07"},
      {3.8f, " 3.8"},
      {12.3f, " 12.3"},
      {5000.0f, " 5000"},
      {0.0001f, " .0001"},
      {-0.0001f, "-.0001"},
      {1e-5f, " 1E-05"},
      {-1.5e-7f, "-1.5E-07"},
      {1.5e10f, " 1.5E+10"},
      {1e38f, " 1E+38"},
      {1.0f / 3.0f, " .3333333"},
      {-2.0f / 3.0f, "-.6666667"},
      {static_cast<float>(std::pow(10.0, 0.1)), " 1.258925"},
      {1234567.0f, " 1234567"},
      {9999999.0f, " 9999999"},
      {10000000.0f, " 1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {100.0f, " 100"},
      {1000000.0f, " 1000000"},
      {100.25f, " 100.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextNumeric(c.value), c.text) << "value " << c.value;
}

struct DoubleCase {
  double value;
  const char* text;
};

TEST(TextNumericTest, DoubleTable) {
  // A double keeps up to fifteen significant digits and switches to E form from 1e15, and 0.1 +
  // 0.2 still prints .3.
  const DoubleCase cases[] = {
      {0.0, " 0"},
      {-0.0, " 0"},
      {0.01 * 50, " .5"},
      {0.1 + 0.2, " .3"},
      {0.07, " .07"},
      // The float 0.07f widened: a double shows the digits the float hides.
      {static_cast<double>(0.07f), " .0700000002980232"},
      {1.0 / 3.0, " .333333333333333"},
      {-1.0 / 3.0, "-.333333333333333"},
      {1e-5, " 1E-05"},
      {0.0001, " .0001"},
      {123456789012345.0, " 123456789012345"},
      {1e15, " 1E+15"},
      {1.25e100, " 1.25E+100"},
      {2.5e-300, " 2.5E-300"},
      {86399.5, " 86399.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextNumeric(c.value), c.text) << "value " << c.value;
}

TEST(TextNumericTest, IntTable) {
  // INT_MIN is written in full, with its minus sign in the sign place.
  const std::pair<int, const char*> cases[] = {
      {0, " 0"},
      {150, " 150"},
      {-3, "-3"},
      {32767, " 32767"},
      {std::numeric_limits<int>::min(), "-2147483648"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(TextNumeric(value), text) << "value " << value;
}

// Over many magnitudes: the text has the documented shape, reads back within the precision of the
// type, and writing the read-back value again gives the same text.
template <typename T>
void CheckProperties(int digits) {
  static const std::regex plain(R"(^[ -](0|[1-9][0-9]*|[1-9][0-9]*\.[0-9]*[1-9]|\.[0-9]*[1-9])$)");
  static const std::regex exponent(R"(^[ -][1-9](\.[0-9]*[1-9])?E[+-][0-9]{2,3}$)");
  // Half a unit in the last kept digit, taken as a relative error: 0.5·10⁻⁶ for float, with a
  // little slack.
  const double tolerance = 0.5 * std::pow(10.0, 1 - digits) * (1 + 1e-9);
  // A fixed seed gives the same 20000 values on every run.
  std::srand(12345);
  for (int i = 0; i < 20000; ++i) {
    // Mantissas lie in [1, 10) and are scaled by 10^-15 to 10^14, with the sign alternating.
    const double mantissa = 1.0 + 9.0 * (std::rand() / (RAND_MAX + 1.0));
    const int exp = std::rand() % 30 - 15;
    const T v = static_cast<T>((i % 2 ? -1 : 1) * mantissa * std::pow(10.0, exp));
    const std::string text = TextNumeric(v);
    ASSERT_TRUE(std::regex_match(text, plain) || std::regex_match(text, exponent)) << text;
    const bool usesExponent = text.find('E') != std::string::npos;
    const T a = std::fabs(v);
    // E form is required below 1e-4 and from 10^digits up. The 0.99 factors leave a narrow band at
    // each threshold unchecked, where rounding to T may move a value across it.
    if (a < static_cast<T>(1e-4) * T(0.99) || a >= static_cast<T>(std::pow(10.0, digits))) {
      EXPECT_TRUE(usesExponent) << text;
    }
    if (a >= static_cast<T>(1e-4) && a < static_cast<T>(std::pow(10.0, digits)) * T(0.99)) {
      EXPECT_FALSE(usesExponent) << text;
    }
    const double back = std::strtod(text.c_str(), nullptr);
    ASSERT_NEAR(back / static_cast<double>(v), 1.0, tolerance) << text;
    EXPECT_EQ(TextNumeric(static_cast<T>(back)), text);
  }
}

TEST(TextNumericTest, FloatShapeAndReadBack) { CheckProperties<float>(7); }
TEST(TextNumericTest, DoubleShapeAndReadBack) { CheckProperties<double>(15); }

// The shortest form is chosen: a value that its float form gives back at k digits is never
// written with more.
TEST(TextNumericTest, FloatShortestForm) {
  const std::pair<float, int> cases[] = {{0.1f, 1}, {0.15f, 2}, {2.125f, 4}, {6.02e23f, 3}, {314.159f, 6}};
  for (const auto& [value, digits] : cases) {
    std::string text = TextNumeric(value);
    int significant = 0;
    bool leading = true;
    // Counts the digits before any E, skipping the sign, the point and leading zeros: 6.02e23f is
    // 6.02E+23, three digits.
    for (char c : text.substr(0, text.find('E'))) {
      if (c < '0' || c > '9') continue;
      if (c == '0' && leading) continue;
      leading = false;
      ++significant;
    }
    EXPECT_EQ(significant, digits) << text;
  }
}

namespace {
// A numpunct facet with a comma as the decimal point and a dot between groups of three.
struct CommaPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};
}  // namespace

// The separator is "." even when the program runs under a locale that writes ",".
TEST(TextNumericTest, PointWhateverTheLocale) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  // Copied into a string, since the pointer setlocale returns may be overwritten by the next call.
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  // The first of these locales the system has becomes the C numeric locale; if none exists, only
  // the C++ locale differs.
  for (const char* name : {"ca_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name) != nullptr) break;
  const std::string f = TextNumeric(1.5f);
  const std::string d = TextNumeric(1234.25);
  const std::string e = TextNumeric(1.5e10f);
  // Both locales are restored before the checks, so a failed expectation leaves later tests under
  // the earlier locales.
  std::setlocale(LC_ALL, previousC.c_str());
  std::locale::global(previous);
  EXPECT_EQ(f, " 1.5");
  EXPECT_EQ(d, " 1234.25");
  EXPECT_EQ(e, " 1.5E+10");
}

}  // namespace
