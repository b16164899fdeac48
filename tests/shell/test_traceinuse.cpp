// The procedure trace in use: the program started with "1" on its own content, as a
// learner asked for a trace starts it, reaches the main menu and goes along the main
// road (a raga, its aroha, a composition in the player, Go Back) and through long plays
// with a trace that names what was done and stays far from the size at which the
// program stops.
#include <QCoreApplication>
#include <QListWidget>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShellRun.h"
#include "platform/mci/MMControl.h"
#include "platform/vb/Files.h"
#include "shell/Players.h"

namespace shelltest {
namespace {

using namespace std::chrono_literals;

// The size past which the trace stops the program.
constexpr uintmax_t kTraceLimit = 2000000;

// The names entered in the trace lines, in order, each line checked as it is read: an
// entry one level deeper than the level open, an exit at the level open (or at 0, from
// the procedure in which the command line switched tracing on), both indented four
// blanks a level. depth is the level left open at the end.
std::vector<std::string> NestedEntries(const std::vector<std::string>& lines, int& depth) {
  std::vector<std::string> names;
  depth = 0;
  for (const std::string& line : lines) {
    const size_t text = line.find_first_not_of(' ');
    if (text == std::string::npos) continue;
    const std::string body = line.substr(text);
    const bool entry = body.rfind("Entering ", 0) == 0;
    if (!entry && body.rfind("Exiting(", 0) != 0) continue;  // the header
    const size_t open = body.find('(');
    const int level = std::stoi(body.substr(open + 1));
    if (entry) {
      EXPECT_EQ(level, depth + 1) << line;
      depth = level;
      names.push_back(body.substr(9, open - 9));
    } else {
      EXPECT_EQ(level, depth) << line;
      depth = std::max(level - 1, 0);  // "Exiting(0)": tracing came on inside a procedure
    }
    EXPECT_EQ(text, static_cast<size_t>(4 * level)) << line;
  }
  return names;
}

class TracedRunTest : public BuiltContentRunTest {
 protected:
  // Started with "1" to the ready main menu.
  void StartTraced() {
    shell::CommandLineText = "1";
    ASSERT_TRUE(Start()) << ::testing::PrintToString(MessageTexts());
    ASSERT_EQ(shell::CurrFormId, 1);
  }

  uintmax_t TraceSize() const { return vb::FileLen(Data("errtrace.txt")); }

  mci::MMControl& Player() { return *shell::MMControlOf(Front(), "cMM"); }
  void Press(const char* button) {
    ASSERT_TRUE(Front().Ctl(button).Enabled()) << button;
    Front().Ctl(button).RaiseFromUser(forms::Event::Click);
    Settle();
  }
  void Mode(const char* option) {
    Front().Get<forms::OptionButton>(option).Select();
    Settle();
  }
  // A click on the first line of the illustration list that starts with text.
  void Choose(const std::string& text) {
    auto& list = Front().Get<forms::ListControl>("cKZIllusList");
    for (int16_t i = 0; i < list.ListCount(); ++i) {
      if (list.List(i).rfind(text, 0) != 0) continue;
      static_cast<QListWidget*>(list.Widget())->setCurrentRow(i);
      Settle();
      return;
    }
    FAIL() << text << " is not in the list";
  }

  // Moves time on in steps of 100 ms, the event loop delivering what falls due.
  void PlayFor(std::chrono::milliseconds span, const std::function<bool()>& done = [] { return false; }) {
    for (auto t = 0ms; t < span && !done(); t += 100ms) {
      clock_->Advance(100ms);
      QCoreApplication::processEvents();
    }
  }
  // Plays on until nothing plays and the button that starts a play is offered again.
  void PlayToTheEnd(const char* again) {
    PlayFor(120s, [&] { return Player().Mode() != mci::mciModePlay && Front().Ctl(again).Enabled(); });
    ASSERT_NE(Player().Mode(), mci::mciModePlay) << "the play did not end";
  }

  // The illustration screen of Yaman, from the raga grid.
  void OpenYaman() {
    ClickRagaInGrid("Yaman");
    ASSERT_EQ(shell::CurrFormId, 28);
  }
  // Yaman's first composition in the player, in learning mode.
  void OpenComposition() {
    Mode("Option2");
    Choose("Composition");
    ASSERT_EQ(shell::CurrFormId, 14);
  }
};

TEST_F(TracedRunTest, AStartOnTheBuiltContentReachesTheMainMenuWithItsStepsTraced) {
  StartTraced();
  for (const char* item : {"cMnuExpRag", "cMnuTakQui", "cMnuOpeWor", "cMnuInvCom"})
    EXPECT_TRUE(Main().Ctl(item).Enabled()) << item;
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(MessageTexts());

  EXPECT_LT(TraceSize(), kTraceLimit / 20);
  const auto lines = vb::ReadLines(Data("errtrace.txt"));
  int open = 0;
  const std::vector<std::string> names = NestedEntries(lines, open);
  EXPECT_EQ(open, 0);
  const auto entries = [&names](const std::string& name) { return std::count(names.begin(), names.end(), name); };
  // The shell's start (action 0, and nested in it the sound's, action 2), the checks of
  // the content, the settings, the sound's seeds and the main menu made ready.
  EXPECT_EQ(entries("sKZControl"), 2);
  for (const char* step : {"sSetGlobalVariables", "sCheckFont", "sSetSQLStrings", "CheckContentRows",
                           "sSetDefaultOptions", "sInitApp1", "fCreateNoteSeedsForUse", "sPlayMusicFile"})
    EXPECT_EQ(entries(step), 1) << step;
  EXPECT_GE(entries("sInitApp2"), 1);
  // The content check is one step: no lines of the phrases it parses.
  const auto check = std::find(lines.begin(), lines.end(), "        Entering CheckContentRows(2)");
  ASSERT_NE(check, lines.end());
  ASSERT_NE(check + 1, lines.end());
  EXPECT_EQ(*(check + 1), "        Exiting(2)");
}

TEST_F(TracedRunTest, TheMainRoadIsTracedScreenByScreenWellUnderTheLimit) {
  StartTraced();
  OpenYaman();
  Choose("Aroha and Avroha");  // demo mode: it plays at once
  EXPECT_EQ(Player().Mode(), mci::mciModePlay);
  PlayToTheEnd("cKZIllusList");
  OpenComposition();
  Press("cPlay");
  EXPECT_EQ(Player().Mode(), mci::mciModePlay);
  PlayToTheEnd("cPlay");
  Press("cReturn");  // Go Back
  ASSERT_EQ(shell::CurrFormId, 28);
  while (shell::CurrForm != &Main()) {
    forms::Form* left = shell::CurrForm;
    left->CloseFromUser();
    Settle();
    ASSERT_NE(shell::CurrForm, left) << "the screen did not close";
  }
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(MessageTexts());
  EXPECT_EQ(halts, 0);

  EXPECT_LT(TraceSize(), kTraceLimit / 5);
  int open = 0;
  const std::vector<std::string> names = NestedEntries(vb::ReadLines(Data("errtrace.txt")), open);
  EXPECT_EQ(open, 0);
  const auto entries = [&names](const std::string& name) { return std::count(names.begin(), names.end(), name); };
  // Each screen's dispatcher: the raga grid, the illustration screen, the player.
  for (const char* dispatcher : {"sSelectRaga", "sMainOperations", "sPlayCompositions"})
    EXPECT_GE(entries(dispatcher), 1) << dispatcher;
  EXPECT_EQ(entries("sSetupForCurrRaga"), 1) << "the raga made current";
  EXPECT_GE(entries("fCreateCompositionMusicFilesFromT"), 1) << "the composition rendered";
  EXPECT_GE(entries("sPlayMusicFile"), 3) << "the drone, the aroha, the composition";
}

// Ten minutes of one item in a loop: the screen's dispatcher writes its two lines at
// every progress tick (ten a second, some 300,000 bytes in ten minutes), the marking its
// lines at every note or beat. A procedure more at every tick would write some 340,000
// bytes more and fail the budget.
struct LongPlayCase {
  const char* name;
  bool inThePlayer;  // the composition in the player, else the aroha on the illustration screen
  uintmax_t budget;  // bytes the ten minutes may write
};

void PrintTo(const LongPlayCase& c, std::ostream* os) { *os << c.name; }

class LongPlayTest : public TracedRunTest, public ::testing::WithParamInterface<LongPlayCase> {};

TEST_P(LongPlayTest, TenMinutesInALoopLeaveTheTraceRoomForTheSession) {
  const LongPlayCase& c = GetParam();
  StartTraced();
  OpenYaman();
  if (c.inThePlayer) {
    OpenComposition();
  } else {
    Mode("Option2");
    Choose("Aroha and Avroha");
  }
  const uintmax_t before = TraceSize();
  Press("cStartLoop");
  PlayFor(10min);
  EXPECT_EQ(Player().Mode(), mci::mciModePlay) << "still looping";
  const uintmax_t written = TraceSize() - before;
  Press("cStopLoop");
  PlayToTheEnd("cStartLoop");
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(MessageTexts());
  EXPECT_LT(written, c.budget);
  int open = 0;
  NestedEntries(vb::ReadLines(Data("errtrace.txt")), open);
  EXPECT_EQ(open, 0);
}

INSTANTIATE_TEST_SUITE_P(Shell, LongPlayTest,
                         ::testing::Values(
                             // The reed of every note lit and put back, its word shown.
                             LongPlayCase{"ArohaOnTheIllustrationScreen", false, 750000},
                             // The red cell of every beat.
                             LongPlayCase{"CompositionInThePlayer", true, 500000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shelltest
