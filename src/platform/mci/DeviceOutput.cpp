#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <utility>

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

#include "platform/mci/Output.h"

namespace mci {

namespace {

std::atomic<bool> g_deviceFailed{false};

Micros SteadyNow() {
  return std::chrono::duration_cast<Micros>(std::chrono::steady_clock::now().time_since_epoch());
}

constexpr auto kPumpInterval = std::chrono::milliseconds(5);
// How far ahead of what the device plays the stream is written: the feeding
// thread may be kept from running this long (by a busy machine) without a gap.
constexpr int64_t kWriteAheadMs = 1000;
// A play that may be followed leaves room for the next play at its join: the
// stream is not written past it while the next may still come (for this long
// after the play began to sound), unless the device would then hold less than
// kLeastAheadMs.
constexpr int64_t kQueueWindowMs = 1000;
constexpr int64_t kLeastAheadMs = 200;
// A device that plays nothing for this long while it should is taken as failed.
constexpr Micros kStallLimit{3'000'000};
// A sink that stays unused this long after a play is closed.
constexpr auto kIdleClose = std::chrono::milliseconds(500);
// Frames mixed and written at a time.
constexpr int64_t kChunkFrames = 4096;

}  // namespace

QAudioDevice ChooseAudioDevice() {
  if (g_deviceFailed.load()) return {};
  const char* wanted = std::getenv("VELMORA_AUDIO_OUTPUT");
  if (wanted != nullptr && std::string(wanted) == "silent") return {};
  return QMediaDevices::defaultAudioOutput();
}

void MarkAudioDeviceFailed() { g_deviceFailed.store(true); }
bool AudioDeviceFailed() { return g_deviceFailed.load(); }

// Lives on the audio thread: owns the sink and writes the plays into it, one
// stream of frames, publishing how much the device has processed. A play queued
// to follow another is written on from the stream frame where the other ends,
// the rest of the other's file added to its start.
//
// Qt's sink may run this thread's event loop inside a call into it (its
// destructor does), so that a timer or a command of the control can arrive in
// the middle of a step of the worker. Every step therefore runs through Enter:
// one that arrives while another is under way waits until that one is over.
class SinkWorker : public QObject {
 public:
  using Report = std::function<void(uint64_t playId, Output::End end)>;

  SinkWorker(QAudioDevice device, std::shared_ptr<DeviceOutput::Progress> progress, Report report)
      : device_(std::move(device)), progress_(std::move(progress)), report_(std::move(report)) {
    pump_.setTimerType(Qt::PreciseTimer);
    pump_.setInterval(kPumpInterval);
    QObject::connect(&pump_, &QTimer::timeout, this, [this] {
      if (!inStep_) Enter([this] { Pump(); });
    });
    idle_.setSingleShot(true);
    idle_.setInterval(kIdleClose);
    QObject::connect(&idle_, &QTimer::timeout, this, [this] { Enter([this] { CloseIdleSink(); }); });
  }

  // Deleted once Retire has run and the thread has finished: nothing is left to release.
  ~SinkWorker() override = default;

  // Runs step now, or, when a step is under way on this thread, right after it.
  void Enter(std::function<void()> step) {
    if (retired_) return;
    steps_.push_back(std::move(step));
    if (inStep_) return;  // the step under way runs it when it is over
    while (!steps_.empty() && !retired_) {
      std::function<void()> next = std::move(steps_.front());
      steps_.pop_front();
      inStep_ = true;
      next();
      inStep_ = false;
    }
  }

  void Begin(uint64_t playId, std::shared_ptr<const WaveData> wave, int64_t from, int64_t to, bool mayBeFollowed) {
    idle_.stop();
    pump_.stop();
    QAudioFormat format;
    format.setSampleRate(wave->sampleRate);
    format.setChannelCount(wave->channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (sink_ != nullptr && sink_->format() != format) CloseSink();
    rate_ = wave->sampleRate;
    channels_ = wave->channels;
    const int64_t join = wave->FollowedAt(from, to) - from;
    segments_.clear();
    segments_.push_back({std::move(wave), from, to, 0});
    plays_.clear();
    plays_.push_back({playId, 0, to - from, false, mayBeFollowed, join});
    written_ = 0;
    // A new stream: what the device still held of the last one is dropped.
    if (sink_ == nullptr) {
      sink_ = new QAudioSink(device_, format);
    } else {
      sink_->stop();
    }
    io_ = sink_->start();
    baseUs_ = sink_->processedUSecs();
    lastHeard_ = -1;
    lastProgress_ = SteadyNow();
    if (io_ == nullptr) {
      Fail();
      return;
    }
    pump_.start();
    Pump();
  }

  // The next play begins at the stream frame where frame `at` of the current
  // play's file falls, if it can: the current play is the last and has not
  // ended, the formats agree and nothing from there on is written yet.
  void Queue(uint64_t currentId, uint64_t nextId, std::shared_ptr<const WaveData> next, int64_t at) {
    if (plays_.empty() || segments_.empty() || next == nullptr || next->frames() <= 0) return;
    PlayState& current = plays_.back();
    const Segment& segment = segments_.back();
    if (current.id != currentId || current.ended) return;
    if (next->sampleRate != rate_ || next->channels != channels_) return;
    const int64_t frames = at - segment.from;
    const int64_t streamAt = segment.at + frames;
    if (frames <= 0 || segment.from + frames > segment.to || streamAt < written_) return;
    {
      std::lock_guard lock(progress_->mutex);
      DeviceOutput::Progress::Play* published = progress_->Find(currentId);
      if (published == nullptr) return;  // the control has started something else meanwhile
      published->frames = frames;
      progress_->plays.push_back({nextId, streamAt, next->frames(), false});
    }
    current.frames = frames;
    current.followable = false;
    plays_.push_back({nextId, streamAt, next->frames(), false, true, next->FollowedAt(0, next->frames())});
    segments_.push_back({next, 0, next->frames(), streamAt});
  }

  void Halt() {
    pump_.stop();
    segments_.clear();
    plays_.clear();
    if (sink_ != nullptr) sink_->stop();
    io_ = nullptr;
  }

  // Lets the sink go and ends the thread's event loop: the last step of the worker.
  void Retire() {
    CloseSink();
    retired_ = true;
    steps_.clear();
    thread()->quit();
  }

 private:
  // Frames [from, to) of wave, written from stream frame at on.
  struct Segment {
    std::shared_ptr<const WaveData> wave;
    int64_t from = 0;
    int64_t to = 0;
    int64_t at = 0;
    int64_t end() const { return at + (to - from); }
  };
  // A play's stretch of the stream, and whether its end was reported. A play that
  // may still be followed keeps the stream from being written past its join
  // (frames from its start) for a while.
  struct PlayState {
    uint64_t id = 0;
    int64_t at = 0;
    int64_t frames = 0;
    bool ended = false;
    bool followable = false;
    int64_t join = 0;
  };

  int64_t StreamEnd() const {
    int64_t end = 0;
    for (const Segment& segment : segments_) end = std::max(end, segment.end());
    return end;
  }

  int64_t Frames(int64_t ms) const { return ms * rate_ / 1000; }

  // How far the stream may be written now that `heard` frames of it are heard.
  int64_t WriteLimit(int64_t heard) const {
    int64_t limit = std::min(StreamEnd(), heard + Frames(kWriteAheadMs));
    if (!plays_.empty()) {
      const PlayState& last = plays_.back();
      const int64_t join = last.at + last.join;
      if (last.followable && !last.ended && heard < last.at + Frames(kQueueWindowMs) &&
          join - heard > Frames(kLeastAheadMs))
        limit = std::min(limit, join);
    }
    return limit;
  }

  // The stream's frames [first, first + count) into mix_, the segments there added.
  void Mix(int64_t first, int64_t count) {
    const size_t values = static_cast<size_t>(count * channels_);
    sum_.assign(values, 0);
    for (const Segment& segment : segments_) {
      const int64_t begin = std::max(first, segment.at);
      const int64_t end = std::min(first + count, segment.end());
      if (begin >= end) continue;
      const int16_t* source = segment.wave->samples.data() + (segment.from + begin - segment.at) * channels_;
      int32_t* into = sum_.data() + (begin - first) * channels_;
      const int64_t n = (end - begin) * channels_;
      for (int64_t i = 0; i < n; ++i) into[i] += source[i];
    }
    mix_.resize(values);
    for (size_t i = 0; i < values; ++i) mix_[i] = static_cast<int16_t>(std::clamp<int32_t>(sum_[i], -32768, 32767));
  }

  void Pump() {
    if (plays_.empty() || sink_ == nullptr || io_ == nullptr) return;
    const auto error = sink_->error();
    if (error == QAudio::OpenError || error == QAudio::FatalError ||
        (sink_->state() == QAudio::StoppedState && error != QAudio::NoError)) {
      Fail();
      return;
    }
    const int frameBytes = channels_ * static_cast<int>(sizeof(int16_t));
    const int64_t heardUs = std::max<int64_t>(sink_->processedUSecs() - baseUs_, 0);
    const int64_t heard = std::min(heardUs * rate_ / 1'000'000, written_);
    // The device takes more than its own buffer holds: the stream is written
    // ahead by time, not by the room the device reports.
    const int64_t limit = WriteLimit(heard);
    while (written_ < limit) {
      const int64_t count = std::min<int64_t>(limit - written_, kChunkFrames);
      Mix(written_, count);
      const qint64 wrote = io_->write(reinterpret_cast<const char*>(mix_.data()), count * frameBytes);
      if (wrote <= 0) break;
      written_ += wrote / frameBytes;
    }
    const Micros now = SteadyNow();
    if (heard != lastHeard_) {
      lastHeard_ = heard;
      lastProgress_ = now;
    }
    std::vector<uint64_t> ended;
    for (PlayState& play : plays_) {
      if (!play.ended && written_ >= play.at + play.frames && heard >= play.at + play.frames) {
        play.ended = true;
        ended.push_back(play.id);
      }
    }
    // What is heard in full is let go, but for the last play that ended.
    while (plays_.size() > 2 && plays_[0].ended && plays_[1].ended) plays_.erase(plays_.begin());
    segments_.erase(std::remove_if(segments_.begin(), segments_.end(),
                                   [heard](const Segment& segment) { return segment.end() <= heard; }),
                    segments_.end());
    {
      std::lock_guard lock(progress_->mutex);
      progress_->sampleRate = rate_;
      progress_->heardUs = heardUs;
      progress_->writtenUs = written_ * 1'000'000 / rate_;
      progress_->stamp = now;
      progress_->sounding = heardUs > 0;
      for (uint64_t id : ended) {
        if (DeviceOutput::Progress::Play* published = progress_->Find(id)) published->ended = true;
      }
      auto& published = progress_->plays;
      while (published.size() > 2 && published[0].ended && published[1].ended) published.erase(published.begin());
    }
    const bool done = std::all_of(plays_.begin(), plays_.end(), [](const PlayState& p) { return p.ended; });
    if (done) {
      // The sink keeps running after the last play ended by itself, so that the
      // device's last buffer plays out and a next play of the same format starts
      // at once; an unused sink is closed a little later.
      pump_.stop();
      segments_.clear();
      idle_.start();
    } else if (now - lastProgress_ > kStallLimit) {
      Fail();
      return;
    }
    for (uint64_t id : ended) report_(id, Output::End::Played);
  }

  void Fail() {
    std::vector<uint64_t> failed;
    for (const PlayState& play : plays_)
      if (!play.ended) failed.push_back(play.id);
    {
      std::lock_guard lock(progress_->mutex);
      progress_->failed = true;
    }
    segments_.clear();
    plays_.clear();
    CloseSink();
    for (uint64_t id : failed) report_(id, Output::End::Failed);
  }

  // The idle close: only while nothing plays (a play begun since it fell due keeps the sink).
  void CloseIdleSink() {
    if (std::all_of(plays_.begin(), plays_.end(), [](const PlayState& p) { return p.ended; })) CloseSink();
  }

  // The sink stopped and deleted, with the timers stopped first and the pointer
  // taken out before: whatever runs inside its destructor finds no sink.
  void CloseSink() {
    pump_.stop();
    idle_.stop();
    io_ = nullptr;
    QAudioSink* sink = std::exchange(sink_, nullptr);
    if (sink == nullptr) return;
    sink->stop();
    delete sink;
  }

  QAudioDevice device_;
  std::shared_ptr<DeviceOutput::Progress> progress_;
  Report report_;
  QTimer pump_{this};
  QTimer idle_{this};
  QAudioSink* sink_ = nullptr;  // owned
  QIODevice* io_ = nullptr;
  int rate_ = 1;
  int channels_ = 1;
  std::vector<Segment> segments_;
  std::vector<PlayState> plays_;
  int64_t written_ = 0;  // stream frames written
  std::vector<int32_t> sum_;
  std::vector<int16_t> mix_;
  qint64 baseUs_ = 0;
  int64_t lastHeard_ = -1;
  Micros lastProgress_{0};
  std::deque<std::function<void()>> steps_;  // waiting for the step under way
  bool inStep_ = false;
  bool retired_ = false;
};

DeviceOutput::Progress::Play* DeviceOutput::Progress::Find(uint64_t id) {
  if (id == 0) return nullptr;
  for (Play& play : plays)
    if (play.id == id) return &play;
  return nullptr;
}

// The device's processed time plus the time since the audio thread last looked,
// so the position moves smoothly between its reports and on while that thread is
// kept waiting: the device plays on from what it holds.
int64_t DeviceOutput::Progress::HeardStreamFrames() const {
  int64_t us = heardUs;
  // The device's processed time may pass what it was handed by a rounding of the
  // sink's own: it then holds nothing more to play.
  const int64_t held = std::max<int64_t>(writtenUs - heardUs, 0);
  if (!failed && sounding) us += std::clamp<int64_t>((SteadyNow() - stamp).count(), 0, held);
  shown = std::max(shown, us * sampleRate / 1'000'000);
  return shown;
}

DeviceOutput::DeviceOutput(QAudioDevice device) : progress_(std::make_shared<Progress>()) {
  thread_.setObjectName("audio");
  watch_.setTimerType(Qt::PreciseTimer);
  watch_.setInterval(kPumpInterval);
  QObject::connect(&watch_, &QTimer::timeout, &anchor_, [this] { WatchEnds(); });
  auto report = [this](uint64_t playId, End end) {
    QMetaObject::invokeMethod(&anchor_, [this, playId, end] { ReportEnd(playId, end); }, Qt::QueuedConnection);
  };
  worker_ = new SinkWorker(std::move(device), progress_, std::move(report));
  worker_->moveToThread(&thread_);
  thread_.start(QThread::TimeCriticalPriority);
}

DeviceOutput::~DeviceOutput() {
  // The worker lets its sink go on the audio thread and ends that thread's loop;
  // once the thread has finished nothing runs there, and nothing can report to
  // anchor_, so the worker is deleted here.
  SinkWorker* worker = worker_;
  QMetaObject::invokeMethod(worker, [worker] { worker->Enter([worker] { worker->Retire(); }); },
                            Qt::QueuedConnection);
  thread_.wait();
  delete worker;
}

bool DeviceOutput::Unreported() const {
  std::lock_guard lock(progress_->mutex);
  return !progress_->failed && std::any_of(progress_->plays.begin(), progress_->plays.end(),
                                           [this](const Progress::Play& p) { return p.id > reportedUpTo_; });
}

void DeviceOutput::ReportEnd(uint64_t playId, End end) {
  if (playId <= reportedUpTo_) return;
  reportedUpTo_ = playId;
  // A play queued to follow this one is in the stream by now, if it ever will be.
  if (Unreported() && !watch_.isActive()) watch_.start();
  if (endHandler_) endHandler_(playId, end);
}

// A play whose last frame the device has heard, by the position it reports between
// the audio thread's looks, has ended.
void DeviceOutput::WatchEnds() {
  std::vector<uint64_t> ended;
  {
    std::lock_guard lock(progress_->mutex);
    if (!progress_->failed) {
      const int64_t heard = progress_->HeardStreamFrames();
      for (const Progress::Play& play : progress_->plays)
        if (play.id > reportedUpTo_ && heard >= play.at + play.frames) ended.push_back(play.id);
    }
  }
  for (uint64_t id : ended) ReportEnd(id, End::Played);
  if (!Unreported()) watch_.stop();
}

void DeviceOutput::Start(uint64_t playId, std::shared_ptr<const WaveData> wave, int64_t from, int64_t to,
                         bool mayBeFollowed) {
  {
    std::lock_guard lock(progress_->mutex);
    progress_->plays.assign(1, {playId, 0, to - from, false});
    progress_->sampleRate = wave->sampleRate;
    progress_->heardUs = 0;
    progress_->writtenUs = 0;
    progress_->stamp = SteadyNow();
    progress_->sounding = false;
    progress_->failed = false;
    progress_->shown = 0;
  }
  watch_.start();
  SinkWorker* worker = worker_;
  QMetaObject::invokeMethod(
      worker,
      [worker, playId, wave = std::move(wave), from, to, mayBeFollowed] {
        worker->Enter([worker, playId, wave, from, to, mayBeFollowed] {
          worker->Begin(playId, wave, from, to, mayBeFollowed);
        });
      },
      Qt::QueuedConnection);
}

void DeviceOutput::Queue(uint64_t currentId, uint64_t nextId, std::shared_ptr<const WaveData> next, int64_t at) {
  SinkWorker* worker = worker_;
  QMetaObject::invokeMethod(
      worker,
      [worker, currentId, nextId, next = std::move(next), at] {
        worker->Enter([worker, currentId, nextId, next, at] { worker->Queue(currentId, nextId, next, at); });
      },
      Qt::QueuedConnection);
}

void DeviceOutput::Stop() {
  {
    std::lock_guard lock(progress_->mutex);
    progress_->plays.clear();
  }
  watch_.stop();
  SinkWorker* worker = worker_;
  QMetaObject::invokeMethod(worker, [worker] { worker->Enter([worker] { worker->Halt(); }); }, Qt::QueuedConnection);
}

int64_t DeviceOutput::HeardFrames(uint64_t playId) const {
  std::lock_guard lock(progress_->mutex);
  const Progress::Play* play = progress_->Find(playId);
  if (play == nullptr) return 0;
  if ((play->ended || playId <= reportedUpTo_) && !progress_->failed) return play->frames;
  return std::clamp<int64_t>(progress_->HeardStreamFrames() - play->at, 0, play->frames);
}

bool DeviceOutput::Ended(uint64_t playId) const {
  std::lock_guard lock(progress_->mutex);
  const Progress::Play* play = progress_->Find(playId);
  return play == nullptr || play->ended || playId <= reportedUpTo_ || progress_->failed;
}

bool DeviceOutput::Known(uint64_t playId) const {
  std::lock_guard lock(progress_->mutex);
  return progress_->Find(playId) != nullptr && !progress_->failed;
}

}  // namespace mci
