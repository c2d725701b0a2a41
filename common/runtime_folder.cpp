#include "common/runtime_folder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace common {
namespace fs = std::filesystem;

namespace {

// The user's home: $HOME when absolute, else the password database's entry.
fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return fs::path(home);
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr && *pw->pw_dir == '/') {
    return fs::path(pw->pw_dir);
  }
  return {};
}

// Where the private folder goes when the shared candidate cannot be had.
fs::path HomeRuntimeFolder() {
  fs::path cache;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg == '/') {
    cache = fs::path(xdg);
  } else if (const fs::path home = HomeFolder(); !home.empty()) {
    cache = home / ".cache";
  } else {
    return {};
  }
  return cache / "equilibri-quimic" / "run";
}

// Whether `path` is a real folder (not a link to one) of the user's that nobody else may enter.
bool IsPrivate(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 07777) == 0700;
}

}  // namespace

std::optional<fs::path> PrivateFolder(const fs::path& path) {
  if (path.empty()) return std::nullopt;
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  if (!IsPrivate(path)) return std::nullopt;
  return path;
}

fs::path ChooseRuntimeFolder(std::string_view xdgRuntimeDir, const fs::path& tmpFolder, const fs::path& homeFolder) {
  if (!xdgRuntimeDir.empty()) {
    // The session's folder is trusted no more than the fallbacks: a value set by mistake or by
    // someone else (/tmp, a shared folder) would expose the socket in it.
    const fs::path dir(xdgRuntimeDir);
    if (dir.is_absolute() && IsPrivate(dir)) return dir;
  }
  if (auto dir = PrivateFolder(tmpFolder)) return *dir;
  if (auto dir = PrivateFolder(homeFolder)) return *dir;
  return {};
}

fs::path UserRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return ChooseRuntimeFolder(runtime != nullptr ? runtime : "", "/tmp/equilibri-quimic-" + std::to_string(::getuid()),
                             HomeRuntimeFolder());
}

}  // namespace common
