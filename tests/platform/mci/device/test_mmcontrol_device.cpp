// The multimedia control on a real audio device: a PulseAudio null sink whose
// monitor is recorded while the control plays, so the test hears what was played.
// Runs when VELMORA_AUDIO_DEVICE is set (.ci/run starts the server).
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <thread>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTimer>

#include "support/AudioDevice.h"
#include "platform/mci/MMControl.h"
#include "platform/mci/MciTestSupport.h"
#include "platform/mci/device/MonitorRecorder.h"
#include "support/BusyPrograms.h"
#include "support/Scratch.h"

namespace {

[[maybe_unused]] auto* const kQt = ::testing::AddGlobalTestEnvironment(new mcitest::QtEnvironment);

using namespace std::chrono_literals;
using mcitest::MonitorRecorder;
using mcitest::PumpEventsFor;
using mcitest::Steady;

constexpr int kRate = 44100;
constexpr double kPitch = 440.0;

class MMControlOnDevice : public testsupport::ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    VELMORA_REQUIRE_AUDIO_DEVICE();
  }

  // Plays file A.wav whole on a control, the UI thread kept busy for a while after
  // the Play (as when it renders the next phrase), and checks what the monitor
  // heard: the file's samples unchanged, Done within `doneBound` after the sound's
  // end, and the position the control gave while it played (as the reeds are lit)
  // within `tolerance` of what was heard then.
  void PlayAndCheck(MonitorRecorder& recorder, int lengthMs, std::chrono::milliseconds tolerance,
                    std::chrono::milliseconds doneBound) {
    const size_t before = recorder.Left().size();
    mci::MMControl control;
    Steady::time_point doneAt{};
    std::vector<int> done;
    control.setOnDone([&](int16_t code) {
      doneAt = Steady::now();
      done.push_back(code);
    });
    control.setDeviceType("WaveAudio");
    control.setFileName(Path("A.wav"));
    control.setCommand("Open");
    ASSERT_EQ(control.Length(), lengthMs);
    control.setNotify(true);
    control.setFrom(0);
    control.setTo(control.Length());
    control.setCommand("Play");
    EXPECT_EQ(control.Mode(), mci::mciModePlay);
    // The sound must go on unbroken and the position keep moving.
    std::this_thread::sleep_for(300ms);
    EXPECT_GT(control.Position(), 0);
    std::vector<std::pair<Steady::time_point, int>> positions;
    const auto giveUp = Steady::now() + std::chrono::milliseconds(lengthMs) + 10s;
    auto nextLook = Steady::now();
    while (done.empty() && Steady::now() < giveUp) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      if (Steady::now() >= nextLook && control.Mode() == mci::mciModePlay) {
        positions.emplace_back(Steady::now(), control.Position());
        nextLook += 25ms;
      }
    }
    ASSERT_EQ(done, std::vector<int>{mci::mciSuccessful});
    EXPECT_EQ(control.Position(), lengthMs);
    PumpEventsFor(400ms);

    const std::vector<int16_t> all = recorder.Left();
    const std::vector<int16_t> left(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    mcitest::WriteSamples(folder_ / "recording.wav", left);  // for a look after a failure
    std::string error;
    const auto file = mci::ReadWave(Path("A.wav"), &error);
    ASSERT_TRUE(file) << error;
    const std::vector<int16_t>& played = file->samples;

    // The recording carries the file's samples unchanged. It may begin a few
    // milliseconds into the file: the sink rewinds to mix a new stream in at once,
    // and what its monitor had already passed on is not replaced (paplay's streams
    // lose their start the same way); that is bounded by the sink's latency.
    size_t first = 0;
    while (first < left.size() && left[first] == 0) ++first;
    ASSERT_LT(first + 64, left.size()) << "nothing was heard";
    auto matchesAt = [&](size_t offset) {
      for (size_t j = 0; j < 64; ++j) {
        if (left[first + j] != played[offset + j]) return false;
      }
      return true;
    };
    size_t skipped = 0;
    while (skipped < static_cast<size_t>(kRate / 10) && !matchesAt(skipped)) ++skipped;
    ASSERT_TRUE(matchesAt(skipped)) << "the recording is not the file's sound";
    EXPECT_LE(skipped, static_cast<size_t>(kRate / 50)) << "more than 20 ms of the head were lost";
    const size_t heard = played.size() - skipped;
    ASSERT_LE(first + heard + kRate / 100, left.size()) << "the recording stopped before the sound";
    size_t changed = 0;
    size_t firstChange = 0;
    for (size_t j = 0; j < heard; ++j) {
      if (left[first + j] != played[skipped + j] && changed++ == 0) firstChange = j;
    }
    EXPECT_EQ(changed, 0u) << "samples changed, lost or delayed inside the sound, from "
                           << (skipped + firstChange) * 1000 / kRate << " ms of the file on";
    const size_t last = first + heard - 1;  // the file's last sample
    for (size_t j = 1; j <= static_cast<size_t>(kRate / 100); ++j) EXPECT_EQ(left[last + j], 0) << "sound after the end";

    // Pitch from the rising zero crossings, interpolated.
    int crossings = 0;
    double firstCrossing = 0;
    double lastCrossing = 0;
    for (size_t i = first + 1; i <= last; ++i) {
      if (left[i - 1] < 0 && left[i] >= 0) {
        const double at = static_cast<double>(i - 1) + left[i - 1] / static_cast<double>(left[i - 1] - left[i]);
        if (crossings++ == 0) firstCrossing = at;
        lastCrossing = at;
      }
    }
    ASSERT_GT(crossings, 100);
    const double pitch = (crossings - 1) * kRate / (lastCrossing - firstCrossing);
    EXPECT_NEAR(pitch, kPitch, 0.5);

    // When the file's first sample heard was heard, from the recording: the times
    // of what the control reported are measured from it.
    const auto start = recorder.HeardAt(before + first, before + last, kRate);
    ASSERT_NE(start, Steady::time_point::max());
    auto heardMsAt = [&](Steady::time_point when) {
      return static_cast<int>(skipped * 1000 / kRate) +
             static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(when - start).count());
    };

    // Done after the sound's end was heard, and within 100 ms of it.
    const int lag = heardMsAt(doneAt) - lengthMs;
    EXPECT_LE(lag, doneBound.count()) << "Done came late";
    EXPECT_GE(lag, -10) << "Done came before the end of the sound";

    // Each position read against what was heard then.
    std::vector<int> offs;
    for (const auto& [when, position] : positions) {
      const int heardMs = heardMsAt(when);
      if (heardMs > 0 && heardMs < lengthMs) offs.push_back(position - heardMs);
    }
    ASSERT_FALSE(offs.empty());
    std::sort(offs.begin(), offs.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
    const int worst = offs.back();
    const int typical = offs[offs.size() / 2];
    EXPECT_LE(std::abs(typical), 20) << "the position was typically " << typical << " ms off what was heard";
    EXPECT_LE(std::abs(worst), tolerance.count()) << "the position was " << worst << " ms off what was heard";
    std::cout << "heard the file from " << skipped * 1000.0 / kRate << " ms to its end at " << pitch << " Hz; Done "
              << lag << " ms after the end was heard; position typically " << typical << " ms, at worst " << worst
              << " ms off what was heard\n";
  }
};

TEST_F(MMControlOnDevice, PlaysTheFilesSoundInFullAndDoneFollowsItsEnd) {
  mcitest::WriteTone(folder_ / "A.wav", kPitch, 1000);
  MonitorRecorder recorder;
  ASSERT_TRUE(recorder.Running());
  PumpEventsFor(1500ms);  // an idle null sink stalls the first stream
  PlayAndCheck(recorder, 1000, 40ms, 100ms);
}

// Programs in sessions of their own take the processor from the control's audio
// thread for tens of milliseconds at a time: the device, given the sound well
// ahead, plays on through it, and the position stays what is heard, not what was
// handed to the device ahead of it.
TEST_F(MMControlOnDevice, AFourSecondSoundIsHeardWholeBesideBusyPrograms) {
  mcitest::WriteTone(folder_ / "A.wav", kPitch, 4000);
  MonitorRecorder recorder;
  ASSERT_TRUE(recorder.Running());
  PumpEventsFor(1500ms);
  testsupport::BusyPrograms busy;
  for (int run = 1; run <= 5 && !HasFatalFailure(); ++run) {
    SCOPED_TRACE("run " + std::to_string(run) + " beside " + std::to_string(busy.count()) + " busy programs");
    // Done comes from the UI thread's own look at what was heard, which the busy
    // programs keep from running now and then, as the machine itself does (by up to
    // 60 ms on a virtual machine with nothing else running): 150 ms then. The sound
    // server, a program too, renders the null sink late now and then and catches up
    // at once, which the recording shows as a position behind what was heard: 100 ms
    // at worst, while it is typically within 20 ms (a position taken from what was
    // handed to the device would be up to a second ahead).
    PlayAndCheck(recorder, 4000, 100ms, 150ms);
  }
}

// A player is let go (its screen left, the program ended) at every moment from
// the end of its sound to 900 ms after it, while busy programs take the
// processor: the sink's teardown then meets the idle close, the pump and the
// control's commands at every stage, and nothing may delete the sink twice or
// touch one that is gone. Several players at once, each with a thread of its own.
TEST_F(MMControlOnDevice, APlayerLetGoAtAnyMomentAfterItsSoundNeverCrashesBesideBusyPrograms) {
  mcitest::WriteTone(folder_ / "A.wav", kPitch, 50);
  testsupport::BusyPrograms busy;
  constexpr int kLanes = 16;
  constexpr int kStepMs = 2;
  constexpr int kLastMs = 900;
  struct Lane {
    std::unique_ptr<mci::MMControl> control;
    int delayMs = 0;  // after the sound's end, of the player now playing
    std::vector<int> done;
  };
  std::vector<Lane> lanes(kLanes);
  QObject anchor;  // the lanes' timers go with the test
  int teardowns = 0;
  int failures = 0;
  std::function<void(Lane&)> play = [&](Lane& lane) {
    lane.control = std::make_unique<mci::MMControl>();
    mci::MMControl* control = lane.control.get();
    control->setOnDone([&](int16_t code) {
      lane.done.push_back(code);
      if (code != mci::mciSuccessful) ++failures;
      QTimer::singleShot(lane.delayMs, Qt::PreciseTimer, &anchor, [&] {
        lane.control.reset();
        ++teardowns;
        lane.delayMs += kLanes * kStepMs;
        if (lane.delayMs <= kLastMs) play(lane);
      });
    });
    control->setDeviceType("WaveAudio");
    control->setFileName(Path("A.wav"));
    control->setCommand("Open");
    control->setNotify(true);
    control->setCommand("Play");
  };
  for (int k = 0; k < kLanes; ++k) {
    lanes[k].delayMs = k * kStepMs;
    play(lanes[k]);
  }
  const int expected = kLastMs / kStepMs + 1;
  const auto giveUp = Steady::now() + 120s;
  while (teardowns < expected && Steady::now() < giveUp) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(teardowns, expected);
  EXPECT_EQ(failures, 0) << "plays that did not play to their end";
  std::cout << teardowns << " players let go from 0 to " << kLastMs << " ms after their sound, beside "
            << busy.count() << " busy programs\n";
}

}  // namespace
