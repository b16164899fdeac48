// Text sized to the room its control gives it. A control that shows text measures it
// in the font it uses: across, the advance (and the ink where a glyph reaches past
// it); down, the ink of every glyph, marks above and below the letters included, not
// the font's nominal height. Where the declared font does not fit, the text is moved
// so that its ink lies inside (where the control draws its text itself), then drawn in
// smaller sizes of the font, down to a least size that stays readable.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace forms {

// The least point size a text is shrunk to, about 9 points, which stays readable; a font
// declared smaller keeps its size.
inline constexpr double kLeastPointSize = 8.5;

// How a text is drawn: QPainter::drawText(room.translated(0, shift), flags, text) in
// `font`, inside a widget that clips at `clip`.
struct TextPlacement {
  QFont font;
  int shift = 0;      // pixels the text is moved down (up when negative)
  bool fits = true;   // false: even at the least size it does not fit
};

// Where the ink of `text` lies when QPainter::drawText(room, flags, text) draws it in
// `font`: the outlines of its glyphs, marks included, in the room's coordinates. An
// empty rectangle for a text without ink.
QRect DrawnInk(const QFont& font, const QRect& room, int flags, const QString& text);

// Whether the text, drawn in `room` and moved down by `shift`, lies inside `clip`:
// its ink, and across its advance too (a wrapped text: its widest word).
bool TextFitsIn(const QFont& font, const QRect& room, const QRect& clip, int flags, const QString& text, int shift = 0);

// The font and shift at which `text` shows whole: the declared font where it fits, else
// the next smaller half point size that does, down to kLeastPointSize. With `mayShift`
// (a control that draws its text itself), a text whose ink fits but lies partly outside
// is moved so that its ink is centred in the clip before a smaller size is tried. When
// nothing fits, the least size (centred, with `mayShift`) and fits = false.
TextPlacement FitText(const QFont& declared, const QRect& room, const QRect& clip, int flags, const QString& text,
                      bool mayShift);

}  // namespace forms
