/*
 * Turns raw key, mouse, joystick and touch events into a steady per-frame picture that game code
 * can query by key, by named axis or button, or by touch. The feeding calls write into one shared
 * State; BeginFrame, run once per frame after feeding and before the queries, moves the collected
 * edges, mouse movement, scroll and touches into the fields that the queries read. Mouse position,
 * joystick axes, acceleration and axis overrides read through GetAxis skip that step and show the
 * latest value fed. A name may have several sources, such as keys and a stick, and an override set
 * for a name wins over all of them.
 */
#include "platform/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "platform/Log.h"

namespace kick {

namespace {

constexpr int kKeyCount = int(KeyCode::Count);
constexpr int kJoystickAxes = 28;

// Indexed by the KeyCode value, so the order must match the enum. A key added to the enum without
// a name here shifts the names after it or leaves a null pointer at the end, which KeyCodeFromName
// would then try to read.
const char* const kKeyNames[kKeyCount] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
    "JoystickButton0", "JoystickButton1", "JoystickButton2", "JoystickButton3", "JoystickButton4",
    "JoystickButton5", "JoystickButton6", "JoystickButton7", "JoystickButton8", "JoystickButton9",
    "JoystickButton10", "JoystickButton11", "JoystickButton12", "JoystickButton13", "JoystickButton14",
    "JoystickButton15", "JoystickButton16", "JoystickButton17", "JoystickButton18", "JoystickButton19",
};

// Relies on the joystick buttons being consecutive in KeyCode and does not check the range.
KeyCode Joy(int button) { return KeyCode(int(KeyCode::JoystickButton0) + button); }

// Lower case with spaces, underscores and dashes removed: "Left Shift" == "leftshift".
std::string Folded(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == ' ' || c == '_' || c == '-') continue;
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    out.push_back(char(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

// One binding of a named axis. Several may share a name; ReadAxis then picks the strongest. The
// slot is filled in by BeginFrame and stays -1 until then.
struct AxisSource {
  AxisDef def;
  float value = 0;  // smoothed (buttons only)
  int slot = -1;    // its name's place among the named buttons
};

// A finger stays listed until its end has been shown. One that goes down and up between two frames
// gives Began in the first frame, Ended in the second, and is gone in the third.
struct FingerState {
  int fingerId = 0;
  Vector2 position;
  Vector2 reported;   // position at the last frame
  bool fresh = true;  // went down since the last frame
  bool lifted = false;
  bool canceled = false;
  bool reportedEnd = false;  // its Ended/Canceled frame has been shown
};

struct State {
  // Keys: what the source says now, and the edges fed since the last frame.
  std::array<bool, kKeyCount> fed{};
  // Edges are collected apart from the current state so that a tap shorter than a frame is not
  // lost: it leaves both a press and a release here while fed is false again.
  std::array<bool, kKeyCount> pressedSinceFrame{};
  std::array<bool, kKeyCount> releasedSinceFrame{};
  // This frame's picture.
  std::array<bool, kKeyCount> held{};
  std::array<bool, kKeyCount> down{};
  std::array<bool, kKeyCount> used{};  // went down this frame, taken by UseKeyDown
  std::array<bool, kKeyCount> up{};

  Vector2 mouse;
  bool mouseKnown = false;
  Vector2 mouseAtFrame;
  Vector2 mouseDelta;
  float pendingScroll = 0;
  float scroll = 0;
  std::array<float, kJoystickAxes> joystick{};
  Vector3 accel;

  std::vector<AxisSource> axes;
  // The transparent comparator lets a string_view be looked up without building a string.
  std::map<std::string, float, std::less<>> overrides;
  std::map<std::string, float, std::less<>> overridesAtFrame;  // as the last frame saw them
  // Named buttons as the previous frame saw them: one slot per axis name
  // (the names are gathered again only when the axes change), and the
  // overrides of that frame, which win over the keys.
  std::vector<std::string> buttonNames;
  std::vector<char> buttonWasHeld;
  std::map<std::string, bool, std::less<>> overrideWasHeld;
  bool buttonNamesStale = true;
  std::set<std::string, std::less<>> reportedUnknown;

  std::vector<FingerState> fingers;
  std::vector<Touch> touches;
};

std::vector<AxisSource> DefaultAxes();

// Built on first use. DefaultAxes runs during that initialization, so it must not call S() itself.
State& S() {
  static State state = [] {
    State s;
    s.axes = DefaultAxes();
    return s;
  }();
  return state;
}

// Other buttons map to None, which the key queries and SetKey all ignore.
KeyCode MouseKey(int button) {
  if (button < 0 || button > 2) return KeyCode::None;
  return KeyCode(int(KeyCode::Mouse0) + button);
}

AxisDef Buttons(std::string name, KeyCode neg, KeyCode pos, KeyCode altNeg, KeyCode altPos) {
  AxisDef d;
  d.name = std::move(name);
  d.negativeButton = neg;
  d.positiveButton = pos;
  d.altNegativeButton = altNeg;
  d.altPositiveButton = altPos;
  // Rates per second: at 3, a held key takes a third of a second to go from 0 to 1, and as long to
  // fall back after release.
  d.gravity = 3;
  d.sensitivity = 3;
  d.snap = true;
  return d;
}

// A button that reads as an axis jumps to 1 and back at once.
AxisDef Button(std::string name, KeyCode pos, KeyCode altPos = KeyCode::None) {
  AxisDef d;
  d.name = std::move(name);
  d.positiveButton = pos;
  d.altPositiveButton = altPos;
  // The step is the rate times the frame time, so a 16 ms frame allows 16, far more than the
  // distance of 1. Any frame of at least a millisecond gets there in one go.
  d.gravity = 1000;
  d.sensitivity = 1000;
  return d;
}

AxisDef Mouse(std::string name, int axis) {
  AxisDef d;
  d.name = std::move(name);
  d.type = AxisType::MouseMovement;
  d.axis = axis;
  d.gravity = 0;
  d.dead = 0;
  // Applied to the pixels moved this frame, with no clamp and no frame time: 30 pixels give 3.0.
  d.sensitivity = 0.1f;
  return d;
}

AxisDef Stick(std::string name, int axis, float dead = 0.19f) {
  AxisDef d;
  d.name = std::move(name);
  d.type = AxisType::JoystickAxis;
  d.axis = axis;
  d.dead = dead;
  d.sensitivity = 1;
  return d;
}

// The usual input-manager set, plus the controller names the race input uses
// (Xbox layout: A 0, B 1, X 2, Y 3, LB 4, RB 5, Back 6, Start 7; sticks on
// axes 0/1 and 3/4, both triggers on the 3rd axis, LT the 9th, RT the 10th).
std::vector<AxisSource> DefaultAxes() {
  using K = KeyCode;
  // Repeated names are intended: "Horizontal" has a key source and a stick source, "Fire1" a key
  // source and a pad source. Order matters for ties in ReadAxis and for which entry DefineAxis
  // replaces.
  std::vector<AxisDef> defs = {
      Buttons("Horizontal", K::LeftArrow, K::RightArrow, K::A, K::D),
      Buttons("Vertical", K::DownArrow, K::UpArrow, K::S, K::W),
      Button("Fire1", K::LeftControl, K::Mouse0),
      Button("Fire2", K::LeftAlt, K::Mouse1),
      Button("Fire3", K::LeftShift, K::Mouse2),
      Button("Jump", K::Space),
      Mouse("Mouse X", 0),
      Mouse("Mouse Y", 1),
      Mouse("Mouse ScrollWheel", 2),
      Stick("Horizontal", 0),
      Stick("Vertical", 1),
      Button("Fire1", Joy(0)),
      Button("Fire2", Joy(1)),
      Button("Fire3", Joy(2)),
      Button("Jump", Joy(3)),
      Button("Submit", K::Return, K::Space),
      Button("Submit", Joy(0)),
      Button("Cancel", K::Escape),
      Button("Cancel", Joy(1)),
      Stick("DPadHorizontal", 5),
      Stick("DPadVertical", 6),
      Stick("LeftAnalogHorizontal", 0),
      Stick("LeftAnalogVertical", 1),
      Stick("RightAnalogHorizontal", 3),
      Stick("RightAnalogVertical", 4),
      Stick("Triggers", 2, 0.001f),
      Stick("LT", 8, 0.001f),
      Stick("RT", 9, 0.001f),
      Button("A", Joy(0)),
      Button("B", Joy(1)),
      Button("X", Joy(2)),
      Button("Y", Joy(3)),
      Button("LB", Joy(4)),
      Button("RB", Joy(5)),
      Button("Back", Joy(6)),
      Button("Start", Joy(7)),
  };
  std::vector<AxisSource> out;
  for (auto& d : defs) out.push_back(AxisSource{d, 0});
  return out;
}

bool Held(KeyCode k) {
  int i = int(k);
  // Index 0 is None, so an unbound button slot does not count as held.
  return i > 0 && i < kKeyCount && S().held[size_t(i)];
}

bool KnownAxis(std::string_view name) {
  for (const auto& a : S().axes)
    if (a.def.name == name) return true;
  return false;
}

void ReportUnknown(std::string_view kind, std::string_view name) {
  std::string key = std::string(kind) + "/" + std::string(name);
  // The kind is part of the key, so a name is logged once as an axis and once as a button, not on
  // every frame that asks for it.
  if (S().reportedUnknown.insert(key).second)
    Log::Error("Input " + std::string(kind) + " " + std::string(name) + " is not setup.");
}

// Gives -1, 0 or 1. Opposite directions held together cancel to 0, while a main key and its
// alternative on the same side count once.
float ButtonTarget(const AxisDef& d) {
  float target = 0;
  if (Held(d.positiveButton) || Held(d.altPositiveButton)) target += 1;
  if (Held(d.negativeButton) || Held(d.altNegativeButton)) target -= 1;
  return target;
}

float ApplyDead(float v, float dead) {
  if (std::fabs(v) < dead) return 0;
  return v;
}

// The value one source gives this frame; raw skips the button smoothing.
float SourceValue(const AxisSource& a, bool raw) {
  const AxisDef& d = a.def;
  const State& s = S();
  float v = 0;
  switch (d.type) {
    case AxisType::KeyOrMouseButton:
      // Only button sources differ between raw and smoothed: raw jumps straight to the target, the
      // other reads the value BeginFrame has been moving.
      v = raw ? ButtonTarget(d) : ApplyDead(a.value, d.dead);
      break;
    case AxisType::MouseMovement:
      if (d.axis == 0) v = s.mouseDelta.x * d.sensitivity;
      else if (d.axis == 1) v = s.mouseDelta.y * d.sensitivity;
      else if (d.axis == 2) v = s.scroll * d.sensitivity;
      break;
    case AxisType::JoystickAxis: {
      float j = (d.axis >= 0 && d.axis < kJoystickAxes) ? s.joystick[size_t(d.axis)] : 0.0f;
      j = std::clamp(j, -1.0f, 1.0f);
      // Rescaled past the dead zone so the stick does not jump from 0 to `dead`.
      float m = std::fabs(j);
      // A dead zone of 1 or more would make the division below divide by zero or flip the sign, so
      // it silences the axis instead.
      if (m < d.dead || d.dead >= 1) {
        v = 0;
      } else {
        // With dead 0.19, a stick at 0.595 gives (0.595 - 0.19) / 0.81 = 0.5, and full deflection
        // still gives 1 before the sensitivity.
        v = (j < 0 ? -1.0f : 1.0f) * (m - d.dead) / (1 - d.dead) * d.sensitivity;
      }
      break;
    }
  }
  return d.invert ? -v : v;
}

float ReadAxis(std::string_view name, bool raw) {
  const State& s = S();
  // Reads the live overrides, so one set after BeginFrame already counts here. It also works for a
  // name with no axis defined, without an error being logged.
  auto o = s.overrides.find(name);
  if (o != s.overrides.end()) return o->second;
  bool found = false;
  float best = 0;
  for (const auto& a : s.axes) {
    if (a.def.name != name) continue;
    found = true;
    float v = SourceValue(a, raw);
    // The largest magnitude wins and keeps its sign: a key at 0.4 and a stick at -0.7 give -0.7.
    // On a tie the earlier source stays.
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  if (!found) ReportUnknown("Axis", name);
  return best;
}

// Held state of a named button from the keys of this frame and the given overrides.
bool NamedButtonHeld(std::string_view name, const std::map<std::string, float, std::less<>>& overrides) {
  const State& s = S();
  auto o = overrides.find(name);
  // An override of zero or less forces the button up even while its key is held.
  if (o != overrides.end()) return o->second > 0;
  for (const auto& a : s.axes) {
    if (a.def.name != name || a.def.type != AxisType::KeyOrMouseButton) continue;
    // Negative buttons do not count, so the left arrow moves the "Horizontal" axis without holding
    // a button of that name.
    if (Held(a.def.positiveButton) || Held(a.def.altPositiveButton)) return true;
  }
  return false;
}

// The state in the frame before this one, with that frame's overrides winning over its keys. A
// name added since the last BeginFrame has no entry yet and reads as not held.
bool ButtonWasHeld(std::string_view name) {
  const State& s = S();
  auto o = s.overrideWasHeld.find(name);
  if (o != s.overrideWasHeld.end()) return o->second;
  for (size_t i = 0; i < s.buttonNames.size(); ++i)
    if (s.buttonNames[i] == name) return s.buttonWasHeld[i] != 0;
  return false;
}

bool ButtonKnown(std::string_view name) {
  // Both maps are checked because they differ between frames: an override just set is not in the
  // frame's copy yet, and one just cleared still holds its button until the next frame.
  if (S().overrides.count(name) || S().overridesAtFrame.count(name)) return true;
  if (KnownAxis(name)) return true;
  ReportUnknown("Button", name);
  return false;
}

FingerState* FindFinger(int id) {
  // Lifted fingers are passed over, so an id used again at once starts a new finger while the old
  // one still waits to show its end.
  for (auto& f : S().fingers)
    if (f.fingerId == id && !f.lifted) return &f;
  return nullptr;
}

void AdvanceTouches() {
  State& s = S();
  // Fingers whose end was shown last frame leave now.
  s.fingers.erase(std::remove_if(s.fingers.begin(), s.fingers.end(),
                                 [](const FingerState& f) { return f.reportedEnd; }),
                  s.fingers.end());
  s.touches.clear();
  for (auto& f : s.fingers) {
    Touch t;
    t.fingerId = f.fingerId;
    t.position = f.position;
    if (f.fresh) {
      // Even a tap shorter than a frame shows its Began first; the end follows.
      t.phase = TouchPhase::Began;
      // Cleared without looking at lifted, which leaves the end of a short tap for the next
      // frame's pass.
      f.fresh = false;
    } else if (f.lifted) {
      t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      t.deltaPosition = f.position - f.reported;
      // The entry is kept through this frame and erased at the start of the next pass.
      f.reportedEnd = true;
    } else if (f.position != f.reported) {
      t.phase = TouchPhase::Moved;
      t.deltaPosition = f.position - f.reported;
    } else {
      t.phase = TouchPhase::Stationary;
    }
    f.reported = f.position;
    s.touches.push_back(t);
  }
}

}  // namespace

// Tries the enum names first, then the aliases, then single digits: "Left Ctrl" folds to
// "leftctrl" and is found as an alias, "5" becomes Alpha5. The text "none" yields KeyCode::None,
// not nullopt, so callers that need a real key must check for both.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  std::string n = Folded(name);
  if (n.empty()) return std::nullopt;
  for (int i = 0; i < kKeyCount; ++i)
    if (Folded(kKeyNames[i]) == n) return KeyCode(i);
  static const std::map<std::string, KeyCode, std::less<>> aliases = {
      {"up", KeyCode::UpArrow},           {"down", KeyCode::DownArrow},
      {"left", KeyCode::LeftArrow},       {"right", KeyCode::RightArrow},
      {"leftctrl", KeyCode::LeftControl}, {"rightctrl", KeyCode::RightControl},
      {"enter", KeyCode::Return},         {"esc", KeyCode::Escape},
      {"del", KeyCode::Delete},
  };
  auto a = aliases.find(n);
  if (a != aliases.end()) return a->second;
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return KeyCode(int(KeyCode::Alpha0) + (n[0] - '0'));
  return std::nullopt;
}

const char* KeyCodeName(KeyCode key) {
  int i = int(key);
  if (i < 0 || i >= kKeyCount) return "None";
  return kKeyNames[i];
}

// ---- Queries ----

bool Input::GetKey(KeyCode key) { return Held(key); }

bool Input::GetKeyDown(KeyCode key) {
  int i = int(key);
  return i > 0 && i < kKeyCount && S().down[size_t(i)];
}

bool Input::GetKeyUp(KeyCode key) {
  int i = int(key);
  return i > 0 && i < kKeyCount && S().up[size_t(i)];
}

bool Input::anyKey() {
  for (int i = 1; i < kKeyCount; ++i)
    if (S().held[size_t(i)]) return true;
  return false;
}

bool Input::anyKeyDown() {
  for (int i = 1; i < kKeyCount; ++i)
    if (S().down[size_t(i)]) return true;
  return false;
}

float Input::GetAxis(std::string_view name) { return ReadAxis(name, false); }

float Input::GetAxisRaw(std::string_view name) { return ReadAxis(name, true); }

// Uses the overrides as BeginFrame copied them, so the answer holds still for the whole frame. A
// button override therefore takes effect one BeginFrame later than the same override read as an
// axis.
bool Input::GetButton(std::string_view name) { return ButtonKnown(name) && NamedButtonHeld(name, S().overridesAtFrame); }

bool Input::GetButtonDown(std::string_view name) {
  if (!ButtonKnown(name)) return false;
  // Once UseKeyDown has taken a key, every named button bound to it reports no press for the rest
  // of the frame, even if another of its keys went down too.
  for (const auto& a : S().axes)
    if (a.def.name == name && a.def.type == AxisType::KeyOrMouseButton) {
      int p = int(a.def.positiveButton), q = int(a.def.altPositiveButton);
      if ((p > 0 && p < kKeyCount && S().used[size_t(p)]) || (q > 0 && q < kKeyCount && S().used[size_t(q)])) return false;
    }
  // A held button went down this frame when it was not held last frame, or
  // when one of its keys was tapped between two frames.
  const State& s = S();
  bool wasHeld = ButtonWasHeld(name);
  if (NamedButtonHeld(name, s.overridesAtFrame) && !wasHeld) return true;
  // While an override is in force the keys have no say, so a tap on one is not a press.
  if (s.overridesAtFrame.count(name)) return false;
  for (const auto& a : s.axes) {
    if (a.def.name != name || a.def.type != AxisType::KeyOrMouseButton) continue;
    // Catches a tap that is already over, where nothing is held any more. A second key pressed
    // while the button was already held makes no new press.
    if (GetKeyDown(a.def.positiveButton) || GetKeyDown(a.def.altPositiveButton)) return !wasHeld;
  }
  return false;
}

bool Input::GetButtonUp(std::string_view name) {
  if (!ButtonKnown(name)) return false;
  const State& s = S();
  bool wasHeld = ButtonWasHeld(name);
  bool heldNow = NamedButtonHeld(name, s.overridesAtFrame);
  if (wasHeld && !heldNow) return true;
  // Still held through another key, or governed by an override, so a single key going up is not a
  // release of the button.
  if (heldNow || s.overridesAtFrame.count(name)) return false;
  // A tap between two frames: down and up in the same frame.
  for (const auto& a : s.axes) {
    if (a.def.name != name || a.def.type != AxisType::KeyOrMouseButton) continue;
    if (GetKeyUp(a.def.positiveButton) || GetKeyUp(a.def.altPositiveButton)) return true;
  }
  return false;
}

// Takes a key press so that later GetKeyDown and GetButtonDown calls this frame miss it. The key
// still reads as held and its release is still reported; a key that did not go down this frame is
// left alone.
void Input::UseKeyDown(KeyCode key) {
  int i = int(key);
  if (i <= 0 || i >= kKeyCount || !S().down[size_t(i)]) return;
  S().down[size_t(i)] = false;
  S().used[size_t(i)] = true;
}

bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }

Vector3 Input::mousePosition() { return ToVector3(S().mouse); }

Vector2 Input::mouseScrollDelta() { return {0, S().scroll}; }

int Input::touchCount() { return int(S().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  if (index < 0 || index >= int(t.size())) return Touch{};
  return t[size_t(index)];
}

// The list is rebuilt by BeginFrame, so references to its elements should not be kept across
// frames.
const std::vector<Touch>& Input::touches() { return S().touches; }

Vector3 Input::acceleration() { return S().accel; }

// ---- Axes ----

void Input::DefineAxis(const AxisDef& def) {
  // Replaces the first source with the same name and type, so redefining "Horizontal" as a stick
  // leaves its keys in place. The name is unchanged, so the slot remains valid and the names need
  // no regathering.
  for (auto& a : S().axes) {
    if (a.def.name == def.name && a.def.type == def.type) {
      a.def = def;
      a.value = 0;
      return;
    }
  }
  S().axes.push_back(AxisSource{def, 0});
  // Needed because the new source still has slot -1, which BeginFrame would otherwise use as an
  // index.
  S().buttonNamesStale = true;
}

void Input::RemoveAxis(std::string_view name) {
  auto& axes = S().axes;
  axes.erase(std::remove_if(axes.begin(), axes.end(), [&](const AxisSource& a) { return a.def.name == name; }),
             axes.end());
  S().buttonNamesStale = true;
}

// ---- Feeding ----

void Input::SetKey(KeyCode key, bool down) {
  int i = int(key);
  if (i <= 0 || i >= kKeyCount) return;
  State& s = S();
  // Compared with the last fed state, so repeated downs for a held key make no new edge. Down then
  // up between two frames sets both flags, and the frame shows a press and a release with the key
  // not held.
  if (down && !s.fed[size_t(i)]) s.pressedSinceFrame[size_t(i)] = true;
  if (!down && s.fed[size_t(i)]) s.releasedSinceFrame[size_t(i)] = true;
  s.fed[size_t(i)] = down;
}

void Input::SetMouseButton(int button, bool down) { SetKey(MouseKey(button), down); }

void Input::SetMousePosition(Vector2 pixels) {
  State& s = S();
  if (!s.mouseKnown) {
    // The first position is where the mouse already was: no movement.
    s.mouseKnown = true;
    s.mouseAtFrame = pixels;
  }
  s.mouse = pixels;
}

void Input::AddMouseDelta(Vector2 pixels) {
  State& s = S();
  s.mouse += pixels;
  if (!s.mouseKnown) {
    s.mouseKnown = true;
    // Unlike a first absolute position, a first relative move is real movement, so the start point
    // is set back by it and the next frame's delta includes it.
    s.mouseAtFrame = s.mouse - pixels;
  }
}

void Input::AddScroll(float notches) { S().pendingScroll += notches; }

void Input::SetJoystickAxis(int axis, float value) {
  // Axes out of range are dropped. The value is stored as given and clamped to -1..1 when it is
  // read.
  if (axis < 0 || axis >= kJoystickAxes) return;
  S().joystick[size_t(axis)] = value;
}

void Input::SetAcceleration(Vector3 value) { S().accel = value; }

void Input::SetAxisOverride(std::string_view name, float value) {
  auto& o = S().overrides;
  auto it = o.find(name);
  if (it != o.end()) it->second = value;
  else o.emplace(std::string(name), value);
}

void Input::ClearAxisOverride(std::string_view name) {
  auto& o = S().overrides;
  auto it = o.find(name);
  if (it != o.end()) o.erase(it);
}

void Input::TouchDown(int fingerId, Vector2 position) {
  // A finger already down is just moved, which lets SetTouches call this for each touch in
  // contact.
  if (FingerState* f = FindFinger(fingerId)) {
    f->position = position;
    return;
  }
  FingerState f;
  f.fingerId = fingerId;
  f.position = position;
  f.reported = position;
  S().fingers.push_back(f);
}

void Input::TouchMove(int fingerId, Vector2 position) {
  if (FingerState* f = FindFinger(fingerId)) f->position = position;
}

void Input::TouchUp(int fingerId) {
  // Marks the finger without removing it, since AdvanceTouches still has to show its end. An id
  // that is not down is ignored.
  if (FingerState* f = FindFinger(fingerId)) f->lifted = true;
}

void Input::TouchCancel(int fingerId) {
  if (FingerState* f = FindFinger(fingerId)) {
    f->lifted = true;
    f->canceled = true;
  }
}

void Input::SetTouches(const std::vector<Touch>& current) {
  std::vector<int> listed;
  for (const Touch& t : current) {
    listed.push_back(t.fingerId);
    if (t.phase == TouchPhase::Ended) TouchUp(t.fingerId);
    else if (t.phase == TouchPhase::Canceled) TouchCancel(t.fingerId);
    else TouchDown(t.fingerId, t.position);  // moves a finger already down
  }
  // The list is taken as complete: a finger that is down but not named in it counts as lifted and
  // will show Ended.
  for (auto& f : S().fingers)
    if (!f.lifted && std::find(listed.begin(), listed.end(), f.fingerId) == listed.end()) f.lifted = true;
}

// ---- Frame loop ----

void Input::BeginFrame(float unscaledDeltaTime) {
  State& s = S();
  // A zero or negative frame time becomes 0, so smoothed buttons stop gliding, while key edges and
  // touches still advance.
  float dt = unscaledDeltaTime > 0 ? unscaledDeltaTime : 0;

  // Named-button edges compare with what the frame before saw (its keys and
  // its overrides), so an override set between frames makes an edge too.
  // (This runs every frame: no map is built and no name compared here.)
  if (s.buttonNamesStale) {
    s.buttonNames.clear();
    for (auto& a : s.axes) {
      auto at = std::find(s.buttonNames.begin(), s.buttonNames.end(), a.def.name);
      a.slot = int(at - s.buttonNames.begin());
      if (at == s.buttonNames.end()) s.buttonNames.push_back(a.def.name);
    }
    s.buttonWasHeld.assign(s.buttonNames.size(), 0);
    s.buttonNamesStale = false;
  }
  // Reads s.held at the moment of the call. Before the key loop below that is still the previous
  // frame, which the was-held flags need; after it, it is the new frame, which the smoothing
  // needs. Moving either use across the loop would break it.
  auto held = [&s](KeyCode k) {
    int i = int(k);
    return i > 0 && i < kKeyCount && s.held[size_t(i)];
  };
  // Recomputed from the keys on each frame, also after the names were regathered, so a button held
  // while axes are added or removed makes no false press.
  std::fill(s.buttonWasHeld.begin(), s.buttonWasHeld.end(), 0);
  for (const auto& a : s.axes)
    if (a.def.type == AxisType::KeyOrMouseButton && (held(a.def.positiveButton) || held(a.def.altPositiveButton)))
      s.buttonWasHeld[size_t(a.slot)] = 1;
  s.overrideWasHeld.clear();
  // Must come before the copy on the next line, which overwrites the previous frame's overrides.
  for (const auto& o : s.overridesAtFrame) s.overrideWasHeld[o.first] = o.second > 0;
  // Copies also when just the frame's map has entries, so that cleared overrides disappear from
  // it.
  if (!s.overrides.empty() || !s.overridesAtFrame.empty()) s.overridesAtFrame = s.overrides;

  for (size_t i = 0; i < size_t(kKeyCount); ++i) {
    // The collected edges become this frame's and are cleared, so each is shown for exactly one
    // frame.
    s.down[i] = s.pressedSinceFrame[i];
    s.used[i] = false;
    s.up[i] = s.releasedSinceFrame[i];
    s.held[i] = s.fed[i];
    s.pressedSinceFrame[i] = false;
    s.releasedSinceFrame[i] = false;
  }

  s.mouseDelta = s.mouseKnown ? s.mouse - s.mouseAtFrame : Vector2{};
  s.mouseAtFrame = s.mouse;
  s.scroll = s.pendingScroll;
  s.pendingScroll = 0;

  for (auto& a : s.axes) {
    if (a.def.type != AxisType::KeyOrMouseButton) continue;
    const AxisDef& d = a.def;
    float target = (held(d.positiveButton) || held(d.altPositiveButton) ? 1.0f : 0.0f) -
                   (held(d.negativeButton) || held(d.altNegativeButton) ? 1.0f : 0.0f);
    if (target == 0 && a.value == 0) continue;  // at rest
    if (target != 0) {
      // Reversing with snap drops the old value first: at 0.5 with the opposite key pressed,
      // sensitivity 3 and a 0.02 s frame, the result is -0.06, where without snap it would be
      // 0.44.
      if (a.def.snap && a.value != 0 && (a.value > 0) != (target > 0)) a.value = 0;
      float step = a.def.sensitivity * dt;
      // Lands exactly on the target when it is within one step, so the value neither overshoots
      // nor trembles around it.
      a.value = std::fabs(target - a.value) <= step ? target : a.value + (target > a.value ? step : -step);
    } else {
      float step = a.def.gravity * dt;
      a.value = std::fabs(a.value) <= step ? 0 : a.value + (a.value > 0 ? -step : step);
    }
  }

  AdvanceTouches();
}

void Input::ReleaseAll() {
  State& s = S();
  // Goes through SetKey so that the next BeginFrame reports a release for each key. Until then the
  // queries still show the keys as held.
  for (int i = 1; i < kKeyCount; ++i)
    if (s.fed[size_t(i)]) SetKey(KeyCode(i), false);
  s.joystick.fill(0);
  s.overrides.clear();
  for (auto& f : s.fingers)
    if (!f.lifted) TouchCancel(f.fingerId);
}

void Input::Reset() {
  State& s = S();
  // Drops everything at once, without release edges or touch ends, and forgets which unknown names
  // were logged. A fresh State has no axes, so the defaults are put back; axes added through
  // DefineAxis are lost.
  s = State{};
  s.axes = DefaultAxes();
}

}  // namespace kick
