// RigConstraint: one step of a procedural rig, run after the animator has
// posed the bones. Each constraint pulls one bone (or a bone chain) toward
// its targets; `weight` 0 leaves the animated pose, 1 applies it fully. A Rig
// groups constraints with a weight of its own; the RigBuilder on the animated
// object lists its rigs (layers) in evaluation order. Constraints inside a rig
// run in the order they were added. See docs/architecture.md.
#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace kick {

class RigConstraint : public Behaviour {
 public:
  float weight = 1;
  // Applies the constraint scaled by the rig's weight.
  virtual void Evaluate(float rigWeight) = 0;
};

// A weighted source of a multi-source constraint.
struct WeightedTransform {
  Handle<Transform> transform;
  float weight = 1;
};

class Rig : public Behaviour {
 public:
  float weight = 1;
  std::vector<Handle<RigConstraint>> constraints;
  void Add(RigConstraint* c) { constraints.push_back(Handle<RigConstraint>(c)); }
};

}  // namespace kick
