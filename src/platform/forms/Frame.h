// A frame with a caption that holds other members.
#pragma once

#include <string>

#include "platform/forms/Control.h"

namespace forms {

class Frame : public Control {
 public:
  Frame(Form& form, const MemberSpec& spec, QWidget* parent);
  std::string Caption() const override { return p_.Caption; }
  void SetCaption(const std::string& text) override;
  // The frame's top line, in pixels from its top: through the middle of the caption.
  int TopLine() const;
};

}  // namespace forms
