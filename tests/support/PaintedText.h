// Test support: whether a member's text shows whole, judged by the pixels Qt paints.
// The member is grabbed as it is (QWidget::grab) and again with its text drawn in a
// transparent colour: the difference is the ink of its text, and nothing else (not its
// frame, its background, its focus mark). The same text is then drawn with room to spare
// (QPainter::drawText in the member's font on a large image). The member's text is cut
// where its picture lacks ink the roomy one has: rows above or below the baseline (the
// upper dot, the komal line, the lower dot) or columns at either end. Nothing here asks
// the code that sized or placed the text; only Qt's widgets and painter are used.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

namespace painted {

// The text a widget shows and whether it may break it into lines; nullopt for a widget
// that shows no text of its own this way (lists, grids, multi-line boxes and frames).
struct WidgetText {
  QString text;
  int flags = 0;      // drawText's flags for the roomy copy (mnemonics and alignment as the widget shows them)
  int wrapWidth = 0;  // for a text the widget breaks into lines: the width it breaks them at
};

inline std::optional<WidgetText> TextOf(const QWidget* w) {
  if (const auto* l = qobject_cast<const QLabel*>(w)) {
    if (!l->pixmap().isNull() || l->text().trimmed().isEmpty()) return std::nullopt;
    const int flags = static_cast<int>(l->alignment() & Qt::AlignHorizontal_Mask);
    if (!l->wordWrap()) return WidgetText{l->text(), flags, 0};
    return WidgetText{l->text(), flags | Qt::TextWordWrap,
                      std::max(1, l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent()))};
  }
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
    if (e->displayText().trimmed().isEmpty()) return std::nullopt;
    return WidgetText{e->displayText(), 0, 0};
  }
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
    QString t = b->text();
    if (t.trimmed().isEmpty()) return std::nullopt;
    return WidgetText{t, Qt::TextShowMnemonic | Qt::AlignHCenter, 0};
  }
  return std::nullopt;
}

// The part of the widget where its text is drawn: a label's border and an option's or a
// check box's indicator are drawn in the text's colour too, and are left out.
inline QRect TextArea(const QWidget* w) {
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->contentsRect();
  const bool radio = qobject_cast<const QRadioButton*>(w) != nullptr;
  if (radio || qobject_cast<const QCheckBox*>(w) != nullptr) {
    QStyleOptionButton opt;
    opt.initFrom(w);
    opt.text = static_cast<const QAbstractButton*>(w)->text();
    return w->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, w);
  }
  return w->rect();
}

// The widget as Qt paints it, and with every role that colours text made transparent.
inline QImage Grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

inline QImage GrabWithoutText(QWidget* w) {
  const bool own = w->testAttribute(Qt::WA_SetPalette);
  const QPalette before = w->palette();
  QPalette clear = before;
  for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText,
                                        QPalette::BrightText, QPalette::PlaceholderText})
      clear.setColor(g, r, Qt::transparent);
  w->setPalette(clear);
  QImage bare = Grab(w);
  w->setPalette(own ? before : QPalette());
  return bare;
}

// The ink of a picture, each pixel from 0 (none) to 1 (the text's full colour), summed
// by rows and by columns.
struct Ink {
  std::vector<double> rows, cols;  // the ink of each row and each column, in pixels
  double total = 0;
};

inline int Difference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The difference of two pictures (of 32 bits a pixel) within `area`, scaled so that the
// strongest pixel is 1.
inline Ink InkBetween(const QImage& with, const QImage& without, const QRect& area) {
  const QRect a = area.intersected(with.rect());
  Ink ink;
  ink.rows.assign(static_cast<size_t>(std::max(0, a.height())), 0.0);
  ink.cols.assign(static_cast<size_t>(std::max(0, a.width())), 0.0);
  int strongest = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* on = reinterpret_cast<const QRgb*>(with.constScanLine(a.top() + y)) + a.left();
    const auto* off = reinterpret_cast<const QRgb*>(without.constScanLine(a.top() + y)) + a.left();
    for (int x = 0; x < a.width(); ++x) {
      const int d = Difference(on[x], off[x]);
      if (d == 0) continue;
      ink.rows[static_cast<size_t>(y)] += d;
      ink.cols[static_cast<size_t>(x)] += d;
      strongest = std::max(strongest, d);
    }
  }
  if (strongest == 0) return ink;
  for (double& r : ink.rows) r /= strongest;
  for (double& c : ink.cols) c /= strongest;
  for (const double r : ink.rows) ink.total += r;
  return ink;
}

// The lines Qt breaks the text into: at its line breaks, and where the widget wraps it, at
// `wrapWidth` (Qt's own layout). `broken` tells a line that ends inside a word or a
// number (no blank on either side of the break, no hyphen before it).
struct QtLine {
  QString text;
  bool broken = false;
};
inline std::vector<QtLine> QtLines(const QFont& font, const WidgetText& shown) {
  std::vector<QtLine> lines;
  if (shown.wrapWidth <= 0) {
    for (const QString& line : shown.text.split('\n')) lines.push_back({line, false});
    return lines;
  }
  QString laid = shown.text;
  laid.replace('\n', QChar::LineSeparator);
  QTextLayout layout(laid, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(shown.wrapWidth);
    const int end = line.textStart() + line.textLength();
    lines.push_back({laid.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator),
                     end > line.textStart() && end < laid.size() && !laid[end - 1].isSpace() &&
                         laid[end - 1] != '-' && !laid[end].isSpace()});
  }
  layout.endLayout();
  return lines;
}

// The first and last index whose value reaches `least`; {-1, -1} when none does.
inline std::pair<int, int> Extent(const std::vector<double>& values, double least) {
  int first = -1, last = -1;
  for (int i = 0; i < static_cast<int>(values.size()); ++i)
    if (values[i] >= least) {
      if (first < 0) first = i;
      last = i;
    }
  return {first, last};
}

// A line's ink drawn with room to spare: its rows' ink, and the first and last columns
// of its ink.
struct RoomyLine {
  std::vector<double> rows;
  int left = -1, right = -1;
};

// One line drawn in black on white with room to spare all round, at the widget's
// resolution (so that a point size gives the pixels it gives on screen); kept for each
// font and line, since the same notes fill many cells.
inline const RoomyLine& Roomy(const QWidget* w, const QFont& font, const QString& line, int flags) {
  static std::map<QString, RoomyLine> drawn;
  const int dpi = w->logicalDpiY();
  const QString key = font.key() + QChar(0x1f) + QString::number(dpi) + QChar(0x1f) +
                      QString::number(flags & Qt::TextShowMnemonic) + QChar(0x1f) + line;
  if (const auto found = drawn.find(key); found != drawn.end()) return found->second;
  const QFontMetrics m(font);
  const int margin = 2 * std::max(8, m.height());
  const QSize size(m.horizontalAdvance(line) + 2 * margin, m.height() + 2 * margin);
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setDotsPerMeterX(qRound(w->logicalDpiX() / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  {
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(margin, margin, size.width() - 2 * margin, m.height()),
               (flags & Qt::TextShowMnemonic) | Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, line);
  }
  QImage white(size, QImage::Format_RGB32);
  white.fill(Qt::white);
  const Ink ink = InkBetween(image, white, image.rect());
  RoomyLine roomy;
  roomy.rows = ink.rows;
  std::tie(roomy.left, roomy.right) = Extent(ink.cols, 0.3);
  return drawn.emplace(key, std::move(roomy)).first->second;
}


// How far each line's profile (roomy[k][i]) lies down the picture's (shown[i + shift]):
// the shifts, in the lines' order and at least `gap` apart, at which the profiles differ
// least in all.
inline std::vector<int> BestShifts(const std::vector<std::vector<double>>& roomy, const std::vector<double>& shown,
                                   int gap) {
  const int m = static_cast<int>(shown.size());
  const auto lines = roomy.size();
  if (lines == 0) return {};
  // A line's shifts run from where it lies wholly above the picture to wholly below.
  const int span = static_cast<int>(roomy[0].size());
  const int low = -span, count = m + span + 1;
  // Only the rows of the line's own ink count: the picture holds the other lines too.
  auto cost = [&](size_t k, int shift) {
    double c = 0;
    const auto [top, bottom] = Extent(roomy[k], 1e-9);
    for (int i = std::max(0, top); i <= bottom; ++i) {
      const int j = i + shift;
      c += std::abs(roomy[k][i] - (j >= 0 && j < m ? shown[j] : 0.0));
    }
    return c;
  };
  // total[k][s]: the least cost of lines 0..k with line k at shift low + s.
  std::vector<std::vector<double>> total(lines, std::vector<double>(count, 0.0));
  std::vector<std::vector<int>> before(lines, std::vector<int>(count, -1));
  for (int s = 0; s < count; ++s) total[0][s] = cost(0, low + s);
  for (size_t k = 1; k < lines; ++k) {
    double best = -1;
    int bestAt = -1;
    for (int s = 0; s < count; ++s) {
      if (s - gap >= 0 && (best < 0 || total[k - 1][s - gap] < best)) {
        best = total[k - 1][s - gap];
        bestAt = s - gap;
      }
      total[k][s] = bestAt < 0 ? 1e18 : best + cost(k, low + s);
      before[k][s] = bestAt;
    }
  }
  std::vector<int> shifts(lines);
  int at = static_cast<int>(std::min_element(total[lines - 1].begin(), total[lines - 1].end()) - total[lines - 1].begin());
  for (size_t k = lines; k-- > 0;) {
    shifts[k] = low + at;
    if (k > 0) at = before[k][at];
  }
  return shifts;
}

}  // namespace painted

// The ink of the text a widget shows, as Qt paints it: its picture less the picture with
// its text drawn in a transparent colour, within the part where its text is drawn.
inline painted::Ink TextInk(QWidget* w) {
  using namespace painted;
  return InkBetween(Grab(w), GrabWithoutText(w), TextArea(w));
}

// What of the widget's text Qt's painting leaves out, against the same text drawn with
// room to spare, line by line as Qt breaks it: rows of a line's ink above or below its
// baseline, or columns at either end of the text, that the widget's picture lacks; and a
// word or a number broken inside itself. Empty when the text shows whole (or the widget
// shows no text of its own: lists, grids and boxes of several lines scroll).
inline std::string PaintedCut(QWidget* w) {
  using namespace painted;
  const std::optional<WidgetText> shown = TextOf(w);
  if (!shown || w->width() <= 0 || w->height() <= 0) return {};
  const Ink member = TextInk(w);
  const std::string what = "\"" + shown->text.toStdString() + "\" in " + w->font().family().toStdString() + " " +
                           std::to_string(w->font().pointSizeF()).substr(0, 4) + " pt";
  if (member.total <= 0) return what + " shows no ink at all";
  const std::vector<double>& memberRows = member.rows;
  std::string cut;
  auto add = [&cut](const std::string& fault) { cut += (cut.empty() ? "" : "; ") + fault; };
  // Rows: each line's profile matched where it agrees best with the picture, the lines in
  // their order; a row of a roomy line with ink that the picture lacks (half or more of it
  // gone) is cut.
  const std::vector<QtLine> lines = QtLines(w->font(), *shown);
  std::vector<std::vector<double>> lineRows;
  int lostAbove = 0, lostBelow = 0, widest = -1;
  for (const QtLine& line : lines) {
    if (line.broken) add("breaks \"" + line.text.toStdString() + "\" inside a word");
    const RoomyLine& roomy = Roomy(w, w->font(), line.text, shown->flags);
    lineRows.push_back(roomy.rows);
    widest = std::max(widest, roomy.right - roomy.left);
  }
  const std::vector<int> shifts = BestShifts(lineRows, memberRows, std::max(1, QFontMetrics(w->font()).height() / 2));
  for (size_t k = 0; k < lineRows.size(); ++k) {
    const std::vector<double>& rows = lineRows[k];
    const auto [top, bottom] = Extent(rows, 0.5);
    for (int i = top; i >= 0 && i <= bottom; ++i) {
      const int j = i + shifts[k];
      const double there = j >= 0 && j < static_cast<int>(memberRows.size()) ? memberRows[j] : 0.0;
      if (rows[i] >= 0.8 && there < 0.5 * rows[i] - 0.25) (i - top < bottom - i ? lostAbove : lostBelow)++;
    }
  }
  if (lostAbove > 0) add(std::to_string(lostAbove) + " rows of ink cut at the top");
  if (lostBelow > 0) add(std::to_string(lostBelow) + " rows of ink cut at the bottom");
  // Columns: the width of the widest line's ink, which half-pixel placement changes by a
  // pixel at most.
  const auto [left, right] = Extent(member.cols, 0.3);
  if (const int lostAcross = widest - (right - left); lostAcross > 1)
    add(std::to_string(lostAcross) + " columns of ink cut at its ends");
  return cut.empty() ? cut : what + ": " + cut;
}

}  // namespace testsupport
