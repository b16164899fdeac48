// A point at which a test acts on a folder that the sweep of ended runs' folders has
// found to be an ended run's, before anything of it is removed. Empty in the program.
#pragma once

#include <functional>
#include <string>

namespace vb {

// Called with the folder's path (base and name), its run's lock held by the sweep,
// after the checks and before the removal.
inline std::function<void(const std::string& folder)> BeforeRunFolderRemoval;

}  // namespace vb
