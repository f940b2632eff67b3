// Vexa_InputManager: the player's control bindings, keyboard and game
// controller on the desktop and the on-screen controls on phones, and which
// of the two desktop devices is in use (switched on activity).
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Input.h"

// Keeps the bindings as plain data with defaults, grouped by device, next to the setting that says
// which desktop device is in use. Update rewrites inputDevice while autoDetectInputDevice is on,
// and the manager itself reads none of the bindings: changing one has no effect on how the device
// is detected.
class UIButton;

// Properties lists the names in the order of these values, Keyboard first, so a new device has to
// be added at the same place in both.
enum class InputDevice { Keyboard = 0, XboxController = 1 };

struct KeyboardInput {
  std::string verticalAxis = "Vertical";
  std::string horizontalAxis = "Horizontal";
  std::string handbrakeAxis = "Jump";
  kick::KeyCode nitroKey = kick::KeyCode::LeftShift;
  kick::KeyCode respawnKey = kick::KeyCode::Return;
  kick::KeyCode pauseKey = kick::KeyCode::Escape;
  kick::KeyCode switchCameraKey = kick::KeyCode::V;
  kick::KeyCode lookLeftKey = kick::KeyCode::Q;
  kick::KeyCode lookRightKey = kick::KeyCode::E;
  kick::KeyCode lookBackKey = kick::KeyCode::C;
  std::string orbitX = "Mouse X";
  std::string orbitY = "Mouse Y";
};

// Each trigger has an axis of its own here, where the keyboard has the single verticalAxis.
struct XboxControllerInput {
  std::string throttleAxis = "RT";
  std::string negativeVerticalAxis = "LT";
  std::string horizontalAxis = "LeftAnalogHorizontal";
  std::string handbrakeButton = "B";
  std::string nitroButton = "A";
  std::string respawnButton = "Y";
  std::string pauseButton = "Start";
  std::string switchCameraButton = "Back";
  std::string lookLeftButton = "LB";
  std::string lookRightButton = "RB";
  std::string lookBackButton = "RightAnalogueClick";
  std::string orbitX = "RightAnalogHorizontal";
  std::string orbitY = "RightAnalogVertical";
};

struct MobileInput {
  kick::Handle<UIButton> accelerate, brake, handBrake, nitro, steerRight, steerLeft;
};

class Vexa_InputManager : public kick::Behaviour {
 public:
  static kick::Handle<Vexa_InputManager> instance;

  InputDevice inputDevice = InputDevice::Keyboard;
  // When false, Update leaves inputDevice as it was set.
  bool autoDetectInputDevice = true;
  KeyboardInput keyboardInput;
  XboxControllerInput xboxControllerInput;
  MobileInput mobileInput;
  bool dontDestroyOnLoad = false;

  void Awake() override;
  void Update() override;

  bool ControllerActivity() const;
  const kick::PropertyTable* Properties() const override;
};
