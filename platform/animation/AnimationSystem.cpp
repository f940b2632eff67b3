/*
 * Drives the per-frame pose in two passes, all animators and then all rigs, so that rigs work on
 * bones already posed. A stored frame number makes repeated requests within a frame do nothing.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/animation/RigBuilder.h"

namespace kick {

AnimationSystem* AnimationSystem::Ensure() {
  Engine* engine = Engine::TryGet();
  return engine ? &engine->GetOrAddSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::EvaluateNow() {
  int64_t frame = Time::frameCount();
  if (frame == evaluatedFrame_) return;
  // Stamped before evaluating, so a nested request returns at once.
  evaluatedFrame_ = frame;
  EvaluateAll(Time::deltaTime());
}

void AnimationSystem::EvaluateAll(float deltaTime) {
  // Copies: an evaluation never creates or destroys, but keep the walk safe.
  auto animators = Animator::All();
  for (Animator* a : animators)
    if (a->isActiveAndEnabled()) a->Evaluate(deltaTime);
  auto rigs = RigBuilder::All();
  for (RigBuilder* r : rigs)
    if (r->isActiveAndEnabled()) r->Evaluate();
}

}  // namespace kick
