// The C library's forms of <charconv> give the text and the values the C++ library's own
// std::to_chars and std::from_chars give, here where the C++ library has both.
#include "common/number_chars.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

template <typename T>
std::string Std(T v) {
  // 512 bytes hold every text these tests ask for; the longest is DBL_MAX in fixed form at
  // precision 16, 309 integer digits, a point and 16 decimals.
  char buf[512];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  // The text runs from buf up to r.ptr, where std::to_chars stopped writing.
  return std::string(buf, r.ptr);
}

// Reference form with a chosen format and precision; the shortest-form tests also use it at full
// precision to label a failing value.
template <typename T>
std::string Std(T v, std::chars_format format, int precision) {
  char buf[512];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, format, precision);
  return std::string(buf, r.ptr);
}

// Hard cases: the fixed/scientific switch near 1e21 to 1e23, subnormals down to 5e-324,
// 9007199254740993 (2^53 + 1, not representable), signed zeros, and infinities and NaNs of both
// signs.
const double kDoubles[] = {
    0.1, 0.2, 0.3, 1.0 / 3, 2.0 / 3, 1e21, 1e22, 1e23, 5e-324, 1e-310, 2.2250738585072009e-308,
    DBL_MIN, DBL_MAX, 9007199254740992.0, 9007199254740993.0, 1234567890123456789.0,
    123456789012345680000.0, 1e15, 1e16, 1e5, 1e4, 100, 0.0001, 0.001, 1e-5, 5e-5, 9.5, 298.15,
    0.25, 4, 348.15, 0.0, -0.0, -1.5, -1e-7, 0.30000000000000004,
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};

// Float counterparts: 1e-45f is the smallest subnormal and 16777217 is 2^24 + 1, which a float
// cannot hold.
const float kFloats[] = {0.1f,        1.0f / 3,  1e-45f,   1.17549435e-38f, FLT_MAX, 16777216.0f,
                         16777217.0f, 3.4e38f,   1e10f,    1.5e10f,         0.0001f, 1e-5f,
                         -0.0f,       0.0f,      -2.5f,    100.0f,          1e5f,    0.7f,
                         std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};

// Every power of two (their values that read back reach twice as far up as down) and a fixed
// sweep of bit patterns over the whole range.
template <typename T, typename Bits>
std::vector<T> Sweep(int lowest, int highest) {
  std::vector<T> values;
  // ldexp(1, e) is exactly 2^e; for double, -1074 up to 1023 reaches from the smallest subnormal
  // to the largest power of two.
  for (int e = lowest; e <= highest; ++e) values.push_back(std::ldexp(T{1}, e));
  // The fixed seed gives the same sweep on every run, so a failure repeats.
  std::mt19937_64 bits(7);
  for (int i = 0; i < 4000; ++i) {
    const T v = common::BitCast<T>(static_cast<Bits>(bits()));
    // Patterns that decode to infinity or NaN are dropped; the fixed tables already hold those.
    if (std::isfinite(v)) values.push_back(v);
  }
  return values;
}

TEST(NumberCharsTest, ShortestDoubleIsToChars) {
  std::vector<double> values(std::begin(kDoubles), std::end(kDoubles));
  for (double v : Sweep<double, std::uint64_t>(-1074, 1023)) values.push_back(v);
  // Precision 16 in scientific form shows 17 significant digits, enough to name the failing double
  // exactly; the float test uses 8, for 9 digits.
  for (double v : values) EXPECT_EQ(common::ShortestChars(v), Std(v)) << Std(v, std::chars_format::scientific, 16);
}

TEST(NumberCharsTest, ShortestFloatIsToChars) {
  std::vector<float> values(std::begin(kFloats), std::end(kFloats));
  for (float v : Sweep<float, std::uint32_t>(-149, 127)) values.push_back(v);
  for (float v : values) EXPECT_EQ(common::ShortestChars(v), Std(v)) << Std(v, std::chars_format::scientific, 8);
}

TEST(NumberCharsTest, PrecisionFormsAreToChars) {
  for (double v : kDoubles) {
    // Precision 0 is included: fixed and scientific then print no point.
    for (int p : {0, 1, 2, 5, 6, 14, 16}) {
      EXPECT_EQ(common::FixedChars(v, p), Std(v, std::chars_format::fixed, p)) << v << " " << p;
      EXPECT_EQ(common::ScientificChars(v, p), Std(v, std::chars_format::scientific, p)) << v << " " << p;
      EXPECT_EQ(common::GeneralChars(v, p), Std(v, std::chars_format::general, p)) << v << " " << p;
    }
  }
  for (float v : kFloats) {
    for (int p : {0, 2, 6, 8}) {
      EXPECT_EQ(common::ScientificChars(v, p), Std(v, std::chars_format::scientific, p)) << v << " " << p;
    }
  }
}

// The same error, the same end and the same value (an untouched one included) as std::from_chars.
template <typename T>
void ExpectReadsAsStd(std::string_view text) {
  // The value starts as -7 so that a failed read, which std::from_chars leaves untouched, must
  // also leave FromChars' value at -7.
  const T untouched = T{-7};
  T mine = untouched;
  T theirs = untouched;
  const auto a = common::FromChars(text.data(), text.data() + text.size(), mine);
  const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
  EXPECT_EQ(a.ec, b.ec) << text;
  EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << text;
  // A NaN never equals itself, so NaNs are compared by sign alone.
  if (std::isnan(theirs)) {
    EXPECT_TRUE(std::isnan(mine)) << text;
    EXPECT_EQ(std::signbit(mine), std::signbit(theirs)) << text;
  } else {
    // Widening to double is exact for float, so one 64-bit comparison covers both types and still
    // tells -0 from +0.
    EXPECT_EQ(common::BitCast<std::uint64_t>(static_cast<double>(mine)),
              common::BitCast<std::uint64_t>(static_cast<double>(theirs)))
        << text;
  }
}

TEST(NumberCharsTest, ReadsAndRejectsAsFromChars) {
  // Texts at the rounding edge of half the smallest subnormal, out of range either way, rejected
  // leading '+', spaces and bare points, partial reads such as "1e" or "0x1p3", NaN payloads and a
  // non-ASCII digit.
  const char* texts[] = {
      "0.1", "1e21", "5e-324", "2e-324", "3e-324", "2.4703282292062328e-324", "2.4703282292062327e-324",
      "1e-310", "1e-320", "1e-400", "1e400", "1.8e308", "1.7976931348623157e308", "3.4e38", "3.5e38",
      "1e-45", "1e-46", "7e-46", "0.333333333333333314829616256247390992939472198486328125",
      "9007199254740993", "1234567890123456789", "-0", "-0.0", "0e999999", "00012", ".5", "5.", "-.5",
      "1e", "1e+", "1e-", "1e+5", "1E-5", "1d5", "1,5", "1.5e10f", "298.15", "40", "0.0002",
      "inf", "-inf", "INF", "infinity", "Infinity", "infin", "nan", "-nan", "NaN", "nan(123)",
      "nan(", "nan()", "nan(a_b)", "+1", " 1", "\t1", "0x1p3", "0X10", ".", "-", "", "e5", "-e5",
      "--1", "1..2", "١"};
  for (const char* t : texts) {
    ExpectReadsAsStd<double>(t);
    // Each text is read as both types, since their ranges differ: "3.5e38" fits a double but not a
    // float.
    ExpectReadsAsStd<float>(t);
  }
}

TEST(NumberCharsTest, ReadsWholeNumbersAsFromChars) {
  // "2147483648" is one past the int maximum, and "1.5" reads only its 1.
  const char* texts[] = {"0", "42", "-42", "+1", " 1", "2147483648", "18446744073709551615", "", "1.5"};
  for (const char* t : texts) {
    const std::string_view s(t);
    int mine = -7, theirs = -7;
    const auto a = common::FromChars(s.data(), s.data() + s.size(), mine);
    const auto b = std::from_chars(s.data(), s.data() + s.size(), theirs);
    EXPECT_EQ(a.ec, b.ec) << t;
    EXPECT_EQ(a.ptr, b.ptr) << t;
    EXPECT_EQ(mine, theirs) << t;
  }
}

TEST(NumberCharsTest, BitCastKeepsTheBits) {
  // 1.0 has biased exponent 1023 and a zero mantissa; -0.0f sets only the sign bit.
  EXPECT_EQ(common::BitCast<std::uint64_t>(1.0), 0x3FF0000000000000u);
  EXPECT_EQ(common::BitCast<std::uint32_t>(-0.0f), 0x80000000u);
  EXPECT_EQ(common::BitCast<double>(common::BitCast<std::uint64_t>(0.1)), 0.1);
}

}  // namespace
