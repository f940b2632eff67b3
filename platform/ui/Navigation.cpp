#include "platform/ui/Navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/InputField.h"
#include "platform/ui/OverlayLayout.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace kick::Navigation {

namespace {

bool Usable(const Selectable* s) {
  return s && s->isActiveAndEnabled() && s->gameObject().activeInHierarchy() && s->IsInteractable();
}

bool AdShowing() { return Services::Screen().fullScreen.showing; }

std::string Lower(const std::string& s) {
  std::string out;
  for (char c : s) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

// The focus scopes in play, as FindObjectsOfType lists them. Asked every
// frame over every object of a scene (a test ground's rider rigs are
// hundreds): each object's kept GetComponent answer rules it out at once
// instead of a failed cast per component.
std::vector<FocusScope*> Scopes() {
  std::vector<FocusScope*> out;
  Engine* engine = Engine::TryGet();
  if (!engine) return out;
  for (auto& o : engine->Objects()) {
    if (o->IsDestroying() || !o->activeInHierarchy() || !o->GetComponent<FocusScope>()) continue;
    for (auto& c : o->Components())
      if (auto* scope = dynamic_cast<FocusScope*>(c.get())) out.push_back(scope);
  }
  return out;
}

bool Under(const GameObject& object, const GameObject& root) {
  return &object == &root || object.transform().IsChildOf(root.transform());
}

// The topmost active modal scope: the one whose elements are drawn last.
FocusScope* TopModal(const std::vector<UiElement*>& drawn) {
  FocusScope* best = nullptr;
  int bestIndex = -1;
  for (FocusScope* scope : Scopes()) {
    if (scope->kind != FocusScope::Kind::Modal || !scope->isActiveAndEnabled()) continue;
    int index = 0;  // a modal scope with nothing drawn still shuts the rest out
    for (int i = static_cast<int>(drawn.size()) - 1; i >= 0; --i)
      if (Under(drawn[size_t(i)]->gameObject(), scope->gameObject())) {
        index = i + 1;
        break;
      }
    if (index > bestIndex) best = scope, bestIndex = index;
  }
  return best;
}

bool UnderBanner(Vector2 point) {
  Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  for (const Rect& r : OverlayLayout::VisibleStrips(screen))
    if (r.Contains(point)) return true;
  return false;
}

// Whether the keys may focus this control now (modal: the top modal scope, or null).
bool Reachable(Selectable* s, FocusScope* modal) {
  if (!Usable(s)) return false;
  FocusScope* scope = ScopeOf(s->gameObject());
  if (scope && scope->kind == FocusScope::Kind::Hud) return false;
  if (modal && !Under(s->gameObject(), modal->gameObject())) return false;
  if (!EventSystem::CoveredBy(s->gameObject()).empty()) return false;
  return !UnderBanner(s->ScreenCenter());
}

void ReadingOrder(std::vector<Selectable*>& controls) {
  std::stable_sort(controls.begin(), controls.end(), [](Selectable* a, Selectable* b) {
    Rect ra = a->ScreenRect(), rb = b->ScreenRect();
    float tolerance = 0.5f * std::min(std::fabs(ra.height), std::fabs(rb.height));
    float ya = ra.center().y, yb = rb.center().y;
    if (std::fabs(ya - yb) > tolerance) return ya > yb;
    return ra.center().x < rb.center().x;
  });
}

std::vector<Selectable*> Collect(FocusScope* modal) {
  std::vector<Selectable*> out;
  for (UiElement* e : Canvas::DrawList())
    if (auto* s = dynamic_cast<Selectable*>(e); s && Reachable(s, modal)) out.push_back(s);
  ReadingOrder(out);
  return out;
}

FocusScope* CurrentModal() { return TopModal(Canvas::DrawList()); }

Selectable* FocusedSelectable() {
  auto* ui = UiSystem::TryGet();
  GameObject* g = ui ? ui->navFocus.get() : nullptr;
  return g ? g->GetComponent<Selectable>() : nullptr;
}

Selectable* Default(const std::vector<Selectable*>& controls) {
  if (controls.empty()) return nullptr;
  for (Selectable* s : controls)
    if (FocusScope* scope = ScopeOf(s->gameObject()); scope && scope->first && scope->first.get() == &s->gameObject())
      return s;
  return controls.front();
}

// The focus is kept while its control can still be reached; otherwise it
// goes to the default of what can be reached now.
Selectable* Settle(const std::vector<Selectable*>& controls) {
  Selectable* f = FocusedSelectable();
  if (f && std::find(controls.begin(), controls.end(), f) != controls.end()) return f;
  Selectable* d = Default(controls);
  Focus(d ? &d->gameObject() : nullptr);
  return d;
}

void Tap(GameObject& target) {
  auto& ui = UiSystem::Get();
  ui.navTapping = true;
  EventSystem::Tap(target, EventSystem::Reach::Direct);
  ui.navTapping = false;
}

// What Escape does in a scope: onBack, the back control, else the control named as one.
bool BackIn(FocusScope* scope, const std::vector<Selectable*>& controls) {
  if (scope && scope->onBack) {
    auto call = scope->onBack;  // the call may destroy the scope
    auto& ui = UiSystem::Get();
    ui.navTapping = true;  // a tap it makes is the keys' own, not a touch
    call();
    ui.navTapping = false;
    return true;
  }
  if (scope && scope->back && scope->back->activeInHierarchy()) {
    Tap(*scope->back);
    return true;
  }
  static const char* const kWords[] = {"back", "close", "cancel", "resume", "nothanks"};
  for (const char* word : kWords)
    for (Selectable* s : controls) {
      std::string n = Lower(s->gameObject().name());
      if (n.find(word) != std::string::npos) {
        Tap(s->gameObject());
        return true;
      }
    }
  for (Selectable* s : controls)
    if (Lower(s->gameObject().name()) == "no") {
      Tap(s->gameObject());
      return true;
    }
  return false;
}

float AxisOr(const char* name) { return Input::GetAxisRaw(name); }

}  // namespace

FocusScope* ScopeOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* scope = t->gameObject().GetComponent<FocusScope>(); scope && scope->enabled()) return scope;
  return nullptr;
}

GameObject* Focused() {
  auto* ui = UiSystem::TryGet();
  return ui ? ui->navFocus.get() : nullptr;
}

void Focus(GameObject* control) {
  if (!Engine::TryGet()) return;
  UiSystem::Get().navFocus = control;
}

bool UsingKeys() {
  auto* ui = UiSystem::TryGet();
  return ui && ui->usingKeys;
}

void UsingKeys(bool keys) {
  if (!Engine::TryGet()) return;
  auto& ui = UiSystem::Get();
  if (ui.navTapping) return;  // the keys' own press is no touch
  ui.usingKeys = keys;
}

void CaptureKeys(GameObject* owner) {
  if (!Engine::TryGet()) return;
  UiSystem::Get().navCapture = owner;
}

void ReleaseKeys() {
  if (auto* ui = UiSystem::TryGet()) ui->navCapture = nullptr;
}

bool KeysCaptured() {
  auto* ui = UiSystem::TryGet();
  GameObject* owner = ui ? ui->navCapture.get() : nullptr;
  return owner && owner->activeInHierarchy();
}

bool FrameRect(Rect& screen) {
  if (!UsingKeys() || AdShowing()) return false;
  Selectable* f = FocusedSelectable();
  if (!f || !Usable(f)) return false;
  screen = f->ScreenRect();
  return true;
}

std::vector<Selectable*> Controls() { return Collect(CurrentModal()); }

bool Move(int dx, int dy) {
  auto controls = Controls();
  Selectable* from = Settle(controls);
  if (!from) return false;
  Rect o = from->ScreenRect();
  Vector2 origin = o.center();
  Vector2 dir{static_cast<float>(dx), static_cast<float>(dy)};
  // Along the same row (or column) first, however far: a player pressing
  // Right on BACK expects NEXT on the other side of the screen, not a tile
  // that happens to be nearer below. Then straight that way (within 45
  // degrees), else anything that way at all, else round to the far end of
  // the same row or column.
  Selectable* line = nullptr;
  Selectable* best = nullptr;
  Selectable* wrap = nullptr;
  Selectable* loose = nullptr;
  float lineScore = std::numeric_limits<float>::max();
  float bestScore = lineScore;
  float wrapScore = bestScore, looseScore = bestScore;
  for (Selectable* s : controls) {
    if (s == from) continue;
    Rect r = s->ScreenRect();
    Vector2 d = r.center() - origin;
    float along = d.x * dir.x + d.y * dir.y;
    float across = std::fabs(d.x * dir.y - d.y * dir.x);
    // Controls sharing the row (or column) are straight that way.
    bool sameLine = dx != 0 ? (r.yMin() <= o.yMax() && o.yMin() <= r.yMax()) : (r.xMin() <= o.xMax() && o.xMin() <= r.xMax());
    if (sameLine) across = 0;
    if (along > 1 && sameLine) {
      if (along < lineScore) lineScore = along, line = s;
    } else if (along > 1 && across <= along) {
      float score = along + 2 * across;
      if (score < bestScore) bestScore = score, best = s;
    } else if (along > 1) {
      float score = along + 2 * across;
      if (score < looseScore) looseScore = score, loose = s;
    } else if (along < -1 && sameLine) {
      if (along < wrapScore) wrapScore = along, wrap = s;  // the farthest back
    }
  }
  Selectable* to = line ? line : best ? best : loose ? loose : wrap;
  if (!to) return false;
  Focus(&to->gameObject());
  return true;
}

bool Next(int step) {
  auto controls = Controls();
  Selectable* from = Settle(controls);
  if (!from || controls.size() < 2) return from != nullptr;
  auto at = std::find(controls.begin(), controls.end(), from) - controls.begin();
  long n = static_cast<long>(controls.size());
  long to = ((at + step) % n + n) % n;
  Focus(&controls[size_t(to)]->gameObject());
  return true;
}

bool Step(int direction) {
  Selectable* f = FocusedSelectable();
  if (!f || !Usable(f)) return false;
  if (f->onStep) {
    auto call = f->onStep;
    auto& ui = UiSystem::Get();
    ui.navTapping = true;
    call(direction);
    ui.navTapping = false;
    return true;
  }
  if (auto* slider = dynamic_cast<Slider*>(f)) {
    float range = slider->maxValue() - slider->minValue();
    float step = slider->wholeNumbers ? 1.0f : range / 10;
    bool reversed = slider->direction == Slider::Direction::RightToLeft || slider->direction == Slider::Direction::TopToBottom;
    slider->value(slider->value() + (reversed ? -direction : direction) * step);
    return true;
  }
  if (auto* toggle = dynamic_cast<Toggle*>(f)) {
    Tap(toggle->gameObject());
    return true;
  }
  if (auto* stepper = dynamic_cast<Stepper*>(f)) {
    stepper->Step(direction);
    return true;
  }
  return false;
}

bool Activate() {
  Selectable* f = FocusedSelectable();
  if (!f || !Usable(f)) return false;
  if (dynamic_cast<Slider*>(f)) return true;  // a slider is set with the arrows; a tap would jump it to its middle
  if (auto* stepper = dynamic_cast<Stepper*>(f)) {  // Enter steps on, as a tap on its right half would
    stepper->Step(1);
    return true;
  }
  Tap(f->gameObject());
  return true;
}

bool Back() {
  auto drawn = Canvas::DrawList();
  FocusScope* modal = TopModal(drawn);
  auto controls = Collect(modal);
  if (modal) return BackIn(modal, controls);
  if (!controls.empty()) {
    Selectable* f = Settle(controls);
    FocusScope* scope = f ? ScopeOf(f->gameObject()) : nullptr;
    if (BackIn(scope, controls)) return true;
  }
  // No panel with a back: the riding HUD's own (the pause), the one drawn on top.
  FocusScope* hud = nullptr;
  int hudIndex = -1;
  for (FocusScope* scope : Scopes()) {
    if (scope->kind != FocusScope::Kind::Hud || !scope->isActiveAndEnabled() || (!scope->onBack && !scope->back)) continue;
    int index = 0;
    for (int i = static_cast<int>(drawn.size()) - 1; i >= 0; --i)
      if (Under(drawn[size_t(i)]->gameObject(), scope->gameObject())) {
        index = i + 1;
        break;
      }
    if (index > hudIndex) hud = scope, hudIndex = index;
  }
  return hud && BackIn(hud, {});
}

void Frame() {
  auto* ui = UiSystem::TryGet();
  if (!ui) return;
  if (AdShowing()) return;  // the ad covers the game: no key reaches it
  if (KeysCaptured()) {
    ui->usingKeys = true;
    return;
  }

  // A key or a pad puts the player on the keys.
  bool keyDown = false;
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
    auto key = static_cast<KeyCode>(k);
    if (key == KeyCode::Mouse0 || key == KeyCode::Mouse1 || key == KeyCode::Mouse2) continue;
    if (Input::GetKeyDown(key)) {
      keyDown = true;
      break;
    }
  }
  float sx = AxisOr("LeftAnalogHorizontal"), sy = AxisOr("LeftAnalogVertical");
  if (float px = AxisOr("DPadHorizontal"); px != 0) sx = px;
  if (float py = AxisOr("DPadVertical"); py != 0) sy = py;
  int dx = 0, dy = 0;
  bool pushed = std::fabs(sx) > 0.5f || std::fabs(sy) > 0.5f;
  if (pushed && !ui->stickHeld) {
    if (std::fabs(sx) >= std::fabs(sy)) dx = sx > 0 ? 1 : -1;
    else dy = sy > 0 ? 1 : -1;
  }
  ui->stickHeld = pushed;
  bool wasKeys = ui->usingKeys;
  if (keyDown || dx != 0 || dy != 0) ui->usingKeys = true;

  // Typing: Enter and Escape end the edit and keep the text; the rest is the field's.
  if (InputField* field = EventSystem::FocusedInputField()) {
    for (KeyCode k : {KeyCode::Return, KeyCode::Escape, KeyCode::Tab}) {
      if (!Input::GetKeyDown(k)) continue;
      field->Submit();
      Input::UseKeyDown(k);
      if (k == KeyCode::Tab) Next(Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift) ? -1 : 1);
      break;
    }
    return;
  }

  if (Input::GetKeyDown(KeyCode::LeftArrow)) dx = -1;
  if (Input::GetKeyDown(KeyCode::RightArrow)) dx = 1;
  if (Input::GetKeyDown(KeyCode::UpArrow)) dy = 1;
  if (Input::GetKeyDown(KeyCode::DownArrow)) dy = -1;
  bool tab = Input::GetKeyDown(KeyCode::Tab);
  bool press = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) || Input::GetButtonDown("A");
  bool back = Input::GetKeyDown(KeyCode::Escape) || Input::GetButtonDown("B") || Input::GetButtonDown("Start");
  auto useAll = [&](std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) Input::UseKeyDown(k);
  };
  auto useMoves = [&] { useAll({KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::Tab}); };
  auto usePress = [&] { useAll({KeyCode::Return, KeyCode::Space, KeyCode::JoystickButton0}); };
  auto useBack = [&] { useAll({KeyCode::Escape, KeyCode::JoystickButton1, KeyCode::JoystickButton7}); };

  bool moving = dx != 0 || dy != 0 || tab;
  if (!ui->usingKeys) return;
  if (!moving && !press && !back) {
    // Nothing asked: keep the focus on something that can be reached.
    Selectable* f = FocusedSelectable();
    FocusScope* modal = nullptr;
    if (f && Usable(f)) {
      modal = CurrentModal();
      if (Reachable(f, modal)) return;
    }
    Settle(Collect(CurrentModal()));
    return;
  }

  FocusScope* modal = CurrentModal();
  auto controls = Collect(modal);
  if (back) {
    // Taken when it did something, or when a panel or a loading screen is up
    // (the game under it must not pause or act on it).
    if (Back() || modal || !controls.empty()) useBack(), useMoves(), usePress();
    return;
  }
  if (controls.empty()) {
    if (modal) useMoves(), usePress();  // a loading screen: nothing under it hears the keys
    return;
  }
  useMoves();
  usePress();
  Selectable* before = FocusedSelectable();
  bool hadFocus = wasKeys && before && std::find(controls.begin(), controls.end(), before) != controls.end();
  Selectable* f = Settle(controls);
  if (!hadFocus) return;  // the first key shows where the focus is
  if (press) {
    Activate();
    return;
  }
  if (tab) {
    Next(Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift) ? -1 : 1);
    return;
  }
  bool upright = false;
  if (auto* slider = dynamic_cast<Slider*>(f))
    upright = slider->direction == Slider::Direction::BottomToTop || slider->direction == Slider::Direction::TopToBottom;
  bool steppable = f && (f->onStep || dynamic_cast<Slider*>(f) || dynamic_cast<Toggle*>(f) || dynamic_cast<Stepper*>(f));
  if (steppable && (upright ? dy != 0 && dx == 0 : dx != 0)) {
    Step(upright ? dy : dx);
    return;
  }
  Move(dx, dy);
}

}  // namespace kick::Navigation
