// RigBuilder: on an animated object, the rigs (layers) whose constraints
// run after its animator every frame, in list order.
#pragma once

#include <vector>

#include "platform/animation/RigConstraint.h"

namespace kick {

class RigBuilder : public Behaviour {
 public:
  std::vector<Handle<Rig>> layers;

  // Runs every enabled rig and constraint once (AnimationSystem calls it).
  void Evaluate();

  RigBuilder();
  ~RigBuilder() override;
  static const std::vector<RigBuilder*>& All();
  std::string Describe() const override;
};

}  // namespace kick
