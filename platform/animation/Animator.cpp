/*
 * Plays a small state machine on a humanoid's bones by writing their local rotations. Callers add
 * states and transitions, bind bones and set parameters; Evaluate then fires at most one
 * transition, advances the state's time, builds a full pose over the rest pose and blends it in
 * while a fade runs. Play and CrossFade change the same current state and clock that transitions
 * do. Animators enter a shared registry on construction, which is how the animation system finds
 * them.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/animation/AnimationSystem.h"

namespace kick {

namespace {
// A function-local static is built on first use, so an animator can register however early it is
// constructed.
std::vector<Animator*>& Registry() {
  static std::vector<Animator*> all;
  return all;
}
}  // namespace

Animator::Animator() {
  Registry().push_back(this);
  AnimationSystem::Ensure();
}

Animator::~Animator() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// This is the live list: constructing or destroying an animator changes it, so copy it before a
// walk that might do either.
const std::vector<Animator*>& Animator::All() { return Registry(); }

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  int i = static_cast<int>(bone);
  return i >= 0 && i < kHumanBoneCount ? bones_[size_t(i)].get() : nullptr;
}

void Animator::SetBoneTransform(HumanBodyBones bone, Transform* t) {
  int i = static_cast<int>(bone);
  if (i < 0 || i >= kHumanBoneCount) return;
  bones_[size_t(i)] = Handle<Transform>(t);
  // The next capture reads all bones again, as they stand then, so bind them while the figure is
  // in its rest pose.
  restCaptured_ = false;
}

void Animator::SetFloat(const std::string& name, float value) { floats_[name] = value; }
float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}
void Animator::SetInteger(const std::string& name, int value) { ints_[name] = value; }
int Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}
void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }
bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}
// Triggers live in the same map as bools, so a trigger stays set until a transition uses it or it
// is reset.
void Animator::SetTrigger(const std::string& name) { bools_[name] = true; }
void Animator::ResetTrigger(const std::string& name) { bools_[name] = false; }

void Animator::AddState(AnimatorState state) {
  // The first state added becomes the starting one. Its name must be read before the move below
  // empties it.
  if (current_.empty()) current_ = state.name;
  states_.push_back(std::move(state));
}

void Animator::AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

// With duplicate names, the state added first wins.
const AnimatorState* Animator::Find(const std::string& name) const {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::HasState(const std::string& name) const { return Find(name) != nullptr; }

void Animator::Play(const std::string& name) {
  if (!Find(name)) {
    Log::Warning("Animator: no state named '" + name + "'");
    return;
  }
  current_ = name;
  stateTime_ = 0;
  // Ends any running fade, so the new state shows in full at the next evaluation.
  fadeTime_ = 0;
}

void Animator::CrossFade(const std::string& name, float seconds) {
  if (!Find(name)) {
    Log::Warning("Animator: no state named '" + name + "'");
    return;
  }
  // The rest pose must be taken before any state has turned the bones, and a fade may be requested
  // before the first Evaluate.
  CaptureRest();
  // The blend starts from what the bones show now, mid-fade included.
  for (int i = 0; i < kHumanBoneCount; ++i)
    fadeFrom_[size_t(i)] = bones_[size_t(i)] ? bones_[size_t(i)]->localRotation() : Quaternion::Identity();
  current_ = name;
  stateTime_ = 0;
  // Zero or negative seconds mean no fade: the switch is immediate.
  fadeTime_ = std::max(0.0f, seconds);
  fadeElapsed_ = 0;
}

void Animator::CaptureRest() {
  if (restCaptured_) return;
  for (int i = 0; i < kHumanBoneCount; ++i)
    rest_[size_t(i)] = bones_[size_t(i)] ? bones_[size_t(i)]->localRotation() : Quaternion::Identity();
  restCaptured_ = true;
}

void Animator::StateRotations(const AnimatorState& s, float time, std::array<Quaternion, kHumanBoneCount>& out) const {
  out = rest_;
  // Bones the state doesn't name keep their rest rotation. The bone value indexes the array
  // unchecked, so it must be below kHumanBoneCount.
  for (auto& [bone, q] : s.pose.rotations) out[size_t(bone)] = q;
  if (s.endPose.rotations.empty() || s.length <= 0) return;
  float t = time / s.length;
  // A looping state swings to the end pose and back: with length 2, time 3 gives t = 1.5, which
  // folds to 0.5. Others stop at the end pose.
  t = s.loop ? Mathf::PingPong(t, 1) : Mathf::Clamp01(t);
  for (auto& [bone, q] : s.endPose.rotations) out[size_t(bone)] = Quaternion::Slerp(out[size_t(bone)], q, t);
}

bool Animator::Holds(const AnimatorCondition& c) const {
  switch (c.mode) {
    case AnimatorConditionMode::If: return GetBool(c.parameter);
    case AnimatorConditionMode::IfNot: return !GetBool(c.parameter);
    case AnimatorConditionMode::Greater:
      // A name that was ever set as a float is compared as one, otherwise as an integer; a name
      // never set counts as 0.
      return (floats_.count(c.parameter) ? GetFloat(c.parameter) : float(GetInteger(c.parameter))) > c.threshold;
    case AnimatorConditionMode::Less:
      return (floats_.count(c.parameter) ? GetFloat(c.parameter) : float(GetInteger(c.parameter))) < c.threshold;
    // Equality looks at integers only and cuts the threshold's fraction: 2.9 compares as 2.
    case AnimatorConditionMode::Equals: return GetInteger(c.parameter) == int(c.threshold);
    case AnimatorConditionMode::NotEqual: return GetInteger(c.parameter) != int(c.threshold);
  }
  return false;
}

void Animator::CheckTransitions() {
  for (auto& t : transitions_) {
    // An empty from matches whatever state is current.
    if (!t.from.empty() && t.from != current_) continue;
    if (t.to == current_) continue;
    // Transitions are tried in the order added and the first that holds wins. One without
    // conditions holds at once.
    bool all = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) { return Holds(c); });
    if (!all) continue;
    // A trigger is used up by the transition it fires.
    for (auto& c : t.conditions)
      if (c.mode == AnimatorConditionMode::If) ResetTrigger(c.parameter);
    CrossFade(t.to, t.duration);
    return;
  }
}

void Animator::Evaluate(float deltaTime) {
  if (!isHuman()) return;
  CaptureRest();
  // Comes before time advances, so a fade started here already moves this frame: with dt 0.05 and
  // a 0.25 second fade, the first blend is 0.2.
  CheckTransitions();
  float dt = deltaTime * speed;
  stateTime_ += dt;
  // Starting from rest means the bones return to it when no state is current.
  std::array<Quaternion, kHumanBoneCount> pose = rest_;
  if (const AnimatorState* s = Find(current_)) StateRotations(*s, stateTime_, pose);
  float fade = 1;
  if (fadeTime_ > 0) {
    fadeElapsed_ += dt;
    fade = Mathf::Clamp01(fadeElapsed_ / fadeTime_);
    // Clearing the duration marks the fade as finished; later frames write the pose directly.
    if (fade >= 1) fadeTime_ = 0;
  }
  for (int i = 0; i < kHumanBoneCount; ++i) {
    Transform* b = bones_[size_t(i)].get();
    if (!b) continue;
    Quaternion q = fade < 1 ? Quaternion::Slerp(fadeFrom_[size_t(i)], pose[size_t(i)], fade) : pose[size_t(i)];
    b->localRotation(q);
  }
}

// Gives short text such as "state=Run fading", with "-" when there is no state.
std::string Animator::Describe() const {
  return "state=" + (current_.empty() ? std::string("-") : current_) + (isInTransition() ? " fading" : "");
}

}  // namespace kick
