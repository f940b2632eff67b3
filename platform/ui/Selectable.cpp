/*
 * Derives a control's look from two pointer flags and the interactable checks. The pointer
 * handlers only record flags; state() works out the result on each call and StateTint() maps it to
 * a colour, so no stored state can go stale.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace kick {

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableFor(gameObject());
}

// The order sets the priority: a locked control shows Disabled even while held, and a held one
// shows Pressed even after the pointer has slid off it.
Selectable::State Selectable::state() const {
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

Color Selectable::StateTint() const {
  switch (state()) {
    case State::Highlighted: return colors.highlightedColor;
    case State::Pressed: return colors.pressedColor;
    case State::Disabled: return colors.disabledColor;
    case State::Normal: break;
  }
  return colors.normalColor;
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // A control hidden while held must not come back looking pressed.
  pointerDown_ = false;
  pointerInside_ = false;
}

// Recorded even when the control is not interactable, because state() tests that first.
void Selectable::OnPointerDown(const PointerEventData&) { pointerDown_ = true; }
void Selectable::OnPointerUp(const PointerEventData&) { pointerDown_ = false; }
void Selectable::OnPointerEnter(const PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(const PointerEventData&) { pointerInside_ = false; }

const char* StateName(Selectable::State state) {
  switch (state) {
    case Selectable::State::Normal: return "Normal";
    case Selectable::State::Highlighted: return "Highlighted";
    case Selectable::State::Pressed: return "Pressed";
    case Selectable::State::Disabled: return "Disabled";
  }
  // Reached only by a value outside the enum.
  return "Normal";
}

}  // namespace kick
