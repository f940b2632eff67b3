#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiClipping.h"
#include "platform/ui/UiSystem.h"

namespace kick::EventSystem {

using ui_detail::PointerState;

namespace {

GameObject* Parent(GameObject* g) {
  Transform* p = g->transform().parent();
  return p ? &p->gameObject() : nullptr;
}

bool Live(Component* c) {
  auto* b = dynamic_cast<Behaviour*>(c);
  return !b || b->isActiveAndEnabled();
}

template <class H>
bool HasHandler(GameObject& g) {
  for (auto& c : g.Components())
    if (dynamic_cast<H*>(c.get()) && Live(c.get())) return true;
  return false;
}

template <class H>
GameObject* FindHandler(GameObject* start) {
  for (GameObject* g = start; g; g = Parent(g))
    if (HasHandler<H>(*g)) return g;
  return nullptr;
}

// Runs `call` on every live handler of the object. The list is taken first:
// a handler may add components, deactivate or destroy things.
template <class H, class F>
bool Execute(GameObject* g, F&& call) {
  if (!g) return false;
  std::vector<std::pair<Handle<Component>, H*>> handlers;
  for (auto& c : g->Components())
    if (auto* h = dynamic_cast<H*>(c.get()); h && Live(c.get())) handlers.push_back({c.get(), h});
  for (auto& [component, handler] : handlers)
    if (component && Live(component.get())) call(*handler);
  return !handlers.empty();
}

template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
  GameObject* g = FindHandler<H>(start);
  if (g) Execute<H>(g, std::forward<F>(call));
  return g;
}

PointerState* Find(int id) {
  auto* ui = UiSystem::TryGet();
  if (!ui) return nullptr;
  auto it = ui->pointers.find(id);
  return it == ui->pointers.end() ? nullptr : &it->second;
}

PointerEventData Data(const PointerState& s) {
  PointerEventData d;
  d.pointerId = s.id;
  d.position = s.position;
  d.delta = s.delta;
  d.pressPosition = s.pressPosition;
  d.dragging = s.dragging;
  d.useDragThreshold = s.useDragThreshold;
  d.pointerPress = s.press.get();
  return d;
}

GameObject* Target(const PointerState& s) { return s.forced ? s.forced.get() : Hit(s.position); }

std::vector<GameObject*> Chain(GameObject* hit) {
  std::vector<GameObject*> chain;
  for (GameObject* g = hit; g; g = Parent(g)) chain.push_back(g);
  return chain;
}

// Exits for what the pointer left, enters for what it came into, along the
// whole chain of parents (not only the first handler).
void UpdateHover(int id, GameObject* hit) {
  PointerState* s = Find(id);
  if (!s) return;
  auto now = Chain(hit);
  auto before = s->hovered;
  s->hovered.assign(now.begin(), now.end());
  PointerEventData data = Data(*s);
  for (auto& old : before)
    if (old && std::find(now.begin(), now.end(), old.get()) == now.end())
      Execute<IPointerExitHandler>(old.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    bool wasInside = std::any_of(before.begin(), before.end(), [&](auto& h) { return h.get() == *it; });
    if (!wasInside) Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
  }
}

void EndEditUnlessInside(GameObject* hit) {
  auto* ui = UiSystem::TryGet();
  InputField* field = ui ? ui->focused.get() : nullptr;
  if (!field) return;
  auto chain = Chain(hit);
  if (std::find(chain.begin(), chain.end(), &field->gameObject()) == chain.end()) field->DeactivateInputField();
}

void Up(int id, Vector2 pos);

void Down(int id, Vector2 pos, GameObject* forced) {
  if (!Engine::TryGet()) return;
  auto& ui = UiSystem::Get();
  if (auto* held = Find(id); held && held->down) Up(id, pos);  // a second down without an up
  PointerState& s = ui.pointers[id];
  s.id = id;
  s.delta = {};
  s.position = pos;
  s.forced = forced;
  GameObject* hit = Target(s);
  UpdateHover(id, hit);

  PointerState* p = Find(id);
  if (!p) return;
  p->down = true;
  p->pressPosition = pos;
  p->dragging = false;
  p->eligibleForClick = true;
  p->useDragThreshold = true;
  p->press.reset();
  p->drag.reset();
  EndEditUnlessInside(hit);

  if (!(p = Find(id))) return;
  PointerEventData data = Data(*p);
  GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // Something that only clicks still owns the press, so the click can find it.
  if (!press) press = FindHandler<IPointerClickHandler>(hit);
  GameObject* drag = FindHandler<IDragHandler>(hit);
  if (!(p = Find(id))) return;
  p->press = press;
  p->drag = drag;
  if (drag) {
    PointerEventData init = Data(*p);
    Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
      h.OnInitializePotentialDrag(init);
    });
    if ((p = Find(id))) p->useDragThreshold = init.useDragThreshold;
  }
}

void Move(int id, Vector2 pos) {
  if (!Engine::TryGet()) return;
  auto& ui = UiSystem::Get();
  PointerState* s = Find(id);
  if (!s) {
    if (id != kMousePointer) return;  // a finger exists only while it is down
    s = &ui.pointers[id];
    s->id = id;
    s->position = pos;
  }
  s->delta = pos - s->position;
  s->position = pos;
  UpdateHover(id, Target(*s));

  if (!(s = Find(id)) || !s->down) return;
  float moved = Vector2::Distance(pos, s->pressPosition);
  if (moved >= kDragThreshold) s->eligibleForClick = false;
  if (s->drag && !s->dragging && (!s->useDragThreshold || moved >= kDragThreshold)) {
    s->dragging = true;
    PointerEventData data = Data(*s);
    Execute<IBeginDragHandler>(s->drag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    if (!(s = Find(id))) return;
    if (s->press && s->press.get() != s->drag.get()) {
      // The drag takes the pointer over: the pressed control lets go, unclicked.
      GameObject* press = s->press.get();
      s->press.reset();
      s->eligibleForClick = false;
      PointerEventData up = Data(*s);
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
      if (!(s = Find(id))) return;
    }
  }
  if (s->dragging && s->drag) {
    PointerEventData data = Data(*s);
    Execute<IDragHandler>(s->drag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

void Up(int id, Vector2 pos) {
  PointerState* s = Find(id);
  if (!s) return;
  if (pos != s->position) Move(id, pos);
  if (!(s = Find(id)) || !s->down) return;

  GameObject* hit = Target(*s);
  PointerEventData data = Data(*s);
  GameObject* press = s->press.get();
  GameObject* drag = s->drag.get();
  bool dragging = s->dragging;
  bool click = s->eligibleForClick;
  s->down = false;
  s->dragging = false;
  s->press.reset();
  s->drag.reset();
  // Handlers below may destroy (deferred) but objects stay valid this frame;
  // keep handles anyway in case one of them is destroyed immediately.
  Handle<GameObject> pressHandle = press, dragHandle = drag, hitHandle = hit;

  if (pressHandle) Execute<IPointerUpHandler>(pressHandle.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (click && pressHandle && hitHandle && FindHandler<IPointerClickHandler>(hitHandle.get()) == pressHandle.get())
    Execute<IPointerClickHandler>(pressHandle.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (dragging) {
    if (hitHandle) ExecuteHierarchy<IDropHandler>(hitHandle.get(), [&](IDropHandler& h) { h.OnDrop(data); });
    if (dragHandle) Execute<IEndDragHandler>(dragHandle.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
}

// Drops a finger's state after its up, leaving what it was inside.
void Forget(int id) {
  if (id == kMousePointer) return;
  UpdateHover(id, nullptr);
  if (auto* ui = UiSystem::TryGet()) ui->pointers.erase(id);
}

std::string CheckTarget(GameObject& object, UiElement*& element) {
  element = object.GetComponent<UiElement>();
  if (!element) return object.name() + " has no UI element";
  if (!object.activeInHierarchy()) return object.name() + " is not active";
  if (auto* s = object.GetComponent<Selectable>(); s && !s->IsInteractable())
    return object.name() + " is not interactable";
  return {};
}

int NewScriptPointer() { return UiSystem::Get().nextScriptPointer++; }

}  // namespace

void PointerDown(int pointerId, Vector2 screenPos) { Down(pointerId, screenPos, nullptr); }
void PointerMove(int pointerId, Vector2 screenPos) { Move(pointerId, screenPos); }
void PointerUp(int pointerId, Vector2 screenPos) {
  Up(pointerId, screenPos);
  Forget(pointerId);
}

namespace {

// Inside the quad the element is drawn as (edges count), whichever way round
// its corners go: a mirrored element has them the other way.
bool InsideQuad(const Vector2 (&k)[4], Vector2 p) {
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    Vector2 a = k[i], b = k[(i + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    anyPositive = anyPositive || cross > 1e-4f;
    anyNegative = anyNegative || cross < -1e-4f;
  }
  return !(anyPositive && anyNegative);
}

}  // namespace

bool HitsElement(const UiElement& element, Vector2 screenPos) {
  Vector2 k[4];
  element.GetScreenCorners(k);
  // A flat quad has no inside to speak of: its bounds decide.
  Rect bounds = element.ScreenRect();
  if (bounds.width <= 0 || bounds.height <= 0) return bounds.Contains(screenPos);
  return bounds.Contains(screenPos) && InsideQuad(k, screenPos);
}

GameObject* Hit(Vector2 screenPos) {
  auto entries = ui_detail::CollectVisible();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    UiElement* e = it->element;
    if (!e->raycastTarget || !it->blocksRaycasts || !e->canvas()) continue;
    if (HitsElement(*e, screenPos) && !ClippedOut(*e, screenPos)) return &e->gameObject();
  }
  return nullptr;
}

bool IsHeld(const GameObject& object) {
  auto* ui = UiSystem::TryGet();
  if (!ui) return false;
  for (auto& [id, s] : ui->pointers)
    if (s.down && s.press.get() == &object) return true;
  return false;
}

void ReleaseAll() {
  auto* ui = UiSystem::TryGet();
  if (!ui) return;
  std::vector<std::pair<int, Vector2>> down;
  for (auto& [id, s] : ui->pointers)
    if (s.down && id < kFirstScriptPointer) down.push_back({id, s.position});
  for (auto& [id, pos] : down) PointerUp(id, pos);
}

bool IsPointerOverGameObject(int pointerId) {
  PointerState* s = Find(pointerId);
  return s && Hit(s->position) != nullptr;
}

bool IsPointerDown(int pointerId) {
  PointerState* s = Find(pointerId);
  return s && s->down;
}

std::string Tap(GameObject& object) {
  UiElement* e = nullptr;
  if (auto err = CheckTarget(object, e); !err.empty()) return err;
  int id = NewScriptPointer();
  Vector2 c = e->ScreenCenter();
  Down(id, c, &object);
  Up(id, c);
  Forget(id);
  return {};
}

std::string Press(GameObject& object) {
  UiElement* e = nullptr;
  if (auto err = CheckTarget(object, e); !err.empty()) return err;
  auto& ui = UiSystem::Get();
  if (ui.scriptPresses.count(object.GetInstanceID())) return object.name() + " is already pressed";
  int id = NewScriptPointer();
  ui.scriptPresses[object.GetInstanceID()] = id;
  Down(id, e->ScreenCenter(), &object);
  return {};
}

std::string Release(GameObject& object) {
  if (!object.GetComponent<UiElement>()) return object.name() + " has no UI element";
  auto* ui = UiSystem::TryGet();
  if (!ui) return object.name() + " is not pressed";
  auto it = ui->scriptPresses.find(object.GetInstanceID());
  if (it == ui->scriptPresses.end()) return object.name() + " is not pressed";
  int id = it->second;
  ui->scriptPresses.erase(it);
  PointerState* s = Find(id);
  Up(id, s ? s->position : Vector2{});
  Forget(id);
  return {};
}

std::string Drag(GameObject& object, Vector2 deltaCanvasUnits) {
  UiElement* e = nullptr;
  if (auto err = CheckTarget(object, e); !err.empty()) return err;
  Canvas* canvas = e->canvas();
  Vector2 pixels = canvas ? canvas->CanvasToScreen(deltaCanvasUnits) : deltaCanvasUnits;
  Vector2 start = e->ScreenCenter();
  int id = NewScriptPointer();
  Down(id, start, &object);
  // A few steps, as a finger would report them, so drag handlers see a path.
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i) Move(id, start + pixels * (static_cast<float>(i) / kSteps));
  Up(id, start + pixels);
  Forget(id);
  return {};
}

InputField* FocusedInputField() {
  auto* ui = UiSystem::TryGet();
  return ui ? ui->focused.get() : nullptr;
}

void TypeText(const std::string& utf8) {
  if (auto* f = FocusedInputField()) f->Type(utf8);
}

void Backspace() {
  if (auto* f = FocusedInputField()) f->Backspace();
}

void Submit() {
  if (auto* f = FocusedInputField()) f->Submit();
}

void Reset() {
  auto* ui = UiSystem::TryGet();
  if (!ui) return;
  ui->pointers.clear();
  ui->scriptPresses.clear();
  ui->focused.reset();
}

}  // namespace kick::EventSystem
