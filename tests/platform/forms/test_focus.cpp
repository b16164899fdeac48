// The keyboard focus across what the program does to a form, with the keyboard and the
// mouse as the window system delivers them: a member the program disables, locks or
// hides while it has the focus gets it back once it is usable again; a menu item chosen
// from the keyboard leaves the focus on a member, never on the menu bar; a form shown
// again has the focus where it was when it was hidden.
#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "FormsTest.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

namespace {

forms::FormSpec DeclareFocusForm() {
  forms::FormSpec f("FocusForm", "Focus Form", 97, {0, 0, 12000, 9000});
  f.TextBox("cPrompts", {240, 240, 6000, 300}).Locked();
  f.List("cList", {240, 800, 3000, 2000}).Items({"Bhairav", "Yaman", "Kafi"}).OnClick([] {});
  f.Button("cPlay", "Play", {3600, 800, 1200, 400}).OnClick([] {});
  f.Button("cStop", "Stop", {3600, 1400, 1200, 400}).LiveWhileBusy().OnClick([] {});
  auto modes = f.Frame("Frame1", "Mode", {6600, 800, 3000, 1200});
  modes.Option("cLearn", "Learning", {120, 260, 2000, 300}).OnClick([] {});
  modes.Option("cPractice", "Practice", {120, 620, 2000, 300}).OnClick([] {});
  auto drone = f.Menu("cMnuDro", "D&rone");
  drone.Item("cMnuDroLou", "Louder").OnClick([] {});
  drone.Item("cMnuDroSof", "Softer").OnClick([] {});
  auto sync = f.Menu("cMnuSyn", "Synchronization");
  sync.Item("cMnuSlo", "Slow Down").OnClick([] {});
  return f;
}

class FocusTest : public testsupport::ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    form = std::make_unique<forms::Form>(DeclareFocusForm());
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
  }
  void TearDown() override {
    form.reset();
    formstest::Settle();
    ScratchTest::TearDown();
  }
  QWidget* W(const char* name) { return form->Ctl(name).Widget(); }
  QWidget* Focus() { return QApplication::focusWidget(); }
  QWidget* MenuBar() { return form->Window()->menuWidget(); }
  // Opens a menu of the menu bar with Alt and its letter, moves down `down` items and
  // chooses with Return, all as the window system delivers the keys.
  void ChooseFromMenu(char letter, int down) {
    QTest::keyClick(form->Window()->windowHandle(), static_cast<Qt::Key>(Qt::Key_A + (letter - 'a')), Qt::AltModifier);
    formstest::Settle();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "Alt+" << letter << " opens the menu";
    for (int i = 0; i < down; ++i) QTest::keyClick(popup->windowHandle(), Qt::Key_Down);
    QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
    formstest::Settle();
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
  }
  std::unique_ptr<forms::Form> form;
};

// The ways the program takes the focus from the list and gives the list back: the
// focus comes back to it, but not when the learner has put it elsewhere meanwhile.
TEST_F(FocusTest, AMemberTheProgramTakesTheFocusFromGetsItBack) {
  struct Case {
    const char* what;
    std::function<void(forms::Form&)> take;
    std::function<void(forms::Form&)> give;
  };
  const Case cases[] = {
      {"disabled", [](forms::Form& f) { f.Ctl("cList").SetEnabled(false); },
       [](forms::Form& f) { f.Ctl("cList").SetEnabled(true); }},
      {"locked with the form, itself disabled first",
       [](forms::Form& f) {
         for (const char* name : {"cList", "cPlay", "cLearn"}) f.Ctl(name).SetEnabled(false);
         f.SetBusy(true);
       },
       [](forms::Form& f) {
         for (const char* name : {"cList", "cPlay", "cLearn"}) f.Ctl(name).SetEnabled(true);
         f.SetBusy(false);
       }},
      {"hidden", [](forms::Form& f) { f.Ctl("cList").SetVisible(false); },
       [](forms::Form& f) { f.Ctl("cList").SetVisible(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    W("cList")->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(Focus(), W("cList"));
    c.take(*form);
    EXPECT_NE(Focus(), W("cList"));
    c.give(*form);
    EXPECT_EQ(Focus(), W("cList")) << "back where the learner left it";
    EXPECT_EQ(form->Ctl("cList").ListIndex(), -1) << "the focus chooses no line";

    // The learner clicks into the prompt line while the list is taken: the focus stays there.
    c.take(*form);
    W("cPrompts")->setFocus(Qt::MouseFocusReason);
    c.give(*form);
    EXPECT_EQ(Focus(), W("cPrompts"));
  }
}

// A menu item chosen with Return: the focus goes back to the member that had it, or,
// when none had it, to the first member Tab reaches; never left on the menu bar, where
// the arrow keys and the next click would find nothing.
TEST_F(FocusTest, TheMenuBarNeverKeepsTheKeyboard) {
  struct Case {
    const char* what;
    std::function<void()> before;
    QWidget* expected;
    char letter;
    int down;
  };
  const Case cases[] = {
      {"nothing had the focus", [this] { W("cPlay")->setFocus(); W("cPlay")->clearFocus(); }, W("cPrompts"), 'r', 0},
      {"the list had it", [this] { W("cList")->setFocus(Qt::MouseFocusReason); }, W("cList"), 'r', 1},
      {"a play took it from the list",
       [this] {
         W("cList")->setFocus(Qt::MouseFocusReason);
         form->SetBusy(true);
         form->SetBusy(false);
       },
       W("cList"), 's', 0},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      c.before();
      ChooseFromMenu(c.letter, c.down);
      EXPECT_NE(Focus(), MenuBar());
      EXPECT_EQ(Focus(), c.expected);
    }
  }
}

// An activation that reaches a hidden window (a click's, arriving after the click hid
// it) moves its focus away; shown again, the form has it where it was.
TEST_F(FocusTest, AFormShownAgainHasTheFocusWhereItWasLeft) {
  W("cList")->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(Focus(), W("cList"));
  form->Hide();
  QApplication::setActiveWindow(form->Window());  // what the window system's late activation does
  formstest::Settle();
  ASSERT_NE(form->Window()->focusWidget(), W("cList")) << "the late activation moved the focus";
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
  EXPECT_EQ(Focus(), W("cList"));
}

}  // namespace
