#include "platform/forms/Lists.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include "platform/forms/ControlSupport.h"

namespace forms {

// ---- ListControl ---------------------------------------------------------------

void ListControl::AddItem(const std::string& item, int16_t index) {
  RequireIndex(index >= -1 && index <= LineCount(), name_ + ".AddItem");
  if (index < 0) {
    InsertLine(LineCount(), item);
  } else {
    InsertLine(index, item);
    if (current_ >= index) ++current_;
  }
  ShowCurrent();
}

void ListControl::RemoveItem(int16_t index) {
  RequireIndex(index >= 0 && index < LineCount(), name_ + ".RemoveItem");
  RemoveLine(index);
  if (current_ == index) {
    current_ = -1;
  } else if (current_ > index) {
    --current_;
  }
  ShowCurrent();
}

void ListControl::Clear() {
  ClearLines();
  current_ = -1;
}

std::string ListControl::List(int16_t index) const {
  RequireIndex(index >= -1 && index < LineCount(), name_ + ".List");
  return index < 0 ? std::string() : LineText(index);
}

std::string ListControl::Text() const { return List(current_); }

void ListControl::SetListIndex(int16_t i) {
  RequireRange(i >= -1 && i < LineCount(), name_ + ".ListIndex");
  if (i == current_) return;
  current_ = i;
  ShowCurrent();
  RaiseFromCode(Event::Click);
}

void ListControl::UserChose(int index) {
  if (!TakesInput()) {
    ShowCurrent();
    return;
  }
  current_ = static_cast<int16_t>(index);
  RaiseFromUser(Event::Click);
}

// ---- ListBox -------------------------------------------------------------------

namespace {
// A list that takes the focus without a click (Tab, or a focused button hidden or
// disabled by the program) chooses no line: the view would make its first line current
// and so report a choice the user never made. Having the focus without a highlighted
// line, it is framed, as a label that takes a click is. The keys that move through the
// list (arrows, pages, Home, End, a typed letter) only move its highlight; Enter or Space
// chooses the highlighted line, as a click on it does.
class ListWidget : public QListWidget {
 public:
  using QListWidget::QListWidget;
  std::function<void(int row)> chosen;
  std::function<int()> listIndex;  // the line chosen last
  bool moving = false;             // while a key moves the highlight

 protected:
  void focusInEvent(QFocusEvent* e) override {
    if (currentRow() >= 0 || e->reason() == Qt::MouseFocusReason) {
      QListWidget::focusInEvent(e);
      return;
    }
    QSignalBlocker block(this);
    QListWidget::focusInEvent(e);
    setCurrentRow(-1);
    clearSelection();
  }
  void keyPressEvent(QKeyEvent* e) override {
    const int key = e->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      e->accept();
      if (currentRow() >= 0 && chosen) chosen(currentRow());
      return;
    }
    moving = true;
    QListWidget::keyPressEvent(e);
    moving = false;
  }
  void paintEvent(QPaintEvent* e) override {
    QListWidget::paintEvent(e);
    if (!hasFocus() || currentRow() >= 0) return;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
    painter.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
  }
  // A click on the line the keys highlighted (the view's current line already) chooses it.
  void mouseReleaseEvent(QMouseEvent* e) override {
    QListWidget::mouseReleaseEvent(e);
    const int row = indexAt(e->position().toPoint()).row();
    if (e->button() == Qt::LeftButton && row >= 0 && row == currentRow() && listIndex && listIndex() != row && chosen)
      chosen(row);
  }
};
}  // namespace

ListBox::ListBox(Form& form, const MemberSpec& spec, QWidget* parent) : ListControl(form, spec) {
  auto* l = new ListWidget(parent);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const auto& item : p_.Items) l->addItem(Q(item));
  // A click chooses the line it lands on; a key only moves the highlight there.
  QObject::connect(l, &QListWidget::currentRowChanged, l, [this, l](int row) {
    if (!l->moving) UserChose(row);
  });
  l->chosen = [this](int row) { UserChose(row); };
  l->listIndex = [this] { return static_cast<int>(current_); };
  QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this] { RaiseFromUser(Event::DblClick); });
  widget_ = l;
  ApplyCommon();
}

namespace {
QListWidget* ListOf(QWidget* w) { return static_cast<QListWidget*>(w); }
QComboBox* ComboOf(QWidget* w) { return static_cast<QComboBox*>(w); }
}  // namespace

int ListBox::LineCount() const { return ListOf(widget_)->count(); }
std::string ListBox::LineText(int index) const { return ListOf(widget_)->item(index)->text().toStdString(); }
void ListBox::InsertLine(int index, const std::string& text) {
  QSignalBlocker block(widget_.data());
  ListOf(widget_)->insertItem(index, Q(text));
}
void ListBox::RemoveLine(int index) {
  QSignalBlocker block(widget_.data());
  delete ListOf(widget_)->takeItem(index);
}
void ListBox::ClearLines() {
  QSignalBlocker block(widget_.data());
  ListOf(widget_)->clear();
}
void ListBox::ShowCurrent() {
  QSignalBlocker block(widget_.data());
  ListOf(widget_)->setCurrentRow(current_);
  if (current_ >= 0) return;
  ListOf(widget_)->clearSelection();
  // A handler that clears the choice from inside the click runs before the list has
  // finished its own handling of the press, which selects the row again: clear once
  // more when the press is over, unless a line has been chosen since.
  QPointer<QWidget> list = widget_;
  QTimer::singleShot(0, list, [list] {
    if (list && ListOf(list)->currentRow() < 0) {
      QSignalBlocker again(list.data());
      ListOf(list)->clearSelection();
    }
  });
}

// ---- ComboBox ------------------------------------------------------------------

ComboBox::ComboBox(Form& form, const MemberSpec& spec, QWidget* parent) : ListControl(form, spec) {
  auto* c = new QComboBox(parent);
  c->setEditable(p_.Style == 0 && kind_ == Kind::ComboBox);
  if (kind_ == Kind::DriveListBox && p_.Items.empty()) {
    for (const QFileInfo& d : QDir::drives()) p_.Items.push_back(d.absoluteFilePath().toStdString());
  }
  for (const auto& item : p_.Items) c->addItem(Q(item));
  c->setCurrentIndex(-1);
  if (c->isEditable()) c->setEditText(Q(p_.Text));
  QObject::connect(c, &QComboBox::activated, c, [this](int i) { UserChose(i); });
  if (c->isEditable()) {
    QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [this] { RaiseFromUser(Event::Change); });
  }
  widget_ = c;
  ApplyCommon();
}

void ComboBox::ApplyGeometry() {
  if (!widget_) return;
  const Rect& g = p_.Geometry;
  widget_->setGeometry(TwipsToPixels(g.Left), TwipsToPixels(g.Top), std::max(0, TwipsToPixels(g.Width)),
                       widget_->sizeHint().height());
}

double ComboBox::Height() const { return widget_ ? PixelsToTwips(widget_->sizeHint().height()) : 0.0; }
void ComboBox::SetHeight(double) {}

int ComboBox::LineCount() const { return ComboOf(widget_)->count(); }
std::string ComboBox::LineText(int index) const { return ComboOf(widget_)->itemText(index).toStdString(); }
void ComboBox::InsertLine(int index, const std::string& text) {
  QComboBox* c = ComboOf(widget_);
  QSignalBlocker block(c);
  const QString keep = c->currentText();
  c->insertItem(index, Q(text));
  if (c->isEditable()) c->setEditText(keep);
}
void ComboBox::RemoveLine(int index) {
  QSignalBlocker block(widget_.data());
  ComboOf(widget_)->removeItem(index);
}
void ComboBox::ClearLines() {
  QComboBox* c = ComboOf(widget_);
  QSignalBlocker block(c);
  c->clear();
  if (c->isEditable()) c->setEditText(QString());
}
void ComboBox::ShowCurrent() {
  QComboBox* c = ComboOf(widget_);
  QSignalBlocker block(c);
  const QString keep = c->currentText();
  c->setCurrentIndex(current_);
  if (c->isEditable() && current_ < 0) c->setEditText(keep);
}

std::string ComboBox::Text() const {
  QComboBox* c = ComboOf(widget_);
  if (c->isEditable()) return c->currentText().toStdString();
  return ListControl::Text();
}

void ComboBox::SetText(const std::string& text) {
  QComboBox* c = ComboOf(widget_);
  if (!c->isEditable()) NotSupported("Text");
  QSignalBlocker block(c);
  c->setEditText(Q(text));
}

}  // namespace forms
