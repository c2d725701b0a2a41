// The per-user runtime folder (never a folder someone else made or could enter) and the one
// spelling of a display's name that the single-instance socket is named after.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "common/display_name.h"
#include "common/runtime_folder.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

TEST(CanonicalDisplay, OneSpellingPerScreen) {
  const struct {
    const char* name;
    const char* local;
    const char* canonical;
  } cases[] = {
      {":62", "", ":62"},
      {":62.0", "", ":62"},
      {"unix:62", "", ":62"},
      {"unix:62.0", "", ":62"},
      {"localhost:62", "", ":62"},
      {"LOCALHOST:62.0", "", ":62"},
      {"127.0.0.1:62", "", ":62"},
      {"[::1]:62", "", ":62"},
      {"::1:62", "", ":62"},
      {":062.00", "", ":62"},
      {"aula:62", "aula", ":62"},
      {"Aula:62", "aula", ":62"},
      {"aula2:62", "aula", "aula2:62"},
      {"aula2:62.0", "aula", "aula2:62"},
      {":62.1", "", ":62.1"},
      {":0", "", ":0"},
      {"wayland-0", "", "wayland-0"},
      {"", "", ""},
      {":x", "", ":x"},
      {":62.", "", ":62."},
      {":", "", ":"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(common::CanonicalDisplay(c.name, c.local), c.canonical) << c.name << " on " << c.local;
  }
}

class RuntimeFolderTest : public testsupport::TempFolderTest {
 protected:
  // lstat, not stat, sees a link itself rather than its target. The mask 07777 includes the
  // setuid, setgid and sticky bits, so the mode must be exactly 0700, and the owner must be the
  // real user.
  static bool Private(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 07777) == 0700 && st.st_uid == ::getuid();
  }
};

// Whatever another user may have put under the name first is refused and left as it was.
TEST_F(RuntimeFolderTest, APrivateFolderIsOnlyOneTheUserMadeAndNobodyElseCanEnter) {
  enum class Setup { Missing, MissingParent, Private, OpenToOthers, GroupCanRead, Symlink, PlainFile, OtherOwner };
  const struct {
    Setup setup;
    bool accepted;
  } cases[] = {{Setup::Missing, true},       {Setup::MissingParent, true}, {Setup::Private, true},
               {Setup::OpenToOthers, false}, {Setup::GroupCanRead, false}, {Setup::Symlink, false},
               {Setup::PlainFile, false},    {Setup::OtherOwner, false}};
  for (const auto& c : cases) {
    // Each case works under its own numbered subfolder, so no case sees what another left behind.
    const fs::path base = dir_ / std::to_string(static_cast<int>(c.setup));
    fs::create_directories(base);
    fs::path folder = base / "run";
    switch (c.setup) {
      case Setup::Missing: break;
      // Several parent levels are missing here, and PrivateFolder has to create them.
      case Setup::MissingParent: folder = base / "cache" / "equilibri-quimic" / "run"; break;
      case Setup::Private: ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0); break;
      case Setup::OpenToOthers:
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        // chmod comes after mkdir because the umask can clear bits from the mode given to mkdir.
        ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
        break;
      case Setup::GroupCanRead:
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0750), 0);
        break;
      case Setup::Symlink:
        ASSERT_EQ(::mkdir((base / "target").c_str(), 0700), 0);
        fs::create_directory_symlink(base / "target", folder);
        break;
      case Setup::PlainFile: std::ofstream(folder) << "x"; break;
      case Setup::OtherOwner:
        // Without root the chown below would fail, so this case is skipped.
        if (::geteuid() != 0) continue;   // only root can give a folder away
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        // getuid() + 1 stands for some other user's uid.
        ASSERT_EQ(::chown(folder.c_str(), ::getuid() + 1, ::getgid()), 0);
        break;
    }
    struct stat before {};
    // Mode and owner are recorded before the call, so a refused case can show that nothing was
    // changed.
    const bool existed = ::lstat(folder.c_str(), &before) == 0;
    const std::optional<fs::path> got = common::PrivateFolder(folder);
    EXPECT_EQ(got.has_value(), c.accepted) << "case " << static_cast<int>(c.setup);
    if (c.accepted) {
      EXPECT_EQ(*got, folder);
      EXPECT_TRUE(Private(folder)) << "case " << static_cast<int>(c.setup);
    } else {
      struct stat after {};
      ASSERT_EQ(::lstat(folder.c_str(), &after), 0);
      // In each refused case something already stood at the name.
      EXPECT_TRUE(existed);
      EXPECT_EQ(after.st_mode, before.st_mode) << "case " << static_cast<int>(c.setup);
      EXPECT_EQ(after.st_uid, before.st_uid);
    }
  }
}

TEST_F(RuntimeFolderTest, TheRuntimeFolderFallsBackToTheHomeOneWhenTheSharedNameIsTaken) {
  const fs::path tmp = dir_ / "tmp-folder";
  const fs::path home = dir_ / "home" / ".cache" / "equilibri-quimic" / "run";
  const fs::path runtime = dir_ / "runtime";
  ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
  // Taken: a link to a folder of ours, as another user could make it.
  fs::create_directories(dir_ / "elsewhere");
  fs::create_directory_symlink(dir_ / "elsewhere", tmp);
  // A session runtime path that names a private folder is chosen before both fallbacks.
  EXPECT_EQ(common::ChooseRuntimeFolder(runtime.string(), tmp, home), runtime);
  // With no runtime path, or a relative one, and the shared name taken by a link, the home folder
  // is created with private permissions and chosen.
  EXPECT_EQ(common::ChooseRuntimeFolder("", tmp, home), home);
  EXPECT_TRUE(Private(home));
  EXPECT_EQ(common::ChooseRuntimeFolder("relative/runtime", tmp, home), home);
  // Free: the shared name is made and used.
  fs::remove(tmp);
  // Once the link is removed, the shared name is created and preferred over the home folder.
  EXPECT_EQ(common::ChooseRuntimeFolder("", tmp, home), tmp);
  EXPECT_TRUE(Private(tmp));
  // Neither can be had.
  std::ofstream(dir_ / "file") << "x";
  // A file and a path beneath that file can neither be made into folders, so the result is an
  // empty path.
  EXPECT_EQ(common::ChooseRuntimeFolder("", dir_ / "file", dir_ / "file" / "run"), fs::path());
}

// The session's runtime folder is trusted only as the fallbacks are: a real folder of the user's
// that nobody else may enter; anything else gives the private fallback.
TEST_F(RuntimeFolderTest, TheSessionsRuntimeFolderIsUsedOnlyWhenPrivate) {
  // Any bit beyond 0700 disqualifies the folder: the sticky 01777 and a group that can only enter,
  // 0710, are refused like 0777.
  enum class Setup { Private, OpenToAll, Sticky, GroupCanEnter, Symlink, PlainFile, Missing, OtherOwner };
  const struct {
    Setup setup;
    bool used;
  } cases[] = {{Setup::Private, true},        {Setup::OpenToAll, false}, {Setup::Sticky, false},
               {Setup::GroupCanEnter, false}, {Setup::Symlink, false},   {Setup::PlainFile, false},
               {Setup::Missing, false},       {Setup::OtherOwner, false}};
  for (const auto& c : cases) {
    const fs::path base = dir_ / std::to_string(static_cast<int>(c.setup));
    fs::create_directories(base);
    const fs::path runtime = base / "runtime";
    const fs::path fallback = base / "tmp-folder";
    // mkdir then chmod gives the exact mode whatever the umask.
    const auto folder = [&runtime](mode_t mode) {
      ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
      ASSERT_EQ(::chmod(runtime.c_str(), mode), 0);
    };
    switch (c.setup) {
      case Setup::Private: folder(0700); break;
      case Setup::OpenToAll: folder(0777); break;
      case Setup::Sticky: folder(01777); break;
      case Setup::GroupCanEnter: folder(0710); break;
      case Setup::Symlink:
        ASSERT_EQ(::mkdir((base / "target").c_str(), 0700), 0);
        fs::create_directory_symlink(base / "target", runtime);
        break;
      case Setup::PlainFile: std::ofstream(runtime) << "x"; break;
      case Setup::Missing: break;
      case Setup::OtherOwner:
        if (::geteuid() != 0) continue;   // only root can give a folder away
        folder(0700);
        ASSERT_EQ(::chown(runtime.c_str(), ::getuid() + 1, ::getgid()), 0);
        break;
    }
    // Only the Private case may return the runtime folder; every other case falls to the shared
    // fallback, and the home folder is never reached here.
    const fs::path got = common::ChooseRuntimeFolder(runtime.string(), fallback, base / "home");
    EXPECT_EQ(got, c.used ? runtime : fallback) << "case " << static_cast<int>(c.setup);
  }
}

}  // namespace
