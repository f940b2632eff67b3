/*
 * Runs the engine's tweens and marks the hit list stale at points where things may have moved.
 * AddTween stores a tween and returns the id FindTween looks up; AfterLateUpdate steps each one
 * through Advance, which waits out the delay, captures the start value and applies eased fractions
 * until the last leg ends. A finished or killed tween is only marked dead, and is removed once the
 * pass is over.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Navigation.h"

namespace kick {

UiSystem& UiSystem::Get() { return Engine::Get().GetOrAddSystem<UiSystem>(); }

void UiSystem::BeforeFrame() {
  hitsValid = false;
  Navigation::Frame();
}

UiSystem* UiSystem::TryGet() {
  Engine* engine = Engine::TryGet();
  return engine ? engine->FindSystem<UiSystem>() : nullptr;
}

// --- tweens ---------------------------------------------------------------

namespace ui_detail {

float TweenData::FinalFraction() const {
  if (loopType != LoopType::Yoyo) return 1;
  int legs = loops > 0 ? loops : 1;
  return legs % 2 == 1 ? 1.0f : 0.0f;  // an even number of legs ends back at the start
}

}  // namespace ui_detail

int UiSystem::AddTween(std::unique_ptr<ui_detail::TweenData> tween) {
  static int nextId = 0;
  tween->id = ++nextId;
  tween->createdFrame = Time::frameCount();
  int id = tween->id;
  tweens_.push_back(std::move(tween));
  return id;
}

ui_detail::TweenData* UiSystem::FindTween(int id) {
  for (auto& t : tweens_)
    if (t->id == id && !t->dead) return t.get();
  return nullptr;
}

bool UiSystem::KillTween(ui_detail::TweenData& t, bool complete) {
  if (t.dead) return false;
  // Completing needs a live owner if the tween has one; with the owner gone, the tween dies
  // without running its callbacks.
  if (complete && (!t.owned || t.owner)) {
    if (!t.started) {
      t.started = true;
      if (t.capture) t.capture();
    }
    // Marked before the callbacks, so a kill from inside them returns false instead of completing
    // twice.
    t.dead = true;
    if (t.apply) t.apply(t.FinalFraction());
    if (t.onComplete) t.onComplete();
  }
  t.dead = true;
  return true;
}

void UiSystem::AfterLateUpdate() {
  hitsValid = false;  // the frame's updates and tweens move things
  float scaled = Time::deltaTime();
  float real = Time::unscaledDeltaTime();
  ++advancing_;
  // Tweens made by callbacks during this pass join at the end and take
  // their first (zero-length) step in the same pass.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // A callback that throws is reported and ends its own tween only.
    try {
      // The vector holds pointers, so this tween stays put when a callback adds another and the
      // vector grows.
      Advance(*tweens_[i], scaled, real);
    } catch (const std::exception& e) {
      tweens_[i]->dead = true;
      Log::Error(std::string("Tween callback failed: ") + e.what());
    } catch (...) {
      tweens_[i]->dead = true;
      Log::Error("Tween callback failed");
    }
  }
  --advancing_;
  // Erasing during a nested pass would shift the indexes the outer loop still uses.
  if (advancing_ == 0)
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->dead; }), tweens_.end());
}

void UiSystem::Advance(ui_detail::TweenData& t, float scaledDelta, float realDelta) {
  if (t.dead) return;
  if (t.owned && !t.owner) {
    t.dead = true;
    return;
  }
  // The frame that made the tween counts no time, so it begins from its start.
  double dt = t.createdFrame == Time::frameCount() ? 0.0 : (t.unscaled ? realDelta : scaledDelta);

  if (!t.started) {
    if (t.delay > 0) {
      t.delay -= static_cast<float>(dt);
      if (t.delay > 0) return;
      // Time beyond the delay goes into the first leg: a 0.1 s delay met by a 0.25 s step leaves
      // 0.15 s.
      dt = -t.delay;
      t.delay = 0;
    }
    t.started = true;
    if (t.capture) t.capture();
    if (t.onStart) t.onStart();
    if (t.dead) return;
  }

  t.elapsed += dt;
  bool finite = t.loops >= 0;
  int loops = t.loops == 0 ? 1 : t.loops;
  if (t.duration <= 0 || (finite && t.elapsed >= static_cast<double>(t.duration) * loops)) {
    t.dead = true;
    if (t.apply) t.apply(t.FinalFraction());
    if (t.onUpdate) t.onUpdate();
    if (t.onStepComplete) t.onStepComplete();
    if (t.onComplete) t.onComplete();
    return;
  }

  double legs = std::floor(t.elapsed / t.duration);
  int leg = static_cast<int>(std::min(legs, 1e9));
  while (t.stepsDone < leg && !t.dead) {
    ++t.stepsDone;
    if (t.onStepComplete) t.onStepComplete();
  }
  if (t.dead) return;
  // With duration 2 and elapsed 2.5, legs is 1 and f is 0.25; a Yoyo runs that leg backward and
  // eases 0.75.
  float f = static_cast<float>((t.elapsed - legs * t.duration) / t.duration);
  bool backward = t.loopType == LoopType::Yoyo && leg % 2 == 1;
  if (t.apply) t.apply(EaseValue(t.ease, backward ? 1 - f : f));
  if (!t.dead && t.onUpdate) t.onUpdate();
}

}  // namespace kick
