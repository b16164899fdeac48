// Every note of the built content whole as Qt paints it, judged by the pixels of each
// member (PaintedText.h), in both notation scripts, at the smallest window, a usual one
// and maximised: the illustration screen of every raga whose aroha, avroha or pakad holds
// a komal note of the lower octave (the komal line with the octave dot under it), and
// the composition player of every composition, its notation boxes and grid cells.
#include <QWidget>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExplorationTest.h"
#include "common/CommonState.h"
#include "shell/ShellState.h"
#include "support/LayoutChecks.h"
#include "support/LowerKomalRagas.h"

namespace explorationtest {
namespace {

class PaintedNotesTest : public PlayingScreenTest {
 protected:
  // The player without the procedure trace, which a walk of every raga would fill.
  void SetUp() override {
    SetUpDatabases(Content::Built);
    SetUpPlayer();
  }
  forms::Form& Illustration() { return *shell::FormMainOperations; }
  forms::Form& Player() { return *shell::FormPlayComposition1; }
};

// The notation boxes of such a raga in Devanagari: the dot under the komal line inside
// its box at every size (it was cut on the box's bottom border at 800x600 and 1000x720,
// and whole only maximised), and every other text of the screen whole too.
TEST_F(PaintedNotesTest, EveryLowerKomalNoteShowsWholeOnTheIllustrationScreenInBothScripts) {
  const std::vector<std::string> ragas = testsupport::RagasWithALowerKomalNote();
  ASSERT_GE(ragas.size(), 5u) << "the built content has ragas with a lower komal note";
  OpenGrid();
  std::vector<std::string> faults;
  for (const int16_t script : {common::kScriptDevnagari, common::kScriptEnglish}) {
    shell::NotationScript = script;
    shell::DevnagariAvailable = -1;
    for (const std::string& raga : ragas) {
      ClickRaga(raga);
      if (script == common::kScriptDevnagari) {
        EXPECT_NE(Illustration().Ctl("cPakad").Text().find_first_of(",\\"), std::string::npos) << raga;
      }
      testsupport::AddFaultsAtWalkSizes(
          Illustration(), raga + (script == common::kScriptDevnagari ? ", Devanagari" : ", English"), faults);
      PressOn(Illustration(), "cReturn");
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

// A case of the walk of the compositions: every fourth raga of the grid from `slice` on,
// in one notation script (the walk in slices that take about as long).
constexpr int kSlices = 4;
struct CompositionWalk {
  int slice;
  int16_t script;
};
void PrintTo(const CompositionWalk& w, std::ostream* os) {
  *os << "slice " << w.slice << (w.script == common::kScriptDevnagari ? ", Devanagari" : ", English");
}

class CompositionWalkTest : public PaintedNotesTest, public ::testing::WithParamInterface<CompositionWalk> {};

// Every composition of the built content in the player, its asthai and its antara: the
// cells of its grid (notes with their octave dots and komal lines, two notes a beat), its
// notation boxes and every other text whole; in Devanagari, whose marks stack, at every
// size, in English in the smallest window, where the cells are narrowest.
TEST_P(CompositionWalkTest, EveryCompositionsGridShowsWhole) {
  const CompositionWalk walk = GetParam();
  shell::NotationScript = walk.script;
  shell::DevnagariAvailable = -1;
  const size_t sizes = walk.script == common::kScriptDevnagari ? 3 : 1;
  std::vector<std::string> faults;
  int compositions = 0;
  OpenGrid();
  const std::vector<std::string> grid = FirstGridNames(70);
  for (size_t k = static_cast<size_t>(walk.slice); k < grid.size(); k += kSlices) {
    const std::string& raga = grid[k];
    ClickRaga(raga);
    Illustration().Get<forms::OptionButton>("Option2").Select();
    std::vector<std::string> titles;
    for (const std::string& line : testsupport::ListLines(Illustration(), "cKZIllusList"))
      if (line.rfind("Composition - ", 0) == 0) titles.push_back(line);
    for (const std::string& title : titles) {
      ++compositions;
      ChooseLine(Illustration(), "cKZIllusList", title);
      ASSERT_EQ(shell::CurrFormId, 14) << raga << ", " << title;
      testsupport::AddFaultsAtWalkSizes(Player(), raga + ", " + title + ", asthai", faults, sizes);
      Player().Get<forms::OptionButton>("cAntara").Select();
      testsupport::AddFaultsAtWalkSizes(Player(), raga + ", " + title + ", antara", faults, sizes);
      PressOn(Player(), "cReturn");
      ASSERT_EQ(shell::CurrFormId, 28);
    }
    PressOn(Illustration(), "cReturn");
  }
  EXPECT_GE(compositions, 5) << "the slice's compositions";
  EXPECT_EQ(faults, std::vector<std::string>{});
}

std::vector<CompositionWalk> EveryWalk() {
  std::vector<CompositionWalk> walks;
  for (const int16_t script : {common::kScriptDevnagari, common::kScriptEnglish})
    for (int slice = 0; slice < kSlices; ++slice) walks.push_back({slice, script});
  return walks;
}
INSTANTIATE_TEST_SUITE_P(BuiltContent, CompositionWalkTest, ::testing::ValuesIn(EveryWalk()));

}  // namespace
}  // namespace explorationtest
