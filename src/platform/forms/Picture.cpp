/*
 * Provides a picture control that shows an image in a label widget which takes mouse and keyboard
 * clicks. LoadPicture reads the file through ReadPicture, which raises a file-not-found or
 * invalid-picture error before any state changes, so a failed load keeps the previous picture and
 * file name. The Box frame is applied when the geometry is applied.
 */
#include "platform/forms/Picture.h"

#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include <filesystem>

#include "platform/forms/ControlSupport.h"
#include "platform/vb/Error.h"

namespace forms {

namespace {
QPixmap ReadPicture(const std::string& file) {
  // Existence is checked first, so a missing file raises kFileNotFound rather than
  // kInvalidPicture.
  if (!std::filesystem::exists(std::filesystem::path(file))) vb::Raise(vb::kFileNotFound, "File not found: " + file);
  QImageReader reader(Q(file));
  const QImage image = reader.read();
  if (image.isNull()) vb::Raise(vb::kInvalidPicture);
  return QPixmap::fromImage(image);
}
}  // namespace

Picture::Picture(Form& form, const MemberSpec& spec, QWidget* parent) : Control(form, spec) {
  // A negative BorderStyle is replaced by 0 here, unlike a line's default of 1.
  if (p_.BorderStyle < 0) p_.BorderStyle = 0;
  auto* l = new LabelWidget(parent, this);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  widget_ = l;
  WatchMouse(l, true, true);
  ApplyKeyboardClick();
  ApplyCommon();
  // The file is loaded last, so a bad file raises its error only after the widget is fully set up.
  if (!p_.PictureFile.empty()) LoadPicture(p_.PictureFile);
}

void Picture::LoadPicture(const std::string& file) {
  auto* l = static_cast<QLabel*>(widget_.data());
  if (file.empty()) {
    p_.PictureFile.clear();
    l->clear();
    return;
  }
  // Reading comes before any assignment, so an error leaves PictureFile and the shown pixmap
  // unchanged.
  const QPixmap pix = ReadPicture(file);
  p_.PictureFile = file;
  // Stretch is read only when a picture loads.
  l->setScaledContents(p_.Stretch);
  l->setPixmap(pix);
}

void Picture::ApplyGeometry() {
  Control::ApplyGeometry();
  if (p_.BorderStyle == 1 && widget_) static_cast<QLabel*>(widget_.data())->setFrameShape(QFrame::Box);
}

}  // namespace forms
