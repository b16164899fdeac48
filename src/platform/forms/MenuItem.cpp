/*
 * Represents a menu of the menu bar, or an item of a menu, by a QAction added to its parent's
 * QMenu or to the menu bar. An item turns into a menu only when a child item calls AsMenu on it,
 * so a parent must be constructed before its children. The shown caption and the check mark are
 * worked out from the spec by ShowCaption and ShowCheck, which run again after every change of
 * caption, check mark or menu status. Whether an item is enabled depends both on its Enabled
 * property and on whether the form is busy.
 */
#include "platform/forms/MenuItem.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <cctype>

#include "platform/forms/Form.h"
#include "platform/forms/ControlSupport.h"

namespace forms {

MenuItem::MenuItem(Form& form, const MemberSpec& spec, QWidget* menuBar, MenuItem* parentMenu)
    : Control(form, spec), menuBar_(menuBar), parentMenu_(parentMenu) {
  // The first child to call AsMenu on its parent turns that parent into a menu.
  QWidget* owner = parentMenu ? static_cast<QWidget*>(parentMenu->AsMenu()) : menuBar;
  action_ = new QAction(owner);
  ShowCaption();
  ShowCheck();
  QObject::connect(action_, &QAction::triggered, action_, [this] {
    ShowCheck();  // the program alone sets the mark
    // Focus goes back to the form before the Click handler runs.
    form_->FocusBackFromMenu();
    RaiseFromUser(Event::Click);
  });
  owner->addAction(action_);
  action_->setVisible(p_.Visible);
  ApplyEnabled();
}

MenuItem::~MenuItem() {
  // These are QPointers, so an object Qt has already destroyed reads as null here.
  delete menu_.data();
  delete action_.data();
}

QMenu* MenuItem::AsMenu() {
  if (!menu_) {
    // The menu's parent is the menu bar, not the action, which is why the destructor deletes it
    // itself.
    menu_ = new QMenu(menuBar_);
    action_->setMenu(menu_.data());
    // Once an item holds a menu it loses any check mark.
    ShowCheck();
    // A menu raises Click when it is about to open.
    QObject::connect(menu_.data(), &QMenu::aboutToShow, menu_.data(), [this] { RaiseFromUser(Event::Click); });
  }
  return menu_;
}

void MenuItem::SetAccessLetter(char letter) {
  accessLetter_ = letter;
  ShowCaption();
}

void MenuItem::SetCaption(const std::string& text) {
  p_.Caption = text;
  ShowCaption();
  ShowCheck();
}

// A separator's "-" caption is not drawn: styles would show it beside the line.
void MenuItem::ShowCaption() {
  action_->setSeparator(IsSeparator());
  std::string shown = p_.Caption;
  if (accessLetter_ != 0) {
    // The caption's own "&" marks are removed and one is put before the first match of the access
    // letter, ignoring case. For example, "&File" with 'i' becomes "F&ile"; with a letter not in
    // the caption, no letter is underlined.
    shown.erase(std::remove(shown.begin(), shown.end(), '&'), shown.end());
    const auto at = std::find_if(shown.begin(), shown.end(), [this](char c) {
      return std::tolower(static_cast<unsigned char>(c)) == std::tolower(static_cast<unsigned char>(accessLetter_));
    });
    if (at != shown.end()) shown.insert(at, '&');
  }
  action_->setText(IsSeparator() ? QString() : Q(shown));
}

// Only a checked item of a menu carries a mark; the others show no empty box.
void MenuItem::ShowCheck() {
  // A mark is shown only for a checked item that sits inside a menu, holds no menu of its own and
  // is not a separator.
  const bool mark = p_.Checked && parentMenu_ != nullptr && !menu_ && !IsSeparator();
  action_->setCheckable(mark);
  action_->setChecked(mark);
}

void MenuItem::SetVisible(bool v) {
  p_.Visible = v;
  action_->setVisible(v);
}

void MenuItem::SetEnabled(bool v) {
  p_.Enabled = v;
  ApplyEnabled();
}

void MenuItem::ApplyEnabled() {
  // While the form is busy, the item is disabled unless LiveWhileBusy holds.
  if (action_) action_->setEnabled(p_.Enabled && (LiveWhileBusy() || !form_->Busy()));
}

void MenuItem::SetChecked(bool checked) {
  p_.Checked = checked;
  ShowCheck();
}

}  // namespace forms
