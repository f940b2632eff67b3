#include "app/runner/UiBridge.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include <cstdio>
#include <set>

#include "platform/Screen.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/OverlayLayout.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiText.h"

namespace kick {

namespace {

bool AdCovers() { return Services::Screen().fullScreen.showing; }

// The ad is drawn over everything the game has: it is what a finger finds
// first. Only a checked action (not a direct one, not a release) can fail.
std::string AdCover(GameObject& object) {
  if (!object.GetComponent<UiElement>() || !object.activeInHierarchy()) return {};
  return AdCovers() ? object.name() + " is covered by the full-screen ad" : std::string();
}

}  // namespace

std::string UiAct(const std::string& action, GameObject& object, bool direct) {
  auto reach = direct ? EventSystem::Reach::Direct : EventSystem::Reach::Finger;
  if (action == "release") return EventSystem::Release(object);
  if (action != "tap" && action != "press") return "unknown UI action '" + action + "'";
  if (!direct)
    if (auto err = AdCover(object); !err.empty()) return err;
  return action == "tap" ? EventSystem::Tap(object, reach) : EventSystem::Press(object, reach);
}

std::string UiDrag(GameObject& object, Vector2 delta, bool direct) {
  if (!direct)
    if (auto err = AdCover(object); !err.empty()) return err;
  return EventSystem::Drag(object, delta, direct ? EventSystem::Reach::Direct : EventSystem::Reach::Finger);
}

std::string UiCoveredBy(GameObject& object) {
  if (auto err = AdCover(object); !err.empty()) return err;
  return EventSystem::CoveredBy(object);
}

std::string UiCheckCoveredBy(GameObject& object, const std::string& by) {
  std::string cover = UiCoveredBy(object);
  if (cover.empty()) return "a finger reaches " + object.name();
  if (by == "ad") return AdCovers() ? std::string() : "found '" + cover + "'";
  auto* e = object.GetComponent<UiElement>();
  GameObject* hit = e && !AdCovers() ? EventSystem::Hit(e->ScreenCenter()) : nullptr;
  for (GameObject* g = hit; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
    if (g->name() == by) return {};
  return "found '" + cover + "'";
}

void UiWatchAdCover() {
  static bool covered = false;  // the runner drives one engine at a time
  bool now = AdCovers();
  if (now && !covered) {
    for (const Touch& t : std::vector<Touch>(Input::touches()))
      if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) Input::TouchCancel(t.fingerId);
    EventSystem::CancelAll();
  }
  covered = now;
}

// A script's finger reaches both the input model (touch controls read it)
// and the UI (buttons under it), as a finger on a phone does.
std::string UiTouch(const std::string& phase, int fingerId, Vector2 position) {
  int pointer = EventSystem::kFirstScriptFinger + fingerId;
  if (phase != "down" && phase != "move" && phase != "up") return "touch needs down, move or up";
  // Under a full-screen ad the game hears nothing of a finger (its touches
  // were cancelled when the ad came up); an up is harmless and always passes,
  // so nothing can stay held.
  if (phase != "up" && AdCovers()) {
    UiWatchAdCover();
    return {};
  }
  if (phase == "down") {
    Input::TouchDown(fingerId, position);
    EventSystem::PointerDown(pointer, position);
  } else if (phase == "move") {
    Input::TouchMove(fingerId, position);
    EventSystem::PointerMove(pointer, position);
  } else if (phase == "up") {
    Input::TouchUp(fingerId);
    EventSystem::PointerUp(pointer, position);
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

namespace {

std::string RectLine(const char* kind, const Rect& r, const std::string& path) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%s %.1f %.1f %.1f %.1f ", kind, static_cast<double>(r.xMin()), static_cast<double>(r.yMin()),
                static_cast<double>(r.xMax() - r.xMin()), static_cast<double>(r.yMax() - r.yMin()));
  return buf + path;
}

// Something a finger works: a control, or anything that takes pointer downs or clicks.
bool IsControl(const GameObject& g) {
  for (auto& c : g.Components()) {
    if (dynamic_cast<Selectable*>(c.get()) || dynamic_cast<IPointerDownHandler*>(c.get()) ||
        dynamic_cast<IPointerClickHandler*>(c.get()))
      return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> UiScreenRects() {
  const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  std::vector<std::string> out{"screen " + std::to_string(Screen::width()) + " " + std::to_string(Screen::height())};
  std::set<const GameObject*> seen;
  for (UiElement* e : Canvas::DrawList()) {
    const GameObject& g = e->gameObject();
    if (!seen.insert(&g).second) continue;  // one line per object: its elements share the rectangle
    // A text with nothing to say shows nothing (a race's finish line before the finish).
    if (auto* t = dynamic_cast<Text*>(e); t && t->text().find_first_not_of(" \t\n") == std::string::npos) {
      seen.erase(&g);
      continue;
    }
    const char* kind = e->keepClearOfBanners       ? "keepclear"
                       : e->raycastTarget && IsControl(g) ? "control"
                       : dynamic_cast<Text*>(e)    ? "text"
                                                   : "image";
    out.push_back(RectLine(kind, e->ScreenRect(), ObjectPath(g)));
  }
  out.push_back(RectLine("readout", OverlayLayout::FrameRateReadout(screen), "overlay/FrameRate"));
  AdScreenState ads = Services::Screen();
  auto strips = OverlayLayout::Strips(ads.strips, screen, OverlayLayout::KeepClear(screen));
  for (size_t i = 0; i < strips.size(); ++i)
    out.push_back(RectLine(ads.strips[i].format == AdFormat::Mrec ? "mrec" : "banner", strips[i],
                           "overlay/" + ads.strips[i].unitId));
  if (ads.fullScreen.showing) out.push_back(RectLine("close", OverlayLayout::FullScreenCard(screen).close, "overlay/Close"));
  if (Rect frame; Navigation::FrameRect(frame) && Navigation::Focused())
    out.push_back(RectLine("focus", frame, ObjectPath(*Navigation::Focused())));
  return out;
}

}  // namespace kick
