// Whole numbers read from text at the edges of their range and of long long: never wrapped.
#include "common/whole_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

// Each case reads its text against the range from least to most and expects the exact value or a
// refusal; plus signs, spaces, decimals, exponents, hex, a non-ASCII digit and an inverted range
// such as [5, 1] are all refused.
TEST(WholeNumber, EdgeValuesAreReadOrRefusedNeverWrapped) {
  // Short names for the long long limits, so that texts one past either end test refusal at the
  // type's edge.
  constexpr long long kMin = LLONG_MIN, kMax = LLONG_MAX;
  const struct {
    const char* text;
    // Both bounds are inclusive: "500" and "-500" are read in [-500, 500], while "501" and "-501"
    // are refused.
    long long least, most;
    // Empty means refused; "-0" reads as 0, so it is accepted in [-500, 500] but refused in [1,
    // 10].
    std::optional<long long> value;
  } cases[] = {
      {"0", -500, 500, 0},
      {"-0", -500, 500, 0},
      {"500", -500, 500, 500},
      {"-500", -500, 500, -500},
      {"501", -500, 500, std::nullopt},
      {"-501", -500, 500, std::nullopt},
      {"007", -500, 500, 7},
      {"-2147483648", -500, 500, std::nullopt},
      {"2147483647", -500, 500, std::nullopt},
      {"2147483648", -500, 500, std::nullopt},
      {"-9223372036854775808", -500, 500, std::nullopt},
      {"99999999999999999999999999", -500, 500, std::nullopt},
      {"-99999999999999999999999999", -500, 500, std::nullopt},
      {"-9223372036854775808", kMin, kMax, kMin},
      {"9223372036854775807", kMin, kMax, kMax},
      {"9223372036854775808", kMin, kMax, std::nullopt},
      {"-9223372036854775809", kMin, kMax, std::nullopt},
      {"-5", 1, 10, std::nullopt},
      {"5", -10, -1, std::nullopt},
      {"5", kMin, kMin, std::nullopt},
      {"-5", kMax, kMax, std::nullopt},
      {"-0", 1, 10, std::nullopt},
      {"+5", -500, 500, std::nullopt},
      {"", -500, 500, std::nullopt},
      {"-", -500, 500, std::nullopt},
      {"--5", -500, 500, std::nullopt},
      {" 5", -500, 500, std::nullopt},
      {"5 ", -500, 500, std::nullopt},
      {"5.0", -500, 500, std::nullopt},
      {"1e2", -500, 500, std::nullopt},
      {"0x10", -500, 500, std::nullopt},
      {"５", -500, 500, std::nullopt},
      {"3", 5, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    // The message names the text and range, so a failing case is identified without a trace.
    EXPECT_EQ(common::ReadWholeNumber(c.text, c.least, c.most), c.value)
        << "'" << c.text << "' in [" << c.least << ", " << c.most << "]";
  }
}

}  // namespace
