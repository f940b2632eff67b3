// UiBridge: what the runner's script needs of the UI model, in one place.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Vector.h"

namespace kick {

class GameObject;

// tap, press or release an element by object; "" on success, else why not.
// As a finger (`direct` false) the tap lands at the element's centre, so
// whatever covers it takes it instead and the command fails with "NAME is
// covered by OTHER" (a full-screen ad: "NAME is covered by the full-screen
// ad"); `direct` acts on the element itself whatever lies on top.
std::string UiAct(const std::string& action, GameObject& object, bool direct = false);
std::string UiDrag(GameObject& object, Vector2 delta, bool direct = false);
// "" when a finger at the object's centre reaches it, else what covers it.
std::string UiCoveredBy(GameObject& object);
// "" when a finger at the object's centre lands on `by` (an object of that
// name or one inside it; "ad" for the full-screen ad), else what it finds.
std::string UiCheckCoveredBy(GameObject& object, const std::string& by);
// down|move|up for a finger, fed to the input model and the UI pointers.
// While a full-screen ad shows, downs and moves land on the ad, not the game;
// ups always go through.
std::string UiTouch(const std::string& phase, int fingerId, Vector2 position);
// Once a frame: when a full-screen ad comes up, every finger and scripted
// press on the game is let go (a phone cancels the touches under it).
void UiWatchAdCover();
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
