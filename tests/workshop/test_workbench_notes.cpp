// The workbench's own patterns (defined by the questions or by clicked notes, saved by
// name, taken back), the meend demo, the note recognition quiz with scripted draws, the
// drone played alone, and the form's event table.
#include <gtest/gtest.h>

#include <QAction>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "PlayingTest.h"
#include "common/CommonState.h"
#include "common/Database.h"
#include "platform/vb/Variant.h"
#include "shell/ShellState.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundState.h"
#include "soundlib/WavWriter.h"
#include "support/FullDisk.h"
#include "support/ScriptedRnd.h"
#include "support/SqlFixture.h"
#include "workshop/ScaleNotes.h"
#include "workshop/Workshop.h"
#include "workshop/WorkshopActions.h"
#include "workshop/WorkshopState.h"

namespace workshoptest {
namespace {

using testsupport::Pick;

// "bUJ1bUJ2bUJ4" (R, G, P clicked) as a series over the major scale.
const std::string kMineSeries = "R G P G m D m P N P D S> N D m D P G P m R m G S";

// The id of a row whose "PatternId" is not a number.
constexpr int32_t kNoNumber = -1;

struct PatternRow {
  int32_t id;
  std::string name;
  std::string phrase;
  int32_t mode;
  bool operator==(const PatternRow&) const = default;
  friend void PrintTo(const PatternRow& r, std::ostream* os) {
    *os << r.id << " " << r.name << " " << r.phrase << " " << r.mode;
  }
};

class NotesTest : public PlayingTest {
 protected:
  std::vector<PatternRow> Rows() {
    std::vector<PatternRow> rows;
    auto rs = shell::DatabaseB.OpenRecordset("User Patterns", dao::dbOpenTable);
    for (; !rs.Eof(); rs.MoveNext())
      rows.push_back({rs.Fields("PatternId").IsNumber() ? static_cast<int32_t>(rs.Fields("PatternId").ToDouble()) : kNoNumber,
                      vb::NzString(rs.Fields("PatternName")),
                      vb::NzString(rs.Fields("PatternPhrase")), static_cast<int32_t>(vb::NzDouble(rs.Fields("PatternMode")))});
    rs.Close();
    return rows;
  }
  void AddRows(const std::string& sql) {
    shell::DatabaseB.Close();
    testsupport::RunSql(Path("mrB.kzy"), sql);
    shell::DatabaseB = dao::Database::OpenDatabase(Path("mrB.kzy"), true, false, "MS ACCESS;PWD=x");
  }
  // The keyboard route of "Define Pattern": the notes clicked, the pattern type chosen.
  void DefineByKeys(std::initializer_list<int16_t> notes, int runMode) {
    Menu("cMnuDefPat");
    for (const int16_t n : notes) ClickKeyOf(n);
    Answer(runMode);
  }
  static std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void SaveAs(const std::string& name) {
    Answer(1);  // "Save Defined Pattern?" Yes
    Ctl("cPatName").SetText(name);
    Press("cOK");
  }
};

TEST_F(NotesTest, ThePatternQuestionsMakeTheirTokens) {
  Press("cMajorScale");
  workshop::DefinePatternStep = 1;  // the question route
  Dispatch(26);
  EXPECT_EQ(workshop::OptionStep, 3);
  EXPECT_EQ(Text("cPrompts"), ExpectedPrompts("90"));
  Answer(1);  // Base Note
  Answer(1);  // Yes
  Answer(1);  // Up
  for (int page = 1; page < 4; ++page) Answer(3);  // Other, three times
  EXPECT_EQ(Caption("cO1"), "7");
  EXPECT_EQ(Caption("cO2"), "8");
  workshop::NoteCountPage = 2;
  workshop::sSetOptionsDisplay();
  Answer(1);  // 3
  Answer(1);  // Include in-between Notes
  EXPECT_EQ(workshop::UserPatternPhrase, "BUC3");
  EXPECT_EQ(Text("cPatName"), "S   R   G   m");
  EXPECT_EQ(workshop::OptionStep, 8);
  Answer(1);  // continue: Yes
  Answer(2);  // Last Note
  Answer(2);  // No
  Answer(2);  // Down
  Answer(2);  // 2
  Answer(2);  // Jump to Note
  EXPECT_EQ(workshop::UserPatternPhrase, "BUC3lDJ2");
  EXPECT_EQ(Text("cPatName"), "S   R   G   m   R");
  Answer(2);  // continue: No
  EXPECT_EQ(workshop::OptionStep, 9);
  Answer(2);  // Series
  Answer(2);  // not saved: built as it is
  EXPECT_EQ(workshop::PatternSource, 2);
  EXPECT_EQ(workshop::PatternRunMode, 2);
  EXPECT_FALSE(Shown("Frame2"));
  EXPECT_TRUE(Enabled("cPlay"));
  EXPECT_EQ(Split(sound::PhraseNotes).size() % 5, 0u);
  EXPECT_TRUE(messages.empty());
}

// Eight eights leave the scale from S: the token is taken back and the next starts afresh.
TEST_F(NotesTest, ATokenThatLeavesTheScaleIsTakenBack) {
  Press("cMajorScale");
  workshop::DefinePatternStep = 1;
  Dispatch(26);
  for (const int option : {1, 1, 1}) Answer(option);
  for (int page = 1; page < 7; ++page) Answer(3);
  Answer(2);  // 14
  Answer(1);
  EXPECT_EQ(MessageTexts(), Words{"The selected phrase cannot be illustrated. Please select another."});
  EXPECT_EQ(workshop::UserPatternPhrase, "");
  EXPECT_EQ(workshop::OptionStep, 3);
  EXPECT_EQ(Caption("Frame2"), "Starting Note");
}

TEST_F(NotesTest, APatternDefinedOnTheKeysIsSavedReopenedAndPlayedAgain) {
  Press("cMajorScale");
  Fastest();
  DefineByKeys({7, 9, 12}, 2);  // R, G, P; Series
  EXPECT_EQ(workshop::UserPatternPhrase, "bUJ1bUJ2bUJ4");
  EXPECT_EQ(Caption("Frame2"), "Save Pattern");
  SaveAs("mine");
  EXPECT_EQ(MessageTexts(), Words{"Pattern Saved as mine"});
  EXPECT_EQ(Rows(), (std::vector<PatternRow>{{1, "mine", "bUJ1bUJ2bUJ4", 2}}));
  for (const char* hidden : {"cOK", "Label4", "Frame2"}) EXPECT_FALSE(Shown(hidden)) << hidden;
  EXPECT_EQ(workshop::KeyLabelPurpose, 2);
  Press("cPlay");
  PlayUntilTheEnd();
  EXPECT_EQ(played, Words{kMineSeries});

  // Another visit: the pattern is listed and plays the same series.
  Press("cReturn");
  Open();
  Press("cMajorScale");
  Fastest();
  Menu("cMnuUsePat");
  EXPECT_EQ(ListLines(), Words{"mine"});
  EXPECT_EQ(Caption("Label6"), "Select Pattern");
  EXPECT_EQ(Text("cPrompts"), ExpectedPrompts("93,35"));
  Choose("mine");
  EXPECT_EQ(workshop::PatternRunMode, 2);
  EXPECT_EQ(workshop::PatternSource, 2);
  played.clear();
  Press("cPlay");
  PlayUntilTheEnd();
  EXPECT_EQ(played, Words{kMineSeries});
}

TEST_F(NotesTest, ASecondDefinitionStartsEmpty) {
  Press("cMajorScale");
  DefineByKeys({7, 9}, 1);
  Answer(2);
  EXPECT_EQ(workshop::UserPatternPhrase, "bUJ1bUJ2");
  DefineByKeys({12}, 1);
  EXPECT_EQ(workshop::UserPatternPhrase, "bUJ4");
  // The key clicks of a finished definition no longer add tokens.
  ClickKeyOf(14);
  EXPECT_EQ(workshop::UserPatternPhrase, "bUJ4");
}

// A figure that cannot run as a series over the scale (S> then R leaves the keyboard's
// notes in its later runs) is refused at Save with the message Play would give, and the
// user database is left as it was, byte for byte; once only, the same figure is saved.
TEST_F(NotesTest, APatternThatCannotPlayIsNotSaved) {
  AddRows(R"sql(INSERT INTO "User Patterns" VALUES (1, 'a', 'BUC1', 2);)sql");
  Press("cMajorScale");
  DefineByKeys({17, 7}, 2);  // S>, R; Series
  EXPECT_EQ(Text("cPatName"), "S>   R") << "one run previews";
  Answer(2);  // not saved: built as Play would play it
  const Words refused{"The selected phrase cannot be illustrated. Please select another."};
  EXPECT_EQ(MessageTexts(), refused);
  EXPECT_FALSE(Enabled("cPlay"));

  messages.clear();
  DefineByKeys({17, 7}, 2);
  const std::string before = FileBytes(UserFile());
  SaveAs("high");
  EXPECT_EQ(MessageTexts(), refused);
  EXPECT_EQ(FileBytes(UserFile()), before);
  EXPECT_EQ(Rows(), (std::vector<PatternRow>{{1, "a", "BUC1", 2}}));
  EXPECT_FALSE(Enabled("cPlay"));
  EXPECT_EQ(halts, 0);

  messages.clear();
  DefineByKeys({17, 7}, 1);  // One Time only
  SaveAs("high");
  EXPECT_EQ(MessageTexts(), Words{"Pattern Saved as high"});
  EXPECT_EQ(Rows().back(), (PatternRow{2, "high", "bUJ7bUJ1", 1}));
  Fastest();
  Press("cPlay");
  PlayUntilTheEnd();
  EXPECT_EQ(played, Words{"S> R"});
}

// The help's own example of a defined pattern, clicked as it says, plays what it says.
TEST_F(NotesTest, TheHelpsExampleOfADefinedPatternPlaysAsTheHelpSays) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/content/help/KZHelp.html");
  const std::string help((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t section = help.find("<h3>Defining a pattern of your own</h3>");
  ASSERT_NE(section, std::string::npos);
  const size_t from = help.find("For example", section);
  ASSERT_NE(from, std::string::npos);
  const std::string example = help.substr(from, help.find("</p>", from) - from);
  auto text = [](std::string t) {
    for (const auto& [entity, c] : {std::pair{"&gt;", ">"}, std::pair{"&lt;", "<"}})
      for (size_t at; (at = t.find(entity)) != std::string::npos;) t.replace(at, std::string(entity).size(), c);
    t.erase(std::remove(t.begin(), t.end(), ','), t.end());
    return Spaced(t);
  };
  auto tagged = [&](const std::string& in, const std::string& tag) {
    Words found;
    const std::regex element("<" + tag + ">([^<]*)</" + tag + ">");
    for (std::sregex_iterator it(in.begin(), in.end(), element), end; it != end; ++it) found.push_back(text((*it)[1]));
    return found;
  };
  // "... click <b>R</b>, <b>G</b> and <b>P</b>. "One Time only" plays <tt>...</tt>; "Series" plays <tt>...</tt>."
  const size_t clicksEnd = example.find(". ");
  ASSERT_NE(clicksEnd, std::string::npos);
  ASSERT_NE(example.find("major scale"), std::string::npos);
  const Words clicks = tagged(example.substr(0, clicksEnd), "b");
  const Words plays = tagged(example.substr(clicksEnd), "tt");
  ASSERT_EQ(plays.size(), 2u) << example;
  ASSERT_FALSE(clicks.empty()) << example;

  Press("cMajorScale");
  Fastest();
  for (const int runMode : {1, 2}) {
    SCOPED_TRACE(runMode == 1 ? "One Time only" : "Series");
    Menu("cMnuDefPat");
    for (const std::string& note : clicks) {
      const auto at = std::find(workshop::WBNoteNames.begin(), workshop::WBNoteNames.end(), note);
      ASSERT_NE(at, workshop::WBNoteNames.end()) << note;
      ClickKeyOf(static_cast<int16_t>(at - workshop::WBNoteNames.begin()));
    }
    EXPECT_EQ(Spaced(Text("cPatName")), plays[0]) << "shown under \"Selected Base Pattern\" as clicked";
    EXPECT_EQ(Caption("Label6"), "Selected Base Pattern");
    EXPECT_EQ(Caption("cO1"), "One Time only");
    EXPECT_EQ(Caption("cO2"), "Series");
    Answer(runMode);
    Answer(2);  // not saved
    played.clear();
    Press("cPlay");
    PlayUntilTheEnd();
    EXPECT_EQ(played, Words{plays[static_cast<size_t>(runMode - 1)]});
  }
  EXPECT_EQ(plays[1], kMineSeries);
  EXPECT_TRUE(messages.empty());
}

// Raga mode: a pattern clicked on the raga's keys plays the notes clicked, once or as a
// series over the raga's notes, also when the aroha passes a clicked note over (Yaman's
// here rises without P); saved and chosen again it plays the same.
TEST_F(NotesTest, InRagaModeAPatternPlaysTheNotesClickedOnTheKeys) {
  struct Case {
    std::vector<int16_t> clicks;
    const char* preview;
    int runMode;
    std::string phrase;
  };
  const Case cases[] = {
      {{12}, "P", 1, "P"},
      {{7, 9, 12}, "R G P", 1, "R G P"},
      {{7, 9, 12}, "R G P", 2, "R G P G M D M P N P D S> N D M D P G P M R M G S"},
  };
  Press("cNotesForRaga");
  Choose("Yaman");
  Fastest();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phrase);
    Menu("cMnuDefPat");
    for (const int16_t n : c.clicks) ClickKeyOf(n);
    EXPECT_EQ(Spaced(Text("cPatName")), c.preview);
    Answer(c.runMode);
    Answer(2);
    played.clear();
    Press("cPlay");
    PlayUntilTheEnd();
    EXPECT_EQ(played, Words{c.phrase});
  }
  DefineByKeys({7, 9, 12}, 2);
  SaveAs("yaman");
  Menu("cMnuUsePat");
  Choose("yaman");
  played.clear();
  Press("cPlay");
  PlayUntilTheEnd();
  EXPECT_EQ(played, Words{cases[2].phrase});
  EXPECT_EQ(MessageTexts(), Words{"Pattern Saved as yaman"});
}

// A number that is not a number (a damaged user database) is in nobody's way, and kept.
TEST_F(NotesTest, NewPatternsTakeTheNextFreeNumber) {
  AddRows(R"sql(INSERT INTO "User Patterns" VALUES (1, 'a', 'BUC1', 2), (3, 'c', 'BUC2', 1), ('x', 'b', 'BUC3', 2);)sql");
  Press("cMajorScale");
  DefineByKeys({7}, 1);
  SaveAs("up");
  DefineByKeys({9}, 2);
  SaveAs("down");
  EXPECT_EQ(Rows(), (std::vector<PatternRow>{{1, "a", "BUC1", 2}, {3, "c", "BUC2", 1}, {kNoNumber, "b", "BUC3", 2},
                                             {4, "up", "bUJ1", 1}, {5, "down", "bUJ2", 2}}));
  EXPECT_EQ(halts, 0);
}

TEST_F(NotesTest, AUsedOrBlankNameIsRefusedAndTheNameBoxStays) {
  AddRows(R"sql(INSERT INTO "User Patterns" VALUES (1, 'Mine', 'BUC1', 2);)sql");
  Press("cMajorScale");
  DefineByKeys({7}, 1);
  SaveAs("mine");
  EXPECT_EQ(MessageTexts(), Words{"Pattern Name already used. Enter different Name."});
  EXPECT_EQ(Text("cPatName"), "");
  EXPECT_TRUE(Shown("cPatName") && Shown("cOK"));
  messages.clear();
  Ctl("cPatName").SetText("   ");
  Press("cOK");
  EXPECT_EQ(MessageTexts(), Words{"Please enter a name for the pattern."});
  EXPECT_EQ(Rows().size(), 1u);
  messages.clear();
  Ctl("cPatName").SetText("Yours");
  Press("cOK");
  EXPECT_EQ(MessageTexts(), Words{"Pattern Saved as Yours"});
  EXPECT_EQ(Rows().back(), (PatternRow{2, "Yours", "bUJ1", 1}));
}

// The name is taken as it is compared and stored: " pat1" is "pat1", and a name with a
// control character in it or too long is refused, the name box staying.
TEST_F(NotesTest, ANameIsTrimmedBeforeItIsComparedAndStored) {
  Press("cMajorScale");
  DefineByKeys({7}, 1);
  SaveAs(" pat1 ");
  EXPECT_EQ(MessageTexts(), Words{"Pattern Saved as pat1"});
  DefineByKeys({9}, 1);
  Answer(1);  // "Save Defined Pattern?" Yes
  for (const std::string& refused : {std::string("pa\tt2"), std::string(51, 'p')}) {
    messages.clear();
    Ctl("cPatName").SetText(refused);
    Press("cOK");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].prompt.rfind("Please use a Name", 0), 0u) << messages[0].prompt;
    EXPECT_EQ(Text("cPatName"), refused) << "the work stays on screen";
  }
  messages.clear();
  Ctl("cPatName").SetText("pat1");
  Press("cOK");
  EXPECT_EQ(MessageTexts(), Words{"Pattern Name already used. Enter different Name."});
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].name, "pat1");
}

TEST_F(NotesTest, AFailedSaveSaysSoAndLeavesTheTableAsItWas) {
  AddRows(R"sql(INSERT INTO "User Patterns" VALUES (1, 'a', 'BUC1', 2);)sql");
  // The disk layer is put in place before the user database is opened again.
  testsupport::SqliteDiskFull::Disarm();
  AddRows("");
  Press("cMajorScale");
  DefineByKeys({7, 9}, 2);
  Answer(1);
  Ctl("cPatName").SetText("full");
  testsupport::SqliteDiskFull::Arm(Path("mrB.kzy"));
  Press("cOK");
  testsupport::SqliteDiskFull::Disarm();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].prompt.find("The pattern could not be saved"), std::string::npos);
  EXPECT_NE(messages[0].prompt.find("Free space on that disk, and try again."), std::string::npos)
      << "the advice of a full disk: " << messages[0].prompt;
  EXPECT_EQ(Text("cPatName"), "full") << "the work stays on screen";
  EXPECT_TRUE(Shown("cOK"));
  EXPECT_EQ(halts, 0);
  EXPECT_EQ(Rows(), (std::vector<PatternRow>{{1, "a", "BUC1", 2}}));
  messages.clear();
  Press("cOK");
  EXPECT_EQ(MessageTexts(), Words{"Pattern Saved as full"});
  EXPECT_EQ(Rows().back(), (PatternRow{2, "full", "bUJ1bUJ2", 2}));
}

TEST_F(NotesTest, NoUserPatternsIsSaidAndAListClickBesideTheLinesDoesNothing) {
  Press("cMajorScale");
  Menu("cMnuUsePat");
  EXPECT_EQ(MessageTexts(), Words{"No User-defined Patterns are available"});
  EXPECT_FALSE(Shown("cRagaList"));
  EXPECT_EQ(workshop::PatternSource, 0);
  AddRows(R"sql(INSERT INTO "User Patterns" VALUES (1, 'a', 'BUC1', 2);)sql");
  Menu("cMnuUsePat");
  Ctl("cRagaList").RaiseFromUser(forms::Event::Click);
  EXPECT_EQ(workshop::PatternSource, 0);
  EXPECT_EQ(halts, 0);
}

TEST_F(NotesTest, TheStartingNoteOfATokenCountsTheScaleNotesAboveS) {
  sound::CurrTonicNoteId = 2;
  Press("cReturn");
  Open();
  Press("cMajorScale");
  Menu("cMnuDefPat");
  EXPECT_EQ(workshop::fCountMarkedNotes(15), 2);  // G with tonic key 2
  EXPECT_EQ(workshop::fCountMarkedNotes(11), 0);  // S
  EXPECT_EQ(workshop::fCountMarkedNotes(23), 7);  // S>
  EXPECT_EQ(workshop::fCountMarkedNotes(12), -1);  // r is no note of the scale
  EXPECT_EQ(workshop::fCountMarkedNotes(24), -1);  // past S>
  for (int16_t label = 0; label <= 40; ++label) ClickKey(label);
  EXPECT_EQ(halts, 0);
}

TEST_F(NotesTest, TheMeendDemoGlidesFromTheFirstNoteToTheSecond) {
  Press("cMajorScale");
  Fastest();
  Pattern("cMnu1UC");
  Press("cPlay");
  PlayUntilTheEnd();
  played.clear();
  Menu("cMnuMeePat");
  for (const char* button : {"cPlay", "cStartLoop"})
    EXPECT_FALSE(Ctl(button).TakesInput()) << button << ": no note chosen, nothing to play";
  EXPECT_EQ(workshop::KeyLabelPurpose, 3);
  EXPECT_EQ(Caption("Label10"), "Meend Pattern Demo - select first note");
  EXPECT_EQ(Text("cPrompts"), ExpectedPrompts("94"));
  ClickKeyOf(5);  // S
  EXPECT_EQ(Caption("Label10"), "Meend Pattern Demo - select second Note");
  EXPECT_EQ(Text("cPrompts"), ExpectedPrompts("95"));
  ClickKeyOf(7);  // R
  EXPECT_TRUE(Locked());
  PlayUntilTheEnd();
  EXPECT_EQ(played, Words{"S R S'R"});
  EXPECT_EQ(sound::TPlayInfo.Timings[0], "23 23 23");
  EXPECT_EQ(Caption("Label10"), "Meend Pattern Demo - select first Note");
  // A second note equal to the first still plays the four notes.
  played.clear();
  ClickKeyOf(9);
  ClickKeyOf(9);
  PlayUntilTheEnd();
  EXPECT_EQ(played, Words{"G G G'G"});
  // The demo waits for its next notes: Play has nothing to replay.
  for (const char* button : {"cPlay", "cStartLoop"})
    EXPECT_FALSE(Ctl(button).TakesInput()) << button << " after a glide";
  EXPECT_TRUE(messages.empty());
}

// The pattern shown before the meend demo is put away (a change of playing mode does
// not build it again behind the demo); a pattern chosen ends the demo.
TEST_F(NotesTest, TheMeendDemoEndsWhenAPatternIsChosen) {
  Press("cMajorScale");
  Pattern("cMnu1UC");
  Menu("cMnuMeePat");
  Screen().Get<forms::OptionButton>("cOPract").Select();
  EXPECT_FALSE(Ctl("cPlay").TakesInput());
  EXPECT_EQ(workshop::KeyLabelPurpose, 3);
  ClickKeyOf(5);  // the glide's first note
  Pattern("cMnu2UC");
  EXPECT_EQ(workshop::KeyLabelPurpose, 2);
  EXPECT_EQ(Caption("Label10"), "Working with Major Scale - Select desired Music Pattern");
  EXPECT_TRUE(Ctl("cPlay").TakesInput());
  ClickKeyOf(7);  // no second note of a glide: nothing plays
  EXPECT_NE(Player().Mode(), mci::mciModePlay);
  EXPECT_EQ(Text("cPatName"), "S R G");
  EXPECT_TRUE(messages.empty());
}

// The quiz asks a note drawn with the runtime's Rnd: a natural one here (the draws of
// other notes are passed over); a key click plays its own note; Show Note lights and
// plays the quiz note, not the key heard last.
TEST_F(NotesTest, TheQuizPlaysAHiddenNoteAndShowNotePlaysThatNote) {
  testsupport::ScriptedRnd rnd({Pick(2, 25), Pick(9, 25), Pick(6, 25)});  // d<, g: not natural; S
  Press("cNotesQuiz");
  EXPECT_EQ(Caption("Frame2"), "Notes Type");
  EXPECT_EQ(Text("cPrompts"), ExpectedPrompts("97"));
  Answer(2);  // 'Shuddha' Notes only
  EXPECT_EQ(workshop::QuizNoteKind, 2);
  EXPECT_EQ(rnd.Drawn(), 3u);
  EXPECT_EQ(workshop::QuizNote, 6);
  EXPECT_EQ(sound::CurrOperationMode, 1);
  EXPECT_EQ(Text("cPrompts"), ExpectedPrompts("36"));
  EXPECT_TRUE(Shown("cShowNote"));
  EXPECT_EQ(Caption("cSelNewSca"), "Select New Note");
  EXPECT_FALSE(Shown("Frame1"));
  // While the note plays, Show Note, Select New Note and the keys do nothing.
  ASSERT_EQ(Player().Mode(), mci::mciModePlay);
  Ctl("cShowNote").RaiseFromUser(forms::Event::Click);
  Ctl("cSelNewSca").RaiseFromUser(forms::Event::Click);
  ClickKeyOf(9);
  EXPECT_EQ(rnd.Left(), 0u);
  PlayUntilTheEnd();
  EXPECT_EQ(played, Words{"S"});
  for (int16_t r = 1; r <= 40; ++r) EXPECT_NE(Screen().Ctl("cL", r).BackColor(), sound::kCurrentNoteColour) << r;

  ClickKeyOf(9);  // G heard
  PlayUntilTheEnd();
  Press("cShowNote");
  EXPECT_EQ(ReedOf("S").BackColor(), sound::kCurrentNoteColour);
  EXPECT_NE(ReedOf("G").BackColor(), sound::kCurrentNoteColour);
  PlayUntilTheEnd();
  EXPECT_EQ(played, (Words{"S", "G", "S"}));

  rnd.Add({Pick(18, 25)});  // S>
  Press("cSelNewSca");
  EXPECT_EQ(workshop::QuizNote, 18);
  PlayUntilTheEnd();
  EXPECT_EQ(played.back(), "S>");
  EXPECT_TRUE(messages.empty());
}

// Play and Start Looping sound the quiz's own note, never the key tried last; the key
// heard leaves the menus as the quiz lays them out.
TEST_F(NotesTest, PlayAndLoopingInTheQuizSoundTheNoteAsked) {
  testsupport::ScriptedRnd rnd({Pick(10, 25)});  // G
  Press("cNotesQuiz");
  Answer(1);
  PlayUntilTheEnd();
  std::vector<bool> menus;
  for (const char* menu : {"cMnuMusPat", "cMnuKebDis", "cMnuNotScr", "cMnuTonNot", "cMnuHel", "cMnuSyn"})
    menus.push_back(Enabled(menu));
  for (const int16_t key : {12, 5}) {  // P, S
    ClickKeyOf(key);
    PlayUntilTheEnd();
  }
  std::vector<bool> after;
  for (const char* menu : {"cMnuMusPat", "cMnuKebDis", "cMnuNotScr", "cMnuTonNot", "cMnuHel", "cMnuSyn"})
    after.push_back(Enabled(menu));
  EXPECT_EQ(after, menus);
  Press("cPlay");
  PlayUntilTheEnd();
  EXPECT_EQ(played, (Words{"G", "P", "S", "G"}));
  ClickKeyOf(14);  // D
  PlayUntilTheEnd();
  played.clear();
  Press("cStartLoop");
  PlayUntilPlayed(3);
  Press("cStopLoop");
  PlayUntilTheEnd();
  EXPECT_EQ(Words(played.begin(), played.begin() + 3), Words(3, "G"));
  EXPECT_EQ(workshop::QuizNote, 10);
  EXPECT_TRUE(messages.empty());
}

TEST_F(NotesTest, QuizNotesAreOfTheKindAsked) {
  struct Case {
    int16_t kind;
    std::vector<int> draws;
    int16_t note;
  };
  const Case cases[] = {{1, {2}, 2}, {2, {2, 4, 9, 5}, 5}, {3, {1, 3, 5, 6, 14}, 14}, {3, {4}, 4}};
  for (const Case& c : cases) {
    std::vector<double> values;
    for (const int k : c.draws) values.push_back(Pick(k, 25));
    testsupport::ScriptedRnd rnd(values);
    workshop::QuizNoteKind = c.kind;
    EXPECT_EQ(workshop::fGetValidNoteId(), c.note) << c.kind;
    EXPECT_EQ(rnd.Left(), 0u);
  }
  // A source that never gives a note of the kind does not keep the quiz drawing for ever.
  const vb::RndSource previous = vb::SetRndSource([] { return Pick(1, 25); });
  workshop::QuizNoteKind = 3;
  EXPECT_FALSE(workshop::fIsShuddha(workshop::fGetValidNoteId()));
  vb::SetRndSource(previous);
  for (int16_t n = 1; n <= 25; ++n) {
    const bool natural = n == 1 || n == 3 || n == 5 || n == 6 || n == 8 || n == 10 || n == 11 || n == 13 ||
                         n == 15 || n == 17 || n == 18 || n == 20 || n == 22 || n == 23 || n == 25;
    EXPECT_EQ(workshop::fIsShuddha(n), natural) << n;
  }
}

// The drone alone loops over its restart half way until Stop Looping silences it at
// once; the player's late notice of that stop is no end of a phrase.
TEST_F(NotesTest, TheDroneAloneLoopsUntilStopLoopingSilencesIt) {
  int written = 0;
  sound::SoundLib.FWavGenerateDroneFile = [&written](int32_t variant, const std::string& file, int32_t option) {
    ++written;
    EXPECT_EQ(variant, 2);
    EXPECT_EQ(option, 2);
    soundlib::WavWriter writer;
    if (!writer.Open(file)) return int16_t{0};
    const std::vector<int16_t> silence(44100 * 32 / 10 * 2, 0);  // two cycles of 3.2 s
    writer.Write(silence.data(), static_cast<int64_t>(silence.size()));
    return writer.Close() ? int16_t{1} : int16_t{0};
  };
  Menu("cMnuWitN");
  EXPECT_EQ(sound::CurrDroneType, 3);
  EXPECT_EQ(written, 1);
  ASSERT_EQ(Player().Mode(), mci::mciModePlay);
  EXPECT_EQ(workshop::WBDoneMode, 1);
  EXPECT_TRUE(Enabled("cStopLoop"));
  EXPECT_TRUE(Locked());
  int restarts = 0;
  int32_t last = 0;
  PlayFor(15s, [&] {
    if (Player().Position() < last) ++restarts;
    last = Player().Position();
    return false;
  });
  EXPECT_GE(restarts, 3) << "played again from its start";
  EXPECT_EQ(Player().Mode(), mci::mciModePlay);
  const int ends = Ends();
  Press("cStopLoop");
  EXPECT_EQ(Player().Mode(), mci::mciModeNotOpen) << "silent at once";
  EXPECT_EQ(sound::LoopFlag, 0);
  EXPECT_EQ(workshop::WBMode, 0);
  EXPECT_TRUE(Enabled("cMajorScale"));
  Press("cMajorScale");  // a mode at once: the drone's late notice must not end a phrase
  PlayFor(3s);
  EXPECT_EQ(Ends(), ends);
  EXPECT_EQ(Player().Mode(), mci::mciModeNotOpen);
  EXPECT_TRUE(messages.empty());
}

TEST_F(NotesTest, ADroneFileThatCannotBeWrittenIsSaid) {
  sound::SoundLib.FWavGenerateDroneFile = [](int32_t, const std::string&, int32_t) { return int16_t{0}; };
  Menu("cMnuWitP");
  EXPECT_EQ(MessageTexts(), Words{"Error in generating drone file"});
  EXPECT_NE(Player().Mode(), mci::mciModePlay);
  EXPECT_TRUE(Enabled("cMajorScale"));
}

TEST_F(NotesTest, ClosingTheWindowWhileTheDroneLoopsLetsItGo) {
  sound::SoundLib.FWavGenerateDroneFile = [](int32_t, const std::string& file, int32_t) {
    soundlib::WavWriter writer;
    const std::vector<int16_t> silence(44100, 0);
    return writer.Open(file) && writer.Write(silence.data(), 44100) && writer.Close() ? int16_t{1} : int16_t{0};
  };
  Menu("cMnuWitM");
  ASSERT_EQ(Player().Mode(), mci::mciModePlay);
  const int stops = TraceEntries("StopAndClosePlayer");
  Screen().CloseFromUser();
  EXPECT_EQ(TraceEntries("StopAndClosePlayer"), stops + 1) << "the drone was stopped as the window closed";
  EXPECT_EQ(sound::LoopFlag, 0);
  EXPECT_EQ(shell::CurrFormId, 1);
  PlayFor(2s);
  EXPECT_EQ(halts, 0);
}

TEST_F(NotesTest, SelectNewScaleOrRagaAsksAgain) {
  Press("cNotePatterns");
  Answer(1);
  Choose("Kalyan");
  Press("cSelNewSca");
  EXPECT_EQ(Caption("Frame2"), "Scale Category");
  EXPECT_FALSE(Shown("cPattern"));
  EXPECT_EQ(Text("cPrompts"), ExpectedPrompts("88"));
  Answer(1);
  Choose("Todi");
  EXPECT_EQ(Text("cPattern"), "S r g M P d N S> ");
  Press("cSwitchWBMode");
  Press("cNotesForRaga");
  Choose("Bhupali");
  Press("cSelNewSca");
  EXPECT_TRUE(Shown("cRagaList"));
  EXPECT_EQ(ListLines().size(), 5u);
  Choose("Bhairav");
  EXPECT_EQ(common::CurrRagaName, "Bhairav");
  EXPECT_TRUE(messages.empty());
}

// Each control and menu item of the form stores its word and calls the dispatcher.
TEST_F(NotesTest, TheFormEventsSetTheirWords) {
  struct Case {
    const char* control;
    std::function<int32_t()> word;
    int32_t value;
  };
  soundLib.failWhen = [](const testsupport::SoundLibCall&) { return true; };  // a tonic change goes no further
  const char* tonics[] = {"cMnuW7", "cMnuW1", "cMnuB1", "cMnuW2", "cMnuB2", "cMnuW3",
                          "cMnuW4", "cMnuB3", "cMnuW5", "cMnuB4", "cMnuW6", "cMnuB5"};
  for (int16_t k = 0; k < 12; ++k) {
    Ctl(tonics[k]).RaiseFromUser(forms::Event::Click);
    EXPECT_EQ(sound::NewTonicNoteId, k + 1) << tonics[k];
    EXPECT_EQ(sound::CurrTonicNoteId, 3) << tonics[k];
  }
  soundLib.failWhen = {};
  messages.clear();
  Press("cMajorScale");
  const char* patterns[] = {"cMnuSToS", "cMnuPToP", "cMnu1UC", "cMnu2UC", "cMnu3UC", "cMnu1UC2UC", "cMnu2UC3UC",
                            "cMnu2UJD1J"};
  for (int32_t k = 0; k < 8; ++k) {
    Ctl(patterns[k]).RaiseFromUser(forms::Event::Click);
    EXPECT_EQ(workshop::BasePatternNo, k) << patterns[k];
    EXPECT_EQ(workshop::PatternSource, 1) << patterns[k];
  }
  const Case cases[] = {
      {"cMnuDonShoKey", [] { return sound::KeyboardDisplay; }, 2},
      {"cMnuShoKey", [] { return sound::KeyboardDisplay; }, 1},
      {"cMnuDev", [] { return shell::NotationScript; }, 1},
      {"cMnuEng", [] { return shell::NotationScript; }, 2},
      {"cOPract", [] { return sound::CurrOperationMode; }, 3},
      {"cOLearn", [] { return sound::CurrOperationMode; }, 2},
  };
  for (const Case& c : cases) {
    if (Screen().Ctl(c.control).KindOf() == forms::Kind::OptionButton) {
      Screen().Get<forms::OptionButton>(c.control).Select();
    } else {
      Ctl(c.control).RaiseFromUser(forms::Event::Click);
    }
    EXPECT_EQ(c.word(), c.value) << c.control;
  }
  EXPECT_TRUE(Screen().Get<forms::MenuItem>("cMnuShoKey").Checked());
  EXPECT_TRUE(Screen().Get<forms::MenuItem>("cMnuEng").Checked());
  Press("cStartLoop");
  EXPECT_EQ(sound::LoopFlag, -1);
  Press("cStopLoop");
  EXPECT_EQ(sound::LoopFlag, 0);
  PlayUntilTheEnd();
  Ctl("cMnuDefPat").RaiseFromUser(forms::Event::Click);
  EXPECT_EQ(workshop::DefinePatternStep, 2);
  EXPECT_TRUE(messages.empty());
}

// At every step of the learner's way through the modes the screen says only what is so:
// the speed slider comes with "Slower" and "Faster", the mode line names the mode being
// entered, a prompt names "Switch Mode" only while it can be used, the question under the
// panel goes with its panel (but while a scale's notes are picked), and "Play Drone Only"
// is offered only while no mode is chosen.
TEST_F(NotesTest, AtEveryStepTheScreenSaysOnlyWhatIsSo) {
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* modeLine;  // nullptr: not checked here
    const char* prompts;   // nullptr: not checked here
  };
  const char* const noMode = "No Workbench Mode selected currently";
  const Step steps[] = {
      {"no mode", [] {}, noMode, "34"},
      {"the major scale", [&] { Press("cMajorScale"); }, "Working with Major Scale - Select desired Music Pattern",
       "40,35"},
      {"a pattern chosen", [&] { Fastest(); Pattern("cMnu1UC"); }, nullptr, "35,39"},
      {"a pattern being defined", [&] { Menu("cMnuDefPat"); ClickKeyOf(7); },
       "Working with Major Scale - Define a Music Pattern", "96"},
      {"its save asked", [&] { Answer(1); }, "Working with Major Scale - Define a Music Pattern", "98"},
      {"its name asked", [&] { Answer(1); }, "Working with Major Scale - Define a Music Pattern", "99"},
      {"back to the choice of mode", [&] { Press("cSwitchWBMode"); }, noMode, "34"},
      {"the major scale again", [&] { Press("cMajorScale"); }, nullptr, nullptr},
      {"other scales asked", [&] { Press("cSwitchWBMode"); Press("cNotePatterns"); }, "Working with Note Scales",
       "88"},
      {"a scale type asked", [&] { Answer(2); }, "Working with Note Scales", "37,35"},
      {"a scale being picked", [&] { Answer(1); }, "Working with Note Scales", "38,35"},
      {"the scale complete", [&] { for (const int16_t n : {7, 9, 12, 14}) ClickKeyOf(n); },
       "Working with Note Scales - Select desired Music Pattern", "40,87,35"},
      {"a pattern defined over it", [&] { Menu("cMnuDefPat"); }, "Working with Note Scales - Define a Music Pattern",
       "96"},
      {"the thata list", [&] { Press("cSelNewSca"); Answer(1); }, "Working with Note Scales", "89"},
      {"a thata", [&] { Choose("Kalyan"); }, "Working with Note Scales", "40,87,35"},
      {"the raga list", [&] { Press("cSwitchWBMode"); Press("cNotesForRaga"); }, "Working with Raga Notes", "70"},
      {"a raga", [&] { Choose("Bhupali"); }, "Working with Raga Notes - Select desired Music Pattern",
       "40,91,92,35"},
      {"a raga pattern", [&] { Pattern("cMnu2UC"); }, nullptr, "35,39"},
      {"the quiz asked", [&] { Press("cSwitchWBMode"); Press("cNotesQuiz"); }, "Taking Note Recognition Quiz", "97"},
      {"a quiz note",
       [&] {
         testsupport::ScriptedRnd rnd({Pick(6, 25)});
         Answer(1);
         PlayUntilTheEnd();
       },
       "Taking Note Recognition Quiz", "36"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    ASSERT_FALSE(Screen().Busy());
    if (step.modeLine != nullptr) {
      EXPECT_EQ(Caption("Label10"), step.modeLine);
    }
    if (workshop::WBMode != 0) {
      EXPECT_NE(Caption("Label10"), noMode);
    }
    if (step.prompts != nullptr) {
      EXPECT_EQ(Text("cPrompts"), ExpectedPrompts(step.prompts));
    }
    for (const char* label : {"Label8", "Label9"}) EXPECT_EQ(Shown(label), Shown("cSlider")) << label;
    if (Text("cPrompts").find("\"Switch Mode\"") != std::string::npos) {
      EXPECT_TRUE(Ctl("cSwitchWBMode").TakesInput()) << Text("cPrompts");
    }
    if (Shown("Label4")) {
      EXPECT_TRUE(Shown("Frame2") || workshop::KeyLabelPurpose == 1) << Caption("Label4");
    }
    const auto& drone = Screen().Get<forms::MenuItem>("cMnuPlaDro");
    if (Shown("cMnuPlaDro")) {
      EXPECT_EQ(drone.Action()->isEnabled(), workshop::WBMode == 0);
      EXPECT_EQ(Ctl("cMnuWitP").TakesInput(), workshop::WBMode == 0);
    }
  }
  EXPECT_TRUE(messages.empty());
}

// The texts on show follow the moments that change them: while the drone alone plays the
// prompt says how to stop it (the mode buttons it offered before are locked); the line
// under the answered scale-type question counts the notes still to be picked; while a
// pattern is defined the mode line names that stage, and however the definition ends
// (saved, used unsaved, a pattern chosen, the meend demo) the mode's own line comes back.
TEST_F(NotesTest, TheTextsOnShowSayWhatIsSoAtEachMoment) {
  sound::SoundLib.FWavGenerateDroneFile = [](int32_t, const std::string& file, int32_t) {
    soundlib::WavWriter writer;
    const std::vector<int16_t> silence(44100, 0);
    return writer.Open(file) && writer.Write(silence.data(), 44100) && writer.Close() ? int16_t{1} : int16_t{0};
  };
  const char* const noMode = "No Workbench Mode selected currently";
  const char* const majorPatterns = "Working with Major Scale - Select desired Music Pattern";
  const char* const majorDefining = "Working with Major Scale - Define a Music Pattern";
  const char* const scalePatterns = "Working with Note Scales - Select desired Music Pattern";
  const char* const scaleDefining = "Working with Note Scales - Define a Music Pattern";
  const char* const ragaPatterns = "Working with Raga Notes - Select desired Music Pattern";
  const char* const ragaDefining = "Working with Raga Notes - Define a Music Pattern";
  const char* const kind = "Select Pattern Type";  // the question of a definition by clicked notes
  struct Moment {
    const char* what;
    std::function<void()> act;
    const char* modeLine;
    const char* prompts;  // nullptr: not checked here
    const char* below;    // Label4, the line under the question panel; nullptr: hidden
  };
  const Moment moments[] = {
      {"the drone alone playing", [&] { Menu("cMnuWitP"); }, noMode, "100", nullptr},
      {"the drone stopped", [&] { Press("cStopLoop"); }, noMode, "34", nullptr},
      {"the scale type asked", [&] { Press("cNotePatterns"); Answer(2); }, "Working with Note Scales", "37,35",
       "Select Scale Type"},
      {"an Audav scale's notes to pick", [&] { Answer(1); }, "Working with Note Scales", "38,35",
       "Select 4 more Notes"},
      {"R picked", [&] { ClickKeyOf(7); }, "Working with Note Scales", "38,35", "Select 3 more Notes"},
      {"R picked again", [&] { ClickKeyOf(7); }, "Working with Note Scales", "38,35", "Select 3 more Notes"},
      {"G picked", [&] { ClickKeyOf(9); }, "Working with Note Scales", "38,35", "Select 2 more Notes"},
      {"P picked", [&] { ClickKeyOf(12); }, "Working with Note Scales", "38,35", "Select 1 more Note"},
      {"D picked: the scale complete", [&] { ClickKeyOf(14); }, scalePatterns, "40,87,35", nullptr},
      {"a pattern being defined", [&] { Menu("cMnuDefPat"); }, scaleDefining, "96", kind},
      {"its notes clicked", [&] { ClickKeyOf(7); ClickKeyOf(12); }, scaleDefining, "96", kind},
      {"its save asked", [&] { Answer(1); }, scaleDefining, "98", "Save Defined Pattern?"},
      {"its name asked", [&] { Answer(1); }, scaleDefining, "99", nullptr},
      {"a name refused", [&] { Ctl("cPatName").SetText("   "); Press("cOK"); }, scaleDefining, "99", nullptr},
      {"the pattern saved", [&] { Ctl("cPatName").SetText("Mine"); Press("cOK"); }, scalePatterns, "35,39",
       nullptr},
      {"the major scale", [&] { Press("cSwitchWBMode"); Press("cMajorScale"); }, majorPatterns, "40,35", nullptr},
      {"a definition", [&] { Menu("cMnuDefPat"); ClickKeyOf(9); }, majorDefining, "96", kind},
      {"the definition used unsaved", [&] { Answer(2); Answer(2); }, majorPatterns, "35,39", nullptr},
      {"another definition", [&] { Menu("cMnuDefPat"); }, majorDefining, "96", kind},
      {"the meend demo instead", [&] { Menu("cMnuMeePat"); }, "Meend Pattern Demo - select first note", "94",
       nullptr},
      {"a pattern chosen", [&] { Pattern("cMnu1UC"); }, majorPatterns, "35,39", nullptr},
      {"a definition again", [&] { Menu("cMnuDefPat"); ClickKeyOf(7); }, majorDefining, "96", kind},
      {"a pattern chosen instead", [&] { Pattern("cMnu2UC"); }, majorPatterns, "35,39", nullptr},
      {"a thata's scale", [&] { Press("cSwitchWBMode"); Press("cNotePatterns"); Answer(1); Choose("Kalyan"); },
       "Working with Note Scales", "40,87,35", nullptr},
      {"a definition over it", [&] { Menu("cMnuDefPat"); }, scaleDefining, "96", kind},
      {"a pattern chosen over it", [&] { Pattern("cMnu1UC"); }, "Working with Note Scales", "35,39", nullptr},
      {"a raga's notes", [&] { Press("cSwitchWBMode"); Press("cNotesForRaga"); Choose("Bhupali"); }, ragaPatterns,
       "40,91,92,35", nullptr},
      {"a definition over them", [&] { Menu("cMnuDefPat"); ClickKeyOf(7); }, ragaDefining, "96", kind},
      {"grace notes changed meanwhile", [&] { Menu("cMnuUseGraNot"); }, ragaDefining, nullptr, kind},
      {"back to the choice of mode", [&] { Press("cSwitchWBMode"); }, noMode, "34", nullptr},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    m.act();
    EXPECT_EQ(Caption("Label10"), m.modeLine);
    if (m.prompts != nullptr) {
      EXPECT_EQ(Text("cPrompts"), ExpectedPrompts(m.prompts));
    }
    EXPECT_EQ(Shown("Label4"), m.below != nullptr);
    if (m.below != nullptr) {
      EXPECT_EQ(Caption("Label4"), m.below);
    }
    // A button the prompt names can be used now.
    for (const auto& [caption, button] :
         {std::pair{"\"Stop Looping\"", "cStopLoop"}, {"\"OK\"", "cOK"}, {"\"Switch Mode\"", "cSwitchWBMode"}}) {
      if (Text("cPrompts").find(caption) != std::string::npos) {
        EXPECT_TRUE(Shown(button) && Ctl(button).TakesInput()) << caption << " in " << Text("cPrompts");
      }
    }
    EXPECT_EQ(Caption("Label10").find("Define a Music Pattern") != std::string::npos,
              workshop::fPatternBeingDefined());
  }
  EXPECT_EQ(MessageTexts(), (Words{"Please enter a name for the pattern.", "Pattern Saved as Mine"}));
}

// While a mode's scale, raga or kind of quiz note is being chosen, "Play Drone Only" shows
// disabled and its items start nothing, the menu or the item itself: the question stays to
// be answered, and the quiz goes on from its answer. Switch Mode offers the drone again.
TEST_F(NotesTest, PlayDroneOnlyWaitsWhileAModeIsBeingChosen) {
  int written = 0;
  sound::SoundLib.FWavGenerateDroneFile = [&written](int32_t, const std::string&, int32_t) {
    ++written;
    return int16_t{0};
  };
  struct Case {
    const char* what;
    std::function<void()> enter;
    const char* shownAfter;  // what is still there to be answered
  };
  const Case cases[] = {
      {"the scale asked", [&] { Press("cNotePatterns"); }, "Frame2"},
      {"the thata list", [&] { Press("cNotePatterns"); Answer(1); }, "cRagaList"},
      {"the scale type asked", [&] { Press("cNotePatterns"); Answer(2); }, "Frame2"},
      {"the raga list", [&] { Press("cNotesForRaga"); }, "cRagaList"},
      {"the notes quiz asked", [&] { Press("cNotesQuiz"); }, "Frame2"},
  };
  auto& dronesMenu = Screen().Get<forms::MenuItem>("cMnuPlaDro");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(workshop::WBMode, 0);
    EXPECT_TRUE(dronesMenu.Action()->isEnabled());
    EXPECT_TRUE(Ctl("cMnuWitP").TakesInput());
    c.enter();
    const int16_t mode = workshop::WBMode;
    EXPECT_TRUE(Shown("cMnuPlaDro"));
    EXPECT_FALSE(dronesMenu.Action()->isEnabled()) << "shown disabled";
    for (const char* item : {"cMnuWitP", "cMnuWitM", "cMnuWitN"}) {
      Screen().Get<forms::MenuItem>(item).Action()->trigger();
      Ctl(item).RaiseFromUser(forms::Event::Click);
    }
    EXPECT_EQ(written, 0);
    EXPECT_NE(Player().Mode(), mci::mciModePlay);
    EXPECT_EQ(workshop::WBMode, mode);
    EXPECT_TRUE(Shown(c.shownAfter));
    EXPECT_FALSE(Screen().Busy());
    Press("cSwitchWBMode");
  }
  // The quiz asked goes on from its answer.
  Press("cNotesQuiz");
  Ctl("cMnuWitP").RaiseFromUser(forms::Event::Click);
  testsupport::ScriptedRnd rnd({Pick(6, 25)});  // S
  Answer(1);
  EXPECT_EQ(workshop::QuizNote, 6);
  EXPECT_EQ(Player().Mode(), mci::mciModePlay);
  PlayUntilTheEnd();
  EXPECT_EQ(played, Words{"S"});
  EXPECT_EQ(written, 0);
  EXPECT_TRUE(messages.empty());
}

// Define Pattern puts the pattern shown before away, its notation included; the prompt
// follows the definition to its save question and its name. A pattern chosen while the
// definition is under way ends it: its question, name box and one-octave keyboard go,
// key clicks add nothing more, and the pattern chosen plays.
TEST_F(NotesTest, DefiningAPatternPutsThePatternBeforeAwayAndAChosenPatternEndsIt) {
  Press("cMajorScale");
  Fastest();
  Pattern("cMnu2UC");
  ASSERT_TRUE(Shown("Label5") && Shown("cCurrentItem"));
  ASSERT_NE(Text("cCurrentItem"), "");
  Menu("cMnuDefPat");
  for (const char* hidden : {"Label5", "cCurrentItem"}) EXPECT_FALSE(Shown(hidden)) << hidden;
  EXPECT_EQ(Text("cCurrentItem"), "");
  ClickKeyOf(7);   // R
  ClickKeyOf(12);  // P
  Answer(2);       // Series
  EXPECT_EQ(Caption("Frame2"), "Save Pattern");
  EXPECT_EQ(Text("cPrompts"), ExpectedPrompts("98"));
  Answer(1);
  EXPECT_TRUE(Shown("cOK"));
  EXPECT_EQ(Text("cPrompts"), ExpectedPrompts("99"));
  EXPECT_FALSE(Shown("cCurrentItem")) << "no notation of the pattern put away while the name is asked";

  struct Case {
    const char* what;
    std::function<void()> reach;  // a definition under way
  };
  const Case cases[] = {
      {"the name asked", [] {}},
      {"its notes being clicked", [&] { Menu("cMnuDefPat"); ClickKeyOf(9); }},
      {"its save asked", [&] { Menu("cMnuDefPat"); ClickKeyOf(9); Answer(1); }},
  };
  const Words scale15{"P<", "D<", "N<", "S", "R", "G", "m", "P", "D", "N", "S>", "R>", "G>", "m>", "P>"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.reach();
    const std::string defined = workshop::UserPatternPhrase;
    Pattern("cMnu1UC");
    for (const char* hidden : {"Frame2", "Label4", "cOK"}) EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_EQ(workshop::KeyLabelPurpose, 2);
    EXPECT_EQ(ShownKeyLabels(), scale15) << "the scale's keys, not the definition's octave";
    EXPECT_EQ(Text("cPatName"), "S R");
    EXPECT_EQ(Caption("Label6"), "Selected Base pattern");
    EXPECT_EQ(Text("cPrompts"), ExpectedPrompts("35,39"));
    ClickKeyOf(14);
    EXPECT_EQ(workshop::UserPatternPhrase, defined) << "a key adds nothing to the definition left";
    played.clear();
    Press("cPlay");
    PlayUntilTheEnd();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(Split(played[0]).size(), 28u) << "pattern 1, two notes a run, 14 runs";
  }
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace workshoptest
