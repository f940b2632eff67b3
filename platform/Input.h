// Input: the engine's input, polled by behaviours as a static facade (keys,
// mouse, named axes and buttons, touches, accelerometer).
//
// Nothing here reads a device. A source (a test, the runner's script, the
// desktop front end) feeds state at any time with the Set... calls, and the
// frame loop calls BeginFrame once per frame before any update. BeginFrame
// turns what was fed since the previous frame into this frame's picture:
// "went down" / "went up" edges hold for exactly that one frame, smoothed
// axes advance by the frame's unscaled time, and touches get their phases.
// A key pressed and released between two frames still reports both edges.
// Main thread only, like the behaviours that read it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector.h"

namespace kick {

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Mouse0, Mouse1, Mouse2,
  JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
  JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
  JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
  JoystickButton15, JoystickButton16, JoystickButton17, JoystickButton18, JoystickButton19,
  Count  // not a key: the number of key codes
};

// "W", "LeftShift", "Space", "UpArrow", "Mouse0", "JoystickButton3", any case.
// The input-manager spellings work too: "left shift", "left ctrl", "up",
// "enter", "mouse 0", "joystick button 3", "1" (= Alpha1).
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
const char* KeyCodeName(KeyCode key);  // the enumerator's name, "None" for out of range

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin bottom-left
  Vector2 deltaPosition;  // movement since the previous frame (0 when it began)
  TouchPhase phase = TouchPhase::Began;

  Touch() = default;
  Touch(int fingerId, Vector2 position, TouchPhase phase = TouchPhase::Began, Vector2 deltaPosition = {})
      : fingerId(fingerId), position(position), deltaPosition(deltaPosition), phase(phase) {}
};

enum class AxisType { KeyOrMouseButton, MouseMovement, JoystickAxis };

// One source of a named axis. Several sources may share a name ("Horizontal"
// from the arrows and from the stick); the axis reads the strongest of them.
struct AxisDef {
  std::string name;
  KeyCode negativeButton = KeyCode::None;
  KeyCode positiveButton = KeyCode::None;
  KeyCode altNegativeButton = KeyCode::None;
  KeyCode altPositiveButton = KeyCode::None;
  float gravity = 0;      // units per second back toward 0 when no button is held
  float dead = 0.001f;    // |value| below this reads 0
  float sensitivity = 1;  // buttons: units per second toward the target; others: scale
  bool snap = false;      // reversing direction jumps through 0 at once
  bool invert = false;
  AxisType type = AxisType::KeyOrMouseButton;
  int axis = 0;  // MouseMovement: 0 x, 1 y, 2 scroll wheel. JoystickAxis: 0 x, 1 y, 2 the 3rd axis...
};

class Input {
 public:
  // ---- Queries (behaviours) ----
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);    // went up this frame
  static bool anyKey();                 // any key, mouse or joystick button held
  static bool anyKeyDown();

  // Smoothed value in [-1, 1] for buttons; mouse and stick axes are scaled,
  // not smoothed. Unknown names log "Input Axis NAME is not setup." once and read 0.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);  // -1, 0 or 1 for buttons
  // A named button is held while any positive button of its sources is held
  // (or its override is above 0). Unknown names log "Input Button NAME is not setup." once.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  // The key's press this frame is taken: GetKeyDown and GetButtonDown of the
  // buttons it feeds read false for the rest of the frame (held stays held).
  // The UI's keyboard navigation takes the Escape or Enter it acted on, so
  // the game under a panel does not act on the same press again.
  static void UseKeyDown(KeyCode key);

  static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();  // pixels, origin bottom-left, z = 0
  static Vector2 mouseScrollDelta();  // notches scrolled this frame (y)

  static int touchCount();
  static Touch GetTouch(int index);  // a default Touch for an index out of range
  static const std::vector<Touch>& touches();
  static Vector3 acceleration();

  // ---- Axes ----
  // Replaces the source with the same name and type, or adds it.
  static void DefineAxis(const AxisDef& def);
  static void RemoveAxis(std::string_view name);  // every source of that name

  // ---- Feeding (sources) ----
  static void SetKey(KeyCode key, bool down);
  static void SetMouseButton(int button, bool down);
  static void SetMousePosition(Vector2 pixels);
  static void AddMouseDelta(Vector2 pixels);  // relative movement (moves the position too)
  static void AddScroll(float notches);
  static void SetJoystickAxis(int axis, float value);  // held until set again; y up is positive
  static void SetAcceleration(Vector3 value);
  // Holds GetAxis and GetAxisRaw of `name` at value until cleared, at once;
  // a script's "axis NAME VALUE". The named button counts as held while the
  // value is above 0, from the next frame on (buttons change with frames, like keys).
  static void SetAxisOverride(std::string_view name, float value);
  static void ClearAxisOverride(std::string_view name);

  // Fingers by id; the phases follow from frame to frame: Began on the frame
  // after TouchDown, then Moved or Stationary, Ended (or Canceled) on the
  // frame after TouchUp, gone the frame after. A touch that goes down and up
  // between two frames still shows Began, then Ended.
  static void TouchDown(int fingerId, Vector2 position);
  static void TouchMove(int fingerId, Vector2 position);  // ignored for a finger not down
  static void TouchUp(int fingerId);
  static void TouchCancel(int fingerId);
  // The fingers on the screen now, as a whole: new ids go down, known ids
  // move, missing ids (and entries with phase Ended or Canceled) lift.
  static void SetTouches(const std::vector<Touch>& current);
  // Lets go of everything held: keys and buttons go up, sticks and the
  // script's axis holds go back to rest, fingers are cancelled (something
  // came over the game; what was held then must not act after it).
  static void ReleaseAll();

  // ---- Frame loop ----
  static void BeginFrame(float unscaledDeltaTime);
  // Everything released and zeroed, the default axes restored.
  static void Reset();
};

}  // namespace kick
