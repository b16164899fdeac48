// The Composer's boxes whole as Qt paints them (PaintedText.h), over the built content:
// for every raga whose aroha, avroha or pakad holds a komal note of the lower octave, its
// notation boxes, every note of the palette and every note written into the slots, in
// both notation scripts, at the smallest window, a usual one and maximised.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ComposerTest.h"
#include "shell/ShellState.h"
#include "support/LayoutChecks.h"
#include "support/LowerKomalRagas.h"

namespace composertest {
namespace {

class BuiltContentComposerTest : public ComposerTest {
 protected:
  BuiltContentComposerTest() { builtContent = true; }
};

// An alap of such a raga with every note of the palette written into the slots (the
// lower komal Ni lost its dot in the palette and the slots): the palette, the slots, the
// time values, the row labels, the Aroha, Avroha and Pakad boxes, and every other text.
TEST_F(BuiltContentComposerTest, EveryLowerKomalNoteShowsWholeInThePaletteTheSlotsAndTheBoxes) {
  shell::DevnagariAvailable = -1;
  const std::vector<std::string> ragas = testsupport::RagasWithALowerKomalNote();
  ASSERT_GE(ragas.size(), 5u);
  std::vector<std::string> faults;
  for (const char* script : {"cMnuDev", "cMnuEng"}) {
    for (const std::string& raga : ragas) {
      Open();
      Choose(raga);
      Select("cOAlap");
      Click(script);
      Click("cMnuAllNot");
      int16_t slot = 0;
      for (const int16_t note : Elements("cNotation")) {
        if (!Ctl("cNotation", note).Visible()) continue;
        Click("cNotation", note);
        Click("cNote", slot++);
      }
      ASSERT_GE(slot, 20) << raga << ": the palette holds every note";
      testsupport::AddFaultsAtWalkSizes(
          Screen(), raga + (script == std::string("cMnuDev") ? ", Devanagari" : ", English"), faults);
      CloseScreen();
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
  EXPECT_TRUE(RanClean());
}

}  // namespace
}  // namespace composertest
