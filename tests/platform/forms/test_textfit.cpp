// The measure of a text's ink against what is painted: the ink the forms layer
// computes holds every pixel QPainter draws for the text, marks of the notation font
// included, and no more than a pixel or two beside them; and the fitting rule that the
// controls use keeps the ink inside the room, shrinking the font no further than it must.
#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "platform/forms/TextFit.h"
#include "platform/vb/Folders.h"
#include "shell/Font.h"
#include "shell/ShellState.h"

namespace {

using forms::DrawnInk;
using forms::FitText;
using forms::kLeastPointSize;
using forms::TextFitsIn;
using forms::TextPlacement;

// The notation font, as the program registers it at start.
void InstallNotationFont() {
  static const bool installed = [] {
    shell::ShareFolder = vb::ShareFolderPath();
    return shell::fInstallSusha() == 1;
  }();
  ASSERT_TRUE(installed) << "the built notation font in " << vb::ShareFolderPath();
}

QFont FontOf(const char* family, double points, bool bold) {
  QFont f(QString::fromUtf8(family));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// The bounding box of what drawText paints in `room` of a large white image, not clipped
// to the room.
QRect PaintedInk(const QFont& font, const QRect& room, int flags, const QString& text) {
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(room, flags | Qt::TextDontClip, text);
  }
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 200) box |= QRect(x, y, 1, 1);
  return box;
}

struct InkCase {
  const char* family;
  double points;
  bool bold;
  const char* text;
  int flags;
};

TEST(TextInkTest, TheMeasuredInkHoldsEveryPaintedPixelOfTheTextAndItsMarks) {
  InstallNotationFont();
  const QRect room(150, 120, 100, 24);
  // Lower octave (","), upper octave ("M"), komal ("\"), and the i sign before its letter.
  const InkCase cases[] = {
      {"Shusha", 16, true, "ina,", Qt::AlignLeft | Qt::AlignTop},
      {"Shusha", 16, true, "saaM", Qt::AlignHCenter | Qt::AlignTop},
      {"Shusha", 16, false, "Qa\\, ro\\M", Qt::AlignLeft | Qt::AlignVCenter},
      {"Shusha", 12, true, "ina\\, ma\\", Qt::AlignRight | Qt::AlignTop},
      {"Times New Roman", 12, true, "N<D<", Qt::AlignHCenter | Qt::AlignVCenter},
      {"Noto Sans", 11, false, "Group 1 (30 ragas)", Qt::AlignLeft | Qt::AlignTop},
  };
  for (const InkCase& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " " + c.text);
    const QFont font = FontOf(c.family, c.points, c.bold);
    const QString text = QString::fromUtf8(c.text);
    const QRect measured = DrawnInk(font, room, c.flags, text);
    const QRect painted = PaintedInk(font, room, c.flags, text);
    ASSERT_FALSE(painted.isEmpty());
    EXPECT_TRUE(measured.adjusted(-1, -1, 1, 1).contains(painted))
        << "painted (" << painted.x() << ", " << painted.y() << ", " << painted.width() << " x " << painted.height()
        << ") measured (" << measured.x() << ", " << measured.y() << ", " << measured.width() << " x "
        << measured.height() << ")";
    EXPECT_TRUE(painted.adjusted(-2, -2, 2, 2).contains(measured))
        << "the measure is tight: painted (" << painted.x() << ", " << painted.y() << ", " << painted.width() << " x "
        << painted.height() << ") measured (" << measured.x() << ", " << measured.y() << ", " << measured.width()
        << " x " << measured.height() << ")";
  }
}

TEST(TextInkTest, WrappedLinesAreMeasuredFromTheirFirstToTheirLastLine) {
  const QFont font = FontOf("Noto Sans", 11, false);
  const QRect room(50, 40, 90, 200);
  const QString text = QStringLiteral("Ragas of the evening and of the night");
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  const QRect measured = DrawnInk(font, room, flags, text);
  const QRect painted = PaintedInk(font, room, flags, text);
  EXPECT_GT(painted.height(), 2 * QFontMetrics(font).height()) << "the text wraps";
  EXPECT_TRUE(measured.adjusted(-1, -1, 1, 1).contains(painted));
  EXPECT_LE(measured.height(), painted.height() + 4);
}

// The fitting rule: the declared size where the text fits; a move of the ink into the
// room before a smaller size, for a control that draws its text itself; a smaller size
// no further than needed; the least size, and no fit, where nothing fits.
TEST(TextFitTest, TheDeclaredSizeIsKeptWhereItFitsAndShrunkOnlyAsFarAsNeeded) {
  InstallNotationFont();
  const QFont declared = FontOf("Shusha", 16, true);
  const QString note = QStringLiteral("ina,");
  const QFontMetrics m(declared);
  const QRect ink = DrawnInk(declared, QRect(0, 0, 200, 200), Qt::AlignTop, note);
  const int flags = Qt::AlignHCenter | Qt::AlignTop;

  // Room for the line box: the declared font, not moved.
  const QRect tall(0, 0, 100, m.height() + 4);
  TextPlacement p = FitText(declared, tall, tall, flags, note, true);
  EXPECT_TRUE(p.fits);
  EXPECT_EQ(p.font.pointSizeF(), 16);
  EXPECT_EQ(p.shift, 0);

  // Room for the ink but not for the line box: moved, at the declared size, where the
  // control may move it; a smaller size where it may not.
  const QRect inkHigh(0, 0, 100, ink.height() + 2);
  ASSERT_LT(inkHigh.height(), m.height());
  p = FitText(declared, inkHigh, inkHigh, flags, note, true);
  EXPECT_TRUE(p.fits);
  EXPECT_EQ(p.font.pointSizeF(), 16);
  EXPECT_TRUE(inkHigh.contains(DrawnInk(p.font, inkHigh, flags, note).translated(0, p.shift)));
  p = FitText(declared, inkHigh, inkHigh, flags, note, false);
  EXPECT_LT(p.font.pointSizeF(), 16);
  if (p.fits) {
    EXPECT_TRUE(inkHigh.contains(DrawnInk(p.font, inkHigh, flags, note)));
  }

  // Too narrow for the declared advance: the largest half point size that fits.
  const QString two = QStringLiteral("inaQa,");
  const QRect narrow(0, 0, QFontMetrics(FontOf("Shusha", 12, true)).horizontalAdvance(two) + 2, 60);
  p = FitText(declared, narrow, narrow, flags, two, true);
  EXPECT_TRUE(p.fits);
  EXPECT_GE(p.font.pointSizeF(), 12);
  EXPECT_LT(p.font.pointSizeF(), 16);
  QFont larger = p.font;
  larger.setPointSizeF(p.font.pointSizeF() + 0.5);
  EXPECT_FALSE(TextFitsIn(larger, narrow, narrow, flags, two));

  // Nothing fits: the least size, reported.
  const QRect tiny(0, 0, 8, 8);
  p = FitText(declared, tiny, tiny, flags, two, true);
  EXPECT_FALSE(p.fits);
  EXPECT_EQ(p.font.pointSizeF(), kLeastPointSize);
  // A font declared below the least size keeps its size.
  p = FitText(FontOf("Noto Sans", 7, false), tiny, tiny, flags, two, false);
  EXPECT_EQ(p.font.pointSizeF(), 7);
}

}  // namespace
