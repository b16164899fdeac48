/*
 * Builds and runs a loaded screen from its FormSpec. Load creates one Instance holding a Qt main
 * window, its client surface and one Control per declared member, built in design order. Controls
 * are found by a name key that ignores letter case. Every event reaches the program through
 * RunHandler. Unloading runs QueryUnload, then Unload, then Destroy, which hides the window and
 * buries the Instance so it is deleted only after the current event ends. The form's busy state
 * combines SetBusy, counted waits and waiting timers. When the count of loaded forms drops to
 * zero, the application quits.
 */
#include "platform/forms/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageReader>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "common/Trace.h"
#include "platform/forms/Layout.h"
#include "platform/forms/NestedLoop.h"

namespace forms {

// Nothing runs after a halt. A halt raised during an event the program caused itself (fromCode) is
// thrown on, so that program code stops as well. A user event only returns to the Qt loop.
void RunHandler(const Handler& handler, EventArgs& args, bool fromCode) {
  if (!handler || common::ProgramHalted()) return;  // after a halt no event reaches the program
  common::RunEvent([&] { handler(args); });
  if (fromCode && common::ProgramHalted()) throw common::ProgramHalt{};
}

// Primary screen width in twips, or 0 when there is no screen.
double ScreenWidth() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? PixelsToTwips(s->geometry().width()) : 0.0;
}

double ScreenHeight() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? PixelsToTwips(s->geometry().height()) : 0.0;
}

namespace {

// Every screen is whole at this size; the window takes no smaller one.
constexpr int kMinimumWidthPx = 800;
// MinimumWidth and MinimumHeight use the smaller of these and the design size, so a screen
// designed smaller than this can shrink back to its design size.
constexpr int kMinimumHeightPx = 600;

// Lower-cases each byte, so "CEXIT" and "cExit" both give the key "cexit".
std::string Key(std::string_view name) {
  std::string k(name);
  std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return k;
}

// The client surface: background colour and picture, and clicks on the form itself.
class SurfaceWidget : public QWidget {
 public:
  SurfaceWidget(Form* form, QWidget* parent) : QWidget(parent), form_(form) {}
  // Stretched over the whole surface when painted; while null, only the palette background shows.
  QPixmap picture;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (picture.isNull()) return;
    QPainter p(this);
    p.drawPixmap(rect(), picture);
  }
  // Accepting the press keeps it from passing up to the window, and the release then comes back to
  // this widget.
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    // Click only for a left-button release inside the surface, so dragging off the surface before
    // releasing raises nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) form_->RaiseFromUser(Event::Click);
  }

 private:
  Form* form_;
};

// Empty until SetWindowChangeFollower sets it; Follow and FollowWindowChange do nothing while it
// is empty.
WindowChangeFollower& Follower() {
  static WindowChangeFollower follower;
  return follower;
}

class FormWindow : public QMainWindow {
 public:
  explicit FormWindow(Form* form) : form_(form) {}
  // Load clears this after all members are built, and Destroy sets it again, so neither building
  // nor tearing down raises Resize.
  bool quiet = true;  // no Resize while the form is being built
  // Set by a modal Show; hideEvent and Destroy quit it, which ends the modal Show.
  QEventLoop* modalLoop = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override {
    // Qt never closes the window by itself: CloseFromUser runs QueryUnload and Unload with
    // vbFormControlMenu, and only Destroy hides the window.
    e->ignore();  // the form decides, through QueryUnload and Unload
    form_->CloseFromUser();
  }
  void resizeEvent(QResizeEvent* e) override {
    QMainWindow::resizeEvent(e);
    // A window that is hidden raises no Resize when its size changes.
    if (!quiet && isVisible()) {
      form_->RaiseFromUser(Event::Resize);
      Follow();
    }
  }
  void changeEvent(QEvent* e) override {
    QMainWindow::changeEvent(e);
    // A minimise or maximise raises Resize even while the window is not visible.
    if (e->type() == QEvent::WindowStateChange && !quiet) {
      form_->RaiseFromUser(Event::Resize);
      Follow();
    }
  }

 private:
  // One follow-up after a burst of changes (a drag of the window's edge gives many).
  void Follow() {
    // The first change queues one zero-delay call, and later changes before it fires add nothing.
    // The follower therefore runs once, at the final size, and it checks again whether the form is
    // still quiet or hidden.
    if (followQueued_ || !Follower()) return;
    followQueued_ = true;
    QTimer::singleShot(0, this, [this] {
      followQueued_ = false;
      if (!quiet && isVisible()) form_->FollowWindowChange();
    });
  }
  bool followQueued_ = false;

 public:
  // A hidden window keeps its focus member for when it is shown again: an activation
  // that reaches the window after it was hidden (a click's, arriving late) moves its
  // focus to another member, since the one that had it is hidden then.
  void hideEvent(QHideEvent* e) override {
    QMainWindow::hideEvent(e);
    // A QPointer, so a member deleted while the window is hidden reads as null.
    focusOnHide_ = focusWidget();
    if (modalLoop) modalLoop->quit();
  }
  void showEvent(QShowEvent* e) override {
    QMainWindow::showEvent(e);
    QWidget* kept = focusOnHide_;
    focusOnHide_ = nullptr;
    // Focus is restored only if it moved away and the kept member is still enabled and shown.
    if (kept != nullptr && kept != focusWidget() && kept->isEnabled() && kept->isVisibleTo(this))
      kept->setFocus(Qt::OtherFocusReason);
  }

 private:
  Form* form_;
  QPointer<QWidget> focusOnHide_;
};

// A widget the learner can reach now: enabled and shown within its window.
bool Usable(const QWidget* w) { return w != nullptr && w->isEnabled() && w->isVisibleTo(w->window()); }

// The first member of the surface that Tab stops at, usable now.
QWidget* FirstTabStop(QWidget* surface) {
  // Walks the focus chain from the surface until the chain comes back to it. The guard bounds the
  // walk if the chain never returns.
  QWidget* w = surface->nextInFocusChain();
  for (int guard = 0; w != nullptr && w != surface && guard < 10000; ++guard, w = w->nextInFocusChain()) {
    if (surface->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) != 0 && Usable(w)) return w;
  }
  return nullptr;
}

// Unloaded windows and members are deleted once the event that unloaded them has
// finished, since that event may come from one of their own widgets.
std::vector<std::function<void()>>& Graveyard() {
  // Allocated on the heap and never freed, so deleters queued late in shutdown still find it.
  static auto* g = new std::vector<std::function<void()>>;  // never destroyed, as AllForms
  return *g;
}

// Nested event loops running (NestedLoop): a nested loop also runs the deferred
// deletion, while the event that started it may still use what was unloaded.
int g_nestedLoops = 0;

void DeleteBuried() {
  // The list is moved out first, so a deleter that buries more adds to a new, empty list rather
  // than to the one being walked.
  auto pending = std::move(Graveyard());
  Graveyard().clear();
  for (auto& f : pending) f();
}

// The deferred deletion: inside a nested loop it keeps everything, and the end of
// the outermost nested loop schedules it again.
void FlushGraveyard() {
  // Inside a nested loop nothing is deleted; ~NestedLoop reschedules the flush.
  if (g_nestedLoops > 0) return;
  DeleteBuried();
}

void ScheduleFlush() {
  // A zero-delay timer on the application object runs the flush once control returns to the event
  // loop. Without an application object nothing is scheduled.
  if (QCoreApplication::instance()) QTimer::singleShot(0, QCoreApplication::instance(), &FlushGraveyard);
}

void Bury(std::function<void()> f) {
  // Only the first burial schedules a flush; later ones join the flush already pending.
  const bool first = Graveyard().empty();
  Graveyard().push_back(std::move(f));
  if (first) ScheduleFlush();
}

// Loaded forms: the run ends when the last one is unloaded.
int g_loadedForms = 0;

// Every Form object, so that their windows go before the application object does
// (forms are often held in variables that outlive main).
std::set<Form*>& AllForms() {
  static auto* forms = new std::set<Form*>;  // never destroyed: forms may outlive it otherwise
  return *forms;
}

// Registered with qAddPostRoutine by the first Load, so it runs while the application object is
// being destroyed: buried instances first, then each form's window.
void ReleaseAllForms() {
  DeleteBuried();
  for (Form* f : AllForms()) f->Release();
}

}  // namespace

NestedLoop::NestedLoop() { ++g_nestedLoops; }

NestedLoop::~NestedLoop() {
  // The outermost loop's end reschedules the flush that was skipped inside it.
  if (--g_nestedLoops == 0 && !Graveyard().empty()) ScheduleFlush();
}

int NestedLoop::Depth() { return g_nestedLoops; }

// Everything a loaded form owns; inst_ is null while the form is unloaded.
struct Form::Instance {
  QPointer<FormWindow> window;
  QPointer<SurfaceWidget> surface;
  std::vector<std::unique_ptr<Control>> owned;
  std::vector<Control*> order;  // the collection
  struct Slot {
    bool array = false;
    // A plain member sits under -1 and array elements sit under their indices. begin() is the
    // lowest key, which lookups use as the member's representative.
    std::map<int16_t, Control*> elements;  // plain members under -1
    // Design-time indices, which UnloadElement leaves loaded.
    std::vector<int16_t> design;            // elements declared with the form
  };
  std::map<std::string, Slot> byName;
  std::string pictureFile;
  int16_t pointer = vbDefault;
  bool laidOutFromRows = false;
  // Kept by KeepLayoutRows; Unarrange applies them again at rowsW x rowsH.
  std::vector<LayoutRow> rows;  // of the last layout, at rowsW x rowsH
  double rowsW = 0, rowsH = 0;
  // At most one step per key; Arrange moves a replaced key to the end.
  std::vector<std::pair<std::string, std::function<void()>>> arrangements;  // in running order
  bool arranging = false;
  QPointer<QWidget> focusTaken;   // the member the program took the keyboard focus from
  QPointer<QWidget> focusParked;  // where the window put the focus then

  // Controls go first, while their widgets still exist. Deleting the window then deletes the
  // surface and all member widgets; data() is null if the window is already gone.
  ~Instance() {
    owned.clear();
    delete window.data();
  }
};

// Creates no window; Load, or any call through Inst, does that.
Form::Form(FormSpec spec) : spec_(std::move(spec)) { AllForms().insert(this); }

Form::~Form() {
  AllForms().erase(this);
  Release();
}

// Used by ~Form and by ReleaseAllForms. With no application object the Instance is let go without
// being destroyed, because its widgets went with the application.
void Form::Release() {
  if (!inst_) return;
  locked_ = false;
  waits_ = 0;
  busy_ = false;
  for (auto& c : inst_->owned) c->Detach();
  if (QCoreApplication::instance()) {
    inst_.reset();
  } else {
    (void)inst_.release();  // the application is gone, and its widgets with it
  }
  --g_loadedForms;
}

// An empty name means the surface. Otherwise the frame's widget is used, and the frame must
// already be registered; declaration order puts a frame before its members.
QWidget* Form::ContainerWidget(const std::string& frame) {
  if (frame.empty()) return inst_->surface;
  auto it = inst_->byName.find(Key(frame));
  if (it == inst_->byName.end() || it->second.elements.empty())
    vb::Raise(vb::kControlNotFound, "Control not found (container " + frame + " of " + Name() + ")");
  return it->second.elements.begin()->second->Widget();
}

// Timers and the multimedia control get no parent widget. The multimedia member is given a player
// only when a factory is set.
std::unique_ptr<Control> Form::Build(const MemberSpec& m) {
  if (m.kind == Kind::Timer) return std::make_unique<Timer>(*this, m);
  if (m.kind == Kind::MultimediaControl) {
    auto mm = std::make_unique<MultimediaMember>(*this, m);
    if (const auto& factory = GetMultimediaFactory()) mm->Attach(factory(*mm));
    return mm;
  }
  if (m.kind == Kind::MenuItem) {
    MenuItem* parent = nullptr;
    if (!m.ParentMenu.empty()) {
      auto it = inst_->byName.find(Key(m.ParentMenu));
      if (it == inst_->byName.end() || it->second.elements.empty())
        vb::Raise(vb::kControlNotFound, "Control not found (menu " + m.ParentMenu + " of " + Name() + ")");
      // The parent menu is looked up by name among members already built, so it must come earlier
      // in design order.
      parent = dynamic_cast<MenuItem*>(it->second.elements.begin()->second);
    }
    return std::make_unique<MenuItem>(*this, m, inst_->window->menuBar(), parent);
  }
  QWidget* parent = ContainerWidget(m.Container);
  switch (m.kind) {
    case Kind::Label: return std::make_unique<Label>(*this, m, parent);
    case Kind::CommandButton: return std::make_unique<CommandButton>(*this, m, parent);
    case Kind::TextBox: return std::make_unique<TextBox>(*this, m, parent);
    case Kind::ListBox: return std::make_unique<ListBox>(*this, m, parent);
    case Kind::ComboBox:
    // A drive list is built as a combo box.
    case Kind::DriveListBox: return std::make_unique<ComboBox>(*this, m, parent);
    case Kind::OptionButton: return std::make_unique<OptionButton>(*this, m, parent);
    case Kind::CheckBox: return std::make_unique<CheckBox>(*this, m, parent);
    case Kind::Frame: return std::make_unique<Frame>(*this, m, parent);
    case Kind::Line: return std::make_unique<Line>(*this, m, parent);
    case Kind::Shape: return std::make_unique<Shape>(*this, m, parent);
    case Kind::Picture: return std::make_unique<forms::Picture>(*this, m, parent);
    case Kind::Slider: return std::make_unique<Slider>(*this, m, parent);
    case Kind::Grid: return std::make_unique<Grid>(*this, m, parent);
    default: break;
  }
  vb::Raise(vb::kInternalError, "Unknown member kind");
}

// Any element with Index 0 or above marks the whole name as an array, which Ctl and LoadElement
// then require.
void Form::Register(Control* c) {
  Instance::Slot& slot = inst_->byName[Key(c->Name())];
  if (c->Index() >= 0) slot.array = true;
  slot.elements[c->Index()] = c;
  inst_->order.push_back(c);
  // The frame or menu holding it; a live member keeps its holders usable around it.
  if (auto* item = dynamic_cast<MenuItem*>(c)) {
    c->holder_ = item->ParentMenu();
  } else if (!c->ContainerName().empty()) {
    auto frame = inst_->byName.find(Key(c->ContainerName()));
    if (frame != inst_->byName.end() && !frame->second.elements.empty())
      c->holder_ = frame->second.elements.begin()->second;
  }
  if (c->ActsOnInput()) {
    // Each holder up the chain is marked; the walk stops at the first holder already marked, whose
    // own holders are marked already.
    for (Control* h = c->holder_; h != nullptr && !h->holdsInput_; h = h->holder_) h->holdsInput_ = true;
  }
  if (c->Properties().LiveWhileBusy) {
    // Applying the enabled state again right away keeps a frame or menu usable around its live
    // member while the form is busy.
    for (Control* h = c->holder_; h != nullptr && !h->holdsLive_; h = h->holder_) {
      h->holdsLive_ = true;
      h->ApplyEnabled();
    }
  }
}

// The lock is separate from counted waits: unlocking leaves running waits in force.
void Form::SetBusy(bool busy) {
  locked_ = busy;
  BusyMayHaveChanged();
}

void Form::BeginWait() {
  ++waits_;
  BusyMayHaveChanged();
}

void Form::EndWait() {
  // An unmatched EndWait keeps the count at zero.
  if (waits_ > 0) --waits_;
  BusyMayHaveChanged();
}

void Form::BusyMayHaveChanged() {
  // A form is never busy while loading or unloaded. Otherwise it is busy when locked, when a wait
  // is counted, or when any timer reports Waiting. Members are updated only when this result
  // changes.
  bool busy = inst_ != nullptr && !loading_ && (locked_ || waits_ > 0);
  if (inst_ != nullptr && !busy) {
    for (Control* c : inst_->order) {
      if (auto* t = dynamic_cast<Timer*>(c); t != nullptr && t->Waiting()) busy = true;
    }
  }
  if (busy == busy_) return;
  busy_ = busy;
  for (Control* c : inst_->order) c->ApplyEnabled();
}

void Form::FocusTaken(QWidget* member) {
  if (!inst_) return;
  // The first member taken from stays the one to go back to while it is unusable: the
  // focus passes through others that the same change disables after it.
  if (!inst_->focusTaken || Usable(inst_->focusTaken)) inst_->focusTaken = member;
}

void Form::FocusParked(QWidget* widget) {
  if (inst_) inst_->focusParked = widget;
}

void Form::FocusMayReturn() {
  // Focus goes back only if nothing has it, it is still where the window parked it, or its holder
  // became unusable; a focus the learner moved elsewhere stays put.
  if (!inst_ || !inst_->focusTaken || !Usable(inst_->focusTaken)) return;
  QWidget* back = inst_->focusTaken;
  inst_->focusTaken = nullptr;
  QWidget* now = back->window()->focusWidget();
  if (now == nullptr || now == inst_->focusParked || !Usable(now)) back->setFocus(Qt::OtherFocusReason);
}

void Form::FocusBackFromMenu() {
  if (!inst_ || !inst_->window) return;
  QPointer<FormWindow> window = inst_->window;
  // Deferred until the menu has closed. It does nothing if the window is gone, the form was
  // reloaded with another window, a popup is open, or the focus is not on the menu bar.
  QTimer::singleShot(0, window, [this, window] {
    if (!window || !inst_ || inst_->window != window || QApplication::activePopupWidget() != nullptr) return;
    QWidget* bar = window->menuWidget();
    if (bar == nullptr || window->focusWidget() != bar) return;
    // Focus goes back to the member it was taken from, else to the surface's first usable Tab
    // stop.
    QWidget* to = Usable(inst_->focusTaken) ? inst_->focusTaken.data() : FirstTabStop(inst_->surface);
    inst_->focusTaken = nullptr;
    if (to != nullptr) to->setFocus(Qt::OtherFocusReason);
  });
}

// Records the form's load count, so the matching EndWait can skip a form loaded again in between.
BusyWait::BusyWait(Form* form) : form_(form), load_(form != nullptr ? form->loads_ : 0) {
  if (form_ != nullptr) form_->BeginWait();
}

// A form unloaded and loaded again meanwhile began no wait of this one's.
BusyWait::~BusyWait() {
  if (form_ != nullptr && form_->loads_ == load_) form_->EndWait();
}

void Form::Load() {
  // Also stops re-entry from a Load handler that reaches Inst while the form is still loading.
  if (inst_ || loading_) return;
  static bool releaseAtExit = false;
  if (!releaseAtExit && QCoreApplication::instance()) {
    qAddPostRoutine(&ReleaseAllForms);
    releaseAtExit = true;
  }
  loading_ = true;
  locked_ = false;
  waits_ = 0;
  busy_ = false;
  // Counts loads for BusyWait.
  ++loads_;
  auto inst = std::make_unique<Instance>();
  inst_ = std::move(inst);
  try {
    auto* w = new FormWindow(this);
    inst_->window = w;
    w->setWindowTitle(QString::fromStdString(spec_.Caption));
    auto* surface = new SurfaceWidget(this, w);
    inst_->surface = surface;
    w->setCentralWidget(surface);
    if (spec_.FormBackColor) {
      surface->setAutoFillBackground(true);
      QPalette pal = surface->palette();
      pal.setColor(QPalette::Window, ToQColor(*spec_.FormBackColor));
      surface->setPalette(pal);
    }
    if (spec_.FormFont) {
      QFont f = surface->font();
      if (!spec_.FormFont->Name.empty()) f.setFamily(QString::fromStdString(spec_.FormFont->Name));
      if (spec_.FormFont->Size > 0) f.setPointSizeF(spec_.FormFont->Size);
      f.setBold(spec_.FormFont->Bold);
      surface->setFont(f);
    }
    const Rect& d = spec_.Design;
    w->move(TwipsToPixels(d.Left), TwipsToPixels(d.Top));
    // At least 1 px each way, even for a zero or negative design size.
    w->resize(std::max(1, TwipsToPixels(d.Width)), std::max(1, TwipsToPixels(d.Height)));
    w->setMinimumSize(TwipsToPixels(MinimumWidth()), TwipsToPixels(MinimumHeight()));
    for (const MemberSpec& m : spec_.Members) {
      auto c = Build(m);
      Register(c.get());
      // Design indices are recorded so that UnloadElement refuses to remove them.
      if (m.Index >= 0) inst_->byName[Key(m.Name)].design.push_back(m.Index);
      inst_->owned.push_back(std::move(c));
    }
    if (!spec_.PictureFile.empty()) SetPicture(spec_.PictureFile);
    AssignAccessLetters();
    // Resize and state changes raised while building are swallowed up to here.
    w->quiet = false;
    // Counted only when the build succeeds, so a failed Load leaves the quit count unchanged.
    ++g_loadedForms;
  } catch (...) {
    loading_ = false;
    for (auto& c : inst_->owned) c->Detach();
    inst_.reset();
    throw;
  }
  loading_ = false;
  // Busy state is computed once loading_ is false, which picks up timers already waiting.
  BusyMayHaveChanged();
  EventArgs args;
  // Raised as from code, so a halt in the Load handler throws out of Load.
  RaiseForm(Event::Load, args, true);
}

Form::Instance& Form::Inst() {
  Load();
  // Load leaves inst_ null when the Load handler itself unloaded the form.
  if (!inst_)
    vb::Raise(vb::kObjectNotSet,
              "Object variable not set: the form " + Name() + " was unloaded while it was loading.");
  return *inst_;
}

void Form::RaiseForm(Event event, EventArgs& args, bool fromCode) {
  auto it = spec_.Handlers.find(event);
  if (it == spec_.Handlers.end()) return;
  // A copy, so a handler that replaces its own entry through SetHandler keeps running on a live
  // function.
  const Handler h = it->second;
  RunHandler(h, args, fromCode);
}

void Form::RaiseFromUser(Event event, EventArgs args) {
  // Events reaching an unloaded form are dropped.
  if (!inst_) return;
  RaiseForm(event, args, false);
}

void Form::RaiseFromCode(Event event, EventArgs args) {
  if (!inst_) return;
  args.FromCode = true;
  RaiseForm(event, args, true);
}

void Form::FollowWindowChange() {
  if (!inst_ || !Follower()) return;
  // A copy, so replacing the follower while it runs is harmless; it runs like a user event, so a
  // halt is not thrown.
  const WindowChangeFollower follower = Follower();
  EventArgs args;
  RunHandler([this, follower](EventArgs&) { follower(*this); }, args, false);
}

void SetWindowChangeFollower(WindowChangeFollower follower) { Follower() = std::move(follower); }

// Every menu of the menu bar opens with Alt and a letter of its own: a caption that
// names no letter ("&"), or one that an earlier menu of the form names already, gets
// the first letter of one of its words that no other menu uses, else any free letter
// of it.
void Form::AssignAccessLetters() {
  // Example, for "&File", "&Fun" and "Help": the first pass gives File the letter f. Fun names f,
  // which is taken, and Help names nothing, so both go to the second pass. Fun tries F (used),
  // then u, and gets u; Help gets h.
  std::vector<MenuItem*> menus;
  std::set<char> used;
  for (Control* c : inst_->order) {
    auto* item = dynamic_cast<MenuItem*>(c);
    if (item == nullptr || !item->OnMenuBar() || item->IsSeparator()) continue;
    const std::string& caption = item->Caption();
    const size_t amp = caption.find('&');
    // "&&" is a literal ampersand, and a trailing "&" names no letter.
    if (amp != std::string::npos && amp + 1 < caption.size() && caption[amp + 1] != '&' &&
        used.insert(static_cast<char>(std::tolower(static_cast<unsigned char>(caption[amp + 1])))).second)
      continue;
    menus.push_back(item);
  }
  for (MenuItem* item : menus) {
    std::string caption = item->Caption();
    // Every "&" is removed, including one that named a letter already taken.
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    std::vector<char> candidates;
    // Word-initial letters come first, then every letter or digit in caption order. A menu whose
    // candidates are all used gets no letter.
    for (size_t i = 0; i < caption.size(); ++i)
      if (std::isalpha(static_cast<unsigned char>(caption[i])) &&
          (i == 0 || !std::isalnum(static_cast<unsigned char>(caption[i - 1]))))
        candidates.push_back(caption[i]);
    for (char c : caption)
      if (std::isalnum(static_cast<unsigned char>(c))) candidates.push_back(c);
    for (char c : candidates) {
      const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (used.insert(letter).second) {
        item->SetAccessLetter(letter);
        break;
      }
    }
  }
}

// QueryUnload's Cancel keeps the form. If that handler already unloaded the form, the call still
// reports success. A cancelled Unload also keeps it, with the window left as it is.
bool Form::RunUnload(int16_t mode, bool fromCode) {
  EventArgs q;
  q.UnloadMode = mode;
  RaiseForm(Event::QueryUnload, q, fromCode);
  if (q.Cancel != 0 || !inst_) return q.Cancel == 0;
  EventArgs u;
  RaiseForm(Event::Unload, u, fromCode);
  if (u.Cancel != 0) return false;
  if (inst_) Destroy();
  return true;
}

// Resets busy state, silences the window and ends any modal Show before hiding it.
void Form::Destroy() {
  locked_ = false;
  waits_ = 0;
  busy_ = false;
  for (auto& c : inst_->owned) c->Detach();
  if (inst_->window) {
    inst_->window->quiet = true;
    if (inst_->window->modalLoop) inst_->window->modalLoop->quit();
    inst_->window->hide();
  }
  // Held in a shared_ptr because std::function needs a copyable capture. Deletion waits for the
  // flush, and inst_ is null at once, so the form counts as unloaded immediately.
  std::shared_ptr<Instance> dead(inst_.release());
  Bury([dead]() mutable { dead.reset(); });
  // Unloading the last loaded form quits the application through a queued call, after the current
  // event.
  if (--g_loadedForms == 0 && QCoreApplication::instance())
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

// An unloaded form counts as unloaded successfully.
bool Form::Unload() {
  if (!inst_) return true;
  return RunUnload(vbFormCode, true);
}

void Form::CloseFromUser() {
  if (!inst_) return;
  RunUnload(vbFormControlMenu, false);
}

// Load may raise a Load handler that unloads the form; Show then returns without a window.
void Form::Show(bool modal) {
  Load();
  if (!inst_) return;
  FormWindow* w = inst_->window;
  if (!modal) {
    w->show();
    w->raise();
    return;
  }
  // Only a halt that happens during the modal loop is thrown on.
  const bool haltedBefore = common::ProgramHalted();
  w->setWindowModality(Qt::ApplicationModal);
  w->show();
  QEventLoop loop;
  w->modalLoop = &loop;
  QPointer<FormWindow> guard(w);
  {
    // Counts as a nested loop, so windows unloaded during the modal show are not deleted while
    // this call still holds w.
    NestedLoop nested;
    loop.exec();
  }
  // The window may have been deleted during the loop.
  if (guard) {
    guard->modalLoop = nullptr;
    guard->setWindowModality(Qt::NonModal);
  }
  if (!haltedBefore && common::ProgramHalted()) throw common::ProgramHalt{};
}

void Form::Hide() {
  if (inst_ && inst_->window) inst_->window->hide();
}

bool Form::Visible() const { return inst_ && inst_->window && inst_->window->isVisible(); }

void Form::SetVisible(bool v) {
  if (v) {
    Show();
  } else {
    Hide();
  }
}

QMainWindow* Form::Window() { return Inst().window.data(); }

QWidget* Form::Surface() { return Inst().surface.data(); }

// The live title when loaded, else the declared caption; reading it never loads the form.
std::string Form::Caption() const { return inst_ ? inst_->window->windowTitle().toStdString() : spec_.Caption; }
void Form::SetCaption(const std::string& text) { Window()->setWindowTitle(QString::fromStdString(text)); }

// Outer frame position and size in twips when loaded, else the design values.
double Form::Left() const { return inst_ ? PixelsToTwips(inst_->window->frameGeometry().x()) : spec_.Design.Left; }
double Form::Top() const { return inst_ ? PixelsToTwips(inst_->window->frameGeometry().y()) : spec_.Design.Top; }
double Form::Width() const {
  return inst_ ? PixelsToTwips(inst_->window->frameGeometry().width()) : spec_.Design.Width;
}
double Form::Height() const {
  return inst_ ? PixelsToTwips(inst_->window->frameGeometry().height()) : spec_.Design.Height;
}

// Each setter passes the current values of the other three. Move goes through Window, so it loads
// an unloaded form.
void Form::SetLeft(double v) { Move(v, Top(), Width(), Height()); }
void Form::SetTop(double v) { Move(Left(), v, Width(), Height()); }
void Form::SetWidth(double v) { Move(Left(), Top(), v, Height()); }
void Form::SetHeight(double v) { Move(Left(), Top(), Width(), v); }

// Width and height are outer sizes, so the frame's extra size is taken off the client size.
// Example at 96 DPI: a width of 12000 twips is 800 px, and with 16 px of frame the client becomes
// 784 px.
void Form::Move(double left, double top, double width, double height) {
  QMainWindow* w = Window();
  const QRect frame = w->frameGeometry();
  const int extraW = frame.width() - w->width();
  const int extraH = frame.height() - w->height();
  w->move(TwipsToPixels(left), TwipsToPixels(top));
  w->resize(std::max(1, TwipsToPixels(width) - extraW), std::max(1, TwipsToPixels(height) - extraH));
}

namespace {

// Brings the surface to the size the window's layout gives it now. A hidden window
// hears of a new size only when it is shown again, and its layout, once done, keeps the
// surface at the old size until then: redone here, a screen laid out while hidden (one
// brought back by Go Back at the size the screen left had) reads the size it will show at.
void FitSurface(QMainWindow* window) {
  // A hidden window's layout is invalidated so that activate recomputes it at the window's current
  // size.
  QLayout* l = window->layout();
  if (l == nullptr) return;
  if (!window->isVisible()) l->invalidate();
  l->activate();
}

}  // namespace

// Client surface size in twips after the fit; 0 when unloaded, and reading it does not load the
// form.
double Form::ScaleWidth() const {
  if (!inst_) return 0;
  FitSurface(inst_->window);
  return PixelsToTwips(inst_->surface->width());
}

double Form::ScaleHeight() const {
  if (!inst_) return 0;
  FitSurface(inst_->window);
  return PixelsToTwips(inst_->surface->height());
}

bool Form::LaidOutFromRows() const { return inst_ && inst_->laidOutFromRows; }

void Form::KeepLayoutRows(const std::vector<LayoutRow>& rows, double W, double H) {
  if (!inst_) return;
  inst_->laidOutFromRows = true;
  inst_->rows = rows;
  inst_->rowsW = W;
  inst_->rowsH = H;
}

// Records the step under its key, replacing and moving to the end any step with that key. The step
// runs at once. While RunArrangements replays the steps, a step that calls Arrange again is not
// recorded again.
void Form::Arrange(const std::string& key, std::function<void()> step) {
  Instance& inst = Inst();
  if (!inst.arranging) {
    auto& kept = inst.arrangements;
    kept.erase(std::remove_if(kept.begin(), kept.end(), [&key](const auto& a) { return a.first == key; }), kept.end());
    kept.emplace_back(key, step);
  }
  step();
}

// After the step is dropped, the kept layout rows are applied again so members it moved return to
// their layout positions. This happens only for a form laid out from rows and not in the middle of
// a replay.
void Form::Unarrange(const std::string& key) {
  if (!inst_ || !Arranges(key)) return;
  auto& kept = inst_->arrangements;
  kept.erase(std::remove_if(kept.begin(), kept.end(), [&key](const auto& a) { return a.first == key; }), kept.end());
  if (inst_->laidOutFromRows && !inst_->arranging) {
    const std::vector<LayoutRow> rows = inst_->rows;
    ApplyLayout(*this, rows, inst_->rowsW, inst_->rowsH);
  }
}

bool Form::Arranges(const std::string& key) const {
  return inst_ && std::any_of(inst_->arrangements.begin(), inst_->arrangements.end(),
                              [&key](const auto& a) { return a.first == key; });
}

// Runs a copy, so steps may add or remove arrangements. Done clears the flag even if a step
// throws, and a nested call returns at once.
void Form::RunArrangements() {
  if (!inst_ || inst_->arranging) return;
  const auto steps = inst_->arrangements;
  inst_->arranging = true;
  struct Done {
    Instance* inst;
    ~Done() { inst->arranging = false; }
  } done{inst_.get()};
  for (const auto& [key, step] : steps) step();
}

// Hint height of a shown menu bar; 0 without one.
double Form::MenuBarHeight() const {
  if (!inst_) return 0;
  const QWidget* bar = inst_->window->menuWidget();
  if (bar == nullptr || bar->isHidden()) return 0;
  return PixelsToTwips(bar->sizeHint().height());
}

// Full screen counts as maximised; an unloaded form reads as normal.
int16_t Form::WindowState() const {
  if (!inst_) return vbNormal;
  const Qt::WindowStates s = inst_->window->windowState();
  if (s & Qt::WindowMinimized) return vbMinimized;
  if (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) return vbMaximized;
  return vbNormal;
}

// Example at 96 DPI: the 800 px floor is 12000 twips, so a design width of 6000 gives a minimum of
// 6000, and a negative width gives 0.
double Form::MinimumWidth() const {
  return std::min(PixelsToTwips(kMinimumWidthPx), std::max(0.0, spec_.Design.Width));
}

double Form::MinimumHeight() const {
  return std::min(PixelsToTwips(kMinimumHeightPx), std::max(0.0, spec_.Design.Height));
}

// Any value other than minimised or maximised restores the normal state.
void Form::SetWindowState(int16_t state) {
  QMainWindow* w = Window();
  w->setWindowState(state == vbMinimized   ? Qt::WindowMinimized
                    : state == vbMaximized ? Qt::WindowMaximized
                                           : Qt::WindowNoState);
}

// An empty name clears the picture. A missing file raises kFileNotFound before any read, and an
// unreadable image raises kInvalidPicture; both leave the old picture in place.
void Form::SetPicture(const std::string& file) {
  Instance& inst = Inst();
  SurfaceWidget* s = inst.surface;
  if (file.empty()) {
    s->picture = QPixmap();
    inst.pictureFile.clear();
    s->update();
    return;
  }
  if (!std::filesystem::exists(std::filesystem::path(file))) vb::Raise(vb::kFileNotFound, "File not found: " + file);
  QImageReader reader(QString::fromStdString(file));
  const QImage image = reader.read();
  if (image.isNull()) vb::Raise(vb::kInvalidPicture);
  s->picture = QPixmap::fromImage(image);
  inst.pictureFile = file;
  s->update();
}

// A static empty string, since a reference is returned.
const std::string& Form::Picture() const {
  static const std::string none;
  return inst_ ? inst_->pictureFile : none;
}

// The system button face when no colour was set.
Colour Form::BackColor() const { return spec_.FormBackColor.value_or(kSysButtonFace); }

// Stored in the spec as well, so a later Load keeps the colour.
void Form::SetBackColor(Colour c) {
  spec_.FormBackColor = c;
  if (!inst_) return;
  SurfaceWidget* s = inst_->surface;
  s->setAutoFillBackground(true);
  QPalette pal = s->palette();
  pal.setColor(QPalette::Window, ToQColor(c));
  s->setPalette(pal);
}

int16_t Form::MousePointer() const { return inst_ ? inst_->pointer : static_cast<int16_t>(vbDefault); }

// Only the hourglass sets a cursor; any other value resets it, but the value is still remembered
// for MousePointer.
void Form::SetMousePointer(int16_t pointer) {
  Instance& inst = Inst();
  QMainWindow* w = inst.window;
  inst.pointer = pointer;
  if (pointer == vbHourglass) {
    w->setCursor(Qt::WaitCursor);
  } else {
    w->unsetCursor();
  }
}

// Paints at once rather than queueing an update.
void Form::Refresh() {
  if (inst_ && inst_->window) inst_->window->repaint();
}

// A name that is an array is refused even if a -1 element exists; use the indexed overload.
Control& Form::Ctl(std::string_view name) {
  Instance& inst = Inst();
  auto it = inst.byName.find(Key(name));
  if (it == inst.byName.end()) vb::Raise(vb::kControlNotFound);
  if (it->second.array)
    vb::Raise(vb::kNotAnArray, std::string(name) + " is a control array: name an element");
  return *it->second.elements.begin()->second;
}

Control& Form::Ctl(std::string_view name, int16_t index) {
  Instance& inst = Inst();
  auto it = inst.byName.find(Key(name));
  if (it == inst.byName.end()) vb::Raise(vb::kControlNotFound);
  if (!it->second.array) vb::Raise(vb::kNotAnArray);
  auto el = it->second.elements.find(index);
  if (el == it->second.elements.end())
    vb::Raise(vb::kControlArrayElement, "Control array element '" + std::to_string(index) + "' doesn't exist");
  return *el->second;
}

// Loads the form; true for plain members and arrays alike.
bool Form::Has(std::string_view name) { return Inst().byName.count(Key(name)) != 0;
}

bool Form::HasElement(std::string_view name, int16_t index) {
  Instance& inst = Inst();
  auto it = inst.byName.find(Key(name));
  return it != inst.byName.end() && it->second.array && it->second.elements.count(index) != 0;
}

const std::vector<Control*>& Form::Controls() {
  Load();
  static const std::vector<Control*> none;
  return inst_ ? inst_->order : none;
}

// Each group changed during the batch is fitted once, when the outermost batch ends. Fitting runs
// with the count at zero, so changes made while fitting are fitted at once.
void Form::EndTextBatch() {
  if (--textBatch_ > 0) return;
  const std::set<std::string> groups = std::move(changedGroups_);
  changedGroups_.clear();
  for (const std::string& group : groups) FitTextGroup(*this, group);
}

void Form::TextGroupChanged(const std::string& group) {
  if (textBatch_ > 0) {
    changedGroups_.insert(group);
  } else {
    FitTextGroup(*this, group);
  }
}

// The new element copies the kind, properties and handlers of the lowest existing element, starts
// hidden, and is raised above its siblings. Its parent menu comes from the declaration.
Control& Form::LoadElement(std::string_view name, int16_t index) {
  Instance& inst = Inst();
  auto it = inst.byName.find(Key(name));
  if (it == inst.byName.end()) vb::Raise(vb::kControlNotFound);
  Instance::Slot& slot = it->second;
  if (!slot.array) vb::Raise(vb::kNotAnArray);
  if (index < 0) vb::Raise(vb::kControlArrayElement);
  if (slot.elements.count(index)) vb::Raise(vb::kAlreadyLoaded);
  const Control& source = *slot.elements.begin()->second;
  MemberSpec m;
  m.kind = source.KindOf();
  m.Name = source.Name();
  m.Index = index;
  m.Container = source.ContainerName();
  m.P = source.Properties();
  m.P.Visible = false;
  if (m.kind == Kind::MenuItem) {
    for (const MemberSpec& d : spec_.Members)
      if (Key(d.Name) == Key(name)) m.ParentMenu = d.ParentMenu;
  }
  m.Handlers = source.Handlers();
  auto c = Build(m);
  Control* raw = c.get();
  Register(raw);
  inst.owned.push_back(std::move(c));
  if (raw->Widget()) raw->Widget()->raise();
  return *raw;
}

// Unknown indices and design-time elements are ignored without error. The removed element leaves
// the lookup and the collection at once, and is deleted after the current event.
void Form::UnloadElement(std::string_view name, int16_t index) {
  Instance& inst = Inst();
  auto it = inst.byName.find(Key(name));
  if (it == inst.byName.end()) vb::Raise(vb::kControlNotFound);
  Instance::Slot& slot = it->second;
  auto el = slot.elements.find(index);
  if (!slot.array || el == slot.elements.end()) return;
  if (std::find(slot.design.begin(), slot.design.end(), index) != slot.design.end()) return;
  Control* c = el->second;
  slot.elements.erase(el);
  inst.order.erase(std::remove(inst.order.begin(), inst.order.end(), c), inst.order.end());
  auto owned = std::find_if(inst.owned.begin(), inst.owned.end(), [c](const auto& p) { return p.get() == c; });
  std::shared_ptr<Control> dead(owned->release());
  inst.owned.erase(owned);
  dead->Detach();
  if (dead->Widget()) dead->Widget()->hide();
  Bury([dead]() mutable { dead.reset(); });
}

// Indices in ascending order, since the map is ordered.
std::vector<int16_t> Form::Elements(std::string_view name) {
  Instance& inst = Inst();
  std::vector<int16_t> out;
  auto it = inst.byName.find(Key(name));
  if (it == inst.byName.end()) vb::Raise(vb::kControlNotFound);
  if (!it->second.array) vb::Raise(vb::kNotAnArray);
  for (const auto& [i, c] : it->second.elements) out.push_back(i);
  return out;
}

// Takes effect at the next raise, since RaiseForm looks the handler up each time.
void Form::SetHandler(Event event, Handler handler) { spec_.Handlers[event] = std::move(handler); }

// Updates every declared member with the name, so later loads and LoadElement copies get it, and
// also every live control with that name, run-time elements included.
void Form::SetHandler(std::string_view member, Event event, Handler handler) {
  bool found = false;
  for (MemberSpec& m : spec_.Members) {
    if (Key(m.Name) != Key(member)) continue;
    m.Handlers[event] = handler;
    found = true;
  }
  if (!found) vb::Raise(vb::kControlNotFound);
  if (!inst_) return;
  for (Control* c : inst_->order)
    if (Key(c->Name()) == Key(member)) c->SetHandler(event, handler);
}

}  // namespace forms
