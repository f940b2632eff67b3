// rotationScript: spins its object (a star, a coin) while some camera sees
// it, in steps of rotationInterval; off-screen objects cost nothing.
#pragma once

#include "platform/Behaviour.h"

class rotationScript : public kick::Behaviour {
 public:
  kick::Vector3 rotation;  // held; nothing reads it
  kick::Vector3 rotationSpeed{0, 45, 0};
  // About the object's own axes, or the world's (a tilted shape that should
  // still turn about the vertical).
  kick::Space relativeTo = kick::Space::Self;
  float rotationInterval = 0.02f;
  kick::RoutineHandle rotationCoroutine;
  bool isVisible = false;

  const kick::PropertyTable* Properties() const override;

 protected:
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

 private:
  kick::Routine RotateWhileVisible();
};
