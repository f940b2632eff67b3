// UiSystem: the per-engine state behind the UI model (pointers, the focused
// text field, running tweens), kept in an engine module that is made on
// first use in each engine. A new engine gets a fresh one, so nothing of a
// previous engine's pointers or tweens survives into the next.
//
// Internal to platform/ui; game code uses EventSystem and Tween.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Tween.h"

namespace kick {

class Canvas;
class InputField;
class UiElement;

namespace ui_detail {

struct PointerState {
  int id = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  bool down = false;
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  Handle<GameObject> forced;  // a script's pointer acts on this object instead of hit testing
  Handle<GameObject> press;
  Handle<GameObject> drag;
  std::vector<Handle<GameObject>> hovered;  // the chain the pointer is inside, deepest first
};

struct TweenData {
  int id = 0;
  bool owned = false;
  Handle<Object> owner;
  Handle<Object> ownerObject;  // the game object of a component owner
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  std::function<void()> capture;       // reads the start value (getter tweens)
  std::function<void(float)> apply;    // sets the value for an eased fraction
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete;
  int64_t createdFrame = 0;
  double elapsed = 0;
  int stepsDone = 0;
  bool started = false;
  bool dead = false;

  float FinalFraction() const;
};

// A visible element with what the walk over the hierarchy found above it.
struct UiEntry {
  UiElement* element = nullptr;
  int sortingOrder = 0;
  int index = 0;  // hierarchy draw order
  bool blocksRaycasts = true;
};

// Every visible element, bottom first.
std::vector<UiEntry> CollectVisible();

// Something a pointer can hit, as it was drawn when the list was made.
struct HitTarget {
  UiElement* element = nullptr;
  Vector2 corners[4];
  Rect bounds;
};

}  // namespace ui_detail

class UiSystem : public EngineSystem {
 public:
  // The running engine's module, made on first use. The engine must exist.
  static UiSystem& Get();
  // The running engine's module when it has one already; null otherwise.
  static UiSystem* TryGet();

  void BeforeFrame() override;
  void AfterLateUpdate() override;
  void Render() override { hitsValid = false; }
  void OnComponentDestroyed(Component&) override { hitsValid = false; }
  void OnSceneObjectsCleared() override { hitsValid = false; }

  // Tweens.
  int AddTween(std::unique_ptr<ui_detail::TweenData> tween);
  ui_detail::TweenData* FindTween(int id);
  bool KillTween(ui_detail::TweenData& tween, bool complete);
  std::vector<std::unique_ptr<ui_detail::TweenData>>& tweens() { return tweens_; }

  // Every live canvas of this engine (they register themselves).
  std::set<Canvas*> canvases;

  // Pointers.
  std::map<int, ui_detail::PointerState> pointers;
  std::map<uint64_t, int> scriptPresses;  // object instance id -> pointer id
  int nextScriptPointer = 2000;  // EventSystem::kFirstScriptTap
  Handle<InputField> focused;
  // The keys' focus (Navigation.h).
  Handle<GameObject> navFocus;
  Handle<GameObject> navCapture;  // takes every key while set and active
  bool usingKeys = false;
  bool stickHeld = false;   // a stick or d-pad push moves once until let go
  bool navTapping = false;  // the keys are pressing a control (not a touch)
  // What pointer moves hit test against, topmost first (see EventSystem.h).
  std::vector<ui_detail::HitTarget> hits;
  bool hitsValid = false;

 private:
  void Advance(ui_detail::TweenData& tween, float scaledDelta, float realDelta);
  std::vector<std::unique_ptr<ui_detail::TweenData>> tweens_;
  int advancing_ = 0;
};

}  // namespace kick
