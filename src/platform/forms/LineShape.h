// Lines and shapes drawn on a form.
#pragma once

#include <QPoint>
#include <cstdint>

#include "platform/forms/Control.h"

namespace forms {

// A line whose end points are stored in the control's geometry fields, so the common geometry
// setters move them.
class Line : public Control {
 public:
  Line(Form& form, const MemberSpec& spec, QWidget* parent);
  // X1 reads Left, Y1 Top, X2 Width and Y2 Height, all in twips.
  double X1() const { return p_.Geometry.Left; }
  double Y1() const { return p_.Geometry.Top; }
  double X2() const { return p_.Geometry.Width; }
  double Y2() const { return p_.Geometry.Height; }
  // Each end point is set through the matching geometry setter of Control.
  void SetX1(double v) { SetLeft(v); }
  void SetY1(double v) { SetTop(v); }
  void SetX2(double v) { SetWidth(v); }
  void SetY2(double v) { SetHeight(v); }
  int16_t BorderWidth() const { return p_.BorderWidth; }
  void SetBorderWidth(int16_t pixels);
  Colour BorderColor() const;
  void SetBorderColor(Colour c);
  // The end points in pixels of the container, as painted.
  QPoint PaintedStart() const;
  QPoint PaintedEnd() const;

 protected:
  void ApplyGeometry() override;
};

// A rectangle whose fill, border colour and border width are stored in the spec and copied into
// its painting widget by the setters.
class Shape : public Control {
 public:
  Shape(Form& form, const MemberSpec& spec, QWidget* parent);
  int16_t BorderWidth() const { return p_.BorderWidth; }
  void SetBorderWidth(int16_t pixels);
  Colour BorderColor() const;
  void SetBorderColor(Colour c);
  // Changes the fill colour and repaints at once.
  void SetBackColor(Colour c) override;
};

}  // namespace forms
