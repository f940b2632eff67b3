/*
 * Evaluates a keyed curve by finding the two keys around a time and blending their values and
 * tangents. The search relies on keys_ being sorted by time, which SetKeys establishes and AddKey
 * and RemoveKey preserve. The factory methods only choose keys and tangents; Evaluate does the
 * rest.
 */
#include "platform/Curve.h"

#include <algorithm>
#include <cmath>

namespace kick {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve() = default;

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  // Stable: two keys at one time keep their order and make a jump.
  std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // Every comparison with NaN is false, so it would pass both end checks and the search would
  // return end().
  if (std::isnan(time)) return keys_.front().value;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;

  // First key strictly after time; its predecessor starts the segment.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0, 0, 0}, EarlierKey);
  // The end checks leave a time strictly inside the keys, so both `next` and its predecessor
  // exist. At a jump, the later of two keys at one time becomes k0, so its value applies from that
  // time on.
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  float span = k1.time - k0.time;
  if (span <= 0) return k1.value;
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

  float t = (time - k0.time) / span;
  float t2 = t * t;
  float t3 = t2 * t;
  float h00 = 2 * t3 - 3 * t2 + 1;
  float h10 = t3 - 2 * t2 + t;
  float h01 = -2 * t3 + 3 * t2;
  float h11 = t3 - t2;
  // Tangents are slopes per unit of time while t runs from 0 to 1, hence the factor span. For a
  // line from (0, 0) to (2, 4) at time 1, the slope is 2 and t is 0.5: 0.5 + 2 - 0.5 = 2.
  return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
  if (at != keys_.end() && at->time == key.time) return -1;
  // Inserting moves later keys up by one, so indices kept from before may be stale.
  at = keys_.insert(at, key);
  return int(at - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= Length()) return;
  keys_.erase(keys_.begin() + index);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero below; a single key holds the start value everywhere.
  if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueStart, 0, 0}};
  float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve{Keyframe{timeStart, valueStart, 0, slope}, Keyframe{timeEnd, valueEnd, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueStart, 0, 0}};
  // Halfway in time is halfway in value, but a quarter of the way gives only 0.15625 of the rise.
  return AnimationCurve{Keyframe{timeStart, valueStart, 0, 0}, Keyframe{timeEnd, valueEnd, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return Linear(timeStart, value, timeEnd, value);
}

}  // namespace kick
