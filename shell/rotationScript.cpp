#include "shell/rotationScript.h"

#include "platform/Format.h"

using namespace kick;

void rotationScript::OnBecameVisible() {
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
    transform().Rotate(rotationSpeed * rotationInterval, relativeTo);
    co_await WaitForSeconds{rotationInterval};
  }
}

std::string rotationScript::Describe() const {
  return std::string("visible=") + (isVisible ? "true" : "false") + " yaw=" + FormatFixed(transform().localEulerAngles().y, 1);
}
