/*
 * Wraps a horizontal QSlider as a control whose value stays within [Min, Max]. A move by the
 * learner counts only once the thumb is released, and is undone on the widget when the control
 * takes no input. The setting_ flag marks widget changes the code makes itself, so the
 * valueChanged handler ignores them. SetRange re-clamps the stored value through SetValue.
 */
#include "platform/forms/Slider.h"

#include <QSlider>

#include <algorithm>

#include "platform/forms/ControlSupport.h"

namespace forms {

Slider::Slider(Form& form, const MemberSpec& spec, QWidget* parent) : Control(form, spec) {
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setRange(p_.Min, p_.Max);
  s->setSingleStep(p_.SmallChange);
  s->setPageStep(p_.LargeChange);
  s->setTickPosition(QSlider::TicksBelow);
  s->setTickInterval(1);
  s->setTracking(false);  // Change when the thumb is let go, as the value settles
  p_.Value = std::clamp(p_.Value, p_.Min, p_.Max);
  s->setValue(p_.Value);
  QObject::connect(s, &QSlider::valueChanged, s, [this, s](int v) {
    if (setting_ || v == p_.Value) return;
    if (!TakesInput()) {
      setting_ = true;
      s->setValue(p_.Value);
      setting_ = false;
      return;
    }
    p_.Value = v;
    RaiseFromUser(Event::Change);
  });
  widget_ = s;
  ApplyCommon();
}

void Slider::SetValue(int32_t v) {
  v = std::clamp(v, p_.Min, p_.Max);
  if (v == p_.Value) return;
  p_.Value = v;
  setting_ = true;
  static_cast<QSlider*>(widget_.data())->setValue(v);
  setting_ = false;
  RaiseFromCode(Event::Change);
}

void Slider::SetRange(int32_t min, int32_t max) {
  RequireRange(min <= max, name_ + ".Min/Max");
  p_.Min = min;
  p_.Max = max;
  setting_ = true;
  static_cast<QSlider*>(widget_.data())->setRange(min, max);
  setting_ = false;
  // With a value of 8 and SetRange(0, 5), the widget's own clamp is ignored under setting_, and
  // this call stores 5 and raises Change from code.
  SetValue(p_.Value);
}

}  // namespace forms
