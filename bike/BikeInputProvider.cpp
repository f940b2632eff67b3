/*
 * Samples six key and button pairs each frame into floats of 0 or 1, then passes them to the bike
 * in one call. The results stay in the component's fields, which the property table reads back as
 * digits. Until keys are assigned, by setDefaultInput or directly, only the buttons count.
 */
#include "bike/BikeInputProvider.h"

#include "bike/RivoBikeController.h"
#include "bike/UiButton_Rivo.h"
#include "platform/Properties.h"

using kick::KeyCode;

namespace {
// Key and button are alternatives, so holding both still gives 1. An empty button handle is
// skipped before isPressed is read.
float Held(KeyCode key, const kick::Handle<UiButton_Rivo>& button) {
  bool down = (key != KeyCode::None && kick::Input::GetKey(key)) || (button && button->isPressed);
  return down ? 1.0f : 0.0f;
}
}  // namespace

void BikeInputProvider::Update() { SetPlayerInput(); }

void BikeInputProvider::setDefaultInput() {
  AccelerateKey = KeyCode::W;
  ReverseKey = KeyCode::S;
  HandBrakeKey = KeyCode::Space;
  SteeringLeftKey = KeyCode::A;
  SteeringRightKey = KeyCode::D;
  WheelieKey = KeyCode::LeftShift;
}

void BikeInputProvider::SetPlayerInput() {
  Accelerate = Held(AccelerateKey, AccelerateButton);
  Reverse = Held(ReverseKey, ReverseButton);
  HandBrake = Held(HandBrakeKey, HandBrakeButton);
  SteeringLeft = Held(SteeringLeftKey, SteeringLeftButton);
  SteeringRight = Held(SteeringRightKey, SteeringRightButton);
  Wheelie = Held(WheelieKey, WheelieButton);
  // Without a bike the fields above are still refreshed; only the hand-over is skipped.
  if (auto* bike = rivoBikeController.get())
    bike->provideInput(Accelerate, Reverse, HandBrake, SteeringLeft, SteeringRight, Wheelie);
}

const kick::PropertyTable* BikeInputProvider::Properties() const {
  using F = kick::Fields<BikeInputProvider>;
  // Built on the first call and shared by every instance, so the getters take the component as a
  // parameter.
  static const kick::PropertyTable table = kick::PropertyTable::Of<BikeInputProvider>({
      // Each input as held (1) or not (0).
      F::Show("Accelerate", [](const BikeInputProvider& c) { return c.Accelerate > 0; }).Digit(),
      F::Show("Reverse", [](const BikeInputProvider& c) { return c.Reverse > 0; }).Digit(),
      F::Show("HandBrake", [](const BikeInputProvider& c) { return c.HandBrake > 0; }).Digit(),
      F::Show("SteeringLeft", [](const BikeInputProvider& c) { return c.SteeringLeft > 0; }).Digit(),
      F::Show("SteeringRight", [](const BikeInputProvider& c) { return c.SteeringRight > 0; }).Digit(),
      F::Show("Wheelie", [](const BikeInputProvider& c) { return c.Wheelie > 0; }).Digit(),
  });
  return &table;
}
