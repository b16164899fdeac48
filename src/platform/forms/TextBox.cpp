#include "platform/forms/TextBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QPlainTextEdit>

#include <algorithm>

#include "platform/forms/ControlSupport.h"

namespace forms {

namespace {

// Text boxes take the program's line breaks (CR LF, LF CR, CR or LF).
QString DisplayLines(const std::string& s) {
  QString t = Q(s);
  t.replace("\r\n", "\n");
  t.replace("\n\r", "\n");
  t.replace('\r', '\n');
  return t;
}

// A locked text box with a Click handler is clicked, not typed in (the Composer's aroha,
// avroha and pakad, the illustration screen's notation): Space or Enter on it clicks
// it, as the mouse would. A box refits its text as the keyboard comes and goes.
class KeyClickFilter : public QObject {
 public:
  KeyClickFilter(QObject* parent, TextBox* owner) : QObject(parent), owner_(owner) {}

 protected:
  bool eventFilter(QObject*, QEvent* ev) override {
    // A one-line box shows its whole text while the learner is in it, to read and edit;
    // out of it, a text too long even at the least size is shortened again.
    if (ev->type() == QEvent::FocusIn || ev->type() == QEvent::FocusOut) {
      owner_->FitText();
      return false;
    }
    if (ev->type() != QEvent::KeyPress || !owner_->Locked() || !owner_->Handles(Event::Click)) return false;
    auto* key = static_cast<QKeyEvent*>(ev);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (key->key() != Qt::Key_Space && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (!key->isAutoRepeat()) owner_->RaiseFromUser(Event::Click);
    return true;
  }

 private:
  TextBox* owner_;
};
}  // namespace

TextBox::TextBox(Form& form, const MemberSpec& spec, QWidget* parent) : Control(form, spec) {
  if (p_.MultiLine) {
    auto* e = new QPlainTextEdit(parent);
    e->setPlainText(DisplayLines(p_.Text));
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [this, e] {
      if (setting_) return;
      if (!TakesInput()) {
        ShowText();
        return;
      }
      p_.Text = e->toPlainText().toStdString();
      RaiseFromUser(Event::Change);
    });
    widget_ = e;
    WatchMouse(e->viewport(), true, false);
  } else {
    auto* e = new QLineEdit(parent);
    e->setText(Q(p_.Text));
    QObject::connect(e, &QLineEdit::textEdited, e, [this](const QString& t) {
      if (!TakesInput()) {
        ShowText();
        return;
      }
      p_.Text = t.toStdString();
      RaiseFromUser(Event::Change);
    });
    widget_ = e;
    WatchMouse(e, true, false);
  }
  widget_->installEventFilter(new KeyClickFilter(widget_, this));
  SetLocked(p_.Locked);
  ApplyCommon();
}

std::string TextBox::Text() const { return p_.Text; }

void TextBox::SetText(const std::string& text) {
  if (text == p_.Text) return;
  p_.Text = text;
  ShowText();
  RaiseFromCode(Event::Change);
}

void TextBox::ShowText() {
  setting_ = true;
  if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) {
    e->setPlainText(DisplayLines(p_.Text));
  } else {
    // A one-line box shows the start of its text (all of it where it fits), not its end;
    // in the box the learner is typing in, the cursor stays at the end of what was typed.
    auto* line = static_cast<QLineEdit*>(widget_.data());
    line->setText(Q(p_.Text));
    if (!line->hasFocus()) line->setCursorPosition(0);
  }
  setting_ = false;
  FitText();
}

// A one-line box that the learner is not in (a locked one never): a text too long for it
// even at the least size shows its start and an ellipsis, not half a note at its edge.
// The learner stays in the box while a menu is open or another window is active: it is
// still its window's focus, and keeps its text, its cursor and what Ctrl+Z undoes.
bool TextBox::MayShorten() const {
  const auto* e = qobject_cast<const QLineEdit*>(widget_.data());
  return e != nullptr && (p_.Locked || e->window()->focusWidget() != e);
}

QString TextBox::WholeText() const { return Q(p_.Text); }

void TextBox::ShowTextPart(const QString& text) {
  auto* line = static_cast<QLineEdit*>(widget_.data());
  setting_ = true;
  line->setText(text);
  line->setCursorPosition(0);
  setting_ = false;
}

std::optional<Control::ShownText> TextBox::TextShown() const {
  // A box of several lines scrolls down. A one-line box is bounded by its height, which
  // the ink of its line (the notation's marks) must keep to, and by its width: a text
  // shrinks before it scrolls sideways.
  const auto* e = qobject_cast<const QLineEdit*>(widget_.data());
  if (e == nullptr) return std::nullopt;
  QStyleOptionFrame opt;
  opt.initFrom(e);
  opt.rect = e->rect();
  opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
  const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
  return ShownText{e->text(), r, r, Qt::AlignLeft | Qt::AlignVCenter, 0, Drawn::LineEdit};
}

void TextBox::SetLocked(bool locked) {
  p_.Locked = locked;
  ApplyEnabled();
  if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) {
    e->setReadOnly(locked);
  } else {
    static_cast<QLineEdit*>(widget_.data())->setReadOnly(locked);
  }
  FitText();  // a locked box's text may be shortened, an unlocked one's scrolls
}

int32_t TextBox::SelStart() const {
  if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) return e->textCursor().position();
  return static_cast<QLineEdit*>(widget_.data())->cursorPosition();
}

void TextBox::SetSelStart(int32_t pos) {
  if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) {
    QTextCursor c = e->textCursor();
    c.setPosition(std::clamp(pos, 0, static_cast<int>(e->toPlainText().size())));
    e->setTextCursor(c);
  } else {
    static_cast<QLineEdit*>(widget_.data())->setCursorPosition(pos);
  }
}

}  // namespace forms
