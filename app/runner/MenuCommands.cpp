#include "app/runner/MenuCommands.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "app/runner/UiBridge.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/WallClock.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"

namespace kick {

namespace {

std::string Token(std::string_view& rest) {
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
  if (rest.empty()) return {};
  if (rest.front() == '"') {
    size_t end = rest.find('"', 1);
    if (end == std::string_view::npos) end = rest.size();
    std::string t(rest.substr(1, end - 1));
    rest.remove_prefix(std::min(rest.size(), end + 1));
    return t;
  }
  size_t end = 0;
  while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
  std::string t(rest.substr(0, end));
  rest.remove_prefix(end);
  return t;
}

std::string Rest(std::string_view rest) {
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
  return std::string(rest);
}

// The active object of that name if any, else an inactive one.
GameObject* Named(const std::string& name) {
  GameObject* inactive = nullptr;
  for (auto& o : Engine::Get().Objects()) {
    if (o->IsDestroying() || o->name() != name) continue;
    if (o->activeInHierarchy()) return o.get();
    if (!inactive) inactive = o.get();
  }
  return inactive;
}

std::string TypeInto(const std::string& name, const std::string& text) {
  GameObject* g = Named(name);
  if (!g) return "no object named '" + name + "'";
  auto* field = g->GetComponent<InputField>();
  if (!field) return "'" + name + "' is not an input field";
  if (!g->activeInHierarchy()) return "'" + name + "' is not active";
  if (!field->IsInteractable()) return "'" + name + "' is not interactable";
  field->ActivateInputField();
  field->Type(text);
  field->DeactivateInputField();
  return {};
}

std::string Clock(std::string_view rest) {
  std::string what = Token(rest);
  std::string value = Token(rest);
  if (what == "advance") {
    char* end = nullptr;
    double hours = std::strtod(value.c_str(), &end);
    if (value.empty() || !end || *end != '\0' || !std::isfinite(hours)) return "clock advance needs hours";
    WallClock::Advance(hours);
    return {};
  }
  if (what == "set") {
    auto t = WallClock::ParseIso(value);
    if (!t) return "clock set needs YYYY-MM-DDTHH:MM:SS";
    WallClock::Set(*t);
    return {};
  }
  return "clock needs advance HOURS or set YYYY-MM-DDTHH:MM:SS";
}

}  // namespace

std::optional<std::string> RunMenuCommand(
    std::string_view line, const std::function<void(const std::string& kind, const std::string& text)>& print) {
  std::string_view rest = line;
  std::string cmd = Token(rest);
  if (cmd == "clock") return Clock(rest);
  if (cmd == "type") {
    std::string name = Token(rest);
    if (name.empty()) return std::string("type needs an object and a text");
    return TypeInto(name, Rest(rest));
  }
  if (cmd == "dump") {
    std::string_view peek = rest;
    if (Token(peek) != "objects") return std::nullopt;
    for (auto& o : Engine::Get().Objects()) {
      if (o->IsDestroying()) continue;
      print("object", UiObjectPath(*o) + " active=" + (o->activeInHierarchy() ? "true" : "false"));
    }
    return std::string();
  }
  if (cmd == "expect") {
    std::string what = Token(rest);
    if (what != "active" && what != "inactive") return std::nullopt;
    std::string name = Rest(rest);
    GameObject* g = Named(name);
    if (!g) return "no object named '" + name + "'";
    bool want = what == "active";
    if (g->activeInHierarchy() != want)
      return "expected '" + name + "' to be " + what + ", it is " + (want ? "inactive" : "active");
    return std::string();
  }
  return std::nullopt;
}

}  // namespace kick
