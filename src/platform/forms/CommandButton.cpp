/*
 * Wraps a QPushButton. A press by the user raises Click through RaiseFromUser, which checks that
 * the member takes input, and a nonzero Value set from code raises Click through RaiseFromCode.
 * Every change of caption fits the text again.
 */
#include "platform/forms/CommandButton.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/forms/ControlSupport.h"

namespace forms {

CommandButton::CommandButton(Form& form, const MemberSpec& spec, QWidget* parent) : Control(form, spec) {
  auto* b = new QPushButton(parent);
  // Focus alone then does not make it the default button of a dialog it is in.
  b->setAutoDefault(false);
  widget_ = b;
  SetCaption(p_.Caption);
  // The button is the connection's context, so the lambda is dropped when the button is deleted.
  QObject::connect(b, &QPushButton::clicked, b, [this] { RaiseFromUser(Event::Click); });
  // The clicked signal already gives Click, so the watcher reports only MouseUp and DblClick, and
  // it lets the events through so that the button still presses.
  WatchMouse(b, false, false);
  ApplyCommon();
}

void CommandButton::SetCaption(const std::string& text) {
  p_.Caption = text;
  static_cast<QPushButton*>(widget_.data())->setText(Q(text));
  FitText();
}

std::optional<Control::ShownText> CommandButton::TextShown() const {
  const auto* b = static_cast<const QPushButton*>(widget_.data());
  if (b == nullptr) return std::nullopt;
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
  // The '&' mnemonic markers are removed, so the text that is fitted is the one that is drawn, in
  // the style's contents rectangle.
  return ShownText{WithoutMnemonic(b->text()), room, room, Qt::AlignCenter, 0};
}

void CommandButton::SetValue(int32_t v) {
  // Zero does nothing, and Value always reads 0.
  if (v != 0) RaiseFromCode(Event::Click);
}

}  // namespace forms
