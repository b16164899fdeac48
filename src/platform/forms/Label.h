// A caption on a form.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/Control.h"

namespace forms {

// The protected overrides are the hooks for fitting its text: rechecking wrapping, falling back to
// one line, shortening the caption, and moving the painted lines down by a shift.
class Label : public Control {
 public:
  Label(Form& form, const MemberSpec& spec, QWidget* parent);
  std::string Caption() const override { return p_.Caption; }
  void SetCaption(const std::string& text) override;
  void SetAlignment(int16_t alignment);  // 0 left, 1 right, 2 centre
  void SetBorderStyle(int16_t style);    // 0 none, 1 single
  int16_t BorderStyle() const { return p_.BorderStyle; }
  // Reports the text, room, clip, flags and shift the label paints with.
  std::optional<ShownText> TextShown() const override;

 protected:
  void ApplyColours() override;
  bool MovesText() const override { return true; }
  void SetTextShift(int shift) override;
  void PrepareText() override;
  bool KeepOnOneLine() override;
  bool MayShorten() const override;
  QString WholeText() const override;
  void ShowTextPart(const QString& text) override;
};

}  // namespace forms
