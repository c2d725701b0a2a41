// The benchmark's result remembered per user and screen: where the file lives, what it holds,
// read back for the same screen only, other screens kept, a foreign or damaged file ignored, a
// folder that cannot be written reported without harm.
#include "lumbra/benchmark_cache.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "support/text_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace lumbra {
namespace {

namespace fs = std::filesystem;

using testfiles::Slurp;
using testfiles::Spit;

// Every file written must start with exactly this line, so the whole-file comparisons below check
// the header and the lines under it together.
const std::string kHeader =
    "Lumbra: nombre de partícules mesurat per pantalla (ordinador, amplada, alçada, escala, partícules)\n";

// Each test gets its own empty folder from TempFolderTest, and the cache file sits two folders
// below it, neither of which exists yet.
class BenchmarkCache : public testsupport::TempFolderTest {
 protected:
  fs::path file;
  // The pixel ratio is kept in thousandths: 1250 is written as "1,25".
  const ScreenKey laptop{"portatil", 1366, 768, 1250};

  void SetUp() override {
    // The base SetUp must run first, because it is what sets dir_.
    TempFolderTest::SetUp();
    file = dir_ / "cache" / kBenchmarkCacheFolder / kBenchmarkCacheFileName;
  }
  // RememberCount must succeed exactly when it leaves no error message; checking that here lets
  // each test assert only the boolean.
  bool Remember(const ScreenKey& screen, int particles) {
    std::string error;
    const bool ok = RememberCount(file, screen, particles, error);
    EXPECT_EQ(ok, error.empty()) << error;
    return ok;
  }
};

TEST_F(BenchmarkCache, WrittenInAPrivateFolderAndReadBackForTheSameScreen) {
  EXPECT_FALSE(ReadRememberedCount(file, laptop).has_value());   // nothing yet
  ASSERT_TRUE(Remember(laptop, 150));
  EXPECT_EQ(Slurp(file), kHeader + "portatil 1366 768 1,25 150\n");
  EXPECT_EQ(ReadRememberedCount(file, laptop), 150);
  // The folder holding the file must carry owner-only permissions. Masking with 0777 drops the
  // file-type bits from st_mode before the comparison with 0700.
  struct stat st {};
  ASSERT_EQ(::stat(file.parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A new measurement on the same screen replaces the old one.
  ASSERT_TRUE(Remember(laptop, 90));
  EXPECT_EQ(Slurp(file), kHeader + "portatil 1366 768 1,25 90\n");
  EXPECT_EQ(ReadRememberedCount(file, laptop), 90);
}

TEST_F(BenchmarkCache, AnotherScreenOrComputerFindsNothingAndKeepsItsOwn) {
  ASSERT_TRUE(Remember(laptop, 150));
  struct Case {
    const char* what;
    ScreenKey screen;
  };
  // Each case differs from laptop in one field only, so a count is found only when all four fields
  // match.
  const Case others[] = {
      {"another computer", {"aula-3", 1366, 768, 1250}},
      {"another width", {"portatil", 1920, 768, 1250}},
      {"another height", {"portatil", 1366, 1024, 1250}},
      {"another pixel ratio", {"portatil", 1366, 768, 1000}},
  };
  for (const Case& c : others) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(ReadRememberedCount(file, c.screen).has_value());
  }
  // Each screen keeps its own count, the latest measured first.
  int n = 200;
  // n += 10 gives 210, 220, 230 and 240 in turn. The file lists them newest first, so each write
  // puts its screen at the top and keeps the older lines below it, laptop's 150 last.
  for (const Case& c : others) ASSERT_TRUE(Remember(c.screen, n += 10));
  EXPECT_EQ(Slurp(file), kHeader +
                             "portatil 1366 768 1 240\n"
                             "portatil 1366 1024 1,25 230\n"
                             "portatil 1920 768 1,25 220\n"
                             "aula-3 1366 768 1,25 210\n"
                             "portatil 1366 768 1,25 150\n");
  EXPECT_EQ(ReadRememberedCount(file, laptop), 150);
  // others[2] is the "another height" screen, remembered with 230.
  EXPECT_EQ(ReadRememberedCount(file, others[2].screen), 230);
}

TEST_F(BenchmarkCache, OnlyTheLatestScreensAreKept) {
  // kMaxRememberedScreens + 3 different widths from 1000 upward are written. Each goes to the top,
  // so the three oldest fall off the end.
  for (int i = 0; i < static_cast<int>(kMaxRememberedScreens) + 3; ++i) {
    ASSERT_TRUE(Remember({"portatil", 1000 + i, 768, 1000}, 100));
  }
  const auto entries = ParseBenchmarkCache(Slurp(file));
  ASSERT_TRUE(entries.has_value());
  ASSERT_EQ(entries->size(), kMaxRememberedScreens);
  // The front entry is the last one written, width 1000 + kMax + 2. Width 1000, the first written,
  // is gone.
  EXPECT_EQ(entries->front().screen.widthPx, 1000 + static_cast<int>(kMaxRememberedScreens) + 2);
  EXPECT_FALSE(ReadRememberedCount(file, {"portatil", 1000, 768, 1000}).has_value());
}

// A file that is not exactly ours is ignored as a whole, and the next result replaces it.
TEST_F(BenchmarkCache, AForeignOrDamagedFileIsIgnoredAndReplaced) {
  const std::string good = "portatil 1366 768 1,25 150\n";
  struct Case {
    const char* what;
    std::string text;
  };
  // The refused texts show how strict the parse is: the exact header, LF line ends, every line
  // terminated, five fields with single blanks between them, a decimal comma with at most three
  // decimals, a nonzero ratio, a positive width, and a count such as 150 but not 155, 40 or 410.
  const Case cases[] = {
      {"empty", ""},
      {"another program's", "[General]\nwidth=1366\n"},
      {"no header", good},
      {"header only, unterminated", kHeader.substr(0, kHeader.size() - 1)},
      {"line unterminated", kHeader + good.substr(0, good.size() - 1)},
      {"CR LF lines", "Lumbra: nombre de partícules mesurat per pantalla (ordinador, amplada, alçada, escala, "
                      "partícules)\r\nportatil 1366 768 1,25 150\r\n"},
      {"a field missing", kHeader + "portatil 1366 768 150\n"},
      {"a field too many", kHeader + "portatil 1366 768 1,25 150 7\n"},
      {"two blanks", kHeader + "portatil  1366 768 1,25 150\n"},
      {"a decimal point", kHeader + "portatil 1366 768 1.25 150\n"},
      {"four decimals", kHeader + "portatil 1366 768 1,2500 150\n"},
      {"a zero ratio", kHeader + "portatil 1366 768 0 150\n"},
      {"a count not of the benchmark", kHeader + "portatil 1366 768 1,25 155\n"},
      {"a count too large", kHeader + "portatil 1366 768 1,25 410\n"},
      {"a count too small", kHeader + "portatil 1366 768 1,25 40\n"},
      {"a negative width", kHeader + "portatil -1366 768 1,25 150\n"},
      {"an empty line", kHeader + good + "\n"},
      {"good then garbage", kHeader + good + "garbage\n"},
  };
  // For each text the parse fails and the read finds nothing. The next write then succeeds and
  // leaves only its own line, so nothing from the bad file is kept.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This is needed on the first pass, since Spit creates no folders; later passes find the
    // folder already there.
    fs::create_directories(file.parent_path());
    Spit(file, c.text);
    EXPECT_FALSE(ParseBenchmarkCache(c.text).has_value());
    EXPECT_FALSE(ReadRememberedCount(file, laptop).has_value());
    ASSERT_TRUE(Remember(laptop, 120));
    EXPECT_EQ(Slurp(file), kHeader + "portatil 1366 768 1,25 120\n");
  }
  // The well-formed counterpart of the cases above is read.
  EXPECT_EQ(ParseBenchmarkCache(kHeader + good).value().at(0).particles, 150);
}

TEST_F(BenchmarkCache, AFolderThatCannotBeWrittenIsReportedWithoutHarm) {
  // A file where the cache folder should be: no folder can be made there (even for root).
  fs::create_directories(file.parent_path().parent_path());
  // A regular file stands where the cache folder should be. Making a folder there fails whatever
  // the permissions, which is why this holds even for root.
  Spit(file.parent_path(), "not a folder");
  std::string error;
  EXPECT_FALSE(RememberCount(file, laptop, 150, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(ReadRememberedCount(file, laptop).has_value());
  // The file that is in the way is left byte for byte as it was.
  EXPECT_EQ(Slurp(file.parent_path()), "not a folder");

  // No place at all, and values the benchmark never gives: refused, nothing written.
  error.clear();
  EXPECT_FALSE(RememberCount({}, laptop, 150, error));
  EXPECT_FALSE(error.empty());
  const fs::path other = dir_ / "other" / kBenchmarkCacheFileName;
  // 0, 45 and 410 are counts the parser also refuses. Like the empty path and the zero width
  // below, they are refused before anything is created, as the exists check at the end shows.
  for (int bad : {0, 45, 410}) {
    error.clear();
    EXPECT_FALSE(RememberCount(other, laptop, bad, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  error.clear();
  EXPECT_FALSE(RememberCount(other, {"portatil", 0, 768, 1000}, 150, error));
  EXPECT_FALSE(fs::exists(other));
}

TEST_F(BenchmarkCache, AFifoOrAFolderUnderTheNameIsNotWaitedOnNorRead) {
  fs::create_directories(file.parent_path());
  // Opening a FIFO for reading would block until a writer appears. If the read opened it that way,
  // this test would hang instead of returning.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  EXPECT_FALSE(ReadRememberedCount(file, laptop).has_value());   // returns at once
  std::string error;
  EXPECT_FALSE(RememberCount(file, laptop, 150, error));        // never written through
  fs::remove(file);
  fs::create_directories(file);
  EXPECT_FALSE(ReadRememberedCount(file, laptop).has_value());
}

TEST_F(BenchmarkCache, TheComputersNameIsOneWord) {
  // A blank in the name becomes an underscore, and an empty name is written as "-", so every line
  // keeps five fields. Reading back with the original names still finds both counts.
  ASSERT_TRUE(Remember({"aula 3", 1024, 768, 1000}, 100));
  ASSERT_TRUE(Remember({"", 1024, 768, 1000}, 110));
  EXPECT_EQ(Slurp(file), kHeader + "- 1024 768 1 110\naula_3 1024 768 1 100\n");
  EXPECT_EQ(ReadRememberedCount(file, {"aula 3", 1024, 768, 1000}), 100);
  EXPECT_EQ(ReadRememberedCount(file, {"", 1024, 768, 1000}), 110);
}

TEST(BenchmarkCacheFormat, PixelRatiosWithADecimalComma) {
  struct Case {
    double ratio;
    int milli;
    const char* text;
  };
  // Ratios are rounded to thousandths: 1.3333333 gives 1333, written "1,333". Trailing zeros are
  // dropped, so 1000 is written "1" and 1500 "1,5". Parsing the text gives back the same
  // thousandths.
  for (const Case& c : {Case{1.0, 1000, "1"}, Case{1.25, 1250, "1,25"}, Case{1.5, 1500, "1,5"},
                        Case{1.125, 1125, "1,125"}, Case{2.0, 2000, "2"}, Case{0.75, 750, "0,75"},
                        Case{1.3333333, 1333, "1,333"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PixelRatioMilli(c.ratio), c.milli);
    const std::string text = FormatBenchmarkCache({{{"pc", 800, 600, c.milli}, 50}});
    EXPECT_EQ(text, kHeader + "pc 800 600 " + c.text + " 50\n");
    const auto back = ParseBenchmarkCache(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->at(0).screen.pixelRatioMilli, c.milli);
  }
  // A ratio of 0 is taken as 1, that is 1000.
  EXPECT_EQ(PixelRatioMilli(0), 1000);   // an unknown ratio counts as 1
}

TEST(BenchmarkCachePlace, TheUsersCacheFolder) {
  struct Case {
    const char* cacheHome;   // nullptr: unset
    const char* home;
    const char* expected;    // empty: nowhere
  };
  // An absolute XDG_CACHE_HOME is used as it is. If it is unset, empty or relative, HOME/.cache is
  // used instead. Without HOME, or with a relative one, the result is an empty path, meaning there
  // is no place for the file.
  const Case cases[] = {
      {"/var/cache/anna", "/home/anna", "/var/cache/anna/equilibri-quimic/mesura-particules.txt"},
      {nullptr, "/home/anna", "/home/anna/.cache/equilibri-quimic/mesura-particules.txt"},
      {"", "/home/anna", "/home/anna/.cache/equilibri-quimic/mesura-particules.txt"},
      {"relative/cache", "/home/anna", "/home/anna/.cache/equilibri-quimic/mesura-particules.txt"},
      {nullptr, nullptr, ""},
      {nullptr, "relative-home", ""},
  };
  // Both the value and whether each variable was set at all are saved, because unset and empty are
  // separate cases here. The EXPECT inside the loop is not fatal, so the restore at the end always
  // runs.
  const std::string savedCache = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
  const bool hadCache = std::getenv("XDG_CACHE_HOME") != nullptr;
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const bool hadHome = std::getenv("HOME") != nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cacheHome ? c.cacheHome : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    c.cacheHome ? ::setenv("XDG_CACHE_HOME", c.cacheHome, 1) : ::unsetenv("XDG_CACHE_HOME");
    c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
    EXPECT_EQ(BenchmarkCacheFilePath(), fs::path(c.expected));
  }
  hadCache ? ::setenv("XDG_CACHE_HOME", savedCache.c_str(), 1) : ::unsetenv("XDG_CACHE_HOME");
  hadHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace lumbra
