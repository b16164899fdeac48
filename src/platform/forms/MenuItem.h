// A menu of the menu bar, or an item of a menu.
#pragma once

#include <QPointer>
#include <string>

#include "platform/forms/Control.h"

class QAction;
class QMenu;

namespace forms {

class MenuItem : public Control {
 public:
  // parentMenu: the menu that holds it, or nullptr for the menu bar.
  MenuItem(Form& form, const MemberSpec& spec, QWidget* menuBar, MenuItem* parentMenu);
  ~MenuItem() override;
  std::string Caption() const override { return p_.Caption; }
  void SetCaption(const std::string& text) override;
  void SetVisible(bool v) override;
  void SetEnabled(bool v) override;
  void ApplyEnabled() override;
  // The check mark; only the program sets it (a click leaves it as it is).
  bool Checked() const { return p_.Checked; }
  void SetChecked(bool checked);
  bool IsSeparator() const { return p_.Caption == "-"; }
  // A menu of the menu bar (not an item inside a menu).
  bool OnMenuBar() const { return parentMenu_ == nullptr; }
  // The letter that Alt opens this menu of the menu bar with, when its caption names
  // none ("&" before a letter) or one another menu has; shown underlined in place of
  // the caption's own, the caption itself unchanged.
  void SetAccessLetter(char letter);
  QAction* Action() const { return action_; }
  MenuItem* ParentMenu() const { return parentMenu_; }
  // Called by a child item: this item becomes a menu.
  QMenu* AsMenu();

 private:
  void ShowCaption();
  void ShowCheck();

  QWidget* menuBar_;
  MenuItem* parentMenu_;
  char accessLetter_ = 0;
  QPointer<QAction> action_;
  QPointer<QMenu> menu_;
};

}  // namespace forms
