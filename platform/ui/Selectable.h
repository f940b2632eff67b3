// Selectable: the base of the controls a player presses (buttons, sliders,
// toggles, text inputs). It tracks its look (normal, highlighted under the
// mouse, pressed, disabled) and whether it reacts at all: only when
// interactable, active, enabled and not locked by a canvas group above it.
//
// The control's look is its target graphic's own colour times the tint of
// the current state; the graphic's colour itself is never changed, so code
// that tints a button (a chosen gender shown cyan) can read its tint back.
#pragma once

#include <functional>
#include <string>

#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace kick {

class Image;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
};

class Selectable : public UiElement,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  // The graphic that shows this control; found on the same object when not set.
  Handle<Graphic> targetGraphic;
  ColorBlock colors;
  // The picture its image shows while pressed (empty: the same, tinted).
  std::string pressedSprite;
  // Left/Right (-1 / 1) while the keys' focus is on this control: a stepper
  // (a value shown between two arrows) changes its value here. Unset, the
  // arrows move the focus on (sliders and toggles have their own step).
  std::function<void(int)> onStep;

  bool interactable() const { return interactable_; }
  void interactable(bool value) { interactable_ = value; }
  bool IsInteractable() const;
  State state() const;
  Color StateTint() const;
  // The target graphic as an image, when it is one.
  Image* image() const;

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  // Only the look changes (final: the event system relies on it to keep the
  // hits it found while a finger slides across buttons).
  void OnPointerEnter(const PointerEventData& eventData) final;
  void OnPointerExit(const PointerEventData& eventData) final;

 protected:
  Selectable() = default;

 private:
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

const char* StateName(Selectable::State state);

}  // namespace kick
