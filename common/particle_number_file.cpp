#include "common/particle_number_file.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "common/runtime_folder.h"
#include "common/safe_file.h"
#include "common/text_numeric.h"

namespace common {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxFileBytes = 4096;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSeparator(char c) { return c == ',' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits text into items the way line input reads them: an item ends at a comma or a line end
// (CR LF counts as one), blanks around it are dropped, and a quoted item keeps what is between
// its quotes (commas included). Text after the closing quote up to the separator is ignored.
std::vector<std::string> Items(std::string_view text) {
  std::vector<std::string> items;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    while (i < n && IsBlank(text[i])) ++i;
    std::string item;
    if (i < n && text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      const std::size_t end = close == std::string_view::npos ? n : close;
      item = std::string(text.substr(i + 1, end - i - 1));
      i = end == n ? n : end + 1;
      while (i < n && !IsSeparator(text[i])) ++i;
    } else {
      const std::size_t start = i;
      while (i < n && !IsSeparator(text[i])) ++i;
      item = std::string(Trim(text.substr(start, i - start)));
    }
    items.push_back(std::move(item));
    if (i < n) {
      if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
      ++i;
    }
  }
  return items;
}

// A whole number in the range of a 16-bit integer: optional sign, then digits only.
std::optional<int> WholeNumber(std::string_view s) {
  s = Trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
  long long value = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

fs::path ParticleNumberFilePath() {
  const fs::path dir = UserRuntimeFolder();
  if (dir.empty()) return {};
  return dir / kParticleNumberFileName;
}

std::string FormatParticleNumberFile(float tickBudget, int particleCount) {
  return TextNumeric(tickBudget) + "\r\n" + TextNumeric(particleCount) + "\r\n";
}

std::optional<int> ParseParticleNumberFile(std::string_view text) {
  const auto items = Items(text);
  if (items.size() < 2) return std::nullopt;
  return WholeNumber(items[1]);
}

bool WriteParticleNumberFile(const fs::path& path, float tickBudget, int particleCount) {
  std::string error;
  // Only its owner reads it.
  return WriteFileReplacing(path, FormatParticleNumberFile(tickBudget, particleCount), error, 0600);
}

std::optional<int> ReadParticleNumberFile(const fs::path& path) {
  // Only a regular file is read. Anything else under the name (a FIFO, a device, a folder) is
  // treated as malformed: opening a FIFO for reading would wait for a writer. A link to a regular
  // file is read like the file.
  const std::optional<std::string> text = ReadRegularFile(path, kMaxFileBytes);
  if (!text) return std::nullopt;
  return ParseParticleNumberFile(*text);
}

bool DeleteParticleNumberFile(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  std::error_code statEc;
  return fs::symlink_status(path, statEc).type() == fs::file_type::not_found;
}

}  // namespace common
