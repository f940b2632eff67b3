/*
 * Turns a pointer click into a run of the click list, which a non-interactable button skips
 * silently.
 */
#include "platform/ui/Button.h"

namespace kick {

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

std::string Button::Describe() const {
  return std::string("interactable=") + (IsInteractable() ? "true" : "false") + " state=" + StateName(state());
}

}  // namespace kick
