// PhysicsMaterial: the surface of a collider, shared by name between the
// colliders of a scene (asphalt, grass, ice). Friction and bounce of a contact
// come from the two materials, combined by the stronger of their combine modes
// (Average < Minimum < Multiply < Maximum), Average when both say Average.
// Contacts read the materials every step, so a change shows at once.
#pragma once

#include <memory>
#include <string>

namespace kick {

enum class PhysicsMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicsMaterial {
  std::string name;
  // The solver has one friction coefficient per contact: the dynamic one
  // (sliding is what a bike feels); static friction is kept for content.
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0;  // 0 = no bounce, 1 = no energy lost
  PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
  PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

  PhysicsMaterial() = default;
  explicit PhysicsMaterial(std::string n, float friction = 0.6f, float bounce = 0)
      : name(std::move(n)), dynamicFriction(friction), staticFriction(friction), bounciness(bounce) {}

  static std::shared_ptr<PhysicsMaterial> Create(std::string name, float friction = 0.6f, float bounce = 0) {
    return std::make_shared<PhysicsMaterial>(std::move(name), friction, bounce);
  }
  // The combined value of two materials' values under their combine modes.
  static float Combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB);
};

using PhysicsMaterialRef = std::shared_ptr<PhysicsMaterial>;

}  // namespace kick
