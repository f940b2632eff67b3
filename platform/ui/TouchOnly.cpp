/*
 * Checks each LateUpdate whether keys are in use and sets the canvas group's alpha only when that
 * answer changes.
 */
#include "platform/ui/TouchOnly.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Navigation.h"

namespace kick {

void TouchOnly::Awake() {
  group_ = GetComponent<CanvasGroup>();
  // The fade needs a group, so one is added when absent.
  if (!group_) group_ = gameObject().AddComponent<CanvasGroup>();
}

void TouchOnly::LateUpdate() {
  bool hide = Navigation::UsingKeys();
  if (hide == hidden_ || !group_) return;
  hidden_ = hide;
  group_->alpha(hide ? 0.0f : 1.0f);
}

std::string TouchOnly::Describe() const { return std::string("hidden=") + (hidden_ ? "true" : "false"); }

}  // namespace kick
