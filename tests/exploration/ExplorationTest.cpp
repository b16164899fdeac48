/*
 * Builds the shared setup of the exploration tests: a GUI test environment, the content and user
 * databases, and helpers that drive the raga grid. SetUpDatabases makes the content database
 * either from the fixture rows plus a damaged raga and unnotated items, or from the built content.
 * It then makes the user database, sets up the screen state and opens the main form. The helpers
 * call the dispatchers directly, click grid rows by their name, and generate "ONPR" rows.
 * PlayingScreenTest adds the built main instrument for the whole suite.
 */
#include "ExplorationTest.h"

#include "common/CommonState.h"
#include "common/RagaFixture.h"
#include "exploration/MainOperations.h"
#include "exploration/RagaSelection.h"
#include "shell/Players.h"
#include "shell/ShellState.h"
#include "common/CommonState.h"
#include "shell/ShellState.h"
#include "support/BuiltSeeds.h"
#include "support/GuiEnvironment.h"
#include "support/NotationFont.h"

namespace explorationtest {

namespace {

// Google Test owns the registered environment; its lambda installs the players and the notation
// font.
[[maybe_unused]] ::testing::Environment* const kGui =
    ::testing::AddGlobalTestEnvironment(new testsupport::GuiEnvironment("test_exploration", [] {
      shell::InstallPlayers();
      testsupport::InstallNotationFont();
    }));

// A raga whose technical row is damaged (a Null "Jati"): it is listed, but cannot be set up.
constexpr const char* kDamagedRaga = R"sql(
INSERT INTO "RagaNameList" VALUES ('Damaged', 5, 1);
INSERT INTO "Raga - Technical Information" ("Raga Index", "Thata", "Jati", "Vadi", "VadiNum", "Samvadi",
  "SamvadiNum", "Appropriate time", "DroneType", "OPRSetId", "Notes", "AarohaAlt", "AaDuration", "AvrohaAlt",
  "AvDuration", "Pakad", "PakadDuration") VALUES
  (5, 'Kafi', NULL, 'm', 17, 'S', 12, '21-24 h', 1, 0, 'Night', 'S g m', '40 40 80', 'm g S', '40 40 80',
   'S g', '40 80');
)sql";

// Items without notation: listed nowhere, and their headings neither.
constexpr const char* kUnnotatedItems = R"sql(
INSERT INTO "Raga - Additional Information" VALUES (2, 'Unnotated Song', 3, 0), (2, 'Unnotated Raga', 1, 0);
)sql";

}  // namespace

void ExplorationTest::SetUpDatabases(Content content, bool userScale) {
  // The scratch setup runs before any database is made.
  ScratchTest::SetUp();
  if (content == Content::Fixture)
    MakeContent(std::string(ragatest::kContentRows) + kDamagedRaga + kUnnotatedItems,
                {"illustrations.sql", "prompts_player.sql"});
  else
    ASSERT_NO_FATAL_FAILURE(OpenBuiltContent());
  // Without userScale, the user rows get nothing appended.
  MakeUser(std::string(ragatest::kUserRows) + (userScale ? kUserScale : ""));
  SetUpScreenState();
  OpenMainForm();
}

void ExplorationTest::TearDown() {
  // The player, illustration and grid forms are released before the fixture's own teardown.
  ReleaseForms({shell::FormPlayComposition1, shell::FormMainOperations, shell::FormRagaSelection1});
  ScreenFixture::TearDown();
}

void ExplorationTest::SelectRaga(int16_t action) { exploration::sSelectRaga(action); }
void ExplorationTest::MainOperations(int16_t action) { exploration::sMainOperations(action); }

void ExplorationTest::OpenGrid() { SelectRaga(0); }

void ExplorationTest::ClickRaga(const std::string& name, forms::Event event) {
  auto& grid = shell::FormRagaSelection1->Get<forms::Grid>("cRagaList");
  // The first row whose column 0 equals the name exactly is selected, then the event is raised on
  // the grid. A name with no row adds a non-fatal failure, so the test goes on.
  for (int32_t r = 0; r < grid.Rows(); ++r) {
    if (grid.TextMatrix(r, 0) != name) continue;
    grid.SetRow(r);
    grid.RaiseFromUser(event);
    return;
  }
  ADD_FAILURE() << name << " is not in the grid";
}

std::vector<std::string> ExplorationTest::FirstGridNames(int count) const {
  auto& grid = shell::FormRagaSelection1->Get<forms::Grid>("cRagaList");
  std::vector<std::string> names;
  // Stops at the grid's row count: count 5 on a 3-row grid gives 3 names; count 0 gives none.
  for (int32_t r = 0; r < count && r < grid.Rows(); ++r) names.push_back(grid.TextMatrix(r, 0));
  return names;
}

std::string ExplorationTest::ScaleSetRows(int16_t set, int16_t tonic) {
  std::string rows;
  // One row for each instrument type, 1 and 2.
  for (int type : {1, 2}) {
    rows += "INSERT INTO \"ONPR\" (\"NPSetId\", \"InstrumentType\", \"NPSetName\", \"TonicNoteId\"";
    // Column names are two digits, padded with a zero: k 7 gives "07", k 12 gives "12", up to
    // "26".
    for (int k = 0; k <= 26; ++k) rows += std::string(", \"") + (k < 10 ? "0" : "") + std::to_string(k) + "\"";
    rows += ") VALUES (" + std::to_string(set) + ", " + std::to_string(type) + ", 'Set', " + std::to_string(tonic);
    // 27 zeros, one for each of the columns "00" to "26".
    for (int k = 0; k <= 26; ++k) rows += ", 0";
    rows += ");\n";
  }
  return rows;
}

void PlayingScreenTest::SetUpTestSuite() { testsupport::LoadBuiltMainInstrument(); }
void PlayingScreenTest::TearDownTestSuite() { testsupport::FreeBuiltMainInstrument(); }

void PlayingScreenTest::SetUpPlaying() {
  // The player is set up before tracing is turned on.
  SetUpPlayer();
  TraceOnNow();
}

}  // namespace explorationtest
