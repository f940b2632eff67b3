// PhysicsWorld: the engine module that runs the physics on Bullet. One per
// Engine, created the first time a collider, body or query needs it, and
// replaced when a new engine runs. Bullet stays inside the PhysicsWorld
// sources, which share their records through PhysicsWorldImpl.h.
//
// Each fixed step (after FixedUpdate): bring Bullet up to date with the scene
// (new, changed and removed colliders and bodies; transforms moved from
// outside are teleports), run the wheels, integrate the bodies' forces, one
// Bullet step of exactly the fixed step (no substeps, so the same inputs give
// the same motion), write the bodies' poses to their transforms, then deliver
// trigger and collision enter/stay/exit to the behaviours of both objects
// (and of each side's rigid-body object when that is another object). A
// behaviour hears contacts even while disabled, as long as its object is
// active. A collider that is disabled, deactivated or destroyed leaves its
// pairs without an exit call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/Physics.h"

namespace kick {

class Collider;
class Rigidbody;
}  // namespace kick
class btDiscreteDynamicsWorld;
class btRigidBody;
namespace kick {
class WheelCollider;

class PhysicsWorld : public EngineSystem {
 public:
  // The running engine's world, created on first use.
  static PhysicsWorld& Get();
  // The running engine's world if one was created, else null.
  static PhysicsWorld* Find();
  ~PhysicsWorld() override;

  void FixedStep(float dt) override;
  void BeforeFixedUpdate() override;
  void AfterFixedSteps(float alpha) override;

  // What a ray cast again and again from about the same place (a wheel's)
  // keeps between casts: the still colliders around it, so that the next
  // cast tests those and the moving bodies instead of walking the whole
  // broadphase. Owned by the caster, filled by the world; the answer is the
  // same as without it.
  struct RayNeighbourhood {
    Vector3 lo, hi;                        // the box the list holds for
    std::vector<const void*> scenery;      // the world's own records of the still colliders in it
    uint64_t sceneryVersion = 0;           // as of this state of the world's scenery (0: never)
    // A still mesh's triangles in the box, gathered the first time a ray
    // meets the mesh there: a ray then tries these few instead of walking
    // the whole mesh's tree. In the mesh's own frame, in its tree's order.
    struct MeshPiece {
      const void* mesh = nullptr;     // the world's record of the mesh collider
      std::vector<Vector3> corners;   // three a triangle
      std::vector<Vector3> boxes;     // two a triangle: its box's corners
      std::vector<int> parts, triangles;
    };
    std::vector<MeshPiece> meshes;
  };
  struct RayQuery {
    RayNeighbourhood* near = nullptr;
    Vector3 origin;
    Vector3 direction;
    float maxDistance = Mathf::Infinity;
    uint32_t layerMask = Physics::DefaultRaycastLayers;
    bool hitTriggers = true;
    bool hitBackfaces = false;
    const Rigidbody* ignoreBody = nullptr;  // a wheel's own body
    float minNormalUp = -2;                 // hits whose normal's y is below this are passed through
  };
  bool Raycast(const RayQuery& query, RaycastHit& hit);
  void RaycastAll(const RayQuery& query, std::vector<RaycastHit>& hits);
  bool RaycastCollider(const Collider& collider, Vector3 origin, Vector3 direction, float maxDistance,
                       RaycastHit& hit);

  void SyncTransforms();
  int stepCount() const;
  // Counts of what Bullet simulates (tests and benchmarks).
  int simulatedBodyCount() const;
  int simulatedObjectCount() const;

  // Component side.
  void Add(Collider& c);
  void Remove(Collider& c);
  void MarkDirty(Collider& c);
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);
  void MarkDirty(Rigidbody& rb);

  // Joints (Joint.cpp) reach Bullet through these: the body behind a
  // Rigidbody (null until simulated), the Bullet world, and two hooks: one
  // just before each solve, one before a body leaves Bullet (rebuilt or gone).
  btRigidBody* BulletBody(const Rigidbody& rb) const;
  btDiscreteDynamicsWorld& BulletWorld();
  struct JointHooks {
    std::function<void()> beforeSolve;
    std::function<void(const btRigidBody*)> bodyRemoved;
  };
  void SetJointHooks(JointHooks hooks);

  struct Impl;

 private:
  friend class Engine;  // the engine owns and makes the world
  PhysicsWorld();
  std::unique_ptr<Impl> impl_;
};

}  // namespace kick
