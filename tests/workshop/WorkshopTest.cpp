/*
 * Sets up the shared Workshop fixture: a global GUI environment, the small content database, and
 * helpers that drive the Workshop form through its named controls. The environment installs the
 * players and the notation font once for the whole test binary. Each SetUp prepares a scratch
 * directory, then the content database (the built one or the small one), then the user database
 * and screen state, and only then opens the main form. The helpers press, answer, choose and click
 * on the form that FormWorkshop points to, so they need the workbench to have been opened first.
 */
#include "WorkshopTest.h"

#include "common/CommonState.h"
#include "shell/Players.h"
#include "shell/ShellState.h"
#include "sound/SoundState.h"
#include "support/GuiEnvironment.h"
#include "support/NotationFont.h"
#include "workshop/Workshop.h"

namespace workshoptest {

namespace {

// Registering at static initialisation installs the environment before any test runs; gtest owns
// the environment from then on, and this constant only exists so that the call is made.
[[maybe_unused]] ::testing::Environment* const kGui =
    ::testing::AddGlobalTestEnvironment(new testsupport::GuiEnvironment("test_workshop", [] {
      shell::InstallPlayers();
      testsupport::InstallNotationFont();
    }));

}  // namespace

// A doubled quote inside a value is SQL's escaped apostrophe, so the pakad 'N<''R S' is stored as
// N<'R S.
const char* const kWorkbenchRagas = R"sql(
INSERT INTO "RagaNameList" VALUES ('Yaman', 1, 1), ('Bhupali', 2, 1), ('Bhairav', 3, 2), ('Malkauns', 4, 3),
  ('Kedar', 5, 3);
INSERT INTO "Raga - Technical Information" ("Raga Index", "Thata", "Jati", "Vadi", "VadiNum", "Samvadi",
  "SamvadiNum", "Appropriate time", "DroneType", "OPRSetId", "Notes", "AarohaAlt", "AaDuration", "AvrohaAlt",
  "AvDuration", "Pakad", "PakadDuration") VALUES
  (1, 'Kalyan', 'Sampurna-Sampurna', 'G', 16, 'N', 23, '18-21 h', 3, 0, 'Evening', 'N< R G M D N S>',
   '40 40 40 40 40 40 80', 'S> N D P M G R S', '40 40 40 40 40 40 40 80', 'N< R G R : P R : N<''R S',
   '40 40 40 70 40 70 40 120'),
  (2, 'Kalyan', 'Audav-Audav', 'G', 16, 'D', 21, '18-21 h', 1, 0, 'Evening', 'S R G P D S>',
   '40 40 40 40 40 80', 'S> D P G R S', '40 40 40 40 40 80', 'G R S D< S R G', '40 40 40 40 40 40 80'),
  (3, 'Bhairav', 'Sampurna', 'd', 20, 'r', 13, '06-09 h', 1, 0, 'Morning', 'S r G m P d N S>',
   '40 40 40 40 40 40 40 80', 'S> N d P m G r S', '40 40 40 40 40 40 40 80', 'S r''G m', '40 40 80'),
  (5, 'Kalyan', 'Audav-Sampurna', 'm', 17, 'S', 12, '18-21 h', 2, 0, 'Night', 'S m P D S>',
   '40 40 40 40 80', 'S> N D P M P D P m G m R S', '40 40 40 40 40 40 40 40 40 40 40 40 80', 'S m', '40 80');
INSERT INTO "Raga - Notes" VALUES (1, '12 14 16 18 19 21 23 24'), (2, '12 14 16 19 21 24'),
  (3, '12 13 16 17 19 20 23 24');
)sql";

// The scratch fixture runs first so that Path() and the database files have a place; MakeUser and
// the screen state follow the content, and the main form opens last over all of them.
void WorkshopTest::SetUp() {
  ScratchTest::SetUp();
  if (builtContent) {
    // A failure to open the built content ends SetUp here instead of going on with no database.
    ASSERT_NO_FATAL_FAILURE(OpenBuiltContent());
  } else {
    MakeContent(kWorkbenchRagas, {"thatas.sql", "prompts_workshop.sql"});
  }
  MakeUser();
  SetUpScreenState();
  shell::GraceNotes = 1;
  OpenMainForm();
}

void WorkshopTest::TearDown() {
  // The Workshop form is released before the base teardown so that it does not outlive the
  // fixture's screen state.
  ReleaseForms({shell::FormWorkshop});
  ScreenFixture::TearDown();
}

void WorkshopTest::Open() { Dispatch(0); }

void WorkshopTest::Dispatch(int16_t action) { workshop::sWorkshop(action); }

forms::Form& WorkshopTest::Screen() const { return *shell::FormWorkshop; }

void WorkshopTest::Press(const char* button) { testsupport::PressOn(Screen(), button); }

// The option name is built from its number, so Answer(2) selects "cO2". The assertion makes an
// answer to a question that is not on show fail the test instead of being selected unseen.
void WorkshopTest::Answer(int option) {
  const std::string name = "cO" + std::to_string(option);
  auto& o = Screen().Get<forms::OptionButton>(name);
  ASSERT_TRUE(o.Visible() && Shown("Frame2")) << name;
  o.Select();
}

void WorkshopTest::Menu(const char* item) { testsupport::PressOn(Screen(), item); }

void WorkshopTest::ClickKey(int16_t label) { Screen().Ctl("cL", label).RaiseFromUser(forms::Event::Click); }

// The label is offset from the current tonic: with CurrTonicNoteId 3, workbench note 5 is label 3
// + 4 + 5 = 12.
void WorkshopTest::ClickKeyOf(int16_t workbenchNote) {
  ClickKey(static_cast<int16_t>(sound::CurrTonicNoteId + 4 + workbenchNote));
}

void WorkshopTest::Choose(const std::string& line) {
  ASSERT_TRUE(Shown("cRagaList"));
  testsupport::ChooseLine(Screen(), "cRagaList", line);
}

// Only labels 1 to 40 are read and hidden ones are skipped, so the result follows reed order with
// gaps closed.
std::vector<std::string> WorkshopTest::ShownKeyLabels() const {
  std::vector<std::string> labels;
  for (int16_t r = 1; r <= 40; ++r) {
    forms::Control& label = Screen().Ctl("cL", r);
    if (label.Visible()) labels.push_back(label.Caption());
  }
  return labels;
}

}  // namespace workshoptest
