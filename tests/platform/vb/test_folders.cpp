// The private temporary folder of a run and the sweep of those of ended runs: a run's
// folder holds the lock file its run holds; a start removes a folder of this user,
// named as a run names it, whose lock is free, and leaves everything else as it is.
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/vb/FolderSeam.h"
#include "platform/vb/Folders.h"
#include "support/ChildWork.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildWork;

constexpr uid_t kNobody = 65534;

// A folder as a run leaves it: its lock file and a music file.
void RunFolder(const fs::path& folder) {
  fs::create_directories(folder);
  std::ofstream(folder / "run.lock") << "";
  std::ofstream(folder / "A.wav") << "music";
}

// The lock of a run that lives: held through its own opening of the file (a lock of
// another opening, as another process's is).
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

// What a case lays out, fresh for each case, and what it leaves to be undone.
struct Scene {
  fs::path base;                 // where the starts sweep ($TMPDIR)
  fs::path elsewhere;            // beside it: its files must all stay
  fs::path documents;            // beside it: the user's documents, for a case to swap in
  std::vector<fs::path> mounts;  // unmounted after the first start and at the end
};

// The case is skipped where the test cannot act as root.
bool RequireRoot() {
  if (::geteuid() == 0) return true;
  [] { GTEST_SKIP() << "only root can give files to another user or mount"; }();
  return false;
}

// Everything under path (path too) given to the user, links themselves.
void GiveTo(const fs::path& path, uid_t user) {
  ASSERT_EQ(::lchown(path.c_str(), user, user), 0) << path;
  if (!fs::is_directory(fs::symlink_status(path))) return;
  for (const auto& entry : fs::recursive_directory_iterator(path))
    ASSERT_EQ(::lchown(entry.path().c_str(), user, user), 0) << entry.path();
}

// Mounts on target a file system kept in memory (type "tmpfs") or the folder source
// (type "bind", the same file system again); false, the case skipped, where it cannot.
bool Mount(Scene& scene, const std::string& type, const fs::path& source, const fs::path& target) {
  if (!RequireRoot()) return false;
  fs::create_directories(target);
  const bool bind = type == "bind";
  if (::mount(bind ? source.c_str() : "velmora-test", target.c_str(), bind ? nullptr : type.c_str(),
              bind ? static_cast<unsigned long>(MS_BIND) : 0UL, nullptr) != 0) {
    [] { GTEST_SKIP() << "no mount can be made here: " << std::strerror(errno); }();
    return false;
  }
  scene.mounts.push_back(target);
  return true;
}

void Unmount(Scene& scene) {
  for (const fs::path& target : scene.mounts) EXPECT_EQ(::umount2(target.c_str(), MNT_DETACH), 0) << target;
  scene.mounts.clear();
}

// The run's folder swapped, after the sweep's checks and before its removal, for what
// put makes under its name (as another program renaming in $TMPDIR would).
void SwapAfterTheChecks(const Scene& scene, std::function<void(const fs::path& name)> put) {
  vb::BeforeRunFolderRemoval = [scene, put](const std::string& folder) {
    if (fs::path(folder).filename() != "velmora-abc123") return;
    fs::rename(folder, scene.elsewhere / "swapped-out");
    put(folder);
  };
}

// A chain of folders under folder, deeper than one start goes, a file at its end.
void DeepChain(const fs::path& folder) {
  fs::path deepest = folder;
  for (int i = 0; i < vb::kSweepDepthLimit + 4; ++i) deepest /= "d";
  fs::create_directories(deepest);
  std::ofstream(deepest / "B.wav") << "music";
}

struct SweepCase {
  const char* name;
  // Lays out what the starts meet under base ("velmora-abc123" and the like), and
  // beside it what must stay too.
  std::function<void(Scene&)> layout;
  const char* entry;  // the entry of base looked at after each start
  int goneAfter;      // the start after which it is gone (1 the first, 2 the next); 0: it stays
  // Files (under the case's folder) still there after the first start.
  std::vector<std::string> kept = {};
  uid_t user = 0;  // the user the starts run as: the test's own, else an ordinary user
  std::function<void(Scene&)> between = {};  // after the first start, before the next
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class SweepTest : public ::testing::TestWithParam<SweepCase> {
 protected:
  // A start's sweep must end within this: a FIFO opened for reading waits for a writer.
  static constexpr int kStartSeconds = 20;

  void SetUp() override {
    folder_ = testsupport::MakeScratchFolder();
    scene_ = {folder_ / "base", folder_ / "elsewhere", folder_ / "documents", {}};
    if (ChildWork::InChild()) return;  // the parent laid it out
    fs::create_directories(scene_.base);
    fs::create_directories(scene_.elsewhere / "inner");
    std::ofstream(scene_.elsewhere / "keep.txt") << "not the run's";
    std::ofstream(scene_.elsewhere / "inner" / "keep.txt") << "not the run's either";
    fs::create_directories(scene_.documents / "drafts");
    std::ofstream(scene_.documents / "letter.txt") << "a letter";
    std::ofstream(scene_.documents / "drafts" / "draft.txt") << "a draft";
  }

  void TearDown() override {
    vb::BeforeRunFolderRemoval = nullptr;
    Unmount(scene_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // One start's sweep of base, as the case's user.
  void StartOnce(const SweepCase& c) {
    if (c.user != 0) {
      const ChildWork::Outcome child = ChildWork::Start("start");
      EXPECT_TRUE(child.ExitedWith(0)) << child.How() << ":\n" << child.Tail();
      return;
    }
    // On a thread of its own, so that a start that waits fails the test instead of
    // hanging it: each FIFO under base is then opened for writing, which lets it go on.
    std::packaged_task<void()> task([this] { vb::SweepEndedRunFolders(scene_.base.string()); });
    std::future<void> done = task.get_future();
    std::thread sweep(std::move(task));
    if (done.wait_for(std::chrono::seconds(kStartSeconds)) != std::future_status::ready) {
      ADD_FAILURE() << "the start waited on what it found";
      std::error_code ec;
      for (const auto& entry : fs::recursive_directory_iterator(scene_.base, ec))
        if (fs::is_fifo(entry.symlink_status(ec)))
          if (const int fd = ::open(entry.path().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) ::close(fd);
    }
    sweep.join();
    done.get();
  }

  bool Exists(const fs::path& path) const { return fs::exists(fs::symlink_status(path)); }

  fs::path folder_;
  Scene scene_;
};

TEST_P(SweepTest, RemovesOnlyTheFoldersOfEndedRuns) {
  const SweepCase& c = GetParam();
  // A start as an ordinary user: a child of the test that gives up root.
  ChildWork::Serve("start", [&] {
    ASSERT_EQ(::chdir(scene_.base.c_str()), 0);
    ASSERT_EQ(::setgroups(0, nullptr), 0);
    ASSERT_EQ(::setresgid(c.user, c.user, c.user), 0);
    ASSERT_EQ(::setresuid(c.user, c.user, c.user), 0);
    vb::SweepEndedRunFolders(".");
  });
  c.layout(scene_);
  if (IsSkipped() || HasFatalFailure()) return;
  // A live run beside every case: its folder stays.
  RunFolder(scene_.base / "velmora-Live01");
  const HeldLock live(scene_.base / "velmora-Live01" / "run.lock");

  for (int start = 1; start <= 3; ++start) {
    StartOnce(c);
    const bool gone = c.goneAfter != 0 && start >= c.goneAfter;
    EXPECT_EQ(!Exists(scene_.base / c.entry), gone) << "after start " << start;
    if (c.goneAfter > start) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(scene_.base / c.entry / "run.lock")))
          << "a folder not wholly removed keeps its lock, so that a later start tries again";
    }
    EXPECT_TRUE(fs::exists(scene_.base / "velmora-Live01" / "A.wav")) << "a live run's folder is left whole";
    EXPECT_TRUE(fs::exists(scene_.elsewhere / "keep.txt")) << "nothing outside the base is touched";
    EXPECT_TRUE(fs::exists(scene_.elsewhere / "inner" / "keep.txt")) << "nothing outside the base is touched";
    if (start != 1) continue;
    for (const std::string& file : c.kept) EXPECT_TRUE(fs::exists(folder_ / file)) << file;
    vb::BeforeRunFolderRemoval = nullptr;
    Unmount(scene_);
    if (c.between) c.between(scene_);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SweepTest,
    ::testing::Values(
        SweepCase{"AnEndedRunsFolder", [](Scene& s) { RunFolder(s.base / "velmora-abc123"); }, "velmora-abc123", 1},
        SweepCase{"AnEndedRunsFolderWithALinkOut",
                  [](Scene& s) {
                    RunFolder(s.base / "velmora-abc123");
                    fs::create_symlink(s.elsewhere / "keep.txt", s.base / "velmora-abc123" / "link");
                    fs::create_directory_symlink(s.elsewhere, s.base / "velmora-abc123" / "folder");
                  },
                  "velmora-abc123", 1},
        SweepCase{"AnEndedRunsFolderWithFoldersInside",
                  [](Scene& s) {
                    RunFolder(s.base / "velmora-abc123");
                    fs::create_directories(s.base / "velmora-abc123" / "a" / "b");
                    std::ofstream(s.base / "velmora-abc123" / "a" / "b" / "C.wav") << "music";
                    fs::create_symlink(s.elsewhere, s.base / "velmora-abc123" / "a" / "b" / "out");
                  },
                  "velmora-abc123", 1},
        SweepCase{"AFolderWithoutItsLock",  // a run making its folder, or not a run's
                  [](Scene& s) {
                    fs::create_directories(s.base / "velmora-abc123");
                    std::ofstream(s.base / "velmora-abc123" / "A.wav") << "music";
                  },
                  "velmora-abc123", 0},
        SweepCase{"ALockThatIsALink",
                  [](Scene& s) {
                    fs::create_directories(s.base / "velmora-abc123");
                    fs::create_symlink(s.elsewhere / "keep.txt", s.base / "velmora-abc123" / "run.lock");
                  },
                  "velmora-abc123", 0},
        SweepCase{"ALockThatIsAFolder",
                  [](Scene& s) { fs::create_directories(s.base / "velmora-abc123" / "run.lock"); }, "velmora-abc123",
                  0},
        SweepCase{"ALockThatIsAFIFO",  // opened to read, it would wait for a writer
                  [](Scene& s) {
                    fs::create_directories(s.base / "velmora-abc123");
                    ASSERT_EQ(::mkfifo((s.base / "velmora-abc123" / "run.lock").c_str(), 0600), 0);
                  },
                  "velmora-abc123", 0},
        SweepCase{"ALockOfAnotherUser",
                  [](Scene& s) {
                    if (!RequireRoot()) return;
                    RunFolder(s.base / "velmora-abc123");
                    GiveTo(s.base / "velmora-abc123" / "run.lock", kNobody);
                  },
                  "velmora-abc123", 0},
        SweepCase{"ALinkToAnEndedRunsFolder",
                  [](Scene& s) {
                    RunFolder(s.elsewhere / "velmora-abc123");
                    fs::create_directory_symlink(s.elsewhere / "velmora-abc123", s.base / "velmora-xyz789");
                  },
                  "velmora-xyz789", 0, {"elsewhere/velmora-abc123/A.wav"}},
        SweepCase{"AFileNamedAsARunsFolder",
                  [](Scene& s) { std::ofstream(s.base / "velmora-abc123") << "a file"; }, "velmora-abc123", 0},
        SweepCase{"ALongerName", [](Scene& s) { RunFolder(s.base / "velmora-randomkill-1"); }, "velmora-randomkill-1",
                  0},
        SweepCase{"AShorterName", [](Scene& s) { RunFolder(s.base / "velmora-abc12"); }, "velmora-abc12", 0},
        SweepCase{"AnotherPrefix", [](Scene& s) { RunFolder(s.base / "Velmora-abc123"); }, "Velmora-abc123", 0},
        // Another user's folder, even one whose lock is free, is not this run's to remove.
        SweepCase{"AnotherUsersFolder",
                  [](Scene& s) {
                    if (!RequireRoot()) return;
                    RunFolder(s.base / "velmora-abc123");
                    GiveTo(s.base / "velmora-abc123", kNobody);
                  },
                  "velmora-abc123", 0, {"base/velmora-abc123/A.wav"}},
        // The same, met by a start of an ordinary user in a $TMPDIR that every user may
        // write (without the sticky bit).
        SweepCase{"AnotherUsersFolderMetByAnOrdinaryUser",
                  [](Scene& s) {
                    if (!RequireRoot()) return;
                    RunFolder(s.base / "velmora-abc123");
                    fs::permissions(s.base, fs::perms::all);
                  },
                  "velmora-abc123", 0, {"base/velmora-abc123/A.wav"}, kNobody},
        SweepCase{"AnOrdinaryUsersEndedRunsFolder",
                  [](Scene& s) {
                    if (!RequireRoot()) return;
                    RunFolder(s.base / "velmora-abc123");
                    GiveTo(s.base / "velmora-abc123", kNobody);
                    fs::permissions(s.base, fs::perms::all);
                  },
                  "velmora-abc123", 1, {}, kNobody},
        // The checked folder swapped for the user's documents, or for a link to them:
        // what is removed is the checked folder's contents, and the name only while it
        // still names that folder.
        SweepCase{"AFolderSwappedForDocumentsAfterTheChecks",
                  [](Scene& s) {
                    RunFolder(s.base / "velmora-abc123");
                    SwapAfterTheChecks(s, [s](const fs::path& name) { fs::rename(s.documents, name); });
                  },
                  "velmora-abc123", 0, {"base/velmora-abc123/letter.txt", "base/velmora-abc123/drafts/draft.txt"}},
        SweepCase{"AFolderSwappedForALinkAfterTheChecks",
                  [](Scene& s) {
                    RunFolder(s.base / "velmora-abc123");
                    SwapAfterTheChecks(s,
                                       [s](const fs::path& name) { fs::create_directory_symlink(s.documents, name); });
                  },
                  "velmora-abc123", 0, {"documents/letter.txt", "documents/drafts/draft.txt"}},
        // What one start cannot finish, the next does.
        SweepCase{"AFolderNestedDeeperThanAStartGoes",
                  [](Scene& s) {
                    RunFolder(s.base / "velmora-abc123");
                    DeepChain(s.base / "velmora-abc123");
                  },
                  "velmora-abc123", 2},
        SweepCase{"AFolderOfMoreFilesThanAStartLooksAt",
                  [](Scene& s) {
                    RunFolder(s.base / "velmora-abc123");
                    for (int i = 0; i < vb::kSweepEntryLimit + 100; ++i)
                      std::ofstream(s.base / "velmora-abc123" / (std::to_string(i) + ".wav")) << "music";
                  },
                  "velmora-abc123", 2},
        SweepCase{"AFileSystemMountedInside",
                  [](Scene& s) {
                    RunFolder(s.base / "velmora-abc123");
                    if (!Mount(s, "tmpfs", {}, s.base / "velmora-abc123" / "mnt")) return;
                    std::ofstream(s.base / "velmora-abc123" / "mnt" / "mounted.txt") << "on another file system";
                  },
                  "velmora-abc123", 2, {"base/velmora-abc123/mnt/mounted.txt"}},
        SweepCase{"AFolderOfTheSameFileSystemBoundInside",
                  [](Scene& s) {
                    RunFolder(s.base / "velmora-abc123");
                    Mount(s, "bind", s.elsewhere, s.base / "velmora-abc123" / "mnt");
                  },
                  "velmora-abc123", 2, {"base/velmora-abc123/mnt/inner/keep.txt"}},
        SweepCase{"AFolderWhoseSubfolderCannotBeOpened",
                  [](Scene& s) {
                    if (!RequireRoot()) return;
                    RunFolder(s.base / "velmora-abc123");
                    fs::create_directories(s.base / "velmora-abc123" / "shut" / "inner");
                    std::ofstream(s.base / "velmora-abc123" / "shut" / "inner" / "B.wav") << "music";
                    GiveTo(s.base / "velmora-abc123", kNobody);
                    fs::permissions(s.base / "velmora-abc123" / "shut", fs::perms::none);
                    fs::permissions(s.base, fs::perms::all);
                  },
                  "velmora-abc123", 2, {}, kNobody,
                  [](Scene& s) { fs::permissions(s.base / "velmora-abc123" / "shut", fs::perms::owner_all); }},
        SweepCase{"AFolderInATmpdirTheUserMayNotWrite",
                  [](Scene& s) {
                    if (!RequireRoot()) return;
                    RunFolder(s.base / "velmora-abc123");
                    GiveTo(s.base / "velmora-abc123", kNobody);
                    fs::permissions(s.base, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                fs::perms::others_read | fs::perms::others_exec);
                  },
                  "velmora-abc123", 2, {}, kNobody, [](Scene& s) { fs::permissions(s.base, fs::perms::all); }}),
    [](const auto& info) { return std::string(info.param.name); });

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
