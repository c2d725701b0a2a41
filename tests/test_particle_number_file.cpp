#include "common/particle_number_file.h"
#include "common/runtime_folder.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "support/text_files.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using testfiles::Slurp;
using testfiles::Spit;

// A fresh, empty folder for one test, removed afterwards.
class ParticleNumberFileTest : public testsupport::TempFolderTest {};

// Sets or clears an environment variable for the life of the object.
class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~EnvOverride() {
    if (saved_) setenv(name_.c_str(), saved_->c_str(), 1); else unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

fs::path FallbackFolder() { return fs::path("/tmp/equilibri-quimic-" + std::to_string(::getuid())); }

TEST(ParticleNumberFileFormat, ExactBytes) {
  EXPECT_EQ(common::FormatParticleNumberFile(0.07f, 150), " .07\r\n 150\r\n");
  EXPECT_EQ(common::FormatParticleNumberFile(0.07f, 400), " .07\r\n 400\r\n");
  EXPECT_EQ(common::FormatParticleNumberFile(0.07f, 50), " .07\r\n 50\r\n");
  EXPECT_EQ(common::FormatParticleNumberFile(1.5f, 2000), " 1.5\r\n 2000\r\n");
}

TEST(ParticleNumberFileParse, Table) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {" .07\r\n 150\r\n", 150},
      {".07,225", 225},
      {"\" .07\"\n 81\n", 81},
      {".07\r400\r", 400},
      {".07\n\t 300 \t\n", 300},
      {"\"a, b\",12", 12},           // a comma inside quotes does not split
      {".07\r\n\"77\"\r\n", 77},
      {".07\r\n-5\r\n", -5},
      {".07\r\n+5\r\n", 5},
      {".07\r\n 150\r\n 9\r\n", 150},  // only the second item counts
      {",33", 33},                      // an empty first item is still an item
      {" .07\r\n", std::nullopt},
      {".07", std::nullopt},
      {".07\r\nabc\r\n", std::nullopt},
      {".07\r\n15x\r\n", std::nullopt},
      {".07\r\n1.5\r\n", std::nullopt},
      {".07\r\n--5\r\n", std::nullopt},
      {".07\r\n1 5\r\n", std::nullopt},
      {".07\r\n\r\n", std::nullopt},
      {".07\r\n40000\r\n", std::nullopt},  // beyond a 16-bit integer
      {".07\r\n99999999999999999999\r\n", std::nullopt},
      {".07\r\n32767\r\n", 32767},
      {".07\r\n-32768\r\n", -32768},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    std::string shown = text;
    for (auto& c : shown) if (c == '\r') c = '~'; else if (c == '\n') c = '|';
    EXPECT_EQ(common::ParseParticleNumberFile(text), expected) << "text \"" << shown << "\"";
  }
}

TEST_F(ParticleNumberFileTest, WriteThenReadBack) {
  const fs::path file = dir_ / common::kParticleNumberFileName;
  for (int count : {150, 400, 50, 32767}) {
    ASSERT_TRUE(common::WriteParticleNumberFile(file, 0.07f, count));
    EXPECT_EQ(common::ReadParticleNumberFile(file), count);
  }
  EXPECT_EQ(fs::status(file).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(ParticleNumberFileTest, RewriteReplacesWholeFileAndLeavesNoTemporary) {
  const fs::path file = dir_ / common::kParticleNumberFileName;
  Spit(file, std::string(1000, 'x'));  // longer than what is written next
  ASSERT_TRUE(common::WriteParticleNumberFile(file, 0.07f, 400));
  ASSERT_TRUE(common::WriteParticleNumberFile(file, 0.07f, 50));
  EXPECT_EQ(Slurp(file), " .07\r\n 50\r\n");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(ParticleNumberFileTest, WriteFailsWhereItCannotWrite) {
  EXPECT_FALSE(common::WriteParticleNumberFile(fs::path(), 0.07f, 150));
  EXPECT_FALSE(common::WriteParticleNumberFile(dir_ / "missing-folder" / "f.txt", 0.07f, 150));
  // The target is a folder that holds a file: renaming over it fails, and the temporary goes.
  const fs::path blocked = dir_ / "blocked";
  fs::create_directories(blocked / "inside");
  EXPECT_FALSE(common::WriteParticleNumberFile(blocked, 0.07f, 150));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(ParticleNumberFileTest, ReadMissingOrMalformedIsNothing) {
  EXPECT_EQ(common::ReadParticleNumberFile(dir_ / "none.txt"), std::nullopt);
  EXPECT_EQ(common::ReadParticleNumberFile(dir_), std::nullopt);
  EXPECT_EQ(common::ReadParticleNumberFile(fs::path()), std::nullopt);
  const fs::path file = dir_ / "bad.txt";
  Spit(file, " .07\r\n");
  EXPECT_EQ(common::ReadParticleNumberFile(file), std::nullopt);
  // Only the head of an oversized file is read: the count 7 sits far beyond it.
  Spit(file, std::string(10000, ' ') + ",7\r\n");
  EXPECT_EQ(common::ReadParticleNumberFile(file), std::nullopt);
  // A file written by hand with plain LF line ends is read like the program's own.
  Spit(file, ".07\n225\n");
  EXPECT_EQ(common::ReadParticleNumberFile(file), 225);
}

// Reads the file on another thread. A read that blocks (an open of a FIFO waits for a writer)
// must show as a failure rather than stall the suite: when the read has not returned within the
// guard time, the test fails and the FIFO is given a writer, which lets the blocked open return.
// A correct read never waits, so the guard time is never spent when the test passes.
std::optional<int> ReadGuarded(const fs::path& file, const fs::path& fifo) {
  auto read = std::async(std::launch::async, [file] { return common::ReadParticleNumberFile(file); });
  if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "reading " << file << " blocked";
    // Never blocks: it fails at once unless the reader is waiting in its open.
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      const std::string bytes = common::FormatParticleNumberFile(0.07f, 150);
      [[maybe_unused]] const ssize_t w = ::write(fd, bytes.data(), bytes.size());
      ::close(fd);
    }
  }
  return read.get();
}

TEST_F(ParticleNumberFileTest, OnlyARegularFileIsRead) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(fifo, dir_ / "link-to-fifo");
  fs::create_directory(dir_ / "folder");
  const fs::path regular = dir_ / "regular.txt";
  Spit(regular, common::FormatParticleNumberFile(0.07f, 225));
  fs::create_symlink(regular, dir_ / "link-to-regular");

  const std::pair<const char*, std::optional<int>> cases[] = {
      {"fifo", std::nullopt},
      {"link-to-fifo", std::nullopt},
      {"folder", std::nullopt},
      {"regular.txt", 225},
      {"link-to-regular", 225},  // a link to a regular file is read like the file
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(ReadGuarded(dir_ / name, fifo), expected) << name;
  }
}

TEST_F(ParticleNumberFileTest, DeleteIsIdempotent) {
  const fs::path file = dir_ / common::kParticleNumberFileName;
  ASSERT_TRUE(common::WriteParticleNumberFile(file, 0.07f, 150));
  EXPECT_TRUE(common::DeleteParticleNumberFile(file));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(common::DeleteParticleNumberFile(file));
  // A folder with something inside cannot be removed: that is a failure.
  fs::create_directories(dir_ / "full" / "inside");
  EXPECT_FALSE(common::DeleteParticleNumberFile(dir_ / "full"));
}

TEST_F(ParticleNumberFileTest, PathUsesRuntimeFolder) {
  // A session's runtime folder is private to its user, as the system makes it.
  ASSERT_EQ(::chmod(dir_.c_str(), 0700), 0);
  EnvOverride env("XDG_RUNTIME_DIR", dir_.c_str());
  EXPECT_EQ(common::UserRuntimeFolder(), dir_);
  EXPECT_EQ(common::ParticleNumberFilePath(), dir_ / "Optim_boles.txt");
}

TEST_F(ParticleNumberFileTest, PathFallsBackToPrivateFolder) {
  const fs::path expected = FallbackFolder() / "Optim_boles.txt";
  Spit(dir_ / "plain-file", "x");
  const std::string notAbsolute = "relative/runtime";
  const std::string missing = (dir_ / "missing").string();
  const std::string aFile = (dir_ / "plain-file").string();
  const char* values[] = {nullptr, "", notAbsolute.c_str(), missing.c_str(), aFile.c_str()};
  for (const char* value : values) {
    EnvOverride env("XDG_RUNTIME_DIR", value);
    EXPECT_EQ(common::UserRuntimeFolder(), FallbackFolder()) << (value ? value : "(unset)");
    EXPECT_EQ(common::ParticleNumberFilePath(), expected) << (value ? value : "(unset)");
    struct stat st {};
    ASSERT_EQ(::lstat(FallbackFolder().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
  }
}

// The fallback folder is used only when it is a real folder of the user's that nobody else can
// enter; otherwise the private folder under the user's cache folder is. Each case runs in a child process under an otherwise unused user id, so the user's own
// folder is never touched; that needs root.
TEST(ParticleNumberFilePrivateFolder, RefusesFoldersOthersControl) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const uid_t uid = 2000000000u + static_cast<uid_t>(::getpid() % 100000);
  const fs::path folder = "/tmp/equilibri-quimic-" + std::to_string(uid);
  const fs::path target = fs::path(testing::TempDir()) / ("pnf-target-" + std::to_string(uid));

  enum class Setup { Missing, Private, OpenToOthers, OwnedByRoot, Symlink, PlainFile };
  const std::pair<Setup, bool> cases[] = {
      {Setup::Missing, true},       {Setup::Private, true},  {Setup::OpenToOthers, false},
      {Setup::OwnedByRoot, false},  {Setup::Symlink, false}, {Setup::PlainFile, false},
  };
  for (const auto& [setup, accepted] : cases) {
    fs::remove_all(folder);
    fs::remove_all(target);
    switch (setup) {
      case Setup::Missing: break;
      case Setup::Private:
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chown(folder.c_str(), uid, 0), 0);
        break;
      case Setup::OpenToOthers:
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        ASSERT_EQ(::chown(folder.c_str(), uid, 0), 0);
        break;
      case Setup::OwnedByRoot:
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        break;
      case Setup::Symlink:
        ASSERT_EQ(::mkdir(target.c_str(), 0700), 0);
        ASSERT_EQ(::chown(target.c_str(), uid, 0), 0);
        fs::create_directory_symlink(target, folder);
        break;
      case Setup::PlainFile:
        Spit(folder, "x");
        ASSERT_EQ(::chown(folder.c_str(), uid, 0), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0600), 0);
        break;
    }
    // A cache folder of the user's own, where the refused case's private folder goes instead.
    const fs::path cache = fs::path(testing::TempDir()) / ("pnf-cache-" + std::to_string(uid));
    const fs::path home = cache / "equilibri-quimic" / "run";
    fs::remove_all(cache);
    ASSERT_EQ(::mkdir(cache.c_str(), 0700), 0);
    ASSERT_EQ(::chown(cache.c_str(), uid, 0), 0);
    // Exit code 0: the folder was used; 1: refused, and the home one used; 2: used but left
    // unsafe; 5: nothing used.
    auto child = [&] {
      unsetenv("XDG_RUNTIME_DIR");
      setenv("XDG_CACHE_HOME", cache.c_str(), 1);
      if (::setuid(uid) != 0) std::_Exit(3);
      const fs::path p = common::ParticleNumberFilePath();
      if (p.empty() != common::UserRuntimeFolder().empty()) std::_Exit(4);
      if (p.empty()) std::_Exit(5);
      const fs::path used = p.parent_path();
      struct stat st {};
      if ((used != folder && used != home) || ::lstat(used.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
          (st.st_mode & 0777) != 0700 || st.st_uid != uid)
        std::_Exit(2);
      std::_Exit(used == folder ? 0 : 1);
    };
    EXPECT_EXIT(child(), testing::ExitedWithCode(accepted ? 0 : 1), "") << "case " << static_cast<int>(setup);
    fs::remove_all(cache);
  }
  fs::remove_all(folder);
  fs::remove_all(target);
}

}  // namespace
