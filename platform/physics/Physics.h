// Physics: the project's physics settings and the scene queries.
//
// Settings (project-wide, kept for the whole process like layer names):
// gravity (0, -9.81, 0); queries hit trigger volumes unless told otherwise;
// ray casts do not hit mesh triangles from behind; and the layer collision
// matrix. The matrix this project ships: every layer meets every layer,
// except "IgnoreCollision", which meets only the world (Default, TransparentFX,
// Ignore Raycast, Water, UI, Ground, Trigger, Obstacle and unnamed layers) and
// not Player, IgnoreCollision, Traffic, Bike, Wheel, Ragdoll or AI: a knocked
// out racer or a ghost still rides the track but passes through every bike.
//
// Queries see the scene as of the last physics step plus the transforms
// moved before the first query of the frame; a transform moved later in the
// same frame counts after SyncTransforms() (or on every query with
// autoSyncTransforms, which costs a look at every collider). A ray that starts
// inside a box, sphere or capsule does not hit it. Wheel colliders are never
// hit. RaycastAll returns hits nearest first.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Layers.h"
#include "platform/Mathf.h"
#include "platform/Object.h"
#include "platform/Vector.h"
#include "platform/render/Ray.h"

namespace kick {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  int triangleIndex = -1;  // mesh colliders only

  Collider* collider() const { return collider_.get(); }
  Rigidbody* rigidbody() const;  // the body the collider is attached to, if any
  // The body's transform when there is a body, else the collider's.
  Transform* transform() const;

  Handle<Collider> collider_;
};

namespace Physics {

constexpr uint32_t IgnoreRaycastLayer = 1u << 2;
constexpr uint32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
constexpr uint32_t AllLayers = 0xFFFFFFFFu;

Vector3 gravity();
void gravity(Vector3 value);
bool queriesHitTriggers();
void queriesHitTriggers(bool value);
bool queriesHitBackfaces();
void queriesHitBackfaces(bool value);

// The layer collision matrix (symmetric).
void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
bool GetIgnoreLayerCollision(int layer1, int layer2);
// The layers that `layer` meets, as a mask.
uint32_t GetLayerCollisionMask(int layer);
// Back to the project's shipped settings (tests use it).
void ResetSettings();

// Brings the physics scene up to date with every moved transform now.
void SyncTransforms();
bool autoSyncTransforms();
void autoSyncTransforms(bool value);

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
             LayerMask layerMask = {DefaultRaycastLayers},
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
             LayerMask layerMask = {DefaultRaycastLayers},
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
             LayerMask layerMask = {DefaultRaycastLayers},
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                   LayerMask layerMask = {DefaultRaycastLayers},
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                   LayerMask layerMask = {DefaultRaycastLayers},
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// What a ray passes through besides layers and triggers: one body's own
// colliders (a wheel does not see the bike it hangs on), and surfaces more
// than `maxSlope` degrees from level (a wheel does not see a wall as ground).
// The ray goes on to whatever lies behind them.
struct RayFilter {
  const Rigidbody* ignoreBody = nullptr;
  float maxSlope = 180;
};
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, LayerMask layerMask,
             QueryTriggerInteraction triggers, const RayFilter& filter);

bool Linecast(Vector3 start, Vector3 end, LayerMask layerMask = {DefaultRaycastLayers},
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, LayerMask layerMask = {DefaultRaycastLayers},
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

}  // namespace Physics

}  // namespace kick
