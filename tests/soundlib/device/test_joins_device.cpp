// Music files that follow each other at once, played on a real audio device (a
// PulseAudio null sink whose monitor is recorded), as the play loop plays them:
// five phrase files in a row, and a composition's asthai into its antara. What is
// heard is one stream: each file from the join of the one before it, with that
// one's release and echo under its start; no gap, no click, the antara on its beat.
// Runs when VELMORA_AUDIO_DEVICE is set (.ci/run starts the server).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include <QAudioDevice>
#include <QMediaDevices>

#include "support/AudioDevice.h"
#include "support/BusyPrograms.h"
#include "SoundTest.h"
#include "platform/mci/MMControl.h"
#include "platform/mci/MciTestSupport.h"
#include "platform/mci/device/MonitorRecorder.h"
#include "soundlib/FWav.h"
#include "thekagen/ThekaTable.h"

namespace soundtest {
namespace {

[[maybe_unused]] auto* const kQt = ::testing::AddGlobalTestEnvironment(new mcitest::QtEnvironment);

using namespace std::chrono_literals;
using mcitest::MonitorRecorder;
using mcitest::PumpEventsFor;

constexpr size_t kMs = kRate / 1000;

// Music files to play in turn: their paths, samples and joins.
struct PhraseList {
  std::vector<std::string> paths;
  std::vector<std::vector<int16_t>> files;
  std::vector<int64_t> joins;
};

class JoinsOnDevice : public SoundLibTest {
 protected:
  void SetUp() override {
    SoundLibTest::SetUp();
    VELMORA_REQUIRE_AUDIO_DEVICE();
    std::ostringstream theka;
    thekagen::WriteThekaFile(theka);
    std::ofstream(File("clb.kzy"), std::ios::binary) << theka.str();
    FreshLibrary();
  }

  // The library set up anew, with the drone and the theka data: the drone's stream
  // starts again from its beginning.
  void FreshLibrary() {
    ChangedSeeds();  // drone and theka stay loaded: the next test sets the library up anew
    LoadAll();
    ASSERT_EQ(soundlib::FWavSetCurrInstr("c"), 1);
    ASSERT_EQ(soundlib::FWavLoadDroneData("", 23, 1, "e", 1.0, 1), 1);
    ASSERT_EQ(soundlib::FWavLoadThekaData(File("clb.kzy"), 4), 1);
  }

  // Plays the files one after another on a control, each named to it as the one
  // before starts and opened and played from that one's Done, as the play loop
  // does; returns what the monitor heard (left channel).
  std::vector<int16_t> PlayInTurn(const std::vector<std::string>& files) {
    MonitorRecorder recorder;
    EXPECT_TRUE(recorder.Running());
    PumpEventsFor(1500ms);  // an idle null sink stalls the first stream
    mci::MMControl control;
    size_t next = 0;
    auto play = [&] {
      control.setNotify(false);
      control.setWait(true);
      control.setFileName(files[next]);
      control.setCommand("Open");
      control.setNotify(true);
      control.setWait(false);
      control.setFrom(0);
      control.setTo(control.Length());
      control.setCommand("Play");
      if (++next < files.size()) control.QueueNext(files[next]);
    };
    control.setOnDone([&](int16_t code) {
      EXPECT_EQ(code, mci::mciSuccessful);
      control.setNotify(false);
      control.setFileName("");
      control.setCommand("Close");
      if (next < files.size()) play();
    });
    play();
    const auto giveUp = Steady::now() + 30s;
    while ((next < files.size() || control.Mode() != mci::mciModeNotOpen) && Steady::now() < giveUp)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(control.Mode(), mci::mciModeNotOpen) << "the files did not all play";
    PumpEventsFor(400ms);
    recorder.Stop();
    std::vector<int16_t> left = recorder.Left();
    WriteWav(File("recording.wav"), left);  // for a look after a failure
    return left;
  }

  using Steady = mcitest::Steady;

  // Five phrase files rendered as the play loop renders a list: each to follow the
  // one before it at its join.
  PhraseList RenderFivePhrases() {
    const std::vector<std::pair<std::string, std::string>> phrases = {
        {"11  13  15", "400 400 700"},   {"15  16  18  20", "300 300 300 600"}, {"20  18  16", "500 250 750"},
        {"1315  16  15", "900 300 600"}, {"13  11", "500 1200"}};
    PhraseList list;
    for (size_t k = 0; k < phrases.size(); ++k) {
      soundlib::SetNextFileJoins(k > 0, k + 1 < phrases.size());
      const auto& [notes, durations] = phrases[k];
      const int count = static_cast<int>(std::count(durations.begin(), durations.end(), ' ') + 1);
      list.files.push_back(Render(count, notes, durations, 1));
      if (list.files.back().empty()) return {};
      list.joins.push_back(LastJoin());
      list.paths.push_back(File("render" + std::to_string(renders_ - 1) + ".wav"));
    }
    return list;
  }
};

std::vector<double> Doubles(const std::vector<int16_t>& x) { return std::vector<double>(x.begin(), x.end()); }

// What the files should sound like, played in turn from their joins, as 16-bit samples.
std::vector<int16_t> Expected(const std::vector<std::vector<int16_t>>& files, const std::vector<int64_t>& joins) {
  std::vector<std::vector<double>> all;
  for (const auto& f : files) all.push_back(Doubles(f));
  std::vector<int16_t> out;
  for (double v : PlayedInTurn(all, joins)) out.push_back(static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0)));
  return out;
}

// Where the expected sound begins in the recording: the recording may miss the
// first few milliseconds of a stream (the sink rewinds to mix it in at once).
// Returns the recording's index of expected sample `skipped`, and sets skipped.
size_t Align(const std::vector<int16_t>& heard, const std::vector<int16_t>& expected, size_t& skipped) {
  size_t first = 0;
  while (first < heard.size() && heard[first] == 0) ++first;
  auto matchesAt = [&](size_t offset) {
    if (first + 256 > heard.size() || offset + 256 > expected.size()) return false;
    for (size_t j = 0; j < 256; ++j)
      if (heard[first + j] != expected[offset + j]) return false;
    return true;
  };
  for (skipped = 0; skipped < 50 * kMs; ++skipped)
    if (matchesAt(skipped)) return first;
  ADD_FAILURE() << "the recording is not the files' sound";
  return first;
}

// The recording against the files heard from each other's joins: every sample,
// no digital silence over 1 ms, and no sample step around a join over four times
// what steps are like elsewhere.
void CheckStream(const std::vector<int16_t>& heard, const std::vector<int16_t>& expected,
                 const std::vector<int64_t>& joins) {
  size_t skipped = 0;
  const size_t at = Align(heard, expected, skipped);
  EXPECT_LE(skipped, 20 * kMs) << "more than 20 ms of the first file's head were lost";
  const size_t musicEnd = static_cast<size_t>(std::accumulate(joins.begin(), joins.end(), int64_t{0}));
  ASSERT_LE(at + expected.size() - skipped, heard.size()) << "the recording stopped before the sound";
  size_t changed = 0;
  for (size_t j = skipped; j < expected.size(); ++j) changed += heard[at + j - skipped] != expected[j];
  EXPECT_EQ(changed, 0u) << "samples lost, late, doubled or changed";

  // Digital silence, from 10 ms into the sound to the end of the last file's music.
  size_t run = 0, longest = 0;
  for (size_t j = at + 10 * kMs; j < at + musicEnd - skipped; ++j) {
    run = heard[j] == 0 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  EXPECT_LE(longest, kMs) << "digital silence of " << longest << " samples";

  // Sample steps: the largest in each 10 ms window; around each join against the median window.
  auto largestStep = [&](size_t from, size_t to) {
    int step = 0;
    for (size_t j = from + 1; j < to; ++j) step = std::max(step, std::abs(heard[j] - heard[j - 1]));
    return step;
  };
  std::vector<int> windows;
  for (size_t j = at + 10 * kMs; j + 10 * kMs < at + musicEnd - skipped; j += 10 * kMs)
    windows.push_back(largestStep(j, j + 10 * kMs));
  ASSERT_FALSE(windows.empty());
  std::nth_element(windows.begin(), windows.begin() + static_cast<ptrdiff_t>(windows.size() / 2), windows.end());
  const int typical = windows[windows.size() / 2];
  size_t join = at - skipped;
  for (size_t k = 0; k + 1 < joins.size(); ++k) {
    join += static_cast<size_t>(joins[k]);
    const int step = largestStep(join - 5 * kMs, join + 5 * kMs);
    EXPECT_LE(step, 4 * typical) << "join " << k + 1 << ": a step of " << step << " against " << typical;
  }
  std::cout << "heard " << joins.size() << " files from " << skipped * 1000.0 / kRate
            << " ms on; longest digital silence " << longest << " samples; typical step " << typical << "\n";
}

TEST_F(JoinsOnDevice, FivePhraseFilesSoundAsOneStream) {
  const PhraseList list = RenderFivePhrases();
  ASSERT_EQ(list.paths.size(), 5u);
  const std::vector<int16_t> heard = PlayInTurn(list.paths);
  CheckStream(heard, Expected(list.files, list.joins), list.joins);
}

// Programs in sessions of their own take the processor from the audio thread and
// from the UI thread that opens each next file: the stream is the same, sample for
// sample, every time.
TEST_F(JoinsOnDevice, FivePhraseFilesSoundAsOneStreamBesideBusyPrograms) {
  const PhraseList list = RenderFivePhrases();
  ASSERT_EQ(list.paths.size(), 5u);
  const std::vector<int16_t> expected = Expected(list.files, list.joins);
  testsupport::BusyPrograms busy;
  for (int run = 1; run <= 5 && !HasFailure(); ++run) {
    SCOPED_TRACE("run " + std::to_string(run) + " beside " + std::to_string(busy.count()) + " busy programs");
    CheckStream(PlayInTurn(list.paths), expected, list.joins);
  }
}

TEST_F(JoinsOnDevice, TheAntaraFollowsTheAsthaiOnItsBeat) {
  // Eight beats of 500 ms each, then four: a Tin stroke (bol 7) on every beat.
  const int tempo = 500;
  auto part = [&](const std::string& name, int beats, int startBeat, bool followsLast, bool followed) {
    std::string notes, durations, theka;
    for (int b = 0; b < beats; ++b) {
      notes += (b > 0 ? "  " : "") + std::to_string(11 + b % 5 * 2);
      durations += (b > 0 ? " " : "") + std::to_string(tempo);
      theka += (b > 0 ? " " : "") + std::string("1/7/0");
    }
    soundlib::SetNextFileJoins(followsLast, followed);
    const std::string path = File(name);
    EXPECT_EQ(soundlib::FWavGenerateMusicFile1(beats, notes, durations, startBeat, 16, theka, 4, tempo, path, 1, 0.2,
                                                1, 1000, 60, 80, 50),
              1);
    return path;
  };
  const std::string asthai = part("A.wav", 8, 1, false, true);
  const std::string antara = part("B.wav", 4, 9, true, false);
  const std::vector<std::vector<int16_t>> files = {ReadWav(asthai), ReadWav(antara)};
  const std::vector<int64_t> joins = {JoinOf(asthai), JoinOf(antara)};
  ASSERT_EQ(joins[0], 8 * tempo * kRate / 1000) << "the asthai's music ends on its eighth beat";
  const std::vector<int16_t> heard = PlayInTurn({asthai, antara});
  const std::vector<int16_t> expected = Expected(files, joins);
  CheckStream(heard, expected, joins);

  // Where the antara's first stroke is heard, against the beat it falls on: the
  // asthai's start in the recording plus eight beats.
  size_t skipped = 0;
  const size_t at = Align(heard, expected, skipped);
  const size_t asthaiStart = at - skipped;
  const size_t beat = asthaiStart + static_cast<size_t>(joins[0]);
  // The antara in the recording, less what the asthai adds there, from 10 ms before the beat.
  const size_t lead = 10 * kMs;
  std::vector<int> antaraHeard;
  for (size_t j = beat - lead; j < beat + 100 * kMs; ++j)
    antaraHeard.push_back(heard[j] - files[0][j - asthaiStart]);
  int peak = 0;
  for (int v : antaraHeard) peak = std::max(peak, std::abs(v));
  size_t onset = 0;
  while (onset < antaraHeard.size() && std::abs(antaraHeard[onset]) <= peak / 4) ++onset;
  const double offMs = (static_cast<double>(onset) - static_cast<double>(lead)) / kMs;
  EXPECT_LE(std::fabs(offMs), 5.0) << "the antara's first stroke is heard " << offMs << " ms off its beat";
  std::cout << "the antara's first stroke " << offMs << " ms off its beat\n";
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b, size_t from, size_t n) {
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = from; i < from + n; ++i) {
    ab += a[i] * b[i];
    aa += a[i] * a[i];
    bb += b[i] * b[i];
  }
  return ab / std::sqrt(aa * bb + 1e-9);
}

// A looped phrase as the play loop renders its passes: each after the first
// rendered as the continuation of the pass before it (named after it), with theka.
// On the device the passes are one stream; the drone in it runs on as one
// unbroken stretch of the drone's stream, as in the same music rendered in one
// file; and no pass repeats the one before it sample for sample.
TEST_F(JoinsOnDevice, ALoopsPassesRunIntoEachOtherWithTheDroneUnbroken) {
  const int tempo = 400;
  const int notesPerPass = 6;
  auto phrase = [&](int passes, std::string& notes, std::string& durations, std::string& theka) {
    for (int b = 0; b < passes * notesPerPass; ++b) {
      notes += (b > 0 ? "  " : "") + std::to_string(11 + b % notesPerPass * 2);
      durations += (b > 0 ? " " : "") + std::to_string(tempo);
      theka += (b > 0 ? " " : "") + std::string(b % 2 == 0 ? "1/7/0" : "1/10/0");
    }
  };
  // The passes, in play mode 1 (with the drone) or 0 (without), each after the one before.
  auto passes = [&](int playMode) {
    std::vector<std::string> paths;
    std::string notes, durations, theka;
    phrase(1, notes, durations, theka);
    for (int k = 0; k < 3; ++k) {
      const std::string path = File("pass" + std::to_string(playMode) + std::to_string(k) + ".wav");
      soundlib::SetNextFileJoins(k > 0, true, k > 0 ? paths.back() : "");
      EXPECT_EQ(soundlib::FWavGenerateMusicFile1(notesPerPass, notes, durations, 1, 16, theka, 4, tempo, path,
                                                  playMode, 0.2, 1, 1000, 60, 80, 50),
                1);
      EXPECT_EQ(soundlib::LastFileRanOn(), k > 0);
      paths.push_back(path);
    }
    return paths;
  };
  const std::vector<std::string> paths = passes(1);
  FreshLibrary();
  const std::vector<std::string> bare = passes(0);
  // The three passes as one phrase in one file, from the same start of the drone.
  FreshLibrary();
  const std::string whole = File("whole1.wav");
  const std::string wholeBare = File("whole0.wav");
  for (const auto& [path, playMode] : {std::pair{whole, 1}, std::pair{wholeBare, 0}}) {
    std::string notes, durations, theka;
    phrase(3, notes, durations, theka);
    ASSERT_EQ(soundlib::FWavGenerateMusicFile1(3 * notesPerPass, notes, durations, 1, 16, theka, 4, tempo, path,
                                                playMode, 0.2, 1, 1000, 60, 80, 50),
              1);
    FreshLibrary();
  }

  std::vector<std::vector<int16_t>> files;
  std::vector<int64_t> joins;
  std::vector<std::vector<double>> drones;
  for (size_t k = 0; k < paths.size(); ++k) {
    files.push_back(ReadWav(paths[k]));
    joins.push_back(JoinOf(paths[k]));
    const std::vector<int16_t> without = ReadWav(bare[k]);
    ASSERT_EQ(files.back().size(), without.size());
    std::vector<double> drone(without.size());
    for (size_t i = 0; i < drone.size(); ++i) drone[i] = files.back()[i] - without[i];
    drones.push_back(std::move(drone));
  }
  ASSERT_EQ(joins[0], notesPerPass * tempo * kRate / 1000);

  // Heard on the device: every sample of the passes in turn, no silence, no click.
  const std::vector<int16_t> expected = Expected(files, joins);
  const std::vector<int16_t> heard = PlayInTurn(paths);
  CheckStream(heard, expected, joins);

  // The drone of the stream against the drone of the whole in one file: the same
  // stretch of the drone's stream, across each join too (a drone started afresh at
  // a pass would pluck its strings out of turn there).
  const std::vector<double> droneHeard = PlayedInTurn(drones, joins);
  const std::vector<int16_t> wholeFile = ReadWav(whole);
  const std::vector<int16_t> wholeWithout = ReadWav(wholeBare);
  ASSERT_EQ(wholeFile.size(), wholeWithout.size());
  std::vector<double> droneWhole(wholeFile.size());
  for (size_t i = 0; i < droneWhole.size(); ++i) droneWhole[i] = wholeFile[i] - wholeWithout[i];
  const size_t musicEnd = static_cast<size_t>(3 * joins[0]);
  ASSERT_LE(musicEnd, std::min(droneHeard.size(), droneWhole.size()));
  for (size_t at = 100 * kMs; at + 200 * kMs <= musicEnd; at += 200 * kMs)
    EXPECT_GT(Correlation(droneHeard, droneWhole, at, 200 * kMs), 0.99) << "the drone at " << at / kMs << " ms";

  // Each pass sounds other than the one before it: another stretch of the drone,
  // another take of the tabla.
  size_t skipped = 0;
  const size_t at = Align(heard, expected, skipped);
  const size_t start = at - skipped;
  const size_t length = static_cast<size_t>(joins[0]);
  for (size_t k = 1; k < 3; ++k) {
    std::vector<double> before(heard.begin() + static_cast<ptrdiff_t>(start + (k - 1) * length),
                               heard.begin() + static_cast<ptrdiff_t>(start + k * length));
    std::vector<double> pass(heard.begin() + static_cast<ptrdiff_t>(start + k * length),
                             heard.begin() + static_cast<ptrdiff_t>(start + (k + 1) * length));
    size_t differ = 0;
    for (size_t i = 0; i < length; ++i) differ += std::fabs(before[i] - pass[i]) > 64;
    EXPECT_GT(differ, length / 4) << "pass " << k + 1 << " repeats pass " << k;
  }
}

}  // namespace
}  // namespace soundtest
