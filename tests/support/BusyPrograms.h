// Test support: other programs keeping the processor busy beside a test, as a build
// or other running programs do. Each runs in a session of its own, as separately
// started programs do: the kernel shares the processor among sessions, so such
// programs take time from the test's threads where busy threads inside the test
// process would not. The test process takes a session of its own too, as the
// learner's program has one beside the others (run by ctest, it would otherwise
// share its part with every test running at the same time). They end with the
// object, or with the test process.
#pragma once

#include <csignal>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

class BusyPrograms {
 public:
  // perCore busy programs for each processor of the machine.
  explicit BusyPrograms(unsigned perCore = 2) {
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    const long count = (cores > 0 ? cores : 1) * static_cast<long>(perCore);
    setsid();  // fails harmlessly where the test leads its process group already
    const pid_t parent = getpid();
    for (long i = 0; i < count; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        // The child only spins: nothing of the parent's threads or locks is touched.
        setsid();
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(0);
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
      }
      if (pid > 0) pids_.push_back(pid);
    }
  }

  ~BusyPrograms() {
    for (pid_t pid : pids_) kill(pid, SIGKILL);
    for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
  }

  BusyPrograms(const BusyPrograms&) = delete;
  BusyPrograms& operator=(const BusyPrograms&) = delete;

  size_t count() const { return pids_.size(); }

 private:
  std::vector<pid_t> pids_;
};

}  // namespace testsupport
