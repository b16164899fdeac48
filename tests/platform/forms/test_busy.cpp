// A busy form: while a screen plays locked, waits for a play to end or waits for a
// timer, the learner's input reaches only the members declared live; every other member
// refuses it before anything changes and looks disabled. Input to a disabled member (or
// one in a disabled frame) is refused the same way, however it arrives.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FormsTest.h"

namespace {

using formstest::Seen;
using Seq = std::vector<std::string>;

// Returns a handler that appends `what` to Seen, followed by "[n]" when the event's index is zero
// or more. A click on element 1 of cL would record "cL:Click[1]", and a member without an index
// records only its name.
forms::Handler Note(std::string what) {
  return [what](forms::EventArgs& e) {
    Seen.push_back(what + (e.Index >= 0 ? "[" + std::to_string(e.Index) + "]" : ""));
  };
}

// The members marked LiveWhileBusy are cStop, cStopCur inside Frame2, and cMnuSlo inside the
// cMnuSyn menu. The tests expect Frame2 and cMnuSyn to stay enabled while busy because they hold a
// live member, while Frame1 and cMnuDro grey out whole.
forms::FormSpec DeclareBusyForm() {
  using forms::Event;
  forms::FormSpec f("BusyForm", "Busy Form", 98, {0, 0, 12000, 9000});
  f.Button("cPlay", "Play", {240, 240, 1200, 400}).On(Event::Click, Note("cPlay:Click"));
  f.Button("cStop", "Stop", {1600, 240, 1200, 400}).LiveWhileBusy().On(Event::Click, Note("cStop:Click"));
  f.TextBox("cItem", {240, 800, 6000, 300}).On(Event::Change, Note("cItem:Change"));
  f.Label("Label1", "Playing", {240, 1100, 2000, 300});
  // The tests expect this locked box, like the handlerless Label1, to keep looking enabled while
  // busy, since it takes no input to refuse.
  f.TextBox("cPrompts", {2400, 1100, 3000, 300}).Locked();
  auto frame = f.Frame("Frame1", "Question", {6600, 240, 3000, 1200});
  frame.Option("cO1", "Once", {120, 300, 2000, 300}).On(Event::Click, Note("cO1:Click"));
  frame.Option("cO2", "Series", {120, 700, 2000, 300}).On(Event::Click, Note("cO2:Click"));
  auto playing = f.Frame("Frame2", "Playing", {6600, 1600, 3000, 1200});
  playing.Button("cStopCur", "Stop Current", {120, 300, 2000, 400}).LiveWhileBusy().On(Event::Click,
                                                                                        Note("cStopCur:Click"));
  playing.Button("cNext", "Next", {120, 760, 2000, 400}).On(Event::Click, Note("cNext:Click"));
  f.CheckBox("cOScale", "Scale", {240, 1300, 1200, 300}).On(Event::Click, Note("cOScale:Click"));
  f.List("cList", {240, 1800, 3000, 2000}).Items({"Bhairav", "Yaman", "Kafi"}).On(Event::Click, Note("cList:Click"));
  f.Slider("cSlider", {3600, 1800, 3000, 500}).Range(1, 17).Value(9).On(Event::Change, Note("cSlider:Change"));
  // Declares element 0 of a control array; SetUp loads element 1, which is the element the inputs
  // click.
  f.Label("cL", "", {600, 6000, 300, 300}).Index(0).On(Event::Click, Note("cL:Click"));
  // Enabling this one-shot timer makes the form busy, and its single tick ends that. cPoll below
  // has no BusyWhileRunning, so enabling it never makes the form busy.
  f.Timer("cWait").OneShot().BusyWhileRunning().Interval(4000).Disabled().On(Event::Timer, Note("cWait:Timer"));
  f.Timer("cPoll").Interval(100).Disabled().On(Event::Timer, Note("cPoll:Timer"));
  auto drone = f.Menu("cMnuDro", "Drone");
  drone.Item("cMnuDroLou", "Louder").On(Event::Click, Note("cMnuDroLou:Click"));
  auto sync = f.Menu("cMnuSyn", "Synchronization");
  sync.Item("cMnuSlo", "Slow Down").LiveWhileBusy().On(Event::Click, Note("cMnuSlo:Click"));
  sync.Item("cMnuRagInf", "Raga Info").On(Event::Click, Note("cMnuRagInf:Click"));
  return f;
}

class BusyFormTest : public testsupport::ScratchTest {
 public:
  void SetUp() override {
    ScratchTest::SetUp();
    // Held timers never fire on their own, so a tick comes only from an explicit Tick(). That
    // keeps the busy states under the test's control.
    forms::Timer::HoldTimers(true);
    form = std::make_unique<forms::Form>(DeclareBusyForm());
    form->Show();
    // Seen is cleared after this, so whatever Show or the new element raised is not counted as
    // input.
    form->LoadElement("cL", 1).SetVisible(true);
    Seen.clear();
  }
  void TearDown() override {
    // The form is destroyed before timers are released and events settle, so no held timer fires
    // into a live form.
    form.reset();
    forms::Timer::HoldTimers(false);
    formstest::Settle();
    ScratchTest::TearDown();
  }
  forms::Control& Ctl(const char* name) { return form->Ctl(name); }
  // Reports what the learner sees rather than the program's Enabled value. A menu item is judged
  // by its QAction, and any other member by its widget, whose isEnabled is also false when a
  // parent frame is disabled.
  bool LooksEnabled(const char* name) {
    forms::Control& c = Ctl(name);
    if (auto* item = dynamic_cast<forms::MenuItem*>(&c)) return item->Action()->isEnabled();
    return c.Widget()->isEnabled();
  }
  std::string ItemText() { return Ctl("cItem").Text(); }

  std::unique_ptr<forms::Form> form;
};

// Each kind of input, as the learner gives it, and the state it would change.
struct InputCase {
  const char* what;
  std::function<void(BusyFormTest&)> give;
  std::function<std::string(BusyFormTest&)> state;  // what the input changes when taken
};

// Each row gives input by a different route: RaiseFromUser, a call on the Qt widget, or a key
// event sent to it. Rows whose state returns an empty string rely on Seen alone to show a refusal.
const InputCase kInputs[] = {
    {"a button", [](BusyFormTest& t) { t.Ctl("cPlay").RaiseFromUser(forms::Event::Click); },
     [](BusyFormTest&) { return std::string(); }},
    {"an option answer", [](BusyFormTest& t) { t.form->Get<forms::OptionButton>("cO1").Select(); },
     [](BusyFormTest& t) { return std::to_string(t.Ctl("cO1").Value()); }},
    {"a list click",
     [](BusyFormTest& t) { static_cast<QListWidget*>(t.Ctl("cList").Widget())->setCurrentRow(1); },
     [](BusyFormTest& t) {
       // Joins the control's index with the widget's current row, so a refusal must leave both
       // unchanged; from SetUp this reads "-1/-1".
       return std::to_string(t.Ctl("cList").ListIndex()) + "/" +
              std::to_string(static_cast<QListWidget*>(t.Ctl("cList").Widget())->currentRow());
     }},
    {"a check box", [](BusyFormTest& t) { static_cast<QAbstractButton*>(t.Ctl("cOScale").Widget())->click(); },
     [](BusyFormTest& t) { return std::to_string(t.Ctl("cOScale").Value()); }},
    {"a key click", [](BusyFormTest& t) { t.form->Ctl("cL", 1).RaiseFromUser(forms::Event::Click); },
     [](BusyFormTest&) { return std::string(); }},
    {"typing", [](BusyFormTest& t) {
       // The key press goes through Qt's event delivery to the focused edit, as a keystroke would.
       // The state joins Text() and the widget's text with "|", which reads "|" while both are
       // empty.
       auto* edit = static_cast<QLineEdit*>(t.Ctl("cItem").Widget());
       edit->setFocus();
       QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
       QApplication::sendEvent(edit, &press);
     },
     [](BusyFormTest& t) { return t.ItemText() + "|" + static_cast<QLineEdit*>(t.Ctl("cItem").Widget())->text().toStdString(); }},
    {"the slider", [](BusyFormTest& t) { static_cast<QSlider*>(t.Ctl("cSlider").Widget())->setValue(3); },
     [](BusyFormTest& t) {
       // Reads "9/9" after SetUp, so a refused setValue(3) must leave the widget at 9, not merely
       // the control.
       return std::to_string(t.Ctl("cSlider").Value()) + "/" +
              std::to_string(static_cast<QSlider*>(t.Ctl("cSlider").Widget())->value());
     }},
    {"a menu item", [](BusyFormTest& t) { t.Ctl("cMnuDroLou").RaiseFromUser(forms::Event::Click); },
     [](BusyFormTest&) { return std::string(); }},
    {"a button in a frame with a live one", [](BusyFormTest& t) { t.Ctl("cNext").RaiseFromUser(forms::Event::Click); },
     [](BusyFormTest&) { return std::string(); }},
    {"a menu item beside a live one", [](BusyFormTest& t) { t.Ctl("cMnuRagInf").RaiseFromUser(forms::Event::Click); },
     [](BusyFormTest&) { return std::string(); }},
};

// The ways a form becomes busy; `end` makes it idle again.
struct BusyCase {
  const char* what;
  std::function<void(BusyFormTest&)> begin;
  std::function<void(BusyFormTest&)> end;
};

// Each end undoes only its own begin. The timer case ends with Tick because cWait is a one-shot
// whose tick ends its wait.
const BusyCase kBusyStates[] = {
    {"locked while playing", [](BusyFormTest& t) { t.form->SetBusy(true); },
     [](BusyFormTest& t) { t.form->SetBusy(false); }},
    {"waiting for a play to end", [](BusyFormTest& t) { t.form->BeginWait(); },
     [](BusyFormTest& t) { t.form->EndWait(); }},
    {"waiting for a timer", [](BusyFormTest& t) { t.Ctl("cWait").SetEnabled(true); },
     [](BusyFormTest& t) { t.form->Get<forms::Timer>("cWait").Tick(); }},
};

// Runs every busy state against every input, 3 × 10 rows, and checks refusal while busy and
// exactly one handler once idle.
TEST_F(BusyFormTest, EveryInputOfABusyFormIsRefusedBeforeItChangesAnythingAndWorksAfterwards) {
  for (const BusyCase& busy : kBusyStates) {
    for (const InputCase& input : kInputs) {
      SCOPED_TRACE(std::string(busy.what) + ": " + input.what);
      // Taken before the form turns busy, so the comparison below shows the busy input changed
      // nothing at all.
      const std::string before = input.state(*this);
      Seen.clear();
      busy.begin(*this);
      ASSERT_TRUE(form->Busy());
      input.give(*this);
      EXPECT_TRUE(Seen.empty()) << "no handler runs";
      EXPECT_EQ(input.state(*this), before) << "nothing is taken";
      busy.end(*this);
      ASSERT_FALSE(form->Busy());
      Seen.clear();
      // Proves the input itself works, so the earlier silence came from being busy.
      input.give(*this);
      EXPECT_EQ(Seen.size(), 1u) << "the same input acts once the form is idle";
      // Back as it was for the next row.
      form->Get<forms::OptionButton>("cO1").SetValue(0);
      form->Get<forms::ListControl>("cList").SetListIndex(-1);
      form->Get<forms::CheckBox>("cOScale").SetValue(0);
      Ctl("cItem").SetText("");
      Ctl("cSlider").SetValue(9);
    }
  }
}

// cPlay's disabled state is the program's own, so it must survive the busy time. The other members
// are greyed only by being busy and come back when it ends.
TEST_F(BusyFormTest, WhatCannotActLooksDisabledAndTheProgramsOwnEnabledComesBack) {
  Ctl("cPlay").SetEnabled(false);  // the program's own choice, kept through the busy time
  form->SetBusy(true);
  for (const char* name : {"cPlay", "cItem", "Frame1", "cO1", "cList", "cSlider", "cMnuDro", "cMnuDroLou", "cNext",
                           "cMnuRagInf"})
    EXPECT_FALSE(LooksEnabled(name)) << name;
  EXPECT_FALSE(form->Ctl("cL", 1).Widget()->isEnabled());
  for (const char* name : {"cStop", "Frame2", "cStopCur", "cMnuSyn", "cMnuSlo"}) EXPECT_TRUE(LooksEnabled(name)) << name;
  for (const char* name : {"Label1", "cPrompts"}) EXPECT_TRUE(LooksEnabled(name)) << name << ": nothing to act on";
  // The program's Enabled still reads true for cItem even though its widget is disabled while
  // busy.
  EXPECT_TRUE(Ctl("cItem").Enabled()) << "Enabled reads what the program set";
  // An element loaded during the busy time starts disabled and is enabled with the rest when the
  // form goes idle.
  form->LoadElement("cL", 2).SetVisible(true);
  EXPECT_FALSE(form->Ctl("cL", 2).Widget()->isEnabled()) << "an element made while busy";
  Ctl("cStop").RaiseFromUser(forms::Event::Click);
  Ctl("cStopCur").RaiseFromUser(forms::Event::Click);
  Ctl("cMnuSlo").RaiseFromUser(forms::Event::Click);
  EXPECT_EQ(Seen, (Seq{"cStop:Click", "cStopCur:Click", "cMnuSlo:Click"}));
  form->SetBusy(false);
  EXPECT_FALSE(LooksEnabled("cPlay"));
  for (const char* name : {"cItem", "cO1", "cList", "cMnuDroLou", "cNext"}) EXPECT_TRUE(LooksEnabled(name)) << name;
  EXPECT_TRUE(form->Ctl("cL", 2).Widget()->isEnabled());
}

// A member given a colour of its own (a key of a keyboard, red while it is chosen) is
// drawn faded while it is disabled, the program's choice or the busy form's: its colour
// shows it can be clicked again once it is drawn full.
TEST_F(BusyFormTest, AMemberOfAColourOfItsOwnIsDrawnFadedWhileDisabled) {
  // Uses element 1 with a white background and fore colour 255, which is pure red since red is
  // held in the low byte.
  forms::Control& key = form->Ctl("cL", 1);
  key.SetCaption("S");
  key.SetBackColor(0xFFFFFF);
  key.SetForeColor(255);  // red
  // Strong red where the letter is drawn full; only pale reds where it is faded.
  const auto reds = [&key] {
    const QImage image = key.Widget()->grab().toImage();
    int strong = 0, pale = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 200 && c.green() < 60) ++strong;
        if (c.red() > 200 && c.green() >= 100 && c.green() < 180 && c.blue() < 180) ++pale;
      }
    return std::pair{strong, pale};
  };
  const auto full = reds();
  EXPECT_GT(full.first, 0);
  // First disables the member by the program's choice, then makes the form busy; each pass must
  // fade the letter and then restore exactly the full drawing.
  for (const bool busy : {false, true}) {
    SCOPED_TRACE(busy ? "the form busy" : "the member disabled");
    if (busy) form->SetBusy(true);
    else key.SetEnabled(false);
    const auto faded = reds();
    EXPECT_EQ(faded.first, 0) << "no full red";
    EXPECT_GT(faded.second, 0) << "still red, faded";
    if (busy) form->SetBusy(false);
    else key.SetEnabled(true);
    EXPECT_EQ(reds(), full);
  }
}

TEST_F(BusyFormTest, TheBusyCausesAddUpAndEachEndsOnlyItsOwn) {
  // The causes add up: SetBusy and the two BusyWait objects each hold the form busy, and
  // SetBusy(false) releases only its own.
  form->SetBusy(true);
  {
    forms::BusyWait wait(form.get());
    forms::BusyWait inner(form.get());
    form->SetBusy(false);
    EXPECT_TRUE(form->Busy()) << "still waiting";
  }
  EXPECT_FALSE(form->Busy());
  Ctl("cWait").SetEnabled(true);
  Ctl("cPoll").SetEnabled(true);  // a poll is no wait
  // An unmatched EndWait leaves the running timer's busy in place rather than clearing everything.
  form->EndWait();                // an end without a beginning changes nothing
  EXPECT_TRUE(form->Busy());
  Ctl("cWait").SetEnabled(false);
  EXPECT_FALSE(form->Busy());
  Ctl("cWait").SetEnabled(true);
  form->Get<forms::Timer>("cWait").Tick();
  EXPECT_FALSE(form->Busy()) << "a one-shot wait ends with its tick";
  EXPECT_EQ(Seen, Seq{"cWait:Timer"});
}

TEST_F(BusyFormTest, AWaitThatOutlivesItsFormEndsNothingOfTheNextLoad) {
  // The wait is created before Unload and destroyed only after the form is shown again and
  // SetBusy(true) begins a new busy time.
  auto wait = std::make_unique<forms::BusyWait>(form.get());
  ASSERT_TRUE(form->Busy());
  form->Unload();
  EXPECT_FALSE(form->Busy());
  form->Show();
  form->SetBusy(true);
  wait.reset();
  // Destroying the old wait must not end the busy time begun after the reload.
  EXPECT_TRUE(form->Busy());
}

// A disabled member, or a member of a disabled frame, takes no input however it comes
// (a queued event, a click reaching a watcher): nothing runs and nothing is taken.
TEST_F(BusyFormTest, ADisabledMemberTakesNoInputHoweverItArrives) {
  // Disables input three ways: through a containing frame (cO2 is inside Frame1), on the list
  // itself, and on a single array element.
  Ctl("Frame1").SetEnabled(false);
  Ctl("cList").SetEnabled(false);
  form->Ctl("cL", 1).SetEnabled(false);
  form->Get<forms::OptionButton>("cO2").Select();
  static_cast<QListWidget*>(Ctl("cList").Widget())->setCurrentRow(2);
  form->Ctl("cL", 1).RaiseFromUser(forms::Event::Click);
  EXPECT_TRUE(Seen.empty());
  EXPECT_EQ(Ctl("cO2").Value(), 0);
  EXPECT_EQ(Ctl("cList").ListIndex(), -1);
  EXPECT_EQ(static_cast<QListWidget*>(Ctl("cList").Widget())->currentRow(), -1);
  // cWait is not disabled, so its tick still reaches its handler even while other members are
  // disabled.
  Ctl("cWait").SetEnabled(true);
  form->Get<forms::Timer>("cWait").Tick();
  EXPECT_EQ(Seen, Seq{"cWait:Timer"}) << "a timer's tick is no input";
}

}  // namespace
