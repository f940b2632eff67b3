/*
 * Visibility callbacks start and stop one coroutine, whose handle and flag make repeated calls
 * harmless.
 */
#include "shell/rotationScript.h"

#include "platform/Format.h"
#include "platform/Properties.h"

using namespace kick;

void rotationScript::OnBecameVisible() {
  // A repeated call must not start a second coroutine: both would turn the object, and the first
  // handle would be lost.
  if (isVisible) return;
  isVisible = true;
  rotationCoroutine = StartCoroutine(RotateWhileVisible());
}

void rotationScript::OnBecameInvisible() {
  isVisible = false;
  if (rotationCoroutine) StopCoroutine(rotationCoroutine);
  rotationCoroutine = {};
}

Routine rotationScript::RotateWhileVisible() {
  while (isVisible) {
    // With the defaults, 45 * 0.02 turns y by 0.9 per step.
    transform().Rotate(rotationSpeed * rotationInterval, relativeTo);
    co_await WaitForSeconds{rotationInterval};
  }
}

const kick::PropertyTable* rotationScript::Properties() const {
  using F = kick::Fields<rotationScript>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<rotationScript>({
      F::Field("visible", &rotationScript::isVisible),
      F::Show("yaw", [](const rotationScript& c) { return c.transform().localEulerAngles().y; }).Fixed(1),
  });
  return &table;
}
