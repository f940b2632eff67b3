/*
 * Works out each frame whether the player is on the controller or the keyboard and keeps the
 * answer in inputDevice. Update asks ControllerActivity and changes the device only on a sign of
 * the other one, so an idle rider keeps the current setting.
 */
#include "racing/Vexa_InputManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Properties.h"

using namespace kick;

Handle<Vexa_InputManager> Vexa_InputManager::instance;

void Vexa_InputManager::Awake() {
  // The last manager to wake takes over the shared handle.
  instance = this;
  if (dontDestroyOnLoad) DontDestroyOnLoad(&gameObject());
}

bool Vexa_InputManager::ControllerActivity() const {
  for (int b = 0; b < 20; ++b)
    if (Input::GetKey(KeyCode(int(KeyCode::JoystickButton0) + b))) return true;
  // The triggers count on their own axes too: a rider who only squeezes RT is on the controller.
  for (const char* axis : {"LeftAnalogHorizontal", "LeftAnalogVertical", "Triggers", "RightAnalogHorizontal", "RightAnalogVertical",
                           "RT", "LT"})
    if (Input::GetAxisRaw(axis) != 0) return true;
  return false;
}

void Vexa_InputManager::Update() {
  if (!autoDetectInputDevice) return;
  bool controller = ControllerActivity();
  if (inputDevice == InputDevice::Keyboard && controller) {
    inputDevice = InputDevice::XboxController;
    Log::Info("Switched to Controller input");
  } else if (inputDevice == InputDevice::XboxController && !controller && Input::anyKeyDown()) {
    // Reached only with the controller quiet and a key newly pressed; letting go of the stick
    // alone does not switch back.
    inputDevice = InputDevice::Keyboard;
    Log::Info("Switched to Keyboard input");
  }
}

const kick::PropertyTable* Vexa_InputManager::Properties() const {
  using F = kick::Fields<Vexa_InputManager>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<Vexa_InputManager>({
      F::Field("inputDevice", &Vexa_InputManager::inputDevice).Names({"Keyboard", "XboxController"}),
  });
  return &table;
}
