/*
 * Puts a grid of text cells on a table widget. It keeps the program's current cell (row_, col_ and
 * their Sel copies) apart from the view's: the program moves it with SetRow and SetCol, the user
 * with clicks, Enter and the arrow keys, and ShowCurrentCell copies it into the view only for
 * scrolling cells. Cells get an item lazily through StyleCell. StyleCell gives a new item the
 * declared alignment and paints fixed rows and columns with the button face. Each change to a
 * cell's text or font, or to a column's width, reruns FitToolTip. Sizes come in twips and are
 * converted to the view's pixels.
 */
#include "platform/forms/Grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

#include "platform/forms/ControlSupport.h"

namespace forms {

namespace {
// Example: 4 gives h = 1 and v = 1, centred both ways; 7 gives h = 2 and v = 1, right and
// vertically centred. Any h above 2, or a negative h, falls to the right branch; a negative v
// falls to the bottom branch.
Qt::Alignment CellAlignment(int16_t a) {
  // Horizontal from a / 3 (left, centre, right); vertical from a % 3 (top, centre, bottom).
  const int h = a / 3, v = a % 3;
  Qt::Alignment al = h == 0 ? Qt::AlignLeft : h == 1 ? Qt::AlignHCenter : Qt::AlignRight;
  al |= v == 0 ? Qt::AlignTop : v == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
  return al;
}
}  // namespace

namespace {
// The grid's table, whose rows are walked as the lines of a list are: Enter on a cell
// acts as a click on it; Home and End (with Ctrl or without) go to the first and the
// last row, in the same column; typing the first letters of a row's first cell goes to
// that row.
class GridWidget : public QTableWidget {
 public:
  // grid_ is the Grid that built this widget. Its fixed counts bound the search and the Home and
  // End targets, and Enter is handed back to it.
  GridWidget(Grid* grid, QWidget* parent) : QTableWidget(parent), grid_(grid) {}

  // Only the first scrolling column, at index FixedCols, is searched, and only the rows below the
  // fixed ones. The search wraps round the rows once.
  void keyboardSearch(const QString& typed) override {
    const int first = grid_->FixedRows(), column = grid_->FixedCols();
    const int rows = rowCount() - first;
    if (typed.isEmpty() || rows <= 0 || column >= columnCount()) return;
    // A timer never started (the first key) or a pause longer than the application's keyboard
    // interval starts a fresh search.
    if (!typing_.isValid() || typing_.elapsed() > QApplication::keyboardInputInterval()) search_.clear();
    typing_.restart();
    search_ += typed;
    // One letter typed again and again steps through the rows that begin with it; more
    // letters narrow the search from the row reached.
    const bool sameLetter = search_.count(search_.front()) == search_.size();
    // Example with 1 fixed row and row 3 current: typing b twice gives search_ "bb", so wanted is
    // "b" and from = 3 - 1 + 1 = 3, and the scan starts at row 1 + 3 = 4. Typing "br" gives from =
    // 2, so the scan starts at row 3 itself, and a row that still matches stays current.
    const QString wanted = sameLetter ? search_.left(1) : search_;
    const int from = std::max(first, currentRow()) - first + (sameLetter ? 1 : 0);
    for (int i = 0; i < rows; ++i) {
      const int row = first + (from + i) % rows;
      const QTableWidgetItem* cell = item(row, column);
      if (cell != nullptr && cell->text().startsWith(wanted, Qt::CaseInsensitive)) {
        // Keeps the current column when it lies right of the fixed columns; otherwise it moves
        // onto the first scrolling column.
        setCurrentCell(row, std::max(currentColumn(), column));
        return;
      }
    }
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Enter is taken only while a cell is current; otherwise the base class handles the key.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentRow() >= 0) {
      e->accept();
      grid_->EnterPressed();
      return;
    }
    // The keypad flag is masked out, so keypad Home and End count as the main keys.
    const Qt::KeyboardModifiers modifiers = e->modifiers() & ~Qt::KeypadModifier;
    if ((e->key() == Qt::Key_Home || e->key() == Qt::Key_End) &&
        (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier) && rowCount() > grid_->FixedRows()) {
      e->accept();
      // Home goes to the first scrolling row, End to the last row; the check above ensures at
      // least one scrolling row exists.
      const int row = e->key() == Qt::Key_Home ? grid_->FixedRows() : rowCount() - 1;
      setCurrentCell(row, std::max(currentColumn(), grid_->FixedCols()));
      return;
    }
    QTableWidget::keyPressEvent(e);
  }

 private:
  Grid* grid_;
  // The letters typed in the current search; typing_ times the gap since the last key.
  QString search_;
  QElapsedTimer typing_;
};
}  // namespace

// SetRows and SetCols run only after widget_ is set, because they reach the table through it and
// style each new cell.
Grid::Grid(Form& form, const MemberSpec& spec, QWidget* parent) : Control(form, spec) {
  auto* t = new GridWidget(this, parent);
  t->setTabKeyNavigation(false);  // Tab leaves the grid for the next control
  t->horizontalHeader()->hide();
  t->verticalHeader()->hide();
  // A column is as wide as the program sets it, however narrow.
  t->horizontalHeader()->setMinimumSectionSize(0);
  // The user never edits a cell; the text comes only from the program.
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setWordWrap(false);
  widget_ = t;
  SetRows(p_.Rows);
  SetCols(p_.Cols);
  // On a grid that takes no input, a click puts the view's highlight back on the program's current
  // cell. Otherwise the clicked cell becomes current and selected, and Click is raised.
  QObject::connect(t, &QTableWidget::cellClicked, t, [this](int r, int c) {
    if (!TakesInput()) {
      ShowCurrentCell();
      return;
    }
    row_ = rowSel_ = r;
    col_ = colSel_ = c;
    RaiseFromUser(Event::Click);
  });
  // Raises DblClick without touching the current cell.
  QObject::connect(t, &QTableWidget::cellDoubleClicked, t, [this] { RaiseFromUser(Event::DblClick); });
  // The arrow keys move the current cell without a click.
  QObject::connect(t, &QTableWidget::currentCellChanged, t, [this](int r, int c) {
    // settingCurrent_ is set while ShowCurrentCell moves the view, so the program's own moves are
    // not copied back. Negative indices arrive when the view has no current cell.
    if (settingCurrent_ || r < 0 || c < 0) return;
    row_ = rowSel_ = r;
    col_ = colSel_ = c;
  });
  ApplyCommon();
}

// The widget calls this after checking only that a row is current. The column may then be -1,
// which is clamped to 0.
void Grid::EnterPressed() {
  if (!TakesInput()) return;
  auto* t = static_cast<QTableWidget*>(widget_.data());
  row_ = rowSel_ = t->currentRow();
  col_ = colSel_ = std::max(0, t->currentColumn());
  RaiseFromUser(Event::Click);
}

// The view's current cell follows the program's, for the rows that scroll (a cell of a
// fixed row is never highlighted).
void Grid::ShowCurrentCell() {
  auto* t = static_cast<QTableWidget*>(widget_.data());
  // Fixed cells, and cells outside the grid, leave the view's highlight where it is.
  if (row_ < p_.FixedRows || col_ < p_.FixedCols || row_ >= Rows() || col_ >= Cols()) return;
  settingCurrent_ = true;
  t->setCurrentCell(row_, col_);
  settingCurrent_ = false;
}

namespace {
// The width in pixels a cell's text needs to show whole: the text and the margins the
// view keeps on either side of it.
int CellTextWidth(const QTableWidget* t, const QTableWidgetItem* item) {
  // Example: text 60 pixels wide with a focus-frame margin of 1 needs 60 + 2 + 4 = 66 pixels.
  if (item == nullptr || item->text().isEmpty()) return 0;
  return QFontMetrics(item->font()).horizontalAdvance(item->text()) +
         2 * t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 4;
}
}  // namespace

void Grid::FitToolTip(int32_t row, int32_t col) {
  auto* t = static_cast<QTableWidget*>(widget_.data());
  QTableWidgetItem* item = t->item(row, col);
  if (item == nullptr) return;
  // The tooltip is cleared once the text fits, so it goes away when the column is widened or the
  // text is shortened.
  const bool cut = CellTextWidth(t, item) > t->columnWidth(col);
  item->setToolTip(cut ? item->text() : QString());
}

// Scans every row, fixed ones included. Missing or empty cells count as 0, so an empty column
// gives 0 twips.
double Grid::TextWidth(int32_t col) const {
  RequireIndex(col >= 0 && col < Cols(), name_ + ".TextWidth");
  const auto* t = static_cast<const QTableWidget*>(widget_.data());
  int widest = 0;
  for (int r = 0; r < t->rowCount(); ++r) widest = std::max(widest, CellTextWidth(t, t->item(r, col)));
  return PixelsToTwips(widest);
}

int32_t Grid::Rows() const { return static_cast<QTableWidget*>(widget_.data())->rowCount(); }
int32_t Grid::Cols() const { return static_cast<QTableWidget*>(widget_.data())->columnCount(); }

// Alignment is set only on a new item, so one set later by SetCellAlignment or SetColAlignment
// stays. After this call, item(row, col) always exists.
void Grid::StyleCell(int32_t row, int32_t col) {
  auto* t = static_cast<QTableWidget*>(widget_.data());
  QTableWidgetItem* item = t->item(row, col);
  if (!item) {
    item = new QTableWidgetItem();
    item->setTextAlignment(CellAlignment(p_.Alignment));
    t->setItem(row, col, item);
  }
  if (row < p_.FixedRows || col < p_.FixedCols) item->setBackground(ToQColor(kSysButtonFace));
}

// Only the added rows are styled. When the grid shrinks, row_ is pulled into range: row_ 9 with n
// = 5 becomes 4, and n = 0 gives 0.
void Grid::SetRows(int32_t n) {
  RequireRange(n >= 0, name_ + ".Rows");
  auto* t = static_cast<QTableWidget*>(widget_.data());
  const int old = t->rowCount();
  t->setRowCount(n);
  // A grid of fixed rows alone (a heading) has nothing to select.
  t->setSelectionMode(n > p_.FixedRows ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
  for (int r = old; r < n; ++r)
    for (int c = 0; c < t->columnCount(); ++c) StyleCell(r, c);
  row_ = std::min(row_, std::max(0, n - 1));
  rowSel_ = row_;
}

// Styles only the added columns in each row, and pulls col_ into range as SetRows does for row_.
void Grid::SetCols(int32_t n) {
  RequireRange(n >= 0, name_ + ".Cols");
  auto* t = static_cast<QTableWidget*>(widget_.data());
  const int old = t->columnCount();
  t->setColumnCount(n);
  for (int r = 0; r < t->rowCount(); ++r)
    for (int c = old; c < n; ++c) StyleCell(r, c);
  col_ = std::min(col_, std::max(0, n - 1));
  colSel_ = col_;
}

// The message names the cell, as in <name>.TextMatrix(3, 7).
void Grid::CheckCell(int32_t row, int32_t col) const {
  RequireIndex(row >= 0 && row < Rows() && col >= 0 && col < Cols(),
               name_ + ".TextMatrix(" + std::to_string(row) + ", " + std::to_string(col) + ")");
}

std::string Grid::TextMatrix(int32_t row, int32_t col) const {
  CheckCell(row, col);
  auto* item = static_cast<QTableWidget*>(widget_.data())->item(row, col);
  // A cell that was never styled has no item and reads as empty.
  return item ? item->text().toStdString() : std::string();
}

void Grid::SetTextMatrix(int32_t row, int32_t col, const std::string& text) {
  CheckCell(row, col);
  StyleCell(row, col);
  static_cast<QTableWidget*>(widget_.data())->item(row, col)->setText(Q(text));
  FitToolTip(row, col);
}

// An empty grid reads as empty text instead of raising. SetText has no such guard, so on an empty
// grid CheckCell raises.
std::string Grid::Text() const { return Rows() && Cols() ? TextMatrix(row_, col_) : std::string(); }
void Grid::SetText(const std::string& text) { SetTextMatrix(row_, col_, text); }

double Grid::ColWidth(int32_t col) const {
  RequireIndex(col >= 0 && col < Cols(), name_ + ".ColWidth");
  return PixelsToTwips(static_cast<QTableWidget*>(widget_.data())->columnWidth(col));
}

void Grid::SetColWidth(int32_t col, double twips) {
  RequireIndex(col >= 0 && col < Cols(), name_ + ".ColWidth");
  // Negative widths give a zero-width column. Every row's tooltip is refitted, since the room for
  // its text has changed.
  static_cast<QTableWidget*>(widget_.data())->setColumnWidth(col, std::max(0, TwipsToPixels(twips)));
  for (int32_t r = 0; r < Rows(); ++r) FitToolTip(r, col);
}

double Grid::RowHeight(int32_t row) const {
  RequireIndex(row >= 0 && row < Rows(), name_ + ".RowHeight");
  return PixelsToTwips(static_cast<QTableWidget*>(widget_.data())->rowHeight(row));
}

void Grid::SetRowHeight(int32_t row, double twips) {
  RequireIndex(row >= 0 && row < Rows(), name_ + ".RowHeight");
  static_cast<QTableWidget*>(widget_.data())->setRowHeight(row, std::max(0, TwipsToPixels(twips)));
}

// A fixed row may be made current here; the view then keeps its old highlight.
void Grid::SetRow(int32_t row) {
  RequireIndex(row >= 0 && row < Rows(), name_ + ".Row");
  row_ = rowSel_ = row;
  ShowCurrentCell();
}

void Grid::SetCol(int32_t col) {
  RequireIndex(col >= 0 && col < Cols(), name_ + ".Col");
  col_ = colSel_ = col;
  ShowCurrentCell();
}

bool Grid::CellFontBold() const {
  auto* item = Rows() && Cols() ? static_cast<QTableWidget*>(widget_.data())->item(row_, col_) : nullptr;
  return item != nullptr && item->font().bold();
}

// Only bold changes; the family and size stay. The text's width changes too, so the tooltip is
// refitted.
void Grid::SetCellFontBold(bool bold) {
  if (!Rows() || !Cols()) return;
  StyleCell(row_, col_);
  QTableWidgetItem* item = static_cast<QTableWidget*>(widget_.data())->item(row_, col_);
  QFont f = item->font();
  f.setBold(bold);
  item->setFont(f);
  FitToolTip(row_, col_);
}

Colour Grid::CellBackColor() const {
  auto* item = Rows() && Cols() ? static_cast<QTableWidget*>(widget_.data())->item(row_, col_) : nullptr;
  // A cell with no item or no brush reads as the system window colour.
  if (item == nullptr || item->background().style() == Qt::NoBrush) return kSysWindow;
  const QColor c = item->background().color();
  return RGB(c.red(), c.green(), c.blue());
}

void Grid::SetCellBackColor(Colour c) {
  if (!Rows() || !Cols()) return;
  StyleCell(row_, col_);
  static_cast<QTableWidget*>(widget_.data())->item(row_, col_)->setBackground(ToQColor(c));
}

// Example: font height 16 gives needed = 24. Two rows in a grid 60 pixels high with frame 1 get
// max(24, 58 / 2) = 29 pixels each, and the grid becomes 2 * 29 + 2 = 60 pixels. A grid with no
// rows only gets the focus and scroll-bar changes.
void Grid::FitHeading() {
  auto* t = static_cast<QTableWidget*>(widget_.data());
  // A click on a heading leaves the keyboard where it was (on the rows); Tab reaches it.
  t->setFocusPolicy(Qt::TabFocus);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int rows = t->rowCount();
  if (rows == 0) return;
  const int frame = t->frameWidth();
  const int needed = QFontMetrics(t->font()).height() + 8;
  const int each = std::max(needed, (TwipsToPixels(Height()) - 2 * frame) / rows);
  for (int r = 0; r < rows; ++r) t->setRowHeight(r, each);
  SetHeight(PixelsToTwips(each * rows + 2 * frame));
}

double Grid::RoomAcross() const {
  const auto* t = static_cast<const QTableWidget*>(widget_.data());
  // The bar's extent is taken off whenever a vertical bar is allowed, whether or not it is showing
  // now.
  int room = t->width() - 2 * t->frameWidth();
  if (t->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
    room -= t->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, t);
  return PixelsToTwips(std::max(0, room));
}

void Grid::SetScrollBars(int16_t bars) {
  auto* t = static_cast<QTableWidget*>(widget_.data());
  // Bit 1 allows the horizontal bar and bit 2 the vertical one, so 3 allows both.
  t->setHorizontalScrollBarPolicy((bars & 1) != 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  t->setVerticalScrollBarPolicy((bars & 2) != 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

int32_t Grid::TopRow() const {
  auto* t = static_cast<QTableWidget*>(widget_.data());
  // rowAt(0) is -1 on an empty grid, which reads as row 0.
  const int r = t->rowAt(0);
  return r < 0 ? 0 : r;
}

void Grid::SetTopRow(int32_t row) {
  // Row 0 is accepted on an empty grid, where the call then does nothing.
  RequireIndex(row >= 0 && row < std::max(1, Rows()), name_ + ".TopRow");
  auto* t = static_cast<QTableWidget*>(widget_.data());
  if (Rows() == 0) return;
  t->scrollTo(t->model()->index(row, 0), QAbstractItemView::PositionAtTop);
}

void Grid::SetCellAlignment(int16_t alignment) {
  if (!Rows() || !Cols()) return;
  StyleCell(row_, col_);
  static_cast<QTableWidget*>(widget_.data())->item(row_, col_)->setTextAlignment(CellAlignment(alignment));
}

// Every row of the column is styled first, so cells still without text get an item and keep the
// alignment for later text.
void Grid::SetColAlignment(int32_t col, int16_t alignment) {
  RequireIndex(col >= 0 && col < Cols(), name_ + ".ColAlignment");
  for (int r = 0; r < Rows(); ++r) {
    StyleCell(r, col);
    static_cast<QTableWidget*>(widget_.data())->item(r, col)->setTextAlignment(CellAlignment(alignment));
  }
}

// Only the texts are emptied; fonts, backgrounds and alignment stay.
void Grid::Clear() {
  auto* t = static_cast<QTableWidget*>(widget_.data());
  for (int r = 0; r < t->rowCount(); ++r)
    for (int c = 0; c < t->columnCount(); ++c)
      if (auto* item = t->item(r, c)) item->setText(QString());
}

}  // namespace forms
