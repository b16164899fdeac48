/*
 * Renders phrase records into music files. Each renderer builds the library's note and duration
 * texts, deletes the target file, calls the sound library, and then checks that a non-empty file
 * came out; on failure it shows a message and returns 0. The renderers write to the shared
 * MusicFileToGenerate, so it must be set before they run. fPrepareToPlayRecord sets it and then
 * chooses between the theka renderer and the plain one. fCreateCompositionMusicFilesFromT drives
 * that path for each part of a composition, setting TMNInfo, TPlayInfo and the file joins first.
 * The single-note and phrase players render into WavFileA and pass it straight to sPlayMusicFile.
 */
#include "sound/Render.h"

#include <vector>

#include "common/CommonState.h"
#include "common/LibraryText.h"
#include "common/NotationWords.h"
#include "common/Trace.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"
#include "platform/vb/Files.h"
#include "platform/vb/Interaction.h"
#include "shell/ShellState.h"
#include "soundlib/Constants.h"
#include "soundlib/FWav.h"
#include "sound/Playback.h"
#include "sound/PhraseRecords.h"
#include "sound/PhraseSetUps.h"
#include "sound/SoundState.h"

namespace sound {

namespace {

constexpr int16_t kDemoMode = 1;
constexpr int16_t kThekaOn = 1;
// The constant arguments the library is called with.
constexpr double kLevel = 0.2;
constexpr double kSelectedPhraseLevel = 1.0;
constexpr int32_t kArgA = 1000, kArgB = 60, kArgC = 80, kArgD = 50;

// A negative library number is out of range as well, so both bounds are tested.
bool InLibrary(int16_t code) {
  const int16_t number = common::fGetLibraryNoteNumber(code);
  return number >= 0 && number < soundlib::kNoteCount;
}

// The library's note and duration texts of the first count notes. A note the library
// cannot sound refuses the whole phrase (false, after the message); a grace note it
// cannot sound is left out, the note keeps its main note.
bool LibraryTexts(std::span<const common::PhraseNote> notes, std::span<const int32_t> durations, int16_t count,
                  std::string& noteText, std::string& durationText) {
  // A negative count is treated as zero, so it gives empty texts rather than an error.
  if (count < 0) count = 0;
  const auto n = static_cast<size_t>(count);
  // This check runs before the copy below, so that copy never reads past either span.
  if (n > notes.size() || n > durations.size()) vb::Raise(vb::kSubscript);
  // The notes are copied so that dropping a grace note changes only what is sounded, never the
  // caller's record.
  std::vector<common::PhraseNote> sounded(notes.begin(), notes.begin() + static_cast<std::ptrdiff_t>(n));
  for (auto& note : sounded) {
    if (!common::fIsNoteInLibraryRange(note) || !InLibrary(note.Main)) {
      vb::Message("Error in creating current musical illustration. Note value outside range.");
      return false;
    }
    if (note.HasGrace() && !InLibrary(note.Grace)) note.Grace = -1;
  }
  noteText = common::fGetLibraryNoteText(sounded, durations.first(n));
  durationText = common::fGetLibraryDurationText(durations.first(n));
  return true;
}

// True when the library reported success and left a file with content at path; a
// missing file counts as an empty one.
bool Rendered(int16_t result, const std::string& path) { return result != 0 && vb::FileLen(path) > 0; }

}  // namespace

int16_t fPrepareToPlaySelection1(int16_t slot) {
  common::ProcTrace t("fPrepareToPlaySelection1");
  if (slot < 0 || slot >= static_cast<int16_t>(NotesList.size())) vb::Raise(vb::kSubscript);
  return fPrepareToPlayRecord(NotesList[static_cast<size_t>(slot)], shell::WavFiles[static_cast<size_t>(slot)]);
}

int16_t fPrepareToPlayRecord(const NotesListRec& rec, const std::string& file) {
  // Both renderers write to this global rather than to a parameter, so it is set before either is
  // called.
  MusicFileToGenerate = file;
  int16_t result = 0;
  // The theka path needs all three conditions; for example, a composition with Theka off is
  // rendered without a tabla.
  if (CurrItemKind == kCompositionKind && CurrMusicItemType == kCompositionItem && Theka == kThekaOn) {
    const int32_t tempo = fGetThekaTempo();
    // CompStartMatra is set before the call because fCreateMusicFileWithTaal1 reads the global,
    // not rec.
    CompStartMatra = rec.StartMatra;
    result = fCreateMusicFileWithTaal1(rec.NoteCount, rec.Notes, rec.Durations, rec.TalaString, tempo, 0);
  } else {
    result = fCreateMusicFile(rec.Notes, rec.Durations, rec.NoteCount);
  }
  // Whichever renderer failed has already shown its own message, so the user sees a second one
  // here.
  if (result == 0) {
    vb::Message("Error Preparing Music File");
    return 0;
  }
  return 1;
}

int16_t fCreateMusicFile(std::span<const common::PhraseNote> notes, std::span<const int32_t> durations,
                         int16_t count) {
  common::ProcTrace t("fCreateMusicFile");
  std::string noteText, durationText;
  if (!LibraryTexts(notes, durations, count, noteText, durationText)) return 0;
  // Deleting the file first means the length check after the call measures only what this call
  // wrote.
  vb::KillIfExists(MusicFileToGenerate);
  const int16_t result = soundlib::FWavGenerateMusicFile(count, noteText, durationText, MusicFileToGenerate, PlayMode,
                                                         kLevel, GenOption, kArgA, kArgB, kArgC, kArgD);
  if (!Rendered(result, MusicFileToGenerate)) {
    vb::Message("Error creating music file");
    return 0;
  }
  return 1;
}

int16_t fCreateMusicFileWithTaal1(int16_t count, std::span<const common::PhraseNote> notes,
                                  std::span<const int32_t> durations, const std::string& talaString, int32_t tempo,
                                  int16_t /*slot*/) {
  common::ProcTrace t("fCreateMusicFileWithTaal1");
  std::string noteText, durationText;
  if (!LibraryTexts(notes, durations, count, noteText, durationText)) return 0;
  vb::KillIfExists(MusicFileToGenerate);
  const int16_t result = soundlib::FWavGenerateMusicFile1(
      count, noteText, durationText, CompStartMatra, CompBeatCount, talaString, ThekaSet, tempo, MusicFileToGenerate,
      PlayMode, kLevel, GenOption, kArgA, kArgB, kArgC, kArgD);
  if (!Rendered(result, MusicFileToGenerate)) {
    vb::Message("Music File Generation Failed");
    return 0;
  }
  return 1;
}

int32_t fGetThekaTempo() {
  common::ProcTrace t("fGetThekaTempo");
  const double factor = CurrOperationMode == kDemoMode ? 1.0 : fGetSpeedFactor();
  // For example, BaseBeat 60 with a speed factor of 1.5 gives 60 × 1.5 × 10 = 900; in demo mode
  // the result is 600.
  return vb::CLng(BaseBeat * factor * 10);
}

int16_t fCreateCompositionMusicFilesFromT() {
  common::ProcTrace t("fCreateCompositionMusicFilesFromT");
  // PlayMode is set here because the renderers pass it to the library.
  PlayMode = 1;
  sPreprocCompDataFromT();
  TMNInfo.CurrPhrase = 1;
  TMNInfo.RestartPhrase = 1;
  TMNInfo.LastPhrase = TMNInfo.PhraseCount;
  TPlayInfo = TMNInfo;
  // A composition of the learner's may be stored with one part still empty: only the
  // parts with notes are rendered (an empty part's slot keeps no notes).
  const bool composition = CurrMusicItemType == kCompositionItem;
  const bool first = !composition || fCompPartHasNotes(1);
  // For a film song, second is always false. With first true, only slot 0 is rendered, with no
  // joins (false, false).
  const bool second = CurrMusicItemType != kFilmSongItem && (!composition || fCompPartHasNotes(2));
  // When neither part has notes, nothing is rendered and no message is shown.
  if (!first && !second) return 0;
  if (!first) NotesList[0].NoteCount = 0;
  if (composition && !second) NotesList[1].NoteCount = 0;
  if (first) {
    NotesList[0].NoteCount = fCreateNotesList1(0);
    MusicFileToGenerate = shell::WavFileA;
    // The two parts play one after the other: B starts at A's join, its drone running on from A's.
    soundlib::SetNextFileJoins(false, second);
    if (fPrepareToPlaySelection1(0) == 0) return 0;
  }
  if (second) {
    TMNInfo.CurrPhrase = 2;
    TPlayInfo = TMNInfo;
    NotesList[1].NoteCount = fCreateNotesList1(1);
    MusicFileToGenerate = shell::WavFileB;
    // B joins onto A only when A was rendered in this same call.
    soundlib::SetNextFileJoins(first, false);
    if (fPrepareToPlaySelection1(1) == 0) return 0;
    // TMNInfo is put back on phrase 1, but TPlayInfo keeps phrase 2.
    TMNInfo.CurrPhrase = 1;
  }
  return 1;
}

bool fCompPartHasNotes(int16_t part) {
  if (part < 1 || part > 2) return false;
  common::QuietTrace quiet;  // asked at every turn of the screens: no line for every word
  // Part 1 reads TCompData[0] and part 2 reads TCompData[1]; the range check above keeps the index
  // within 0 to 1.
  return !common::notation::Words(common::TCompData[static_cast<size_t>(part - 1)].Notation, " ").empty();
}

int16_t fPlaySelectedNote(int16_t noteCode, int32_t durationMs, int32_t playMode) {
  common::ProcTrace t("fPlaySelectedNote");
  // Codes 0 to 9 are padded to two digits: 7 becomes "07" and 12 stays "12", while a negative code
  // such as -3 stays "-3".
  const std::string noteText = (noteCode >= 0 && noteCode < 10 ? "0" : "") + std::to_string(noteCode);
  MusicFileToGenerate = shell::WavFileA;
  vb::KillIfExists(MusicFileToGenerate);
  const int16_t result = soundlib::FWavGenerateMusicFile(1, noteText, std::to_string(durationMs), MusicFileToGenerate,
                                                         playMode, kLevel, GenOption, kArgA, kArgB, kArgC, kArgD);
  if (!Rendered(result, MusicFileToGenerate)) {
    vb::Message("Error creating music file");
    return 0;
  }
  MusicFileToPlay = MusicFileToGenerate;
  // PlayState is reset before playback starts.
  PlayState = 0;
  sPlayMusicFile(MusicFileToPlay);
  return 1;
}

void sPlaySelectedPhrase(int32_t count, const std::string& notes, const std::string& durations, int32_t playMode) {
  common::ProcTrace t("sPlaySelectedPhrase");
  MusicFileToGenerate = shell::WavFileA;
  vb::KillIfExists(MusicFileToGenerate);
  // The library's result is not checked. This path renders at level 1.0, not the 0.2 the other
  // renderers use.
  soundlib::FWavGenerateMusicFile(count, notes, durations, MusicFileToGenerate, playMode, kSelectedPhraseLevel,
                                  GenOption, kArgA, kArgB, kArgC, kArgD);
  MusicFileToPlay = MusicFileToGenerate;
  PlayState = 0;
  sPlayMusicFile(MusicFileToPlay);
}

}  // namespace sound
