// ComponentStates: what the script's checks read of the components' own
// descriptions (the `dump components` state, "key=value ...").
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kick {

// KEY=number in a component's state; KEY.x / .y / .z picks one of a
// comma-separated triple (pos=1,2,3).
struct ValueKey {
  std::string key;
  int part = 0;
};
ValueKey ParseValueKey(std::string key);

// The number each component of TYPE on an active object shows for the key,
// with its text as printed.
std::vector<std::pair<float, std::string>> ValuesOf(const std::string& type, const ValueKey& k);

// Some live component of TYPE (active or not) has TEXT in its state.
bool AnyStateContains(const std::string& type, const std::string& text);

}  // namespace kick
