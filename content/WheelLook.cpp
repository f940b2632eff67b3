#include "content/WheelLook.h"

#include "platform/Transform.h"

using namespace kick;

void WheelLook::Follow() {
  Transform* w = wheel.get();
  Transform* ref = reference.get();
  Transform* parent = transform().parent();
  if (!w || !ref || !parent) return;
  // The parent's pose in the reference's space with every animated pivot at rest.
  Vector3 restPos{};
  Quaternion restRot = Quaternion::Identity();
  for (Transform* t = parent; t && t != ref; t = t->parent()) {
    bool turning = false;
    for (auto& a : animated) turning = turning || a.get() == t;
    Quaternion r = turning ? Quaternion::Identity() : t->localRotation();
    restPos = t->localPosition() + r * restPos;
    restRot = r * restRot;
  }
  Vector3 wheelPos = ref->InverseTransformPoint(w->position());
  Quaternion wheelRot = Quaternion::Inverse(ref->rotation()) * w->rotation();
  Quaternion back = Quaternion::Inverse(restRot);
  transform().localPosition(back * (wheelPos - restPos));
  transform().localRotation(back * wheelRot);
}
