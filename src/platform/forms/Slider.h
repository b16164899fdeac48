// A slider between a least and a greatest value.
#pragma once

#include <cstdint>

#include "platform/forms/Control.h"

namespace forms {

class Slider : public Control {
 public:
  Slider(Form& form, const MemberSpec& spec, QWidget* parent);
  int32_t Value() const override { return p_.Value; }
  // Clamped to [Min, Max]; raises Change when the value changes.
  void SetValue(int32_t v) override;
  int32_t Min() const { return p_.Min; }
  int32_t Max() const { return p_.Max; }
  void SetRange(int32_t min, int32_t max);

 private:
  bool setting_ = false;
};

}  // namespace forms
