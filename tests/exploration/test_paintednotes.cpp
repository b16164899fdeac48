// Every note of the built content whole as Qt paints it, judged by the pixels of each
// member (PaintedText.h), in both notation scripts, at the smallest window, a usual one
// and maximised: the illustration screen of every raga whose aroha, avroha or pakad holds
// a komal note of the lower octave (the komal line with the octave dot under it), and
// the composition player of every composition, its notation boxes and grid cells.
#include <QWidget>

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

// Every composition of the built content in the player, its asthai and its antara: the
// cells of its grid (notes with their octave dots and komal lines, two notes a beat), its
// notation boxes and every other text whole; in Devanagari, whose marks stack, at every
// size, in English in the smallest window, where the cells are narrowest.
TEST_F(PaintedNotesTest, EveryCompositionsGridShowsWholeInBothScripts) {
  std::vector<std::string> faults;
  int compositions = 0;
  OpenGrid();
  for (const std::string& raga : FirstGridNames(70)) {
    ClickRaga(raga);
    Illustration().Get<forms::OptionButton>("Option2").Select();
    std::vector<std::string> titles;
    for (const std::string& line : testsupport::ListLines(Illustration(), "cKZIllusList"))
      if (line.rfind("Composition - ", 0) == 0) titles.push_back(line);
    for (const std::string& title : titles) {
      ++compositions;
      for (const int16_t script : {common::kScriptDevnagari, common::kScriptEnglish}) {
        shell::NotationScript = script;
        shell::DevnagariAvailable = -1;
        ChooseLine(Illustration(), "cKZIllusList", title);
        ASSERT_EQ(shell::CurrFormId, 14) << raga << ", " << title;
        const std::string what =
            raga + ", " + title + (script == common::kScriptDevnagari ? ", Devanagari" : ", English");
        const size_t sizes = script == common::kScriptDevnagari ? 3 : 1;
        testsupport::AddFaultsAtWalkSizes(Player(), what + ", asthai", faults, sizes);
        Player().Get<forms::OptionButton>("cAntara").Select();
        testsupport::AddFaultsAtWalkSizes(Player(), what + ", antara", faults, sizes);
        PressOn(Player(), "cReturn");
        ASSERT_EQ(shell::CurrFormId, 28);
      }
    }
    PressOn(Illustration(), "cReturn");
  }
  EXPECT_GE(compositions, 20) << "the built content's compositions";
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace explorationtest
