// The Composer's screen: opening and leaving it, the slot rows and the button line,
// the palette, the time values, the raga and tala lists, the prompt lines and the
// hiding of groups of controls.
#include <array>
#include <string>
#include <utility>

#include "common/CommonState.h"
#include "common/Database.h"
#include "common/Notation.h"
#include "common/NotationWords.h"
#include "common/Queries.h"
#include "common/RagaDisplay.h"
#include "common/Trace.h"
#include "composer/Composer.h"
#include "composer/ComposerScreen.h"
#include "composer/ComposerState.h"
#include "exploration/Screens.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"
#include "shell/FormLayout.h"
#include "shell/Menus.h"
#include "shell/Navigation.h"
#include "shell/ShellState.h"
#include "sound/Keyboard.h"
#include "sound/SoundState.h"

namespace composer {

namespace {

// The taan phrase type, the same number CategoryChosen passes for the Taan option.
constexpr int16_t kTaan = 3;
// Palette elements 5 to 31 hold notes and element 32 holds the comma, so 28 entries are loaded.
// Element 0 is the designed one, and elements 1 to 4 are never loaded.
constexpr int16_t kFirstPalletNote = 5;
constexpr int16_t kLastPalletNote = 31;
constexpr int16_t kPalletComma = 32;
// Time values are elements 0 to 18, with element 0 the designed one.
constexpr int16_t kTimeValueCount = 19;
// A layout of 2 rows by 20 columns uses slot elements 0 to 39.
constexpr int16_t kSlotCount = 40;

// Phrase type 4 is a new composition and 5 is an existing one.
bool IsComposition(int16_t type) { return type == 4 || type == 5; }

// The notation font of the current script on a slot or palette entry.
void ScriptFont(forms::Control& c) { common::sAdjustFont(c); }

// An element already loaded is reused. Because of this, the load functions can run again over a
// layout without loading an element twice.
forms::Control& Element(forms::Form& form, const char* name, int16_t index) {
  if (!form.HasElement(name, index)) return form.LoadElement(name, index);
  return form.Ctl(name, index);
}

// A time value's caption in the general number format.
std::string Caption(double value) { return vb::FormatGeneral(value); }

// The beat fractions used by every non-alap type. An alap computes its values instead (see
// sSetTimeValues).
constexpr std::array<double, kTimeValueCount> kBeatValues{0.0625, 0.125, 0.25, 0.33, 0.5, 0.67, 0.75, 1,   1.25, 1.33,
                                                          1.5,    1.67,  1.75, 2,    2.5, 3,    3.5,  4, 5};

// The prompt box shows the scale information, then the separator, then the prompt texts for the
// comma-separated keys.
void ShowPrompt(const char* keys) {
  ComposerFront().Ctl("cPrompts").SetText(sound::fGetScaleInfo() + shell::PromptSeparator + common::fGetPrompts(keys));
}

}  // namespace

forms::Form& ComposerFront() {
  // Every function that goes through ComposerFront needs the Composer to be the current form and
  // loaded. Otherwise an object-not-set error is raised.
  if (!ComposerInFront()) vb::Raise(vb::kObjectNotSet, "Object variable not set (the Composer is not in front)");
  return *shell::CurrForm;
}

bool ComposerInFront() {
  forms::Form* form = ComposerForm();
  return shell::CurrForm == form && form->Loaded();
}

double fComposerWidth(forms::Form& form) { return exploration::fLayoutWidth(form); }

double fComposerHeight(forms::Form& form) {
  // A maximized window uses the saved maximized height. When the saved height is 0 or less, the
  // form's scale height is used, and after that the design height (9000).
  double height = shell::FormState == forms::vbMaximized ? shell::MaxFormH : shell::FormH;
  if (height <= 0) height = form.ScaleHeight();
  if (height <= 0) height = form.Spec().Design.Height;
  return height;
}

// The Composer works on database selector 2 with callback code 11. ComposerFront is first used
// only after sEnterForm and sShowForm, with the parent form hidden.
void sInitComposer() {
  common::ProcTrace t("sInitComposer");
  common::CurrDBSelector = 2;
  sound::CallbackCode = 11;
  shell::sEnterForm(27);
  int16_t hideParent = 1;
  shell::sShowForm(hideParent);
  // The operation mode and theka are saved here so that sRestoreComposerSettings can put them back
  // when the Composer is left.
  SavedOperationMode = sound::CurrOperationMode;
  sound::CurrOperationMode = 1;
  SavedTheka = sound::Theka;
  sound::Theka = 1;
  NotePallet = 1;
  RowImageCount = 0;
  TopRowIndex = 1;
  // No slots exist yet, so the notation boxes and the Insert/Delete frame start disabled.
  sSetSlotLayoutPresent(false);
  PalletPresent = false;
  ComposerPlaying = false;
  WorkChanged = false;
  forms::Form& form = ComposerFront();
  // Without a Devnagari font the script menu offers only English. The whole script menu starts
  // disabled.
  if (shell::DevnagariAvailable == 0) form.Ctl("cMnuDev").SetVisible(false);
  shell::sMnuNotationScriptCheck();
  shell::sMnuNotePalletCheck();
  shell::sMnuTraceCheck();
  form.Ctl("cMnuNotScr").SetEnabled(false);
}

// Undoes sInitComposer: selector 1, plus the saved operation mode and theka. SlotLayoutPresent is
// set directly here, without touching any controls.
void sRestoreComposerSettings() {
  common::ProcTrace t("sRestoreComposerSettings");
  common::CurrDBSelector = 1;
  sound::CurrOperationMode = SavedOperationMode;
  sound::Theka = SavedTheka;
  SlotLayoutPresent = false;
  PalletPresent = false;
  ComposerPlaying = false;
  WorkChanged = false;
}

void sTerminateComposer() {
  common::ProcTrace t("sTerminateComposer");
  common::CurrDBSelector = 1;
  int16_t levels = 1;
  // One level of the screen stack is terminated before the settings are restored.
  shell::sStructuredTermination(levels);
  sRestoreComposerSettings();
}

namespace {

// The key of the phrase area's placing kept with the form.
constexpr const char* kPhraseArea = "phrase area";

double Bottom(const forms::Control& c) { return c.Top() + c.Height(); }

// Places the slot rows of a layout of `rows` x `cols` built for phrase type `type` under
// the palette, with their row labels, the move buttons, the button line and, for a
// layakari, the beat duration right of the time values.
void PlaceSlotRows(forms::Form& form, int16_t rows, int16_t cols, int16_t type) {
  const double W = fComposerWidth(form);
  const double H = fComposerHeight(form);
  const bool taan = type == kTaan;
  const bool syllables = IsComposition(type);
  forms::Control& note0 = form.Ctl("cNote", 0);
  const forms::Control& grace0 = form.Ctl("cGNote", 0);
  const forms::Control& time0 = form.Ctl("cTime", 0);
  const forms::Control& syl0 = form.Ctl("cCompSyl", 0);
  const forms::Control& label0 = form.Ctl("cLabel", 0);

  // The first row starts 2% of the height below palette entry 0, which PlacePalette has already
  // placed.
  double rowTop = Bottom(form.Ctl("cNotation", 0)) + 0.02 * H;
  // Slots shrink to fit a narrow window (never grow); every row of a slot is as wide.
  if (W < cols * note0.Width()) note0.SetWidth(W / cols);
  for (const char* name : {"cGNote", "cTime", "cCompSyl"}) form.Ctl(name, 0).SetWidth(note0.Width());
  const double x0 = W / 2 - cols * note0.Width() / 2;

  forms::Control& moveUp = form.Ctl("cMoveU");
  moveUp.Move(x0, rowTop, moveUp.Width(), moveUp.Height());
  rowTop += moveUp.Height();

  int16_t k = 0;
  for (int16_t r = 1; r <= rows; ++r) {
    // Row r owns labels 4r-4 to 4r-1: row 1 has 0 to 3 and row 2 has 4 to 7. This is why unloading
    // removes labels 1 to 7.
    const auto first = static_cast<int16_t>(4 * r - 4);
    for (int16_t n = first; n < first + 4; ++n) form.Ctl("cLabel", n).SetWidth(label0.Width());
    double x = x0;
    for (int16_t c = 1; c <= cols; ++c, ++k) {
      forms::Control& note = form.Ctl("cNote", k);
      if (!taan) {
        forms::Control& grace = form.Ctl("cGNote", k);
        grace.Move(x, rowTop, note0.Width(), grace0.Height());
        // A slot column outside a taan stacks grace note, note and time from rowTop down. A taan
        // places its note slot alone.
        note.Move(x, Bottom(grace), note0.Width(), note0.Height());
        form.Ctl("cTime", k).Move(x, Bottom(note), note0.Width(), time0.Height());
      } else {
        note.Move(x, rowTop, note0.Width(), note0.Height());
      }
      // Syllables sit under the time slot. A composition is never a taan, so cTime element k is
      // loaded for it.
      if (syllables) form.Ctl("cCompSyl", k).Move(x, Bottom(form.Ctl("cTime", k)), note0.Width(), syl0.Height());
      if (c == 1) {
        // The row's labels, right against its first slot.
        const std::pair<int16_t, const char*> labels[] = {{first, taan ? nullptr : "cGNote"},
                                                          {static_cast<int16_t>(first + 1), "cNote"},
                                                          {static_cast<int16_t>(first + 2), taan ? nullptr : "cTime"},
                                                          {static_cast<int16_t>(first + 3), syllables ? "cCompSyl" : nullptr}};
        // Entries with nullptr belong to rows the phrase type lacks. Their labels are left
        // unplaced, and sLoadNotesArrayToForm hides them.
        for (const auto& [index, beside] : labels) {
          if (beside == nullptr) continue;
          const forms::Control& slot = form.Ctl(beside, k);
          form.Ctl("cLabel", index).Move(slot.Left() - label0.Width(), slot.Top(), label0.Width(), label0.Height());
        }
      }
      x += note0.Width();
    }
    // The next row starts after the row's heights plus a 2% gap. Time and syllable heights are
    // added only when those rows are shown.
    rowTop += grace0.Height() + note0.Height() + 0.02 * H;
    if (!taan) rowTop += time0.Height();
    if (syllables) rowTop += syl0.Height();
    // The row number beside the row's last note slot.
    if (r == 1 || r == rows) {
      const forms::Control& last = form.Ctl("cNote", static_cast<int16_t>(k - 1));
      forms::Control& label = form.Ctl(r == 1 ? "Label9" : "Label10");
      label.SetTop(last.Top());
      label.SetLeft(last.Left() + last.Width());
    }
  }

  // Move Down under the right end of the last row.
  const auto last = static_cast<int16_t>(k - 1);
  const forms::Control& lastNote = form.Ctl("cNote", last);
  // The lowest slot shown in a column: the note for a taan, the syllable for a composition,
  // otherwise the time.
  const char* lowest = taan ? "cNote" : syllables ? "cCompSyl" : "cTime";
  forms::Control& moveDown = form.Ctl("cMoveD");
  moveDown.SetLeft(lastNote.Left() + lastNote.Width() - moveDown.Width());
  moveDown.SetTop(Bottom(form.Ctl(lowest, last)));

  // The button line.
  forms::Control& play = form.Ctl("cPlay");
  play.SetTop(moveDown.Top() + 0.005 * H);
  play.SetLeft(form.Ctl("cNote", 0).Left());
  // Gaps are fractions of the width. With W 12000, Save sits 120 right of Play, New Category 360
  // right of Save, and New Raga 120 right of New Category.
  const std::pair<const char*, double> buttons[] = {{"cSave", 0.01}, {"cNewCat", 0.03}, {"cNewRaga", 0.01}};
  const forms::Control* before = &play;
  for (const auto& [name, gap] : buttons) {
    forms::Control& button = form.Ctl(name);
    button.SetTop(play.Top());
    button.SetLeft(before->Left() + before->Width() + gap * W);
    before = &button;
  }

  // A layakari's beat duration box sits right of time value 18, the last one.
  if (type == 2) {
    // The beat duration of a layakari, right of the time values.
    forms::Control& label = form.Ctl("Label14");
    forms::Control& speed = form.Ctl("cSpeed");
    const forms::Control& value0 = form.Ctl("cTimeVal", 0);
    const forms::Control& value18 = form.Ctl("cTimeVal", 18);
    // The label straddles the top of the time values, with half its height above. The box starts
    // half a label height below that top and is centred under the label.
    label.SetTop(value0.Top() - label.Height() / 2);
    label.SetLeft(value18.Left() + value18.Width());
    speed.SetTop(value0.Top() + label.Height() / 2);
    speed.SetLeft(label.Left() + (label.Width() - speed.Width()) / 2);
  }
}

// Places the palette on the line at top, centred as if 29 entries wide.
void PlacePalette(forms::Form& form, double top) {
  const double W = fComposerWidth(form);
  forms::Control& entry0 = form.Ctl("cNotation", 0);
  entry0.SetTop(top);
  // The 28 entries start 14.5 entry widths left of centre. The row therefore ends 13.5 widths
  // right of centre, half an entry left of true centre.
  if (W < 29 * entry0.Width()) entry0.SetWidth(W / 29);
  double x = W / 2 - 14.5 * entry0.Width();
  for (int16_t i = kFirstPalletNote; i <= kPalletComma; ++i) {
    form.Ctl("cNotation", i).Move(x, top, entry0.Width(), entry0.Height());
    x += entry0.Width();
  }
}

// Places the 19 time values on the line at top, centred.
void PlaceTimeValues(forms::Form& form, double top) {
  const double W = fComposerWidth(form);
  forms::Control& value0 = form.Ctl("cTimeVal", 0);
  // The width check allows for 20 values, but the offset of 9.5 widths centres the 19 values
  // exactly.
  if (W < 20 * value0.Width()) value0.SetWidth(W / 20);
  double x = W / 2 - 9.5 * value0.Width();
  for (int16_t i = 0; i < kTimeValueCount; ++i) {
    form.Ctl("cTimeVal", i).Move(x, top, value0.Width(), value0.Height());
    x += value0.Width();
  }
}

// The phrase area of phrase type `type` from `top` down: the time values (none for
// taan), the palette 2 % of the height under them, the slot rows under the palette.
void PlacePhraseArea(forms::Form& form, double top, int16_t type) {
  const double H = fComposerHeight(form);
  // A taan has no time values, so its palette starts at top.
  if (type != kTaan) {
    PlaceTimeValues(form, top);
    top = Bottom(form.Ctl("cTimeVal", 0)) + 0.02 * H;
  }
  PlacePalette(form, top);
  // Always 2 rows of 20, the same layout sLoadNotesArrayToForm loads.
  PlaceSlotRows(form, 2, 20, type);
}

}  // namespace

// top is called again at each arrangement, so the phrase area follows whatever lies above it after
// a resize.
void sLoadPhraseArea(double (*top)(forms::Form& form)) {
  common::ProcTrace t("sLoadPhraseArea");
  forms::Form& form = ComposerFront();
  const int16_t type = common::CurrPhraseType;
  // All arrays are loaded before Arrange, because PlacePhraseArea runs at once and reads their
  // elements.
  if (type != kTaan) sLoadTimeValuesArrayToForm();
  sLoadNotesPalletToForm();
  TopRowIndex = 1;
  sLoadNotesArrayToForm(2, 20);
  // Placed now, and again at every layout of the form.
  form.Arrange(kPhraseArea, [&form, top, type] { PlacePhraseArea(form, top(form), type); });
}

void sLoadNotesArrayToForm(int16_t rows, int16_t cols) {
  common::ProcTrace t("sLoadNotesArrayToForm");
  forms::Form& form = ComposerFront();
  const int16_t type = common::CurrPhraseType;
  const bool taan = type == kTaan;
  const bool syllables = IsComposition(type);
  forms::Control& note0 = form.Ctl("cNote", 0);
  forms::Control& grace0 = form.Ctl("cGNote", 0);
  // Element 0 is the designed slot. Its text is cleared because each loaded element starts from
  // it.
  note0.SetCaption("");
  grace0.SetCaption("");
  form.Ctl("cTime", 0).SetCaption("");
  form.Ctl("cCompSyl", 0).SetText("");
  ScriptFont(note0);
  ScriptFont(grace0);

  int16_t k = 0;
  for (int16_t r = 1; r <= rows; ++r) {
    const auto first = static_cast<int16_t>(4 * r - 4);
    for (int16_t n = first; n < first + 4; ++n) Element(form, "cLabel", n);
    for (int16_t c = 1; c <= cols; ++c, ++k) {
      forms::Control& note = Element(form, "cNote", k);
      ScriptFont(note);
      note.SetVisible(true);
      if (!taan) {
        forms::Control& grace = Element(form, "cGNote", k);
        ScriptFont(grace);
        grace.SetVisible(true);
        Element(form, "cTime", k).SetVisible(true);
      }
      if (syllables) Element(form, "cCompSyl", k).SetVisible(true);
    }
    // The row's labels: those of the rows the phrase type has.
    const std::pair<const char*, bool> labels[] = {
        {"Grace Notes", !taan}, {"Main Notes", true}, {"Duration", !taan}, {"Syllables", syllables}};
    for (int16_t n = 0; n < 4; ++n) {
      forms::Control& label = form.Ctl("cLabel", static_cast<int16_t>(first + n));
      label.SetVisible(labels[n].second);
      if (labels[n].second) label.SetCaption(labels[n].first);
    }
  }
  for (const char* name : {"cMoveU", "cMoveD", "cPlay", "cSave", "cNewCat", "cNewRaga"}) form.Ctl(name).SetVisible(true);
  if (type == 2) {
    form.Ctl("Label14").SetVisible(true);
    forms::Control& speed = form.Ctl("cSpeed");
    speed.SetVisible(true);
    // A layakari opens with a beat duration of 40.
    speed.SetText("40");
  }
  // A fresh layout has no pending insert or delete from an earlier one.
  InsertSlotPending = false;
  DeleteSlotPending = false;
  sSetSlotLayoutPresent(true);
  sSetMoveButtons();
}

void sSetSlotLayoutPresent(bool present) {
  common::ProcTrace t("sSetSlotLayoutPresent");
  SlotLayoutPresent = present;
  forms::Form& form = ComposerFront();
  // Insert and Delete act on a slot: without slots (a composition's texts, tala and
  // details) the frame is shown but takes no click.
  for (const char* name : {"cAroha", "cAvroha", "cPakad", "Frame2"}) form.Ctl(name).SetEnabled(present);
}

void sUnloadPhraseArrayElements() {
  common::ProcTrace t("sUnloadPhraseArrayElements");
  forms::Form& form = ComposerFront();
  // Its placing goes first: the members it moved go back to their places.
  form.Unarrange(kPhraseArea);
  // Element 0 of each array is the designed one and stays loaded. sHidePhraseDisplayControls hides
  // it.
  for (int16_t k = 1; k < kSlotCount; ++k) {
    for (const char* name : {"cNote", "cGNote", "cTime", "cCompSyl"}) form.UnloadElement(name, k);
  }
  for (int16_t k = 1; k <= 7; ++k) form.UnloadElement("cLabel", k);
  for (int16_t k = kFirstPalletNote; k <= kPalletComma; ++k) form.UnloadElement("cNotation", k);
  for (int16_t k = 1; k < kTimeValueCount; ++k) form.UnloadElement("cTimeVal", k);
  sSetSlotLayoutPresent(false);
  PalletPresent = false;
}

void sLoadNotesPalletToForm() {
  common::ProcTrace t("sLoadNotesPalletToForm");
  forms::Form& form = ComposerFront();
  for (int16_t i = kFirstPalletNote; i <= kPalletComma; ++i) {
    forms::Control& entry = Element(form, "cNotation", i);
    entry.SetForeColor(0);
    entry.SetVisible(true);
  }
  // Captions are set only after all entries exist. The comma then takes the English font whatever
  // the script.
  sLoadPalletNotes();
  forms::Control& comma = form.Ctl("cNotation", kPalletComma);
  common::FormNotationControl notation(comma);
  common::sSetEnglishFont(notation);
  comma.SetCaption(",");
  PalletPresent = true;
  // A palette is built fresh: nothing on it is chosen yet.
  SelectedPalletNote = PrevPalletNote = -1;
  // Palette 2 shows every note. Any other value filters the notes by the current raga.
  if (NotePallet == 2) {
    sShowAllNotesInPallet();
  } else {
    sAdjustNotesPalletForRaga();
  }
}

void sLoadPalletNotes() {
  common::ProcTrace t("sLoadPalletNotes");
  forms::Form& form = ComposerFront();
  for (int16_t i = kFirstPalletNote; i <= kLastPalletNote; ++i) {
    forms::Control& entry = form.Ctl("cNotation", i);
    ScriptFont(entry);
    // The entry's index is passed as the note itself, so entry 5 shows note 5.
    entry.SetCaption(common::fGetStringForNote(i));
  }
}

void sAdjustNotesPalletForRaga() {
  common::ProcTrace t("sAdjustNotesPalletForRaga");
  auto rs = shell::DatabaseA.OpenRecordset("Raga - Notes", dao::dbOpenTable);
  common::sSetTablePKRecord(rs, common::CurrRagaIndex);
  const std::string ids = rs.Fields("Raga Note Ids").ToString();
  rs.Close();
  forms::Form& form = ComposerFront();
  // All note entries are hidden first. Only those matching the raga's ids are shown again.
  for (int16_t i = kFirstPalletNote; i <= kLastPalletNote; ++i) form.Ctl("cNotation", i).SetVisible(false);
  for (const std::string& id : common::notation::Words(ids, " ")) {
    const double n = vb::Val(id);
    // Each id is tried an octave (12) below, at itself and an octave above. For id 12, the values
    // 0, 12 and 24 give entries 12 and 24, because 0 lies below 5.
    for (double j : {n - 12, n, n + 12}) {
      if (j >= kFirstPalletNote && j <= kLastPalletNote) form.Ctl("cNotation", static_cast<int16_t>(j)).SetVisible(true);
    }
  }
}

void sShowAllNotesInPallet() {
  common::ProcTrace t("sShowAllNotesInPallet");
  forms::Form& form = ComposerFront();
  for (int16_t i = kFirstPalletNote; i <= kLastPalletNote; ++i) form.Ctl("cNotation", i).SetVisible(true);
}

void sLoadTimeValuesArrayToForm() {
  common::ProcTrace t("sLoadTimeValuesArrayToForm");
  forms::Form& form = ComposerFront();
  sSetTimeValues(common::CurrPhraseType);
  for (int16_t i = 0; i < kTimeValueCount; ++i) {
    forms::Control& value = Element(form, "cTimeVal", i);
    value.SetForeColor(0);
    value.SetVisible(true);
  }
  // Fresh time values start with none chosen, as the palette does.
  SelectedTimeValue = PrevTimeValue = -1;
}

void sSetTimeValues(int16_t phraseType) {
  common::ProcTrace t("sSetTimeValues");
  forms::Form& form = ComposerFront();
  const bool alap = phraseType == 1;
  // A taan, or any unknown type, leaves the captions as they are.
  if (!alap && phraseType != 2 && !IsComposition(phraseType)) return;
  for (int16_t i = 0; i < kTimeValueCount; ++i) {
    // An alap counts 10, 15, … up to 100 at i = 18. Other types take kBeatValues, for example 1 at
    // i = 7.
    const double value = alap ? 10 + 5 * i : kBeatValues[static_cast<size_t>(i)];
    Element(form, "cTimeVal", i).SetCaption(Caption(value));
  }
}

void sLoadAndDisplayRagaList() {
  common::ProcTrace t("sLoadAndDisplayRagaList");
  forms::Form& form = ComposerFront();
  // The SQL text is patched before use. Each item's data is its position in the result.
  common::sPatchSQLStr19();
  auto rs = shell::DatabaseA.OpenRecordset(common::SQLStr19, dao::dbOpenSnapshot);
  auto& list = form.Get<forms::ListControl>("cRagaList");
  list.Clear();
  for (int16_t i = 0; !rs.Eof(); ++i) {
    list.AddItem(rs.Fields("Raga").ToString(), i);
    rs.MoveNext();
  }
  rs.Close();
  form.Ctl("Label1").SetVisible(true);
  list.SetVisible(true);
}

void sLoadAndDisplayTalaList() {
  common::ProcTrace t("sLoadAndDisplayTalaList");
  forms::Form& form = ComposerFront();
  // The selector must be 2 before fSetDatabase picks the database by it.
  common::CurrDBSelector = 2;
  auto rs = common::fSetDatabase().OpenRecordset(common::SQLStr3, dao::dbOpenSnapshot);
  auto& list = form.Get<forms::ListControl>("cRagaList");
  list.Clear();
  for (int16_t i = 0; !rs.Eof(); ++i) {
    list.AddItem(rs.Fields("Tala Name").ToString(), i);
    rs.MoveNext();
  }
  rs.Close();
  // The caption becomes "Select Tala". The raga list never sets it back, so it keeps the designed
  // "Select Raga" only until the first tala list.
  form.Ctl("Label1").SetCaption("Select Tala");
  form.Ctl("Label1").SetVisible(true);
  list.SetVisible(true);
}

void sLocateDisplayList(int16_t where) {
  common::ProcTrace t("sLocateDisplayList");
  // Only 1 (under the raga's data) and 2 (under the antara) place the list. Other values change
  // nothing.
  if (where != 1 && where != 2) return;
  forms::Form& form = ComposerFront();
  // Tab reaches the list where it is seen: after the raga's data, or after the antara.
  form.Ctl("cRagaList").SetTabAfter(form.Ctl(where == 1 ? "cPakad" : "cAntara"));
  // The list is placed again at each layout, 2% of the height below its anchor and centred across
  // the width.
  form.Arrange("list", [&form, where] {
    const double W = fComposerWidth(form);
    const double H = fComposerHeight(form);
    forms::Control& label = form.Ctl("Label1");
    forms::Control& list = form.Ctl("cRagaList");
    if (where == 1) {
      label.SetTop(form.Get<forms::Line>("cLine1").Y1() + 0.02 * H);
    } else {
      const forms::Control& antara = form.Ctl("cAntara");
      label.SetTop(antara.Top() + antara.Height() + 0.02 * H);
    }
    label.SetLeft((W - label.Width()) / 2);
    list.SetTop(label.Top() + label.Height() + 0.01 * H);
    list.SetLeft((W - list.Width()) / 2);
  });
}

// Each prompt function passes a fixed list of prompt keys. Steps 2 to 5 share most of their keys.
void sDisplayPromptComposer0() {
  common::ProcTrace t("sDisplayPromptComposer0");
  ShowPrompt("41");
}

void sDisplayPromptComposer1() {
  common::ProcTrace t("sDisplayPromptComposer1");
  ShowPrompt("42");
}

void sDisplayPromptComposer2() {
  common::ProcTrace t("sDisplayPromptComposer2");
  ShowPrompt("43,45,46,47,48,49,50,52,53,54,56,57,58,59,63,64,68,69");
}

void sDisplayPromptComposer3() {
  common::ProcTrace t("sDisplayPromptComposer3");
  ShowPrompt("44,45,46,47,48,49,50,52,53,54,56,57,58,59,63,64,68,69");
}

void sDisplayPromptComposer4() {
  common::ProcTrace t("sDisplayPromptComposer4");
  ShowPrompt("51,47,48,49,50,52,55,56,57,58,59,63,64,68,69");
}

void sDisplayPromptComposer5() {
  common::ProcTrace t("sDisplayPromptComposer5");
  ShowPrompt("44,45,46,47,48,49,50,52,53,60,61,57,58,59,62,63,64,68,69");
}

void sDisplayPromptComposer6() {
  common::ProcTrace t("sDisplayPromptComposer6");
  ShowPrompt("65");
}

void sDisplayPromptComposer7() {
  common::ProcTrace t("sDisplayPromptComposer7");
  ShowPrompt("66");
}

void sDisplayPromptComposer8() {
  common::ProcTrace t("sDisplayPromptComposer8");
  ShowPrompt("67");
}

void sHidePhraseDisplayControls() {
  common::ProcTrace t("sHidePhraseDisplayControls");
  forms::Form& form = ComposerFront();
  // Only element 0 of each array is hidden here. The loaded elements go away in
  // sUnloadPhraseArrayElements.
  for (const char* name : {"cAntara", "cAsthai", "cMoveD", "cMoveU", "cMukhada", "cNewCat", "cNewRaga", "cOK", "cPlay",
                           "cRagaList", "cSave", "cSpeed", "cStartBeatAnt", "cStartBeatAst", "cTaal", "Label10",
                           "Label12", "Label13", "Label14", "Label15", "Label16", "Label17", "Label18", "Label8", "Label9",
                           "Frame1"}) {
    form.Ctl(name).SetVisible(false);
  }
  for (const char* array : {"cCompSyl", "cGNote", "cLabel", "cNote", "cTime", "cTimeVal"})
    form.Ctl(array, 0).SetVisible(false);
}

void sHideRagaInfoDisplayControls() {
  common::ProcTrace t("sHideRagaInfoDisplayControls");
  forms::Form& form = ComposerFront();
  // Hides the raga's data block, including the line under it.
  for (const char* name : {"Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "cRaga", "cAroha", "cAvroha",
                           "cVadi", "cSamvadi", "cPakad", "cLine1"}) {
    form.Ctl(name).SetVisible(false);
  }
}

}  // namespace composer
