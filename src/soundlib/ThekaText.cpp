/*
 * Turns a theka string into time-ordered tabla stroke events for a phrase. Each blank-separated
 * token is matched to the phrase's next note, and each part of each bol it names becomes one
 * StrokeEvent, placed from the note's start, the offset and the tempo. A Random seeded from the
 * phrase and take jitters each stroke's time and gain, so a call repeats exactly for the same
 * phrase and take. The bol on each cycle beat and the events opening a beat are recorded while
 * reading; ThekaData then picks the khali beats, whose openings are boosted before the final sort.
 */
#include "soundlib/ThekaText.h"

#include <algorithm>
#include <array>
#include <utility>
#include <charconv>
#include <cmath>
#include <string_view>

#include "soundlib/Constants.h"
#include "soundlib/Random.h"

namespace soundlib {

namespace {

// Upper bound on n, the count of beats a single note's text may declare.
constexpr int kMaxBeatsPerNote = 4096;
// These factors multiply: a sam stroke at a beat's start gets 1.12, a stroke inside a beat 0.85,
// and every stroke a further factor within 1 ± 0.04.
constexpr float kSamGain = 1.12f;
constexpr float kKhaliGain = 1.08f;
constexpr float kInsideBeatGain = 0.85f;
constexpr float kVariation = 0.04f;
constexpr uint64_t kVariationSeed = 0x7468656b61ull;
// How far off its time a stroke may be played, in ms: on sam, elsewhere.
constexpr double kSamTimingMs = 1.0;
constexpr double kTimingMs = 3.0;

// Only space and tab separate tokens; any other character, a newline included, belongs to a token.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The events that open a beat of the cycle, with that beat (kept: no allocation once grown).
std::vector<std::pair<size_t, int>>& Openings() {
  // Built once with room for 8192 entries and only cleared by each call, so its capacity carries
  // over between calls.
  static std::vector<std::pair<size_t, int>> openings = [] {
    std::vector<std::pair<size_t, int>> v;
    v.reserve(8192);
    return v;
  }();
  return openings;
}

template <class T>
bool Number(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // True only when the whole non-empty field parses as a T: "12x", an empty field and out-of-range
  // values all fail.
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The next "/"-separated field of a note's text.
bool NextField(std::string_view& rest, std::string_view& field) {
  if (rest.empty()) return false;
  const size_t slash = rest.find('/');
  field = rest.substr(0, slash);
  rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  // An empty field, as between two slashes, returns false even though rest has already moved past
  // it.
  return !field.empty();
}

}  // namespace

bool ReadTheka(const std::string& text, const Phrase& phrase, const ThekaTiming& timing, const ThekaData& data,
               std::vector<StrokeEvent>& events, uint32_t take) {
  events.clear();
  // The hands vary as they do for this item alone.
  Random variation(kVariationSeed ^ SeedOf(phrase, take));
  // The bol struck on each beat of the cycle (0: none yet, -1: several), and the
  // events that open a beat, with the beat, for the khali's accent.
  std::array<int, ThekaData::kMaxBeats> bolAt = {};
  // bolAt is indexed by cycle beat, so the per-beat record and the khali accent apply only when
  // the count fits its size; sam is still found for larger counts.
  const bool cycle = timing.beatCount > 0 && timing.beatCount <= ThekaData::kMaxBeats;
  std::vector<std::pair<size_t, int>>& opening = Openings();
  opening.clear();
  const double samplesPerBeat = timing.tempoMs * kSamplesPerMs;
  size_t note = 0;
  long beat = 0;  // beats struck so far
  const std::string_view all(text);
  size_t i = 0;
  while (i < all.size()) {
    while (i < all.size() && IsBlank(all[i])) ++i;
    const size_t begin = i;
    while (i < all.size() && !IsBlank(all[i])) ++i;
    if (i == begin) break;
    // A token beyond the last note fails here; too few tokens fail after the loop.
    if (note >= phrase.notes.size()) return false;
    const std::string_view token = all.substr(begin, i - begin);
    const int64_t start = phrase.notes[note++].start;
    // A "0" uses up its note but strikes no beat, so beat does not advance.
    if (token == "0") continue;

    // Needed because a trailing slash after the offset would leave rest empty and pass the check
    // below.
    if (token.back() == '/') return false;
    std::string_view rest = token, field;
    int n = 0;
    if (!NextField(rest, field) || !Number(field, n) || n < 1 || n > kMaxBeatsPerNote) return false;
    // Checked only once a beat is to be struck, so a string of "0" tokens reads at any tempo.
    if (!(samplesPerBeat > 0.0)) return false;
    // The offset comes after the n bols.
    std::string_view bols = rest;
    // This pass only checks that n bol fields exist; bols still starts at the first, so the loop
    // below reads them again.
    for (int k = 0; k < n; ++k)
      if (!NextField(rest, field)) return false;
    double offset = 0.0;
    // The negated comparison also rejects NaN; the offset must be the token's last field.
    if (!NextField(rest, field) || !Number(field, offset) || !rest.empty() || !(offset >= 0.0) || offset > 1.0)
      return false;

    for (int k = 0; k < n; ++k, ++beat) {
      long id = 0;
      NextField(bols, field);
      const Bol* bol = Number(field, id) ? data.Find(id) : nullptr;
      if (bol == nullptr) return false;
      // Wraps into 0 to beatCount - 1 even when startBeat - 1 + beat is negative: startBeat 0,
      // count 16, beat 0 gives (-1 % 16 + 16) % 16 = 15; with no cycle it is -1, so sam is never
      // set.
      const long cycleBeat = timing.beatCount > 0 ? ((timing.startBeat - 1 + beat) % timing.beatCount +
                                                     timing.beatCount) % timing.beatCount
                                                  : -1;
      const bool sam = cycleBeat == 0;
      if (cycle) {
        int& at = bolAt[static_cast<size_t>(cycleBeat)];
        // Holds the id while every stroke on this beat, over all turns of the cycle, names the
        // same bol, and becomes -1 at the first different id.
        at = at == 0 || at == id ? static_cast<int>(id) : -1;
      }
      for (int p = 0; p < bol->count; ++p) {
        const Bol::Part& part = bol->parts[p];
        StrokeEvent event;
        const double offMs = (sam ? kSamTimingMs : kTimingMs) * variation.Bipolar();
        // With offset 0.5, k 1 and part position 0.25 the stroke lands 1.75 beats after the note's
        // start, plus the jitter; a time before sample 0 is clamped to 0.
        event.sample = std::max<int64_t>(
            0, start + std::llround((offset + k + part.position) * samplesPerBeat + offMs * kSamplesPerMs));
        event.stroke = part.stroke;
        event.gain = (sam && part.position == 0.0f ? kSamGain : 1.0f) *
                     (part.position > 0.0f ? kInsideBeatGain : 1.0f) * (1.0f + kVariation * variation.Bipolar());
        events.push_back(event);
        // Only parts at a beat's very start are recorded, by their index into events before
        // sorting.
        if (cycle && part.position == 0.0f) opening.push_back({events.size() - 1, static_cast<int>(cycleBeat)});
      }
    }
  }
  if (note != phrase.notes.size()) return false;
  if (cycle) {
    // Khali gives a bit mask over cycle beats; each recorded opening on a set bit gets a further
    // 1.08.
    const uint32_t khali = data.Khali(timing.beatCount, bolAt);
    for (const auto& [index, beat] : opening)
      if ((khali >> beat) & 1u) events[index].gain *= kKhaliGain;
  }
  // The indices in opening no longer hold after this, so the khali pass has to come first; equal
  // samples are ordered by stroke.
  std::sort(events.begin(), events.end(), [](const StrokeEvent& a, const StrokeEvent& b) {
    return a.sample != b.sample ? a.sample < b.sample : a.stroke < b.stroke;
  });
  return true;
}

}  // namespace soundlib
