#include "platform/forms/Label.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cstdlib>

#include "platform/forms/ControlSupport.h"
#include "platform/forms/TextFit.h"

namespace forms {

// The widget of a label or picture (see ControlSupport.h).

void LabelWidget::keyPressEvent(QKeyEvent* e) {
  if (focusPolicy() == Qt::NoFocus || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QLabel::keyPressEvent(e);
    return;
  }
  switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      e->accept();
      if (!e->isAutoRepeat()) owner_->RaiseFromUser(Event::Click);  // as a click: nothing after it
      return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      e->accept();
      if (QWidget* next = Beside(e->key())) next->setFocus(Qt::TabFocusReason);
      return;
    default: QLabel::keyPressEvent(e);
  }
}

QRect LabelWidget::TextRoom() const {
  QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const int m = std::max(0, indent());
  const Qt::Alignment a = alignment();
  if (a & Qt::AlignLeft) room.setLeft(room.left() + m);
  if (a & Qt::AlignRight) room.setRight(room.right() - m);
  if (a & Qt::AlignTop) room.setTop(room.top() + m);
  if (a & Qt::AlignBottom) room.setBottom(room.bottom() - m);
  return room;
}

int LabelWidget::TextFlags() const { return static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0); }

void LabelWidget::paintEvent(QPaintEvent* e) {
  // While it has the keyboard, a dotted frame inside its edge; under the text, so that it
  // never hides a letter.
  auto focusMark = [this](QPainter& painter) {
    if (!hasFocus()) return;
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  };
  if (!pixmap().isNull() || text().isEmpty()) {
    QLabel::paintEvent(e);
    QPainter painter(this);
    focusMark(painter);
    return;
  }
  // Each line at the baseline the fitting measured it at, moved down by `shift` where that
  // brings its ink inside, clipped at the contents as a label's text is.
  QPainter painter(this);
  drawFrame(&painter);
  focusMark(painter);
  painter.setClipRect(contentsRect());
  painter.setFont(font());
  const QPalette::ColorGroup group =
      !isEnabled() ? QPalette::Disabled : isActiveWindow() ? QPalette::Active : QPalette::Inactive;
  painter.setPen(palette().color(group, foregroundRole()));
  for (const LaidLine& line : LaidLines(font(), TextRoom().translated(0, shift), TextFlags(), text(), Drawn::Lines))
    painter.drawText(line.origin, line.text);
}

void LabelWidget::focusInEvent(QFocusEvent* e) {
  QLabel::focusInEvent(e);
  update();
}

void LabelWidget::focusOutEvent(QFocusEvent* e) {
  QLabel::focusOutEvent(e);
  update();
}

// The nearest member beside this one in the arrow's direction (within 45 degrees of it)
// that takes a click now (shown and enabled), among those of the same container; a
// member straight in line comes before one that lies off to the side.
QWidget* LabelWidget::Beside(int key) const {
  if (parentWidget() == nullptr) return nullptr;
  const QPoint from = geometry().center();
  QWidget* best = nullptr;
  long bestScore = 0;
  for (QObject* o : parentWidget()->children()) {
    auto* w = dynamic_cast<LabelWidget*>(o);
    if (w == nullptr || w == this || w->focusPolicy() == Qt::NoFocus || !w->isVisible() || !w->isEnabled()) continue;
    const QPoint to = w->geometry().center();
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    const int ahead = key == Qt::Key_Right ? dx : key == Qt::Key_Left ? -dx : key == Qt::Key_Down ? dy : -dy;
    const int aside = key == Qt::Key_Right || key == Qt::Key_Left ? std::abs(dy) : std::abs(dx);
    if (ahead <= 0 || aside > ahead) continue;  // within 45 degrees of the arrow
    const long score = static_cast<long>(ahead) + 4L * aside;
    if (best == nullptr || score < bestScore) {
      best = w;
      bestScore = score;
    }
  }
  return best;
}

Label::Label(Form& form, const MemberSpec& spec, QWidget* parent) : Control(form, spec) {
  if (p_.BorderStyle < 0) p_.BorderStyle = 0;
  auto* l = new LabelWidget(parent, this);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(p_.WordWrap);
  widget_ = l;
  SetCaption(p_.Caption);
  SetAlignment(p_.Alignment);
  SetBorderStyle(p_.BorderStyle);
  WatchMouse(l, true, true);
  ApplyKeyboardClick();
  ApplyCommon();
}

void Label::SetCaption(const std::string& text) {
  p_.Caption = text;
  static_cast<QLabel*>(widget_.data())->setText(WithoutMnemonic(Q(text)));
  FitText();
}

void Label::SetAlignment(int16_t alignment) {
  p_.Alignment = alignment;
  Qt::Alignment a = Qt::AlignTop | (alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
  static_cast<QLabel*>(widget_.data())->setAlignment(a);
  FitText();
}

void Label::SetBorderStyle(int16_t style) {
  p_.BorderStyle = style;
  auto* l = static_cast<QLabel*>(widget_.data());
  l->setFrameShape(style == 1 ? QFrame::Box : QFrame::NoFrame);
  l->setLineWidth(1);
  // A fixed indent inside a border: the label's own would follow its font's size.
  l->setIndent(style == 1 ? 2 : 0);
  FitText();
}

void Label::PrepareText() {
  // A label that wraps breaks its text into lines only where the screen gives it room for
  // two lines or more of its declared font: a caption placed on one line stays on one
  // line (in a smaller size where it must).
  auto* l = static_cast<QLabel*>(widget_.data());
  const QFontMetrics m(DeclaredFont());
  l->setWordWrap(p_.WordWrap && PlacedRect().height() - 2 * l->frameWidth() >= m.height() + m.lineSpacing());
}

// A word or a number too long for the label's width is never broken inside itself: the
// caption goes on one line, shortened there if it must be.
bool Label::KeepOnOneLine() {
  auto* l = static_cast<QLabel*>(widget_.data());
  if (!l->wordWrap()) return false;
  l->setWordWrap(false);
  return true;
}

// A caption on one line is shortened where even the least size cannot show it.
bool Label::MayShorten() const {
  const auto* l = static_cast<const QLabel*>(widget_.data());
  return l->pixmap().isNull() && !l->wordWrap();
}

QString Label::WholeText() const { return WithoutMnemonic(Q(p_.Caption)); }

void Label::ShowTextPart(const QString& text) { static_cast<QLabel*>(widget_.data())->setText(text); }

std::optional<Control::ShownText> Label::TextShown() const {
  const auto* l = static_cast<const LabelWidget*>(widget_.data());
  if (l == nullptr) return std::nullopt;
  // On a coloured or bordered label, the text keeps a pixel from each side, so that no
  // letter touches its edge.
  const bool edged = p_.BorderStyle == 1 || (p_.BackColor && p_.BackStyle != 0);
  const QRect clip = edged ? l->contentsRect().adjusted(1, 0, -1, 0) : l->contentsRect();
  return ShownText{l->text(), l->TextRoom(), clip, l->TextFlags(), l->shift, Drawn::Lines};
}

void Label::SetTextShift(int shift) {
  auto* l = static_cast<LabelWidget*>(widget_.data());
  if (l->shift == shift) return;
  l->shift = shift;
  l->update();
}

void Label::ApplyColours() {
  Control::ApplyColours();
  if (widget_ && p_.BackStyle == 0) widget_->setAutoFillBackground(false);
}

}  // namespace forms
