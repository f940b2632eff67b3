#include "app/desktop/InputMapper.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/Input.h"
#include "platform/Vector.h"
#include "platform/ui/EventSystem.h"

namespace kick::desktop {

namespace {

std::optional<KeyCode> MapKey(SDL_Keycode k) {
  // Relies on letters being consecutive on both sides: SDLK_c is 2 past SDLK_a and so maps to A +
  // 2. Digits and F1 to F12 work the same way.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    default: return std::nullopt;
  }
}

// The key at a place on the keyboard, named as on a US keyboard: the riding
// keys are bound by place, so they sit under the left hand on any layout.
std::optional<KeyCode> PlaceKey(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
  if (sc == SDL_SCANCODE_0) return KeyCode::Alpha0;
  switch (sc) {
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    default: break;
  }
  // The keys that print nothing (arrows, shifts, F keys) are named by place already.
  return MapKey(SDL_SCANCODE_TO_KEYCODE(sc));
}

// The scancode of a place key (the inverse of PlaceKey), for naming it.
SDL_Scancode PlaceScancode(KeyCode key) {
  int k = static_cast<int>(key);
  if (key >= KeyCode::A && key <= KeyCode::Z)
    return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (k - static_cast<int>(KeyCode::A)));
  if (key == KeyCode::Alpha0) return SDL_SCANCODE_0;
  if (key >= KeyCode::Alpha1 && key <= KeyCode::Alpha9)
    return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (k - static_cast<int>(KeyCode::Alpha1)));
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
    if (auto p = PlaceKey(static_cast<SDL_Scancode>(sc)); p && *p == key) return static_cast<SDL_Scancode>(sc);
  return SDL_SCANCODE_UNKNOWN;
}

PressedKey KeyFor(const SDL_Keysym& sym) {
  PressedKey k;
  if (auto p = PlaceKey(sym.scancode)) k.place = *p;
  if (auto n = MapKey(sym.sym)) k.name = *n;
  return k;
}

// The usual controller layout: A B X Y LB RB Back Start, then the stick clicks.
int MapButton(Uint8 b) {
  // The results are offsets from JoystickButton0. The d-pad falls to -1 because Handle reports it
  // as axes instead.
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return 0;
    case SDL_CONTROLLER_BUTTON_B: return 1;
    case SDL_CONTROLLER_BUTTON_X: return 2;
    case SDL_CONTROLLER_BUTTON_Y: return 3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
    case SDL_CONTROLLER_BUTTON_BACK: return 6;
    case SDL_CONTROLLER_BUTTON_START: return 7;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
    default: return -1;
  }
}

// The editing keys of a focused text field; held keys repeat, as in any text box.
void EditField(SDL_Keycode k) {
  using M = EventSystem::CaretMove;
  switch (k) {
    case SDLK_BACKSPACE: EventSystem::Backspace(); break;
    case SDLK_DELETE: EventSystem::DeleteForward(); break;
    case SDLK_LEFT: EventSystem::MoveCaret(M::Left); break;
    case SDLK_RIGHT: EventSystem::MoveCaret(M::Right); break;
    case SDLK_HOME: EventSystem::MoveCaret(M::Home); break;
    case SDLK_END: EventSystem::MoveCaret(M::End); break;
    case SDLK_KP_ENTER: EventSystem::Submit(); break;  // Return is the navigation's: it ends the edit
    default: break;
  }
}

// The clamp is for the lowest value: -32768 / 32767 is slightly below -1.
float Norm(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

void InputMapper::Init() {
  keyboard_.apply = [this](KeyCode key, bool) { ApplyKey(static_cast<int>(key)); };
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are handled as fingers
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) {
      SDL_Event e{};
      e.cdevice.type = SDL_CONTROLLERDEVICEADDED;
      e.cdevice.which = i;
      Handle(e);
    }
  Input::SetAcceleration({0, -1, 0});
}

void InputMapper::Shutdown() {
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
  controllers_.clear();
}

void InputMapper::SetWindowSize(int ww, int wh, int pw, int ph) {
  // At least 1, so a window reported as 0 by 0 cannot cause a division by zero in the scales
  // below.
  windowW_ = static_cast<float>(std::max(1, ww));
  windowH_ = static_cast<float>(std::max(1, wh));
  scaleX_ = static_cast<float>(std::max(1, pw)) / windowW_;
  scaleY_ = static_cast<float>(std::max(1, ph)) / windowH_;
}

// Goes from window units with y down to drawable pixels with y up. In a 1280 by 720 window with
// 2560 by 1440 pixels, (100, 20) becomes (200, 1400).
Vector2 InputMapper::ToPixels(float x, float y) const { return {x * scaleX_, (windowH_ - y) * scaleY_}; }

void InputMapper::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.type == SDL_KEYDOWN && EventSystem::FocusedInputField()) EditField(e.key.keysym.sym);
      if (e.key.repeat) break;
      if (e.type == SDL_KEYDOWN && covered_) break;  // the press lands on the ad
      // A key is known by its place (its release may come named otherwise
      // if the layout changed meanwhile).
      const PressedKey k = KeyFor(e.key.keysym);
      const KeyCode place = k.place != KeyCode::None ? k.place : k.name;
      if (place == KeyCode::None) break;
      if (e.type == SDL_KEYDOWN)
        keyboard_.Press({place, k.name});
      else
        keyboard_.Release(place);
      break;
    }
    case SDL_TEXTINPUT:
      if (EventSystem::FocusedInputField()) EventSystem::TypeText(e.text.text);
      break;
    case SDL_MOUSEMOTION: {
      Vector2 p = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // The engine's mouse follows at once (cheap); the UI and finger 0 once a frame.
      Input::AddMouseDelta({static_cast<float>(e.motion.xrel) * scaleX_, -static_cast<float>(e.motion.yrel) * scaleY_});
      Input::SetMousePosition(p);
      if (covered_) break;
      pendingMouse_ = p;
      pendingMouseHeld_ = (e.motion.state & SDL_BUTTON_LMASK) != 0;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      Vector2 p = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (button < 0) break;
      if (down && covered_) break;  // the press lands on the ad
      FlushMotion();
      Input::SetMousePosition(p);
      Input::SetMouseButton(button, down);
      mouse_[button] = down;
      if (button == 0) {
        if (down) {
          EventSystem::PointerDown(EventSystem::kMousePointer, p);
          Input::TouchDown(0, p);
        } else {
          EventSystem::PointerUp(EventSystem::kMousePointer, p);
          Input::TouchUp(0);
        }
      }
      break;
    }
    case SDL_MOUSEWHEEL: Input::AddScroll(static_cast<float>(e.wheel.y)); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Real touch screens: fingers after the emulated one (id 0 is the mouse).
      int id = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
      Vector2 p = ToPixels(e.tfinger.x * windowW_, e.tfinger.y * windowH_);
      if (e.type == SDL_FINGERMOTION) {
        if (!covered_) pendingFingers_[id] = p;
        break;
      }
      if (e.type == SDL_FINGERDOWN && covered_) break;
      FlushMotion();
      if (e.type == SDL_FINGERDOWN) {
        Input::TouchDown(id, p);
        EventSystem::PointerDown(id, p);
      } else {
        Input::TouchUp(id);
        EventSystem::PointerUp(id, p);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (controllers_.count(id))
          SDL_GameControllerClose(c);
        else
          controllers_[id] = c;
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        // A pulled controller must not leave a stick or a button held.
        for (int a = 0; a < 10; ++a) Input::SetJoystickAxis(a, 0);
        for (int b = 0; b < 10; ++b) Input::SetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + b), false);
        stickTilt_ = 0;
        SetPadKeys(nullptr);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int b = MapButton(e.cbutton.button);
      bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (down && covered_) break;
      if (b >= 0) Input::SetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + b), down);
      // The d-pad reads as the 6th and 7th axes.
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT) Input::SetJoystickAxis(5, down ? -1.0f : 0.0f);
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) Input::SetJoystickAxis(5, down ? 1.0f : 0.0f);
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_UP) Input::SetJoystickAxis(6, down ? 1.0f : 0.0f);
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_DOWN) Input::SetJoystickAxis(6, down ? -1.0f : 0.0f);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // Under the cover a stick only goes back to rest (the ad let go of it).
      if (covered_) break;
      float v = Norm(e.caxis.value);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: Input::SetJoystickAxis(0, v); break;
        case SDL_CONTROLLER_AXIS_LEFTY: Input::SetJoystickAxis(1, -v); break;  // up is positive
        case SDL_CONTROLLER_AXIS_RIGHTX:
          Input::SetJoystickAxis(3, v);
          stickTilt_ = v;
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY: Input::SetJoystickAxis(4, -v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
          bool left = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
          Input::SetJoystickAxis(left ? 8 : 9, std::max(0.0f, v));
          // The shared trigger axis: LT pushes it up, RT down.
          SDL_GameController* c = SDL_GameControllerFromInstanceID(e.caxis.which);
          if (c) {
            float lt = Norm(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
            float rt = Norm(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
            Input::SetJoystickAxis(2, std::max(0.0f, lt) - std::max(0.0f, rt));
          }
          break;
        }
        default: break;
      }
      break;
    }
    default: break;
  }
}

// Hands over the newest parked position of the mouse and of each finger. Handle calls it before a
// press or release, and SetCovered before it cancels the pointers; Update does not call it.
void InputMapper::FlushMotion() {
  if (pendingMouse_) {
    Vector2 p = *pendingMouse_;
    pendingMouse_.reset();
    EventSystem::PointerMove(EventSystem::kMousePointer, p);
    // Finger 0 exists only while the left button is down, so plain hovering moves the UI pointer
    // alone.
    if (pendingMouseHeld_) Input::TouchMove(0, p);
  }
  // The map is emptied before delivery, so motion parked by a handler during the loop waits for
  // the next flush and cannot disturb the iteration.
  auto fingers = std::move(pendingFingers_);
  pendingFingers_.clear();
  for (auto& [id, p] : fingers) {
    Input::TouchMove(id, p);
    EventSystem::PointerMove(id, p);
  }
}

void InputMapper::SetCovered(bool covered) {
  if (covered == covered_) return;
  covered_ = covered;
  if (!covered) return;
  // What moved before the cover still lands; then every pointer lets go.
  FlushMotion();
  for (const Touch& t : std::vector<Touch>(Input::touches()))
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) Input::TouchCancel(t.fingerId);
  EventSystem::CancelAll();
  // Keys, buttons and sticks held let go too: nothing rides on under the ad,
  // and after it a key acts again once pressed again.
  ReleaseAll();
  for (int i = 0; i < 256; ++i)
    if (pad_[i]) {
      pad_[i] = false;
      ApplyKey(i);
    }
  for (int a = 0; a < 10; ++a) Input::SetJoystickAxis(a, 0);
  for (int b = 0; b < 10; ++b) Input::SetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + b), false);
  stickTilt_ = 0;
}

void InputMapper::ReleaseAll() {
  pendingMouse_.reset();
  pendingFingers_.clear();
  keyboard_.ReleaseAll();
  for (int b = 0; b < 3; ++b)
    if (mouse_[b]) {
      mouse_[b] = false;
      Input::SetMouseButton(b, false);
    }
  // Fingers (the mouse's too) lift; the UI's pointers get their ups.
  for (const Touch& t : std::vector<Touch>(Input::touches()))
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) Input::TouchUp(t.fingerId);
  EventSystem::ReleaseAll();
}

std::string InputMapper::KeyLegend() {
  std::string out = "keys:";
  for (const KeyAction* a : KeyBindings::InMode("FreeRide"))
    out += std::string(out.size() > 5 ? ", " : " ") + a->label + " " + KeyBindings::BoundLabel(a->name);
  return out;
}

std::string InputMapper::KeyName(KeyCode key, bool byPlace) {
  // The layout's name for the key in that place; without a keyboard layout
  // (no video yet) the place's own name.
  if (byPlace) {
    SDL_Scancode sc = PlaceScancode(key);
    if (sc == SDL_SCANCODE_UNKNOWN) return "";
    const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(sc));
    if (!name || !*name) name = SDL_GetScancodeName(sc);
    return name ? name : "";
  }
  return "";
}

void InputMapper::ApplyKey(int i) {
  const auto key = static_cast<KeyCode>(i);
  Input::SetKey(key, keyboard_.Holds(key) || pad_[i]);
}

// Reads the controller's present state instead of following its events. A null controller reads as
// centred with nothing pressed, which releases whatever the pad was holding.
void InputMapper::SetPadKeys(SDL_GameController* c) {
  auto axis = [c](SDL_GameControllerAxis a) { return c ? Norm(SDL_GameControllerGetAxis(c, a)) : 0.0f; };
  auto button = [c](SDL_GameControllerButton b) { return c && SDL_GameControllerGetButton(c, b) != 0; };
  // The stick counts as left or right only beyond 0.35, and a trigger only beyond 0.2, so small
  // offsets at rest press nothing.
  const float x = axis(SDL_CONTROLLER_AXIS_LEFTX);
  const struct {
    KeyCode key;
    bool held;
  } keys[] = {
      {KeyCode::W, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.2f},
      {KeyCode::S, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 0.2f},
      {KeyCode::A, x < -0.35f || button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)},
      {KeyCode::D, x > 0.35f || button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)},
      {KeyCode::Space, button(SDL_CONTROLLER_BUTTON_A)},
      {KeyCode::LeftShift, button(SDL_CONTROLLER_BUTTON_X)},
  };
  for (auto& k : keys) {
    int i = static_cast<int>(k.key);
    // Only changes are passed on, so a key held over many frames is set once.
    if (pad_[i] != k.held) {
      pad_[i] = k.held;
      ApplyKey(i);
    }
  }
}

void InputMapper::Update(float dt) {
  // The first pad drives the keyboard stand-ins (none under a cover).
  SetPadKeys(controllers_.empty() || covered_ ? nullptr : controllers_.begin()->second);
  // Tilt: ',' and '.' lean the phone left and right, eased like a hand would.
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  float target = 0;
  if (keys[SDL_SCANCODE_COMMA]) target -= 1;
  if (keys[SDL_SCANCODE_PERIOD]) target += 1;
  if (std::fabs(stickTilt_) > std::fabs(target)) target = stickTilt_;
  float step = 3.0f * dt;
  tilt_ += std::clamp(target - tilt_, -step, step);
  // Held in landscape: gravity along -y, leaning moves it into x.
  float x = tilt_ * 0.8f;
  Input::SetAcceleration({x, -std::sqrt(std::max(0.0f, 1 - x * x)), 0});
}

}  // namespace kick::desktop
