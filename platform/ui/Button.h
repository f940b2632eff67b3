// Button: runs its click list when pressed and released on it, as long as it
// is interactable. A disabled button still catches the tap, so nothing
// beneath it reacts either.
#pragma once

#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace kick {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerEventData& eventData) override;

  std::string Describe() const override;
};

}  // namespace kick
