// The private folder of each run ("velmora-XXXXXX" under $TMPDIR): a run killed with
// SIGKILL leaves it behind, and the next start removes it, while the folder of a run
// that still lives stays. Each run is a process of its own (a child of the test,
// support/ChildWork.h) on a data folder of its own; all share one $TMPDIR.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ShellRun.h"
#include "StartUpLibDouble.h"
#include "support/ChildWork.h"

namespace shelltest {
namespace {

using testsupport::ChildWork;

class RunFolderTest : public ShellRunTest {
 protected:
  void SetUp() override {
    ShellRunTest::SetUp();
    base_ = folder_ / "tmp";
    // A run: it starts as the learner starts it and lives until it is killed.
    ChildWork::Serve("run", [&] {
      setenv("VELMORA_HOME", std::getenv("VELMORA_RUN_HOME"), 1);
      ASSERT_TRUE(Start()) << ::testing::PrintToString(MessageTexts());
      for (;;) pause();
    });
    fs::create_directories(base_);
  }

  // Starts run n and waits until its folder is there, its lock taken: returns its name.
  ChildWork::Running StartRun(int n, std::string& folder) {
    const std::set<std::string> before = Folders();
    ChildWork::Running run =
        ChildWork::Begin("run", {{"TMPDIR", base_.string()},
                                 {"VELMORA_RUN_HOME", (folder_ / ("home" + std::to_string(n))).string()}});
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(ChildWork::kChildSeconds);
    while (std::chrono::steady_clock::now() < until) {
      for (const std::string& name : Folders())
        if (before.count(name) == 0 && fs::exists(base_ / name / "run.lock")) {
          folder = name;
          return run;
        }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "run " << n << " made no folder";
    return run;
  }

  // The runs' folders in $TMPDIR (where Qt keeps its own too).
  std::set<std::string> Folders() const {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(base_, ec))
      if (const std::string name = entry.path().filename().string(); name.rfind("velmora-", 0) == 0) names.insert(name);
    return names;
  }

  static void Kill(ChildWork::Running& run) {
    if (run.pid > 0) kill(run.pid, SIGKILL);
    EXPECT_TRUE(ChildWork::End(run).Killed());
  }

  fs::path base_;
  StartUpLibDouble library_;  // the sound start-up answers at once
};

TEST_F(RunFolderTest, AKilledRunsFolderGoesAtTheNextStartAndALiveRunsStays) {
  std::string killed;
  std::string live;
  std::string next;
  ChildWork::Running first = StartRun(1, killed);
  ChildWork::Running second = StartRun(2, live);
  Kill(first);
  EXPECT_TRUE(fs::exists(base_ / killed / "run.lock")) << "a killed run leaves its folder";
  ChildWork::Running third = StartRun(3, next);
  EXPECT_FALSE(fs::exists(fs::symlink_status(base_ / killed))) << "the next start removed the killed run's folder";
  EXPECT_TRUE(fs::exists(base_ / live / "run.lock")) << "the live run's folder stays";
  Kill(second);
  Kill(third);
  EXPECT_EQ(Folders(), (std::set<std::string>{live, next})) << "no other run's folder was made or removed";
  fs::remove_all(base_);
}

}  // namespace
}  // namespace shelltest
