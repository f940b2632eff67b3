/*
 * Each update samples key and button for every control, stores the result as 0 or 1 in the public
 * fields, then passes all six to the bike in one call. The fields are overwritten each time, so a
 * value set from elsewhere lasts only until the next update.
 */
#include "bike/BikeInputProvider.h"

#include "bike/RivoBikeController.h"
#include "bike/UiButton_Rivo.h"

using kick::KeyCode;

namespace {
// Either source is enough. An unbound key or absent button is skipped and counts as released.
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
  // Without a bike the fields are still refreshed, so Describe stays current.
  if (auto* bike = rivoBikeController.get())
    bike->provideInput(Accelerate, Reverse, HandBrake, SteeringLeft, SteeringRight, Wheelie);
}

std::string BikeInputProvider::Describe() const {
  auto v = [](float f) { return f > 0 ? "1" : "0"; };
  return std::string("Accelerate=") + v(Accelerate) + " Reverse=" + v(Reverse) + " HandBrake=" + v(HandBrake) +
         " SteeringLeft=" + v(SteeringLeft) + " SteeringRight=" + v(SteeringRight) + " Wheelie=" + v(Wheelie);
}
