#include "platform/forms/ScrollBarStyle.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>

namespace forms {

namespace {

// The platform's style (Fusion) draws a scroll bar's thumb lighter than its track: beside
// a thumb at one end, the darker rest of the track reads as the thumb at the other end,
// and a list showing the start of its lines looks scrolled to their ends. The thumb is
// drawn over, where the style placed it, in the palette's mid shade with a dark frame;
// everything else is the style's own, sizes included.
class ScrollBarStyle : public QProxyStyle {
 public:
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control != CC_ScrollBar || (option->subControls & SC_ScrollBarSlider) == 0 ||
        (option->state & State_Enabled) == 0)
      return;
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (bar == nullptr || bar->minimum >= bar->maximum) return;
    const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
    if (thumb.width() < 3 || thumb.height() < 3) return;
    const bool held = (option->activeSubControls & SC_ScrollBarSlider) != 0 && (option->state & State_Sunken) != 0;
    painter->save();
    painter->setPen(option->palette.color(QPalette::Dark));
    painter->setBrush(option->palette.color(held ? QPalette::Dark : QPalette::Mid));
    painter->drawRect(thumb.adjusted(0, 0, -1, -1));
    painter->restore();
  }
};

}  // namespace

void InstallScrollBarStyle() { QApplication::setStyle(new ScrollBarStyle); }

}  // namespace forms
