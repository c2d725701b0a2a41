#include "common/runtime_folder.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace common {
namespace fs = std::filesystem;

namespace {

// The private fallback folder, when it is (or can be made) a real directory of ours that nobody
// else can enter. Anyone may create the name first in /tmp, so what is there is checked, never
// trusted: a link, a file, or a folder of someone else's or open to others is refused.
std::optional<fs::path> PrivateFolder() {
  const uid_t uid = ::getuid();
  const std::string dir = "/tmp/equilibri-quimic-" + std::to_string(uid);
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) return std::nullopt;
  if (!S_ISDIR(st.st_mode) || st.st_uid != uid || (st.st_mode & 077) != 0) return std::nullopt;
  return fs::path(dir);
}

}  // namespace

fs::path UserRuntimeFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
    const fs::path dir(runtime);
    std::error_code ec;
    if (dir.is_absolute() && fs::is_directory(dir, ec)) return dir;
  }
  if (auto dir = PrivateFolder()) return *dir;
  return {};
}

}  // namespace common
