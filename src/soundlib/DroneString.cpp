#include "soundlib/DroneString.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "soundlib/Random.h"
#include "soundlib/Smoothstep.h"
#include "soundlib/VectorMath.h"
#include "soundlib/Wide.h"

namespace soundlib {

namespace {

using F4 = float __attribute__((vector_size(16)));

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kAttackSeconds = 0.003;
constexpr double kDampSeconds = 0.02;
// The pluck's pitch starts 4 cents sharp and settles with this time constant.
constexpr double kGlideRatio = 0.0023;
constexpr double kGlideSeconds = 0.08;
// The jawari band: its width (standard deviation, octaves) and its gain over
// the partials outside it, which the pluck sets ringing at full strength and
// which then settle to a quarter of it.
constexpr double kBandWidth = 0.4;
constexpr double kBandGain = 3.5;
constexpr double kOutsideBand = 0.25;
constexpr double kPluckSeconds = 0.2;
// Above this frequency harmonics die away faster (2500 Hz, exponent 1.5).
constexpr double kDampingHz = 3500.0;
constexpr float kSilent = 1e-6f;
// Blocks between exact settings of the partials' phases and rotations.
constexpr int kResync = 8;
static_assert(DroneString::kPartSamples == kResync * DroneString::kControlBlock, "parts begin where phases are set");
static_assert((DroneString::kControlBlock & (DroneString::kControlBlock - 1)) == 0, "a power of two");
constexpr float kInverseBlock = 1.0f / DroneString::kControlBlock;
// (d / kBandWidth)^2 beyond which kBandGain * exp(-d^2 / 2) < 2^-56: less than a
// quarter of the last place of kOutsideBand + pluck (at least 0.25).
constexpr double kFarFromBand = 82.0;

// The seed's amplitude at fractional harmonic x, linear between harmonics.
float SeedAmplitude(const DroneString::Spectrum& seed, double x) {
  if (seed.count < 1) return 0.0f;
  if (x <= 1.0) return seed.amplitude[1];
  const int i = static_cast<int>(x);
  if (i >= seed.count) return i == seed.count && x == i ? seed.amplitude[i] : 0.0f;
  const float fraction = static_cast<float>(x - i);
  return seed.amplitude[i] * (1.0f - fraction) + seed.amplitude[i + 1] * fraction;
}

F4 Load4(const float* p) {
  F4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void Store4(float* p, F4 v) { std::memcpy(p, &v, sizeof v); }

// Groups of four partials rotated side by side, so that their rotations (each
// waiting on its last) overlap; each sample still takes the groups' products in
// the order of the partials.
constexpr int kInterleave = 4;

#if defined(__x86_64__) || defined(__i386__)
// Where the processor has 256-bit registers, two groups share one: the same
// products, sums and rotations lane by lane, so the same samples, in half the steps.
const bool kWide = __builtin_cpu_supports("avx");

// Rotate<2 * pairs + (single ? 1 : 0)> on 256-bit registers: groups k, k + 4, ...
// as pairs, then the last group alone where their number is odd.
template <int pairs, bool single>
__attribute__((target("avx"))) void RotateWide(int k, int n, float* re, float* im, const float* amplitude,
                                                const float* stepRe, const float* stepIm, const float* slope,
                                                F4* sum) {
  constexpr int kPairs = pairs > 0 ? pairs : 1;
  __m256 r[kPairs], i[kPairs], a[kPairs], c[kPairs], sn[kPairs], da[kPairs];
  __m128 r1, i1, a1, c1, sn1, da1;
  const int last = k + 8 * pairs;
  for (int p = 0; p < pairs; ++p) {
    const int at = k + 8 * p;
    r[p] = _mm256_loadu_ps(re + at), i[p] = _mm256_loadu_ps(im + at), a[p] = _mm256_loadu_ps(amplitude + at);
    c[p] = _mm256_loadu_ps(stepRe + at), sn[p] = _mm256_loadu_ps(stepIm + at), da[p] = _mm256_loadu_ps(slope + at);
  }
  if (single) {
    r1 = _mm_loadu_ps(re + last), i1 = _mm_loadu_ps(im + last), a1 = _mm_loadu_ps(amplitude + last);
    c1 = _mm_loadu_ps(stepRe + last), sn1 = _mm_loadu_ps(stepIm + last), da1 = _mm_loadu_ps(slope + last);
  }
  for (int s = 0; s < n; ++s) {
    __m128 total = _mm_loadu_ps(reinterpret_cast<const float*>(sum + s));
    for (int p = 0; p < pairs; ++p) {
      const __m256 product = _mm256_mul_ps(a[p], r[p]);
      total = _mm_add_ps(total, _mm256_castps256_ps128(product));
      total = _mm_add_ps(total, _mm256_extractf128_ps(product, 1));
      a[p] = _mm256_add_ps(a[p], da[p]);
      const __m256 r2 = _mm256_sub_ps(_mm256_mul_ps(r[p], c[p]), _mm256_mul_ps(i[p], sn[p]));
      i[p] = _mm256_add_ps(_mm256_mul_ps(r[p], sn[p]), _mm256_mul_ps(i[p], c[p]));
      r[p] = r2;
    }
    if (single) {
      total = _mm_add_ps(total, _mm_mul_ps(a1, r1));
      a1 = _mm_add_ps(a1, da1);
      const __m128 r2 = _mm_sub_ps(_mm_mul_ps(r1, c1), _mm_mul_ps(i1, sn1));
      i1 = _mm_add_ps(_mm_mul_ps(r1, sn1), _mm_mul_ps(i1, c1));
      r1 = r2;
    }
    _mm_storeu_ps(reinterpret_cast<float*>(sum + s), total);
  }
  for (int p = 0; p < pairs; ++p) {
    _mm256_storeu_ps(re + k + 8 * p, r[p]);
    _mm256_storeu_ps(im + k + 8 * p, i[p]);
  }
  if (single) {
    _mm_storeu_ps(re + last, r1);
    _mm_storeu_ps(im + last, i1);
  }
}
#else
constexpr bool kWide = false;
template <int pairs, bool single>
void RotateWide(int, int, float*, float*, const float*, const float*, const float*, const float*, F4*) {}
#endif

// Adds the groups of partials k, k + 4, ... (groups of them) to sum[0, n), rotating
// each on by n samples and moving its amplitude along its slope.
template <int groups>
void Rotate(int k, int n, float* re, float* im, const float* amplitude, const float* stepRe, const float* stepIm,
            const float* slope, F4* sum) {
  F4 r[groups], i[groups], a[groups], c[groups], sn[groups], da[groups];
  for (int g = 0; g < groups; ++g) {
    const int at = k + 4 * g;
    r[g] = Load4(re + at), i[g] = Load4(im + at), a[g] = Load4(amplitude + at);
    c[g] = Load4(stepRe + at), sn[g] = Load4(stepIm + at), da[g] = Load4(slope + at);
  }
  for (int s = 0; s < n; ++s) {
    F4 total = sum[s];
    for (int g = 0; g < groups; ++g) {
      total += a[g] * r[g];
      a[g] += da[g];
      const F4 r2 = r[g] * c[g] - i[g] * sn[g];
      i[g] = r[g] * sn[g] + i[g] * c[g];
      r[g] = r2;
    }
    sum[s] = total;
  }
  for (int g = 0; g < groups; ++g) {
    Store4(re + k + 4 * g, r[g]);
    Store4(im + k + 4 * g, i[g]);
  }
}

// The control values of the partials are computed four at a time, in passes over
// them: the same operations on each as one at a time, exp, sin and cos by
// vmath, and the C library's where vmath leaves a float in doubt.
using vmath::D4;
using vmath::L4;

// Four doubles at p, aligned to a double.
using D4Unaligned = double __attribute__((vector_size(32), aligned(8), may_alias));
const D4Unaligned& Load(const double* p) { return *reinterpret_cast<const D4Unaligned*>(p); }

// Stores the lanes of v below count - at (at most four) at p.
void StoreFirst(float* p, int lanes, const vmath::F4& v) {
  if (lanes >= 4) {
    std::memcpy(p, &v, sizeof v);
  } else {
    for (int j = 0; j < lanes; ++j) p[j] = v[j];
  }
}

// The envelope of a partial at the end of a block, given its level (level times
// seed amplitude), its decay there, the band centre and what all partials share
// at that time.
float Envelope(double logHz, double level, double decay, double logBand, double pluck, double common) {
  const double d = (logHz - logBand) / kBandWidth;
  // Far from the band its gain is below half a unit in the last place of the
  // rest and adds nothing: the exponential is not computed.
  const double band =
      d * d > kFarFromBand ? kOutsideBand + pluck : kOutsideBand + pluck + kBandGain * std::exp(-0.5 * d * d);
  return static_cast<float>(level * decay * band * common);
}

// Each decay of partials 0 .. count - 1 on by its factor.
VELMORA_WIDE void Decay(int count, double* decay, const double* factor) {
  for (int k = 0; k < count; ++k) decay[k] *= factor[k];
}

// Envelope for partials 0 .. count - 1 into envelope[].
VELMORA_WIDE void Envelopes(int count, const double* logHz, const double* level, const double* decay, double logBand,
                            double pluck, double common, float* envelope) {
  const double outside = kOutsideBand + pluck;
  // The lanes in doubt, left to the end.
  int64_t doubtful[DroneString::kMaxPartials];
  L4 any = {};
  // Two groups of four at a time, so that their long chains of operations overlap.
  for (int k = 0; k < count; k += 8) {
    for (int g = 0; g < 2 && k + 4 * g < count; ++g) {
      const int at = k + 4 * g;
      const D4 d = (Load(logHz + at) - logBand) / kBandWidth;
      const L4 near = d * d <= kFarFromBand;
      D4 x = (-0.5 * d) * d;
      x = x < -700.0 ? -700.0 + D4{} : x;
      D4 e;
      vmath::Exp(x, e);
      const D4 band = near ? outside + kBandGain * e : outside + D4{};
      const D4 v = Load(level + at) * Load(decay + at) * band * common;
      L4 unclear = {};
      vmath::MayRoundOtherwise(v, vmath::kFloatMargin, unclear);
      unclear &= near;
      any |= unclear;
      std::memcpy(doubtful + at, &unclear, sizeof unclear);
      StoreFirst(envelope + at, count - at, __builtin_convertvector(v, vmath::F4));
    }
  }
  if (vmath::Any(any))
    for (int k = 0; k < count; ++k)
      if (doubtful[k] != 0) envelope[k] = Envelope(logHz[k], level[k], decay[k], logBand, pluck, common);
}

// cos and sin of angle(k) for partials 0 .. count - 1, as floats, into re[] and im[].
template <typename Angle>
__attribute__((always_inline)) inline void Turns(int count, Angle angle, float* re, float* im) {
  for (int k = 0; k < count; k += 4) {
    D4 a;
    angle(k, a);
    D4 s, c;
    L4 doubtful;
    vmath::SinCos(a, s, c, doubtful);
    vmath::MayRoundOtherwise(c, vmath::kFloatMargin, doubtful);
    vmath::MayRoundOtherwise(s, vmath::kFloatMargin, doubtful);
    vmath::F4 fc = __builtin_convertvector(c, vmath::F4);
    vmath::F4 fs = __builtin_convertvector(s, vmath::F4);
    if (vmath::Any(doubtful))
      for (int j = 0; j < 4; ++j)
        if (doubtful[j] != 0) {
          fc[j] = static_cast<float>(std::cos(a[j]));
          fs[j] = static_cast<float>(std::sin(a[j]));
        }
    StoreFirst(re + k, count - k, fc);
    StoreFirst(im + k, count - k, fs);
  }
}

// The phases of partials 0 .. count - 1 of frequency hz[] and starting phase
// start[], `when` seconds on (the pitch's glide included).
VELMORA_WIDE void Phases(int count, const double* hz, const double* start, double when, float* re, float* im) {
  Turns(
      count,
      [&](int k, D4& angle) __attribute__((always_inline)) {
        const D4 cycles = Load(hz + k) * when;
        // floor, for 0 <= cycles < 2^51: round to an integer, then down where that went up.
        const D4 rounded = (cycles + vmath::kRoundShift) - vmath::kRoundShift;
        const D4 whole = rounded > cycles ? rounded - 1.0 : rounded;
        angle = kTwoPi * (cycles - whole) + Load(start + k);
      },
      re, im);
}

// The rotations of partials 0 .. count - 1 of frequency hz[] over one sample at ratio times their pitch.
VELMORA_WIDE void Steps(int count, const double* hz, double ratio, double rate, float* re, float* im) {
  Turns(
      count, [&](int k, D4& angle) __attribute__((always_inline)) { angle = kTwoPi * Load(hz + k) * ratio / rate; },
      re, im);
}

}  // namespace

double DroneString::BandHz(double t) const {
  return kBandEndHz * std::pow(band_.startHz / kBandEndHz, std::exp(-t / band_.slideSeconds));
}

void DroneString::Init(double hz, float level, double decaySeconds, const Spectrum& seed, uint64_t phaseSeed,
                       const Band& band) {
  hz_ = hz;
  band_ = band;
  level_ = level;
  decay_ = decaySeconds;
  count_ = std::clamp(static_cast<int>(kTopHz / hz), 1, kMaxPartials);
  Random random(phaseSeed);
  double energy = 0.0;
  for (int k = 0; k < count_; ++k) {
    const double f = (k + 1) * hz;
    base_[k] = seed.seedHz > 0.0 ? SeedAmplitude(seed, f / seed.seedHz) : 0.0f;
    energy += static_cast<double>(base_[k]) * base_[k];
    partialDecay_[k] = decaySeconds / (1.0 + std::pow(f / kDampingHz, 1.5));
    phase_[k] = std::numbers::pi * random.Bipolar();
  }
  const float scale = energy > 0.0 ? static_cast<float>(1.0 / std::sqrt(energy)) : 0.0f;
  for (int k = 0; k < count_; ++k) base_[k] *= scale;
}

void DroneString::AddPluck(float* cycle, int64_t cycleLength, int64_t start, int64_t length, int64_t from,
                           int64_t to) const {
  if (length <= 0 || cycleLength <= 0 || from % kPartSamples != 0) return;
  const double rate = kSampleRate;
  const double seconds = static_cast<double>(length) / rate;

  alignas(16) float amplitude[kMaxPartials] = {};  // at the present block's start
  alignas(16) float next[kMaxPartials] = {};
  alignas(16) float re[kMaxPartials] = {};
  alignas(16) float im[kMaxPartials] = {};
  alignas(16) float stepRe[kMaxPartials] = {};
  alignas(16) float stepIm[kMaxPartials] = {};
  alignas(16) float slope[kMaxPartials] = {};
  // Per partial (0 beyond count_, up to the next four): its frequency and log, its
  // level (the string's times the seed's amplitude, as floats multiply them), and
  // exp(-t / partialDecay) at the present block's end with its factor over a whole block.
  double hz[kMaxPartials] = {};
  double logHz[kMaxPartials] = {};
  double level[kMaxPartials] = {};
  double decay[kMaxPartials] = {};
  double decayStep[kMaxPartials] = {};
  for (int k = 0; k < count_; ++k) {
    hz[k] = (k + 1) * hz_;
    logHz[k] = std::log2((k + 1) * hz_);
    level[k] = level_ * base_[k];
    decay[k] = 1.0;
    decayStep[k] = std::exp(-kControlBlock / (rate * partialDecay_[k]));
  }
  F4 sum[kControlBlock];
  float out[kControlBlock];
  int top = count_;  // partials at and above top have died away
  double stepRatio = -1.0;  // the pitch ratio the rotations were last set for

  for (int64_t b = 0, block = 0; b < std::min(length, to) && top > 0; b += kControlBlock, ++block) {
    const int n = static_cast<int>(std::min<int64_t>(kControlBlock, length - b));
    const double t0 = static_cast<double>(b) / rate;
    const double t1 = static_cast<double>(b + n) / rate;
    // The control values of the blocks before `from` (whole blocks all), and the
    // amplitudes the last of them leaves, as rendering them would have left them.
    if (b < from) {
      Decay(top, decay, decayStep);
      if (b + n == from) {
        const double logBand = std::log2(BandHz(t1));
        const double pluck = (1.0 - kOutsideBand) * std::exp(-t1 / kPluckSeconds);
        const double common =
            Smoothstep(t1 / kAttackSeconds) * (1.0 - Smoothstep((t1 - (seconds - kDampSeconds)) / kDampSeconds));
        Envelopes(top, logHz, level, decay, logBand, pluck, common, amplitude);
      }
      while (top > 0 && level_ * base_[top - 1] * (1.0 + kBandGain) * decay[top - 1] < kSilent) --top;
      continue;
    }
    const double logBand = std::log2(BandHz(t1));
    const double pluck = (1.0 - kOutsideBand) * std::exp(-t1 / kPluckSeconds);
    const double common =
        Smoothstep(t1 / kAttackSeconds) * (1.0 - Smoothstep((t1 - (seconds - kDampSeconds)) / kDampSeconds));
    // Every kResync blocks the phases are set exactly and the rotation follows the
    // settling pitch; in between the rotation runs on.
    const bool resync = block % kResync == 0;
    const double glide = kGlideRatio * kGlideSeconds * (1.0 - std::exp(-t0 / kGlideSeconds));
    const double ratio = 1.0 + kGlideRatio * std::exp(-(t0 + kResync * 0.5 * kControlBlock / rate) / kGlideSeconds);
    const int lanes = (top + 3) & ~3;
    // Once the pitch has settled the rotations stay as they were set.
    const bool newSteps = resync && ratio != stepRatio;
    if (newSteps) stepRatio = ratio;
    for (int k = top; k < lanes; ++k) amplitude[k] = next[k] = slope[k] = 0.0f;
    if (resync) Phases(top, hz, phase_, t0 + glide, re, im);
    if (newSteps) Steps(top, hz, ratio, rate, stepRe, stepIm);
    if (n == kControlBlock) {
      Decay(top, decay, decayStep);
    } else {
      for (int k = 0; k < top; ++k) decay[k] *= std::exp(-n / (rate * partialDecay_[k]));
    }
    Envelopes(top, logHz, level, decay, logBand, pluck, common, next);
    if (n == kControlBlock) {
      // Dividing by the whole block's power of two is multiplying by its inverse, exactly.
      for (int k = 0; k < top; ++k) slope[k] = (next[k] - amplitude[k]) * kInverseBlock;
    } else {
      for (int k = 0; k < top; ++k) slope[k] = (next[k] - amplitude[k]) / static_cast<float>(n);
    }
    for (int s = 0; s < n; ++s) sum[s] = F4{0.0f, 0.0f, 0.0f, 0.0f};
    int k = 0;
    if (kWide) {
      for (; k + 16 <= lanes; k += 16) RotateWide<2, false>(k, n, re, im, amplitude, stepRe, stepIm, slope, sum);
      switch ((lanes - k) / 4) {
        case 3:
          RotateWide<1, true>(k, n, re, im, amplitude, stepRe, stepIm, slope, sum);
          break;
        case 2:
          RotateWide<1, false>(k, n, re, im, amplitude, stepRe, stepIm, slope, sum);
          break;
        case 1:
          RotateWide<0, true>(k, n, re, im, amplitude, stepRe, stepIm, slope, sum);
          break;
        default:
          break;
      }
    } else {
      for (; k + 4 * kInterleave <= lanes; k += 4 * kInterleave)
        Rotate<kInterleave>(k, n, re, im, amplitude, stepRe, stepIm, slope, sum);
      // The last groups side by side too.
      switch ((lanes - k) / 4) {
        case 3:
          Rotate<3>(k, n, re, im, amplitude, stepRe, stepIm, slope, sum);
          break;
        case 2:
          Rotate<2>(k, n, re, im, amplitude, stepRe, stepIm, slope, sum);
          break;
        case 1:
          Rotate<1>(k, n, re, im, amplitude, stepRe, stepIm, slope, sum);
          break;
        default:
          break;
      }
    }
    for (int s = 0; s < n; ++s) out[s] = sum[s][0] + sum[s][1] + sum[s][2] + sum[s][3];
    std::copy(next, next + top, amplitude);
    // A partial whose envelope, band and all, can no longer reach kSilent is dropped.
    while (top > 0 && level_ * base_[top - 1] * (1.0 + kBandGain) * decay[top - 1] < kSilent) --top;

    int64_t at = (start + b) % cycleLength;
    for (int s = 0; s < n; ++s) {
      cycle[at] += out[s];
      if (++at == cycleLength) at = 0;
    }
  }
}

}  // namespace soundlib
