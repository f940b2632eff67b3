/*
 * Reads numbers and text out of the one-line descriptions that live components give of themselves.
 * A script's key is first split into a name and a part, then looked up in the description of each
 * component of the wanted type. Nothing is cached: each call walks the engine's objects again.
 */
#include "app/runner/ComponentStates.h"

#include "app/runner/ScriptTokens.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace kick {

ValueKey ParseValueKey(std::string key) {
  ValueKey k;
  // pos.y becomes key pos with part 1; a bare .x is too short and stays a plain key.
  if (key.size() > 2 && key[key.size() - 2] == '.' && std::string("xyz").find(key.back()) != std::string::npos) {
    k.part = int(std::string("xyz").find(key.back()));
    key = key.substr(0, key.size() - 2);
  }
  k.key = key;
  return k;
}

std::vector<std::pair<float, std::string>> ValuesOf(const std::string& type, const ValueKey& k) {
  std::vector<std::pair<float, std::string>> out;
  for (auto& o : Engine::Get().Objects()) {
    if (o->IsDestroying() || !o->activeInHierarchy()) continue;
    for (auto& c : o->Components()) {
      if (c->IsDestroying() || c->TypeName() != type) continue;
      // The space put before both the description and the key makes only whole keys match: pos= is
      // not found inside xpos=.
      std::string d = " " + c->Describe();
      size_t at = d.find(" " + k.key + "=");
      if (at == std::string::npos) continue;
      float v = 0;
      std::string number = d.substr(at + k.key.size() + 2);
      number = number.substr(0, number.find_first_of(" )"));
      // For pos=1,2,3 and part 1, one pass drops "1," and the cut at the next comma leaves 2.
      for (int i = 0; i < k.part && number.find(',') != std::string::npos; ++i) number = number.substr(number.find(',') + 1);
      number = number.substr(0, number.find(','));
      if (!ParseFloat(number, v)) continue;
      out.emplace_back(v, number);
    }
  }
  return out;
}

bool AnyStateContains(const std::string& type, const std::string& text) {
  for (auto& o : Engine::Get().Objects()) {
    if (o->IsDestroying()) continue;
    for (auto& c : o->Components())
      if (!c->IsDestroying() && c->TypeName() == type && c->Describe().find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace kick
