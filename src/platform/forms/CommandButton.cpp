#include "platform/forms/CommandButton.h"

#include <QPushButton>

#include "platform/forms/ControlSupport.h"

namespace forms {

CommandButton::CommandButton(Form& form, const MemberSpec& spec, QWidget* parent) : Control(form, spec) {
  auto* b = new QPushButton(parent);
  b->setAutoDefault(false);
  widget_ = b;
  SetCaption(p_.Caption);
  QObject::connect(b, &QPushButton::clicked, b, [this] { RaiseFromUser(Event::Click); });
  WatchMouse(b, false, false);
  ApplyCommon();
}

void CommandButton::SetCaption(const std::string& text) {
  p_.Caption = text;
  static_cast<QPushButton*>(widget_.data())->setText(Q(text));
}

void CommandButton::SetValue(int32_t v) {
  if (v != 0) RaiseFromCode(Event::Click);
}

}  // namespace forms
