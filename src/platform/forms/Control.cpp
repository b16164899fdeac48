#include "platform/forms/Control.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/forms/ControlSupport.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextFit.h"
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

QString WithoutMnemonic(const QString& in) {
  QString out;
  for (int i = 0; i < in.size(); ++i) {
    if (in[i] == '&' && i + 1 < in.size()) {
      ++i;
    } else if (in[i] == '&') {
      continue;
    }
    out += in[i];
  }
  return out;
}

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
  FitText();
  TakeBackRoom();
}

void Control::TakeBackRoom() {
  // A member that grew into room beside this one before it came there gives it back.
  for (Control* other : form_->Controls()) {
    QWidget* w = other->widget_;
    if (other == this || w == nullptr || w->parentWidget() != widget_->parentWidget() || w->isHidden()) continue;
    if (w->geometry() != other->PlacedRect() && w->geometry().intersects(widget_->geometry())) other->FitText();
  }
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

QFont Control::DeclaredFont() const {
  QWidget* surface = form_->Loaded() ? form_->Surface() : nullptr;
  QFont f = surface != nullptr ? surface->font() : QApplication::font();
  // Every property its own, so that a member does not take a smaller size that the
  // frame holding it shows its caption in.
  f.setResolveMask(QFont::AllPropertiesResolved);
  if (!p_.Font) return f;
  if (!p_.Font->Name.empty()) f.setFamily(Q(p_.Font->Name));
  if (p_.Font->Size > 0) f.setPointSizeF(p_.Font->Size);
  f.setBold(p_.Font->Bold);
  f.setItalic(p_.Font->Italic);
  f.setUnderline(p_.Font->Underline);
  return f;
}

void Control::ApplyFont() {
  if (!widget_) return;
  if (p_.Font) widget_->setFont(DeclaredFont());
  FitText();
}

namespace {

// Whether `r` is free for a member placed at `placed` to grow into: inside its container
// (`container`, in its own pixels; not above where it was placed, in a frame), and clear
// of every other member shown there that it does not lie over where it was placed.
bool FreeToGrow(const QWidget* member, const QRect& container, const QRect& placed, const QRect& r) {
  const QWidget* parent = member->parentWidget();
  if (parent == nullptr || !container.contains(r)) return false;
  if (qobject_cast<const QGroupBox*>(parent) != nullptr && r.top() < placed.top()) return false;
  for (const QObject* o : parent->children()) {
    const auto* w = qobject_cast<const QWidget*>(o);
    if (w == nullptr || w == member || w->isHidden() || w->isWindow()) continue;
    const QRect other = w->geometry();
    // A member it lies over where the screen placed it (a background, a reed under its
    // caption) does not bound it; one it only touches does.
    const QRect both = other.intersected(placed);
    if (both.width() > 2 && both.height() > 2) continue;
    if (other.adjusted(-1, -1, 1, 1).intersects(r)) return false;
  }
  return true;
}

}  // namespace

QRect Control::PlacedRect() const {
  const Rect& g = p_.Geometry;
  return QRect(TwipsToPixels(g.Left), TwipsToPixels(g.Top), std::max(0, TwipsToPixels(g.Width)),
               std::max(0, TwipsToPixels(g.Height)));
}

std::string Control::TextGroup() const {
  if (!p_.TextGroup.empty()) return p_.TextGroup;
  return index_ >= 0 ? name_ : std::string();
}

void Control::FitText() {
  if (!widget_) return;
  PrepareText();
  // Fitted afresh from the whole text: a shortened one was for another room.
  if (shortened_) ShowTextPart(WholeText());
  std::optional<ShownText> shown = TextShown();
  if (!shown) return;
  const QFont declared = DeclaredFont();
  const std::string group = TextGroup();
  // From where the screen placed the member: an earlier growth was for another text.
  const QRect placed = PlacedRect();
  if (widget_->geometry() != placed) {
    widget_->setGeometry(placed);
    shown = TextShown();
  }
  // The room beside the member first: it grows into the free room of its container,
  // across where its text is too wide (the way its text is aligned), down and up where
  // too high, until its text shows whole in the declared font. A member of a text group
  // keeps its place, so that the group stays in line.
  auto fitsAt = [&](const QRect& r) {
    widget_->setGeometry(r);
    shown = TextShown();
    return TextFitsIn(declared, shown->room, shown->clip, shown->flags, shown->text, 0, shown->how);
  };
  if (group.empty() && !shown->text.trimmed().isEmpty() && widget_->isVisibleTo(widget_->parentWidget()) &&
      !TextFitsIn(declared, shown->room, shown->clip, shown->flags, shown->text, 0, shown->how)) {
    // The form's surface takes the window's size only once its layout runs.
    QWidget* parent = widget_->parentWidget();
    const QRect container = parent == form_->Surface()
                                ? QRect(0, 0, TwipsToPixels(form_->ScaleWidth()), TwipsToPixels(form_->ScaleHeight()))
                                : parent->rect();
    QRect r = placed;
    bool fitted = false;
    for (int step = 0; step < 400 && !fitted; ++step) {
      const bool across = !TextFitsIn(declared, shown->room, shown->clip.adjusted(0, -(1 << 20), 0, 1 << 20),
                                      shown->flags, shown->text, 0, shown->how);
      QRect tries[3];
      if (across) {
        const bool right = shown->flags & Qt::AlignRight, centre = shown->flags & Qt::AlignHCenter;
        tries[0] = centre ? r.adjusted(-1, 0, 1, 0) : right ? r.adjusted(-1, 0, 0, 0) : r.adjusted(0, 0, 1, 0);
        tries[1] = r.adjusted(0, 0, 1, 0);
        tries[2] = r.adjusted(-1, 0, 0, 0);
      } else {
        tries[0] = r.adjusted(0, -1, 0, 1);
        tries[1] = r.adjusted(0, 0, 0, 1);
        tries[2] = r.adjusted(0, -1, 0, 0);
      }
      bool grew = false;
      for (const QRect& t : tries) {
        if (!FreeToGrow(widget_, container, placed, t)) continue;
        r = t;
        grew = true;
        break;
      }
      if (!grew) break;
      fitted = fitsAt(r);
    }
    if (!fitted) {
      // No room enough beside it: the screen's place, and a smaller size.
      widget_->setGeometry(placed);
      shown = TextShown();
    }
  }
  own_ = forms::FitText(declared, shown->room, shown->clip, shown->flags, shown->text, MovesText(), shown->how);
  if (!own_.fits && KeepOnOneLine()) {
    shown = TextShown();
    own_ = forms::FitText(declared, shown->room, shown->clip, shown->flags, shown->text, MovesText(), shown->how);
  }
  const bool shorten = !own_.fits && MayShorten() && !shown->text.trimmed().isEmpty();
  if (shorten) ShortenToFit(own_.font, *shown);
  if (shorten != shortened_) {
    // The whole text in the tooltip while a part shows, in the member's font so that
    // notation reads as on the member; the declared tooltip again once all of it shows.
    const QString whole = WholeText();
    widget_->setToolTip(shorten ? "<span style=\"font-family:'" + own_.font.family() + "'; white-space:pre\">" +
                                      whole.toHtmlEscaped() + "</span>"
                                : Q(p_.ToolTipText));
    shortened_ = shorten;
  }
  if (group.empty()) {
    ShowPlacement(own_.font, own_.shift);
  } else {
    form_->TextGroupChanged(group);
  }
}

void Control::ShortenToFit(const QFont& font, ShownText& shown) {
  // The notes or words from the start, as many as fit with the ellipsis after them; a
  // single one too long for the room is cut letter by letter.
  const QString whole = shown.text.trimmed();
  auto fits = [&](const QString& part) {
    return forms::FitText(font, shown.room, shown.clip, shown.flags, part, MovesText(), shown.how).fits;
  };
  // The longest that fits of the `count` parts that `partAt` makes, shortest first. A
  // longer part is wider and holds the ink of a shorter one, so the parts that fit come
  // first and are found by halving: a long text is drawn a few times, not once a word.
  auto longest = [&](qsizetype count, const std::function<QString(qsizetype)>& partAt) {
    qsizetype fitting = 0, failing = count;
    while (fitting < failing) {
      const qsizetype mid = fitting + (failing - fitting) / 2;
      if (fits(partAt(mid))) {
        fitting = mid + 1;
      } else {
        failing = mid;
      }
    }
    return fitting > 0 ? partAt(fitting - 1) : QString();
  };
  std::vector<qsizetype> wordEnds;  // where each word but the last ends
  for (qsizetype i = 1; i < whole.size(); ++i)
    if (whole[i] == ' ' && whole[i - 1] != ' ') wordEnds.push_back(i);
  QString part = longest(static_cast<qsizetype>(wordEnds.size()),
                         [&](qsizetype k) { return whole.left(wordEnds[k]) + QStringLiteral(" \u2026"); });
  if (part.isEmpty())
    part = longest(whole.size() - 1, [&](qsizetype k) { return whole.left(k + 1) + QChar(0x2026); });
  if (part.isEmpty()) part = QChar(0x2026);
  ShowTextPart(part);
  shown = *TextShown();
  own_ = forms::FitText(font, shown.room, shown.clip, shown.flags, shown.text, MovesText(), shown.how);
}

void Control::ShowPlacement(const QFont& font, int shift) {
  if (widget_->font() != font || !widget_->testAttribute(Qt::WA_SetFont)) widget_->setFont(font);
  SetTextShift(shift);
}

void FitTextGroup(Form& form, const std::string& group) {
  // The members of the group that show a text now.
  std::vector<Control*> members;
  for (Control* c : form.Controls())
    if (c->widget_ && !c->Detached() && c->TextGroup() == group && c->TextShown()) members.push_back(c);
  auto showing = [](const Control* c) {
    return c->widget_->isVisibleTo(c->widget_->parentWidget()) && !c->TextShown()->text.trimmed().isEmpty();
  };
  // The size the most demanding text needs.
  double size = 0;
  for (const Control* c : members)
    if (showing(c)) size = size == 0 ? c->own_.font.pointSizeF() : std::min(size, c->own_.font.pointSizeF());
  if (size == 0) {
    for (Control* c : members) c->ShowPlacement(c->own_.font, c->own_.shift);
    return;
  }
  auto fontAt = [](const Control* c, double points) {
    QFont f = c->DeclaredFont();
    if (points < f.pointSizeF()) f.setPointSizeF(points);
    return f;
  };
  // One shift for every member that moves its text, so that they share a baseline: the
  // one nearest none that keeps every text's ink inside, at the largest size where it
  // has one and every other member's text fits as it is drawn (a smaller size can place
  // a box's line a pixel lower). Where no size has, each member is moved as its own text
  // needs.
  const double least = std::min(size, kLeastPointSize);
  for (double points = size; points >= least - 1e-6; points -= 0.5) {
    int low = -(1 << 20), high = 1 << 20;
    bool fits = true;
    for (const Control* c : members) {
      if (!showing(c)) continue;
      const Control::ShownText shown = *c->TextShown();
      const QFont f = fontAt(c, points);
      if (!c->MovesText()) {
        fits = fits && TextFitsIn(f, shown.room, shown.clip, shown.flags, shown.text, 0, shown.how);
        continue;
      }
      const QRect ink = DrawnInk(f, shown.room, shown.flags, shown.text, shown.how);
      if (ink.isEmpty()) continue;
      low = std::max(low, shown.clip.top() - ink.top());
      high = std::min(high, shown.clip.bottom() - ink.bottom());
    }
    if (!fits || low > high) continue;
    const int shift = std::clamp(0, low, high);
    for (Control* c : members) c->ShowPlacement(fontAt(c, points), c->MovesText() ? shift : 0);
    return;
  }
  for (Control* c : members) {
    const Control::ShownText shown = *c->TextShown();
    const QFont f = fontAt(c, size);
    c->ShowPlacement(f, FitText(f, shown.room, shown.clip, shown.flags, shown.text, c->MovesText(), shown.how).shift);
  }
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
  if (!v || !widget_) return;
  FitText();
  TakeBackRoom();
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

double Control::LineHeight() const { return widget_ ? PixelsToTwips(QFontMetrics(DeclaredFont()).height()) : 0.0; }

std::string Control::FontName() const {
  if (p_.Font && !p_.Font->Name.empty()) return p_.Font->Name;
  return widget_ ? DeclaredFont().family().toStdString() : std::string();
}
double Control::FontSize() const {
  if (p_.Font && p_.Font->Size > 0) return p_.Font->Size;
  return widget_ ? DeclaredFont().pointSizeF() : 0.0;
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
