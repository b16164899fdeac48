/*
 * Builds a form's declaration by appending MemberSpec entries to FormSpec::Members. Container,
 * FormSpec and MenuMember add entries; the Member, FrameMember or MenuMember they return holds the
 * form and the entry's index. Member's setters write into that entry and return the handle, so
 * calls chain. Handlers given with On are kept in a map keyed by event, on the member or on the
 * form. KindName turns a Kind into a lower-case word for readers.
 */
#include "platform/forms/Declaration.h"

namespace forms {

// Every enumerator has a case; the "control" after the switch is returned only for a value outside
// them, such as one cast from an integer.
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Label: return "label";
    case Kind::CommandButton: return "command button";
    case Kind::TextBox: return "text box";
    case Kind::ListBox: return "list box";
    case Kind::ComboBox: return "combo box";
    case Kind::DriveListBox: return "drive list box";
    case Kind::OptionButton: return "option button";
    case Kind::CheckBox: return "check box";
    case Kind::Frame: return "frame";
    case Kind::Line: return "line";
    case Kind::Shape: return "shape";
    case Kind::Picture: return "picture";
    case Kind::Slider: return "slider";
    case Kind::Grid: return "grid";
    case Kind::Timer: return "timer";
    case Kind::MenuItem: return "menu item";
    case Kind::MultimediaControl: return "multimedia control";
  }
  return "control";
}

// ---- Member ------------------------------------------------------------------

MemberSpec& Member::Spec() { return form_->Members[at_]; }

// Spec() indexes Members afresh on each call, so a Member handle keeps working after later Append
// calls grow and reallocate the vector. A reference held across an Append would not.
Member& Member::Caption(std::string text) { Spec().P.Caption = std::move(text); return *this; }
Member& Member::Text(std::string text) { Spec().P.Text = std::move(text); return *this; }
Member& Member::ToolTip(std::string text) { Spec().P.ToolTipText = std::move(text); return *this; }
// Sets the whole font at once, replacing any earlier one. The last FontSpec field is always false
// here.
Member& Member::Font(std::string name, double size, bool bold, bool italic) {
  Spec().P.Font = FontSpec{std::move(name), size, bold, italic, false};
  return *this;
}
Member& Member::BackColor(Colour c) { Spec().P.BackColor = c; return *this; }
Member& Member::ForeColor(Colour c) { Spec().P.ForeColor = c; return *this; }
Member& Member::BorderColor(Colour c) { Spec().P.BorderColor = c; return *this; }
Member& Member::BorderWidth(int16_t pixels) { Spec().P.BorderWidth = pixels; return *this; }
Member& Member::BorderStyle(int16_t style) { Spec().P.BorderStyle = style; return *this; }
Member& Member::BackStyle(int16_t style) { Spec().P.BackStyle = style; return *this; }
Member& Member::Alignment(int16_t alignment) { Spec().P.Alignment = alignment; return *this; }
// The flag setters (NoWordWrap, Hidden, Disabled, Locked and the rest) only ever set their
// property one way. A declaration has no call that undoes them.
Member& Member::NoWordWrap() { Spec().P.WordWrap = false; return *this; }
Member& Member::Hidden() { Spec().P.Visible = false; return *this; }
Member& Member::Disabled() { Spec().P.Enabled = false; return *this; }
Member& Member::LiveWhileBusy() { Spec().P.LiveWhileBusy = true; return *this; }
Member& Member::BusyWhileRunning() { Spec().P.BusyWhileRunning = true; return *this; }
Member& Member::Locked() { Spec().P.Locked = true; return *this; }
Member& Member::TextGroup(std::string name) {
  Spec().P.TextGroup = std::move(name);
  return *this;
}
Member& Member::MultiLine() { Spec().P.MultiLine = true; return *this; }
// Index is stored on the spec, not in Props, next to Name; it places the member in a control array
// under that name.
Member& Member::Index(int16_t index) { Spec().Index = index; return *this; }
// Stores min and max as given, with no check that min is not above max or that Value lies between
// them.
Member& Member::Range(int32_t min, int32_t max) {
  Spec().P.Min = min;
  Spec().P.Max = max;
  return *this;
}
Member& Member::Steps(int32_t smallChange, int32_t largeChange) {
  Spec().P.SmallChange = smallChange;
  Spec().P.LargeChange = largeChange;
  return *this;
}
Member& Member::Value(int32_t value) { Spec().P.Value = value; return *this; }
Member& Member::Interval(int32_t ms) { Spec().P.Interval = ms; return *this; }
Member& Member::OneShot() { Spec().P.OneShot = true; return *this; }
Member& Member::Checked() { Spec().P.Checked = true; return *this; }
Member& Member::Style(int16_t style) { Spec().P.Style = style; return *this; }
Member& Member::Items(std::vector<std::string> items) { Spec().P.Items = std::move(items); return *this; }
// Overwrites all four counts together; a member needing only rows and columns must still pass the
// fixed counts.
Member& Member::Cells(int32_t rows, int32_t cols, int32_t fixedRows, int32_t fixedCols) {
  Props& p = Spec().P;
  p.Rows = rows;
  p.Cols = cols;
  p.FixedRows = fixedRows;
  p.FixedCols = fixedCols;
  return *this;
}
Member& Member::Picture(std::string file) { Spec().P.PictureFile = std::move(file); return *this; }
Member& Member::Stretch() { Spec().P.Stretch = true; return *this; }
// Assigning through the map replaces an earlier handler for the same event, so the last On for an
// event wins.
Member& Member::On(Event event, Handler handler) {
  Spec().Handlers[event] = std::move(handler);
  return *this;
}

// ---- Container ---------------------------------------------------------------

Member Container::Add(Kind kind, std::string name, Rect r, std::string caption) {
  // The new member belongs to this container's frame_. On a FormSpec that is "", meaning the form
  // itself. Caption is empty unless the caller passes one.
  MemberSpec m;
  m.kind = kind;
  m.Name = std::move(name);
  m.Container = frame_;
  m.P.Geometry = r;
  m.P.Caption = std::move(caption);
  return Member(*form_, form_->Append(std::move(m)));
}

Member Container::Label(std::string name, std::string caption, Rect r) {
  return Add(Kind::Label, std::move(name), r, std::move(caption));
}
Member Container::Button(std::string name, std::string caption, Rect r) {
  return Add(Kind::CommandButton, std::move(name), r, std::move(caption));
}
Member Container::TextBox(std::string name, Rect r) { return Add(Kind::TextBox, std::move(name), r); }
Member Container::List(std::string name, Rect r) { return Add(Kind::ListBox, std::move(name), r); }
Member Container::Combo(std::string name, Rect r) { return Add(Kind::ComboBox, std::move(name), r); }
Member Container::DriveList(std::string name, Rect r) { return Add(Kind::DriveListBox, std::move(name), r); }
Member Container::Option(std::string name, std::string caption, Rect r) {
  return Add(Kind::OptionButton, std::move(name), r, std::move(caption));
}
Member Container::CheckBox(std::string name, std::string caption, Rect r) {
  return Add(Kind::CheckBox, std::move(name), r, std::move(caption));
}
Member Container::Line(std::string name, Rect ends) { return Add(Kind::Line, std::move(name), ends); }
Member Container::Shape(std::string name, Rect r) { return Add(Kind::Shape, std::move(name), r); }
Member Container::PictureBox(std::string name, Rect r) { return Add(Kind::Picture, std::move(name), r); }
Member Container::Slider(std::string name, Rect r) { return Add(Kind::Slider, std::move(name), r); }
Member Container::Grid(std::string name, Rect r) { return Add(Kind::Grid, std::move(name), r); }

FrameMember Container::Frame(std::string name, std::string caption, Rect r) {
  // name is copied into Add, not moved, so it can still be moved into the FrameMember below.
  // Members.size() - 1 is the index that Append has just returned.
  Add(Kind::Frame, name, r, std::move(caption));
  return FrameMember(*form_, form_->Members.size() - 1, std::move(name));
}

// ---- Menu --------------------------------------------------------------------

MenuMember MenuMember::Item(std::string name, std::string caption) {
  // The item's ParentMenu is the name of the menu or item this is called on, so nested Item calls
  // build a tree. Name is copied here because name is moved into the returned handle.
  MemberSpec m;
  m.kind = Kind::MenuItem;
  m.Name = name;
  m.ParentMenu = name_;
  m.P.Caption = std::move(caption);
  return MenuMember(*form_, form_->Append(std::move(m)), std::move(name));
}

// A separator is a menu item whose caption is "-"; it still needs a name of its own.
MenuMember MenuMember::Separator(std::string name) { return Item(std::move(name), "-"); }

// ---- FormSpec ----------------------------------------------------------------

FormSpec::FormSpec(std::string name, std::string caption, int16_t id, Rect design)
    : Container(*this, ""), Caption(std::move(caption)), Design(design), name_(std::move(name)), id_(id) {}

// Binds the Container base to the new object, not to other. Members later added through the copy
// then go into the copy's own Members.
FormSpec::FormSpec(const FormSpec& other)
    : Container(*this, ""),
      Caption(other.Caption),
      Design(other.Design),
      FormBackColor(other.FormBackColor),
      FormFont(other.FormFont),
      PictureFile(other.PictureFile),
      Handlers(other.Handlers),
      Members(other.Members),
      name_(other.name_),
      id_(other.id_) {}

// Leaves the Container base alone, so it keeps pointing at this object; only the declared data is
// taken from other.
FormSpec& FormSpec::operator=(const FormSpec& other) {
  if (this != &other) {
    Caption = other.Caption;
    Design = other.Design;
    FormBackColor = other.FormBackColor;
    FormFont = other.FormFont;
    PictureFile = other.PictureFile;
    Handlers = other.Handlers;
    Members = other.Members;
    name_ = other.name_;
    id_ = other.id_;
  }
  return *this;
}

// The returned index is the handle every Member keeps. It stays valid while entries are only
// appended.
size_t FormSpec::Append(MemberSpec m) {
  Members.push_back(std::move(m));
  return Members.size() - 1;
}

MenuMember FormSpec::Menu(std::string name, std::string caption) {
  MemberSpec m;
  m.kind = Kind::MenuItem;
  m.Name = name;
  m.P.Caption = std::move(caption);
  return MenuMember(*this, Append(std::move(m)), std::move(name));
}

Member FormSpec::Timer(std::string name) {
  MemberSpec m;
  m.kind = Kind::Timer;
  m.Name = std::move(name);
  // A timer is declared enabled from the start; Interval and OneShot are left to the Member
  // setters.
  m.P.Enabled = true;
  return Member(*this, Append(std::move(m)));
}

// Like Timer, this member has no geometry or caption and no container.
Member FormSpec::MultimediaControl(std::string name) {
  MemberSpec m;
  m.kind = Kind::MultimediaControl;
  m.Name = std::move(name);
  return Member(*this, Append(std::move(m)));
}

FormSpec& FormSpec::BackColor(Colour c) { FormBackColor = c; return *this; }
// Unlike Member::Font, the form's font has no italic parameter; italic is always false.
FormSpec& FormSpec::Font(std::string name, double size, bool bold) {
  FormFont = FontSpec{std::move(name), size, bold, false, false};
  return *this;
}
FormSpec& FormSpec::Picture(std::string file) { PictureFile = std::move(file); return *this; }
FormSpec& FormSpec::On(Event event, Handler handler) {
  Handlers[event] = std::move(handler);
  return *this;
}

}  // namespace forms
