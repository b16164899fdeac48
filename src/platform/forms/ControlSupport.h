// What the files of the kinds of control share, inside the forms library only: text
// conversion, the mouse event's arguments, the checks that raise errors 380 and 381,
// and the widget of labels and pictures.
#pragma once

#include <QLabel>
#include <QString>

#include <string>

#include "platform/forms/Control.h"

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

namespace forms {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// A caption as shown: "&x" is x with the mnemonic and "&&" is "&".
QString WithoutMnemonic(const QString& s);

// The button, Shift state and position (in twips) of a mouse event.
EventArgs MouseArgs(const QMouseEvent* me);

// Raise "Invalid property value" (380) and "Invalid property array index" (381) unless ok.
void RequireRange(bool ok, const std::string& what);
void RequireIndex(bool ok, const std::string& what);

// The widget of a label or picture. One that takes a click (a Click handler) takes the
// keyboard too, so that what is clicked on a screen (the Composer's slots, palette and
// time values, the keys of a keyboard) can be reached without a mouse: Tab stops at it,
// Space or Enter clicks it, an arrow key moves to the nearest such member beside it in
// that direction, and it is framed while it has the focus.
class LabelWidget : public QLabel {
 public:
  LabelWidget(QWidget* parent, Control* owner) : QLabel(parent), owner_(owner) {}
  // The rectangle the text is laid out in (the contents, less the indent on the sides
  // it is aligned to), before it is moved down by `shift` pixels to lie inside.
  QRect TextRoom() const;
  int TextFlags() const;
  int shift = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  QWidget* Beside(int key) const;

  Control* owner_;
};

}  // namespace forms
