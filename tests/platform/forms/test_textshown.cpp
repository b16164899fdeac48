// Texts as the controls show them, judged by the pixels Qt paints (PaintedText.h): the
// judge itself on boxes cut on purpose; a one-line box of notation whole at every height
// it can hold it; like boxes in one size and on one baseline; a text too long for a
// locked box shortened to whole notes and an ellipsis; a caption on one line kept on one
// line; a number never broken inside itself.
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QWidget>

#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "FormsTest.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/vb/Folders.h"
#include "support/PaintedText.h"

namespace {

using formstest::Settle;

// The notation font, as the program registers it at start.
void InstallNotationFont() {
  static const bool installed = [] {
    bool all = true;
    for (const char* file : {"Shusha.ttf", "Shusha-Bold.ttf"})
      all &= QFontDatabase::addApplicationFont(QString::fromStdString(vb::ShareFolderPath() + "/" + file)) >= 0;
    return all;
  }();
  ASSERT_TRUE(installed) << "the built notation font in " << vb::ShareFolderPath();
}

// Komal lower Dha, lower Ni, Sa and komal Re in the notation font: a mark under a mark.
constexpr const char* kLowerKomal = "Qa\\,   ina,   saa   ro\\";

// The rows of a widget's picture that hold ink darker than its background, first and
// last; {-1, -1} for none.
std::pair<int, int> InkRows(QWidget* w) {
  const QImage image = w->grab().toImage();
  const QRgb back = image.pixel(image.width() / 2, image.height() - 2);
  int first = -1, last = -1;
  for (int y = 1; y < image.height() - 1; ++y)
    for (int x = 1; x < image.width() - 1; ++x)
      if (qGray(image.pixel(x, y)) + 60 < qGray(back)) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return {first, last};
}

class TextShownTest : public testsupport::ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    InstallNotationFont();
  }
  void TearDown() override {
    form.reset();
    Settle();
    ScratchTest::TearDown();
  }
  // A form of the members `declare` adds, shown.
  template <class F>
  forms::Form& Show(F declare) {
    forms::FormSpec f("TextShown", "Text shown", 98, {0, 0, 12000, 9000});
    declare(f);
    form = std::make_unique<forms::Form>(f);
    form->Show();
    Settle();
    return *form;
  }
  std::unique_ptr<forms::Form> form;
};

// The judge: a box too low for its notation is reported cut at the bottom, and too
// narrow at its end; a label that breaks a number is reported; roomy ones are not.
TEST_F(TextShownTest, ThePixelJudgeSeesALowerDotCutAndANumberBroken) {
  QWidget window;
  QLineEdit low(&window), roomy(&window);
  QFont font("Shusha");
  font.setBold(true);
  font.setPointSize(16);
  for (QLineEdit* box : {&low, &roomy}) {
    box->setFont(font);
    box->setText(kLowerKomal);
    box->setCursorPosition(0);
  }
  const int high = QFontMetrics(font).height();
  low.setGeometry(0, 0, 600, high - 6);
  roomy.setGeometry(0, 100, 600, high + 12);
  QLabel broken("0.0625", &window), whole("0.0625", &window);
  broken.setWordWrap(true);
  broken.setGeometry(0, 200, QFontMetrics(broken.font()).horizontalAdvance("0.06"), 80);
  whole.setGeometry(0, 300, 200, 40);
  window.resize(800, 600);
  window.show();
  Settle();
  EXPECT_NE(testsupport::PaintedCut(&low).find("cut at the bottom"), std::string::npos)
      << testsupport::PaintedCut(&low);
  EXPECT_EQ(testsupport::PaintedCut(&roomy), "");
  EXPECT_NE(testsupport::PaintedCut(&broken).find("inside a word"), std::string::npos)
      << testsupport::PaintedCut(&broken);
  EXPECT_EQ(testsupport::PaintedCut(&whole), "");
  roomy.resize(QFontMetrics(font).horizontalAdvance("Qa\\,   ina,"), roomy.height());
  Settle();
  EXPECT_NE(testsupport::PaintedCut(&roomy).find("columns of ink cut"), std::string::npos)
      << testsupport::PaintedCut(&roomy);
}

// A locked one-line box of notation, from as low as its line can be drawn whole upwards:
// at every height the dot under the komal line shows whole, in the declared size where it
// fits and smaller where it must.
TEST_F(TextShownTest, ALowerKomalNoteShowsWholeInAOneLineBoxOfEveryHeight) {
  forms::Form& f = Show([](forms::FormSpec& s) {
    s.TextBox("cPakad", {240, 240, 9000, 400}).Locked().Font("Shusha", 16, true);
  });
  forms::Control& box = f.Ctl("cPakad");
  box.SetText(kLowerKomal);
  std::string faults;
  for (double twips = 330; twips <= 720; twips += 15) {
    box.SetHeight(twips);
    Settle();
    if (const std::string cut = testsupport::PaintedCut(box.Widget()); !cut.empty())
      faults += std::to_string(static_cast<int>(twips)) + " twips: " + cut + "\n";
  }
  EXPECT_EQ(faults, "");
}

// The elements of an array show their texts in one size and on one baseline: the one
// whose text needs a smaller size takes its neighbours with it, and each "S" is drawn
// from the same row to the same row.
TEST_F(TextShownTest, TheElementsOfAnArrayShareOneSizeAndOneBaseline) {
  forms::Form& f = Show([](forms::FormSpec& s) {
    for (int16_t k = 0; k < 3; ++k)
      s.Label("cCell", "", {240 + 1500.0 * k, 240, 1400, 420}).Index(k).Alignment(2).BorderStyle(1).Font(
          "Shusha", 16, true);
  });
  f.Ctl("cCell", 0).SetCaption("saa");
  f.Ctl("cCell", 1).SetCaption("saasaasaasaasaasaa");
  f.Ctl("cCell", 2).SetCaption("saa");
  Settle();
  const std::pair<int, int> first = InkRows(f.Ctl("cCell", 0).Widget());
  ASSERT_GE(first.first, 0);
  for (int16_t k = 0; k < 3; ++k) {
    EXPECT_EQ(testsupport::PaintedCut(f.Ctl("cCell", k).Widget()), "") << k;
    EXPECT_EQ(InkRows(f.Ctl("cCell", k).Widget()), first) << "cell " << k << " stands on another line";
  }
  // The long text given room again: every cell back at the size it was declared in.
  f.Ctl("cCell", 1).SetCaption("saa");
  Settle();
  const std::pair<int, int> alone = InkRows(f.Ctl("cCell", 0).Widget());
  EXPECT_GT(alone.second - alone.first, first.second - first.first) << "the long text made the group smaller";
}

// A locked one-line box whose text does not fit even at the least size shows the notes
// from the start that fit, whole, and an ellipsis; the whole text is its tooltip and what
// the program reads. With room again, it shows all of it and its own tooltip.
TEST_F(TextShownTest, ATextTooLongForALockedBoxEndsInAnEllipsisAfterWholeNotes) {
  forms::Form& f = Show([](forms::FormSpec& s) {
    // Boxed in: a caption fills the row to its left, the form's edge is at its right.
    s.Label("cBefore", "Selected Pattern", {0, 240, 9600, 420});
    s.TextBox("cPattern", {9600, 240, 2400, 420}).Locked().Font("Shusha", 16, true).ToolTip("The pattern");
  });
  forms::Control& box = f.Ctl("cPattern");
  const std::string phrase = "ina,   ro   ga   ma\\   Qa   ina   saaM   saaM   ina   Qa   p   ma\\   ga   ro   saa";
  box.SetText(phrase);
  Settle();
  auto* line = static_cast<QLineEdit*>(box.Widget());
  const QString shown = line->displayText();
  ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  const QString notes = shown.chopped(1).trimmed();
  EXPECT_TRUE(QString::fromStdString(phrase).startsWith(notes + " ")) << "whole notes: " << notes.toStdString();
  EXPECT_EQ(testsupport::PaintedCut(line), "");
  EXPECT_NE(line->toolTip().toStdString().find("ina,   ro   ga"), std::string::npos) << line->toolTip().toStdString();
  EXPECT_EQ(box.Text(), phrase);
  f.Ctl("cBefore").SetVisible(false);
  box.Move(240, 240, 11500, 420);
  Settle();
  EXPECT_EQ(line->displayText().toStdString(), phrase);
  EXPECT_EQ(line->toolTip().toStdString(), "The pattern");
  EXPECT_EQ(testsupport::PaintedCut(line), "");
}

// An editable one-line box shows the whole text while the learner is in it, to read and
// edit it, and its start and an ellipsis again once the keyboard has left it.
TEST_F(TextShownTest, AnEditableBoxShowsItsWholeTextWhileTheLearnerIsInIt) {
  forms::Form& f = Show([](forms::FormSpec& s) {
    s.Button("cPlay", "Play", {240, 1200, 1200, 400});
    s.Label("cBefore", "Phrase Notation", {0, 240, 9600, 420});
    s.TextBox("cCurrentItem", {9600, 240, 2400, 420}).Font("Shusha", 16, true);
  });
  f.Ctl("cPlay").SetFocus();
  forms::Control& box = f.Ctl("cCurrentItem");
  const std::string phrase = "saa   ro\\   ga   ma   ro\\   ga   ma   p   ga   ma   p   Qa   ma   p   Qa   ina\\";
  box.SetText(phrase);
  Settle();
  auto* line = static_cast<QLineEdit*>(box.Widget());
  EXPECT_TRUE(line->displayText().endsWith(QChar(0x2026))) << line->displayText().toStdString();
  EXPECT_EQ(testsupport::PaintedCut(line), "");
  box.SetFocus();
  Settle();
  ASSERT_TRUE(line->hasFocus());
  EXPECT_EQ(line->displayText().toStdString(), phrase) << "the whole text to edit";
  f.Ctl("cPlay").SetFocus();
  Settle();
  EXPECT_TRUE(line->displayText().endsWith(QChar(0x2026))) << line->displayText().toStdString();
  EXPECT_EQ(box.Text(), phrase);
}

// The learner in such a box stays in it while another window is active: the box keeps
// its whole text, the cursor where it was and what Ctrl+Z undoes.
TEST_F(TextShownTest, AnEditableBoxKeepsItsTextAndCursorWhileAnotherWindowIsActive) {
  forms::Form& f = Show([](forms::FormSpec& s) {
    s.Label("cBefore", "Phrase Notation", {0, 240, 9600, 420});
    s.TextBox("cCurrentItem", {9600, 240, 2400, 420}).Font("Shusha", 16, true);
  });
  forms::Control& box = f.Ctl("cCurrentItem");
  const std::string phrase = "saa   ro\\   ga   ma   ro\\   ga   ma   p   ga   ma   p   Qa   ma   p   Qa   ina\\";
  box.SetText(phrase);
  box.SetFocus();
  Settle();
  auto* line = static_cast<QLineEdit*>(box.Widget());
  ASSERT_TRUE(line->hasFocus());
  line->setCursorPosition(10);
  line->insert("p   ");
  ASSERT_TRUE(line->isUndoAvailable());
  const QString edited = line->text();
  QWidget other;
  other.resize(200, 100);
  other.show();
  other.activateWindow();
  Settle();
  ASSERT_FALSE(line->hasFocus()) << "another window took the keyboard";
  EXPECT_EQ(line->displayText().toStdString(), edited.toStdString());
  f.Window()->activateWindow();
  Settle();
  ASSERT_TRUE(line->hasFocus());
  EXPECT_EQ(line->displayText().toStdString(), edited.toStdString());
  EXPECT_EQ(line->cursorPosition(), 14);
  EXPECT_TRUE(line->isUndoAvailable());
  EXPECT_EQ(box.Text(), edited.toStdString());
}

// A caption placed on one line stays on one line, in a smaller size where it must; a
// caption with room for two lines breaks between words, never inside a number (one too
// wide for the label goes on one line, shortened there).
TEST_F(TextShownTest, ACaptionOnOneLineStaysOnOneLineAndNoNumberIsBroken) {
  forms::Form& f = Show([](forms::FormSpec& s) {
    s.Label("cHeading", "30 Ragas available in Group 1", {240, 240, 2600, 300});
    s.Label("cTwoLines", "Time 0.0625 beats", {240, 1200, 900, 700}).Alignment(2);
    s.Label("cNumber", "0.0625", {1500, 1200, 400, 700}).Alignment(2);  // narrower than the number
  });
  QWidget* heading = f.Ctl("cHeading").Widget();
  const std::pair<int, int> rows = InkRows(heading);
  EXPECT_LT(rows.second - rows.first, 1.5 * QFontMetrics(heading->font()).height()) << "on one line";
  EXPECT_EQ(testsupport::PaintedCut(heading), "");
  EXPECT_EQ(testsupport::PaintedCut(f.Ctl("cTwoLines").Widget()), "");
  EXPECT_EQ(testsupport::PaintedCut(f.Ctl("cNumber").Widget()), "");
}

}  // namespace
