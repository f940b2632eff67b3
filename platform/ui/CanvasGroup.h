// CanvasGroup: fades and locks a whole panel at once. Its alpha multiplies
// into every element below it; when not interactable no selectable below it
// reacts; when it does not block raycasts taps pass through its elements to
// whatever lies beneath. Groups nest (values multiply / all must allow)
// unless a group ignores its parents.
#pragma once

#include "platform/Behaviour.h"

namespace kick {

class CanvasGroup : public Behaviour {
 public:
  // 0 to 1; a value outside is clamped (a tween overshooting with a back ease
  // must not make a panel brighter than its colours or negative).
  float alpha() const { return alpha_; }
  void alpha(float value);
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The values in force for an object: its own groups and those above it.
  static float AlphaFor(const GameObject& object);
  static bool InteractableFor(const GameObject& object);
  static bool BlocksRaycastsFor(const GameObject& object);

  std::string Describe() const override;

 private:
  float alpha_ = 1;
};

}  // namespace kick
