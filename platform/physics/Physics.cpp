/*
 * Holds the process-wide physics settings in one object made on first use, and turns the free
 * query functions into RayQuery values for the physics world. The ray overloads all end in
 * PhysicsWorld::Raycast or RaycastAll with a query built by MakeQuery, and a linecast becomes a
 * ray of the segment's length. Without a running world a query reports no hit. A change to the
 * layer matrix raises a version number, which the world compares at its next sync to refresh its
 * collision filters; the other settings are read at the moment of use and need no such signal.
 */
#include "platform/physics/Physics.h"

#include <array>
#include <cmath>

#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace kick {

namespace {

struct Settings {
  Vector3 gravity{0, -9.81f, 0};
  bool hitTriggers = true;
  bool hitBackfaces = false;
  bool autoSync = false;
  // Bit b of meets[a] is set when layers a and b collide. The writers below change both rows of a
  // pair together, so the matrix stays symmetric and readers may look at one direction.
  std::array<uint32_t, 32> meets{};
  uint64_t version = 1;

  Settings() { Reset(); }
  void Reset() {
    gravity = {0, -9.81f, 0};
    hitTriggers = true;
    hitBackfaces = false;
    autoSync = false;
    meets.fill(Physics::AllLayers);
    // A knocked-out racer or a ghost keeps to the track but passes through bikes.
    const int ignore = LayerMask::NameToLayer("IgnoreCollision");
    // A negative index means the name is not a known layer; shifting by it would be undefined, so
    // the rule is left out, and the loop skips single unknown names in the same way.
    if (ignore >= 0)
      for (const char* name : {"Player", "IgnoreCollision", "Traffic", "Bike", "Wheel", "Ragdoll", "AI"}) {
        int other = LayerMask::NameToLayer(name);
        if (other < 0) continue;
        meets[ignore] &= ~(1u << other);
        meets[other] &= ~(1u << ignore);
      }
    // Counts up on a reset too, rather than going back to 1, so a world synced against earlier
    // settings sees a difference.
    ++version;
  }
};

Settings& S() {
  static Settings s;
  return s;
}

bool ValidLayer(int l) { return l >= 0 && l < 32; }

}  // namespace

namespace physics_detail {
uint64_t SettingsVersion() { return S().version; }
}  // namespace physics_detail

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider_.get();
  return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  Collider* c = collider_.get();
  if (!c) return nullptr;
  if (Rigidbody* rb = c->attachedRigidbody()) return &rb->transform();
  return &c->transform();
}

namespace Physics {

Vector3 gravity() { return S().gravity; }
void gravity(Vector3 value) { S().gravity = value; }
bool queriesHitTriggers() { return S().hitTriggers; }
void queriesHitTriggers(bool value) { S().hitTriggers = value; }
bool queriesHitBackfaces() { return S().hitBackfaces; }
void queriesHitBackfaces(bool value) { S().hitBackfaces = value; }

// Clears or sets the pair's bit in both rows: ignoring 3 and 5 clears bit 5 of row 3 and bit 3 of
// row 5. A layer outside 0 to 31 changes nothing and leaves the version alone.
void IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  auto& m = S().meets;
  if (ignore) {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  } else {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  }
  ++S().version;
}

bool GetIgnoreLayerCollision(int a, int b) {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (S().meets[a] & (1u << b)) == 0;
}

uint32_t GetLayerCollisionMask(int layer) { return ValidLayer(layer) ? S().meets[layer] : 0u; }

void ResetSettings() { S().Reset(); }

void SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->SyncTransforms();
}
bool autoSyncTransforms() { return S().autoSync; }
void autoSyncTransforms(bool value) { S().autoSync = value; }

namespace {
PhysicsWorld::RayQuery MakeQuery(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                 QueryTriggerInteraction triggers) {
  PhysicsWorld::RayQuery q;
  q.origin = origin;
  q.direction = direction;
  q.maxDistance = maxDistance;
  q.layerMask = mask.value;
  // UseGlobal takes the project setting; of the other two, Collide gives true and Ignore gives
  // false.
  q.hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? S().hitTriggers
                                                                 : triggers == QueryTriggerInteraction::Collide;
  q.hitBackfaces = S().hitBackfaces;
  return q;
}
}  // namespace

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
             QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, LayerMask layerMask,
             QueryTriggerInteraction triggers) {
  PhysicsWorld* world = PhysicsWorld::Find();
  if (!world) return false;
  return world->Raycast(MakeQuery(origin, direction, maxDistance, layerMask, triggers), hitInfo);
}

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, LayerMask layerMask,
             QueryTriggerInteraction triggers, const RayFilter& filter) {
  PhysicsWorld* world = PhysicsWorld::Find();
  if (!world) return false;
  PhysicsWorld::RayQuery q = MakeQuery(origin, direction, maxDistance, layerMask, triggers);
  q.ignoreBody = filter.ignoreBody;
  // The slope limit becomes the least upward part of a unit normal: 60 degrees gives cos 60 = 0.5,
  // so a level floor (1) stops the ray and a wall (0) does not. At 180 or more the query's default
  // stays.
  if (filter.maxSlope < 180) q.minNormalUp = std::cos(Mathf::Clamp(filter.maxSlope, 0.0f, 180.0f) * Mathf::Deg2Rad);
  return world->Raycast(q, hitInfo);
}

bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, LayerMask layerMask,
             QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hitInfo, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
                                   QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  if (PhysicsWorld* world = PhysicsWorld::Find())
    world->RaycastAll(MakeQuery(origin, direction, maxDistance, layerMask, triggers), hits);
  return hits;
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                   QueryTriggerInteraction triggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Linecast(Vector3 start, Vector3 end, LayerMask layerMask, QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Linecast(start, end, ignored, layerMask, triggers);
}

bool Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, LayerMask layerMask,
              QueryTriggerInteraction triggers) {
  Vector3 d = end - start;
  float length = d.Magnitude();
  // Guards the division below: ends this close together give no usable direction and count as no
  // hit.
  if (length <= 1e-6f) return false;
  return Raycast(start, d / length, hitInfo, length, layerMask, triggers);
}

}  // namespace Physics

float PhysicsMaterial::Combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB) {
  // The enum's numbers are the precedence: Average (0) with Multiply (2) gives Multiply, so 0.6
  // and 0.5 combine to 0.3.
  PhysicsMaterialCombine mode = int(modeA) > int(modeB) ? modeA : modeB;
  switch (mode) {
    case PhysicsMaterialCombine::Minimum: return a < b ? a : b;
    case PhysicsMaterialCombine::Multiply: return a * b;
    case PhysicsMaterialCombine::Maximum: return a > b ? a : b;
    default: return (a + b) * 0.5f;
  }
}

}  // namespace kick
