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
  // The wheel's pose in the reference's space, from the local poses up to it
  // (no world poses worked out, which the wheel and the moving bike would
  // otherwise recompute every frame); world poses if it is not below it.
  Vector3 wheelPos = w->localPosition();
  Quaternion wheelRot = w->localRotation();
  Transform* t = w->parent();
  for (; t && t != ref; t = t->parent()) {
    wheelPos = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), wheelPos);
    wheelRot = t->localRotation() * wheelRot;
  }
  if (!t) {
    wheelPos = ref->InverseTransformPoint(w->position());
    wheelRot = Quaternion::Inverse(ref->rotation()) * w->rotation();
  }
  Quaternion back = Quaternion::Inverse(restRot);
  transform().localPosition(back * (wheelPos - restPos));
  transform().localRotation(back * wheelRot);
}
