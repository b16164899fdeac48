// Geometry in twips, frames holding their members, lines by their end points, and
// colour references.
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "FormsTest.h"

namespace {

using formstest::FormsTest;

// cLearn sits 120 by 300 twips inside Frame1. Moving the frame by 1440 twips, one inch, shifts
// cLearn by TwipsToPixels(1440) pixels while its Left stays 120. Disabling the frame disables the
// child through its Qt parent.
TEST_F(FormsTest, AMemberOfAFrameIsPlacedRelativeToTheFrame) {
  auto& frame = form->Ctl("Frame1");
  auto& learn = form->Ctl("cLearn");
  EXPECT_EQ(learn.ContainerName(), "Frame1");
  EXPECT_EQ(learn.Widget()->parentWidget(), frame.Widget());
  const QPoint before = learn.Widget()->mapTo(form->Surface(), QPoint(0, 0));
  EXPECT_EQ(before, frame.Widget()->pos() + QPoint(forms::TwipsToPixels(120), forms::TwipsToPixels(300)));
  frame.SetLeft(frame.Left() + 1440);  // the frame moves, its members with it
  const QPoint after = learn.Widget()->mapTo(form->Surface(), QPoint(0, 0));
  EXPECT_EQ(after.x() - before.x(), forms::TwipsToPixels(1440));
  EXPECT_EQ(learn.Left(), 120);  // still relative to the frame
  frame.SetEnabled(false);
  EXPECT_FALSE(learn.Widget()->isEnabled());
}

// The row of the frame's top line as painted: the first row from the top whose middle
// pixel is darker than the inside of the frame.
int PaintedTopLine(QWidget* frame) {
  const QImage image = frame->grab().toImage();
  const int x = image.width() * 3 / 4;  // clear of the caption
  const int inside = qGray(image.pixel(x, image.height() / 2));
  for (int y = 0; y < image.height() / 2; ++y)
    if (qGray(image.pixel(x, y)) < inside - 20) return y;
  return -1;
}

// The frame's top line runs through the middle of its caption, so the options placed
// below the caption lie inside the frame, not on its line; a frame without a caption
// has its line at its top.
TEST_F(FormsTest, AFramesTopLineRunsThroughItsCaption) {
  form->Show();
  auto& frame = form->Get<forms::Frame>("Frame1");
  const int line = PaintedTopLine(frame.Widget());
  EXPECT_NEAR(line, frame.TopLine(), 1);
  // The line lies at half the font height, so a font 16 pixels high puts it at row 8.
  EXPECT_EQ(frame.TopLine(), frame.Widget()->fontMetrics().height() / 2);
  EXPECT_GT(form->Ctl("cLearn").Widget()->geometry().top(), line + 1) << "the first option is below the line";
  frame.SetCaption("");
  EXPECT_EQ(frame.TopLine(), 0);
  EXPECT_NEAR(PaintedTopLine(frame.Widget()), 0, 1);
}

TEST_F(FormsTest, ALineIsPaintedBetweenItsEndPoints) {
  auto& line = form->Get<forms::Line>("Line4");
  // Going from (1440, 2880) to (4320, 720) makes the line run up and to the right, so its painted
  // start is lower than its end.
  line.SetX1(1440);
  line.SetY1(2880);
  line.SetX2(4320);
  line.SetY2(720);
  EXPECT_EQ(line.X1(), 1440);
  EXPECT_EQ(line.Y2(), 720);
  const int px = forms::TwipsToPixels(1440);
  // With px pixels per inch, the point (1440, 2880) twips becomes (px, 2px) and (4320, 720)
  // becomes (3px, px/2).
  EXPECT_EQ(line.PaintedStart(), QPoint(px, 2 * px));
  EXPECT_EQ(line.PaintedEnd(), QPoint(3 * px, px / 2));
  EXPECT_TRUE(line.Widget()->geometry().contains(line.PaintedStart()));
  EXPECT_TRUE(line.Widget()->geometry().contains(line.PaintedEnd()));
}

TEST_F(FormsTest, PropertiesReadBackWhatWasSet) {
  auto& b = form->Ctl("cPlay");
  // Fractional twips read back exactly, while the widget's geometry uses each value rounded
  // through TwipsToPixels.
  b.Move(1000.5, 2000.25, 1234, 567);
  EXPECT_EQ(b.Left(), 1000.5);
  EXPECT_EQ(b.Top(), 2000.25);
  EXPECT_EQ(b.Width(), 1234);
  EXPECT_EQ(b.Height(), 567);
  EXPECT_EQ(b.Widget()->geometry(), QRect(forms::TwipsToPixels(1000.5), forms::TwipsToPixels(2000.25),
                                          forms::TwipsToPixels(1234), forms::TwipsToPixels(567)));
  // The caption keeps its & mark when read back.
  b.SetCaption("Stop &Looping");
  EXPECT_EQ(b.Caption(), "Stop &Looping");
  b.SetVisible(false);
  EXPECT_FALSE(b.Visible());
  b.SetFontName("Times New Roman");
  b.SetFontSize(12);
  b.SetFontBold(true);
  EXPECT_EQ(b.FontName(), "Times New Roman");
  EXPECT_EQ(b.FontSize(), 12);
  EXPECT_TRUE(b.FontBold());
  EXPECT_TRUE(b.Widget()->font().bold());
}

TEST_F(FormsTest, AMultiLineTextBoxShowsTheProgramsLineBreaks) {
  auto& prompts = form->Ctl("cPrompts");
  // The text holds char(10) then char(13). Text() returns it unchanged, and the widget shows the
  // pair as one line break.
  const std::string text = std::string("Description") + char(10) + char(13) + "------------";
  prompts.SetText(text);
  EXPECT_EQ(prompts.Text(), text);  // read back as set
  EXPECT_EQ(static_cast<QPlainTextEdit*>(prompts.Widget())->toPlainText(), "Description\n------------");
  EXPECT_TRUE(static_cast<QPlainTextEdit*>(prompts.Widget())->isReadOnly());
}

TEST_F(FormsTest, LabelsShowMnemonicsWithoutTheMarkAndKeepNoteNamesAsText) {
  auto& label = form->Ctl("Label1");
  // The shown text drops a single & and turns && into one &, while "<" stays literal because the
  // label uses plain text, not rich text.
  label.SetCaption("S< R< &Next && more");
  EXPECT_EQ(label.Caption(), "S< R< &Next && more");
  EXPECT_EQ(static_cast<QLabel*>(label.Widget())->text(), "S< R< Next & more");
  EXPECT_EQ(static_cast<QLabel*>(label.Widget())->textFormat(), Qt::PlainText);
}

TEST_F(FormsTest, AComboBoxKeepsItsOwnHeight) {
  auto& combo = form->Ctl("cScaleList");
  const double h = combo.Height();
  // The combo ignores the new height; both the control and the widget keep the height of the
  // widget's size hint.
  combo.SetHeight(h * 5);
  EXPECT_EQ(combo.Height(), h);
  EXPECT_EQ(combo.Widget()->height(), combo.Widget()->sizeHint().height());
}

TEST_F(FormsTest, TwipsAreOneInchPer1440) {
  // 1440 twips make one inch and 720 make half an inch, so the first doubled must equal the
  // second, and 2880 must survive a round trip exactly.
  EXPECT_EQ(forms::TwipsToPixels(1440), forms::TwipsToPixels(720) * 2);
  EXPECT_DOUBLE_EQ(forms::PixelsToTwips(forms::TwipsToPixels(2880)), 2880);
}

TEST(Colour, ReferencesHoldRedInTheLowByte) {
  struct Case {
    forms::Colour ref;
    int r, g, b;
  } cases[] = {{0xC0E0FF, 0xFF, 0xE0, 0xC0}, {0x808080, 0x80, 0x80, 0x80}, {255, 255, 0, 0}, {0xFFFFFF, 255, 255, 255},
               {0x8080FF, 0xFF, 0x80, 0x80}};
  for (const auto& c : cases) {
    const QColor q = forms::ToQColor(c.ref);
    EXPECT_EQ(q, QColor(c.r, c.g, c.b)) << std::hex << c.ref;
    EXPECT_EQ(forms::FromQColor(q), c.ref);
  }
  EXPECT_EQ(forms::RGB(0xFF, 0xE0, 0xC0), 0xC0E0FFu);
}

TEST_F(FormsTest, SystemColoursFollowThePalette) {
  EXPECT_TRUE(forms::IsSystemColour(forms::kSysWindowText));
  EXPECT_EQ(forms::ToQColor(forms::kSysWindowText), QGuiApplication::palette().color(QPalette::Text));
  EXPECT_EQ(forms::ToQColor(forms::kSysButtonFace), QGuiApplication::palette().color(QPalette::Button));
  // An unset fore colour reads back as the system button-text value. A plain reference such as 255
  // for the background reaches the widget's palette as QColor(255, 0, 0).
  auto& label = form->Ctl("cL", 0);
  EXPECT_EQ(label.ForeColor(), forms::kSysButtonText);  // not set yet: the default
  label.SetForeColor(forms::kSysWindowText);
  label.SetBackColor(255);
  EXPECT_EQ(label.BackColor(), 255u);
  EXPECT_EQ(label.Widget()->palette().color(label.Widget()->backgroundRole()), QColor(255, 0, 0));
}

TEST_F(FormsTest, AGridHoldsCellsAndColumnWidths) {
  auto& g = form->Get<forms::Grid>("cRagaListT");
  const char* headers[] = {"Raga", "Thata", "Vadi", "Samvadi", "Jati", "Time"};
  for (int c = 0; c < 6; ++c) g.SetTextMatrix(0, c, headers[c]);
  g.SetColWidth(0, 2880);
  EXPECT_EQ(g.TextMatrix(0, 4), "Jati");
  // The tolerance allows for the width being stored as whole pixels and read back in twips.
  EXPECT_NEAR(g.ColWidth(0), 2880, 15);
  g.SetRows(70);
  g.SetTextMatrix(69, 0, "Yaman");
  g.SetRow(69);
  EXPECT_EQ(g.Text(), "Yaman");
  // Clear empties the cells but keeps all 70 rows.
  g.Clear();
  EXPECT_EQ(g.TextMatrix(69, 0), "");
  EXPECT_EQ(g.Rows(), 70);
}

}  // namespace
