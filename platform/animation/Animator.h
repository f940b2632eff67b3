// Animator: a humanoid's bones and the state machine that poses them.
//
// Bones are found by their humanoid names (GetBoneTransform). Parameters are
// named floats, ints, bools and triggers; a trigger stays set until a
// transition consumes it or ResetTrigger clears it. States are poses (local
// rotations per bone, optionally moving toward a second pose over the
// state's length); transitions leave the current state when all their
// conditions hold and cross-fade into the next over their duration. With no
// state the bones keep the rest pose they had when the animator first
// evaluated, so constraints always start from the same pose each frame.
//
// Evaluation happens in AnimationSystem after LateUpdate, before the rig
// constraints; see docs/architecture.md.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Quaternion.h"
#include "platform/animation/HumanBodyBones.h"

namespace kick {

// Local rotations of some bones; bones it does not name keep their rest rotation.
struct AnimationPose {
  std::map<HumanBodyBones, Quaternion> rotations;
};

struct AnimatorState {
  std::string name;
  AnimationPose pose;
  AnimationPose endPose;  // when set (non-empty), the state moves toward it over `length`
  float length = 1;       // seconds of one pass
  bool loop = true;       // loops ping-pong between pose and endPose
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float duration = 0.25f;  // cross-fade seconds
};

class Animator : public Behaviour {
 public:
  float speed = 1;
  bool applyRootMotion = false;  // held: poses carry no root motion

  Transform* GetBoneTransform(HumanBodyBones bone) const;
  void SetBoneTransform(HumanBodyBones bone, Transform* t);
  bool isHuman() const { return bones_[0].get() != nullptr; }

  // Parameters. An unknown name reads 0 / false.
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  // States and transitions.
  void AddState(AnimatorState state);
  void AddTransition(AnimatorTransition transition);
  bool HasState(const std::string& name) const;
  // Jumps to a state at once; an unknown name logs a warning and changes nothing.
  void Play(const std::string& name);
  // Blends from the current pose into the state over `seconds`.
  void CrossFade(const std::string& name, float seconds);
  const std::string& currentState() const { return current_; }
  bool isInTransition() const { return fadeTime_ > 0 && fadeElapsed_ < fadeTime_; }

  // Poses the bones for this frame (AnimationSystem calls it; tests may too).
  void Evaluate(float deltaTime);

  static const std::vector<Animator*>& All();

  Animator();
  ~Animator() override;
  std::string Describe() const override;

 private:
  const AnimatorState* Find(const std::string& name) const;
  void CaptureRest();
  void StateRotations(const AnimatorState& s, float time, std::array<Quaternion, kHumanBoneCount>& out) const;
  bool Holds(const AnimatorCondition& c) const;
  void CheckTransitions();

  std::array<Handle<Transform>, kHumanBoneCount> bones_;
  std::array<Quaternion, kHumanBoneCount> rest_{};
  bool restCaptured_ = false;
  std::map<std::string, float> floats_;
  std::map<std::string, int> ints_;
  std::map<std::string, bool> bools_;  // bools and triggers
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::string current_;
  float stateTime_ = 0;
  std::array<Quaternion, kHumanBoneCount> fadeFrom_{};
  float fadeTime_ = 0;
  float fadeElapsed_ = 0;
};

}  // namespace kick
