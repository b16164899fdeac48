// The multimedia control's placeholder.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "platform/forms/Control.h"

namespace forms {

// Placeholder of the multimedia control: it holds the player object that the
// player layer attaches (see SetMultimediaFactory) and relays its events.
class MultimediaMember : public Control {
 public:
  MultimediaMember(Form& form, const MemberSpec& spec);
  ~MultimediaMember() override;
  QObject* Object() const { return object_; }
  // Takes ownership; the object is deleted with the member.
  void Attach(QObject* object);

 private:
  QPointer<QObject> object_;
};

// The player layer installs a factory that makes the player of each multimedia
// member when its form loads, and wires the player's events to RaiseFromUser(Done /
// StatusUpdate). Without one the member holds no object.
using MultimediaFactory = std::function<QObject*(MultimediaMember& member)>;
void SetMultimediaFactory(MultimediaFactory factory);
const MultimediaFactory& GetMultimediaFactory();

}  // namespace forms
