#include "platform/vb/Folders.h"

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
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/vb/Error.h"
#include "platform/vb/Files.h"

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
bool IsRunFolderName(const std::string& name) {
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

// Whether path is the private folder of a run that has ended: a folder (not a link) of
// this user, holding its run's lock file (a file of this user), whose lock nobody holds.
// The lock is then held by the caller, through the descriptor left in lock, so that no
// other start removes the folder at the same time.
bool IsEndedRunFolder(const std::string& path, int& lock) {
  lock = -1;
  const uid_t user = ::geteuid();
  struct stat seen {};
  if (::lstat(path.c_str(), &seen) != 0 || !S_ISDIR(seen.st_mode) || seen.st_uid != user) return false;
  const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return false;
  struct stat opened {};
  if (::fstat(folder, &opened) == 0 && opened.st_dev == seen.st_dev && opened.st_ino == seen.st_ino)
    lock = ::openat(folder, kRunLock, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  ::close(folder);
  struct stat file {};
  if (lock >= 0 && ::fstat(lock, &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == user &&
      ::flock(lock, LOCK_EX | LOCK_NB) == 0)
    return true;
  if (lock >= 0) ::close(lock);
  lock = -1;
  return false;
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
}  // namespace

void SweepEndedRunFolders(const std::string& base) {
  if (base.empty()) return;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec))
    if (const std::string name = it->path().filename().string(); IsRunFolderName(name)) names.push_back(name);
  for (const std::string& name : names) {
    const std::string path = (fs::path(base) / name).string();
    int lock = -1;
    if (!IsEndedRunFolder(path, lock)) continue;
    fs::remove_all(path, ec);  // within the folder, links are removed, never followed
    ::close(lock);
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
