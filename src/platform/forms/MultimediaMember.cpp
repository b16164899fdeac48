/*
 * Keeps one factory for the whole process in a function-local static, which the player layer sets
 * and forms read. Each member owns the object attached to it and deletes it on destruction or when
 * a different object is attached.
 */
#include "platform/forms/MultimediaMember.h"

namespace forms {

namespace {

MultimediaFactory& FactorySlot() {
  static MultimediaFactory f;
  return f;
}

}  // namespace

void SetMultimediaFactory(MultimediaFactory factory) { FactorySlot() = std::move(factory); }
const MultimediaFactory& GetMultimediaFactory() { return FactorySlot(); }

MultimediaMember::MultimediaMember(Form& form, const MemberSpec& spec) : Control(form, spec) {}

// The QPointer reads as null if the object was destroyed elsewhere.
MultimediaMember::~MultimediaMember() { delete object_.data(); }

void MultimediaMember::Attach(QObject* object) {
  // Attaching the same object again keeps it rather than deleting it.
  if (object_ && object_ != object) delete object_.data();
  object_ = object;
}

}  // namespace forms
