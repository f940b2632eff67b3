// The inside of PhysicsWorld, shared by its parts: the records the world
// keeps for each collider and body, what Bullet's objects point back to, and
// the world's own state. Only the PhysicsWorld sources include this; Bullet
// stays behind them.
#pragma once

#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeMath.h"
#include "platform/physics/SprungMass.h"
#include "platform/physics/WheelCollider.h"

namespace kick {

namespace physics_detail {
uint64_t SettingsVersion();
}  // namespace physics_detail

using physics_detail::FrameOf;
using physics_detail::PrimitiveShape;
using physics_detail::ScaledShape;
using physics_detail::ShapeFrame;

inline btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 Kv(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion Kq(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
inline btTransform Bt(Vector3 p, Quaternion q) { return btTransform(Bt(q), Bt(p)); }

inline bool LiveObject(const GameObject& g) { return g.activeInHierarchy() && !g.IsDestroying(); }

inline uint64_t RelativeVersion(const Transform& child, const Transform& body) { return child.version() - body.version(); }

struct BodyRec;
struct ColliderRec;

// What Bullet's objects point back to.
enum class ObjKind { Static, StaticTrigger, Dynamic, Kinematic, Follower };

struct ObjInfo {
  ObjKind kind = ObjKind::Static;
  uint32_t layers = 0;  // layers of the colliders in the object
  uint32_t meets = 0;   // layers they meet
  bool detect = true;
  BodyRec* body = nullptr;        // bodies and followers
  ColliderRec* single = nullptr;  // standalone objects and followers
};

struct ColliderRec {
  enum class Mode { Detached, Static, StaticTrigger, BodyChild, BodyTrigger, Wheel };

  Collider* collider = nullptr;
  size_t slot = 0;       // place in the world's list of colliders
  size_t dirtySlot = 0;  // place in the dirty list while dirty
  Mode mode = Mode::Detached;
  BodyRec* body = nullptr;
  bool dirty = false;
  int layer = 0;
  uint64_t seenVersion = 0;  // standalone: the transform's; on a body: relative to the body's
  Vector3 builtScale{1, 1, 1};
  uint64_t builtMeshVersion = 0;
  const DynamicMesh* builtMesh = nullptr;
  PrimitiveShape primitive;
  float volume = 0;
  Vector3 localCenter;  // in the body frame, for the centre of mass
  btTransform childLocal = btTransform::getIdentity();  // shape frame in the body's frame
  int childIndex = -1;
  bool warnedMeshOnBody = false;

  std::unique_ptr<btCollisionShape> shape;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  int meshPartSize = 0;  // triangles per part of a built mesh
  std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
  std::unique_ptr<btCollisionObject> object;  // standalone and followers
  ObjInfo info;
};

struct BodyRec {
  Rigidbody* rb = nullptr;
  bool dirty = true;
  uint64_t seenVersion = 0;
  Vector3 com;  // local
  Vector3 preStepVelocity;
  bool pendingWrite = false;  // a kinematic move to write back after the step
  float sweepRadius = 0;      // continuous detection: > 0 when on
  btVector3 stepStart;        // centre of mass before the step
  // Interpolation: the poses of the last two steps, and the in-between pose
  // shown on the transform (recognised by its version) until the next step.
  bool hasPoses = false;
  Vector3 prevPosition, currPosition;
  Quaternion prevRotation, currRotation;
  // The transform's local pose as the last step left it: put back to the bit
  // before the next step, so a frame drawn in between changes nothing the
  // step sees (a race is then the same at any frame rate).
  Vector3 stepLocalPosition;
  Quaternion stepLocalRotation;
  bool showingBetween = false;
  uint64_t shownVersion = 0;
  std::vector<ColliderRec*> solids, triggers, wheels;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  ObjInfo info;
};

inline ObjInfo* InfoOf(const btCollisionObject* o) { return static_cast<ObjInfo*>(o->getUserPointer()); }

inline bool IsTriggerKind(ObjKind k) { return k == ObjKind::StaticTrigger || k == ObjKind::Follower; }
inline bool HasBody(ObjKind k) { return k == ObjKind::Dynamic || k == ObjKind::Kinematic || k == ObjKind::Follower; }

// The broadphase's say on a pair: same body never; layers must meet; a
// trigger needs a body on either side; a solid pair needs a dynamic body.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = InfoOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    auto* b = InfoOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    if (!a->detect || !b->detect) return false;
    if (a->body && a->body == b->body) return false;
    if ((a->meets & b->layers) == 0) return false;
    if (IsTriggerKind(a->kind) || IsTriggerKind(b->kind)) return HasBody(a->kind) || HasBody(b->kind);
    return a->kind == ObjKind::Dynamic || b->kind == ObjKind::Dynamic;
  }
};

// Counts every change to any world's still colliders (added, removed,
// moved): a neighbourhood filled at another count is filled again. Shared by
// all worlds, so a count never comes back.
inline uint64_t sceneryVersion = 1;

class KickDynamicsWorld;

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  // Scene -> Bullet.
  void Sync(bool checkMoves);
  void ProcessDirty();
  void CheckMoves();
  void Place(ColliderRec& r);
  void Detach(ColliderRec& r);
  bool BuildShape(ColliderRec& r);
  void RebuildBody(BodyRec& b);
  void RemoveBodyFromWorld(BodyRec& b);
  void RefreshFilters();
  void UpdateBodyInfo(BodyRec& b);
  void AddStandalone(ColliderRec& r);
  btTransform BodyFrame(const BodyRec& b) const;  // the rigid body's transform frame (not its centre of mass)
  void MarkDirty(ColliderRec& r);
  void MarkDirty(BodyRec& b);

  // Step.
  void Step(float dt);
  void PrepareContacts();
  void SweepFastBodies();
  // The first hit of a sphere swept from `from` to `to`, as Bullet's world
  // sweep finds it.
  void SweepSphere(const btSphereShape& sphere, const btTransform& from, const btTransform& to,
                   btCollisionWorld::ConvexResultCallback& hit);
  std::vector<btCollisionObject*> sweepCandidates;
  void GatherAndDeliverContacts();
  ColliderRec* Resolve(const btCollisionObject* o, int index) const;
  static const PhysicsMaterial& MaterialOf(const ColliderRec& r);

  // Queries.
  void CollectRay(const RayQuery& q, bool all, RaycastHit* best, std::vector<RaycastHit>* hits);
  // The objects whose boxes meet the ray's box: the still ones from the
  // neighbourhood (filled again when the ray left it or the scenery
  // changed), the moving ones asked each time.
  void NearCandidates(RayNeighbourhood& near, const btVector3& from, const btVector3& to,
                      std::vector<const btCollisionObject*>& out);
  // `piece`: the mesh's triangles around the ray, tried instead of its whole tree.
  bool TestCollider(const ColliderRec& r, Vector3 origin, Vector3 dir, float maxDistance, bool backfaces,
                    RaycastHit& hit, float minNormalUp = -2, const RayNeighbourhood::MeshPiece* piece = nullptr) const;
  const RayNeighbourhood::MeshPiece& PieceOf(RayNeighbourhood& near, const ColliderRec& r) const;
  bool Queryable(const ColliderRec& r, const RayQuery& q) const;

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<KickDynamicsWorld> world;
  PairFilter filter;

  // Registration order: deterministic. A removed collider leaves a null
  // that the next walk over the list sweeps out (CompactColliders), so
  // removing many is linear; the dirty list is blanked the same way.
  std::vector<std::unique_ptr<ColliderRec>> colliders;
  size_t colliderHoles = 0;
  void CompactColliders();
  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::vector<ColliderRec*> dirtyColliders;
  std::vector<BodyRec*> dirtyBodies;
  uint64_t settingsVersion = 0;
  int steps = 0;
  // Scenery placed since the broadphase's trees were last rebuilt whole.
  // Bullet grows its trees one leaf at a time; after a level's scenery
  // arrives they are rebuilt top down once, so every ray walks a balanced tree.
  int sceneryUnsorted = 0;
  int sceneryWait = 0;
  int64_t syncedFrame = -1;
  int syncedStep = -1;

  struct PairKey {
    uint64_t a, b;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
  };
  struct PairState {
    Handle<Collider> a, b;
    bool trigger = false;
  };
  std::map<PairKey, PairState> pairs;
  PhysicsWorld::JointHooks jointHooks;
};

class KickDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  KickDynamicsWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c,
                    PhysicsWorld::Impl* owner)
      : btDiscreteDynamicsWorld(d, b, s, c), owner_(owner) {}
  // Between finding contacts and solving them: drop the pairs of compound
  // parts whose layers do not meet, and give each contact its materials.
  void performDiscreteCollisionDetection() override {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    owner_->PrepareContacts();
  }

 private:
  PhysicsWorld::Impl* owner_;
};

}  // namespace kick
