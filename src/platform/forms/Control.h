// The members of a loaded form: controls, lines, shapes, timers, menu items and the
// multimedia control's placeholder. Each keeps its properties (Props) and mirrors
// them on its Qt object, so a property reads back exactly what was set.
//
// Properties every member answers are on Control; a property a kind does not have
// raises error 438. Kind-specific ones are on the subclasses, each kind in a header of
// its own included below (reach them with Form::Get<T>). Lengths are twips, colours
// colour references.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Declaration.h"
#include "platform/forms/TextFit.h"

namespace forms {

class Form;

// Twips of the logical DPI (1440 per inch) to device-independent pixels and back.
int TwipsToPixels(double twips);
double PixelsToTwips(int pixels);

class Control {
 public:
  Control(Form& form, const MemberSpec& spec);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The run-time kind test.
  Kind KindOf() const { return kind_; }
  bool IsKind(Kind k) const { return kind_ == k; }
  const std::string& Name() const { return name_; }
  int16_t Index() const { return index_; }  // -1 for a member outside an array
  Form& Parent() const { return *form_; }
  const std::string& ContainerName() const { return container_; }
  // The Qt widget, or nullptr for timers, menu items and the multimedia control.
  QWidget* Widget() const { return widget_; }

  // Geometry in twips, relative to the container. For a line these are its end
  // points: Left = X1, Top = Y1, Width = X2, Height = Y2 (use Line's own names).
  double Left() const { return p_.Geometry.Left; }
  double Top() const { return p_.Geometry.Top; }
  double Width() const { return p_.Geometry.Width; }
  virtual double Height() const { return p_.Geometry.Height; }
  void SetLeft(double v);
  void SetTop(double v);
  void SetWidth(double v);
  virtual void SetHeight(double v);
  void Move(double left, double top, double width, double height);

  bool Visible() const { return p_.Visible; }
  virtual void SetVisible(bool v);
  bool Enabled() const { return p_.Enabled; }
  virtual void SetEnabled(bool v);

  // Whether the learner's input (a click, a double click, an edit, a mouse release)
  // reaches this member now: it is enabled, so is the frame or menu holding it, and its
  // form is not busy, or the member is live while busy. Input refused here
  // changes nothing: no handler runs, no selection or text is taken.
  bool TakesInput() const;
  // Declared live while the form is busy, or a frame or menu holding such a member.
  bool LiveWhileBusy() const { return p_.LiveWhileBusy || holdsLive_; }
  // The frame or menu that holds this member; nullptr for a member of the form itself.
  Control* Holder() const { return holder_; }
  // Shows Enabled on the widget; while the form is busy a member the learner acts on
  // that is not live looks disabled as well, whatever its own Enabled says (captions and
  // read-only boxes keep their look).
  virtual void ApplyEnabled();
  // A member the learner acts on: a button, option, list, slider, grid, menu item or an
  // editable text box, a frame holding one, or any member with a handler of the
  // learner's input.
  bool ActsOnInput() const;

  virtual std::string Caption() const;
  virtual void SetCaption(const std::string& text);
  virtual std::string Text() const;
  virtual void SetText(const std::string& text);

  Colour BackColor() const;
  virtual void SetBackColor(Colour c);
  Colour ForeColor() const;
  virtual void SetForeColor(Colour c);

  // Tab reaches this member right after previous: for a member that a screen places
  // elsewhere than where it was declared, so that Tab follows the order it is seen in.
  void SetTabAfter(const Control& previous);

  // The height of one line of the member's declared font, in twips (0 for a member
  // without a widget).
  double LineHeight() const;
  // The font the member's text is declared in: its form's, with the member's own font
  // properties. The widget shows a smaller size of it where the text would not fit.
  QFont DeclaredFont() const;

  // How the member's text is drawn in its widget: placed in `room` as `how` says
  // (TextFit.h), moved down by shift, in the widget's font, clipped at `clip` (widget
  // pixels). Absent for a member without a text of its own.
  struct ShownText {
    QString text;
    QRect room, clip;
    int flags = 0;
    int shift = 0;
    Drawn how = Drawn::Formatted;
  };
  virtual std::optional<ShownText> TextShown() const { return std::nullopt; }
  // Shows the text whole (TextFit.h): in the declared font where it fits; else in the
  // free room beside the member, which it grows into; else in the largest smaller size
  // that fits, a member that draws its text itself moving it into its room first
  // (MovesText, SetTextShift). Runs whenever the text, the font, the size or the place
  // changes, and for every member after each layout of its form.
  void FitText();
  // Where the screen placed the member, in its container's pixels.
  QRect PlacedRect() const;
  // The members this one shows its text in one size and on one baseline with: its
  // declared text group, else its control array; "" for a member on its own.
  std::string TextGroup() const;

  std::string FontName() const;
  double FontSize() const;
  bool FontBold() const;
  void SetFontName(const std::string& name);
  void SetFontSize(double points);
  void SetFontBold(bool bold);
  void SetFont(const FontSpec& font);

  const std::string& ToolTipText() const { return p_.ToolTipText; }
  void SetToolTipText(const std::string& text);
  // The help topic the member's What's This help shows (0 none); the screen shows it.
  int32_t WhatsThisHelpID() const { return p_.WhatsThisHelpID; }
  void SetWhatsThisHelpID(int32_t topic) { p_.WhatsThisHelpID = topic; }

  // Option buttons 0/1, check boxes 0/1/2, sliders in [Min, Max].
  virtual int32_t Value() const;
  virtual void SetValue(int32_t v);
  // Lists and combo boxes: the selected line, -1 for none.
  virtual int16_t ListIndex() const;
  virtual void SetListIndex(int16_t i);

  // 0 brings the member to the front of its container, 1 sends it to the back.
  void ZOrder(int16_t position = 0);
  // Repaints at once.
  void Refresh();
  // Gives the focus; a member that cannot take it (hidden, disabled, on a hidden
  // form) is left alone rather than raising an error.
  void SetFocus();

  // Replaces the handler of an event (a handler with or without EventArgs&; an
  // empty Handler removes it).
  template <class F>
  void On(Event event, F&& handler) {
    SetHandler(event, MakeHandler(std::forward<F>(handler)));
  }
  void SetHandler(Event event, Handler handler);
  bool Handles(Event event) const { return handlers_.count(event) != 0; }
  // Raises an event delivered by the window system (or a player): the handler runs
  // through the event boundary.
  void RaiseFromUser(Event event, EventArgs args = {});
  // Raises an event caused by the program's own code (a property set). A halt
  // inside the handler unwinds the caller too.
  void RaiseFromCode(Event event, EventArgs args = {});

  // The properties as they stand: used to copy element 0 into a new array element.
  const Props& Properties() const { return p_; }
  const std::map<Event, Handler>& Handlers() const { return handlers_; }
  // Cuts the member off from events once its form or element is unloaded.
  void Detach() { detached_ = true; }
  bool Detached() const { return detached_; }

 protected:
  [[noreturn]] void NotSupported(const char* property) const;
  // Pushes the stored properties onto the widget; subclasses extend.
  virtual void ApplyGeometry();
  virtual void ApplyColours();
  void ApplyFont();
  // Members of the same container that grew into where this one now lies fit their
  // texts again around it.
  void TakeBackRoom();
  virtual bool MovesText() const { return false; }
  virtual void SetTextShift(int) {}
  // Sets what the way the text is shown depends on before it is fitted (whether a label
  // breaks it into lines).
  virtual void PrepareText() {}
  // Shows a text that breaks into lines on one line instead, where it cannot break
  // between whole words even at the least size; false when it was on one line.
  virtual bool KeepOnOneLine() { return false; }
  // Whether the member's text may be shortened where even the least size cannot show it
  // whole (a one-line box the learner cannot scroll, a caption on one line); its whole
  // text; and the part of it that the widget shows.
  virtual bool MayShorten() const { return false; }
  virtual QString WholeText() const { return {}; }
  virtual void ShowTextPart(const QString&) {}
  void ApplyCommon();
  // Turns mouse events of `target` into MouseUp, Click (when `click`) and DblClick.
  // `consume` keeps them from the widget (and so from the form's surface) for
  // members that have no click of their own.
  void WatchMouse(QWidget* target, bool click, bool consume);
  // A label or picture takes the keyboard (Tab, Space, Enter, arrows) while it takes a click.
  void ApplyKeyboardClick();
  // Runs `change`, which makes the widget usable or not (enabled, shown), telling the form
  // when it takes the keyboard focus away or may give it back (Form::FocusTaken).
  void KeepFocus(bool usable, const std::function<void()>& change);

  Form* form_;
  Kind kind_;
  std::string name_;
  int16_t index_;
  std::string container_;
  Props p_;
  std::map<Event, Handler> handlers_;
  QPointer<QWidget> widget_;
  bool detached_ = false;

 private:
  friend class Form;
  friend void FitTextGroup(Form& form, const std::string& group);
  class MouseWatcher;
  // Shows the text in `font`, moved down by `shift`.
  void ShowPlacement(const QFont& font, int shift);
  // What FitText found for the member alone; a member of a text group shows the size
  // and baseline its group takes.
  TextPlacement own_;
  // Shows the start of the text, whole notes or words, and an ellipsis where the text
  // does not fit even at the least size; the whole text is then the tooltip.
  void ShortenToFit(const QFont& font, ShownText& shown);
  bool shortened_ = false;
  Control* holder_ = nullptr;
  bool holdsLive_ = false;
  bool holdsInput_ = false;
  std::vector<QObject*> watchers_;
};

// Gives the members of a text group that show a text one size, that of the most
// demanding, and one baseline (Control::TextGroup).
void FitTextGroup(Form& form, const std::string& group);

}  // namespace forms

// The kinds of member, each in a file of its own.
#include "platform/forms/Label.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Lists.h"
#include "platform/forms/OptionCheck.h"
#include "platform/forms/Frame.h"
#include "platform/forms/LineShape.h"
#include "platform/forms/Picture.h"
#include "platform/forms/Slider.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Timer.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/MultimediaMember.h"
