// Option buttons and check boxes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/Control.h"

namespace forms {

class OptionButton : public Control {
 public:
  OptionButton(Form& form, const MemberSpec& spec, QWidget* parent);
  std::string Caption() const override { return p_.Caption; }
  void SetCaption(const std::string& text) override;
  std::optional<ShownText> TextShown() const override;
  int32_t Value() const override { return p_.Value; }
  // 1 selects the option, clears the others of its container and raises Click
  // (only when it was not selected); 0 clears it without an event, so a group
  // can be left with none selected.
  void SetValue(int32_t v) override;
  // A click by the user.
  void Select();

 private:
  void ClearSiblings();
};

class CheckBox : public Control {
 public:
  CheckBox(Form& form, const MemberSpec& spec, QWidget* parent);
  std::string Caption() const override { return p_.Caption; }
  void SetCaption(const std::string& text) override;
  std::optional<ShownText> TextShown() const override;
  int32_t Value() const override { return p_.Value; }
  // 0 unchecked, 1 checked, 2 greyed; raises Click when it changes.
  void SetValue(int32_t v) override;
};

}  // namespace forms
