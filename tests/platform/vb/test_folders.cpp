// The private temporary folder of a run and the sweep of those of ended runs: a run's
// folder holds the lock file its run holds; a start removes a folder of this user,
// named as a run names it, whose lock is free, and leaves everything else as it is.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/vb/Folders.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// A folder as a run leaves it: its lock file and a music file.
void RunFolder(const fs::path& folder) {
  fs::create_directories(folder);
  std::ofstream(folder / "run.lock") << "";
  std::ofstream(folder / "A.wav") << "music";
}

// The lock of a run that lives: held through its own opening of the file.
class HeldLock {
 public:
  explicit HeldLock(const fs::path& file) : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~HeldLock() { ::close(fd_); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  int fd_;
};

struct SweepCase {
  const char* name;
  // Lays out what the sweep meets under base ("velmora-abc123" and the like), and
  // elsewhere what must stay too.
  std::function<void(const fs::path& base, const fs::path& elsewhere)> layout;
  const char* entry;  // the entry of base looked at afterwards
  bool removed;
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class SweepTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepTest, RemovesOnlyTheFoldersOfEndedRuns) {
  const fs::path folder = testsupport::MakeScratchFolder();
  const fs::path base = folder / "base";
  const fs::path elsewhere = folder / "elsewhere";
  fs::create_directories(base);
  fs::create_directories(elsewhere);
  std::ofstream(elsewhere / "keep.txt") << "not the run's";
  GetParam().layout(base, elsewhere);
  // A live run beside every case: its folder stays.
  RunFolder(base / "velmora-Live01");
  const HeldLock live(base / "velmora-Live01" / "run.lock");

  vb::SweepEndedRunFolders(base.string());

  EXPECT_EQ(!fs::exists(fs::symlink_status(base / GetParam().entry)), GetParam().removed);
  EXPECT_TRUE(fs::exists(base / "velmora-Live01" / "A.wav")) << "a live run's folder is left whole";
  EXPECT_TRUE(fs::exists(elsewhere / "keep.txt")) << "nothing outside the base is touched";
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SweepTest,
    ::testing::Values(
        SweepCase{"AnEndedRunsFolder", [](const fs::path& base, const fs::path&) { RunFolder(base / "velmora-abc123"); },
                  "velmora-abc123", true},
        SweepCase{"AnEndedRunsFolderWithALinkOut",
                  [](const fs::path& base, const fs::path& elsewhere) {
                    RunFolder(base / "velmora-abc123");
                    fs::create_symlink(elsewhere / "keep.txt", base / "velmora-abc123" / "link");
                    fs::create_directory_symlink(elsewhere, base / "velmora-abc123" / "folder");
                  },
                  "velmora-abc123", true},
        SweepCase{"AFolderWithoutItsLock",  // a run making its folder, or not a run's
                  [](const fs::path& base, const fs::path&) {
                    fs::create_directories(base / "velmora-abc123");
                    std::ofstream(base / "velmora-abc123" / "A.wav") << "music";
                  },
                  "velmora-abc123", false},
        SweepCase{"ALockThatIsALink",
                  [](const fs::path& base, const fs::path& elsewhere) {
                    fs::create_directories(base / "velmora-abc123");
                    fs::create_symlink(elsewhere / "keep.txt", base / "velmora-abc123" / "run.lock");
                  },
                  "velmora-abc123", false},
        SweepCase{"ALockThatIsAFolder",
                  [](const fs::path& base, const fs::path&) {
                    fs::create_directories(base / "velmora-abc123" / "run.lock");
                  },
                  "velmora-abc123", false},
        SweepCase{"ALinkToAnEndedRunsFolder",
                  [](const fs::path& base, const fs::path& elsewhere) {
                    RunFolder(elsewhere / "velmora-abc123");
                    fs::create_directory_symlink(elsewhere / "velmora-abc123", base / "velmora-xyz789");
                  },
                  "velmora-xyz789", false},
        SweepCase{"AFileNamedAsARunsFolder",
                  [](const fs::path& base, const fs::path&) { std::ofstream(base / "velmora-abc123") << "a file"; },
                  "velmora-abc123", false},
        SweepCase{"ALongerName",
                  [](const fs::path& base, const fs::path&) { RunFolder(base / "velmora-randomkill-1"); },
                  "velmora-randomkill-1", false},
        SweepCase{"AShorterName", [](const fs::path& base, const fs::path&) { RunFolder(base / "velmora-abc12"); },
                  "velmora-abc12", false},
        SweepCase{"AnotherPrefix", [](const fs::path& base, const fs::path&) { RunFolder(base / "Velmora-abc123"); },
                  "Velmora-abc123", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Another user's folder, even one whose lock is free, is not this run's to remove. Only
// root can give a folder to another user.
TEST(SweepOfAnotherUsersFolder, LeavesIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
  const fs::path base = testsupport::MakeScratchFolder();
  RunFolder(base / "velmora-abc123");
  ASSERT_EQ(::chown((base / "velmora-abc123").c_str(), 65534, 65534), 0);
  vb::SweepEndedRunFolders(base.string());
  EXPECT_TRUE(fs::exists(base / "velmora-abc123" / "A.wav"));
  fs::remove_all(base);
}

// A run's own folder under $TMPDIR: private, holding the lock the run holds, swept by
// nobody while the run lives, and gone with its lock at the end of the run.
TEST(SessionTempFolder, IsPrivateLockedWhileTheRunLivesAndGoesAtItsEnd) {
  const fs::path base = testsupport::MakeScratchFolder();
  const char* previous = std::getenv("TMPDIR");
  const std::string saved = previous != nullptr ? previous : "";
  setenv("TMPDIR", base.c_str(), 1);
  vb::RemoveSessionTempFolder();
  const fs::path folder = fs::path(vb::SessionTempFolder()).parent_path();
  if (previous != nullptr) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  ASSERT_EQ(folder.parent_path(), base);
  EXPECT_EQ(folder.filename().string().rfind("velmora-", 0), 0u);
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_TRUE(fs::is_regular_file(folder / "run.lock"));
  const int other = ::open((folder / "run.lock").c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "the run holds its lock";
  ::close(other);
  vb::SweepEndedRunFolders(base.string());
  EXPECT_TRUE(fs::exists(folder / "run.lock")) << "a live run's folder is not swept";
  vb::RemoveSessionTempFolder();
  EXPECT_FALSE(fs::exists(folder));
  fs::remove_all(base);
}

}  // namespace
