// UiText: reading what the UI shows, for the runner's `dump ui` and
// `expect ui` and for tests.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kick {

class GameObject;

// Names from the root down, joined by '/': "Canvas/Panel/Title".
std::string ObjectPath(const GameObject& object);

// Every active, enabled text of the loaded scenes in hierarchy order, as
// (object path, text).
std::vector<std::pair<std::string, std::string>> ActiveTexts();

// What an object shows as text: its Text, else its InputField's text, else
// the first active Text below it (a button's label); none when there is no text.
std::optional<std::string> TextOf(const GameObject& object);

}  // namespace kick
