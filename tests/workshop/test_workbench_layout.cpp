// The workbench whole at every size a learner gives its window, in each of its modes and
// at the steps of the meend demo, of a definition, of a scale picked on the keys and of
// the notes quiz.
#include <QFontInfo>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WorkshopTest.h"
#include "shell/ShellState.h"
#include "support/LayoutChecks.h"
#include "support/ScriptedRnd.h"

namespace workshoptest {
namespace {

// In Devanagari, a raga's phrases in the workbench's boxes show every note whole at
// every size, the smallest first: the lower octave dots of its scale and pakad inside
// their boxes.
TEST_F(WorkshopTest, ARagasPhrasesShowWholeInDevanagari) {
  shell::DevnagariAvailable = -1;
  // The form is fetched through a lambda so that it is dereferenced only after the stage's action
  // has opened the workbench.
  auto screen = [this]() -> forms::Form& { return Screen(); };
  // An empty list of faults means that no size broke any stage.
  EXPECT_EQ(testsupport::FaultsAtEveryStage({
                {"a raga in Devanagari",
                 [this] {
                   Open();
                   Menu("cMnuDev");
                   Press("cNotesForRaga");
                   Choose("Yaman");
                   const forms::Control& phrase = Ctl("cPattern");
                   // QFontInfo reports the font actually in use, so this fails if the notation
                   // font fell back to another family and the check would measure the wrong
                   // glyphs.
                   ASSERT_EQ(QFontInfo(phrase.Widget()->font()).family().toStdString(), "Shusha");
                   ASSERT_NE(Text("cPattern").find(','), std::string::npos) << Text("cPattern");
                 },
                 screen},
            }),
            std::vector<std::string>{});
}

// The stages run in order on one form, each starting from the state the one before left, so moving
// or dropping a stage changes what the following stages check.
TEST_F(WorkshopTest, EveryModeIsWholeAtEverySize) {
  auto screen = [this]() -> forms::Form& { return Screen(); };
  EXPECT_EQ(testsupport::FaultsAtEveryStage({
                {"no mode", [this] { Open(); }, screen},
                {"the major scale", [this] { Press("cMajorScale"); }, screen},
                {"a pattern chosen", [this] { Ctl("cMnu3UC").RaiseFromUser(forms::Event::Click); }, screen},
                {"the meend demo",
                 [this] {
                   // Switch Mode returns to the choice of mode before the major scale is entered
                   // again for the demo.
                   Press("cSwitchWBMode");
                   Press("cMajorScale");
                   Menu("cMnuMeePat");
                   ClickKeyOf(5);
                   // The caption confirms that the sizes are checked at the second-note step and
                   // not before the first click took effect.
                   ASSERT_EQ(Caption("Label10"), "Meend Pattern Demo - select second Note");
                 },
                 screen},
                {"a glide played",
                 [this] {
                   // The second note comes after the first from the stage before, so the glide
                   // plays and the demo goes back to asking for a first note.
                   ClickKeyOf(7);
                   ASSERT_EQ(Caption("Label10"), "Meend Pattern Demo - select first Note");
                 },
                 screen},
                {"a pattern defined, its kind asked",
                 [this] {
                   Ctl("cMnu2UC").RaiseFromUser(forms::Event::Click);
                   Menu("cMnuDefPat");
                   // A single clicked note is enough to bring up the question of pattern type.
                   ClickKeyOf(7);
                   ASSERT_EQ(Caption("Frame2"), "Pattern Type");
                 },
                 screen},
                {"its save asked",
                 [this] {
                   // Answering the type moves to the save question; the next stage's yes brings up
                   // the name box.
                   Answer(1);
                   ASSERT_EQ(Caption("Frame2"), "Save Pattern");
                 },
                 screen},
                {"its name asked",
                 [this] {
                   Answer(1);
                   ASSERT_TRUE(Shown("cPatName"));
                 },
                 screen},
                {"a scale half picked on the keys",
                 [this] {
                   Press("cSwitchWBMode");
                   Press("cNotePatterns");
                   // Scale types are asked, a type is chosen, then one note is clicked, so the
                   // scale is only half picked when the sizes are checked.
                   Answer(2);
                   Answer(2);
                   ClickKeyOf(7);
                   ASSERT_EQ(Caption("Frame2"), "Scale Types");
                 },
                 screen},
                {"the picking cancelled",
                 [this] {
                   // Cancelling the picking returns to the category question rather than to the
                   // types.
                   Press("cSelNewSca");
                   ASSERT_EQ(Caption("Frame2"), "Scale Category");
                 },
                 screen},
                {"a scale picked",
                 [this] {
                   Answer(2);
                   Answer(1);
                   // S is given, and the four clicked notes make up the five of the Audav scale
                   // named in the text.
                   for (const int16_t n : {7, 9, 12, 14}) ClickKeyOf(n);
                   ASSERT_EQ(Text("cScaleType"), "Selected Audav (5 Notes) Scale");
                 },
                 screen},
                {"a thata",
                 [this] {
                   Press("cSelNewSca");
                   Answer(1);
                   Choose("Kalyan");
                 },
                 screen},
                {"a raga",
                 [this] {
                   Press("cSwitchWBMode");
                   Press("cNotesForRaga");
                   Choose("Bhupali");
                 },
                 screen},
                {"the notes quiz asked",
                 [this] {
                   Press("cSwitchWBMode");
                   Press("cNotesQuiz");
                   ASSERT_EQ(Caption("Frame2"), "Notes Type");
                 },
                 screen},
                {"a quiz note",
                 [this] {
                   // The scripted draw is held only within this stage, so the quiz note drawn by
                   // Answer(1) is fixed for this stage alone.
                   testsupport::ScriptedRnd rnd({testsupport::Pick(6, 25)});  // S
                   Answer(1);
                   ASSERT_TRUE(Shown("cShowNote"));
                 },
                 screen},
            }),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace workshoptest
