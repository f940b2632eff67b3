// Tween: values moved over time (fades, fills, pops, slides), the game's
// tweening needs.
//
// A tween counts time from the frame after the one that made it (one made
// between frames counts the next frame in full). It waits its delay, then
// takes its start value (a getter tween reads it at that moment, so a fade
// starts from wherever the colour is by then) and moves its value along its
// ease for `duration` seconds, once or for a number of loops (-1 = forever;
// restart from the start, or yoyo back and forth), landing exactly on the
// end value. Scaled tweens follow the game's time scale (a
// paused game pauses them); real-time tweens go on regardless. OnComplete
// runs once, after the last loop.
//
// A tween bound to an owner (the graphic, transform or behaviour it animates)
// dies silently with it. Kill stops one tween, KillAll(owner) every tween of
// an owner (of a game object: also those of its components); with
// `complete` they jump to their end and run OnComplete first.
//
// Tweens advance after LateUpdate, through an engine module made on first
// use in each engine.
#pragma once

#include <functional>

#include "platform/Color.h"
#include "platform/Vector.h"

namespace kick {

class Object;
class Graphic;
class Image;
class Slider;
class CanvasGroup;
class Transform;

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The eased fraction for t in [0, 1] (t is clamped); 0 and 1 map to exactly 0 and 1.
float EaseValue(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

// A tween's id with the setters that configure it, meant to be chained
// right after it is made: Tween::To(...).SetDelay(1).SetEase(Ease::Linear).
// Setters on a tween that has ended do nothing.
class Tweener {
 public:
  Tweener() = default;
  explicit Tweener(int id) : id_(id) {}
  int id() const { return id_; }
  operator int() const { return id_; }

  Tweener& SetDelay(float seconds);
  Tweener& SetEase(Ease ease);
  Tweener& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: runs in real time, unaffected by the time scale.
  Tweener& SetUpdate(bool unscaledTime);
  Tweener& OnStart(std::function<void()> call);
  Tweener& OnUpdate(std::function<void()> call);
  Tweener& OnStepComplete(std::function<void()> call);
  Tweener& OnComplete(std::function<void()> call);

  bool IsActive() const;
  void Kill(bool complete = false) const;

 private:
  int id_ = 0;
};

class Tween {
 public:
  // From a fixed start value.
  static Tweener To(Object* owner, float from, float to, float duration, std::function<void(float)> setter,
                    Ease ease = Ease::OutQuad);
  static Tweener To(Object* owner, Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter,
                    Ease ease = Ease::OutQuad);
  static Tweener To(Object* owner, Color from, Color to, float duration, std::function<void(Color)> setter,
                    Ease ease = Ease::OutQuad);
  // From what the getter reads when the tween starts (after its delay).
  static Tweener To(Object* owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration, Ease ease = Ease::OutQuad);
  static Tweener To(Object* owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 to, float duration, Ease ease = Ease::OutQuad);
  static Tweener To(Object* owner, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                    float duration, Ease ease = Ease::OutQuad);
  // Calls `call` after `delay` seconds (a tween with no value).
  static Tweener DelayedCall(Object* owner, float delay, std::function<void()> call);

  // True when a tween was stopped.
  static bool Kill(int id, bool complete = false);
  // The number of tweens stopped.
  static int KillAll(Object* owner, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsActive(int id);
  static bool IsTweening(Object* owner);
  static int ActiveCount();
};

// Shorthands that tween a property of a target, owned by that target.
Tweener DOFade(Graphic* graphic, float toAlpha, float duration);
Tweener DOFade(CanvasGroup* group, float toAlpha, float duration);
Tweener DOColor(Graphic* graphic, Color to, float duration);
Tweener DOFillAmount(Image* image, float to, float duration);
Tweener DOValue(Slider* slider, float to, float duration);
Tweener DOScale(Transform* transform, Vector3 to, float duration);
Tweener DOScale(Transform* transform, float to, float duration);
Tweener DOMove(Transform* transform, Vector3 to, float duration);
Tweener DOLocalMove(Transform* transform, Vector3 to, float duration);
Tweener DOLocalMoveX(Transform* transform, float to, float duration);
Tweener DOLocalMoveY(Transform* transform, float to, float duration);
// Euler angles, each axis interpolated on its own (no shortest-way wrapping).
Tweener DORotate(Transform* transform, Vector3 toEuler, float duration);
Tweener DOLocalRotate(Transform* transform, Vector3 toEuler, float duration);

}  // namespace kick
