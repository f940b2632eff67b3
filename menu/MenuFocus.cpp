/*
 * Makes the menu usable with keyboard or gamepad by keeping one focused control and a translucent
 * frame around it. Every Update finds the popup or panel on show, drops the focus if that has
 * changed, and turns keys, d-pad or stick into a single step. Move picks the next control by
 * screen position, while Activate and Back tap controls through EventSystem. Focus starts empty,
 * and the first step lands on the top-left control.
 */
#include "menu/MenuFocus.h"

#include <cmath>
#include <limits>

#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"

using namespace kick;

namespace {

bool Usable(const Selectable* s) {
  return s && s->isActiveAndEnabled() && s->gameObject().activeInHierarchy() && s->IsInteractable();
}

// Matches "no" exactly, or a longer name that ends in "Close": "ShopClose" counts, while "Close"
// alone does not. Case matters.
bool IsCloseName(const std::string& n) {
  return n == "no" || (n.size() > 5 && n.compare(n.size() - 5, 5, "Close") == 0);
}

GameObject* FindUnder(GameObject& root, const std::string& name) {
  for (auto* s : root.GetComponentsInChildren<Selectable>())
    if (s->gameObject().name() == name && Usable(s)) return &s->gameObject();
  return nullptr;
}

}  // namespace

void MenuFocus::Awake() {
  // The frame sits on a canvas of its own above the menu.
  auto* canvas = GameObject::Create("MenuFocusCanvas", &gameObject().transform());
  canvas->layer(LayerMask::NameToLayer("UI"));
  auto* c = canvas->AddComponent<Canvas>();
  c->overrideSorting = true;
  c->sortingOrder = 100;
  auto* g = GameObject::Create("MenuFocusFrame", &canvas->transform());
  frame_ = g->AddComponent<Image>();
  frame_->color = Color{1, 1, 1, 0.35f};
  // The frame lies over the focused control, so it must not catch the pointer meant for it.
  frame_->raycastTarget = false;
  g->SetActive(false);
  // The d-pad arrives as two joystick axes (defined afresh, so never twice).
  for (auto [name, axis] : {std::pair{"MenuDPadHorizontal", 5}, std::pair{"MenuDPadVertical", 6}}) {
    AxisDef d;
    d.name = name;
    d.type = AxisType::JoystickAxis;
    d.axis = axis;
    d.dead = 0.19f;
    Input::RemoveAxis(name);
    Input::DefineAxis(d);
  }
}

// Popups win over panels and are searched from the back, so a later entry counts as lying on top.
// The index is set only for a panel; -1 with a non-null result means a popup, which Back relies
// on.
GameObject* MenuFocus::ShownRoot(int* panelIndex) const {
  if (panelIndex) *panelIndex = -1;
  for (auto it = popups.rbegin(); it != popups.rend(); ++it)
    if (*it && (*it)->activeInHierarchy()) return it->get();
  for (size_t i = 0; i < panels.size(); ++i)
    if (panels[i] && panels[i]->activeInHierarchy()) {
      if (panelIndex) *panelIndex = static_cast<int>(i);
      return panels[i].get();
    }
  return nullptr;
}

std::vector<Selectable*> MenuFocus::Controls() const {
  std::vector<Selectable*> out;
  GameObject* root = ShownRoot(nullptr);
  if (!root) return out;
  for (auto* s : root->GetComponentsInChildren<Selectable>())
    if (Usable(s)) out.push_back(s);
  return out;
}

GameObject* MenuFocus::focused() const { return focused_.get(); }

void MenuFocus::Move(int dx, int dy) {
  auto controls = Controls();
  if (controls.empty()) return;
  GameObject* current = focused();
  Selectable* from = nullptr;
  for (auto* s : controls)
    if (&s->gameObject() == current) from = s;
  if (!from) {
    // Start at the top-left control.
    Selectable* best = controls.front();
    for (auto* s : controls) {
      Vector2 c = s->ScreenCenter(), b = best->ScreenCenter();
      // Larger y is higher on the screen. Centres within 1 of each other count as one row, where
      // the smaller x wins.
      if (c.y > b.y + 1 || (std::fabs(c.y - b.y) <= 1 && c.x < b.x)) best = s;
    }
    focused_ = &best->gameObject();
    Place();
    return;
  }
  Vector2 origin = from->ScreenCenter();
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (auto* s : controls) {
    if (s == from) continue;
    Vector2 d = s->ScreenCenter() - origin;
    float along = d.x * static_cast<float>(dx) + d.y * static_cast<float>(dy);
    // Skips controls that lie behind or level with the current one in the pressed direction.
    if (along <= 1) continue;
    float across = std::fabs(d.x * static_cast<float>(dy) - d.y * static_cast<float>(dx));
    // Sideways distance costs double, which favours controls straight ahead. Pressing right, one
    // at offset (100, 30) scores 100 + 60 = 160 and loses to one at (150, 0) with 150.
    float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = s;
    }
  }
  // With nothing in that direction the focus stays where it is.
  if (best) focused_ = &best->gameObject();
  Place();
}

void MenuFocus::Activate() {
  GameObject* g = focused();
  if (!g || !g->activeInHierarchy()) return;
  EventSystem::Tap(*g, EventSystem::Reach::Direct);
}

// In a popup the last usable control with a close name is tapped. In a panel the name comes from
// `backButtons` at the panel's own index, so the two lists must keep the same order; a panel
// without an entry ignores Back.
void MenuFocus::Back() {
  int panel = -1;
  GameObject* root = ShownRoot(&panel);
  if (!root) return;
  GameObject* target = nullptr;
  if (panel < 0) {
    for (auto* s : root->GetComponentsInChildren<Selectable>())
      if (Usable(s) && IsCloseName(s->gameObject().name())) target = &s->gameObject();
    // A popup without a close button closes itself.
    if (!target) {
      root->SetActive(false);
      return;
    }
  } else if (panel < static_cast<int>(backButtons.size())) {
    target = FindUnder(*root, backButtons[static_cast<size_t>(panel)]);
  }
  if (target) EventSystem::Tap(*target, EventSystem::Reach::Direct);
}

void MenuFocus::Place() {
  if (!frame_) return;
  GameObject* g = focused();
  auto* s = g ? g->GetComponent<Selectable>() : nullptr;
  bool show = s && Usable(s);
  frame_->gameObject().SetActive(show);
  if (!show) return;
  Rect r = s->CanvasRect();
  // Leaves a margin of 10 on every side, so a control 100 wide gets a frame 120 wide.
  frame_->rect = Rect{r.x - 10, r.y - 10, r.width + 20, r.height + 20};
}

void MenuFocus::Update() {
  // A new panel or popup on show drops the old focus.
  GameObject* root = ShownRoot(nullptr);
  // Focus must not carry over to a control of a panel that is no longer the one on show.
  if (root != root_.get()) {
    root_ = root;
    focused_ = nullptr;
  }
  if (auto* field = EventSystem::FocusedInputField()) {
    // Typing: Escape ends the edit; the other keys are the field's.
    if (Input::GetKeyDown(KeyCode::Escape)) field->DeactivateInputField();
    Place();
    return;
  }
  int dx = 0, dy = 0;
  if (Input::GetKeyDown(KeyCode::LeftArrow)) dx = -1;
  if (Input::GetKeyDown(KeyCode::RightArrow)) dx = 1;
  if (Input::GetKeyDown(KeyCode::UpArrow)) dy = 1;
  if (Input::GetKeyDown(KeyCode::DownArrow)) dy = -1;
  // The d-pad and the stick, one step per push.
  float sx = Input::GetAxisRaw("LeftAnalogHorizontal"), sy = Input::GetAxisRaw("LeftAnalogVertical");
  // On each axis a pressed d-pad overrides the stick.
  if (float px = Input::GetAxisRaw("MenuDPadHorizontal"); px != 0) sx = px;
  if (float py = Input::GetAxisRaw("MenuDPadVertical"); py != 0) sy = py;
  if (std::fabs(sx) > 0.5f || std::fabs(sy) > 0.5f) {
    // `stickHeld_` stays set until both axes are back at 0.5 or less, so holding a direction moves
    // once. An arrow key pressed in the same frame takes precedence.
    if (!stickHeld_ && dx == 0 && dy == 0) {
      // A diagonal push becomes one step along the stronger axis, and a tie goes sideways: (0.7,
      // 0.7) moves right.
      if (std::fabs(sx) >= std::fabs(sy)) dx = sx > 0 ? 1 : -1;
      else dy = sy > 0 ? 1 : -1;
    }
    stickHeld_ = true;
  } else {
    stickHeld_ = false;
  }
  if (dx != 0 || dy != 0) Move(dx, dy);
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetButtonDown("A"))
    Activate();
  else if (Input::GetKeyDown(KeyCode::Escape) || Input::GetButtonDown("B"))
    Back();
  // Runs after the actions because a tap may have hidden or disabled the focused control, in which
  // case the frame has to go as well.
  Place();
}

std::string MenuFocus::Describe() const {
  GameObject* g = focused();
  return "focused=\"" + (g ? g->name() : std::string()) + "\"";
}
