// A push button.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/Control.h"

namespace forms {

class CommandButton : public Control {
 public:
  CommandButton(Form& form, const MemberSpec& spec, QWidget* parent);
  std::string Caption() const override { return p_.Caption; }
  void SetCaption(const std::string& text) override;
  // Presses the button from code (Value = True): raises Click.
  void SetValue(int32_t v) override;
  int32_t Value() const override { return 0; }
  std::optional<ShownText> TextShown() const override;
};

}  // namespace forms
