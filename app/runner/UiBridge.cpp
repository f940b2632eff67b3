#include "app/runner/UiBridge.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiText.h"

namespace kick {

std::string UiAct(const std::string& action, GameObject& object) {
  if (action == "tap") return EventSystem::Tap(object);
  if (action == "press") return EventSystem::Press(object);
  if (action == "release") return EventSystem::Release(object);
  return "unknown UI action '" + action + "'";
}

std::string UiDrag(GameObject& object, Vector2 delta) { return EventSystem::Drag(object, delta); }

// A script's finger reaches both the input model (touch controls read it)
// and the UI (buttons under it), as a finger on a phone does.
std::string UiTouch(const std::string& phase, int fingerId, Vector2 position) {
  int pointer = EventSystem::kFirstScriptPointer + fingerId;
  if (phase == "down") {
    Input::TouchDown(fingerId, position);
    EventSystem::PointerDown(pointer, position);
  } else if (phase == "move") {
    Input::TouchMove(fingerId, position);
    EventSystem::PointerMove(pointer, position);
  } else if (phase == "up") {
    Input::TouchUp(fingerId);
    EventSystem::PointerUp(pointer, position);
  } else {
    return "touch needs down, move or up";
  }
  return {};
}

std::vector<std::pair<std::string, std::string>> UiActiveTexts() { return ActiveTexts(); }

std::string UiTextOf(GameObject& object, bool& found) {
  auto text = TextOf(object);
  found = text.has_value();
  return text.value_or("");
}

std::string UiObjectPath(const GameObject& object) { return ObjectPath(object); }

}  // namespace kick
