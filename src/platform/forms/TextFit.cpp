#include "platform/forms/TextFit.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// The lines QPainter::drawText breaks the text into, as it does: a line break starts a
// line, and a wrapped text breaks at the room's width.
QStringList LinesOf(const QFont& font, const QRect& room, int flags, const QString& text) {
  if (!(flags & Qt::TextWordWrap)) return text.split('\n');
  QString laid = text;
  laid.replace('\n', QChar::LineSeparator);
  QTextLayout layout(laid, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(room.width());
    lines << laid.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  return lines;
}

int WidestWord(const QFontMetrics& m, const QString& text) {
  int widest = 0;
  for (const QString& word : QString(text).replace('\n', ' ').split(' ', Qt::SkipEmptyParts))
    widest = std::max(widest, m.horizontalAdvance(word));
  return widest;
}

bool Blank(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace

QRect DrawnInk(const QFont& font, const QRect& room, int flags, const QString& text) {
  if (Blank(text)) return {};
  const QFontMetrics m(font);
  // The lines' boxes together, placed in the room as drawText places them.
  const QRect box = m.boundingRect(room, flags, text);
  const QStringList lines = LinesOf(font, room, flags, text);
  const auto count = static_cast<int>(lines.size());
  const double step = count > 1 ? static_cast<double>(box.height() - m.height()) / (count - 1) : 0.0;
  QRectF ink;
  for (int i = 0; i < count; ++i) {
    const QString line = lines[i].trimmed().isEmpty() ? QString() : lines[i];
    if (line.isEmpty()) continue;
    // The outlines of the shaped glyphs, so that marks placed by the font's positioning
    // rules are measured where they are drawn.
    QPainterPath path;
    path.addText(0, 0, font, line);
    const double advance = m.horizontalAdvance(line);
    const double x = (flags & Qt::AlignRight)     ? room.left() + room.width() - advance
                     : (flags & Qt::AlignHCenter) ? room.left() + (room.width() - advance) / 2
                                                  : room.left();
    ink |= path.boundingRect().translated(x, box.top() + m.ascent() + i * step);
  }
  // The pixels the outlines cover at least half of: an antialiased sliver past them is
  // not a cut of the glyph.
  if (ink.isEmpty()) return {};
  return QRect(QPoint(static_cast<int>(std::floor(ink.left() + 0.5)), static_cast<int>(std::floor(ink.top() + 0.5))),
               QPoint(static_cast<int>(std::ceil(ink.right() - 0.5)) - 1,
                      static_cast<int>(std::ceil(ink.bottom() - 0.5)) - 1));
}

bool TextFitsIn(const QFont& font, const QRect& room, const QRect& clip, int flags, const QString& text, int shift) {
  if (Blank(text)) return true;
  const QFontMetrics m(font);
  const QRect ink = DrawnInk(font, room, flags, text).translated(0, shift);
  if (!ink.isEmpty() && !clip.contains(ink)) return false;
  if (flags & Qt::TextWordWrap) return WidestWord(m, text) <= room.width();
  const QRect box = m.boundingRect(room, flags, text);
  return box.left() >= clip.left() && box.right() <= clip.right();
}

TextPlacement FitText(const QFont& declared, const QRect& room, const QRect& clip, int flags, const QString& text,
                      bool mayShift) {
  TextPlacement p{declared, 0, true};
  if (Blank(text) || declared.pointSizeF() <= 0) return p;
  // The shift that centres the ink in the clip, where the ink's height fits it.
  auto centred = [&](const QFont& f) -> int {
    const QRect ink = DrawnInk(f, room, flags, text);
    if (ink.isEmpty() || ink.height() > clip.height()) return 0;
    return clip.top() + (clip.height() - ink.height()) / 2 - ink.top();
  };
  const double least = std::min(declared.pointSizeF(), kLeastPointSize);
  for (double size = declared.pointSizeF(); size >= least - 1e-6; size -= 0.5) {
    QFont f = declared;
    f.setPointSizeF(size);
    if (TextFitsIn(f, room, clip, flags, text)) return {f, 0, true};
    if (mayShift) {
      const int shift = centred(f);
      if (shift != 0 && TextFitsIn(f, room, clip, flags, text, shift)) return {f, shift, true};
    }
  }
  p.font.setPointSizeF(least);
  p.shift = mayShift ? centred(p.font) : 0;
  p.fits = false;
  return p;
}

}  // namespace forms
