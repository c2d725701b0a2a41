/*
 * Reads and writes the per-screen particle-count cache. FormatBenchmarkCache and
 * ParseBenchmarkCache convert between the text and a list of entries, and every field is checked
 * by Whole or Milli. ReadRememberedCount reads the file through a bounded regular-file read and
 * looks up one screen. RememberCount validates, merges the new entry ahead of the old ones, makes
 * the folder and replaces the file whole. Computer names pass through ComputerToken on both paths,
 * so a lookup matches what was stored.
 */
#include "lumbra/benchmark_cache.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/safe_file.h"

namespace lumbra {
namespace fs = std::filesystem;

namespace {

// Compared byte for byte with the first line; any other header makes the whole file ignored and
// then rewritten.
constexpr std::string_view kHeader =
    "Lumbra: nombre de partícules mesurat per pantalla (ordinador, amplada, alçada, escala, partícules)";
constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr int kMaxScreenPx = 100000;

// A whole number of digits only, within [lo, hi].
std::optional<int> Whole(std::string_view s, int lo, int hi) {
  // Nine digits at most keep from_chars inside int, and the digit check leaves it no sign or
  // failure to report, so its result goes unused. Leading zeros pass ("007" is 7).
  if (s.empty() || s.size() > 9) return std::nullopt;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

// "1", "1,25", "1,125": thousandths, positive.
std::optional<int> Milli(std::string_view s) {
  const std::size_t coma = s.find(',');
  const std::string_view enter = s.substr(0, coma);
  // With "1,25", 1 gives 1000 and "25" is padded to 250, for 1250. "1.25", "1,", "1,2345" and zero
  // are refused.
  const auto unitats = Whole(enter, 0, 1000);
  if (!unitats) return std::nullopt;
  int milli = *unitats * 1000;
  if (coma != std::string_view::npos) {
    const std::string_view decimals = s.substr(coma + 1);
    if (decimals.empty() || decimals.size() > 3) return std::nullopt;
    const auto d = Whole(decimals, 0, 999);
    if (!d) return std::nullopt;
    int frac = *d;
    for (std::size_t i = decimals.size(); i < 3; ++i) frac *= 10;
    milli += frac;
  }
  if (milli <= 0) return std::nullopt;
  return milli;
}

std::string MilliText(int milli) {
  std::string text = std::to_string(milli / 1000);
  int frac = milli % 1000;
  if (frac != 0) {
    // Adding 1000 keeps the fraction's leading zeros: 5 becomes "1005", then "005", so 1005 is
    // written "1,005". Trailing zeros go, so 1250 is "1,25".
    std::string decimals = std::to_string(1000 + frac).substr(1);
    while (decimals.back() == '0') decimals.pop_back();
    text += "," + decimals;
  }
  return text;
}

bool ValidCount(int particles) { return particles >= 50 && particles <= 400 && particles % 10 == 0; }

std::string ComputerToken(std::string_view name) {
  std::string token;
  // Replacing these four blanks means a name can never add a field or a line.
  for (char c : name) token += (c == ' ' || c == '\t' || c == '\n' || c == '\r') ? '_' : c;
  return token.empty() ? std::string("-") : token;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t blank = line.find(' ', start);
    // Every single blank splits, so two blanks in a row give an empty field, which the parser
    // refuses. A line always yields at least one field.
    fields.push_back(line.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  return fields;
}

std::optional<std::string> ReadSmallRegularFile(const fs::path& path) {
  // One byte more than a file of ours can hold tells a larger file apart.
  std::optional<std::string> text = common::ReadRegularFile(path, kMaxFileBytes + 1);
  if (!text || text->size() > kMaxFileBytes) return std::nullopt;   // not a file of ours
  return text;
}

// The folder and any missing parent, each new one private to the user (mode 0700), as cache
// folders are made. False with the cause when one cannot be made.
bool MakeFolder(const fs::path& dir, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  // Parents are made first. The recursion ends at the root, whose parent is itself, or at a
  // relative path's first part.
  if (dir.has_parent_path() && dir.parent_path() != dir && !MakeFolder(dir.parent_path(), error)) return false;
  // EEXIST is let through because the name may appear meanwhile or be a non-folder; the check
  // below tells those apart. is_directory follows links, so a link to a folder passes.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    error = std::error_code(errno, std::generic_category()).message();
    return false;
  }
  if (!fs::is_directory(dir, ec)) {
    error = "exists and is not a folder";
    return false;
  }
  return true;
}

}  // namespace

int PixelRatioMilli(double ratio) {
  // The negated test also catches NaN, and any unusable ratio counts as 1. The upper bound keeps
  // lround inside int. A ratio below 0.0005 gives 0, which RememberCount refuses.
  if (!(ratio > 0) || ratio > 1000) return 1000;
  return static_cast<int>(std::lround(ratio * 1000));
}

fs::path BenchmarkCacheFilePath() {
  fs::path base;
  // A relative XDG_CACHE_HOME is skipped as if unset.
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && fs::path(cache).is_absolute()) {
    base = cache;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && fs::path(home).is_absolute()) {
    base = fs::path(home) / ".cache";
  } else {
    return {};
  }
  return base / kBenchmarkCacheFolder / kBenchmarkCacheFileName;
}

std::string FormatBenchmarkCache(const std::vector<RememberedCount>& entries) {
  std::string text(kHeader);
  text += '\n';
  for (const RememberedCount& e : entries) {
    text += ComputerToken(e.screen.computer) + ' ' + std::to_string(e.screen.widthPx) + ' ' +
            std::to_string(e.screen.heightPx) + ' ' + MilliText(e.screen.pixelRatioMilli) + ' ' +
            std::to_string(e.particles) + '\n';
  }
  return text;
}

std::optional<std::vector<RememberedCount>> ParseBenchmarkCache(std::string_view text) {
  // The final newline that FormatBenchmarkCache always writes is required. Once it is removed,
  // `start <= size` still reads the last line.
  if (text.empty() || text.back() != '\n') return std::nullopt;
  text.remove_suffix(1);
  std::vector<RememberedCount> entries;
  bool header = true;
  std::size_t start = 0;
  // For "H\nw 1 1 1 50", the first line ends at index 1 and must equal the header. The second ends
  // at the text's end, start then passes size and the loop stops. A file holding only the header
  // gives no entries.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (header) {
      if (line != kHeader) return std::nullopt;
      header = false;
      continue;
    }
    const auto f = Fields(line);
    // One wrong field rejects the whole file, not just its line.
    if (f.size() != 5 || f[0].empty() || f[0].size() > 255) return std::nullopt;
    RememberedCount e;
    e.screen.computer = std::string(f[0]);
    const auto w = Whole(f[1], 1, kMaxScreenPx), h = Whole(f[2], 1, kMaxScreenPx);
    const auto ratio = Milli(f[3]);
    const auto n = Whole(f[4], 0, 1000);
    if (!w || !h || !ratio || !n || !ValidCount(*n)) return std::nullopt;
    e.screen.widthPx = *w;
    e.screen.heightPx = *h;
    e.screen.pixelRatioMilli = *ratio;
    e.particles = *n;
    entries.push_back(std::move(e));
  }
  // Duplicate screens are kept; the reader takes the first.
  if (entries.size() > kMaxRememberedScreens) return std::nullopt;
  return entries;
}

std::optional<int> ReadRememberedCount(const fs::path& file, const ScreenKey& screen) {
  if (file.empty()) return std::nullopt;
  const auto text = ReadSmallRegularFile(file);
  if (!text) return std::nullopt;
  const auto entries = ParseBenchmarkCache(*text);
  if (!entries) return std::nullopt;
  // The name is normalized as on writing, so a name with blanks matches its stored token. The
  // first match, the latest written, wins.
  ScreenKey key = screen;
  key.computer = ComputerToken(screen.computer);
  for (const RememberedCount& e : *entries) {
    if (e.screen == key) return e.particles;
  }
  return std::nullopt;
}

bool RememberCount(const fs::path& file, const ScreenKey& screen, int particles, std::string& error) {
  if (file.empty() || !file.has_filename()) {
    error = "no cache folder";
    return false;
  }
  if (!ValidCount(particles)) {
    error = "not a count the benchmark gives";
    return false;
  }
  if (screen.widthPx < 1 || screen.widthPx > kMaxScreenPx || screen.heightPx < 1 || screen.heightPx > kMaxScreenPx ||
      screen.pixelRatioMilli < 1) {
    error = "not a screen";
    return false;
  }
  // The new entry comes first, then the old ones in order without its screen, up to 16, so the
  // oldest beyond that are dropped. A malformed or unreadable old file leaves only the new entry.
  RememberedCount nova{screen, particles};
  nova.screen.computer = ComputerToken(screen.computer);
  std::vector<RememberedCount> entries{nova};
  if (const auto text = ReadSmallRegularFile(file)) {
    if (const auto old = ParseBenchmarkCache(*text)) {
      for (const RememberedCount& e : *old) {
        if (!(e.screen == nova.screen) && entries.size() < kMaxRememberedScreens) entries.push_back(e);
      }
    }
  }
  if (!MakeFolder(file.parent_path(), error)) return false;
  // The default mode applies here, so the file gets 0666 less the umask.
  return common::WriteFileReplacing(file, FormatBenchmarkCache(entries), error);
}

}  // namespace lumbra
