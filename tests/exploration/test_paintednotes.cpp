// Every note of the built content whole as Qt paints it, judged by the pixels of each
// member (PaintedText.h): the illustration screen of every raga whose aroha, avroha or
// pakad holds a komal note of the lower octave (the komal line with the octave dot under
// it), in both notation scripts, at the smallest window, a usual one and maximised.
#include <QWidget>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExplorationTest.h"
#include "common/CommonState.h"
#include "shell/ShellState.h"
#include "support/LayoutChecks.h"

namespace explorationtest {
namespace {

const std::vector<testsupport::WindowSize>& NoteSizes() {
  static const std::vector<testsupport::WindowSize> sizes{
      {"800x600", {800, 600}}, {"1000x720", {1000, 720}}, {"maximised", {}, true}};
  return sizes;
}

class PaintedNotesTest : public ExplorationTest {
 protected:
  void SetUp() override { SetUpDatabases(Content::Built); }
  void TearDown() override {
    shell::NotationScript = common::kScriptEnglish;
    ExplorationTest::TearDown();
  }
  forms::Form& Illustration() { return *shell::FormMainOperations; }

  // The ragas whose aroha, avroha or pakad holds a komal note of the lower octave, as
  // the English notation writes it (r, g, d or n, then "<").
  std::vector<std::string> RagasWithALowerKomalNote() {
    std::vector<std::string> found;
    OpenGrid();
    for (const std::string& raga : FirstGridNames(70)) {
      ClickRaga(raga);
      for (const char* box : {"cAroha", "cAvroha", "cPakad"}) {
        const std::string notes = " " + Illustration().Ctl(box).Text();
        bool lowerKomal = false;
        for (const char* note : {" r<", " g<", " d<", " n<"}) lowerKomal |= notes.find(note) != std::string::npos;
        if (lowerKomal) {
          found.push_back(raga);
          break;
        }
      }
      PressOn(Illustration(), "cReturn");
    }
    return found;
  }
};

// The notation boxes of such a raga in Devanagari: the dot under the komal line inside
// its box at every size (it was cut on the box's bottom border at 800x600 and 1000x720,
// and whole only maximised), and every other text of the screen whole too.
TEST_F(PaintedNotesTest, EveryLowerKomalNoteShowsWholeOnTheIllustrationScreenInBothScripts) {
  const std::vector<std::string> ragas = RagasWithALowerKomalNote();
  ASSERT_GE(ragas.size(), 5u) << "the built content has ragas with a lower komal note";
  std::vector<std::string> faults;
  for (const int16_t script : {common::kScriptDevnagari, common::kScriptEnglish}) {
    shell::NotationScript = script;
    shell::DevnagariAvailable = -1;
    for (const std::string& raga : ragas) {
      ClickRaga(raga);
      if (script == common::kScriptDevnagari) {
        EXPECT_NE(Illustration().Ctl("cPakad").Text().find_first_of(",\\"), std::string::npos) << raga;
      }
      for (const testsupport::WindowSize& size : NoteSizes()) {
        testsupport::ResizeAsLearner(Illustration(), size);
        for (const std::string& f : testsupport::LayoutFaults(Illustration()))
          faults.push_back(raga + (script == common::kScriptDevnagari ? ", Devanagari, " : ", English, ") +
                           size.name + ": " + f);
      }
      testsupport::ResizeAsLearner(Illustration(), NoteSizes().front());
      PressOn(Illustration(), "cReturn");
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace explorationtest
