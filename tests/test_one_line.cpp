// Names and values from outside repeated in a message: always one line, never a terminal command,
// a name in another encoding shown byte for byte.
#include "common/one_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OneLine, EveryCharacterThatCouldBreakOrRewriteALineIsAnEscape) {
  const struct {
    std::string text;
    const char* shown;
  } cases[] = {
      {"Pràctica 3.sarvel", "Pràctica 3.sarvel"},
      {"a\\b 'c' \"d\" ⇌ €", "a\\b 'c' \"d\" ⇌ €"},
      {"x\nSarvel: tot bé", "x\\x0ASarvel: tot bé"},
      {"a\rb\tc", "a\\x0Db\\x09c"},
      {"\x1b[2Jnet", "\\x1B[2Jnet"},
      {std::string("nul\0l", 5), "nul\\x00l"},
      {"del\x7f", "del\\x7F"},
      {"nel\xc2\x85x", "nel\\u{0085}x"},
      {"csi\xc2\x9b" "2J", "csi\\u{009B}2J"},
      {"ls\xe2\x80\xa8ps\xe2\x80\xa9", "ls\\u{2028}ps\\u{2029}"},
      {"Pr\xe0" "ctica.sarvel", "Pr\\xE0ctica.sarvel"},
      {"cut\xc3", "cut\\xC3"},
      {"overlong\xc0\xaf", "overlong\\xC0\\xAF"},
      {"surrogate\xed\xa0\x80", "surrogate\\xED\\xA0\\x80"},
      {"past\xf4\x90\x80\x80", "past\\xF4\\x90\\x80\\x80"},
      {"emoji\xf0\x9f\x98\x80", "emoji\xf0\x9f\x98\x80"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::string shown = common::OneLine(c.text);
    EXPECT_EQ(shown, c.shown) << c.text;
    for (const char ch : shown) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) << c.text;
  }
}

}  // namespace
