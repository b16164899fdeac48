// Test support: work of a test done in a fresh copy of the test program, never in a
// forked copy of the running one. By the time a test would fork, the test program runs
// Qt's threads and the sound library's (earlier tests drew and played), and a fork keeps
// none of them but the locks they held: the child's first drawing then waits for ever.
//
// The child is the test program started again (/proc/self/exe) on this one test
// (--gtest_filter). It runs the test as usual, SetUp and then the body, in the same
// scratch folder, which it keeps as the parent left it (MakeScratchFolder), up to the
// ChildWork::Serve that names its work: the work runs there, and the child ends. A work
// is therefore served before anything that would lay out again what the parent has
// changed since: a fixture serves its tests' works in SetUp, before it makes its files;
// a test serves its own work in its body, before what the child must not repeat.
//
//   ChildWork::Serve("save", [&] { ...the save... });   // a child for "save": runs it, ends
//   const ChildWork::Outcome o = ChildWork::Start("save");  // the parent: how the child ended
//
// The child's private temporary folder ($TMPDIR), its output and its report lie in a
// folder of the parent's, removed when the child has ended, so nothing of a child that
// was killed is left behind.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace testsupport {

// The environment of this process now, one "NAME=value" per entry.
inline std::vector<std::string> CurrentEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  return env;
}

// The environment this process started with, before any test changed it.
inline const std::vector<std::string> kStartEnvironment = CurrentEnvironment();

// The environment base with the variables given put in place of (or beside) its own,
// and those named in dropped left out.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& base,
                                                const std::vector<std::pair<std::string, std::string>>& variables,
                                                const std::vector<std::string>& dropped = {}) {
  std::vector<std::string> env;
  for (const std::string& entry : base) {
    const std::string key = entry.substr(0, entry.find('='));
    bool left = false;
    for (const std::string& d : dropped) left = left || d == key;
    for (const auto& [k, v] : variables) left = left || k == key;
    if (!left) env.push_back(entry);
  }
  for (const auto& [k, v] : variables) env.push_back(k + "=" + v);
  return env;
}

// Starts program with the arguments given (argv[0] first) and the environment given,
// in the working folder given ("": the parent's); its standard output and error go to
// the file output, its standard input is /dev/null, and it starts with no signal
// blocked or ignored, whatever the parent's threads did. The process id, or -1 (a
// failure of the test) when it cannot be started.
inline pid_t SpawnProgram(const std::string& program, std::vector<std::string> args, std::vector<std::string> env,
                          const std::string& output, const std::string& workingFolder = "") {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::fflush(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    ADD_FAILURE() << program << " could not be started: " << std::strerror(spawned);
    return -1;
  }
  return pid;
}

// Waits for the process to end, at most the seconds given: its status as waitpid gives
// it, or -1 when it did not end in time (it is then killed).
inline int WaitForProcess(pid_t pid, int seconds) {
  int status = 0;
  for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
    if (waited == seconds * 100) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    usleep(10000);
  }
  return status;
}

class ChildWork {
 public:
  static constexpr const char* kWorkVariable = "VELMORA_CHILD_WORK";
  static constexpr const char* kReportVariable = "VELMORA_CHILD_REPORT";
  // A child that takes longer is taken for hung, ended and reported.
  static constexpr int kChildSeconds = 120;

  struct Outcome {
    int status = -1;       // as waitpid gives it; -1: no child ran, or it hung
    bool served = false;   // the child ran its work to the end (exit status 0, 3 or 4 then)
    std::string report;    // what the work reported (Report)
    std::string output;    // what the child wrote on its standard output and error
    bool Killed() const { return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
    bool ExitedWith(int code) const { return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == code; }
    // How it ended, for a failure message.
    std::string How() const {
      if (status == -1) return "it hung or did not start";
      if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
      return "exit " + std::to_string(WEXITSTATUS(status));
    }
    // The end of the output, for a failure message.
    std::string Tail() const { return output.size() > 6000 ? "..." + output.substr(output.size() - 6000) : output; }
  };

  // True in a child started by Start.
  static bool InChild() { return std::getenv(kWorkVariable) != nullptr; }

  // In the child started for name: runs work, then ends the process with status 0, or 3
  // when the work raised, or 4 when a check of the test failed in the child. Anywhere
  // else: nothing.
  static void Serve(const std::string& name, const std::function<void()>& work) {
    const char* wanted = std::getenv(kWorkVariable);
    if (wanted == nullptr || name != wanted) return;
    int status = 0;
    try {
      work();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "the child's work raised: %s\n", e.what());
      status = 3;
    } catch (...) {
      std::fprintf(stderr, "the child's work raised\n");
      status = 3;
    }
    if (::testing::Test::HasFailure()) status = 4;
    if (const char* report = std::getenv(kReportVariable)) std::ofstream(report, std::ios::binary) << ReportText();
    std::fflush(nullptr);
    std::_Exit(status);  // nothing of the test's own ending runs in the child
  }

  // In the child: what Start's caller reads as the report.
  static void Report(const std::string& text) { ReportText() = text; }

  // A child on its way (Begin), until End.
  struct Running {
    std::string name{};
    pid_t pid = -1;  // -1: it could not be started
    std::filesystem::path folder{};
  };

  // In the parent: the test started again in a child that runs the work served as name,
  // with the environment variables given in place of the parent's; returns at once.
  static Running Begin(const std::string& name, const std::vector<std::pair<std::string, std::string>>& variables = {}) {
    namespace fs = std::filesystem;
    Running running{.name = name};
    if (InChild()) {
      // The child met another start before its own work: it would lay out again what
      // the parent has changed since.
      std::fprintf(stderr, "the child for \"%s\" reached the start of \"%s\" before its own work: serve its work earlier\n",
                   std::getenv(kWorkVariable), name.c_str());
      std::fflush(nullptr);
      std::_Exit(5);
    }
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr) {
      ADD_FAILURE() << "a child is started from within a test";
      return running;
    }
    std::string folderName = (fs::current_path() / "child-XXXXXX").string();
    if (mkdtemp(folderName.data()) == nullptr) {
      ADD_FAILURE() << "no folder for the child";
      return running;
    }
    running.folder = folderName;
    fs::create_directory(running.folder / "tmp");
    // The program as it runs, even when its file was built anew (or removed) since.
    const std::string program = "/proc/self/exe";
    std::error_code ec;
    const std::string argv0 = fs::read_symlink(program, ec).string();
    std::vector<std::pair<std::string, std::string>> own = {{kWorkVariable, name},
                                                            {kReportVariable, (running.folder / "report").string()}};
    bool tmp = false;
    for (const auto& [k, v] : variables) tmp = tmp || k == "TMPDIR";
    if (!tmp) own.emplace_back("TMPDIR", (running.folder / "tmp").string());
    own.insert(own.end(), variables.begin(), variables.end());
    // The child starts with the environment the test program started with (what the
    // parent's fixture set, the child's sets again), writes no result file of the
    // parent's and runs its one test whole.
    running.pid = SpawnProgram(program,
                               {argv0, std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name(),
                                "--gtest_repeat=1", "--gtest_shuffle=0", "--gtest_color=no"},
                               EnvironmentWith(kStartEnvironment, own,
                                               {"GTEST_OUTPUT", "XML_OUTPUT_FILE", "GTEST_SHARD_INDEX",
                                                "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE"}),
                               (running.folder / "output").string());
    return running;
  }

  // In the parent: waits for the child to end (kChildSeconds at most) and removes its folder.
  static Outcome End(Running& running) {
    Outcome outcome;
    if (running.pid >= 0) {
      outcome.status = WaitForProcess(running.pid, kChildSeconds);
      outcome.output = Contents((running.folder / "output").string());
      if (outcome.status == -1)
        ADD_FAILURE() << "the child for \"" << running.name << "\" hung; it was ended after " << kChildSeconds
                      << " s:\n"
                      << outcome.Tail();
      outcome.served = std::filesystem::exists(running.folder / "report");
      outcome.report = Contents((running.folder / "report").string());
    }
    std::error_code ec;
    if (!running.folder.empty()) std::filesystem::remove_all(running.folder, ec);
    running.pid = -1;
    running.folder.clear();
    return outcome;
  }

  // Both: the child started and waited for.
  static Outcome Start(const std::string& name, const std::vector<std::pair<std::string, std::string>>& variables = {}) {
    Running running = Begin(name, variables);
    return End(running);
  }

 private:
  static std::string& ReportText() {
    static std::string text;
    return text;
  }
  static std::string Contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace testsupport
