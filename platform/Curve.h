// AnimationCurve: the engine's keyed response curve. Keys of (time, value)
// with in and out tangents (slopes, value per unit time); between two keys
// the curve is the cubic Hermite spline of their values and tangents, and
// outside the keys it holds the first or last value. An infinite tangent
// makes that segment a step that holds the left key's value.
#pragma once

#include <initializer_list>
#include <vector>

namespace kick {

struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;

  Keyframe() = default;
  Keyframe(float time, float value, float inTangent = 0, float outTangent = 0)
      : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

class AnimationCurve {
 public:
  AnimationCurve();
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // 0 for a curve without keys.
  float Evaluate(float time) const;

  // Inserts in time order and returns the key's index; -1 (and nothing
  // added) when a key already sits at that time.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  void RemoveKey(int index);  // out-of-range indices are ignored
  void SetKeys(std::vector<Keyframe> keys);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return int(keys_.size()); }

  // A straight line through the two points (the slope as both tangents).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends: starts and arrives gently.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace kick
