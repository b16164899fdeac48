// Tanpura: the drone. Four strings plucked in turn, the first on Pa, Ma or Ni of
// the lower octave (drone type 1, 2 or 3), then the two Sa strings of the middle
// octave, then the lower Sa, with a longer pause before the cycle starts again:
//
//   0.125 s first string, 0.83 s Sa, 1.55 s Sa, 2.27 s lower Sa; cycle 3.2 s.
//
// The drone is an endless stream of such cycles, no two alike: each pluck comes
// up to 15 ms early or late and up to 1.5 dB softer or louder, and each string
// takes its plucks in turn from three renderings whose jawari bands start and
// slide a little differently. Where a pluck falls, which rendering it takes and
// how loud it is follow from its cycle number and string alone (seeded), so any
// stretch of the stream can be rendered on its own and always comes out the same.
// Each pluck rings until the string is plucked again, one cycle later.
//
// The drone file is a loop of one or two cycles of the stream, rendered
// circularly: what rings past its end sounds at its start, so it repeats without
// a seam. It begins with the quiet moment before the first pluck, so a player that
// restarts the drone file a little after its end (up to 100 ms) only lengthens
// that pause.
//
// The strings take their tone colour from the drone instrument's seeds, and
// their pitch from the seeds where these are tuned (a learner's scale); else the
// first string and the lower Sa sound just intervals to the Sa (Pa 3:2, Ma 4:3,
// Ni 15:8, the octave), as a tanpura is tuned. The tonic key is the drone note
// less 21, its middle-octave Sa the note id tonic + 9.
//
// The plucks are rendered on threads of the library's own, into memory taken in
// Init, in parts, and only when first needed: a load starts rendering the plain
// plucks of the strings it changed (the first rendering of each string: a cycle
// of them, each at its place, is scaled to peak at kPeak, so every file needs
// them), so that the caller goes on meanwhile; a music file starts on the parts
// its stretch of the stream needs before it makes its tabla (Prepare) and waits
// for them before its first sample, and the drone file for those of its loop. What a load changes is rendered anew, what it keeps is kept.
// The result is the same as every pluck rendered whole in turn on one thread. The
// loudness factor applies when the drone is mixed.
#pragma once

#include <array>
#include <atomic>
#include <complex>
#include <cstdint>
#include <vector>

#include "soundlib/DroneString.h"
#include "soundlib/SeedStore.h"
#include "soundlib/WorkPool.h"

namespace soundlib {

class Tanpura {
 public:
  static constexpr int kStrings = 4;
  static constexpr int kVariants = 3;
  static constexpr int64_t kCycle = 3200 * kSampleRate / 1000;
  // Peak of a cycle of the plain plucks at loudness factor 1.
  static constexpr float kPeak = 0.15f;
  // Where in its cycle each string is plucked, in samples, and how far a pluck may stray.
  static constexpr std::array<int64_t, kStrings> kPluckAt = {5513, 36603, 68355, 100107};
  static constexpr int64_t kJitter = 15 * kSampleRate / 1000;
  static constexpr int kLowerSa = 3;

  // One pluck of the stream.
  struct Pluck {
    int64_t at = 0;  // first sample
    int variant = 0;
    float gain = 1.0f;
  };

  Tanpura() = default;
  Tanpura(const Tanpura&) = delete;
  Tanpura& operator=(const Tanpura&) = delete;
  ~Tanpura();

  void Init();
  // Takes the pitches and spectra of the four strings from the drone
  // instrument's seeds; false, with nothing changed, when the drone note or type
  // is out of range or a seed is missing. Starts rendering what changed.
  bool Load(int32_t droneNote, int32_t droneType, const SeedStore& seeds);
  bool loaded() const { return loaded_; }
  void Unload() { loaded_ = false; }
  // Starts rendering what the stream's samples [from, from + n) need that is not
  // yet rendered, shared out among the threads; the first use waits for it.
  void Prepare(int64_t from, int64_t n);
  // Pitch of the middle-octave Sa (what the tabla is tuned to).
  double saHz() const { return saHz_; }
  const DroneString& string(int i, int variant = 0) const {
    return strings_[static_cast<size_t>(i)][static_cast<size_t>(variant)];
  }

  // The pluck of string i in cycle c of the stream (any c, negative too).
  static Pluck PluckOf(int64_t cycle, int string);
  // Adds gain times the stream's samples [from, from + n) to out.
  void AddStream(float* out, int64_t from, int n, float gain);
  // Adds gain times the samples [from, from + n) of the loop of the stream's
  // first `cycles` cycles to out (0 <= from, from + n <= cycles * kCycle).
  void AddLoop(float* out, int64_t from, int n, int cycles, float gain);

 private:
  static constexpr int kPlucks = kStrings * kVariants;
  // Each pluck is rendered in parts, so that the threads share the work evenly
  // and a file need not wait for what it does not play. Part q of pluck p (string
  // p / kVariants, rendering p % kVariants) is number p * kParts + q.
  static constexpr int kParts = 8;
  static constexpr int kPluckParts = kPlucks * kParts;

  bool StringFor(int32_t noteId, const SeedStore& seeds, double& hz, DroneString::Spectrum& spectrum, bool& tuned);
  float* Raw(int pluck) { return raw_.data() + static_cast<size_t>(pluck) * static_cast<size_t>(kCycle); }
  const float* Raw(int pluck) const { return raw_.data() + static_cast<size_t>(pluck) * static_cast<size_t>(kCycle); }
  static int64_t PartStart(int part);
  // Renders a part, unscaled.
  void RenderPart(int number);
  // Calls fn(string, pluck, at) for each pluck of the stream that may sound in
  // its samples [from, from + n), at the stream's sample where it starts.
  template <typename Fn>
  static void ForStream(int64_t from, int64_t n, Fn&& fn);
  // The same for the loop of the stream's first `cycles` cycles, each pluck also
  // where it rings on from the loop's end at its start.
  template <typename Fn>
  static void ForLoop(int cycles, Fn&& fn);
  // Wants the parts that hold the samples of a pluck starting at `at` that fall in
  // [from, from + n).
  void Want(int string, const Pluck& pluck, int64_t at, int64_t from, int64_t n);
  // Hands the parts wanted (and the plain plucks while the scale is not known)
  // that are neither rendered nor handed out yet to the threads, the lowest
  // strings first, as a job or in addition to the one under way.
  void HandOut();
  // Waits for the job under way, taking on its parts not yet begun, and takes
  // the scale if it is not known.
  void Finish();
  // Adds the part of one pluck starting at `at` that falls in [from, from + n).
  void AddSpan(float* out, int64_t from, int n, int string, const Pluck& pluck, int64_t at, float gain) const;

  std::array<std::array<DroneString, kVariants>, kStrings> strings_;
  std::array<int, kStrings> lowestFirst_ = {0, 1, 2, 3};  // the strings with the most partials first
  std::vector<float> raw_;    // kPlucks plucks of kCycle samples, as rendered
  std::vector<float> cycle_;  // for scaling: one cycle of the plain plucks
  std::vector<std::complex<double>> fft_;
  std::array<std::atomic<bool>, kPluckParts> rendered_ = {};  // for strings_
  std::array<bool, kPluckParts> wanted_ = {};
  std::array<bool, kPluckParts> handedOut_ = {};  // in the job under way
  std::array<int, kPluckParts> job_ = {};         // its parts, in the order handed out
  int jobParts_ = 0;
  WorkPool pool_{kPlucks};
  float scale_ = 0.0f;  // of the plain plucks, to peak at kPeak
  bool scaled_ = false;
  // The stretch of the stream, and the loop, last prepared and rendered since.
  int64_t preparedFrom_ = 0;
  int64_t preparedTo_ = 0;
  int preparedLoop_ = 0;
  double saHz_ = 0.0;
  bool loaded_ = false;
};

}  // namespace soundlib
