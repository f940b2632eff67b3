/*
 * Turns calls such as DOFade into TweenData records and hands them to UiSystem. Fixed and Read
 * wrap the end value and setter in an apply closure that takes the eased fraction; Read adds a
 * capture closure that fetches the start value and has to run before apply. The caller gets a
 * Tweener holding just an id, and its setters look the record up through Find at each call, so
 * they do nothing once it is gone. Stopping goes through UiSystem's KillTween, for one id or in a
 * walk over the list.
 */
#include "platform/ui/Tween.h"

#include <cmath>
#include <memory>

#include "platform/Mathf.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

namespace kick {

using ui_detail::TweenData;

// --- easing ---------------------------------------------------------------

namespace {

constexpr float kPi = Mathf::PI;

// Four parabolas with the same steepness. n1 is d1 squared, so the first reaches 1 at t = 1/2.75;
// the others dip to 0.75, 0.9375 and 0.984375 and meet at 1, which keeps the curve unbroken.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0)) return 0;  // NaN too
  // The ends are answered here because some formulas miss them: InExpo at 0 would give 2^-10,
  // about 0.001.
  if (t >= 1) return 1;
  // c3 is c1 + 1 so that InBack ends on c3 - c1 = 1. Back and elastic curves leave the 0 to 1
  // range on the way: InBack at 0.5 is about -0.088, so setters can receive values beyond both
  // ends.
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
  constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The InOut curves join two halves that meet at 0.5; here t = 0.75 gives 1 - 0.5 * 0.5 / 2 =
    // 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    // The In form is the Out form turned around in both time and value; InOutBounce plays each at
    // double speed over half the range.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached just for a value outside the enum, which then moves linearly.
  return t;
}

// --- values ---------------------------------------------------------------

namespace {

// Lands exactly on the ends, whatever rounding the middle has.
float Mix(float a, float b, float e) { return e == 0 ? a : (e == 1 ? b : a + (b - a) * e); }
// Each component is mixed on its own, and a fraction outside 0 to 1 carries on past the ends.
Vector3 Mix(Vector3 a, Vector3 b, float e) { return {Mix(a.x, b.x, e), Mix(a.y, b.y, e), Mix(a.z, b.z, e)}; }
Color Mix(Color a, Color b, float e) { return {Mix(a.r, b.r, e), Mix(a.g, b.g, e), Mix(a.b, b.b, e), Mix(a.a, b.a, e)}; }

// `owned` records that an owner was given, which tells a tween whose owner is gone from one that
// never had any. For a component its game object is kept as well, so KillAll on the object finds
// it.
std::unique_ptr<TweenData> NewTween(Object* owner, float duration, Ease ease) {
  auto t = std::make_unique<TweenData>();
  if (owner) {
    t->owned = true;
    t->owner = owner;
    if (auto* component = dynamic_cast<Component*>(owner)) t->ownerObject = &component->gameObject();
  }
  t->duration = duration;
  t->ease = ease;
  return t;
}

template <class T>
Tweener Fixed(Object* owner, T from, T to, float duration, std::function<void(T)> setter, Ease ease) {
  // Without an engine or a setter no tween is made, and the empty Tweener (id 0) lets the caller's
  // chained setters run without effect.
  if (!Engine::TryGet() || !setter) return {};
  auto t = NewTween(owner, duration, ease);
  t->apply = [from, to, setter = std::move(setter)](float e) { setter(Mix(from, to, e)); };
  return Tweener(UiSystem::Get().AddTween(std::move(t)));
}

template <class T>
Tweener Read(Object* owner, std::function<T()> getter, std::function<void(T)> setter, T to, float duration,
             Ease ease) {
  if (!Engine::TryGet() || !getter || !setter) return {};
  auto t = NewTween(owner, duration, ease);
  // Capture and apply are separate closures, so the start value sits in shared storage: what one
  // writes, the other reads. Until capture has run it holds just a default value.
  auto from = std::make_shared<T>();
  t->capture = [from, getter = std::move(getter)] { *from = getter(); };
  t->apply = [from, to, setter = std::move(setter)](float e) { setter(Mix(*from, to, e)); };
  return Tweener(UiSystem::Get().AddTween(std::move(t)));
}

// Null without a UiSystem, for id 0, or when FindTween knows no such tween. Callers rely on that
// one test.
TweenData* Find(int id) {
  auto* ui = UiSystem::TryGet();
  return ui && id ? ui->FindTween(id) : nullptr;
}

bool Matches(const TweenData& t, const Object* owner) {
  return t.owned && (t.owner.get() == owner || t.ownerObject.get() == owner);
}

}  // namespace

// --- Tweener --------------------------------------------------------------

Tweener& Tweener::SetDelay(float seconds) {
  // Once the tween has started its delay is over, so a late change is ignored.
  if (auto* t = Find(id_); t && !t->started) t->delay = seconds;
  return *this;
}
Tweener& Tweener::SetEase(Ease ease) {
  if (auto* t = Find(id_)) t->ease = ease;
  return *this;
}
Tweener& Tweener::SetLoops(int loops, LoopType type) {
  // Any negative count is stored as -1, the value for endless. The comma keeps both assignments
  // under the one null check.
  if (auto* t = Find(id_)) t->loops = loops < 0 ? -1 : loops, t->loopType = type;
  return *this;
}
Tweener& Tweener::SetUpdate(bool unscaledTime) {
  if (auto* t = Find(id_)) t->unscaled = unscaledTime;
  return *this;
}
// Each callback setter holds a single function, so a second call replaces the first instead of
// adding to it.
Tweener& Tweener::OnStart(std::function<void()> call) {
  if (auto* t = Find(id_)) t->onStart = std::move(call);
  return *this;
}
Tweener& Tweener::OnUpdate(std::function<void()> call) {
  if (auto* t = Find(id_)) t->onUpdate = std::move(call);
  return *this;
}
Tweener& Tweener::OnStepComplete(std::function<void()> call) {
  if (auto* t = Find(id_)) t->onStepComplete = std::move(call);
  return *this;
}
Tweener& Tweener::OnComplete(std::function<void()> call) {
  if (auto* t = Find(id_)) t->onComplete = std::move(call);
  return *this;
}
bool Tweener::IsActive() const { return Find(id_) != nullptr; }
void Tweener::Kill(bool complete) const { Tween::Kill(id_, complete); }

// --- Tween ----------------------------------------------------------------

Tweener Tween::To(Object* owner, float from, float to, float duration, std::function<void(float)> setter, Ease ease) {
  return Fixed<float>(owner, from, to, duration, std::move(setter), ease);
}
Tweener Tween::To(Object* owner, Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter,
                  Ease ease) {
  return Fixed<Vector3>(owner, from, to, duration, std::move(setter), ease);
}
Tweener Tween::To(Object* owner, Color from, Color to, float duration, std::function<void(Color)> setter, Ease ease) {
  return Fixed<Color>(owner, from, to, duration, std::move(setter), ease);
}
Tweener Tween::To(Object* owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                  float duration, Ease ease) {
  return Read<float>(owner, std::move(getter), std::move(setter), to, duration, ease);
}
Tweener Tween::To(Object* owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                  float duration, Ease ease) {
  return Read<Vector3>(owner, std::move(getter), std::move(setter), to, duration, ease);
}
Tweener Tween::To(Object* owner, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                  float duration, Ease ease) {
  return Read<Color>(owner, std::move(getter), std::move(setter), to, duration, ease);
}

// The tween has no duration and no apply; the call itself is its onComplete. Calling OnComplete on
// the returned Tweener therefore replaces the delayed call.
Tweener Tween::DelayedCall(Object* owner, float delay, std::function<void()> call) {
  if (!Engine::TryGet()) return {};
  auto t = NewTween(owner, 0, Ease::Linear);
  t->delay = delay;
  t->onComplete = std::move(call);
  return Tweener(UiSystem::Get().AddTween(std::move(t)));
}

bool Tween::Kill(int id, bool complete) {
  auto* ui = UiSystem::TryGet();
  auto* t = Find(id);
  // Find returns a tween only if a UiSystem exists, so testing t covers ui too.
  return t && ui->KillTween(*t, complete);
}

int Tween::KillAll(Object* owner, bool complete) {
  auto* ui = UiSystem::TryGet();
  // A null owner has to stop here: Matches would otherwise accept owned tweens whose owner or
  // ownerObject reads null.
  if (!ui || !owner) return 0;
  int n = 0;
  // By index: completing one may start another, which must not be killed with it.
  size_t count = ui->tweens().size();
  // The second bound is for a list that got shorter while a completed tween's callback ran.
  for (size_t i = 0; i < count && i < ui->tweens().size(); ++i) {
    auto& t = *ui->tweens()[i];
    // Dead tweens can still be in the list, so they are skipped before matching.
    if (!t.dead && Matches(t, owner) && ui->KillTween(t, complete)) ++n;
  }
  return n;
}

// Takes in tweens without an owner too, and counts those for which KillTween reports a stop.
int Tween::KillAll(bool complete) {
  auto* ui = UiSystem::TryGet();
  if (!ui) return 0;
  int n = 0;
  size_t count = ui->tweens().size();
  for (size_t i = 0; i < count && i < ui->tweens().size(); ++i)
    if (ui->KillTween(*ui->tweens()[i], complete)) ++n;
  return n;
}

bool Tween::IsActive(int id) { return Find(id) != nullptr; }

bool Tween::IsTweening(Object* owner) {
  auto* ui = UiSystem::TryGet();
  if (!ui || !owner) return false;
  // The last test matters when a component is gone but its game object lives on: the tween still
  // matches through ownerObject, yet it is no longer running for anyone.
  for (auto& t : ui->tweens())
    if (!t->dead && Matches(*t, owner) && t->owner) return true;
  return false;
}

int Tween::ActiveCount() {
  auto* ui = UiSystem::TryGet();
  if (!ui) return 0;
  int n = 0;
  // Tweens without an owner count until dead; owned ones stop counting as soon as their owner is
  // gone, even while still listed.
  for (auto& t : ui->tweens())
    if (!t->dead && (!t->owned || t->owner)) ++n;
  return n;
}

// --- shorthands -----------------------------------------------------------

Tweener DOFade(Graphic* g, float to, float d) {
  // As in the other shorthands, a null target gives an empty Tweener. The lambdas hold a bare
  // pointer, so the target must also be passed as owner: that ties the tween's life to it.
  if (!g) return {};
  return Tween::To(
      g, std::function<float()>([g] { return g->color.a; }), [g](float a) { g->color.a = a; }, to, d);
}
Tweener DOFade(CanvasGroup* cg, float to, float d) {
  if (!cg) return {};
  return Tween::To(
      cg, std::function<float()>([cg] { return cg->alpha(); }), [cg](float a) { cg->alpha(a); }, to, d);
}
// Moves alpha along with the colour, so a DOFade running on the same graphic would write the same
// channel.
Tweener DOColor(Graphic* g, Color to, float d) {
  if (!g) return {};
  return Tween::To(
      g, std::function<Color()>([g] { return g->color; }), [g](Color c) { g->color = c; }, to, d);
}
Tweener DOFillAmount(Image* image, float to, float d) {
  if (!image) return {};
  return Tween::To(
      image, std::function<float()>([image] { return image->fillAmount(); }),
      [image](float f) { image->fillAmount(f); }, to, d);
}
Tweener DOValue(Slider* slider, float to, float d) {
  if (!slider) return {};
  return Tween::To(
      slider, std::function<float()>([slider] { return slider->value(); }), [slider](float v) { slider->value(v); },
      to, d);
}
Tweener DOScale(Transform* t, Vector3 to, float d) {
  if (!t) return {};
  return Tween::To(
      t, std::function<Vector3()>([t] { return t->localScale(); }), [t](Vector3 v) { t->localScale(v); }, to, d);
}
Tweener DOScale(Transform* t, float to, float d) { return DOScale(t, Vector3{to, to, to}, d); }
// Sets the world position at each step, while DOLocalMove sets the one relative to the parent.
Tweener DOMove(Transform* t, Vector3 to, float d) {
  if (!t) return {};
  return Tween::To(
      t, std::function<Vector3()>([t] { return t->position(); }), [t](Vector3 v) { t->position(v); }, to, d);
}
Tweener DOLocalMove(Transform* t, Vector3 to, float d) {
  if (!t) return {};
  return Tween::To(
      t, std::function<Vector3()>([t] { return t->localPosition(); }), [t](Vector3 v) { t->localPosition(v); }, to,
      d);
}
Tweener DOLocalMoveX(Transform* t, float to, float d) {
  if (!t) return {};
  return Tween::To(
      t, std::function<float()>([t] { return t->localPosition().x; }),
      [t](float x) {
        // Reads the position afresh at each step and changes x alone, so a DOLocalMoveY or other
        // code can move the remaining axes meanwhile.
        Vector3 p = t->localPosition();
        p.x = x;
        t->localPosition(p);
      },
      to, d);
}
Tweener DOLocalMoveY(Transform* t, float to, float d) {
  if (!t) return {};
  return Tween::To(
      t, std::function<float()>([t] { return t->localPosition().y; }),
      [t](float y) {
        // Keeps x and z as they are now, not as they were at the start.
        Vector3 p = t->localPosition();
        p.y = y;
        t->localPosition(p);
      },
      to, d);
}
// From 350 to 10 degrees an axis turns back through 180, not forward by 20.
Tweener DORotate(Transform* t, Vector3 to, float d) {
  if (!t) return {};
  return Tween::To(
      t, std::function<Vector3()>([t] { return t->eulerAngles(); }), [t](Vector3 v) { t->eulerAngles(v); }, to, d);
}
Tweener DOLocalRotate(Transform* t, Vector3 to, float d) {
  if (!t) return {};
  return Tween::To(
      t, std::function<Vector3()>([t] { return t->localEulerAngles(); }), [t](Vector3 v) { t->localEulerAngles(v); },
      to, d);
}

}  // namespace kick
