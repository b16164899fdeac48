// Text sized to the room its control gives it. A control that shows text measures it
// in the font it uses, where its widget really draws it: across, the advance (and the
// ink where a glyph reaches past it); down, the pixels the glyphs cover as Qt paints
// them, marks above and below the letters included, not the font's nominal height.
// Where the declared font does not fit, the text is moved so that its ink lies inside
// (where the control draws its text itself), then drawn in smaller sizes of the font,
// down to a least size that stays readable.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

namespace forms {

// The least point size a text is shrunk to, about 9 points, which stays readable; a font
// declared smaller keeps its size.
inline constexpr double kLeastPointSize = 8.5;

// How a widget places its text in the room it gives it.
enum class Drawn {
  Formatted,  // QPainter::drawText(room, flags, text), as a style draws a button's caption
  Lines,      // each line drawn by the control itself at the baseline LaidLines gives
  LineEdit,   // a one-line box: one line, centred down as QLineEdit centres it, 2 px in
};

// How a text is drawn: in `font`, placed as its widget places it in the room, moved down
// by `shift` pixels, inside a widget that clips at the clip.
struct TextPlacement {
  QFont font;
  int shift = 0;      // pixels the text is moved down (up when negative)
  bool fits = true;   // false: even at the least size it does not fit
};

// A line of a text and the left end of its baseline: drawText(origin, text) draws it.
struct LaidLine {
  QString text;
  QPoint origin;
};

// The lines of `text` and where its widget draws them in `room` (flags: alignment and
// word wrap).
std::vector<LaidLine> LaidLines(const QFont& font, const QRect& room, int flags, const QString& text,
                                Drawn how = Drawn::Formatted);

// The pixels that `line` covers when drawn in `font` with its baseline's left end at
// (0, 0), as Qt's painter covers them (antialiased pixels of a few per cent included).
// Measured once for each font and line.
QRect LineInk(const QFont& font, const QString& line);

// Where the ink of `text` lies when its widget draws it in `room` in `font`: every
// pixel its glyphs cover, marks included, in the room's coordinates. An empty rectangle
// for a text without ink.
QRect DrawnInk(const QFont& font, const QRect& room, int flags, const QString& text, Drawn how = Drawn::Formatted);

// Whether the text keeps across within `clip` as its widget draws it in `room`: each
// line's advance (a wrapped text: broken between words only, each line within the room;
// a one-line box: before it would scroll). Measured from the font's metrics alone.
bool TextFitsAcross(const QFont& font, const QRect& room, const QRect& clip, int flags, const QString& text,
                    Drawn how = Drawn::Formatted);

// Whether the text, drawn in `room` and moved down by `shift`, lies inside `clip`:
// its ink, and across its advance too (a wrapped text: its widest word).
bool TextFitsIn(const QFont& font, const QRect& room, const QRect& clip, int flags, const QString& text, int shift = 0,
                Drawn how = Drawn::Formatted);

// The font and shift at which `text` shows whole: the declared font where it fits, else
// the next smaller half point size that does, down to kLeastPointSize. With `mayShift`
// (a control that draws its text itself), a text whose ink fits but lies partly outside
// is moved so that its ink is centred in the clip before a smaller size is tried. When
// nothing fits, the least size (centred, with `mayShift`) and fits = false.
TextPlacement FitText(const QFont& declared, const QRect& room, const QRect& clip, int flags, const QString& text,
                      bool mayShift, Drawn how = Drawn::Formatted);

}  // namespace forms
