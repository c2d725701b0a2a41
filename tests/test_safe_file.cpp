// Writing files in folders others may share: whole files, never written through a planted link,
// never over a device, FIFO or folder, the user's usual mode, and failures with their cause.
#include "common/safe_file.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "support/text_files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <atomic>
#include <optional>
#include <thread>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using common::CreateFileNew;
using common::CreateOutcome;
using common::WriteFileReplacing;

constexpr const char* kNotRegular = "exists and is not a regular file";

using testfiles::Slurp;
using testfiles::Spit;

std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

mode_t Mode(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

// Sets the umask for the life of the object.
class Umask {
 public:
  explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
  ~Umask() { ::umask(saved_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t saved_;
};

// A fresh, empty folder for one test, removed afterwards.
class SafeFile : public testsupport::TempFolderTest {
 protected:
  // Plants, in the folder, one thing of each kind that is not a regular file; the links point
  // at "victim", a regular file holding "precious".
  void PlantNonRegular() {
    Spit(dir_ / "victim", "precious");
    fs::create_symlink(dir_ / "victim", dir_ / "link");
    fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");
    fs::create_directory_symlink(dir_ / "folder", dir_ / "link-to-folder");
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder");
  }
};

TEST_F(SafeFile, ReplacingWritesTheWholeFileAndLeavesNoTemporary) {
  const fs::path file = dir_ / "DadesCineA2B.xlsx";
  std::string error;
  ASSERT_TRUE(WriteFileReplacing(file, "first version, longer than the next", error)) << error;
  EXPECT_EQ(Slurp(file), "first version, longer than the next");
  ASSERT_TRUE(WriteFileReplacing(file, "second", error)) << error;
  EXPECT_EQ(Slurp(file), "second");
  ASSERT_TRUE(WriteFileReplacing(file, "", error)) << error;
  EXPECT_EQ(Slurp(file), "");
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"DadesCineA2B.xlsx"});
}

// Nothing but a regular file is replaced, and nothing is written through a link: the refusal is
// one line, and what was there stays as it was.
TEST_F(SafeFile, ReplacingRefusesWhatIsNotARegularFile) {
  PlantNonRegular();
  const std::set<std::string> before = Entries(dir_);
  const std::pair<const char*, fs::file_type> cases[] = {
      {"link", fs::file_type::symlink},          {"dangling", fs::file_type::symlink},
      {"link-to-folder", fs::file_type::symlink}, {"fifo", fs::file_type::fifo},
      {"folder", fs::file_type::directory},
  };
  for (const auto& [name, type] : cases) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(WriteFileReplacing(dir_ / name, "new bytes", error));
    EXPECT_EQ(error, kNotRegular);
    EXPECT_EQ(fs::symlink_status(dir_ / name).type(), type);
    EXPECT_EQ(Entries(dir_), before);
  }
  EXPECT_EQ(Slurp(dir_ / "victim"), "precious");
  EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
}

// Links planted where a writer with a fixed temporary name would put it are never followed.
TEST_F(SafeFile, LinksAtLikelyTemporaryNamesAreNotFollowed) {
  Spit(dir_ / "victim", "precious");
  const char* names[] = {"out.txt.part", "out.txt.tmp", ".out.txt.tmp", "out.txt~", ".out.txt.swp"};
  for (const char* name : names) fs::create_symlink(dir_ / "victim", dir_ / name);
  std::string error;
  ASSERT_TRUE(WriteFileReplacing(dir_ / "out.txt", "replaced", error)) << error;
  EXPECT_EQ(CreateFileNew(dir_ / "new.txt", "created", error), CreateOutcome::Created) << error;
  EXPECT_EQ(Slurp(dir_ / "victim"), "precious");
  for (const char* name : names) {
    std::error_code ec;
    EXPECT_EQ(fs::read_symlink(dir_ / name, ec), dir_ / "victim") << name;
  }
  EXPECT_EQ(Slurp(dir_ / "out.txt"), "replaced");
  EXPECT_EQ(Slurp(dir_ / "new.txt"), "created");
}

// Both functions report the system's cause, in one short phrase, and leave nothing behind.
TEST_F(SafeFile, FailuresCarryTheSystemsCause) {
  Spit(dir_ / "plain", "x");
  const struct {
    fs::path path;
    const char* cause;
    int code;
  } cases[] = {
      {dir_ / "missing" / "out.txt", "No such file or directory", ENOENT},
      {dir_ / "plain" / "out.txt", "Not a directory", ENOTDIR},
      {fs::path(), "No such file or directory", ENOENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string error;
    int code = 0;
    EXPECT_FALSE(WriteFileReplacing(c.path, "bytes", error, 0666, &code));
    EXPECT_EQ(error, c.cause);
    EXPECT_EQ(code, c.code);
    error.clear();
    code = 0;
    EXPECT_EQ(CreateFileNew(c.path, "bytes", error, &code), CreateOutcome::Failed);
    EXPECT_EQ(error, c.cause);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(Entries(dir_), std::set<std::string>{"plain"});
  }
  // A name taken by a folder, and a success.
  fs::create_directory(dir_ / "folder");
  std::string error;
  int code = 0;
  EXPECT_FALSE(WriteFileReplacing(dir_ / "folder", "bytes", error, 0666, &code));
  EXPECT_EQ(code, common::kNotRegularFile);
  EXPECT_TRUE(WriteFileReplacing(dir_ / "out.txt", "bytes", error, 0666, &code));
  EXPECT_EQ(code, 0);
}

TEST(CatalanCause, EveryCommonCauseIsASentenceOfItsOwn) {
  const std::pair<int, const char*> cases[] = {
      {ENOSPC, "El disc és ple."},
      {EACCES, "No teniu permís per accedir-hi."},
      {EPERM, "No teniu permís per accedir-hi."},
      {ENOENT, "La carpeta o el fitxer no existeix."},
      {ENOTDIR, "El camí passa per un fitxer que no és una carpeta."},
      {EISDIR, "És una carpeta, no un fitxer."},
      {common::kNotRegularFile, "El nom ja és d'una carpeta, un enllaç o un dispositiu, no d'un fitxer normal."},
      {EROFS, "El disc només es pot llegir."},
      {EFBIG, "El fitxer és massa gran."},
      {EPROTO, "Error del sistema número 71."},
      {0, ""},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(common::CatalanCause(code), text) << code;
}

// A folder the user may not write in. Run in a child process: as root, under an otherwise
// unused user id (root may write anywhere); otherwise with the folder made read-only.
TEST_F(SafeFile, AFolderWithoutWritePermissionGivesPermissionDenied) {
  auto child = [&] {
    if (::geteuid() == 0) {
      if (::setuid(2000000000u + static_cast<uid_t>(::getpid() % 100000)) != 0) std::_Exit(3);
    } else if (::chmod(dir_.c_str(), 0500) != 0) {
      std::_Exit(3);
    }
    std::string replacing, creating;
    const bool replaced = WriteFileReplacing(dir_ / "out.txt", "bytes", replacing);
    const CreateOutcome created = CreateFileNew(dir_ / "new.txt", "bytes", creating);
    std::fprintf(stderr, "<%s;%s>\n", replacing.c_str(), creating.c_str());
    std::_Exit(!replaced && created == CreateOutcome::Failed ? 0 : 1);
  };
  EXPECT_EXIT(child(), testing::ExitedWithCode(0), "<Permission denied;Permission denied>");
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
  EXPECT_TRUE(Entries(dir_).empty());
}

// A write that fails half-way (here: past the file size limit, as a full disk would) leaves no
// temporary behind, keeps the old file whole and says why. Run in a child process, as the limit
// holds for the whole process.
TEST_F(SafeFile, AWriteThatFailsLeavesNothingBehind) {
  Spit(dir_ / "old.txt", "old");
  auto child = [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(3);
    const rlimit small{16, limit.rlim_max};
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) std::_Exit(3);
    const std::string big(100, 'x');
    std::string replacing, creating;
    const bool replaced = WriteFileReplacing(dir_ / "old.txt", big, replacing);
    const CreateOutcome created = CreateFileNew(dir_ / "new.txt", big, creating);
    ::setrlimit(RLIMIT_FSIZE, &limit);  // the report below is a file too
    std::fprintf(stderr, "<%s;%s>\n", replacing.c_str(), creating.c_str());
    std::_Exit(!replaced && created == CreateOutcome::Failed ? 0 : 1);
  };
  EXPECT_EXIT(child(), testing::ExitedWithCode(0), "<File too large;File too large>");
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"old.txt"});
  EXPECT_EQ(Slurp(dir_ / "old.txt"), "old");
}

// A new file gets the mode any new file of the user's gets (0666 less the umask), also when it
// replaces a file of another mode.
TEST_F(SafeFile, NewFilesGetTheUsersUsualMode) {
  const std::pair<mode_t, mode_t> cases[] = {{077, 0600}, {022, 0644}, {002, 0664}};
  for (const auto& [mask, mode] : cases) {
    SCOPED_TRACE(mask);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Spit(dir_ / "old.txt", "old");
    fs::permissions(dir_ / "old.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    std::string error;
    {
      Umask scope(mask);
      ASSERT_TRUE(WriteFileReplacing(dir_ / "new.txt", "bytes", error)) << error;
      ASSERT_TRUE(WriteFileReplacing(dir_ / "old.txt", "bytes", error)) << error;
      ASSERT_EQ(CreateFileNew(dir_ / "created.txt", "bytes", error), CreateOutcome::Created) << error;
    }
    EXPECT_EQ(Mode(dir_ / "new.txt"), mode);
    EXPECT_EQ(Mode(dir_ / "old.txt"), mode);
    EXPECT_EQ(Mode(dir_ / "created.txt"), mode);
  }
}

// A file is created only where nothing at all is: an existing file, folder, FIFO or link (a
// dangling one too) is left exactly as it was, and no temporary remains.
TEST_F(SafeFile, CreatingNeverReplacesNorFollowsAnything) {
  PlantNonRegular();
  Spit(dir_ / "existing", "kept");
  const std::set<std::string> before = Entries(dir_);
  const std::pair<const char*, fs::file_type> cases[] = {
      {"existing", fs::file_type::regular},       {"link", fs::file_type::symlink},
      {"dangling", fs::file_type::symlink},       {"link-to-folder", fs::file_type::symlink},
      {"fifo", fs::file_type::fifo},               {"folder", fs::file_type::directory},
  };
  for (const auto& [name, type] : cases) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_EQ(CreateFileNew(dir_ / name, "new bytes", error), CreateOutcome::Exists);
    EXPECT_EQ(fs::symlink_status(dir_ / name).type(), type);
    EXPECT_EQ(Entries(dir_), before);
  }
  EXPECT_EQ(Slurp(dir_ / "existing"), "kept");
  EXPECT_EQ(Slurp(dir_ / "victim"), "precious");
  EXPECT_FALSE(fs::exists(dir_ / "nowhere"));   // the dangling link's target was not created
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));

  std::string error;
  ASSERT_EQ(CreateFileNew(dir_ / "fresh", "new bytes", error), CreateOutcome::Created) << error;
  EXPECT_EQ(Slurp(dir_ / "fresh"), "new bytes");
  std::set<std::string> after = before;
  after.insert("fresh");
  EXPECT_EQ(Entries(dir_), after);
  EXPECT_EQ(CreateFileNew(dir_ / "fresh", "other bytes", error), CreateOutcome::Exists);
  EXPECT_EQ(Slurp(dir_ / "fresh"), "new bytes");
}

// Reading: only a regular file is read, anything else is refused without waiting on it, and each
// refusal carries its true cause.
TEST_F(SafeFile, ReadingTellsTheTrueCauseAndNeverWaits) {
  PlantNonRegular();
  Spit(dir_ / "Pr\xe0" "ctica.sarvel", "latin-1 name");
  fs::create_symlink(dir_ / "loop-b", dir_ / "loop-a");
  fs::create_symlink(dir_ / "loop-a", dir_ / "loop-b");
  Spit(dir_ / "secret", "hidden");
  ASSERT_EQ(::chmod((dir_ / "secret").c_str(), 0), 0);
  const struct {
    fs::path path;
    int cause;
    const char* text;
  } cases[] = {
      {dir_ / "victim", 0, "precious"},
      {dir_ / "link", 0, "precious"},
      {dir_ / "Pr\xe0" "ctica.sarvel", 0, "latin-1 name"},
      {dir_ / "missing", ENOENT, nullptr},
      {dir_ / "dangling", ENOENT, nullptr},
      {dir_ / "folder", EISDIR, nullptr},
      {dir_ / "link-to-folder", EISDIR, nullptr},
      {dir_ / "fifo", common::kNotRegularFile, nullptr},
      {"/dev/null", common::kNotRegularFile, nullptr},
      {dir_ / "loop-a", ELOOP, nullptr},
      {dir_ / "victim" / "under-a-file", ENOTDIR, nullptr},
      {dir_ / "secret", EACCES, nullptr},
      {fs::path(), ENOENT, nullptr},
  };
  for (const auto& c : cases) {
    // Root reads whatever its mode says.
    if (c.cause == EACCES && ::geteuid() == 0) continue;
    int cause = -99;
    const std::optional<std::string> text = common::ReadRegularFile(c.path, 100, &cause);
    EXPECT_EQ(cause, c.cause) << c.path;
    EXPECT_EQ(text, c.text ? std::optional<std::string>(c.text) : std::nullopt) << c.path;
  }
  // A loop is no link refused for writing through.
  EXPECT_NE(common::CatalanReadCause(ELOOP), common::CatalanCause(ELOOP));
}

// A name swapped between a regular file and a FIFO as fast as another thread can: every read
// gets the file's whole text or a refusal, and none waits for a writer that never comes.
TEST_F(SafeFile, AFileSwappedForAFifoCannotHoldTheReaderUp) {
  const fs::path name = dir_ / "Leccio.sarvel";
  const fs::path file = dir_ / "file", fifo = dir_ / "fifo";
  Spit(name, "reaccio=N2O4\n");
  constexpr int kReads = 3000;
  std::atomic<bool> done{false};
  std::thread swapper([&] {
    for (int k = 0; !done.load(); ++k) {
      if (k % 2 == 0) {
        ::mkfifo(fifo.c_str(), 0600);
        ::rename(fifo.c_str(), name.c_str());
      } else {
        Spit(file, "reaccio=N2O4\n");
        ::rename(file.c_str(), name.c_str());
      }
    }
  });
  int read = 0, refused = 0;
  for (int k = 0; k < kReads; ++k) {
    int cause = 0;
    const std::optional<std::string> text = common::ReadRegularFile(name, 100, &cause);
    if (text) {
      ++read;
      EXPECT_EQ(*text, "reaccio=N2O4\n");
    } else {
      ++refused;
      EXPECT_EQ(cause, common::kNotRegularFile);
    }
  }
  done = true;
  swapper.join();
  EXPECT_EQ(read + refused, kReads);
}

}  // namespace
