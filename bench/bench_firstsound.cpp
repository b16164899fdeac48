// The first sound after a change: a raga change to another drone type (which loads
// both instruments' seeds and the drone anew) and a tonic change, each followed at
// once by the first music file's render (an alap phrase of 3.2 s with the drone, or
// a composition's part with its theka) and its hand-over to the player (Open and Play
// on the silent output). Goal: 95 % of the changes of each kind under 15 ms from
// the click to the player. Reports the median, the 95th percentile and the slowest
// of each kind of change.
// Also a key click (a note of one second rendered and handed to the player; goal:
// under 30 ms, the slowest included) while
// another program writes to the disk without pause, as a build does: the music file
// is written in the program's own temporary folder, which must not make it wait.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "BuiltDatabases.h"
#include "common/CommonState.h"
#include "common/Database.h"
#include "common/Queries.h"
#include "common/RagaTables.h"
#include "platform/mci/MMControl.h"
#include "platform/vb/Folders.h"
#include "shell/ShellState.h"
#include "sound/NoteSeeds.h"
#include "sound/SoundState.h"
#include "soundlib/FWav.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Times {
  std::vector<double> ms;
  void Add(double m) { ms.push_back(m); }
  double slowest() const { return ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()); }
  double median() const { return Percentile(50); }
  // The time that p % of the changes took at most.
  double Percentile(int p) const {
    if (ms.empty()) return 0.0;
    std::vector<double> sorted = ms;
    const size_t at = std::min(sorted.size() - 1, sorted.size() * static_cast<size_t>(p) / 100);
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<ptrdiff_t>(at), sorted.end());
    return sorted[at];
  }
};

class FirstSound {
 public:
  FirstSound() : file_(vb::SessionTempFolder() + "A.wav") {
    static int argc = 1;
    static char name[] = "bench_firstsound";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) app_ = new QCoreApplication(argc, argv);
    bool started = false;
    const std::string share = OpenBuiltDatabases(&started);
    sound::CurrTonicNoteId = 3;
    sound::CurrMusicSetId = 3;
    ok_ = started && sound::fCreateNoteSeedsForUse() == 1 && soundlib::FWavLoadThekaData(share + "/clb.kzy", 4) == 1;
    player_.setAudioOutput(mci::AudioOutput::Silent);
  }
  ~FirstSound() {
    CloseBuiltDatabases();
    vb::RemoveSessionTempFolder();
  }
  bool ok() const { return ok_; }

  // The first file of an alap (or with theka, of a composition's part of eight
  // beats), rendered and handed to the player; false on failure.
  bool Play(bool theka = false) {
    soundlib::SetNextFileJoins(false, true);
    const char* notes = "11  13  15  1618  18  16  15  13";
    const char* durations = "400 300 300 600 400 300 300 600";
    const int16_t rendered =
        theka ? soundlib::FWavGenerateMusicFile1(8, notes, "500 500 500 500 500 500 500 500", 1, 16,
                                                 "1/7/0 1/10/0 1/10/0 1/7/0 1/7/0 1/10/0 1/10/0 1/7/0", 4, 500, file_,
                                                 1, 0.2, 1, 1000, 60, 80, 50)
              : soundlib::FWavGenerateMusicFile(8, notes, durations, file_, 1, 0.2, 1, 1000, 60, 80, 50);
    return rendered == 1 && HandedOver();
  }

  // A key's note of one second, as a click sounds it: the earlier file deleted, the
  // note rendered with the drone and handed to the player.
  bool Click(int note) {
    std::remove(file_.c_str());
    return soundlib::FWavGenerateMusicFile(1, std::to_string(note), "1000", file_, 1, 1.0, 1, 1000, 60, 80, 50) == 1 &&
           HandedOver();
  }

 private:
  // The file opened and played whole on the player; true when it started playing.
  bool HandedOver() {
    player_.setDeviceType("WaveAudio");
    player_.setFileName(file_);
    player_.setCommand("Open");
    player_.setFrom(0);
    player_.setTo(player_.Length());
    player_.setCommand("Play");
    const bool playing = player_.Mode() == mci::mciModePlay;
    player_.setCommand("Stop");
    player_.setCommand("Close");
    return playing;
  }

  QCoreApplication* app_ = nullptr;  // kept for the run
  std::string file_;
  mci::MMControl player_;
  bool ok_ = false;
};

// change: the goal of a change (the 95th percentile), else of a key click (the slowest).
void Report(benchmark::State& state, const Times& times, bool change = true) {
  state.counters["slowest_ms"] = times.slowest();
  state.counters["p95_ms"] = times.Percentile(95);
  state.counters["median_ms"] = times.median();
  state.counters["changes"] = static_cast<double>(times.ms.size());
  if (change) {
    state.SetLabel(times.Percentile(95) < 15.0 ? "95 % of the first sounds under the 15 ms goal"
                                               : "THE 95TH PERCENTILE OVER THE 15 ms GOAL");
  } else {
    state.SetLabel(times.slowest() < 30.0 ? "every first sound under the 30 ms goal" : "SLOWER THAN THE 30 ms GOAL");
  }
}

}  // namespace

// Raga changes in index order, timed where the drone type changes; each type is
// reached from the others in turn.
static void BM_FirstSoundAfterADroneTypeChange(benchmark::State& state) {
  FirstSound sound;
  if (!sound.ok()) {
    state.SkipWithError("the seeds did not load");
    return;
  }
  std::vector<int16_t> ragas;
  auto rs = shell::DatabaseA.OpenRecordset("Raga - Technical Information", dao::dbOpenTable);
  for (; !rs.Eof(); rs.MoveNext()) ragas.push_back(rs.Fields("Raga Index").ToInt());
  rs.Close();
  size_t next = 0;
  Times times;
  std::vector<Times> byType(4);
  for (auto _ : state) {
    // On to the next raga whose drone type differs, untimed.
    const int32_t before = sound::CurrDroneType;
    int32_t type = before;
    for (size_t tries = 0; tries < ragas.size() && type == before; ++tries) {
      common::CurrRagaIndex = ragas[next];
      next = (next + 1) % ragas.size();
      auto info = shell::DatabaseA.OpenRecordset("Raga - Technical Information", dao::dbOpenTable);
      common::sSetTablePKRecord(info, common::CurrRagaIndex);
      type = info.Fields("DroneType").ToLong();
      info.Close();
      if (type == before) common::sSetupForCurrRaga();
    }
    const auto start = Clock::now();
    common::sSetupForCurrRaga();
    if (!sound.Play()) {
      state.SkipWithError("the first file did not play");
      break;
    }
    const double ms = MsSince(start);
    times.Add(ms);
    if (sound::CurrDroneType >= 1 && sound::CurrDroneType <= 3) byType[static_cast<size_t>(sound::CurrDroneType)].Add(ms);
  }
  Report(state, times);
  for (int type = 1; type <= 3; ++type)
    state.counters["to_type" + std::to_string(type) + "_slowest_ms"] = byType[static_cast<size_t>(type)].slowest();
}
BENCHMARK(BM_FirstSoundAfterADroneTypeChange)->Unit(benchmark::kMillisecond);

// Tonic changes through the twelve keys in turn; with the argument 1 the first
// file is a composition's part with its theka (the tabla's strokes tuned anew too).
static void BM_FirstSoundAfterATonicChange(benchmark::State& state) {
  FirstSound sound;
  if (!sound.ok()) {
    state.SkipWithError("the seeds did not load");
    return;
  }
  int16_t tonic = 3;
  Times times;
  for (auto _ : state) {
    tonic = static_cast<int16_t>(tonic % 12 + 1);
    const auto start = Clock::now();
    sound::CurrTonicNoteId = tonic;
    sound::CurrMusicSetId = tonic;
    if (sound::fCreateNoteSeedsForUse() != 1 || !sound.Play(state.range(0) == 1)) {
      state.SkipWithError("the change or the first file failed");
      break;
    }
    times.Add(MsSince(start));
  }
  Report(state, times);
}
BENCHMARK(BM_FirstSoundAfterATonicChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Another program writing to the disk without pause, as a build writes its objects:
// a file in the current folder growing to 8 GiB (then written anew), never synced,
// so that the pages waiting to be written pass the system's limit and every
// program that writes to that disk is held back.
class DiskWriter {
 public:
  DiskWriter() : path_((std::filesystem::current_path() / "velmora_bench_diskwriter.tmp").string()) {
    writer_ = std::thread([this] {
      const std::vector<char> block(1 << 20, 'x');
      while (!stop_) {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        for (int mb = 0; mb < 8192 && !stop_; ++mb) {
          out.write(block.data(), static_cast<std::streamsize>(block.size()));
          written_ += 1;
        }
      }
    });
  }
  // MiB written so far.
  int written() const { return written_; }
  ~DiskWriter() {
    stop_ = true;
    writer_.join();
    std::remove(path_.c_str());
  }

 private:
  std::string path_;
  std::atomic<bool> stop_{false};
  std::atomic<int> written_{0};
  std::thread writer_;
};

// Key clicks through the notes of the middle octave at a learner's pace; with the
// argument 1 while the disk is written to (with 0, run it beside a build of the
// project with every core: cmake --build in another build folder).
static void BM_FirstSoundOfAKeyClick(benchmark::State& state) {
  FirstSound sound;
  if (!sound.ok()) {
    state.SkipWithError("the seeds did not load");
    return;
  }
  std::unique_ptr<DiskWriter> writer;
  if (state.range(0) == 1) {
    writer = std::make_unique<DiskWriter>();
    // The writer well under way: more waits to be written than the system lets pile up.
    while (writer->written() < 4096) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  int note = 11;
  Times times;
  for (auto _ : state) {
    note = note % 12 + 11;
    const auto start = Clock::now();
    if (!sound.Click(note)) {
      state.SkipWithError("the click's note did not play");
      break;
    }
    times.Add(MsSince(start));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a learner's pace
  }
  Report(state, times, false);
}
BENCHMARK(BM_FirstSoundOfAKeyClick)->Arg(0)->Arg(1)->Iterations(100)->Unit(benchmark::kMillisecond);

// What the machine itself does to a thread: one thread reads the clock without a
// pause for two seconds and reports the longest time it was kept from running. On
// a virtual machine whose host is busy this is tens of milliseconds even with
// nothing else running, and every "slowest" above includes such stalls.
static void BM_MachineStall(benchmark::State& state) {
  double longest = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto last = start;
    while (last - start < std::chrono::seconds(2)) {
      const auto now = Clock::now();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
    }
  }
  state.counters["longest_stall_ms"] = longest;
}
BENCHMARK(BM_MachineStall)->Iterations(1)->Unit(benchmark::kMillisecond);
