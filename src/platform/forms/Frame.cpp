#include "platform/forms/Frame.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyle>

#include "platform/forms/ControlSupport.h"

namespace forms {

namespace {
// A frame whose top line runs through the middle of its caption, as on the platform
// the screens were laid out for: the members placed below the caption lie inside the
// frame, not on its line (the style would draw the line under the caption).
class FrameWidget : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;
  // Where the top line is drawn, in pixels from the frame's top.
  int TopLine() const { return title().isEmpty() ? 0 : fontMetrics().height() / 2; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, TopLine() + 0.5, -0.5, -0.5);
    QRect label;
    if (!title().isEmpty()) {
      const int indent = fontMetrics().averageCharWidth();
      label = QRect(indent, 0, fontMetrics().horizontalAdvance(title()) + indent, fontMetrics().height());
      p.setClipRegion(QRegion(rect()) - QRegion(label));
    }
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Mid));
    p.drawRoundedRect(frame, 2, 2);
    if (label.isNull()) return;
    p.setClipping(false);
    style()->drawItemText(&p, label, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), title(),
                          QPalette::WindowText);
  }
};
}  // namespace

Frame::Frame(Form& form, const MemberSpec& spec, QWidget* parent) : Control(form, spec) {
  auto* g = new FrameWidget(parent);
  widget_ = g;
  SetCaption(p_.Caption);
  WatchMouse(g, true, true);
  ApplyCommon();
}

void Frame::SetCaption(const std::string& text) {
  p_.Caption = text;
  static_cast<QGroupBox*>(widget_.data())->setTitle(Q(text));
}

int Frame::TopLine() const { return static_cast<const FrameWidget*>(widget_.data())->TopLine(); }

}  // namespace forms
