// JointSystem: keeps one Bullet constraint per live joint, in step with the
// bodies the physics world simulates (see Joint). Created with the first joint.
#pragma once

#include <memory>
#include <vector>

#include "platform/Engine.h"

namespace kick {

class Joint;

class JointSystem : public EngineSystem {
 public:
  static JointSystem* Ensure();
  ~JointSystem() override;
  void Add(Joint& j);
  void Remove(Joint& j);
  void Refresh(Joint& j);  // the joint's object changed activity
  int constraintCount() const;

  struct Impl;

 private:
  friend class Engine;
  JointSystem();
  std::unique_ptr<Impl> impl_;
};

}  // namespace kick
