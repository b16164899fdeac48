// A grid of text cells.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/Control.h"

namespace forms {

// A grid of text cells with fixed (header) rows and columns.
class Grid : public Control {
 public:
  Grid(Form& form, const MemberSpec& spec, QWidget* parent);
  int32_t Rows() const;
  int32_t Cols() const;
  void SetRows(int32_t n);
  void SetCols(int32_t n);
  int32_t FixedRows() const { return p_.FixedRows; }
  int32_t FixedCols() const { return p_.FixedCols; }
  // Cell texts; a row or column outside the grid raises 381.
  std::string TextMatrix(int32_t row, int32_t col) const;
  void SetTextMatrix(int32_t row, int32_t col, const std::string& text);
  // The current cell's text.
  std::string Text() const override;
  void SetText(const std::string& text) override;
  double ColWidth(int32_t col) const;
  void SetColWidth(int32_t col, double twips);
  // The width the column needs to show its longest text whole, in twips.
  double TextWidth(int32_t col) const;
  double RowHeight(int32_t row) const;
  void SetRowHeight(int32_t row, double twips);
  int32_t Row() const { return row_; }
  int32_t Col() const { return col_; }
  int32_t RowSel() const { return rowSel_; }
  int32_t ColSel() const { return colSel_; }
  // The current cell. Set by the program, or by the user's click or arrow keys; the
  // current cell of a scrolling row is also the one the view highlights.
  void SetRow(int32_t row);
  void SetCol(int32_t col);
  // 4 centres the current cell's text (left-top 0, centre-centre 4, right-centre 7).
  void SetCellAlignment(int16_t alignment);
  void SetColAlignment(int32_t col, int16_t alignment);
  // The current cell's font weight and background (the background of fixed cells is
  // the button face until set).
  bool CellFontBold() const;
  void SetCellFontBold(bool bold);
  Colour CellBackColor() const;
  void SetCellBackColor(Colour c);
  // A heading (a grid of fixed rows alone): each row takes at least the height its
  // text needs, the grid the height of its rows, and it never scrolls.
  void FitHeading();
  // Which scroll bars the grid may show: 0 none, 1 horizontal, 2 vertical, 3 both (each
  // only when needed).
  void SetScrollBars(int16_t bars);
  // The width the columns have without scrolling sideways (inside the frame, beside the
  // vertical scroll bar the grid may show), in twips.
  double RoomAcross() const;
  // The first row shown at the top of the grid; setting it scrolls.
  int32_t TopRow() const;
  void SetTopRow(int32_t row);
  // Empties every cell; the size stays.
  void Clear();

  // Used by the widget: Enter on the current cell acts as a click on it.
  void EnterPressed();

 private:
  void CheckCell(int32_t row, int32_t col) const;
  void StyleCell(int32_t row, int32_t col);
  // A text too long for its column shows whole on hover.
  void FitToolTip(int32_t row, int32_t col);
  void ShowCurrentCell();
  int32_t row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0;
  bool settingCurrent_ = false;
};

}  // namespace forms
