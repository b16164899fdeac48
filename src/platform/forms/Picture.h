// A picture loaded from a file.
#pragma once

#include <string>

#include "platform/forms/Control.h"

namespace forms {

class Picture : public Control {
 public:
  Picture(Form& form, const MemberSpec& spec, QWidget* parent);
  // Loads a picture file (JPEG, BMP, PNG, GIF); "" clears it. A missing file raises
  // 53, a file that is not a picture 481.
  void LoadPicture(const std::string& file);
  const std::string& PictureFile() const { return p_.PictureFile; }

 protected:
  void ApplyGeometry() override;
};

}  // namespace forms
