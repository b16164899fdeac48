// A box of text the learner types in, or reads when it is locked.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/Control.h"

namespace forms {

class TextBox : public Control {
 public:
  TextBox(Form& form, const MemberSpec& spec, QWidget* parent);
  std::string Text() const override;
  void SetText(const std::string& text) override;  // raises Change when the text changes
  bool Locked() const { return p_.Locked; }
  void SetLocked(bool locked);  // read-only while locked
  int32_t SelStart() const;
  void SetSelStart(int32_t pos);
  std::optional<ShownText> TextShown() const override;

 protected:
  bool MayShorten() const override;
  QString WholeText() const override;
  void ShowTextPart(const QString& text) override;

 private:
  void ShowText();  // the widget shows the stored text again
  bool setting_ = false;
};

}  // namespace forms
