#include "platform/vb/Folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/vb/Error.h"
#include "platform/vb/Files.h"
#include "platform/vb/FolderSeam.h"

namespace fs = std::filesystem;

namespace vb {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string& TempSlot() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string ProgramFolderPath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return fs::current_path(ec).string();
  return exe.parent_path().string();
}

std::string ShareFolderPath() {
  std::string env = Env("VELMORA_SHARE");
  if (!env.empty()) return env;
  return (fs::path(ProgramFolderPath()).parent_path() / "share" / "velmora").lexically_normal().string();
}

std::string UserDataFolderName() {
  const std::string home = Env("VELMORA_HOME");
  if (!home.empty()) return home;
  std::string xdg = Env("XDG_DATA_HOME");
  if (xdg.empty()) {
    // Without a home folder the data would land relative to wherever the program started.
    const std::string userHome = Env("HOME");
    if (userHome.empty()) return "";
    xdg = (fs::path(userHome) / ".local" / "share").string();
  }
  return (fs::path(xdg) / "velmora").string();
}

std::string UserDataFolderPath() {
  const fs::path folder = UserDataFolderName();
  if (folder.empty())
    Raise(MakeError(kPathNotFound, "No folder for the user's data: set VELMORA_HOME, XDG_DATA_HOME or HOME"));
  CreatePrivateFolder(folder);
  // Every file of the data folder is written by the program: find out now, not at the
  // first write.
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    Raise(MakeError(kPermissionDenied, DefaultDescription(kPermissionDenied) + ": " + folder.string() +
                                           " may not be written",
                    kDefaultSource, errno));
  return folder.string();
}

namespace {
constexpr std::string_view kRunFolderPrefix = "velmora-";
// Inside each run's folder: the file whose lock the run holds while it lives.
constexpr const char* kRunLock = "run.lock";

int& TempLockSlot() {
  static int descriptor = -1;
  return descriptor;
}

// A name as mkdtemp makes it from "velmora-XXXXXX".
bool IsRunFolderName(std::string_view name) {
  if (name.size() != kRunFolderPrefix.size() + 6 || name.compare(0, kRunFolderPrefix.size(), kRunFolderPrefix) != 0)
    return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kRunFolderPrefix.size()), name.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Takes the run's lock in its new folder (which ends with the separator) for the whole
// run: the lock file is made and locked under another name, then renamed, so that a
// start sweeping the folders never finds a lock file no run has held. -1 when the lock
// cannot be had (a file system without locks): the folder is then never swept.
int LockRunFolder(const std::string& folder) {
  const std::string lock = folder + kRunLock;
  const std::string fresh = lock + ".new";
  const int descriptor = ::open(fresh.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) return -1;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || ::rename(fresh.c_str(), lock.c_str()) != 0) {
    ::close(descriptor);
    ::unlink(fresh.c_str());
    return -1;
  }
  return descriptor;
}

// A new private folder under base (mkdtemp makes it mode 0700), its run's lock taken;
// "" when none can be made.
std::string MakeTempFolderIn(const std::string& base) {
  if (base.empty()) return "";
  std::string templ = (fs::path(base) / (std::string(kRunFolderPrefix) + "XXXXXX")).string();
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) return "";
  const std::string folder = std::string(buf.data()) + "/";
  TempLockSlot() = LockRunFolder(folder);
  return folder;
}

// True when path is a folder of a file system kept in memory.
bool InMemory(const std::string& path) {
  struct statfs info {};
  return statfs(path.c_str(), &info) == 0 && info.f_type == TMPFS_MAGIC;
}

// An open descriptor, closed at the end of its scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_;
};

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the folder open as descriptor is the root of a mount: another file system, or
// a bind mount of the same one (which has the same device number).
bool IsMountRoot(int descriptor) {
  struct statx info {};
  return ::statx(descriptor, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &info) == 0 &&
         (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 && (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

// One start's sweep, every step relative to descriptors: a name is looked up once, in
// the folder open above it, and nothing is ever reached through a link.
struct Sweep {
  std::string base;     // the folder swept, for the test seam
  dev_t device = 0;     // the base folder's file system: nothing on another is touched
  int entriesLeft = 0;  // entries of ended runs' folders this start may still look at
  int folder = -1;      // the run's folder being removed
  int moved = 0;        // folders moved up from below the depth limit, for their names
};

bool RemoveEntries(Sweep& sweep, int dir, int depth, const char* keep);

// Reads the names in the folder open as dir ("." and ".." left out) that wanted takes,
// at most most of them. True when every name was read: none was left out for the
// count, and the folder could be read to its end.
bool ReadNames(int dir, size_t most, const std::function<bool(std::string_view)>& wanted,
               std::vector<std::string>& names) {
  DIR* listing = nullptr;
  if (const int own = ::dup(dir); own >= 0 && (listing = ::fdopendir(own)) == nullptr) ::close(own);
  if (listing == nullptr) return false;
  ::rewinddir(listing);  // the duplicate shares its position with dir
  bool whole = true;
  errno = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !wanted(name)) continue;
    if (names.size() == most) {
      whole = false;
      break;
    }
    names.emplace_back(name);
  }
  if (errno != 0) whole = false;
  ::closedir(listing);
  return whole;
}

// Removes the empty folder name of dir when the name still names the folder seen.
bool RemoveEmptyFolder(int dir, const char* name, const struct stat& seen) {
  struct stat now {};
  if (::fstatat(dir, name, &now, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  return SameFile(now, seen) && (::unlinkat(dir, name, AT_REMOVEDIR) == 0 || errno == ENOENT);
}

// A folder beyond the depth limit is moved up into the run's folder (the same file
// system), so that the next start reaches it from the top.
void MoveUp(Sweep& sweep, int dir, const char* name) {
  for (int tries = 0; tries < 8; ++tries) {
    const std::string fresh = "deeper-" + std::to_string(sweep.moved++);
    if (::renameat2(dir, name, sweep.folder, fresh.c_str(), RENAME_NOREPLACE) == 0 || errno != EEXIST) return;
  }
}

// Removes the entry name of dir (a folder depth levels below the run's folder). True
// when it is gone.
bool RemoveEntry(Sweep& sweep, int dir, const char* name, int depth) {
  struct stat seen {};
  if (::fstatat(dir, name, &seen, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (seen.st_dev != sweep.device) return false;  // another file system mounted here
  // A link is removed, never followed; a file bind-mounted here refuses (EBUSY).
  if (!S_ISDIR(seen.st_mode)) return ::unlinkat(dir, name, 0) == 0 || errno == ENOENT;
  if (depth >= kSweepDepthLimit) {
    MoveUp(sweep, dir, name);
    return false;
  }
  const Descriptor sub(::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat opened {};
  if (!sub.ok() || ::fstat(sub.get(), &opened) != 0 || !SameFile(opened, seen) || IsMountRoot(sub.get())) return false;
  return RemoveEntries(sweep, sub.get(), depth + 1, nullptr) && RemoveEmptyFolder(dir, name, opened);
}

// Removes every entry of the folder open as dir (depth levels below the run's folder)
// but the one named keep. True when nothing else is left in it.
bool RemoveEntries(Sweep& sweep, int dir, int depth, const char* keep) {
  std::vector<std::string> names;
  bool complete = ReadNames(dir, static_cast<size_t>(std::max(sweep.entriesLeft, 0)),
                            [keep](std::string_view name) { return keep == nullptr || name != keep; }, names);
  sweep.entriesLeft -= static_cast<int>(names.size());
  for (const std::string& name : names) complete = RemoveEntry(sweep, dir, name.c_str(), depth) && complete;
  return complete;
}

// Removes base's entry name when it is the folder of a run that has ended: a folder (not
// a link) of this user on base's file system, holding its run's lock file (a regular
// file of this user), whose lock nobody holds. The lock is held while the folder is
// emptied and the lock file removed last; a folder not wholly removed keeps its lock
// file, so a later start tries again.
void SweepRunFolder(Sweep& sweep, int base, const char* name, bool baseWritable) {
  const uid_t user = ::geteuid();
  --sweep.entriesLeft;
  const Descriptor folder(::openat(base, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat opened {};
  if (!folder.ok() || ::fstat(folder.get(), &opened) != 0 || !S_ISDIR(opened.st_mode) || opened.st_uid != user ||
      opened.st_dev != sweep.device || IsMountRoot(folder.get()))
    return;
  // The lock file is looked at before it is opened, and opened without waiting: a FIFO
  // or a device under its name is never opened, and one swapped in meanwhile does not
  // hold the start up.
  struct stat seen {};
  if (::fstatat(folder.get(), kRunLock, &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode)) return;
  const Descriptor lock(::openat(folder.get(), kRunLock, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat file {};
  if (!lock.ok() || ::fstat(lock.get(), &file) != 0 || !S_ISREG(file.st_mode) || !SameFile(file, seen) ||
      file.st_uid != user || ::flock(lock.get(), LOCK_EX | LOCK_NB) != 0)
    return;
  // Another start may have removed the folder and its lock file while this one waited
  // for the lock: only a lock file still in its place counts.
  if (::fstatat(folder.get(), kRunLock, &seen, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(seen, file)) return;

  if (BeforeRunFolderRemoval) BeforeRunFolderRemoval((fs::path(sweep.base) / name).string());

  sweep.folder = folder.get();
  // The folder's own entry cannot go from an unwritable base: its lock file stays then.
  if (!RemoveEntries(sweep, folder.get(), 0, kRunLock) || !baseWritable) return;
  if (::fstatat(folder.get(), kRunLock, &seen, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(seen, file) ||
      ::unlinkat(folder.get(), kRunLock, 0) != 0)
    return;
  // The name is removed only while it names the folder emptied (a folder moved in
  // under it since is another's); where it cannot be, a new lock file lets a later start
  // try again.
  if (!RemoveEmptyFolder(base, name, opened)) {
    const int again = ::openat(folder.get(), kRunLock, O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (again >= 0) ::close(again);
  }
}
}  // namespace

void SweepEndedRunFolders(const std::string& base) {
  if (base.empty()) return;
  // The base itself may be a link ($TMPDIR often is); what is in it is never reached
  // through one.
  const Descriptor folder(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat info {};
  if (!folder.ok() || ::fstat(folder.get(), &info) != 0) return;
  Sweep sweep{.base = base, .device = info.st_dev, .entriesLeft = kSweepEntryLimit};
  std::vector<std::string> names;
  ReadNames(folder.get(), kSweepEntryLimit, IsRunFolderName, names);
  const bool writable = ::faccessat(folder.get(), ".", W_OK | X_OK, AT_EACCESS) == 0;
  for (const std::string& name : names) {
    if (sweep.entriesLeft <= 0) break;  // the rest is left to the next start
    SweepRunFolder(sweep, folder.get(), name.c_str(), writable);
  }
}

std::string SessionTempFolder(const std::string& fallbackBase) {
  std::string& folder = TempSlot();
  if (!folder.empty()) return folder;
  // Without $TMPDIR the music files are kept in memory where the system offers a
  // folder for it: writing one then never waits for the disk while other programs
  // write to it (the first sound of a click would wait with it).
  std::vector<std::string> bases;
  if (const std::string tmp = Env("TMPDIR"); !tmp.empty()) {
    bases.push_back(tmp);
  } else {
    if (InMemory("/dev/shm")) bases.push_back("/dev/shm");
    bases.push_back("/tmp");
  }
  bases.push_back(fallbackBase);
  for (const std::string& base : bases) {
    // The folders that ended runs left where this run makes its own (a run killed
    // before its end removes nothing).
    SweepEndedRunFolders(base);
    folder = MakeTempFolderIn(base);
    if (!folder.empty()) break;
  }
  return folder;
}

void RemoveSessionTempFolder() {
  std::string& folder = TempSlot();
  if (folder.empty()) return;
  std::error_code ec;
  fs::remove_all(folder, ec);
  folder.clear();
  if (TempLockSlot() >= 0) ::close(TempLockSlot());
  TempLockSlot() = -1;
}

}  // namespace vb
