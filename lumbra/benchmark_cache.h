#pragma once
// The benchmark's result, remembered per user and screen, so that a later start on the same
// screen skips the measurement (some 20 seconds) and opens the launcher at once.
//
// A small UTF-8 text file in the user's cache folder ($XDG_CACHE_HOME, or ~/.cache where it is
// unset), "equilibri-quimic/mesura-particules.txt": a first line that names the file, then one
// line per screen measured, the latest first:
//
//   Lumbra: nombre de partícules mesurat per pantalla (ordinador, amplada, alçada, escala, partícules)
//   aula-3 1920 1080 1 210
//   portatil 1366 768 1,25 150
//
// The computer's name (a shared home folder is used from several machines), the screen's width
// and height in logical pixels, its device pixel ratio (a decimal comma, up to three decimals) and
// the particle count (50 to 400, a multiple of 10, as the benchmark gives). A file that is not
// exactly this (another program's, a damaged one) is ignored as a whole: the benchmark runs again
// and the file is written anew. Plain C++: the launcher supplies the screen.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumbra {

struct ScreenKey {
  std::string computer;     // the host name; blanks become '_', an empty name is "-"
  int widthPx = 0;          // the screen's geometry in logical pixels
  int heightPx = 0;
  int pixelRatioMilli = 1000;   // the device pixel ratio in thousandths (1,25 -> 1250)
  friend bool operator==(const ScreenKey&, const ScreenKey&) = default;
};

struct RememberedCount {
  ScreenKey screen;
  int particles = 0;
};

inline constexpr const char* kBenchmarkCacheFolder = "equilibri-quimic";
inline constexpr const char* kBenchmarkCacheFileName = "mesura-particules.txt";
// Screens remembered at most; the oldest is forgotten first.
inline constexpr std::size_t kMaxRememberedScreens = 16;

// A device pixel ratio in thousandths, rounded (1.25 -> 1250).
int PixelRatioMilli(double ratio);

// The file's place: $XDG_CACHE_HOME when it is set and absolute, otherwise $HOME/.cache; empty
// when neither can be had (nothing is remembered then).
std::filesystem::path BenchmarkCacheFilePath();

// The exact bytes of the file for these entries, in their order.
std::string FormatBenchmarkCache(const std::vector<RememberedCount>& entries);
// The entries of a file's text; nullopt when the text is not such a file.
std::optional<std::vector<RememberedCount>> ParseBenchmarkCache(std::string_view text);

// The count remembered for `screen`; nullopt when the file is missing, unreadable, malformed or
// has nothing for this screen. Only a regular file is read, never more than 64 KiB of it, and the
// open never waits (a FIFO under the name counts as malformed).
std::optional<int> ReadRememberedCount(const std::filesystem::path& file, const ScreenKey& screen);

// Remembers `particles` for `screen`: the entry goes first, any older entry for the same screen
// goes, and the rest of a readable file is kept (up to kMaxRememberedScreens entries). The folder
// is created when missing; the file is replaced whole. False, with the cause in `error`, when it
// cannot be written; nothing is thrown.
bool RememberCount(const std::filesystem::path& file, const ScreenKey& screen, int particles, std::string& error);

}  // namespace lumbra
