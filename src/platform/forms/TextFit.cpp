#include "platform/forms/TextFit.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace forms {

namespace {

// A line of a text as it is broken, and whether it ends inside a word or a number (no
// blank, hyphen or line break where it ends).
struct BrokenLine {
  QString text;
  bool insideAWord = false;
};

// The lines QPainter::drawText breaks the text into, as it does: a line break starts a
// line, and a wrapped text breaks at the room's width.
std::vector<BrokenLine> LinesOf(const QFont& font, const QRect& room, int flags, const QString& text) {
  std::vector<BrokenLine> lines;
  if (!(flags & Qt::TextWordWrap)) {
    for (const QString& line : text.split('\n')) lines.push_back({line, false});
    return lines;
  }
  QString laid = text;
  laid.replace('\n', QChar::LineSeparator);
  QTextLayout layout(laid, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(room.width());
    const int end = line.textStart() + line.textLength();
    const bool inside = end > line.textStart() && end < laid.size() && !laid[end - 1].isSpace() &&
                        laid[end - 1] != '-' && laid[end - 1] != QChar(0x2013) && !laid[end].isSpace();
    // The blanks where a line breaks are not drawn.
    QString shown = laid.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator);
    while (!shown.isEmpty() && shown.back().isSpace()) shown.chop(1);
    lines.push_back({shown, inside});
  }
  layout.endLayout();
  return lines;
}

bool Blank(const QString& text) { return text.trimmed().isEmpty(); }

// a / b rounded down, for offsets that may be negative.
int FloorHalf(int a) { return static_cast<int>(std::floor(a / 2.0)); }

// The left end of a line of `advance` pixels aligned in the room.
int AlignedLeft(const QRect& room, int flags, int advance) {
  if (flags & Qt::AlignRight) return room.left() + room.width() - advance;
  if (flags & Qt::AlignHCenter) return room.left() + FloorHalf(room.width() - advance);
  return room.left();
}

// A pixel counts as ink from this coverage on (of 255): a faint antialiased edge of a
// dot still shows it, so a cut there is seen. So does a row or column of faint pixels
// that together cover a quarter of one.
constexpr int kInkCoverage = 13;
constexpr int kFaintSum = 64;

}  // namespace

std::vector<LaidLine> LaidLines(const QFont& font, const QRect& room, int flags, const QString& text, Drawn how) {
  std::vector<LaidLine> laid;
  if (text.isEmpty()) return laid;
  const QFontMetrics m(font);
  if (how == Drawn::LineEdit) {
    // QLineEdit centres a line as high as the text's bounding box (at least the font's
    // height) in its contents, rounding half a pixel down, and draws it 2 px in.
    const int high = std::max(m.boundingRect(text).height(), m.height());
    const int top = room.y() + (room.height() - high + 1) / 2;
    laid.push_back({text, QPoint(room.x() + 2, top + m.ascent())});
    return laid;
  }
  const std::vector<BrokenLine> lines = LinesOf(font, room, flags, text);
  const auto count = static_cast<int>(lines.size());
  if (how == Drawn::Lines) {
    // The control draws each line itself: lines a line spacing apart, the block aligned in
    // the room, every baseline on a whole pixel.
    const int block = m.height() + (count - 1) * m.lineSpacing();
    const int top = (flags & Qt::AlignBottom)    ? room.top() + room.height() - block
                    : (flags & Qt::AlignVCenter) ? room.top() + FloorHalf(room.height() - block)
                                                 : room.top();
    for (int i = 0; i < count; ++i) {
      const int advance = m.horizontalAdvance(lines[i].text);
      laid.push_back(
          {lines[i].text, QPoint(AlignedLeft(room, flags, advance), top + m.ascent() + i * m.lineSpacing())});
    }
    return laid;
  }
  // The lines' boxes together, placed in the room as drawText places them.
  const QRect box = m.boundingRect(room, flags, text);
  const double step = count > 1 ? static_cast<double>(box.height() - m.height()) / (count - 1) : 0.0;
  for (int i = 0; i < count; ++i) {
    const int advance = m.horizontalAdvance(lines[i].text);
    laid.push_back({lines[i].text, QPoint(AlignedLeft(room, flags, advance),
                                          box.top() + m.ascent() + static_cast<int>(std::lround(i * step)))});
  }
  return laid;
}

QRect LineInk(const QFont& font, const QString& line) {
  if (Blank(line)) return {};
  static QHash<QString, QRect> measured;
  const QString key = font.key() + QChar(0x1f) + line;
  if (const auto found = measured.constFind(key); found != measured.cend()) return *found;
  if (measured.size() > 20000) measured.clear();
  // Drawn on a transparent image with room all round; the coverage of each pixel is its
  // alpha.
  const QFontMetrics m(font);
  const int margin = 2 * std::max(8, m.height());
  QImage image(m.horizontalAdvance(line) + 2 * margin, m.height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  const QPoint origin(margin, margin + m.ascent());
  {
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(origin, line);
  }
  // A row or a column holds ink where a pixel of it is covered a little, or its faint
  // pixels together make a quarter of one: the antialiased edge of a komal line is such
  // a row.
  std::vector<int> rows(image.height(), 0), cols(image.width(), 0), rowMost(image.height(), 0),
      colMost(image.width(), 0);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int a = qAlpha(row[x]);
      rows[y] += a;
      cols[x] += a;
      rowMost[y] = std::max(rowMost[y], a);
      colMost[x] = std::max(colMost[x], a);
    }
  }
  auto inked = [](int sum, int most) { return most >= kInkCoverage || sum >= kFaintSum; };
  int top = image.height(), bottom = -1, left = image.width(), right = -1;
  for (int y = 0; y < image.height(); ++y)
    if (inked(rows[y], rowMost[y])) {
      top = std::min(top, y);
      bottom = y;
    }
  for (int x = 0; x < image.width(); ++x)
    if (inked(cols[x], colMost[x])) {
      left = std::min(left, x);
      right = x;
    }
  const QRect ink = bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom)).translated(-origin);
  measured.insert(key, ink);
  return ink;
}

QRect DrawnInk(const QFont& font, const QRect& room, int flags, const QString& text, Drawn how) {
  if (Blank(text)) return {};
  QRect ink;
  for (const LaidLine& line : LaidLines(font, room, flags, text, how))
    if (const QRect lineInk = LineInk(font, line.text); !lineInk.isEmpty()) ink |= lineInk.translated(line.origin);
  return ink;
}

bool TextFitsAcross(const QFont& font, const QRect& room, const QRect& clip, int flags, const QString& text,
                    Drawn how) {
  if (Blank(text)) return true;
  const QFontMetrics m(font);
  if (flags & Qt::TextWordWrap) {
    // Broken at blanks only, never inside a word or a number, each line within the room.
    for (const BrokenLine& line : LinesOf(font, room, flags, text))
      if (line.insideAWord || m.horizontalAdvance(line.text) > room.width()) return false;
    return true;
  }
  if (how == Drawn::LineEdit) {
    // A box scrolls a line sideways once it is wider than its room: the line is whole
    // only while it fits.
    return m.horizontalAdvance(text) + 1 <= room.width() - 4;
  }
  for (const LaidLine& line : LaidLines(font, room, flags, text, how)) {
    const int advance = m.horizontalAdvance(line.text);
    if (line.origin.x() < clip.left() || line.origin.x() + advance - 1 > clip.right()) return false;
  }
  return true;
}

bool TextFitsIn(const QFont& font, const QRect& room, const QRect& clip, int flags, const QString& text, int shift,
                Drawn how) {
  if (Blank(text)) return true;
  // The advances first: they come from the font's metrics, while the ink is painted.
  if (!TextFitsAcross(font, room, clip, flags, text, how)) return false;
  const QRect ink = DrawnInk(font, room, flags, text, how).translated(0, shift);
  return ink.isEmpty() || clip.contains(ink);
}

TextPlacement FitText(const QFont& declared, const QRect& room, const QRect& clip, int flags, const QString& text,
                      bool mayShift, Drawn how) {
  TextPlacement p{declared, 0, true};
  if (Blank(text) || declared.pointSizeF() <= 0) return p;
  // The shift that centres the ink in the clip, where the ink's height fits it.
  auto centred = [&](const QFont& f) -> int {
    const QRect ink = DrawnInk(f, room, flags, text, how);
    if (ink.isEmpty() || ink.height() > clip.height()) return 0;
    return clip.top() + (clip.height() - ink.height()) / 2 - ink.top();
  };
  const double least = std::min(declared.pointSizeF(), kLeastPointSize);
  for (double size = declared.pointSizeF(); size >= least - 1e-6; size -= 0.5) {
    QFont f = declared;
    f.setPointSizeF(size);
    // A shift moves the text down or up only: a text too wide at this size is smaller next.
    if (!TextFitsAcross(f, room, clip, flags, text, how)) continue;
    if (TextFitsIn(f, room, clip, flags, text, 0, how)) return {f, 0, true};
    if (mayShift) {
      const int shift = centred(f);
      if (shift != 0 && TextFitsIn(f, room, clip, flags, text, shift, how)) return {f, shift, true};
    }
  }
  p.font.setPointSizeF(least);
  p.shift = mayShift ? centred(p.font) : 0;
  p.fits = false;
  return p;
}

}  // namespace forms
