/*
 * Provides the Line and Shape controls, each drawn by a private widget that ignores the mouse, so
 * clicks reach whatever lies beneath it. A Line keeps its end points in the container's pixels.
 * ApplyGeometry recomputes them from the spec and sizes the widget to their bounding box plus a
 * margin, and paintEvent shifts them back by the widget's position. A Shape's colours, fill and
 * border are copied into its widget at construction, and each setter writes the spec first and
 * then the widget before asking for a repaint.
 */
#include "platform/forms/LineShape.h"

#include <QPainter>

#include <algorithm>

namespace forms {

namespace {

// Paints a line between two points of its container.
class LineWidget : public QWidget {
 public:
  explicit LineWidget(QWidget* parent) : QWidget(parent) {
    // With this attribute, mouse events pass through to the widget underneath, so a line drawn
    // over a button does not take its clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }
  // These are kept in container coordinates rather than widget coordinates, so resizing the widget
  // does not move the painted line.
  QPoint a, b;  // in the container's pixels
  QColor colour = Qt::black;
  int width = 1;
  bool solid = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!solid) return;
    QPainter p(this);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    // Worked example: a=(10,20), b=(50,20), width 1 gives a margin of 2, so the widget sits at
    // (8,18) and the line is drawn from (2,2) to (42,2).
    p.drawLine(a - pos(), b - pos());
  }
};

// A filled rectangle with a border.
class ShapeWidget : public QWidget {
 public:
  explicit ShapeWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
  QColor fill = Qt::white, border = Qt::black;
  bool opaque = true, framed = true;
  int borderWidth = 1;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (opaque) p.fillRect(rect(), fill);
    if (framed && borderWidth > 0) {
      p.setPen(QPen(border, borderWidth));
      // The rectangle is inset by half the pen on each side so the whole stroke stays inside the
      // widget. With a width of 3, h is 1 and the adjustment is (1,1,-2,-2).
      const int h = borderWidth / 2;
      p.drawRect(rect().adjusted(h, h, -(borderWidth - h), -(borderWidth - h)));
    }
  }
};

}  // namespace

// ---- Line ----------------------------------------------------------------------

Line::Line(Form& form, const MemberSpec& spec, QWidget* parent) : Control(form, spec) {
  // A negative BorderStyle is replaced by 1, so the line is painted unless the spec gives 0.
  if (p_.BorderStyle < 0) p_.BorderStyle = 1;
  widget_ = new LineWidget(parent);
  ApplyCommon();
  // Lowering puts the line below its sibling widgets, so the controls of the same container are
  // painted over it.
  widget_->lower();
}

QPoint Line::PaintedStart() const { return static_cast<LineWidget*>(widget_.data())->a; }
QPoint Line::PaintedEnd() const { return static_cast<LineWidget*>(widget_.data())->b; }

void Line::ApplyGeometry() {
  auto* l = static_cast<LineWidget*>(widget_.data());
  if (!l) return;
  // X1, Y1, X2 and Y2 live in the geometry's Left, Top, Width and Height, so Width and Height hold
  // the second end point, not a size.
  l->a = QPoint(TwipsToPixels(X1()), TwipsToPixels(Y1()));
  l->b = QPoint(TwipsToPixels(X2()), TwipsToPixels(Y2()));
  // A BorderWidth of 0 or below still paints one pixel.
  l->width = std::max<int>(1, p_.BorderWidth);
  l->colour = ToQColor(BorderColor());
  l->solid = p_.BorderStyle != 0;
  const int m = l->width + 1;
  // normalized() accepts the end points in either order. The margin of width+1 keeps a thick pen
  // from being clipped and gives a horizontal or vertical line, whose box is otherwise a single
  // pixel thick, room to paint.
  l->setGeometry(QRect(l->a, l->b).normalized().adjusted(-m, -m, m, m));
  // Repaints even when the geometry is unchanged, because a colour, width or style change alone
  // leaves the widget where it was.
  l->update();
}

Colour Line::BorderColor() const { return p_.BorderColor.value_or(kSysWindowText); }
// Both setters run ApplyGeometry again, because the width changes the margin and the colour is
// read there.
void Line::SetBorderColor(Colour c) { p_.BorderColor = c; ApplyGeometry(); }
void Line::SetBorderWidth(int16_t pixels) { p_.BorderWidth = pixels; ApplyGeometry(); }

// ---- Shape ---------------------------------------------------------------------

Shape::Shape(Form& form, const MemberSpec& spec, QWidget* parent) : Control(form, spec) {
  if (p_.BorderStyle < 0) p_.BorderStyle = 1;
  auto* s = new ShapeWidget(parent);
  widget_ = s;
  // A BackStyle of 0 leaves the rectangle unfilled and a BorderStyle of 0 leaves it unframed.
  s->opaque = p_.BackStyle != 0;
  s->framed = p_.BorderStyle != 0;
  s->borderWidth = p_.BorderWidth;
  s->fill = ToQColor(BackColor());
  s->border = ToQColor(BorderColor());
  ApplyCommon();
}

Colour Shape::BorderColor() const { return p_.BorderColor.value_or(kSysWindowText); }
void Shape::SetBorderColor(Colour c) {
  p_.BorderColor = c;
  static_cast<ShapeWidget*>(widget_.data())->border = ToQColor(c);
  widget_->update();
}
void Shape::SetBorderWidth(int16_t pixels) {
  p_.BorderWidth = pixels;
  // The width is stored as given. A value of 0 or below leaves the shape unframed, because
  // paintEvent only draws the border for a positive width.
  static_cast<ShapeWidget*>(widget_.data())->borderWidth = pixels;
  widget_->update();
}
void Shape::SetBackColor(Colour c) {
  p_.BackColor = c;
  static_cast<ShapeWidget*>(widget_.data())->fill = ToQColor(c);
  widget_->update();
}

}  // namespace forms
