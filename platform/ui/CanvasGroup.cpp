/*
 * Works out the alpha, interactable and raycast values in force for an object by walking from it
 * up through its parents. The three queries share ForEachGroup and differ only in how they combine
 * the groups; with no enabled group they give 1 or true.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/Format.h"

namespace kick {

namespace {
// Calls `fn` for each enabled group from the object up, until a group that
// ignores its parents (or `fn` returns false).
template <class F>
void ForEachGroup(const GameObject& object, F&& fn) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (auto* group : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!fn(*group)) return;
      // Only noted here, so the other groups on this same object still count before the walk ends.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

// NaN needs its own test, since std::clamp would let it through.
void CanvasGroup::alpha(float value) { alpha_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

float CanvasGroup::AlphaFor(const GameObject& object) {
  float alpha = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::InteractableFor(const GameObject& object) {
  bool result = true;
  // The assignment's value is also the return value, so the first group that forbids ends the
  // walk.
  ForEachGroup(object, [&](const CanvasGroup& g) { return result = g.interactable; });
  return result;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject& object) {
  bool result = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return result = g.blocksRaycasts; });
  return result;
}

std::string CanvasGroup::Describe() const {
  return "alpha=" + FormatGeneral(alpha_) + " interactable=" + (interactable ? "true" : "false") +
         " blocksRaycasts=" + (blocksRaycasts ? "true" : "false");
}

}  // namespace kick
