/*
 * Implements option buttons and check boxes over Qt buttons, with the state held in the spec's
 * Value and the widget only mirroring it. Option buttons are grouped by this code rather than by
 * Qt. Select (a user click) and SetValue both set the value, check the widget, clear the other
 * option buttons of the same container and then raise Click. A check box takes its value from the
 * widget after a click and restores the widget when input is refused. ShownCaption reports where a
 * button's caption is drawn.
 */
#include "platform/forms/OptionCheck.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/forms/Form.h"
#include "platform/forms/ControlSupport.h"

namespace forms {

namespace {

// An option button whose check mark only the program (through Select) changes. Its
// MouseUp follows its Click, so a MouseUp handler may clear the option again.
class OptionWidget : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;
  std::function<void(const QMouseEvent*)> released;

 protected:
  // Left empty so a click never changes the mark by itself. The clicked signal still fires, and
  // Select decides what happens.
  void nextCheckState() override {}
  void mouseReleaseEvent(QMouseEvent* e) override {
    QRadioButton::mouseReleaseEvent(e);
    // The base handler emits clicked, so Select and its Click run before MouseUp is raised here.
    if (released) released(e);
  }
};

}  // namespace

// The caption of an option button or check box: beside its mark, in the room the style
// leaves it.
std::optional<Control::ShownText> ShownCaption(const QAbstractButton* b, QStyle::SubElement contents) {
  if (b == nullptr) return std::nullopt;
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  // The style gives the caption area next to the mark; it is used for both rectangles of the
  // result.
  const QRect room = b->style()->subElementRect(contents, &opt, b);
  // The text is reported with WithoutMnemonic applied to the button's text.
  return Control::ShownText{WithoutMnemonic(b->text()), room, room, Qt::AlignLeft | Qt::AlignVCenter, 0};
}

std::optional<Control::ShownText> OptionButton::TextShown() const {
  return ShownCaption(static_cast<const QAbstractButton*>(widget_.data()), QStyle::SE_RadioButtonContents);
}

std::optional<Control::ShownText> CheckBox::TextShown() const {
  return ShownCaption(static_cast<const QAbstractButton*>(widget_.data()), QStyle::SE_CheckBoxContents);
}

// ---- OptionButton --------------------------------------------------------------

OptionButton::OptionButton(Form& form, const MemberSpec& spec, QWidget* parent) : Control(form, spec) {
  auto* b = new OptionWidget(parent);
  // Qt's exclusivity is turned off, so Qt neither unchecks siblings nor stops a button being
  // cleared. ClearSiblings does the grouping instead.
  b->setAutoExclusive(false);
  b->setChecked(p_.Value != 0);
  widget_ = b;
  SetCaption(p_.Caption);
  QObject::connect(b, &QRadioButton::clicked, b, [this] { Select(); });
  b->released = [this](const QMouseEvent* e) { RaiseFromUser(Event::MouseUp, MouseArgs(e)); };
  ApplyCommon();
}

void OptionButton::SetCaption(const std::string& text) {
  p_.Caption = text;
  static_cast<QRadioButton*>(widget_.data())->setText(Q(text));
  FitText();
}

void OptionButton::ClearSiblings() {
  for (Control* c : form_->Controls()) {
    // Siblings are the form's other option buttons with the same container name, so each frame or
    // container forms its own group.
    if (c == this || c->KindOf() != Kind::OptionButton || c->ContainerName() != container_) continue;
    auto* o = static_cast<OptionButton*>(c);
    // Cleared siblings raise no event.
    o->p_.Value = 0;
    static_cast<QRadioButton*>(o->widget_.data())->setChecked(false);
  }
}

void OptionButton::Select() {
  // An option that is already selected raises no second Click. When input is refused nothing
  // changes, and since the widget never toggles itself, nothing needs to be restored.
  if (p_.Value != 0 || !TakesInput()) return;
  p_.Value = 1;
  static_cast<QRadioButton*>(widget_.data())->setChecked(true);
  ClearSiblings();
  RaiseFromUser(Event::Click);
}

void OptionButton::SetValue(int32_t v) {
  auto* b = static_cast<QRadioButton*>(widget_.data());
  // Clearing touches neither the siblings nor any event.
  if (v == 0) {
    p_.Value = 0;
    b->setChecked(false);
    return;
  }
  // Any non-zero value selects the option and is stored as 1, so SetValue(5) reads back as 1.
  if (p_.Value != 0) return;
  p_.Value = 1;
  b->setChecked(true);
  ClearSiblings();
  RaiseFromCode(Event::Click);
}

// ---- CheckBox ------------------------------------------------------------------

CheckBox::CheckBox(Form& form, const MemberSpec& spec, QWidget* parent) : Control(form, spec) {
  auto* b = new QCheckBox(parent);
  // Not tristate, so a user click only toggles the box; the greyed value 2 comes only from the
  // spec or from code.
  b->setTristate(false);
  b->setCheckState(p_.Value == 1 ? Qt::Checked : p_.Value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  widget_ = b;
  SetCaption(p_.Caption);
  QObject::connect(b, &QCheckBox::clicked, b, [this, b] {
    if (!TakesInput()) {
      // Undoes the click's toggle by showing the stored value again.
      b->setCheckState(p_.Value == 1 ? Qt::Checked : p_.Value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
      return;
    }
    p_.Value = b->isChecked() ? 1 : 0;
    RaiseFromUser(Event::Click);
  });
  ApplyCommon();
}

void CheckBox::SetCaption(const std::string& text) {
  p_.Caption = text;
  static_cast<QCheckBox*>(widget_.data())->setText(Q(text));
  FitText();
}

void CheckBox::SetValue(int32_t v) {
  // Values outside 0 to 2 are rejected before anything changes, and an unchanged value raises no
  // Click.
  RequireRange(v >= 0 && v <= 2, name_ + ".Value");
  if (v == p_.Value) return;
  p_.Value = v;
  static_cast<QCheckBox*>(widget_.data())
      ->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  RaiseFromCode(Event::Click);
}

}  // namespace forms
