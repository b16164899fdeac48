#include "platform/forms/Control.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "platform/forms/ControlSupport.h"
#include "platform/forms/Form.h"
#include "platform/vb/Error.h"

namespace forms {

// ---- units -------------------------------------------------------------------

namespace {

double LogicalDpi() {
  if (auto* screen = QGuiApplication::primaryScreen()) return screen->logicalDotsPerInchX();
  return 96.0;
}

int16_t MouseButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

int16_t ShiftOf(Qt::KeyboardModifiers m) {
  int16_t s = 0;
  if (m & Qt::ShiftModifier) s |= 1;
  if (m & Qt::ControlModifier) s |= 2;
  if (m & Qt::AltModifier) s |= 4;
  return s;
}

}  // namespace

EventArgs MouseArgs(const QMouseEvent* me) {
  EventArgs args;
  args.Button = MouseButtonOf(me->button());
  args.Shift = ShiftOf(me->modifiers());
  args.X = PixelsToTwips(me->position().toPoint().x());
  args.Y = PixelsToTwips(me->position().toPoint().y());
  return args;
}

void RequireRange(bool ok, const std::string& what) {
  if (!ok) vb::Raise(vb::kInvalidPropertyValue, "Invalid property value (" + what + ")");
}

void RequireIndex(bool ok, const std::string& what) {
  if (!ok) vb::Raise(vb::kInvalidArrayIndex, "Invalid property array index (" + what + ")");
}

int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips * LogicalDpi() / 1440.0)); }
double PixelsToTwips(int pixels) { return pixels * 1440.0 / LogicalDpi(); }

// ---- mouse events --------------------------------------------------------------

class Control::MouseWatcher : public QObject {
 public:
  MouseWatcher(Control* owner, QWidget* target, bool click, bool consume)
      : QObject(target), owner_(owner), target_(target), click_(click), consume_(consume) {}

 protected:
  bool eventFilter(QObject*, QEvent* ev) override {
    switch (ev->type()) {
      case QEvent::MouseButtonPress:
        return consume_;
      case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(ev);
        const EventArgs args = MouseArgs(me);
        const bool inside = target_->rect().contains(me->position().toPoint());
        Control* owner = owner_;
        owner->RaiseFromUser(Event::MouseUp, args);
        if (click_ && inside && me->button() == Qt::LeftButton) owner->RaiseFromUser(Event::Click);
        return consume_;
      }
      case QEvent::MouseButtonDblClick:
        owner_->RaiseFromUser(Event::DblClick);
        return consume_;
      default:
        return false;
    }
  }

 private:
  Control* owner_;
  QWidget* target_;
  bool click_, consume_;
};

// ---- Control -------------------------------------------------------------------

Control::Control(Form& form, const MemberSpec& spec)
    : form_(&form),
      kind_(spec.kind),
      name_(spec.Name),
      index_(spec.Index),
      container_(spec.Container),
      p_(spec.P),
      handlers_(spec.Handlers) {
  if (!p_.Font && form.Spec().FormFont) p_.Font = form.Spec().FormFont;
}

Control::~Control() {
  if (widget_) delete widget_.data();
}

void Control::NotSupported(const char* property) const {
  vb::Raise(vb::kNotSupported,
            std::string("Object doesn't support this property or method (") + property + " of " + name_ + ")");
}

void Control::ApplyGeometry() {
  if (!widget_) return;
  const Rect& g = p_.Geometry;
  widget_->setGeometry(TwipsToPixels(g.Left), TwipsToPixels(g.Top), std::max(0, TwipsToPixels(g.Width)),
                       std::max(0, TwipsToPixels(g.Height)));
}

void Control::ApplyColours() {
  if (!widget_) return;
  QPalette pal = widget_->palette();
  if (p_.BackColor) {
    widget_->setAutoFillBackground(true);
    pal.setColor(widget_->backgroundRole(), ToQColor(*p_.BackColor));
    pal.setColor(QPalette::Button, ToQColor(*p_.BackColor));
  }
  if (p_.ForeColor) {
    // A member of a colour of its own still looks disabled while it is (a key locked
    // during a sound): its text is drawn halfway to its background then.
    const QColor c = ToQColor(*p_.ForeColor);
    const QColor back = pal.color(QPalette::Active, widget_->backgroundRole());
    const QColor faded((c.red() + back.red()) / 2, (c.green() + back.green()) / 2, (c.blue() + back.blue()) / 2);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      pal.setColor(QPalette::Active, role, c);
      pal.setColor(QPalette::Inactive, role, c);
      pal.setColor(QPalette::Disabled, role, faded);
    }
  }
  widget_->setPalette(pal);
}

void Control::ApplyFont() {
  if (!widget_ || !p_.Font) return;
  QFont f = widget_->font();
  if (!p_.Font->Name.empty()) f.setFamily(Q(p_.Font->Name));
  if (p_.Font->Size > 0) f.setPointSizeF(p_.Font->Size);
  f.setBold(p_.Font->Bold);
  f.setItalic(p_.Font->Italic);
  f.setUnderline(p_.Font->Underline);
  widget_->setFont(f);
}

void Control::ApplyCommon() {
  if (!widget_) return;
  ApplyGeometry();
  ApplyColours();
  ApplyFont();
  widget_->setToolTip(Q(p_.ToolTipText));
  ApplyEnabled();
  widget_->setVisible(p_.Visible);
}

void Control::WatchMouse(QWidget* target, bool click, bool consume) {
  auto* w = new MouseWatcher(this, target, click, consume);
  target->installEventFilter(w);
}

void Control::SetLeft(double v) { p_.Geometry.Left = v; ApplyGeometry(); }
void Control::SetTop(double v) { p_.Geometry.Top = v; ApplyGeometry(); }
void Control::SetWidth(double v) { p_.Geometry.Width = v; ApplyGeometry(); }
void Control::SetHeight(double v) { p_.Geometry.Height = v; ApplyGeometry(); }
void Control::Move(double left, double top, double width, double height) {
  p_.Geometry = Rect{left, top, width, height};
  ApplyGeometry();
}

void Control::SetVisible(bool v) {
  p_.Visible = v;
  if (widget_) KeepFocus(v, [this, v] { widget_->setVisible(v); });
}

void Control::KeepFocus(bool usable, const std::function<void()>& change) {
  QWidget* window = widget_->window();
  QWidget* focus = window->focusWidget();
  const bool takes = !usable && focus != nullptr && (focus == widget_ || widget_->isAncestorOf(focus));
  if (takes) form_->FocusTaken(focus);
  change();
  if (takes) {
    form_->FocusParked(window->focusWidget());
  } else if (usable) {
    form_->FocusMayReturn();
  }
}

void Control::SetEnabled(bool v) {
  p_.Enabled = v;
  ApplyEnabled();
}

void Control::ApplyEnabled() {
  if (!widget_) return;
  const bool enabled = p_.Enabled && !(form_->Busy() && ActsOnInput() && !LiveWhileBusy());
  KeepFocus(enabled, [this, enabled] { widget_->setEnabled(enabled); });
}

bool Control::ActsOnInput() const {
  switch (kind_) {
    case Kind::CommandButton:
    case Kind::OptionButton:
    case Kind::CheckBox:
    case Kind::ListBox:
    case Kind::ComboBox:
    case Kind::DriveListBox:
    case Kind::Slider:
    case Kind::Grid:
    case Kind::MenuItem:
      return true;
    case Kind::TextBox:
      if (!p_.Locked) return true;
      break;
    case Kind::Frame:
      if (holdsInput_) return true;
      break;
    default:
      break;
  }
  for (Event e : {Event::Click, Event::DblClick, Event::Change, Event::MouseUp})
    if (handlers_.count(e) != 0) return true;
  return false;
}

bool Control::TakesInput() const {
  if (detached_ || !p_.Enabled) return false;
  if (form_->Busy() && !LiveWhileBusy()) return false;
  return holder_ == nullptr || holder_->TakesInput();
}

namespace {
// The events through which the learner acts on a member; the others (timers, the
// player's notices, the form's own events) come whatever the member's state.
bool IsInput(Event event) {
  return event == Event::Click || event == Event::DblClick || event == Event::Change || event == Event::MouseUp;
}
}  // namespace

std::string Control::Caption() const { NotSupported("Caption"); }
void Control::SetCaption(const std::string&) { NotSupported("Caption"); }
std::string Control::Text() const { NotSupported("Text"); }
void Control::SetText(const std::string&) { NotSupported("Text"); }
int32_t Control::Value() const { NotSupported("Value"); }
void Control::SetValue(int32_t) { NotSupported("Value"); }
int16_t Control::ListIndex() const { NotSupported("ListIndex"); }
void Control::SetListIndex(int16_t) { NotSupported("ListIndex"); }

namespace {
bool TextLike(Kind k) {
  return k == Kind::TextBox || k == Kind::ListBox || k == Kind::ComboBox || k == Kind::DriveListBox || k == Kind::Grid;
}
}  // namespace

Colour Control::BackColor() const { return p_.BackColor.value_or(TextLike(kind_) ? kSysWindow : kSysButtonFace); }
void Control::SetBackColor(Colour c) {
  p_.BackColor = c;
  ApplyColours();
  if (widget_) widget_->update();
}
Colour Control::ForeColor() const { return p_.ForeColor.value_or(TextLike(kind_) ? kSysWindowText : kSysButtonText); }
void Control::SetForeColor(Colour c) {
  p_.ForeColor = c;
  ApplyColours();
  if (widget_) widget_->update();
}

void Control::SetTabAfter(const Control& previous) {
  if (widget_ && previous.widget_) QWidget::setTabOrder(previous.widget_.data(), widget_.data());
}

double Control::LineHeight() const { return widget_ ? PixelsToTwips(QFontMetrics(widget_->font()).height()) : 0.0; }

std::string Control::FontName() const {
  if (p_.Font && !p_.Font->Name.empty()) return p_.Font->Name;
  return widget_ ? widget_->font().family().toStdString() : std::string();
}
double Control::FontSize() const {
  if (p_.Font && p_.Font->Size > 0) return p_.Font->Size;
  return widget_ ? widget_->font().pointSizeF() : 0.0;
}
bool Control::FontBold() const { return p_.Font && p_.Font->Bold; }
void Control::SetFontName(const std::string& name) {
  if (!p_.Font) p_.Font = FontSpec{};
  p_.Font->Name = name;
  ApplyFont();
}
void Control::SetFontSize(double points) {
  if (!p_.Font) p_.Font = FontSpec{};
  p_.Font->Size = points;
  ApplyFont();
}
void Control::SetFontBold(bool bold) {
  if (!p_.Font) p_.Font = FontSpec{};
  p_.Font->Bold = bold;
  ApplyFont();
}
void Control::SetFont(const FontSpec& font) {
  p_.Font = font;
  ApplyFont();
}

void Control::SetToolTipText(const std::string& text) {
  p_.ToolTipText = text;
  if (widget_) widget_->setToolTip(Q(text));
}

void Control::ZOrder(int16_t position) {
  if (!widget_) return;
  if (position == 0) {
    widget_->raise();
  } else {
    widget_->lower();
  }
}

void Control::Refresh() {
  if (widget_) widget_->repaint();
}

void Control::SetFocus() {
  if (widget_ && widget_->isVisible() && widget_->isEnabled()) widget_->setFocus(Qt::OtherFocusReason);
}

void Control::SetHandler(Event event, Handler handler) {
  if (handler) {
    handlers_[event] = std::move(handler);
  } else {
    handlers_.erase(event);
  }
  ApplyKeyboardClick();
}

void Control::RaiseFromUser(Event event, EventArgs args) {
  if (detached_ || (IsInput(event) && !TakesInput())) return;
  auto it = handlers_.find(event);
  if (it == handlers_.end()) return;
  args.Index = index_;
  const Handler h = it->second;  // the member may be unloaded by its own handler
  RunHandler(h, args, false);
}

void Control::RaiseFromCode(Event event, EventArgs args) {
  if (detached_) return;
  auto it = handlers_.find(event);
  if (it == handlers_.end()) return;
  args.Index = index_;
  args.FromCode = true;
  const Handler h = it->second;
  RunHandler(h, args, true);
}

void Control::ApplyKeyboardClick() {
  if (widget_ && (kind_ == Kind::Label || kind_ == Kind::Picture))
    widget_->setFocusPolicy(Handles(Event::Click) ? Qt::TabFocus : Qt::NoFocus);
}

}  // namespace forms
