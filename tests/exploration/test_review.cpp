// The review of the ragas by group and the raga summary, through their form events and
// dispatcher, on the fixture content database: the group lists, the summary of a
// clicked raga, going back one level at a time, whatever the database selector says.
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ExplorationTest.h"
#include "common/CommonState.h"
#include "exploration/ReviewRagas.h"
#include "shell/ShellState.h"
#include "sound/SoundState.h"
#include "support/LayoutChecks.h"
#include "support/SqlFixture.h"

namespace explorationtest {
namespace {

using Names = std::vector<std::string>;

class ReviewTest : public ExplorationTest {
 protected:
  void SetUp() override { SetUpDatabases(Content::Fixture); }
  void TearDown() override {
    for (forms::Form* form : {shell::FormRagaInfoSummary, shell::FormReviewRagas})
      if (form != nullptr && form->Loaded()) form->Release();
    ExplorationTest::TearDown();
  }

  void Open() {
    int16_t action = 0;
    exploration::sReviewTechnicalData(action);
    ASSERT_EQ(shell::CurrFormId, 3);
  }
  // The learner's click on a raga of a group list.
  void Click(const char* list, const std::string& raga) {
    auto& l = shell::FormReviewRagas->Get<forms::ListControl>(list);
    ASSERT_TRUE(shell::FormReviewRagas->Visible());
    for (int16_t i = 0; i < l.ListCount(); ++i) {
      if (l.List(i) != raga) continue;
      static_cast<QListWidget*>(l.Widget())->setCurrentRow(i);
      return;
    }
    ADD_FAILURE() << raga << " is not in " << list;
  }
  void GoBack() { Front().Ctl("cReturn").RaiseFromUser(forms::Event::Click); }

  struct Summary {
    std::string raga, thata, time;
    Names similar, compositions, filmSongs;
    bool operator==(const Summary&) const = default;
    friend void PrintTo(const Summary& s, std::ostream* os) {
      *os << s.raga << " / " << s.thata << " / " << s.time << " / " << ::testing::PrintToString(s.similar) << " / "
          << ::testing::PrintToString(s.compositions) << " / " << ::testing::PrintToString(s.filmSongs);
    }
  };
  Summary Shown() {
    forms::Form& f = *shell::FormRagaInfoSummary;
    return {f.Ctl("cRaga").Caption(),  f.Ctl("cThata").Caption(), f.Ctl("cTime").Caption(),
            Lines("cSimRagas"),        Lines("cCompositions"),     Lines("cFilmSongs")};
  }
};

TEST_F(ReviewTest, ListsEachGroupAndEveryRagaByName) {
  sound::CallbackCode = 12;
  Open();
  EXPECT_EQ(Front().Caption(), "Review Ragas");
  EXPECT_EQ(shell::ParentFormId[3 - 1], 1);
  EXPECT_FALSE(mainForm->Visible());
  EXPECT_EQ(Lines("cRagaList1"), (Names{"Bhairav", "Damaged", "Yaman"}));
  EXPECT_EQ(Lines("cRagaList2"), (Names{"Bageshri"}));
  EXPECT_EQ(Lines("cRagaList3"), (Names{"Malkauns"}));
  EXPECT_EQ(Lines("cRagaList"), (Names{"Bageshri", "Bhairav", "Damaged", "Yaman"}));
  EXPECT_EQ(Front().Ctl("Label3").Caption(), "30 Ragas available in Group 1");
  EXPECT_EQ(Front().Ctl("Label8").Caption(), "Ragas Available in Velmora");
  EXPECT_EQ(sound::CallbackCode, 12) << "the review plays nothing";
}

// A click shows the raga's summary; Go Back returns to the lists, where another raga,
// or the same again, can be clicked; two Go Backs lead to the main form.
TEST_F(ReviewTest, AClickShowsTheRagasSummaryAndGoBackLeavesOneLevelAtATime) {
  Open();
  Click("cRagaList1", "Yaman");
  ASSERT_EQ(shell::CurrFormId, 15);
  EXPECT_EQ(Front().Caption(), "Raga Information Summary");
  EXPECT_EQ(shell::ParentFormId[15 - 1], 3);
  EXPECT_FALSE(shell::FormReviewRagas->Visible());
  EXPECT_EQ(common::CurrRagaIndex, 1);
  EXPECT_EQ(Shown(), (Summary{"Yaman", "Kalyan", "18-21 h", {"Shuddha Kalyan"}, {"Eri Aali", "No Notation"},
                              {"A Film Song"}}));

  GoBack();
  ASSERT_EQ(shell::CurrFormId, 3);
  EXPECT_FALSE(shell::FormRagaInfoSummary->Loaded());
  EXPECT_EQ(Lines("cRagaList1"), (Names{"Bhairav", "Damaged", "Yaman"}));
  EXPECT_EQ(Front().Get<forms::ListControl>("cRagaList1").ListIndex(), -1) << "the line clicked is let go";

  Click("cRagaList1", "Bhairav");
  ASSERT_EQ(shell::CurrFormId, 15);
  EXPECT_EQ(Shown(), (Summary{"Bhairav", "", "06-09 h", {"Unnotated Raga"}, {}, {"Unnotated Song"}}));
  GoBack();
  Click("cRagaList1", "Bhairav");
  ASSERT_EQ(shell::CurrFormId, 15) << "the same raga can be clicked again";
  GoBack();
  Click("cRagaList2", "Bageshri");
  EXPECT_EQ(Shown(), (Summary{"Bageshri", "Kafi", "21-24 h", {}, {}, {}}));

  // A heading label clicked calls nothing.
  Front().Ctl("Label7").RaiseFromUser(forms::Event::Click);
  EXPECT_EQ(shell::CurrFormId, 15);
  GoBack();
  GoBack();
  EXPECT_EQ(shell::CurrFormId, 1);
  EXPECT_TRUE(mainForm->Visible());
  EXPECT_FALSE(shell::FormReviewRagas->Loaded());
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(MessageTexts());
}

// The list of all ragas takes a click as the group lists do: the raga's summary, and
// back to the lists with the line let go.
TEST_F(ReviewTest, AClickInTheListOfAllRagasShowsTheRagasSummary) {
  Open();
  Click("cRagaList", "Bageshri");
  ASSERT_EQ(shell::CurrFormId, 15);
  EXPECT_EQ(Shown(), (Summary{"Bageshri", "Kafi", "21-24 h", {}, {}, {}}));
  GoBack();
  ASSERT_EQ(shell::CurrFormId, 3);
  EXPECT_EQ(Front().Get<forms::ListControl>("cRagaList").ListIndex(), -1) << "the line clicked is let go";
  Click("cRagaList", "Yaman");
  ASSERT_EQ(shell::CurrFormId, 15);
  EXPECT_EQ(Shown().raga, "Yaman");
  GoBack();
  Click("cRagaList", "Yaman");
  EXPECT_EQ(shell::CurrFormId, 15) << "the same raga can be clicked again";
  // From the keyboard: the arrow keys move through the list, Enter shows the raga reached.
  GoBack();
  ASSERT_EQ(shell::CurrFormId, 3);
  auto* view = static_cast<QListWidget*>(Front().Ctl("cRagaList").Widget());
  view->setFocus();
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
  }
  EXPECT_EQ(shell::CurrFormId, 3) << "moving is not choosing";
  ASSERT_NE(view->currentItem(), nullptr);
  const std::string reached = view->currentItem()->text().toStdString();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &enter);
  ASSERT_EQ(shell::CurrFormId, 15);
  EXPECT_EQ(Shown().raga, reached);
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(MessageTexts());
}

// The summary reads the content database whatever the selector was left at; a raga
// without a technical row, or without a time, shows empty fields but its lists.
TEST_F(ReviewTest, TheSummaryReadsTheContentWhateverTheSelectorAndMissingDataStaysEmpty) {
  testsupport::CloseDatabases();
  testsupport::RunSql(Path("mrA.kzy"), R"sql(
    UPDATE "Raga - Technical Information" SET "Appropriate time" = NULL WHERE "Raga Index" = 3;
    INSERT INTO "Raga - Additional Information" VALUES (4, 'Night Song', 2, 0);)sql");
  shell::DatabaseA = dao::Database::OpenDatabase(Path("mrA.kzy"), true, true, "MS ACCESS;PWD=x");
  shell::DatabaseB = dao::Database::OpenDatabase(Path("mrB.kzy"), true, false, "MS ACCESS;PWD=x");
  common::CurrDBSelector = 2;
  Open();
  Click("cRagaList1", "Yaman");
  EXPECT_EQ(Shown().thata, "Kalyan");
  GoBack();
  Click("cRagaList3", "Malkauns");
  ASSERT_EQ(shell::CurrFormId, 15);
  EXPECT_EQ(Shown(), (Summary{"Malkauns", "", "", {}, {"Night Song"}, {}}));
  GoBack();
  Click("cRagaList2", "Bageshri");
  EXPECT_EQ(Shown(), (Summary{"Bageshri", "Kafi", "", {}, {}, {}}));
  EXPECT_EQ(common::CurrDBSelector, 2) << "the selector is left alone";
  EXPECT_EQ(halts, 0);
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(MessageTexts());
}

TEST_F(ReviewTest, TheCloseBoxOfTheSummaryGoesBackToTheLists) {
  Open();
  Click("cRagaList1", "Yaman");
  ASSERT_EQ(shell::CurrFormId, 15);
  shell::FormRagaInfoSummary->CloseFromUser();
  EXPECT_EQ(shell::CurrFormId, 3);
  EXPECT_TRUE(shell::FormReviewRagas->Visible());
  shell::FormReviewRagas->CloseFromUser();
  EXPECT_EQ(shell::CurrFormId, 1);
  EXPECT_TRUE(mainForm->Visible());
}

// The sides of a list that a drawn line closes off: a line beside each side, within
// `near` pixels of it, running along the whole side.
std::string OpenSides(forms::Form& form, const char* list, int near) {
  const QRect r = form.Ctl(list).Widget()->geometry();
  bool left = false, right = false, top = false, bottom = false;
  for (const forms::Control* c : form.Controls()) {
    const auto* line = dynamic_cast<const forms::Line*>(c);
    if (line == nullptr || !line->Visible()) continue;
    const QPoint a = line->PaintedStart(), b = line->PaintedEnd();
    if (a.x() == b.x() && std::min(a.y(), b.y()) <= r.top() && std::max(a.y(), b.y()) >= r.bottom()) {
      left = left || (a.x() < r.left() && a.x() >= r.left() - near);
      right = right || (a.x() > r.right() && a.x() <= r.right() + near);
    }
    if (a.y() == b.y() && std::min(a.x(), b.x()) <= r.left() && std::max(a.x(), b.x()) >= r.right()) {
      top = top || (a.y() < r.top() && a.y() >= r.top() - 3 * near);
      bottom = bottom || (a.y() > r.bottom() && a.y() <= r.bottom() + near);
    }
  }
  return std::string(left ? "" : " left") + (right ? "" : " right") + (top ? "" : " top") + (bottom ? "" : " bottom");
}

// The list of all ragas stands in a box of lines closed on every side, at every size
// a learner gives the window.
TEST_F(ReviewTest, TheListOfAllRagasIsBoxedOnEverySide) {
  Open();
  for (const testsupport::WindowSize& size : testsupport::LearnerSizes()) {
    SCOPED_TRACE(size.name);
    testsupport::ResizeAsLearner(Front(), size);
    EXPECT_EQ(OpenSides(Front(), "cRagaList", 20), "");
    EXPECT_EQ(testsupport::LayoutFaults(Front()), std::vector<std::string>{});
  }
}

// Where a scroll bar's thumb is drawn along its track, and its place by the style: the
// span of the track's middle line darker than halfway between its lightest and darkest
// shade, the thumb's span, and how far apart that lightest and darkest shade are.
struct DrawnThumb {
  int darkFrom = -1, darkTo = -1;
  int thumbFrom = 0, thumbTo = 0;
  int trackFrom = 0, trackTo = 0;
  int contrast = 0;
};

DrawnThumb DrawThumb(QScrollBar& bar) {
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar.orientation();
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.sliderPosition();
  option.sliderValue = bar.value();
  option.singleStep = bar.singleStep();
  option.pageStep = bar.pageStep();
  option.upsideDown = bar.invertedAppearance();
  const QRect track = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &bar);
  const QRect thumb = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
  const QImage image = bar.grab().toImage();
  std::vector<int> shades;
  for (int x = track.left(); x <= track.right(); ++x) shades.push_back(qGray(image.pixel(x, track.center().y())));
  const auto [lightest, darkest] = std::minmax_element(shades.begin(), shades.end(), std::greater<int>());
  DrawnThumb drawn{-1, -1, thumb.left(), thumb.right(), track.left(), track.right(), *lightest - *darkest};
  for (size_t i = 0; i < shades.size(); ++i) {
    if (2 * shades[i] >= *lightest + *darkest) continue;
    const int x = track.left() + static_cast<int>(i);
    if (drawn.darkFrom < 0) drawn.darkFrom = x;
    drawn.darkTo = x;
  }
  return drawn;
}

// A film-song title wider than its list scrolls sideways: the list shows the titles'
// starts, and the thumb is drawn as the part of the bar that stands out, at the start
// of its track, then at its end once the list is scrolled to the titles' ends.
TEST_F(ReviewTest, TheFilmSongListsSidewaysBarShowsItsThumbWhereTheTitlesAre) {
  const std::string title(
      "Babul Mora Naihar Chhooto Hi Jaye, a song of a long title that no list of the summary holds whole "
      "(Street Singer, 1938)");
  testsupport::CloseDatabases();
  testsupport::RunSql(Path("mrA.kzy"), "INSERT INTO \"Raga - Additional Information\" VALUES (1, '" + title +
                                           "', 3, 0);");
  shell::DatabaseA = dao::Database::OpenDatabase(Path("mrA.kzy"), true, true, "MS ACCESS;PWD=x");
  shell::DatabaseB = dao::Database::OpenDatabase(Path("mrB.kzy"), true, false, "MS ACCESS;PWD=x");
  Open();
  Click("cRagaList1", "Yaman");
  ASSERT_EQ(shell::CurrFormId, 15);
  const Names songs = Shown().filmSongs;
  ASSERT_NE(std::find(songs.begin(), songs.end(), title), songs.end());
  for (const testsupport::WindowSize& size : testsupport::LearnerSizes()) {
    SCOPED_TRACE(size.name);
    testsupport::ResizeAsLearner(Front(), size);
    auto* list = static_cast<QListWidget*>(Front().Ctl("cFilmSongs").Widget());
    QScrollBar& bar = *list->horizontalScrollBar();
    ASSERT_TRUE(bar.isVisible()) << "the title is wider than the list";
    EXPECT_EQ(bar.value(), bar.minimum()) << "the titles' starts are shown";
    for (const bool atTheEnd : {false, true}) {
      SCOPED_TRACE(atTheEnd ? "scrolled to the titles' ends" : "at the titles' starts");
      bar.setValue(atTheEnd ? bar.maximum() : bar.minimum());
      const DrawnThumb drawn = DrawThumb(bar);
      EXPECT_GE(drawn.contrast, 40) << "the thumb stands out from its track";
      EXPECT_NEAR(drawn.darkFrom, drawn.thumbFrom, 1);
      EXPECT_NEAR(drawn.darkTo, drawn.thumbTo, 1);
      EXPECT_EQ(atTheEnd ? drawn.thumbTo : drawn.thumbFrom, atTheEnd ? drawn.trackTo : drawn.trackFrom);
    }
    bar.setValue(bar.minimum());
  }
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(MessageTexts());
}

}  // namespace
}  // namespace explorationtest
