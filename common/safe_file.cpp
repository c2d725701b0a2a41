#include "common/safe_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "common/text_catalogue.h"

namespace common {
namespace fs = std::filesystem;

namespace {

constexpr const char* kNotRegular = "exists and is not a regular file";

// The system's own words for an errno value (thread-safe, unlike strerror).
std::string Cause(int err) { return std::error_code(err, std::generic_category()).message(); }

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(w);
  }
  return true;
}

// 64 bits nobody can predict, for temporary names: a name that can be guessed can be planted
// in a shared folder first. When the kernel's source is unavailable the clock, the process and
// a counter still make the name unique; O_EXCL is what makes it safe.
std::uint64_t Unpredictable() {
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
    bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  return bits ^ (static_cast<std::uint64_t>(::getpid()) << 32) ^ (counter++ * 0x9E3779B97F4A7C15ull);
}

// Creates a new, empty file beside `path` under a fresh name and opens it for writing. O_EXCL
// with O_NOFOLLOW: whatever is already under a candidate name (a planted link included) is never
// opened; another name is tried instead. Mode 0666 so the umask gives the mode of a new file.
// Returns the descriptor, or -1 with errno set.
int OpenTemporary(const fs::path& path, fs::path& temp, unsigned mode) {
  // The target's name keeps the temporary recognisable; it is shortened so that the temporary's
  // name stays within the system's limit whenever the target's does.
  std::string stem = path.filename().string();
  if (stem.size() > 200) stem.resize(200);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx", static_cast<unsigned long long>(Unpredictable()));
    temp = path.parent_path() / ("." + stem + suffix);
    const int fd = ::open(temp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes `bytes` to a fresh temporary beside `path`, synced and closed. Returns false with the
// cause in `error` (and nothing left behind) when it cannot.
bool WriteTemporary(const fs::path& path, std::string_view bytes, fs::path& temp, std::string& error, int& err,
                    unsigned mode = 0666) {
  const int fd = OpenTemporary(path, temp, mode);
  if (fd < 0) {
    err = errno;
    error = Cause(err);
    return false;
  }
  err = 0;
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    error = Cause(err);
    return false;
  }
  return true;
}

// Makes a new name in the folder of `path` last across a crash. Best effort: the file itself is
// already synced, and a folder that cannot be synced loses nothing else.
void SyncFolder(const fs::path& path) {
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool BadName(const fs::path& path, std::string& error, int& err) {
  if (path.empty()) {
    err = ENOENT;
  } else if (!path.has_filename()) {
    err = EISDIR;
  } else {
    return false;
  }
  error = Cause(err);
  return true;
}

// Where hard links cannot be made (some removable and network file systems), a new file is
// created in place instead: still never over anything, though it is visible while being written.
CreateOutcome CreateInPlace(const fs::path& path, std::string_view bytes, std::string& error, int& err) {
  const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    err = errno;
    error = Cause(err);
    return err == EEXIST ? CreateOutcome::Exists : CreateOutcome::Failed;
  }
  err = 0;
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) err = errno;
  struct stat ours {};
  const bool known = ::fstat(fd, &ours) == 0;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0) return CreateOutcome::Created;
  // Remove the part written, but only while the name is still our file.
  struct stat there {};
  if (known && ::lstat(path.c_str(), &there) == 0 && there.st_dev == ours.st_dev && there.st_ino == ours.st_ino) {
    ::unlink(path.c_str());
  }
  error = Cause(err);
  return CreateOutcome::Failed;
}

}  // namespace

bool WriteFileReplacing(const fs::path& path, std::string_view bytes, std::string& error, unsigned mode, int* cause) {
  int err = 0;
  const bool ok = [&] {
    if (BadName(path, error, err)) return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode)) {
        error = kNotRegular;
        err = kNotRegularFile;
        return false;
      }
    } else if (errno != ENOENT) {
      err = errno;
      error = Cause(err);
      return false;
    }
    // A missing folder shows here, with the system's cause.
    fs::path temp;
    if (!WriteTemporary(path, bytes, temp, error, err, mode)) return false;
    // rename() replaces whatever name is there without following it, so even a link planted
    // after the check above is replaced, never written through.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
      err = errno;
      error = Cause(err);
      ::unlink(temp.c_str());
      return false;
    }
    SyncFolder(path);
    return true;
  }();
  if (cause != nullptr) *cause = ok ? 0 : err;
  return ok;
}

CreateOutcome CreateFileNew(const fs::path& path, std::string_view bytes, std::string& error, int* cause) {
  int err = 0;
  const CreateOutcome outcome = [&] {
    if (BadName(path, error, err)) return CreateOutcome::Failed;
    fs::path temp;
    if (!WriteTemporary(path, bytes, temp, error, err)) return CreateOutcome::Failed;
    // link() never replaces and never follows what is at the new name: anything there, a
    // dangling link included, makes it fail with EEXIST.
    if (::link(temp.c_str(), path.c_str()) == 0) {
      ::unlink(temp.c_str());
      SyncFolder(path);
      return CreateOutcome::Created;
    }
    err = errno;
    ::unlink(temp.c_str());
    if (err == EEXIST) {
      error = Cause(err);
      return CreateOutcome::Exists;
    }
    if (err == EPERM || err == EOPNOTSUPP || err == ENOSYS) return CreateInPlace(path, bytes, error, err);
    error = Cause(err);
    return CreateOutcome::Failed;
  }();
  if (cause != nullptr) *cause = outcome == CreateOutcome::Created ? 0 : err;
  return outcome;
}

std::string CatalanCause(int cause) {
  switch (cause) {
    case 0: return "";
    case kNotRegularFile: return Tx("El nom ja és d'una carpeta, un enllaç o un dispositiu, no d'un fitxer normal.");
    case ENOSPC: return Tx("El disc és ple.");
    case EDQUOT: return Tx("S'ha exhaurit l'espai de disc reservat a l'usuari.");
    case EACCES:
    case EPERM: return Tx("No teniu permís per accedir-hi.");
    case ENOENT: return Tx("La carpeta o el fitxer no existeix.");
    case ENOTDIR: return Tx("El camí passa per un fitxer que no és una carpeta.");
    case EISDIR: return Tx("És una carpeta, no un fitxer.");
    case EEXIST: return Tx("Ja hi ha alguna cosa amb aquest nom.");
    case EROFS: return Tx("El disc només es pot llegir.");
    case ENAMETOOLONG: return Tx("El nom és massa llarg.");
    case ELOOP: return Tx("El nom és un enllaç simbòlic, i no s'hi escriu a través.");
    case EIO: return Tx("Hi ha hagut un error de lectura o d'escriptura al disc.");
    case EMFILE:
    case ENFILE: return Tx("Hi ha massa fitxers oberts.");
    case EBUSY:
    case ETXTBSY: return Tx("El fitxer és en ús.");
    case EFBIG: return Tx("El fitxer és massa gran.");
    default: break;
  }
  return Tf("Error del sistema número %1.", std::to_string(cause));
}

std::string CatalanReadCause(int cause) {
  switch (cause) {
    case kNotRegularFile: return Tx("No és un fitxer normal: és un dispositiu, una canonada (FIFO) o un sòcol.");
    case ENOENT: return Tx("El fitxer no existeix.");
    case EACCES:
    case EPERM: return Tx("No teniu permís per llegir-lo.");
    case ELOOP: return Tx("Hi ha massa enllaços simbòlics encadenats: potser un enllaç porta a si mateix.");
    case EAGAIN: return Tx("El fitxer és en ús.");
    default: break;
  }
  return CatalanCause(cause);
}

std::optional<std::string> ReadRegularFile(const fs::path& path, std::size_t limit, int* cause) {
  int err = 0;
  std::optional<std::string> text = [&]() -> std::optional<std::string> {
    const auto regular = [&err](const struct stat& st) {
      if (S_ISREG(st.st_mode)) return true;
      err = S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
      return false;
    };
    if (path.empty()) {
      err = ENOENT;
      return std::nullopt;
    }
    // Some devices act on being opened (a tape rewinds, a modem hangs up): only a name that is a
    // regular file now is opened at all.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
      err = errno;
      return std::nullopt;
    }
    if (!regular(st)) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      err = errno;
      return std::nullopt;
    }
    // Checked again on what was opened: a FIFO swapped in meanwhile is refused here, unread.
    if (::fstat(fd, &st) != 0) err = errno;
    if (err != 0 || !regular(st)) {
      ::close(fd);
      return std::nullopt;
    }
    std::string bytes(limit, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t r = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) {
        err = errno;
        ::close(fd);
        return std::nullopt;
      }
      if (r == 0) break;
      got += static_cast<std::size_t>(r);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
  }();
  if (cause != nullptr) *cause = err;
  return text;
}

}  // namespace common
