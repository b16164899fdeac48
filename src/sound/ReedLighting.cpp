/*
 * Lights the reeds of the on-screen keyboard as a phrase plays. A note code maps to a reed number
 * 1 to 40 through ReedNoteOffset, and 0 means no reed. The playing note's reed gets a background
 * colour, the note before it goes back to its key colour, and marking a note's text colour is kept
 * apart from that. sMarkNextNoteReached advances CurrNote of slot CurrSlot's record from the play
 * position, then relights through the same marking path.
 */
#include "sound/ReedLighting.h"

#include <cstdint>

#include "common/StringUtil.h"
#include "exploration/PlayCompositions.h"
#include "common/Trace.h"
#include "platform/forms/Form.h"
#include "platform/vb/Error.h"
#include "shell/ShellState.h"
#include "sound/Keyboard.h"
#include "sound/SoundState.h"

namespace sound {

namespace {

constexpr int16_t kReedCount = 40;

forms::Form& CurrentForm() {
  // Raises instead of returning null, so every painter below needs a form in front.
  if (shell::CurrForm == nullptr) vb::Raise(vb::kObjectNotSet);
  return *shell::CurrForm;
}

// The label of a reed, or nullptr when the form has none for it.
forms::Control* ReedLabel(forms::Form& form, int16_t reed) {
  return form.HasElement("cL", reed) ? &form.Ctl("cL", reed) : nullptr;
}

void PaintReed(forms::Form& form, int16_t reed, forms::Colour colour) {
  // Reed 0 is the "no reed" answer of fReedOfNote, so it paints nothing.
  if (reed < 1) return;
  if (auto* label = ReedLabel(form, reed)) label->SetBackColor(colour);
}

// The key colour of reed r (types other than white and black are left alone).
void ResetReed(forms::Form& form, int16_t reed) {
  if (reed < 0 || reed > kReedCount) return;
  auto* label = ReedLabel(form, reed);
  if (label == nullptr) return;
  // Only white and black reeds get a colour back; a label of any other type keeps what it shows.
  if (ReedColorType[reed] == kWhiteReed) label->SetBackColor(kWhiteReedColour);
  if (ReedColorType[reed] == kBlackReed) label->SetBackColor(kBlackReedColour);
}

void MarkNote(const std::vector<common::PhraseNote>& notes, int32_t noteCount, int32_t currNote, bool withGrace) {
  // Restores note currNote - 1 (index currNote - 2) before the current one is painted, so only one
  // note stays lit. This check does not look at noteCount.
  if (currNote >= 2 && currNote - 2 < static_cast<int32_t>(notes.size())) {
    sSetReedLabelColorToDefault(notes[currNote - 2]);
  }
  // currNote is 1-based: note k is notes[k - 1].
  if (currNote < 1 || currNote > noteCount || currNote > static_cast<int32_t>(notes.size())) return;
  const common::PhraseNote& note = notes[currNote - 1];
  forms::Form& form = CurrentForm();
  PaintReed(form, fReedOfNote(note.Main), kCurrentNoteColour);
  // The grace reed is painted after the main one, so when both map to the same reed it shows the
  // grace colour.
  if (withGrace && note.HasGrace()) PaintReed(form, fReedOfNote(note.Grace), kGraceNoteColour);
}

}  // namespace

int16_t fReedOfNote(int16_t noteCode) {
  common::UntracedProc t("fReedOfNote");
  if (noteCode < 0) return 0;
  // For example, a code of ReedNoteOffset + 5 gives reed 5. A code at or below the offset, or more
  // than 40 above it, gives 0.
  const int reed = noteCode - ReedNoteOffset;
  return reed >= 1 && reed <= kReedCount ? static_cast<int16_t>(reed) : 0;
}

void sPlayReedsAlt(const std::vector<common::PhraseNote>& notes, int32_t noteCount, int32_t currNote) {
  common::ProcTrace t("sPlayReedsAlt");
  MarkNote(notes, noteCount, currNote, false);
}

void sPlayReeds1Alt(const std::vector<common::PhraseNote>& notes, int32_t noteCount, int32_t currNote) {
  common::ProcTrace t("sPlayReeds1Alt");
  MarkNote(notes, noteCount, currNote, true);
}

void sSetReedLabelColorToDefault(const common::PhraseNote& note) {
  common::ProcTrace t("sSetReedLabelColorToDefault");
  forms::Form& form = CurrentForm();
  const int16_t main = fReedOfNote(note.Main);
  if (main > 0) ResetReed(form, main);
  if (note.HasGrace()) {
    const int16_t grace = fReedOfNote(note.Grace);
    if (grace > 0) ResetReed(form, grace);
  }
}

void sSetAllReedLabelColorToDefault(forms::Form& form) {
  common::ProcTrace t("sSetAllReedLabelColorToDefault");
  // Starts at 0, which ResetReed accepts.
  for (int16_t r = 0; r <= kReedCount; ++r) ResetReed(form, r);
}

void sPlayCurrBol1Alt(int32_t currNote, int16_t gridOffset, int16_t startMatra, int32_t cellCount) {
  common::ProcTrace t("sPlayCurrBol1Alt");
  // For example, currNote 1, gridOffset 0 and startMatra 1 give cell 0. The previous cell is
  // passed as -1 for the first note, which has no cell before it.
  const int32_t cell = currNote + gridOffset + startMatra - 2;
  exploration::sMarkGridCell(CurrentForm(), cell, currNote != 1 ? cell - 1 : -1, cellCount);
}

void sToggleCurrKBNote(int16_t mode, forms::Form& form, const common::PhraseNote& note) {
  common::ProcTrace t("sToggleCurrKBNote");
  const int16_t reed = fReedOfNote(note.Main);
  if (reed <= 0) return;
  auto* label = ReedLabel(form, reed);
  if (label == nullptr) return;
  // A mode other than 1 or 2 leaves the colour as it is and only refreshes.
  if (mode == 1) label->SetForeColor(kUnmarkedTextColour);
  if (mode == 2) label->SetForeColor(kMarkedTextColour);
  label->Refresh();
}

void sUnMarkCurrentReeds(forms::Form& form, const std::vector<common::PhraseNote>& notes, int32_t noteCount,
                         int32_t& currNote) {
  common::ProcTrace t("sUnMarkCurrentReeds");
  for (int32_t k = 1; k <= noteCount && k <= static_cast<int32_t>(notes.size()); ++k) {
    // currNote is left at the last note visited; with no notes it keeps its value.
    currNote = k;
    sToggleCurrKBNote(1, form, notes[k - 1]);
  }
}

void sUnMarkAllReeds(forms::Form& form) {
  common::ProcTrace t("sUnMarkAllReeds");
  for (int16_t r = 1; r <= kReedCount; ++r) {
    if (auto* label = ReedLabel(form, r)) label->SetForeColor(kUnmarkedTextColour);
  }
}

void sMarkNextNoteReached(forms::Form& form, int32_t position, int16_t delay) {
  common::UntracedProc t("sMarkNextNoteReached");
  NotesListRec& rec = NotesList.at(static_cast<size_t>(CurrSlot));
  const int32_t n = rec.CurrNote;
  // At n = NoteCount nothing advances, so the final note is never restored here.
  if (n < 1 || n >= rec.NoteCount) return;  // the last note stays marked
  if (static_cast<size_t>(n) >= rec.Positions.size()) vb::Raise(vb::kSubscript);
  // The threshold comes n * delay earlier for each note passed. For example, n 3, Positions[3]
  // 12000 and delay 10 advance at position 11970 or later.
  if (position < rec.Positions[static_cast<size_t>(n)] - n * delay) return;
  rec.CurrNote = n + 1;
  forms::Control& item = form.Ctl("cCurrentItem");
  // Appends the word of note n + 1, after three blanks, to what the current-item box already
  // shows.
  item.SetText(item.Text() + "   " + common::fGetWord1(rec.Text, n + 1, rec.WordStarts, rec.WordLengths));
  item.Refresh();
  if (shell::GraceNotes == 2) {
    sPlayReeds1Alt(rec);
  } else {
    sPlayReedsAlt(rec);
  }
}

}  // namespace sound
