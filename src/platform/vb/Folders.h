// Where the program's files live on Linux:
// - the program folder: the folder of the running executable;
// - the share folder: installed data read by the program (content database, theka
//   data, pictures, font, help): $VELMORA_SHARE, else <program folder>/../share/velmora;
// - the user data folder: what the program writes (user database, trace files, drone
//   file, script): $VELMORA_HOME, else $XDG_DATA_HOME/velmora, else ~/.local/share/velmora;
// - the temporary-files folder: a private folder of this run (mode 0700), removed at exit;
//   the run holds a lock inside it while it lives, so the next start removes the folder
//   of a run that ended without removing it (killed).
#pragma once

#include <string>

namespace vb {

std::string ProgramFolderPath();
std::string ShareFolderPath();
// Created with private permissions when missing; a folder this user may not write is
// error 70.
std::string UserDataFolderPath();
// The same folder's name, without making it: "" when there is no home to put it in.
std::string UserDataFolderName();

// This run's private temporary folder ("velmora-XXXXXX"), created on the first call
// under $TMPDIR (else under /dev/shm when that is kept in memory, else /tmp), or under
// fallbackBase when that fails, after the folders of ended runs there are swept; ends
// with the separator so file names can be appended directly. "" when none can be made.
std::string SessionTempFolder(const std::string& fallbackBase = "");
// Removes the temporary folder and everything in it (at the end of the run).
void RemoveSessionTempFolder();
// Removes from base the private folders of runs that have ended: a folder of this user
// named as a run names its folder, holding its run's lock file, whose lock no run holds.
// A live run's folder, a link, another user's folder and anything else are left alone.
// Every step acts through descriptors: within a folder, links are removed and never
// followed, and nothing on another file system (a mount point, a bind mount) is
// entered or removed. The lock is held while the folder is emptied and its lock file
// goes last: a folder not wholly removed keeps it, and a later start tries again.
void SweepEndedRunFolders(const std::string& base);
// What one sweep does at most, so that it never holds a start up for long: the
// entries of ended runs' folders it looks at, and the depth of folders it enters below
// a run's folder (a folder deeper down is moved up to the run's folder for the next
// start). What is beyond is left to the next start.
inline constexpr int kSweepEntryLimit = 4096;
inline constexpr int kSweepDepthLimit = 16;

}  // namespace vb
