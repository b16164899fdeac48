// The Composer's screen: opening it, the raga and tala lists, the category frame, the
// layout of each category (palette, time values, slots, labels and buttons), a new
// composition's texts, tala and details, starting again with a new category or raga,
// the palette and script menus, leaving, and the clicks that come before what they act on.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ComposerTest.h"
#include "common/CommonState.h"
#include "common/Notation.h"
#include "composer/Composer.h"
#include "composer/ComposerState.h"
#include "platform/forms/Layout.h"
#include "platform/vb/Folders.h"
#include "shell/ShellState.h"
#include "sound/SoundState.h"

namespace composertest {
namespace {

using Names = std::vector<std::string>;
using Indexes = std::vector<int16_t>;
using testsupport::Range;

class ComposerScreenTest : public ComposerTest {
 public:
  // The palette entries 5 to 31 shown.
  std::set<int16_t> ShownPallet() const {
    // Scans only entries 5 to 31, 27 in all. Entry 0 and entry 32, the comma, are left out, so a
    // palette showing every note has size 27.
    std::set<int16_t> shown;
    for (int16_t i = 5; i <= 31; ++i)
      if (Ctl("cNotation", i).Visible()) shown.insert(i);
    return shown;
  }
  // Reads the check mark of the named menu item on the open screen. The palette and script menus
  // use it to show which setting is chosen.
  bool Checked(const char* item) const { return Screen().Get<forms::MenuItem>(item).Checked(); }
};

// Opens the screen before any raga is chosen. The checks cover what the screen sets when it opens,
// and they confirm that nothing past the raga list is on show yet.
TEST_F(ComposerScreenTest, OpeningShowsTheRagaListAndItsPromptAndSelectsTheUserDatabase) {
  Open();
  EXPECT_EQ(shell::CurrFormId, 27);
  // The entry at 26, one below the Composer's id 27, holds 1. That is the id the main form has
  // whenever it is the current form.
  EXPECT_EQ(shell::ParentFormId[26], 1);
  EXPECT_FALSE(mainForm->Visible()) << "the parent is hidden";
  // The selector is 2 while the Composer is open. Leaving it puts back 1, as the leaving test
  // checks.
  EXPECT_EQ(common::CurrDBSelector, 2);
  EXPECT_EQ(sound::CallbackCode, 11);
  EXPECT_EQ(sound::CurrOperationMode, 1);
  EXPECT_EQ(sound::Theka, 1);
  EXPECT_EQ(Lines(), (Names{"Bageshri", "Bhairav", "Yaman"}));
  EXPECT_TRUE(Shown("cRagaList"));
  EXPECT_EQ(Ctl("Label1").Caption(), "Select Raga");
  EXPECT_TRUE(Shown("Label1"));
  EXPECT_EQ(Text("cPrompts"), ExpectedPrompts("41"));
  // A find result of 0 means the fixed sentence is a prefix of the prompt text, not just somewhere
  // inside it.
  EXPECT_EQ(Text("cPrompts").find("Using KZ Scale with Black-1 (C#) As 'sA' (Tonic Note) - Click the raga"), 0u);
  EXPECT_FALSE(Ctl("cMnuNotScr").Enabled()) << "no script change before a category";
  EXPECT_TRUE(Checked("cMnuNotForRag"));
  EXPECT_FALSE(Checked("cMnuAllNot"));
  EXPECT_TRUE(Checked("cMnuEng"));
  // With the default font setting the Devanagari item is hidden. The script test sets
  // DevnagariAvailable to -1 to make it visible.
  EXPECT_FALSE(Ctl("cMnuDev").Visible()) << "no Devanagari font";
  for (const char* name : {"cRaga", "cAroha", "cFMusCat", "cAsthai", "cOK", "cPlay", "Frame1", "Frame2", "cMoveU"})
    EXPECT_FALSE(Shown(name)) << name;
  EXPECT_TRUE(messages.empty());
}

TEST_F(ComposerScreenTest, TheRagaListFollowsTheSortingOrderThenTheName) {
  shell::SortingMode = 1;  // by thata: Bhairav's is Null, then Kafi, Kalyan
  Open();
  EXPECT_EQ(Lines(), (Names{"Bhairav", "Bageshri", "Yaman"}));
}

TEST_F(ComposerScreenTest, ChoosingARagaShowsItsDataAndTheCategories) {
  // Sets the drone before opening, so the check after the raga choice can show that choosing a
  // raga leaves it alone.
  const int32_t drone = sound::CurrDroneType = 1;
  Open();
  Choose("Yaman");
  EXPECT_EQ(common::CurrRagaIndex, 1);
  EXPECT_EQ(common::CurrRagaName, "Yaman");
  EXPECT_EQ(Text("cRaga"), "Yaman");
  // The aroha is shown with three spaces between notes. Grace marks such as < and > stay joined to
  // their note.
  EXPECT_EQ(Text("cAroha"), "N<   R   G   M   P   D   N   S>");
  EXPECT_EQ(Text("cPakad"), "N<   R   G   R   P   R   N<'R   S");
  for (const char* name : {"cRaga", "cAroha", "cAvroha", "cPakad", "cVadi", "cSamvadi", "Label2", "cLine1", "cFMusCat",
                           "Label1"})
    EXPECT_TRUE(Shown(name)) << name;
  EXPECT_FALSE(Shown("cRagaList"));
  EXPECT_EQ(Ctl("Label1").Caption(), "Select Musical Category to work with");
  EXPECT_GT(Ctl("cFMusCat").Top(), Ctl("Label1").Top());
  // The frame's midpoint is compared against 6000 within 1. The slot row and the palette are
  // checked against the same centre below.
  EXPECT_NEAR(Ctl("cFMusCat").Left() + Ctl("cFMusCat").Width() / 2, 6000, 1) << "centred";
  EXPECT_EQ(Text("cPrompts"), ExpectedPrompts("42"));
  EXPECT_EQ(sound::CurrDroneType, drone) << "the drone stays the previous raga's";
  EXPECT_EQ(common::TALTInfo2[0].PhraseCount, 1) << "the user's phrases are loaded";
  EXPECT_TRUE(messages.empty());
}

// Each category's layout: which elements exist, which labels are shown, where Move Down
// sits, the time values and the beat duration.
TEST_F(ComposerScreenTest, EachCategoryLaysOutItsPaletteTimeValuesAndTwoRowsOfSlots) {
  // One layout per category. The index lists are the exact elements of each control array expected
  // to exist after the option is chosen.
  struct Case {
    const char* option;
    int16_t type;
    Indexes grace, times, timeValues;
    const char* lowest;  // the control Move Down stands under
    std::vector<std::string> values;  // the first, fourth and last time values
    std::string prompt;
  };
  // Alap and layakari make 40 grace and 40 time slots (two rows of 20) and 19 time values, 0 to
  // 18. Taan keeps only element 0 of each of these arrays, so Move Down stands under the note
  // slots.
  const Case cases[] = {
      {"cOAlap", 1, Range(0, 39), Range(0, 39), Range(0, 18), "cTime", {"10", "25", "100"},
       "43,45,46,47,48,49,50,52,53,54,56,57,58,59,63,64,68,69"},
      {"cOLayakari", 2, Range(0, 39), Range(0, 39), Range(0, 18), "cTime", {"0.0625", "0.33", "5"},
       "44,45,46,47,48,49,50,52,53,54,56,57,58,59,63,64,68,69"},
      {"cOTaan", 3, {0}, {0}, {0}, "cNote", {}, "51,47,48,49,50,52,55,56,57,58,59,63,64,68,69"},
  };
  // The screen is opened once for all cases. Each case ends with New Category, so the next option
  // is chosen from the category frame again.
  Open();
  Choose("Yaman");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    Select(c.option);
    EXPECT_EQ(common::CurrPhraseType, c.type);
    EXPECT_EQ(Elements("cNote"), Range(0, 39));
    EXPECT_EQ(Elements("cGNote"), c.grace);
    EXPECT_EQ(Elements("cTime"), c.times);
    EXPECT_EQ(Elements("cCompSyl"), Indexes{0});
    EXPECT_EQ(Elements("cLabel"), Range(0, 7));
    // The palette array holds element 0 and entries 5 to 32, 29 elements in all. Entries 1 to 4
    // are never made.
    Indexes pallet{0};
    for (int16_t i : Range(5, 32)) pallet.push_back(i);
    EXPECT_EQ(Elements("cNotation"), pallet);
    EXPECT_EQ(Elements("cTimeVal"), c.timeValues);
    // Each of the two rows owns four labels, starting at 4*row: grace notes, main notes, duration
    // and syllables. A taan shows only the main notes label, and no category here shows the
    // syllables label.
    const bool taan = c.type == 3;
    for (int16_t row : {0, 1}) {
      EXPECT_EQ(Ctl("cLabel", 4 * row).Visible(), !taan);
      EXPECT_TRUE(Ctl("cLabel", 4 * row + 1).Visible());
      EXPECT_EQ(Ctl("cLabel", 4 * row + 1).Caption(), "Main Notes");
      EXPECT_EQ(Ctl("cLabel", 4 * row + 2).Visible(), !taan);
      EXPECT_FALSE(Ctl("cLabel", 4 * row + 3).Visible()) << "no syllables";
    }
    if (!taan) {
      EXPECT_EQ(Ctl("cLabel", 4).Caption(), "Grace Notes");
      EXPECT_EQ(Ctl("cLabel", 6).Caption(), "Duration");
      EXPECT_EQ(Ctl("cTimeVal", 0).Caption(), c.values[0]);
      EXPECT_EQ(Ctl("cTimeVal", 3).Caption(), c.values[1]);
      EXPECT_EQ(Ctl("cTimeVal", 18).Caption(), c.values[2]);
      EXPECT_TRUE(Ctl("cTimeVal", 18).Visible());
      EXPECT_LT(Ctl("cTimeVal", 0).Top(), Ctl("cNotation", 12).Top()) << "the time values above the palette";
      // The second row's grace slots start a gap of 0.02 of the form height below the first row's
      // time slots. For example, with FormH 9000 the gap is 180.
      EXPECT_NEAR(Ctl("cGNote", 20).Top(), Ctl("cTime", 0).Top() + Ctl("cTime", 0).Height() + 0.02 * shell::FormH, 1);
    }
    // The second row's main-notes label ends exactly where slot 20, the first slot of that row,
    // begins.
    EXPECT_EQ(Ctl("cLabel", 5).Left() + Ctl("cLabel", 5).Width(), Ctl("cNote", 20).Left());
    // This reduces to slot 19 having the same width as slot 0, so the first row is of even width
    // up to its last slot.
    EXPECT_EQ(Ctl("cNote", 19).Left() + Ctl("cNote", 19).Width(), Ctl("cNote", 19).Left() + Ctl("cNote", 0).Width());
    EXPECT_EQ(Ctl("cNote", 1).Left(), Ctl("cNote", 0).Left() + Ctl("cNote", 0).Width()) << "slots touch";
    // With 20 touching slots of equal width, the left edge plus 10 widths is the row's middle.
    // That middle must sit at 6000.
    EXPECT_NEAR(Ctl("cNote", 0).Left() + 10 * Ctl("cNote", 0).Width(), 6000, 1) << "the row is centred";
    // Move Down hangs directly under element 39 of the lowest array, which is the last column of
    // the second row. Its right edge is aligned with slot 39.
    const forms::Control& lowest = Ctl(c.lowest, 39);
    EXPECT_EQ(Ctl("cMoveD").Top(), lowest.Top() + lowest.Height());
    EXPECT_EQ(Ctl("cMoveD").Left() + Ctl("cMoveD").Width(), Ctl("cNote", 39).Left() + Ctl("cNote", 39).Width());
    EXPECT_FALSE(Ctl("cMoveU").Enabled());
    EXPECT_FALSE(Ctl("cMoveD").Enabled()) << "one row only";
    EXPECT_EQ(Ctl("cPlay").Left(), Ctl("cNote", 0).Left());
    EXPECT_GT(Ctl("cSave").Left(), Ctl("cPlay").Left() + Ctl("cPlay").Width());
    EXPECT_EQ(Ctl("cNewRaga").Top(), Ctl("cPlay").Top());
    for (const char* name : {"cPlay", "cSave", "cNewCat", "cNewRaga", "cMoveU", "cMoveD", "Frame2", "Label9"})
      EXPECT_TRUE(Shown(name)) << name;
    EXPECT_EQ(Ctl("Label9").Caption(), "Row 1/1");
    EXPECT_FALSE(Shown("Label10"));
    // Only layakari (type 2) shows the speed box and its label. The box starts at 40.
    EXPECT_EQ(Shown("cSpeed"), c.type == 2);
    EXPECT_EQ(Shown("Label14"), c.type == 2);
    if (c.type == 2) {
      EXPECT_EQ(Text("cSpeed"), "40");
      EXPECT_EQ(Ctl("Label14").Left(), Ctl("cTimeVal", 18).Left() + Ctl("cTimeVal", 18).Width());
    }
    // For Yaman, 16 of the 27 note entries are shown. The comma, entry 32, is visible apart from
    // this set.
    EXPECT_EQ(ShownPallet(), (std::set<int16_t>{6, 7, 9, 11, 12, 14, 16, 18, 19, 21, 23, 24, 26, 28, 30, 31}));
    EXPECT_TRUE(Ctl("cNotation", 32).Visible());
    EXPECT_EQ(Ctl("cNotation", 32).Caption(), ",");
    EXPECT_EQ(Ctl("cNotation", 12).Caption(), "S");
    EXPECT_EQ(Ctl("cNotation", 5).Caption(), "m<");
    EXPECT_EQ(Ctl("cNotation", 31).Caption(), "P>");
    // Half of 29 widths measured from entry 5, so the palette is centred as if it were 29 entries
    // wide.
    EXPECT_NEAR(Ctl("cNotation", 5).Left() + 14.5 * Ctl("cNotation", 0).Width(), 6000, 1) << "centred as 29 wide";
    EXPECT_TRUE(Ctl("cMnuNotScr").Enabled());
    // The option button is not left selected, so choosing the same category again still takes
    // effect.
    EXPECT_FALSE(Screen().Get<forms::OptionButton>(c.option).Value()) << "the option can be chosen again";
    EXPECT_EQ(Text("cPrompts"), ExpectedPrompts(c.prompt));
    Click("cNewCat");
    EXPECT_TRUE(Shown("cFMusCat"));
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(RanClean());
}

// The palette menus are tried both before a palette exists and after one is built, and each switch
// is checked against the count or set of entries shown.
TEST_F(ComposerScreenTest, ThePaletteMenusSwitchBetweenTheRagasNotesAndAllNotes) {
  Open();
  // Before a palette exists only the setting and its marks change.
  Click("cMnuAllNot");
  EXPECT_EQ(composer::NotePallet, 2);
  EXPECT_TRUE(Checked("cMnuAllNot"));
  EXPECT_FALSE(Checked("cMnuNotForRag"));
  Choose("Bhairav");
  Select("cOAlap");
  // 27 is every entry from 5 to 31.
  EXPECT_EQ(ShownPallet().size(), 27u) << "a palette built while All Notes is chosen shows all";
  Click("cMnuNotForRag");
  EXPECT_TRUE(Checked("cMnuNotForRag"));
  EXPECT_FALSE(Checked("cMnuAllNot"));
  // Bhairav's 12 13 16 17 19 20 23 in every octave the palette covers.
  EXPECT_EQ(ShownPallet(), (std::set<int16_t>{5, 7, 8, 11, 12, 13, 16, 17, 19, 20, 23, 24, 25, 28, 29, 31}));
  // The comma entry stays visible whichever palette setting is chosen.
  EXPECT_TRUE(Ctl("cNotation", 32).Visible());
  Click("cMnuAllNot");
  EXPECT_EQ(ShownPallet().size(), 27u);
  EXPECT_TRUE(RanClean());
}

TEST_F(ComposerScreenTest, TheScriptMenuCaptionsThePaletteAndTheRagaDataInTheNewScript) {
  // -1 is the value under which the Devanagari item becomes visible, unlike the hidden default
  // seen when the screen opens.
  shell::DevnagariAvailable = -1;
  Open();
  EXPECT_TRUE(Ctl("cMnuDev").Visible());
  Choose("Yaman");
  Select("cOAlap");
  Click("cMnuDev");
  EXPECT_EQ(shell::NotationScript, 1);
  EXPECT_TRUE(Checked("cMnuDev"));
  // A palette entry's Devanagari caption is the DevnagariNotes entry at the same index.
  EXPECT_EQ(Ctl("cNotation", 12).Caption(), common::DevnagariNotes[12]);
  EXPECT_EQ(Ctl("cNotation", 12).FontName(), "Shusha");
  EXPECT_EQ(Ctl("cNotation", 32).Caption(), ",");
  EXPECT_EQ(Ctl("cNote", 7).FontName(), "Shusha");
  EXPECT_EQ(Ctl("cAroha").FontName(), "Shusha");
  EXPECT_EQ(Text("cAroha").find(common::DevnagariNotes[11]), 0u) << "N< first, in Devanagari";
  Click("cMnuEng");
  EXPECT_EQ(Ctl("cNotation", 12).Caption(), "S");
  // Going back to English restores both the captions and the font.
  EXPECT_EQ(Ctl("cNotation", 12).FontName(), "Times New Roman");
  EXPECT_EQ(Text("cAroha"), "N<   R   G   M   P   D   N   S>");
  EXPECT_TRUE(RanClean());
}

// A new composition: its texts, then its tala from the user database's list, then its
// details.
TEST_F(ComposerScreenTest, ANewCompositionAsksForTheTextsThenTheTalaThenTheDetails) {
  // Goes straight to the texts stage of a new composition for Yaman.
  OpenCategory("Yaman", "cOCompN");
  for (const char* name : {"Label12", "Label13", "cAsthai", "cAntara", "Label8", "cOK", "cNewCat", "cNewRaga"})
    EXPECT_TRUE(Shown(name)) << name;
  EXPECT_FALSE(Shown("cFMusCat"));
  EXPECT_EQ(Ctl("Label8").Caption(), "Enter Composition Astai and Antara and click 'OK'");
  EXPECT_GT(Ctl("Label8").Top(), Ctl("cAntara").Top());
  EXPECT_GT(Ctl("cOK").Top(), Ctl("Label8").Top());
  EXPECT_EQ(Text("cPrompts"), ExpectedPrompts("65"));

  const std::string refusal = "You must specify at least some text (need not be complete) for both Asthai and Antara";
  // Four refusals: both texts empty, the antara empty, the asthai empty, and an asthai of spaces
  // only. The last shows that blanks count as no text.
  for (const auto& [asthai, antara] : std::vector<std::pair<std::string, std::string>>{
           {"", ""}, {"Piya bina", ""}, {"", "Sakhi"}, {"   ", "Sakhi"}}) {
    // Cleared before each try, so MessageTexts holds only that try's refusal.
    messages.clear();
    Type("cAsthai", asthai);
    Type("cAntara", antara);
    Click("cOK");
    EXPECT_EQ(MessageTexts(), Names{refusal}) << "'" << asthai << "' '" << antara << "'";
    EXPECT_TRUE(Shown("cOK"));
  }
  messages.clear();
  Type("cAsthai", "Piya bina");
  Type("cAntara", "Sakhi ri");
  Click("cOK");
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(Shown("cOK"));
  EXPECT_FALSE(Shown("Label8"));
  // The list comes from the user database and includes Old Taal. Choosing Old Taal is refused in a
  // later test.
  EXPECT_EQ(Lines(), (Names{"Old Taal", "Rupak", "Teentaal"})) << "the user database's talas";
  EXPECT_EQ(Ctl("Label1").Caption(), "Select Tala");
  EXPECT_GT(Ctl("Label1").Top(), Ctl("cAntara").Top() + Ctl("cAntara").Height());
  EXPECT_EQ(Text("cPrompts"), ExpectedPrompts("66"));

  Choose("Rupak");
  // Rupak has tala id 2 and 7 beats. By comparison, Teentaal gives 16 in the later test.
  EXPECT_EQ(common::CurrTalaId, 2);
  EXPECT_EQ(sound::CompBeatCount, 7);
  EXPECT_EQ(Text("cTaal"), "Rupak");
  EXPECT_TRUE(Screen().Get<forms::TextBox>("cTaal").Locked()) << "the tala is chosen from the list only";
  EXPECT_FALSE(Shown("cRagaList"));
  EXPECT_FALSE(Shown("Label1"));
  for (const char* name : {"Label18", "cTaal", "cOK", "Label17", "cMukhada", "Label16", "cStartBeatAst", "Label15",
                           "cStartBeatAnt", "Label14", "cSpeed", "Label8"})
    EXPECT_TRUE(Shown(name)) << name;
  EXPECT_EQ(Ctl("Label8").Caption(),
            "Enter 'Mukhada' Text, Starting beats for Asthai, Antara, beat duration, and click OK");
  EXPECT_GT(Ctl("Label8").Top(), Ctl("cMukhada").Top());
  EXPECT_EQ(Ctl("cSpeed").Top(), Ctl("cStartBeatAnt").Top());
  EXPECT_EQ(Text("cPrompts"), ExpectedPrompts("67"));
  // The OK stage reads 5 once the details are asked for, after the texts' OK and the tala choice.
  EXPECT_EQ(composer::ComposerOKStage, 5);
  EXPECT_TRUE(RanClean());
}

// Insert and Delete act on a slot: the frame, shown from the choice of a category on,
// takes clicks only while there are slots (at once for phrases; for a composition not
// during its texts, its tala and its details, nor while the learner's compositions are
// listed, but from its template on).
TEST_F(ComposerScreenTest, TheInsertAndDeleteFrameTakesClicksOnlyWhileThereAreSlots) {
  // Checks both that the control takes input and that its widget is enabled, so what the frame
  // does matches how it looks.
  const auto usable = [this](bool expected, const char* stage) {
    SCOPED_TRACE(stage);
    EXPECT_TRUE(Shown("Frame2"));
    for (const char* name : {"cOIns", "cODel"}) {
      EXPECT_EQ(Ctl(name).TakesInput(), expected) << name;
      EXPECT_EQ(Ctl(name).Widget()->isEnabled(), expected) << name << " looks it";
    }
  };
  OpenCategory("Yaman", "cOCompN");
  usable(false, "texts");
  Type("cAsthai", "Piya bina");
  Type("cAntara", "Sakhi ri");
  Click("cOK");
  usable(false, "talas");
  Choose("Teentaal");
  usable(false, "details");
  Type("cMukhada", "Gat");
  Type("cStartBeatAst", "1");
  Type("cStartBeatAnt", "5");
  Type("cSpeed", "60");
  Click("cOK");
  usable(true, "the composition's template");
  // Answers Yes ahead of time, so leaving the composition's template for a new category goes
  // ahead.
  answer = vb::vbYes;
  Click("cNewCat");
  Select("cOCompE");
  usable(false, "the learner's compositions listed");
  Choose("My Song");
  usable(true, "a composition of the learner's");
  Click("cNewCat");
  Select("cOAlap");
  usable(true, "alap phrases");
  EXPECT_TRUE(RanClean());
}

// Tab follows the order the screen is seen in: the list of talas, placed below the
// antara, comes after it (not between the raga's data and the asthai), and the list of
// the learner's compositions, placed below the raga's data, after the raga's data. A list
// that has the focus without a line chosen is framed, and Tab chooses no line.
TEST_F(ComposerScreenTest, TabReachesEachListWhereItIsSeenAndFramesIt) {
  // Kept so that focus can be driven on the real window later in the test.
  QWidget* window = Screen().Window();
  // The members Tab stops at, in its order, from the member given.
  const auto tabOrder = [this](const char* from, size_t count) {
    Names order;
    QWidget* w = Ctl(from).Widget();
    for (int i = 0; i < 500 && order.size() < count; ++i) {
      w = w->nextInFocusChain();
      if (!w->isVisible() || !w->isEnabled() || (w->focusPolicy() & Qt::TabFocus) == 0) continue;
      for (forms::Control* c : Screen().Controls())
        if (c->Widget() == w) order.push_back(c->Name());
    }
    return order;
  };
  OpenCategory("Yaman", "cOCompN");
  Type("cAsthai", "Piya bina");
  Type("cAntara", "Sakhi ri");
  Click("cOK");
  ASSERT_EQ(Ctl("Label1").Caption(), "Select Tala");
  // After the samvadi come the two texts and then the tala list, placed after the antara just as
  // it is laid out below it.
  EXPECT_EQ(tabOrder("cSamvadi", 4), (Names{"cAsthai", "cAntara", "cRagaList", "cNewCat"}));

  // The window is activated and events processed so that setFocus and the Tab key take effect.
  window->activateWindow();
  QCoreApplication::processEvents();
  QWidget* list = Ctl("cRagaList").Widget();
  // Snapshot of the list before it has focus. A changed image after the Tab shows that a frame is
  // drawn.
  const QImage unfocused = list->grab().toImage();
  Ctl("cAntara").Widget()->setFocus();
  // The Tab goes to whichever widget holds focus, the antara, as a user's key press would.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(window->focusWidget(), &tab);
  ASSERT_TRUE(list->hasFocus());
  EXPECT_TRUE(list->grab().toImage() != unfocused) << "framed";
  EXPECT_EQ(Ctl("cRagaList").ListIndex(), -1) << "no tala chosen";
  // List mode 2 while the talas are listed. The learner's compositions use mode 3.
  EXPECT_EQ(composer::ComposerListMode, 2);

  answer = vb::vbYes;
  Click("cNewCat");
  Select("cOCompE");
  ASSERT_EQ(Ctl("Label1").Caption(), "Select Composition");
  EXPECT_EQ(tabOrder("cSamvadi", 1), Names{"cRagaList"});
  EXPECT_TRUE(RanClean());
}

// A tala listed in the user database but unknown to the program gets a message, and the list stays
// up for another choice.
TEST_F(ComposerScreenTest, ATalaTheContentDoesNotKnowIsRefusedWithAMessage) {
  OpenCategory("Yaman", "cOCompN");
  Type("cAsthai", "Piya bina");
  Type("cAntara", "Sakhi ri");
  Click("cOK");
  Choose("Old Taal");
  EXPECT_EQ(MessageTexts(), Names{"The tala \"Old Taal\" is not known to this program. Please choose another tala."});
  EXPECT_TRUE(Shown("cRagaList"));
  Choose("Teentaal");
  EXPECT_EQ(Text("cTaal"), "Teentaal");
  EXPECT_EQ(sound::CompBeatCount, 16);
  EXPECT_TRUE(RanClean());
}

// Yaman has a stored composition and Bhairav has none. In the empty case the categories come back
// in place of a list.
TEST_F(ComposerScreenTest, TheUsersCompositionsAreListedOrTheCategoriesComeBack) {
  OpenCategory("Yaman", "cOCompE");
  EXPECT_EQ(Lines(), Names{"My Song"});
  EXPECT_EQ(Ctl("Label1").Caption(), "Select Composition");
  EXPECT_EQ(composer::ComposerListMode, 3);
  Click("cReturn");
  ASSERT_EQ(shell::CurrForm, mainForm.get());
  OpenCategory("Bhairav", "cOCompE");
  EXPECT_EQ(MessageTexts(), Names{"No User-defined Compositions available"});
  EXPECT_TRUE(Shown("cFMusCat"));
  EXPECT_EQ(Ctl("Label1").Caption(), "Select Musical Category to work with");
  EXPECT_FALSE(Shown("cRagaList"));
}

// New Category, New Raga and the categories again, three times over: nothing is left of
// the layout before, and nothing fails.
TEST_F(ComposerScreenTest, NewCategoryAndNewRagaCanBeRepeatedAnyNumberOfTimes) {
  // The screen is opened once, and each round repeats raga choice, every category and New Raga on
  // the same screen.
  Open();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Round 1 uses Bhairav, so the layouts are rebuilt for a different raga between Yaman rounds.
    Choose(round == 1 ? "Bhairav" : "Yaman");
    // Taan comes both first and last, so its reduced layout follows the full two-row layouts.
    for (const char* option : {"cOTaan", "cOAlap", "cOLayakari", "cOCompN", "cOTaan"}) {
      Select(option);
      Click("cNewCat");
      // After New Category each control array is back to element 0 alone, with every copy the
      // category made gone.
      EXPECT_EQ(Elements("cNote"), Indexes{0}) << option;
      EXPECT_EQ(Elements("cGNote"), Indexes{0});
      EXPECT_EQ(Elements("cTime"), Indexes{0});
      EXPECT_EQ(Elements("cLabel"), Indexes{0});
      EXPECT_EQ(Elements("cNotation"), Indexes{0});
      EXPECT_EQ(Elements("cTimeVal"), Indexes{0});
      for (const char* name : {"cNote", "cLabel", "cTimeVal", "cGNote"}) EXPECT_FALSE(Ctl(name, 0).Visible()) << name;
      for (const char* name : {"cPlay", "cSave", "cMoveU", "cMoveD", "Frame2", "cAsthai", "cOK", "Label9", "cSpeed"})
        EXPECT_FALSE(Shown(name)) << name;
      EXPECT_TRUE(Shown("cFMusCat"));
      EXPECT_TRUE(Shown("cRaga"));
      EXPECT_EQ(Text("cPrompts"), ExpectedPrompts("42"));
      EXPECT_FALSE(Ctl("cMnuNotScr").Enabled());
    }
    // New Raga is pressed from a laid-out alap, not from the category frame.
    Select("cOAlap");
    Click("cNewRaga");
    for (const char* name : {"cRaga", "cAroha", "cLine1", "Label7", "cFMusCat", "cPlay", "Frame2"})
      EXPECT_FALSE(Shown(name)) << name;
    EXPECT_TRUE(Shown("cRagaList"));
    EXPECT_EQ(Lines(), (Names{"Bageshri", "Bhairav", "Yaman"}));
    EXPECT_EQ(Ctl("Label1").Caption(), "Select Raga");
    EXPECT_EQ(Text("cPrompts"), ExpectedPrompts("41"));
    EXPECT_EQ(Elements("cNote"), Indexes{0});
  }
  // Go Back, and the screen opened again, also many times.
  for (int round = 0; round < 3; ++round) {
    Click("cReturn");
    ASSERT_EQ(shell::CurrForm, mainForm.get());
    Open();
    Choose("Yaman");
    Select("cOLayakari");
    EXPECT_EQ(Elements("cNote"), Range(0, 39));
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(RanClean());
}

// Leaving puts back the database selector, the operation mode and the theka setting of
// the screen the Composer was opened from, by Go Back and by the close box alike.
TEST_F(ComposerScreenTest, LeavingPutsBackTheSelectorTheModeAndTheTheka) {
  // The same checks are run after Go Back and after the close box.
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Go Back");
    // Non-default values are set before opening. The Composer sets the theka to 1, and leaving
    // must put 2 back.
    sound::CurrOperationMode = 3;
    sound::Theka = 2;
    Open();
    Choose("Yaman");
    Select("cOLayakari");
    EXPECT_EQ(sound::Theka, 1);
    if (closeBox) {
      Screen().CloseFromUser();
    } else {
      Click("cReturn");
    }
    EXPECT_FALSE(Screen().Loaded());
    EXPECT_EQ(shell::CurrForm, mainForm.get());
    EXPECT_TRUE(mainForm->Visible());
    EXPECT_EQ(shell::CurrFormId, 1);
    EXPECT_EQ(common::CurrDBSelector, 1);
    EXPECT_EQ(sound::CurrOperationMode, 3);
    EXPECT_EQ(sound::Theka, 2);
    EXPECT_EQ(shell::TerminatingForm, 0);
  }
  EXPECT_TRUE(questions.empty()) << "nothing was written, nothing to lose";
  EXPECT_TRUE(RanClean());
}

// Clicks that come before what they act on, or with nothing to act on: none stops the
// program, and none changes what the next Play plays.
TEST_F(ComposerScreenTest, ClicksBeforeTheirLayoutExistsDoNothing) {
  // A stage to build, a click to make there, and a label for the trace.
  struct Case {
    // "list" the raga list, "raga" a raga chosen, "texts" a new composition's texts, "talas"
    // its list of talas, "details" its details with a tala chosen, "existing" the list of the
    // learner's compositions
    const char* stage;
    std::function<void(ComposerScreenTest&)> click;
    const char* what;
  };
  // Calls the Composer dispatcher with a code directly, as a control's event would, even when that
  // control's layout does not exist yet.
  const auto dispatch = [](int16_t code) { return [code](ComposerScreenTest&) { Composer(code); }; };
  // Clears the list's selection, then dispatches code 1, the list click, so the handler sees a
  // click with no line chosen.
  const auto unselected = [](ComposerScreenTest& t) {
    t.Screen().Get<forms::ListControl>("cRagaList").SetListIndex(-1);
    Composer(1);
  };
  const Case cases[] = {
      {"list", [](ComposerScreenTest& t) { t.Click("cMnuAllNot"); }, "All Notes"},
      {"list", [](ComposerScreenTest& t) { t.Click("cMnuNotForRag"); }, "Notes For Raga Only"},
      {"list", unselected, "a list click on no line"},
      {"list", dispatch(3), "OK"},
      {"list", dispatch(24), "script"},
      {"raga", [](ComposerScreenTest& t) { t.Ctl("cAroha").RaiseFromUser(forms::Event::Click); }, "the aroha"},
      {"raga", [](ComposerScreenTest& t) { t.Ctl("cPakad").RaiseFromUser(forms::Event::Click); }, "the pakad"},
      {"raga", dispatch(22), "palette of the raga's notes"},
      {"raga", dispatch(9), "play"},
      {"raga", dispatch(11), "move down"},
      {"raga", dispatch(16), "save"},
      {"raga", dispatch(17), "asthai"},
      {"texts", [](ComposerScreenTest& t) { t.Ctl("cAroha").RaiseFromUser(forms::Event::Click); }, "the aroha"},
      {"texts", [](ComposerScreenTest& t) { t.Ctl("cPakad").RaiseFromUser(forms::Event::Click); }, "the pakad"},
      {"talas", [](ComposerScreenTest& t) { t.Ctl("cAvroha").RaiseFromUser(forms::Event::Click); }, "the avroha"},
      {"texts", dispatch(6), "a note slot"},
      {"texts", dispatch(15), "a syllable"},
      {"talas", unselected, "a tala list click on no line"},
      {"talas", dispatch(12), "move up"},
      {"details", [](ComposerScreenTest& t) { t.Ctl("cAroha").RaiseFromUser(forms::Event::Click); }, "the aroha"},
      {"details", [](ComposerScreenTest& t) { t.Ctl("cPakad").RaiseFromUser(forms::Event::Click); }, "the pakad"},
      {"details", dispatch(6), "a note slot"},
      {"existing", [](ComposerScreenTest& t) { t.Ctl("cAvroha").RaiseFromUser(forms::Event::Click); }, "the avroha"},
      {"existing", [](ComposerScreenTest& t) { t.Ctl("cPakad").RaiseFromUser(forms::Event::Click); }, "the pakad"},
      {"existing", dispatch(9), "play"},
  };
  // Each case builds its stage on a fresh screen, records the item kind and phrase type, makes the
  // click, and checks that nothing changed, nothing was said and the screen stayed loaded.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stage) + ": " + c.what);
    Open();
    const std::string stage = c.stage;
    if (stage != "list") Choose("Yaman");
    if (stage == "texts" || stage == "talas" || stage == "details") {
      Select("cOCompN");
      Type("cAsthai", "Piya bina");
      Type("cAntara", "Sakhi ri");
    }
    if (stage == "talas" || stage == "details") Click("cOK");
    if (stage == "details") {
      Choose("Teentaal");
      ASSERT_EQ(Text("cTaal"), "Teentaal");
      // The stage really is before the slots: they are laid out only when the details' OK is
      // clicked.
      ASSERT_FALSE(composer::SlotLayoutPresent) << "the slots come with the details' OK";
    }
    if (stage == "existing") Select("cOCompE");
    const int16_t kind = sound::CurrItemKind;
    const int16_t phraseType = common::CurrPhraseType;
    c.click(*this);
    EXPECT_EQ(sound::CurrItemKind, kind);
    EXPECT_EQ(common::CurrPhraseType, phraseType);
    EXPECT_TRUE(RanClean());
    EXPECT_TRUE(Screen().Loaded());
    EXPECT_TRUE(messages.empty());
    // The screen is released and the current form set back to the main form by hand, with no Go
    // Back, ready for the next case.
    Screen().Release();
    shell::CurrForm = mainForm.get();
    shell::CurrFormId = 1;
  }
}

TEST(ComposerContent, TheBuiltContentDatabaseHoldsTheComposersPrompts) {
  // The content database is opened from the share folder with the connect string shown.
  auto db = dao::Database::OpenDatabase(vb::ShareFolderPath() + "/mrA.kzy", false, true, "MS ACCESS;PWD=x");
  auto rs = db.OpenRecordset("Prompts", dao::dbOpenTable);
  rs.SetIndex("PrimaryKey");
  // Prompts 41 to 69, 29 keys, are looked up one by one on the primary key.
  for (int32_t n = 41; n <= 69; ++n) {
    rs.Seek("=", {n});
    EXPECT_FALSE(rs.NoMatch()) << "prompt " << n;
    // The field is read only when the seek found a record.
    if (!rs.NoMatch()) {
      EXPECT_FALSE(rs.Fields("Prompt").ToString().empty()) << "prompt " << n;
    }
  }
  rs.Close();
  db.Close();
}

}  // namespace
}  // namespace composertest
