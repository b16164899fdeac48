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

// The workbench on the built content with its player and the generated seeds, untraced;
// a case for each notation script, by the item of its menu.
class BuiltContentWorkbenchTest : public PlayingTest, public ::testing::WithParamInterface<const char*> {
 protected:
  BuiltContentWorkbenchTest() : PlayingTest(false, false) { builtContent = true; }
};

// The Selected Pattern, Phrase Notation and Selected Base pattern boxes hold the raga's
// notes, its aroha and avroha, its pakad (the lower komal Ni's dot was a sliver) and
// pattern 3 over its scale; every one of them, and every other text, whole, in each
// script.
TEST_P(BuiltContentWorkbenchTest, EveryLowerKomalNoteShowsWholeInTheWorkbenchsBoxes) {
  shell::DevnagariAvailable = -1;
  const std::vector<std::string> ragas = testsupport::RagasWithALowerKomalNote();
  ASSERT_GE(ragas.size(), 5u);
  Open();
  std::vector<std::string> faults;
  Menu(GetParam());
  for (const std::string& raga : ragas) {
    Press("cNotesForRaga");
    Choose(raga);
    const std::pair<const char*, const char*> stages[] = {
        {"cMnuSToS", "aroha and avroha"}, {"cMnuPToP", "pakad"}, {"cMnu3UC", "pattern 3"}};
    for (const auto& [item, stage] : stages) {
      Pattern(item);
      ASSERT_TRUE(Shown("cCurrentItem") && !Text("cCurrentItem").empty()) << raga << ", " << stage;
      testsupport::AddFaultsAtWalkSizes(Screen(), raga + ", " + stage, faults);
    }
    Press("cSwitchWBMode");
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
  EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Scripts, BuiltContentWorkbenchTest, ::testing::Values("cMnuDev", "cMnuEng"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "cMnuDev" ? "Devanagari" : "English";
                         });

}  // namespace
}  // namespace workshoptest
