// The spreadsheet of a kinetic table: workbook groups, fields as cells, failures reported with
// their cause, and nothing outside the target ever written through.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sarvel/kinetics/workbook.h"
#include "support/temp_folder.h"

namespace sarvel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTaula = "Temps\tA\tB\r\n\t\t\tK =  1\r\n 0\t 81\t 0\r\n 1\t 79\t 1\r\n";

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// A fresh, empty folder for one test, removed afterwards.
class WorkbookFolder : public testsupport::TempFolderTest {};

// What the process writes on its standard error (descriptor 2) while `f` runs: the library
// writes there directly, past any stream of ours.
template <typename F>
std::string Stderr(F f) {
  std::fflush(stderr);
  char name[] = "/tmp/workbook-stderr-XXXXXX";
  const int capture = ::mkstemp(name);
  if (capture < 0) return "(cannot capture)";
  ::unlink(name);
  const int saved = ::dup(2);
  ::dup2(capture, 2);
  f();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::string text;
  char buffer[512];
  ::lseek(capture, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(capture, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(capture);
  return text;
}

TEST(Workbook, GroupOfEachReaction) {
  const std::pair<const char*, const char*> cases[] = {
      {"A2B", "A2B"},   {"N2O4", "A2B"},  {"ABC", "ABC"},     {"PCl3Cl2", "ABC"}, {"SO2Cl2", "ABC"},
      {"AB2C", "AB2C"}, {"N2O2", "AB2C"}, {"H2I2", "AB2C"},   {"ABCD", "ABCD"},   {"COH2O", "ABCD"},
      {"CONO2", "ABCD"}, {"", ""},       {"AB", ""},
  };
  for (const auto& [code, group] : cases) EXPECT_EQ(GrupLlibre(code), group) << code;
  EXPECT_EQ(NomLlibre("COH2O"), "DadesCineABCD.xlsx");
}

TEST(Workbook, FieldsThatReadAsNumbersBecomeNumbers) {
  const auto files = LlegeixTaula("Temps\tA\r\n\t\t\tK =  .02\r\n 0\t 50\r\n .5\t-.25\r\n 1E-05\t 12\r\n");
  ASSERT_EQ(files.size(), 5u);
  EXPECT_FALSE(files[0][0].numero);
  EXPECT_EQ(files[0][1].text, "A");
  ASSERT_EQ(files[1].size(), 4u);
  EXPECT_TRUE(files[1][0].text.empty());
  EXPECT_FALSE(files[1][3].numero);
  EXPECT_EQ(files[1][3].text, "K =  .02");
  EXPECT_TRUE(files[2][0].numero);
  EXPECT_DOUBLE_EQ(files[2][1].valor, 50);
  EXPECT_DOUBLE_EQ(files[3][0].valor, 0.5);
  EXPECT_DOUBLE_EQ(files[3][1].valor, -0.25);
  EXPECT_DOUBLE_EQ(files[4][0].valor, 1e-5);
}

TEST(Workbook, AFolderThatCannotBeWrittenIsReportedAndLeavesNothing) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "workbook-missing-folder";
  std::filesystem::remove_all(dir);
  std::string error;
  EXPECT_FALSE(EscriuLlibre((dir / "DadesCineA2B.xlsx").string(), "Temps\tA\tB\r\n 0\t 1\t 2\r\n", "A2B", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(Workbook, AnExistingWorkbookIsReplacedWhole) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "DadesCineABC.xlsx";
  { std::ofstream(path) << std::string(100000, 'x'); }
  std::string error;
  ASSERT_TRUE(EscriuLlibre(path.string(), "Temps\tA\tB\tC\r\n 0\t 1\t 2\t 3\r\n", "ABC", error)) << error;
  std::ifstream in(path, std::ios::binary);
  char signature[2] = {};
  in.read(signature, 2);
  EXPECT_EQ(std::string(signature, 2), "PK");   // a zip container, not the old bytes
  EXPECT_LT(std::filesystem::file_size(path), 100000u);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
}

}  // namespace
}  // namespace sarvel

namespace sarvel {
namespace {

// A link planted where a careless writer would put its temporary file must not be followed.
TEST_F(WorkbookFolder, ALinkAtATemporaryNameIsNotFollowed) {
  const fs::path victim = dir_ / "victim";
  { std::ofstream(victim) << "precious"; }
  const fs::path path = dir_ / "out.xlsx";
  for (const char* suffix : {".part", ".tmp", "~"}) fs::create_symlink(victim, path.string() + suffix);

  std::string error;
  ASSERT_TRUE(EscriuLlibre(path.string(), kTaula, "A2B", error)) << error;
  EXPECT_TRUE(Slurp(victim) == "precious") << "the link's target was written through";
  EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::regular);
  EXPECT_EQ(Slurp(path).substr(0, 2), "PK");
  for (const char* suffix : {".part", ".tmp", "~"}) {
    std::error_code ec;
    EXPECT_EQ(fs::read_symlink(path.string() + suffix, ec), victim) << suffix << ": " << ec.message();
  }
}

// Only a regular file is replaced: a link, a FIFO or a folder at the target is refused in one
// line, left as it was, and nothing is left behind.
TEST_F(WorkbookFolder, ATargetThatIsNotARegularFileIsRefused) {
  const fs::path victim = dir_ / "victim";
  { std::ofstream(victim) << "precious"; }
  fs::create_symlink(victim, dir_ / "link.xlsx");
  fs::create_symlink(dir_ / "nowhere", dir_ / "dangling.xlsx");
  ASSERT_EQ(::mkfifo((dir_ / "fifo.xlsx").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder.xlsx");
  const std::set<std::string> before = Entries(dir_);

  const std::pair<const char*, fs::file_type> cases[] = {
      {"link.xlsx", fs::file_type::symlink},
      {"dangling.xlsx", fs::file_type::symlink},
      {"fifo.xlsx", fs::file_type::fifo},
      {"folder.xlsx", fs::file_type::directory},
  };
  for (const auto& [name, type] : cases) {
    SCOPED_TRACE(name);
    std::string error;
    std::string printed = Stderr([&] { EXPECT_FALSE(EscriuLlibre((dir_ / name).string(), kTaula, "A2B", error)); });
    EXPECT_EQ(error, "exists and is not a regular file");
    EXPECT_EQ(printed, "");
    EXPECT_EQ(fs::symlink_status(dir_ / name).type(), type);
    EXPECT_EQ(Entries(dir_), before);
  }
  EXPECT_TRUE(Slurp(victim) == "precious") << "the link's target was written through";
  EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
}

// The cause of a failure is the system's, not a guess, and the library adds no line of its own.
TEST_F(WorkbookFolder, AMissingFolderIsReportedWithItsCause) {
  std::string error;
  const std::string printed = Stderr([&] {
    EXPECT_FALSE(EscriuLlibre((dir_ / "missing" / "out.xlsx").string(), kTaula, "A2B", error));
  });
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_EQ(printed, "");
  EXPECT_TRUE(Entries(dir_).empty());
}

// A folder the user may not write in. Run in a child process: as root, under an otherwise
// unused user id (root may write anywhere); otherwise with the folder made read-only.
TEST_F(WorkbookFolder, AFolderWithoutWritePermissionIsReportedWithItsCause) {
  const fs::path path = dir_ / "out.xlsx";
  auto child = [&] {
    if (::geteuid() == 0) {
      if (::setuid(2000000000u + static_cast<uid_t>(::getpid() % 100000)) != 0) std::_Exit(3);
    } else if (::chmod(dir_.c_str(), 0500) != 0) {
      std::_Exit(3);
    }
    std::string error;
    const bool written = EscriuLlibre(path.string(), kTaula, "A2B", error);
    std::fprintf(stderr, "<%s>\n", error.c_str());
    std::_Exit(written ? 1 : 0);
  };
  EXPECT_EXIT(child(), testing::ExitedWithCode(0), "<Permission denied>");
  EXPECT_TRUE(Entries(dir_).empty());
}

// A new workbook gets the mode of any new file of the user's, and the folder holds nothing
// else afterwards.
TEST_F(WorkbookFolder, ANewWorkbookHasTheUsualModeAndNothingIsLeftBehind) {
  const mode_t saved = ::umask(022);
  const fs::path path = dir_ / "DadesCineA2B.xlsx";
  std::string error;
  const bool written = EscriuLlibre(path.string(), kTaula, "A2B", error);
  ::umask(saved);
  ASSERT_TRUE(written) << error;
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"DadesCineA2B.xlsx"});
}

}  // namespace
}  // namespace sarvel
