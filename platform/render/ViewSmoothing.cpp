#include "platform/render/ViewSmoothing.h"

#include <unordered_map>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace kick::ViewSmoothing {

namespace {

// Faster than anything rides: 250 m/s at 50 steps a second.
constexpr float kMaxStep = 5;

struct Followed {
  Handle<Transform> root;
  Handle<Rigidbody> body;
  Vector3 prev, curr;
  double stepTime = -1;  // the fixed time `curr` was taken at
  Vector3 offset;
};

struct State {
  std::unordered_map<uint64_t, Followed> roots;  // by the root's instance id
  // This frame's answers by root, followed or not: a front end asks several
  // times per renderer per frame, and most roots carry no body.
  std::unordered_map<const Transform*, Vector3> asked;
};

State& S() {
  static State s;
  return s;
}

bool Smoothable(const Rigidbody* rb) {
  return rb && !rb->isKinematic() && rb->interpolation == RigidbodyInterpolation::None;
}

}  // namespace

Vector3 Offset(const Transform& t) {
  Transform& root = const_cast<Transform&>(t).root();
  auto& asked = S().asked;
  if (auto a = asked.find(&root); a != asked.end()) return a->second;
  auto& roots = S().roots;
  auto it = roots.find(root.GetInstanceID());
  if (it != roots.end() && it->second.root.get() == &root) return asked[&root] = it->second.offset;
  asked[&root] = {};
  auto* rb = root.gameObject().GetComponent<Rigidbody>();
  if (!Smoothable(rb)) return {};
  Followed f;
  f.root = &root;
  f.body = rb;
  f.prev = f.curr = root.position();
  f.stepTime = Clock::Get().fixedTime;
  roots[root.GetInstanceID()] = f;
  return {};
}

void AfterFixedSteps(float alpha) {
  S().asked.clear();
  auto& roots = S().roots;
  const auto& clock = Clock::Get();
  for (auto it = roots.begin(); it != roots.end();) {
    Followed& f = it->second;
    Transform* root = f.root.get();
    Rigidbody* rb = f.body.get();
    if (!root || !rb) {
      it = roots.erase(it);
      continue;
    }
    ++it;
    const Vector3 now = root->position();
    if (clock.fixedTime != f.stepTime) {
      // One or more steps ran this frame: the pose one step back is taken
      // along the straight line from the last pose this frame saw.
      double steps = (clock.fixedTime - f.stepTime) / clock.fixedDeltaTime;
      f.prev = steps > 1.5 ? now + (f.curr - now) * static_cast<float>(1.0 / steps) : f.curr;
      f.curr = now;
      f.stepTime = clock.fixedTime;
    } else if ((now - f.curr).SqrMagnitude() > 1e-12f) {
      f.prev = f.curr = now;  // moved outside a step: show it where it is
    }
    const Vector3 step = f.curr - f.prev;
    f.offset = Smoothable(rb) && step.SqrMagnitude() < kMaxStep * kMaxStep ? step * (alpha - 1) : Vector3{};
  }
}

void Reset() {
  S().roots.clear();
  S().asked.clear();
}

}  // namespace kick::ViewSmoothing
