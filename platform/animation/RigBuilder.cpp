/*
 * Runs the constraints of the listed rigs in list order, skipping missing, disabled or zero-weight
 * ones. Each builder is in a shared registry from construction to destruction, which is how others
 * can find it.
 */
#include "platform/animation/RigBuilder.h"

#include <algorithm>

#include "platform/animation/AnimationSystem.h"

namespace kick {

namespace {
std::vector<RigBuilder*>& Registry() {
  // Created on first use, so it exists before any builder registers.
  static std::vector<RigBuilder*> all;
  return all;
}
}  // namespace

RigBuilder::RigBuilder() {
  Registry().push_back(this);
  AnimationSystem::Ensure();
}

RigBuilder::~RigBuilder() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<RigBuilder*>& RigBuilder::All() { return Registry(); }

void RigBuilder::Evaluate() {
  for (auto& layer : layers) {
    Rig* rig = layer.get();
    if (!rig || !rig->isActiveAndEnabled() || rig->weight <= 0) continue;
    for (auto& h : rig->constraints) {
      RigConstraint* c = h.get();
      // Only the rig's weight is passed, as constraints multiply in their own.
      if (c && c->isActiveAndEnabled() && c->weight > 0) c->Evaluate(rig->weight);
    }
  }
}

std::string RigBuilder::Describe() const {
  int n = 0;
  for (auto& l : layers)
    if (l) n += int(l->constraints.size());
  return "layers=" + std::to_string(layers.size()) + " constraints=" + std::to_string(n);
}

}  // namespace kick
