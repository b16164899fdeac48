// The workbench's boxes whole as Qt paints them (PaintedText.h), over the built content:
// for every raga whose aroha, avroha or pakad holds a komal note of the lower octave, its
// notes, its own scale and pakad and a standard pattern over them, in both notation
// scripts, at the smallest window, a usual one and maximised.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayingTest.h"
#include "common/Notation.h"
#include "shell/ShellState.h"
#include "support/LayoutChecks.h"
#include "support/LowerKomalRagas.h"

namespace workshoptest {
namespace {

// The workbench on the built content with its player and the generated seeds, untraced.
class BuiltContentWorkbenchTest : public PlayingTest {
 protected:
  BuiltContentWorkbenchTest() : PlayingTest(false, false) { builtContent = true; }
};

// The Selected Pattern, Phrase Notation and Selected Base pattern boxes hold the raga's
// notes, its aroha and avroha, its pakad (the lower komal Ni's dot was a sliver) and
// pattern 3 over its scale; every one of them, and every other text, whole.
TEST_F(BuiltContentWorkbenchTest, EveryLowerKomalNoteShowsWholeInTheWorkbenchsBoxesInBothScripts) {
  shell::DevnagariAvailable = -1;
  const std::vector<std::string> ragas = testsupport::RagasWithALowerKomalNote();
  ASSERT_GE(ragas.size(), 5u);
  Open();
  std::vector<std::string> faults;
  for (const char* script : {"cMnuDev", "cMnuEng"}) {
    Menu(script);
    for (const std::string& raga : ragas) {
      Press("cNotesForRaga");
      Choose(raga);
      const std::string what = raga + (script == std::string("cMnuDev") ? ", Devanagari" : ", English");
      const std::pair<const char*, const char*> stages[] = {
          {"cMnuSToS", "aroha and avroha"}, {"cMnuPToP", "pakad"}, {"cMnu3UC", "pattern 3"}};
      for (const auto& [item, stage] : stages) {
        Pattern(item);
        ASSERT_TRUE(Shown("cCurrentItem") && !Text("cCurrentItem").empty()) << what << ", " << stage;
        testsupport::AddFaultsAtWalkSizes(Screen(), what + ", " + stage, faults);
      }
      Press("cSwitchWBMode");
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace workshoptest
