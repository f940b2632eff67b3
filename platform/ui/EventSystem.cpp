#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <climits>
#include <type_traits>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Navigation.h"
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
  if (handlers.empty()) return false;
  // Whatever a handler does (open a panel, move a slider) may change what a
  // pointer hits next; a control's own highlight does not.
  constexpr bool kHover = std::is_same_v<H, IPointerEnterHandler> || std::is_same_v<H, IPointerExitHandler>;
  bool onlyLooks = kHover && std::all_of(handlers.begin(), handlers.end(), [](auto& h) {
                     return dynamic_cast<Selectable*>(h.first.get()) != nullptr;
                   });
  if (auto* ui = UiSystem::TryGet(); ui && !onlyLooks) ui->hitsValid = false;
  for (auto& [component, handler] : handlers)
    if (component && Live(component.get())) call(*handler);
  return true;
}

// The object that handled it, held so that a handler destroying its own
// object at once leaves the caller a null, not a dangling pointer.
template <class H, class F>
Handle<GameObject> ExecuteHierarchy(GameObject* start, F&& call) {
  Handle<GameObject> g = FindHandler<H>(start);
  if (g) Execute<H>(g.get(), std::forward<F>(call));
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

GameObject* HitCached(Vector2 screenPos);

GameObject* Target(const PointerState& s) { return s.forced ? s.forced.get() : Hit(s.position); }
GameObject* MoveTarget(const PointerState& s) { return s.forced ? s.forced.get() : HitCached(s.position); }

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
  auto chain = Chain(hit);
  // Nothing changed: the common case of a finger moving within one control.
  if (chain.size() == s->hovered.size() &&
      std::equal(chain.begin(), chain.end(), s->hovered.begin(), [](GameObject* g, auto& h) { return h.get() == g; }))
    return;
  // Held, since an exit handler may destroy what the pointer comes into.
  std::vector<Handle<GameObject>> now(chain.begin(), chain.end());
  auto before = s->hovered;
  s->hovered = now;
  PointerEventData data = Data(*s);
  for (auto& old : before)
    if (old && std::find(now.begin(), now.end(), old) == now.end())
      Execute<IPointerExitHandler>(old.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    if (!*it) continue;
    bool wasInside = std::find(before.begin(), before.end(), *it) != before.end();
    if (!wasInside) Execute<IPointerEnterHandler>(it->get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
  }
}

void EndEditUnlessInside(GameObject* hit) {
  auto* ui = UiSystem::TryGet();
  InputField* field = ui ? ui->focused.get() : nullptr;
  if (!field) return;
  auto chain = Chain(hit);
  if (std::find(chain.begin(), chain.end(), &field->gameObject()) == chain.end()) field->DeactivateInputField();
}

void Up(int id, Vector2 pos, bool cancel = false);

void Down(int id, Vector2 pos, GameObject* forced) {
  if (!Engine::TryGet()) return;
  auto& ui = UiSystem::Get();
  Navigation::UsingKeys(false);  // a touch or a click: the player left the keys
  if (auto* held = Find(id); held && held->down) Up(id, pos);  // a second down without an up
  PointerState& s = ui.pointers[id];
  s.id = id;
  s.delta = {};
  s.position = pos;
  s.forced = forced;
  // Every handler below may destroy the object at once; it is only ever
  // reached through this handle.
  Handle<GameObject> hit = Target(s);
  UpdateHover(id, hit.get());

  PointerState* p = Find(id);
  if (!p) return;
  p->down = true;
  p->pressPosition = pos;
  p->dragging = false;
  p->eligibleForClick = true;
  p->useDragThreshold = true;
  p->press.reset();
  p->drag.reset();
  EndEditUnlessInside(hit.get());

  if (!(p = Find(id))) return;
  PointerEventData data = Data(*p);
  Handle<GameObject> press =
      ExecuteHierarchy<IPointerDownHandler>(hit.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // Something that only clicks still owns the press, so the click can find it.
  if (!press) press = FindHandler<IPointerClickHandler>(hit.get());
  Handle<GameObject> drag = FindHandler<IDragHandler>(hit.get());
  if (!(p = Find(id))) return;
  p->press = press;
  p->drag = drag;
  if (drag) {
    PointerEventData init = Data(*p);
    Execute<IInitializePotentialDragHandler>(drag.get(), [&](IInitializePotentialDragHandler& h) {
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
  UpdateHover(id, MoveTarget(*s));

  if (!(s = Find(id)) || !s->down) return;
  float moved = Vector2::Distance(pos, s->pressPosition);
  if (s->drag && !s->dragging && (!s->useDragThreshold || moved >= DragThresholdPixels())) {
    s->dragging = true;
    s->eligibleForClick = false;  // a drag is not a tap, even of what is dragged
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

void Up(int id, Vector2 pos, bool cancel) {
  PointerState* s = Find(id);
  if (!s) return;
  if (!cancel && pos != s->position) Move(id, pos);
  if (!(s = Find(id)) || !s->down) return;

  GameObject* hit = Target(*s);
  PointerEventData data = Data(*s);
  GameObject* press = s->press.get();
  GameObject* drag = s->drag.get();
  bool dragging = s->dragging;
  bool click = s->eligibleForClick && !cancel;
  s->down = false;
  s->dragging = false;
  s->press.reset();
  s->drag.reset();
  // Held: a handler below may destroy any of them at once.
  Handle<GameObject> pressHandle = press, dragHandle = drag, hitHandle = hit;

  if (pressHandle) Execute<IPointerUpHandler>(pressHandle.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (click && pressHandle && hitHandle && FindHandler<IPointerClickHandler>(hitHandle.get()) == pressHandle.get())
    Execute<IPointerClickHandler>(pressHandle.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (dragging) {
    if (hitHandle && !cancel) ExecuteHierarchy<IDropHandler>(hitHandle.get(), [&](IDropHandler& h) { h.OnDrop(data); });
    if (dragHandle) Execute<IEndDragHandler>(dragHandle.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
}

// Drops a finger's state after its up, leaving what it was inside.
void Forget(int id) {
  if (id == kMousePointer) return;
  UpdateHover(id, nullptr);
  if (auto* ui = UiSystem::TryGet()) ui->pointers.erase(id);
}

// The object a down at `g` goes to, as Down finds it.
GameObject* PressTaker(GameObject* g) {
  GameObject* taker = FindHandler<IPointerDownHandler>(g);
  return taker ? taker : FindHandler<IPointerClickHandler>(g);
}

bool IsAncestorOrSelf(const GameObject& maybeParent, const GameObject* g) {
  for (; g; g = Parent(const_cast<GameObject*>(g)))
    if (g == &maybeParent) return true;
  return false;
}

std::string Covered(GameObject& object, const UiElement& element) {
  Vector2 centre = element.ScreenCenter();
  if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(Screen::width()) ||
      centre.y > static_cast<float>(Screen::height()))
    return object.name() + " is off the screen";  // no finger reaches it there
  // Scrolled out of its list: what lies under it there is no stand-in for it.
  if (ClippedOut(element, centre)) return object.name() + " is clipped out of sight at its centre";
  GameObject* hit = Hit(centre);
  if (!hit) return "nothing takes taps at the centre of " + object.name();
  // A child (a button's icon) or a parent (the button under a label) takes
  // the tap for it, as the events bubble up from there; so does anything
  // whose press goes to the same control (the icon beside a button's label).
  if (IsAncestorOrSelf(object, hit) || IsAncestorOrSelf(*hit, &object)) return {};
  if (GameObject* taker = PressTaker(&object); taker && taker == PressTaker(hit)) return {};
  return object.name() + " is covered by " + hit->name();
}

std::string CheckTarget(GameObject& object, UiElement*& element, Reach reach) {
  element = object.GetComponent<UiElement>();
  if (!element) return object.name() + " has no UI element";
  if (!object.activeInHierarchy()) return object.name() + " is not active";
  if (auto* s = object.GetComponent<Selectable>(); s && !s->IsInteractable())
    return object.name() + " is not interactable";
  if (reach == Reach::Finger) return Covered(object, *element);
  return {};
}

// A fresh id for each scripted gesture, clear of the mouse, the device's
// fingers and the script's numbered fingers.
int NewScriptPointer() {
  auto& ui = UiSystem::Get();
  for (;;) {
    if (ui.nextScriptPointer < kFirstScriptTap || ui.nextScriptPointer == INT_MAX) ui.nextScriptPointer = kFirstScriptTap;
    int id = ui.nextScriptPointer++;
    if (!ui.pointers.count(id)) return id;
  }
}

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

Rect Bounds(const Vector2 (&k)[4]) {
  float x0 = k[0].x, y0 = k[0].y, x1 = k[0].x, y1 = k[0].y;
  for (auto& q : k) {
    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

// Twice the quad's area, whichever way round it goes.
float Area2(const Vector2 (&k)[4]) {
  float sum = 0;
  for (int i = 0; i < 4; ++i) sum += k[i].x * k[(i + 1) % 4].y - k[(i + 1) % 4].x * k[i].y;
  return std::fabs(sum);
}

// A popup grown from scale 0, or an element squashed flat, covers nothing:
// on its first frame it must not catch a tap meant for what lies beneath.
bool HitsQuad(const Vector2 (&k)[4], const Rect& bounds, Vector2 p) {
  if (Area2(k) < 1e-3f) return false;
  return bounds.Contains(p) && InsideQuad(k, p);
}

// Raycast targets topmost first, with their corners worked out once.
std::vector<ui_detail::HitTarget> CollectTargets() {
  std::vector<ui_detail::HitTarget> out;
  auto entries = ui_detail::CollectVisible();
  out.reserve(entries.size());
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    UiElement* e = it->element;
    if (!e->raycastTarget || !it->blocksRaycasts || !e->canvas()) continue;
    ui_detail::HitTarget t;
    t.element = e;
    e->GetScreenCorners(t.corners);
    t.bounds = Bounds(t.corners);
    out.push_back(t);
  }
  return out;
}

GameObject* FirstHit(const std::vector<ui_detail::HitTarget>& targets, Vector2 screenPos) {
  for (auto& t : targets)
    if (HitsQuad(t.corners, t.bounds, screenPos) && !ClippedOut(*t.element, screenPos)) return &t.element->gameObject();
  return nullptr;
}

GameObject* HitCached(Vector2 screenPos) {
  auto& ui = UiSystem::Get();
  if (!ui.hitsValid) {
    ui.hits = CollectTargets();
    ui.hitsValid = true;
  }
  return FirstHit(ui.hits, screenPos);
}

}  // namespace

float DragThresholdPixels() { return kDragThreshold * std::max(Screen::dpi(), 1.0f) / 96.0f; }

bool HitsElement(const UiElement& element, Vector2 screenPos) {
  Vector2 k[4];
  element.GetScreenCorners(k);
  return HitsQuad(k, Bounds(k), screenPos);
}

GameObject* Hit(Vector2 screenPos) { return FirstHit(CollectTargets(), screenPos); }

void InvalidateHits() {
  if (auto* ui = UiSystem::TryGet()) ui->hitsValid = false;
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
  std::vector<int> down;
  for (auto& [id, s] : ui->pointers)
    if (s.down && id < kFirstScriptPointer) down.push_back(id);
  // Losing the window is not a tap: each press gets its up, nothing clicks.
  for (int id : down) {
    if (PointerState* s = Find(id)) Up(id, s->position, /*cancel=*/true);
    Forget(id);
  }
}

bool IsPointerOverGameObject(int pointerId) {
  PointerState* s = Find(pointerId);
  return s && Hit(s->position) != nullptr;
}

bool IsPointerDown(int pointerId) {
  PointerState* s = Find(pointerId);
  return s && s->down;
}

void CancelAll() {
  auto* ui = UiSystem::TryGet();
  if (!ui) return;
  std::vector<int> down;
  for (auto& [id, s] : ui->pointers)
    if (s.down) down.push_back(id);
  for (int id : down) {
    if (PointerState* s = Find(id)) Up(id, s->position, /*cancel=*/true);
    Forget(id);
  }
  if ((ui = UiSystem::TryGet())) ui->scriptPresses.clear();
}

std::string CoveredBy(GameObject& object) {
  UiElement* e = object.GetComponent<UiElement>();
  if (!e) return object.name() + " has no UI element";
  return Covered(object, *e);
}

std::string Tap(GameObject& object, Reach reach) {
  UiElement* e = nullptr;
  if (auto err = CheckTarget(object, e, reach); !err.empty()) return err;
  int id = NewScriptPointer();
  Vector2 c = e->ScreenCenter();
  Down(id, c, reach == Reach::Direct ? &object : nullptr);
  Up(id, c);
  Forget(id);
  return {};
}

std::string Press(GameObject& object, Reach reach) {
  UiElement* e = nullptr;
  if (auto err = CheckTarget(object, e, reach); !err.empty()) return err;
  auto& ui = UiSystem::Get();
  if (ui.scriptPresses.count(object.GetInstanceID())) return object.name() + " is already pressed";
  int id = NewScriptPointer();
  ui.scriptPresses[object.GetInstanceID()] = id;
  Down(id, e->ScreenCenter(), reach == Reach::Direct ? &object : nullptr);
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

std::string Drag(GameObject& object, Vector2 deltaCanvasUnits, Reach reach) {
  UiElement* e = nullptr;
  if (auto err = CheckTarget(object, e, reach); !err.empty()) return err;
  Canvas* canvas = e->canvas();
  Vector2 pixels = canvas ? canvas->CanvasToScreen(deltaCanvasUnits) : deltaCanvasUnits;
  Vector2 start = e->ScreenCenter();
  int id = NewScriptPointer();
  Down(id, start, reach == Reach::Direct ? &object : nullptr);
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

void MoveCaret(CaretMove move) {
  InputField* f = FocusedInputField();
  if (!f) return;
  switch (move) {
    case CaretMove::Left: f->caretPosition(f->caretPosition() - 1); break;
    case CaretMove::Right: f->caretPosition(f->caretPosition() + 1); break;
    case CaretMove::Home: f->caretPosition(0); break;
    case CaretMove::End: f->MoveTextEnd(); break;
  }
}

void DeleteForward() {
  if (auto* f = FocusedInputField()) f->DeleteForward();
}

void Reset() {
  auto* ui = UiSystem::TryGet();
  if (!ui) return;
  ui->pointers.clear();
  ui->scriptPresses.clear();
  ui->focused.reset();
  ui->hits.clear();
  ui->hitsValid = false;
}

}  // namespace kick::EventSystem
