// UiBridge: what the runner's script needs of the UI model, in one place.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Vector.h"

namespace kick {

class GameObject;

// tap, press or release an element by object; "" on success, else why not.
std::string UiAct(const std::string& action, GameObject& object);
std::string UiDrag(GameObject& object, Vector2 delta);
// down|move|up for a finger, fed to the input model and the UI pointers.
std::string UiTouch(const std::string& phase, int fingerId, Vector2 position);
// Every active text as (object path, text).
std::vector<std::pair<std::string, std::string>> UiActiveTexts();
std::string UiTextOf(GameObject& object, bool& found);
std::string UiObjectPath(const GameObject& object);
// What is drawn where, in screen pixels with the origin at the bottom left,
// one line each: "screen W H", then "KIND X Y W H PATH" for every visible UI
// object (KIND control, text, image, or keepclear for what banners avoid), the
// frame-rate readout ("readout"), the banners and medium rectangles shown
// ("banner", "mrec"), and a full-screen ad's close button ("close").
std::vector<std::string> UiScreenRects();

}  // namespace kick
