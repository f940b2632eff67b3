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

namespace {

// A contact counts while the surfaces are this close (the engine's contact offset).
constexpr float kContactOffset = 0.01f;
// Rays are cut at this length; nothing in a scene lies farther.
constexpr float kMaxRayLength = 1e6f;

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Kv(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion Kq(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
btTransform Bt(Vector3 p, Quaternion q) { return btTransform(Bt(q), Bt(p)); }

const PhysicsMaterial& DefaultMaterial() {
  static const PhysicsMaterial m("Default");
  return m;
}

bool LiveObject(const GameObject& g) { return g.activeInHierarchy() && !g.IsDestroying(); }

uint64_t RelativeVersion(const Transform& child, const Transform& body) { return child.version() - body.version(); }

}  // namespace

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
  bool showingBetween = false;
  uint64_t shownVersion = 0;
  std::vector<ColliderRec*> solids, triggers, wheels;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  ObjInfo info;
};

namespace {

ObjInfo* InfoOf(const btCollisionObject* o) { return static_cast<ObjInfo*>(o->getUserPointer()); }

bool Meets(int a, int b) { return (Physics::GetLayerCollisionMask(a) & (1u << b)) != 0; }

bool IsTriggerKind(ObjKind k) { return k == ObjKind::StaticTrigger || k == ObjKind::Follower; }
bool HasBody(ObjKind k) { return k == ObjKind::Dynamic || k == ObjKind::Kinematic || k == ObjKind::Follower; }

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
uint64_t sceneryVersion = 1;

struct SceneryCollect : btBroadphaseAabbCallback {
  std::vector<const void*>* out = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    ObjInfo* info = InfoOf(o);
    if (info && (info->kind == ObjKind::Static || info->kind == ObjKind::StaticTrigger)) out->push_back(o);
    return true;
  }
};

bool Overlaps(const btBroadphaseProxy* p, const btVector3& lo, const btVector3& hi) {
  return p && TestAabbAgainstAabb2(p->m_aabbMin, p->m_aabbMax, lo, hi);
}

struct RayCollect : btBroadphaseRayCallback {
  std::vector<const btCollisionObject*>* out = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

struct MeshRay : btTriangleRaycastCallback {
  MeshRay(const btVector3& from, const btVector3& to, unsigned flags, int partSize)
      : btTriangleRaycastCallback(from, to, flags), perPart(partSize) {}
  int perPart;
  bool hit = false;
  float fraction = 1;
  btVector3 normal;
  int triangle = -1;
  // Faces steeper than this (world up in the mesh's frame, and the least
  // cosine to it) let the ray through.
  btVector3 up{0, 1, 0};
  btScalar minUp = -2;
  btScalar reportHit(const btVector3& n, btScalar f, int part, int triangleIndex) override {
    if (minUp > -1 && n.dot(up) < minUp * n.length()) return m_hitFraction;
    if (f < fraction || !hit) {
      hit = true, fraction = float(f), normal = n, triangle = part * perPart + triangleIndex;
    }
    return f;
  }
};

// Continuous detection: the first solid thing a swept sphere meets on the
// way, leaving out the body itself, what its filter rejects, triggers, and
// surfaces it is leaving or sliding along.
struct SweepFirstHit : btCollisionWorld::ClosestConvexResultCallback {
  SweepFirstHit(const btCollisionObject* self, const btVector3& from, const btVector3& to, PairFilter& f)
      : ClosestConvexResultCallback(from, to), me(self), filter(f) {}
  const btCollisionObject* me;
  PairFilter& filter;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == me || !other->hasContactResponse()) return false;
    return filter.needBroadphaseCollision(proxy, const_cast<btCollisionObject*>(me)->getBroadphaseHandle());
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Only surfaces it moves into: one it slides along or leaves is no hit.
    btVector3 d = m_convexToWorld - m_convexFromWorld;
    if (n.dot(d) >= -btScalar(1e-4) * d.length() * n.length()) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

}  // namespace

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
  bool TestCollider(const ColliderRec& r, Vector3 origin, Vector3 dir, float maxDistance, bool backfaces,
                    RaycastHit& hit, float minNormalUp = -2) const;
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

// --- the world's life ---------------------------------------------------------

// The world belongs to the running engine: made on first use, destroyed with it.
PhysicsWorld* PhysicsWorld::Find() {
  Engine* engine = Engine::TryGet();
  return engine ? engine->FindSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Get().GetOrAddSystem<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Components still alive (a world torn down before its engine, at exit)
  // forget it; those of a finished engine have already left the lists.
  impl_->CompactColliders();
  for (auto& c : impl_->colliders) c->collider->world_ = nullptr, c->collider->rec_ = nullptr;
  for (auto& b : impl_->bodies) b->rb->world_ = nullptr, b->rb->rec_ = nullptr;
}

PhysicsWorld::Impl::Impl() {
  world = std::make_unique<KickDynamicsWorld>(&dispatcher, &broadphase, &solver, &config, this);
  world->setGravity(btVector3(0, 0, 0));  // the bodies integrate gravity themselves
  world->getPairCache()->setOverlapFilterCallback(&filter);
  // Only what moves has its box worked out again each step: scenery is
  // asleep to Bullet, and CheckMoves updates the box of one that was moved.
  world->setForceUpdateAllAabbs(false);
  settingsVersion = physics_detail::SettingsVersion();
}

PhysicsWorld::Impl::~Impl() {
  jointHooks = {};  // the joints' side may be gone already
  for (auto& b : bodies) RemoveBodyFromWorld(*b);
  CompactColliders();
  for (auto& c : colliders)
    if (c->object) world->removeCollisionObject(c->object.get());
  world.reset();
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(true); }

btRigidBody* PhysicsWorld::BulletBody(const Rigidbody& rb) const {
  return rb.world_ == this && rb.rec_ ? rb.rec_->body.get() : nullptr;
}

btDiscreteDynamicsWorld& PhysicsWorld::BulletWorld() { return *impl_->world; }

void PhysicsWorld::SetJointHooks(JointHooks hooks) { impl_->jointHooks = std::move(hooks); }

int PhysicsWorld::stepCount() const { return impl_->steps; }

int PhysicsWorld::simulatedBodyCount() const {
  int n = 0;
  for (auto& b : impl_->bodies) n += b->body ? 1 : 0;
  return n;
}

int PhysicsWorld::simulatedObjectCount() const { return impl_->world->getNumCollisionObjects(); }

// --- registration -------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
  if (c.rec_) return;
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &c;
  c.rec_ = rec.get();
  c.world_ = this;
  rec->slot = impl_->colliders.size();
  impl_->colliders.push_back(std::move(rec));
  impl_->MarkDirty(*c.rec_);
}

void PhysicsWorld::Remove(Collider& c) {
  ColliderRec* r = c.rec_;
  if (!r) return;
  impl_->Detach(*r);
  auto& d = impl_->dirtyColliders;
  if (r->dirty && r->dirtySlot < d.size() && d[r->dirtySlot] == r) d[r->dirtySlot] = nullptr;
  c.rec_ = nullptr;
  auto& list = impl_->colliders;
  if (r->slot < list.size() && list[r->slot].get() == r) {
    list[r->slot].reset();
    ++impl_->colliderHoles;
  }
}

void PhysicsWorld::MarkDirty(Collider& c) {
  if (c.rec_) impl_->MarkDirty(*c.rec_);
}

void PhysicsWorld::Add(Rigidbody& rb) {
  if (rb.rec_) return;
  auto rec = std::make_unique<BodyRec>();
  rec->rb = &rb;
  rb.rec_ = rec.get();
  rb.world_ = this;
  impl_->bodies.push_back(std::move(rec));
  impl_->MarkDirty(*rb.rec_);
  // Colliders below it now belong to it (or to a body between).
  for (auto* c : rb.GetComponentsInChildren<Collider>(true)) MarkDirty(*c);
}

Vector3 PhysicsWorld::SteppedPosition(const Rigidbody& rb) const {
  const BodyRec* b = rb.rec_;
  const Transform& t = rb.transform();
  if (b && b->showingBetween && t.version() == b->shownVersion) return b->currPosition;
  return t.position();
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  BodyRec* b = rb.rec_;
  if (!b) return;
  impl_->RemoveBodyFromWorld(*b);
  // Its colliders are still alive (a dead one has left the lists): they find a new home.
  for (auto* list : {&b->solids, &b->triggers, &b->wheels})
    for (ColliderRec* r : *list) {
      if (r->object && r->mode == ColliderRec::Mode::BodyTrigger) impl_->world->removeCollisionObject(r->object.get());
      r->object.reset();
      r->mode = ColliderRec::Mode::Detached;
      r->body = nullptr;
      impl_->MarkDirty(*r);
    }
  auto& d = impl_->dirtyBodies;
  d.erase(std::remove(d.begin(), d.end(), b), d.end());
  auto& list = impl_->bodies;
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == b; }), list.end());
  rb.rec_ = nullptr;
}

void PhysicsWorld::MarkDirty(Rigidbody& rb) {
  if (rb.rec_) impl_->MarkDirty(*rb.rec_);
}

void PhysicsWorld::Impl::MarkDirty(ColliderRec& r) {
  if (r.dirty) return;
  r.dirty = true;
  r.dirtySlot = dirtyColliders.size();
  dirtyColliders.push_back(&r);
}

void PhysicsWorld::Impl::CompactColliders() {
  if (colliderHoles == 0) return;
  colliderHoles = 0;
  size_t w = 0;
  for (auto& c : colliders)
    if (c) {
      c->slot = w;
      colliders[w++] = std::move(c);
    }
  colliders.resize(w);
}

void PhysicsWorld::Impl::MarkDirty(BodyRec& b) {
  if (b.dirty) {
    if (std::find(dirtyBodies.begin(), dirtyBodies.end(), &b) == dirtyBodies.end()) dirtyBodies.push_back(&b);
    return;
  }
  b.dirty = true;
  dirtyBodies.push_back(&b);
}

// --- scene -> Bullet ----------------------------------------------------------

void PhysicsWorld::Impl::Sync(bool checkMoves) {
  if (settingsVersion != physics_detail::SettingsVersion()) {
    settingsVersion = physics_detail::SettingsVersion();
    RefreshFilters();
  }
  ProcessDirty();
  if (checkMoves) {
    CheckMoves();
    ProcessDirty();
  }
  syncedFrame = Time::frameCount();
  syncedStep = steps;
}

void PhysicsWorld::Impl::ProcessDirty() {
  while (!dirtyColliders.empty()) {
    auto list = std::move(dirtyColliders);
    dirtyColliders.clear();
    for (ColliderRec* r : list) {
      if (!r) continue;  // removed while waiting
      r->dirty = false;
      Place(*r);
    }
  }
  auto list = std::move(dirtyBodies);
  dirtyBodies.clear();
  for (BodyRec* b : list) {
    b->dirty = false;
    RebuildBody(*b);
  }
}

btTransform PhysicsWorld::Impl::BodyFrame(const BodyRec& b) const {
  const Transform& t = b.rb->transform();
  return Bt(t.position(), t.rotation());
}

void PhysicsWorld::Impl::Detach(ColliderRec& r) {
  using M = ColliderRec::Mode;
  if (r.object) {
    world->removeCollisionObject(r.object.get());
    r.object.reset();
    ++sceneryVersion;
  }
  if (r.body && (r.mode == M::BodyChild || r.mode == M::BodyTrigger || r.mode == M::Wheel)) {
    BodyRec& b = *r.body;
    for (auto* list : {&b.solids, &b.triggers, &b.wheels}) list->erase(std::remove(list->begin(), list->end(), &r), list->end());
    if (r.mode == M::BodyChild) MarkDirty(b);
    else UpdateBodyInfo(b);
  }
  r.mode = M::Detached;
  r.body = nullptr;
  r.childIndex = -1;
}

bool PhysicsWorld::Impl::BuildShape(ColliderRec& r) {
  Collider& c = *r.collider;
  Vector3 scale = c.transform().lossyScale();
  r.builtScale = scale;
  r.shape.reset();
  r.meshArrays.reset();
  if (c.shapeKind() == ColliderShape::Mesh) {
    auto& mc = static_cast<MeshCollider&>(c);
    const auto& mesh = mc.sharedMesh();
    r.builtMesh = mesh.get();
    r.builtMeshVersion = mesh ? mesh->version() : 0;
    if (!mesh) return false;
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    r.meshVertices.clear();
    r.meshIndices.clear();
    r.meshVertices.reserve(v.size() * 3);
    for (auto p : v) r.meshVertices.insert(r.meshVertices.end(), {p.x * scale.x, p.y * scale.y, p.z * scale.z});
    const int count = static_cast<int>(v.size());
    for (size_t i = 0; i + 2 < t.size(); i += 3)
      if (t[i] >= 0 && t[i] < count && t[i + 1] >= 0 && t[i + 1] < count && t[i + 2] >= 0 && t[i + 2] < count)
        r.meshIndices.insert(r.meshIndices.end(), {t[i], t[i + 1], t[i + 2]});
    if (r.meshIndices.empty()) return false;
    // One part holds at most 2^21 triangles (the tree's triangle bits); a
    // bigger mesh is several parts over the same vertices.
    const int triangles = static_cast<int>(r.meshIndices.size() / 3);
    const int perPart = std::max(1, physics_detail::MeshPartTriangleLimit());
    const int parts = (triangles + perPart - 1) / perPart;
    if (parts > physics_detail::kMaxMeshParts) {
      Log::Error("MeshCollider '" + c.name() + "' has " + std::to_string(triangles) + " triangles; at most " +
                 std::to_string(int64_t(perPart) * physics_detail::kMaxMeshParts) + " can collide");
      r.meshIndices.clear();
      return false;
    }
    r.meshPartSize = perPart;
    r.meshArrays = std::make_unique<btTriangleIndexVertexArray>();
    for (int part = 0; part < parts; ++part) {
      btIndexedMesh m;
      m.m_numTriangles = std::min(perPart, triangles - part * perPart);
      m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(r.meshIndices.data() + size_t(part) * perPart * 3);
      m.m_triangleIndexStride = static_cast<int>(3 * sizeof(int));
      m.m_numVertices = count;
      m.m_vertexBase = reinterpret_cast<const unsigned char*>(r.meshVertices.data());
      m.m_vertexStride = static_cast<int>(3 * sizeof(btScalar));
      r.meshArrays->addIndexedMesh(m, PHY_INTEGER);
    }
    r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshArrays.get(), true, true);
    r.volume = 0;
  } else {
    r.primitive = ScaledShape(c, scale);
    const PrimitiveShape& p = r.primitive;
    switch (p.kind) {
      case ColliderShape::Box: r.shape = std::make_unique<btBoxShape>(Bt(p.halfExtents)); break;
      case ColliderShape::Sphere: r.shape = std::make_unique<btSphereShape>(p.radius); break;
      case ColliderShape::Capsule:
        if (p.axis == 0) r.shape = std::make_unique<btCapsuleShapeX>(p.radius, 2 * p.halfSegment);
        else if (p.axis == 2) r.shape = std::make_unique<btCapsuleShapeZ>(p.radius, 2 * p.halfSegment);
        else r.shape = std::make_unique<btCapsuleShape>(p.radius, 2 * p.halfSegment);
        break;
      default: return false;
    }
    r.volume = p.Volume();
  }
  r.shape->setUserPointer(&r);
  return true;
}

void PhysicsWorld::Impl::AddStandalone(ColliderRec& r) {
  r.object = std::make_unique<btCollisionObject>();
  r.object->setCollisionShape(r.shape.get());
  r.object->setUserPointer(&r.info);
  int flags = r.object->getCollisionFlags();
  if (r.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (r.mode == ColliderRec::Mode::BodyTrigger) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    r.object->setActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    r.object->setActivationState(ISLAND_SLEEPING);
    ++sceneryUnsorted;
    ++sceneryVersion;
  }
  r.object->setCollisionFlags(flags);
  r.object->setFriction(0.6f);
  if (r.mode == ColliderRec::Mode::BodyTrigger) {
    r.object->setWorldTransform(BodyFrame(*r.body) * r.childLocal);
  } else {
    ShapeFrame f = FrameOf(*r.collider);
    r.object->setWorldTransform(Bt(f.position, f.rotation));
  }
  world->addCollisionObject(r.object.get());
}

void PhysicsWorld::Impl::Place(ColliderRec& r) {
  using M = ColliderRec::Mode;
  Detach(r);
  Collider& c = *r.collider;
  if (!c.enabled() || !LiveObject(c.gameObject())) return;
  Rigidbody* rb = c.GetComponentInParent<Rigidbody>();
  BodyRec* body = rb ? rb->rec_ : nullptr;
  r.layer = c.gameObject().layer();
  r.info.layers = 1u << r.layer;
  r.info.meets = Physics::GetLayerCollisionMask(r.layer);
  r.info.single = &r;
  r.info.detect = true;

  if (c.shapeKind() == ColliderShape::Wheel) {
    if (!body) return;  // a wheel without a body does nothing
    r.mode = M::Wheel;
    r.body = body;
    body->wheels.push_back(&r);
    r.seenVersion = RelativeVersion(c.transform(), rb->transform());
    return;
  }
  if (body && c.shapeKind() == ColliderShape::Mesh) {
    if (!r.warnedMeshOnBody) {
      Log::Warning("MeshCollider on a Rigidbody is not simulated: '" + c.name() + "'");
      r.warnedMeshOnBody = true;
    }
    return;
  }
  if (!BuildShape(r)) return;

  if (body) {
    r.body = body;
    btTransform rel = BodyFrame(*body).inverse() * [&] {
      ShapeFrame f = FrameOf(c);
      return Bt(f.position, f.rotation);
    }();
    r.childLocal = rel;
    r.localCenter = Kv(rel.getOrigin());
    r.seenVersion = RelativeVersion(c.transform(), rb->transform());
    if (c.isTrigger()) {
      r.mode = M::BodyTrigger;
      r.info.kind = ObjKind::Follower;
      r.info.body = body;
      r.info.detect = rb->detectCollisions();
      body->triggers.push_back(&r);
      AddStandalone(r);
    } else {
      r.mode = M::BodyChild;
      body->solids.push_back(&r);
      MarkDirty(*body);
    }
    return;
  }
  r.mode = c.isTrigger() ? M::StaticTrigger : M::Static;
  r.info.kind = c.isTrigger() ? ObjKind::StaticTrigger : ObjKind::Static;
  r.info.body = nullptr;
  r.seenVersion = c.transform().version();
  AddStandalone(r);
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyRec& b) {
  if (b.body) {
    if (jointHooks.bodyRemoved) jointHooks.bodyRemoved(b.body.get());
    world->removeRigidBody(b.body.get());
    b.body.reset();
  }
  b.compound.reset();
}

void PhysicsWorld::Impl::UpdateBodyInfo(BodyRec& b) {
  uint32_t layers = 0, meets = 0;
  for (ColliderRec* s : b.solids) layers |= s->info.layers, meets |= s->info.meets;
  bool changed = b.info.layers != layers || b.info.meets != meets || b.info.detect != b.rb->detectCollisions();
  b.info.layers = layers;
  b.info.meets = meets;
  b.info.detect = b.rb->detectCollisions();
  if (changed && b.body) world->refreshBroadphaseProxy(b.body.get());
}

void PhysicsWorld::Impl::RebuildBody(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  RemoveBodyFromWorld(b);
  if (!LiveObject(rb.gameObject())) return;

  // Centre of mass: where it was set, else the volume-weighted middle of the solids.
  Vector3 com;
  float totalVolume = 0;
  for (ColliderRec* s : b.solids) totalVolume += s->volume;
  if (rb.centerOfMassSet_) {
    com = rb.centerOfMass_;
  } else if (!b.solids.empty()) {
    for (ColliderRec* s : b.solids)
      com += s->localCenter * (totalVolume > 0 ? s->volume / totalVolume : 1.0f / float(b.solids.size()));
    rb.centerOfMass_ = com;
  } else {
    rb.centerOfMass_ = com;
  }
  b.com = com;

  b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 8);
  btTransform shift(btQuaternion::getIdentity(), Bt(-com));
  int index = 0;
  for (ColliderRec* s : b.solids) {
    b.compound->addChildShape(shift * s->childLocal, s->shape.get());
    s->childIndex = index++;
  }

  // Inertia: each solid's own, turned into the body's axes and moved to the
  // centre of mass; the diagonal is kept.
  const float mass = rb.mass_;
  Vector3 inertia{1, 1, 1};
  if (!b.solids.empty()) {
    inertia = {};
    for (ColliderRec* s : b.solids) {
      float m = mass * (totalVolume > 0 ? s->volume / totalVolume : 1.0f / float(b.solids.size()));
      btVector3 local;
      s->shape->calculateLocalInertia(m, local);
      btMatrix3x3 R(s->childLocal.getRotation());
      btVector3 d = s->childLocal.getOrigin() - Bt(com);
      for (int i = 0; i < 3; ++i) {
        float rot = 0;
        for (int k = 0; k < 3; ++k) rot += float(R[i][k] * R[i][k] * local[k]);
        float dd = float(d.length2() - d[i] * d[i]);
        inertia[i] += rot + m * dd;
      }
    }
    for (int i = 0; i < 3; ++i)
      if (inertia[i] < 1e-6f) inertia[i] = 1e-6f;
  }
  rb.inertia_ = inertia;

  const bool kinematic = rb.isKinematic_;
  b.sweepRadius = 0;
  btRigidBody::btRigidBodyConstructionInfo ci(kinematic ? 0 : mass, nullptr, b.compound.get(),
                                             kinematic ? btVector3(0, 0, 0) : Bt(inertia));
  ci.m_startWorldTransform = BodyFrame(b) * btTransform(btQuaternion::getIdentity(), Bt(com));
  ci.m_linearDamping = 0;
  ci.m_angularDamping = 0;
  ci.m_friction = 0.6f;
  b.body = std::make_unique<btRigidBody>(ci);
  btRigidBody& body = *b.body;
  if (kinematic) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  body.setActivationState(DISABLE_DEACTIVATION);
  if (!kinematic) {
    auto c = rb.constraints_;
    btVector3 inv(1 / inertia.x, 1 / inertia.y, 1 / inertia.z);
    if (HasFlag(c, RigidbodyConstraints::FreezeRotationX)) inv.setX(0);
    if (HasFlag(c, RigidbodyConstraints::FreezeRotationY)) inv.setY(0);
    if (HasFlag(c, RigidbodyConstraints::FreezeRotationZ)) inv.setZ(0);
    body.setInvInertiaDiagLocal(inv);
    // The implicit gyroscopic term works with the full inertia and would spin
    // a frozen axis up whenever the body turns about the other two.
    if (HasFlag(c, RigidbodyConstraints::FreezeRotation))
      body.setFlags(body.getFlags() & ~(BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
                                        BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT));
    if (rb.freezeRotation()) body.setAngularFactor(0);
    body.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                   HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                   HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    body.updateInertiaTensor();
    if (rb.detection_ != CollisionDetectionMode::Discrete && !b.solids.empty()) {
      btVector3 lo, hi;
      b.compound->getAabb(btTransform::getIdentity(), lo, hi);
      btVector3 size = hi - lo;
      float smallest = float(std::min(size.x(), std::min(size.y(), size.z())));
      // Bullet sweeps only convex bodies; compounds are swept here after the step.
      b.sweepRadius = smallest * 0.4f;
    }
  }
  b.info.kind = kinematic ? ObjKind::Kinematic : ObjKind::Dynamic;
  b.info.body = &b;
  b.info.single = nullptr;
  uint32_t layers = 0, meets = 0;
  for (ColliderRec* s : b.solids) layers |= s->info.layers, meets |= s->info.meets;
  b.info.layers = layers;
  b.info.meets = meets;
  b.info.detect = rb.detectCollisions_;
  body.setUserPointer(&b.info);
  world->addRigidBody(&body);
  body.setGravity(btVector3(0, 0, 0));
  body.setLinearVelocity(Bt(rb.velocity_));
  body.setAngularVelocity(Bt(rb.angularVelocity_));
  b.seenVersion = rb.transform().version();
  for (ColliderRec* t : b.triggers) t->info.detect = rb.detectCollisions_;
}

void PhysicsWorld::Impl::RefreshFilters() {
  CompactColliders();
  for (auto& c : colliders) {
    ColliderRec& r = *c;
    r.info.layers = 1u << r.layer;
    r.info.meets = Physics::GetLayerCollisionMask(r.layer);
    if (r.object) world->refreshBroadphaseProxy(r.object.get());
  }
  for (auto& b : bodies) {
    b->info.layers = ~0u;  // force a refresh
    UpdateBodyInfo(*b);
  }
}

void PhysicsWorld::Impl::CheckMoves() {
  using M = ColliderRec::Mode;
  CompactColliders();
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (!b.body) continue;
    const Transform& t = b.rb->transform();
    uint64_t v = t.version();
    if (b.showingBetween && v == b.shownVersion) continue;  // our own in-between pose, not a move
    if (v != b.seenVersion) {
      b.hasPoses = false;  // never interpolate across a teleport
      // Moved from outside: a teleport. A kinematic body keeps its last pose
      // as the start of the move, so it pushes what it moves into.
      btTransform pose = BodyFrame(b) * btTransform(btQuaternion::getIdentity(), Bt(b.com));
      b.body->setWorldTransform(pose);
      if (!b.rb->isKinematic_) b.body->setInterpolationWorldTransform(pose);
      world->updateSingleAabb(b.body.get());
      b.seenVersion = v;
      // A new scale on the body's object reshapes the colliders on it.
      for (ColliderRec* r : b.solids)
        if (r->collider->transform().lossyScale() != r->builtScale) MarkDirty(*r);
      for (ColliderRec* r : b.triggers)
        if (r->collider->transform().lossyScale() != r->builtScale) MarkDirty(*r);
    }
    bool layersChanged = false;
    for (auto* list : {&b.solids, &b.triggers, &b.wheels})
      for (ColliderRec* r : *list) {
        if (RelativeVersion(r->collider->transform(), t) != r->seenVersion) MarkDirty(*r);
        int layer = r->collider->gameObject().layer();
        if (layer != r->layer) {
          r->layer = layer;
          r->info.layers = 1u << layer;
          r->info.meets = Physics::GetLayerCollisionMask(layer);
          if (r->object) world->refreshBroadphaseProxy(r->object.get());
          layersChanged = true;
        }
      }
    if (layersChanged) UpdateBodyInfo(b);
  }
  for (auto& cp : colliders) {
    ColliderRec& r = *cp;
    if (r.mode != M::Static && r.mode != M::StaticTrigger) continue;
    const Transform& t = r.collider->transform();
    if (r.collider->shapeKind() == ColliderShape::Mesh) {
      auto& mesh = static_cast<MeshCollider&>(*r.collider).sharedMesh();
      if (mesh.get() != r.builtMesh || (mesh && mesh->version() != r.builtMeshVersion)) {
        MarkDirty(r);
        continue;
      }
    }
    uint64_t v = t.version();
    if (v != r.seenVersion) {
      r.seenVersion = v;
      if (t.lossyScale() != r.builtScale || r.collider->GetComponentInParent<Rigidbody>()) {
        MarkDirty(r);
        continue;
      }
      ShapeFrame f = FrameOf(*r.collider);
      r.object->setWorldTransform(Bt(f.position, f.rotation));
      world->updateSingleAabb(r.object.get());
      ++sceneryVersion;
    }
    int layer = r.collider->gameObject().layer();
    if (layer != r.layer) {
      r.layer = layer;
      r.info.layers = 1u << layer;
      r.info.meets = Physics::GetLayerCollisionMask(layer);
      world->refreshBroadphaseProxy(r.object.get());
    }
  }
}

// --- the step -------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }

// FixedUpdate and the step work on the true pose: an in-between pose still on
// the transform goes back to the last step's.
void PhysicsWorld::BeforeFixedUpdate() {
  for (auto& bp : impl_->bodies) {
    BodyRec& b = *bp;
    if (!b.showingBetween) continue;
    b.showingBetween = false;
    Transform& t = b.rb->transform();
    if (t.version() != b.shownVersion) continue;  // moved from outside since: a teleport
    t.SetPositionAndRotation(b.currPosition, b.currRotation);
    b.seenVersion = t.version();
  }
}

void PhysicsWorld::AfterFixedSteps(float alpha) {
  for (auto& bp : impl_->bodies) {
    BodyRec& b = *bp;
    Rigidbody& rb = *b.rb;
    if (!b.body || !b.hasPoses || rb.isKinematic_ || rb.interpolation != RigidbodyInterpolation::Interpolate) continue;
    Transform& t = rb.transform();
    if (t.version() != (b.showingBetween ? b.shownVersion : b.seenVersion)) continue;  // someone moved it
    t.SetPositionAndRotation(Vector3::Lerp(b.prevPosition, b.currPosition, alpha),
                             Quaternion::Slerp(b.prevRotation, b.currRotation, alpha));
    b.shownVersion = t.version();
    b.showingBetween = true;
  }
}

void PhysicsWorld::Impl::Step(float dt) {
  ++steps;
  Sync(true);
  const Vector3 g = Physics::gravity();

  // Moves asked for by MovePosition / MoveRotation.
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    Rigidbody& rb = *b.rb;
    if (!b.body || (!rb.movePending_ && !rb.rotatePending_)) continue;
    Transform& t = rb.transform();
    Vector3 p = rb.movePending_ ? rb.moveTarget_ : t.position();
    Quaternion q = rb.rotatePending_ ? rb.rotateTarget_ : t.rotation();
    rb.movePending_ = rb.rotatePending_ = false;
    btTransform pose = Bt(p, q) * btTransform(btQuaternion::getIdentity(), Bt(b.com));
    b.body->setWorldTransform(pose);
    if (rb.isKinematic_) {
      b.pendingWrite = true;
    } else {
      b.body->setInterpolationWorldTransform(pose);
      t.SetPositionAndRotation(p, q);
      b.seenVersion = t.version();
    }
    world->updateSingleAabb(b.body.get());
  }

  // Wheels push their bodies before the bodies integrate.
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (!b.body || b.wheels.empty()) continue;
    Rigidbody& rb = *b.rb;
    std::vector<WheelCollider*> wheels;
    for (ColliderRec* r : b.wheels) wheels.push_back(static_cast<WheelCollider*>(r->collider));
    // Sprung mass: the weight split that balances about the centre of mass.
    std::vector<Vector3> points;
    points.reserve(wheels.size());
    const Quaternion toBody = Quaternion::Inverse(rb.transform().rotation());
    for (WheelCollider* w : wheels)
      points.push_back(toBody * (w->transform().TransformPoint(w->center()) - rb.transform().position()));
    std::vector<float> share;
    SprungMassShares(points, rb.centerOfMass_, share);
    // Suspensions first, so the tyres grip against the motion they leave.
    for (size_t i = 0; i < wheels.size(); ++i) wheels[i]->Suspend(dt, rb, rb.isKinematic_ ? 0.0f : rb.mass_ * share[i]);
    Vector3 predicted = rb.isKinematic_ ? rb.velocity_ : rb.PredictedVelocity(dt, g);
    Vector3 predictedAngular = rb.isKinematic_ ? rb.angularVelocity_ : rb.PredictedAngularVelocity(dt);
    for (WheelCollider* w : wheels) w->Grip(dt, rb, predicted, predictedAngular);
  }

  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    Rigidbody& rb = *b.rb;
    b.preStepVelocity = rb.velocity_;
    if (b.body && !rb.isKinematic_) {
      rb.IntegrateVelocities(dt, g);
      b.body->setLinearVelocity(Bt(rb.velocity_));
      b.body->setAngularVelocity(Bt(rb.angularVelocity_));
    }
    rb.ClearForces();
    if (!b.triggers.empty()) {
      btTransform frame = b.body ? b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), Bt(-b.com))
                                 : BodyFrame(b);
      for (ColliderRec* t : b.triggers)
        if (t->object) t->object->setWorldTransform(frame * t->childLocal);
    }
  }

  for (auto& bp : bodies)
    if (bp->body && bp->sweepRadius > 0) bp->stepStart = bp->body->getWorldTransform().getOrigin();
  if (jointHooks.beforeSolve) jointHooks.beforeSolve();
  world->stepSimulation(dt, 0, dt);
  // New scenery moves to the broadphase's tree of still objects over the
  // next steps; once it is there, both trees are rebuilt.
  constexpr int kSceneryBatch = 64, kStepsToSettle = 3;
  if (sceneryUnsorted >= kSceneryBatch && ++sceneryWait >= kStepsToSettle) {
    broadphase.optimize();
    sceneryUnsorted = 0;
    sceneryWait = 0;
  }
  SweepFastBodies();

  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (!b.body) continue;
    Rigidbody& rb = *b.rb;
    Transform& t = rb.transform();
    if (rb.isKinematic_) {
      rb.velocity_ = Kv(b.body->getLinearVelocity());
      rb.angularVelocity_ = Kv(b.body->getAngularVelocity());
      if (b.pendingWrite) {
        btTransform frame = b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), Bt(-b.com));
        t.SetPositionAndRotation(Kv(frame.getOrigin()), Kq(frame.getRotation()));
        b.seenVersion = t.version();
        b.pendingWrite = false;
      }
      continue;
    }
    btTransform frame = b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), Bt(-b.com));
    if (rb.freezeRotation())
      t.position(Kv(frame.getOrigin()));
    else
      t.SetPositionAndRotation(Kv(frame.getOrigin()), Kq(frame.getRotation()).Normalized());
    b.seenVersion = t.version();
    if (rb.interpolation == RigidbodyInterpolation::Interpolate) {
      b.prevPosition = b.hasPoses ? b.currPosition : t.position();
      b.prevRotation = b.hasPoses ? b.currRotation : t.rotation();
      b.currPosition = t.position();
      b.currRotation = t.rotation();
      b.hasPoses = true;
    }
    rb.velocity_ = Kv(b.body->getLinearVelocity());
    rb.angularVelocity_ = rb.WithoutFrozenSpin(Kv(b.body->getAngularVelocity()));
  }
  syncedStep = steps;
  syncedFrame = Time::frameCount();

  GatherAndDeliverContacts();
}

void PhysicsWorld::Impl::SweepFastBodies() {
  // How far a swept body stays off the surface it met, so that sliding on
  // along that surface does not meet it again at once.
  constexpr btScalar kSkin = 1e-3f;
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (!b.body || b.sweepRadius <= 0 || b.rb->isKinematic_) continue;
    btTransform end = b.body->getWorldTransform();
    btVector3 motion = end.getOrigin() - b.stepStart;
    // Slower than the sphere's own size per step: the contacts will catch it.
    if (motion.length() <= b.sweepRadius) continue;
    btSphereShape sphere(b.sweepRadius);
    btVector3 at = b.stepStart, rest = motion;
    btVector3 velocity = b.body->getLinearVelocity();
    bool met = false;
    // Up to three surfaces a step (a wall, then the corner with the floor...).
    for (int i = 0; i < 3 && rest.length2() > kSkin * kSkin; ++i) {
      SweepFirstHit hit(b.body.get(), at, at + rest, filter);
      world->convexSweepTest(&sphere, btTransform(end.getRotation(), at), btTransform(end.getRotation(), at + rest),
                             hit);
      if (!hit.hasHit() || hit.m_closestHitFraction >= 1) {
        at += rest;
        rest.setZero();
        break;
      }
      met = true;
      btVector3 n = hit.m_hitNormalWorld.normalized();
      // Up to the touch, then slide: what is left of the motion loses its
      // part into the surface, and so does the velocity (the body stops
      // against it rather than pressing on into it every step).
      at += rest * hit.m_closestHitFraction + n * kSkin;
      rest *= 1 - hit.m_closestHitFraction;
      rest -= n * rest.dot(n);
      btScalar into = velocity.dot(n);
      if (into < 0) velocity -= n * into;
    }
    if (!met) continue;
    // Motion left after the third surface is dropped: unswept, it could cross one.
    end.setOrigin(at);
    b.body->setWorldTransform(end);
    b.body->setInterpolationWorldTransform(end);
    b.body->setLinearVelocity(velocity);
    world->updateSingleAabb(b.body.get());
  }
}

ColliderRec* PhysicsWorld::Impl::Resolve(const btCollisionObject* o, int index) const {
  ObjInfo* info = InfoOf(o);
  if (!info) return nullptr;
  if (info->kind == ObjKind::Dynamic || info->kind == ObjKind::Kinematic) {
    btCompoundShape* compound = info->body->compound.get();
    if (!compound) return nullptr;
    int n = compound->getNumChildShapes();
    if (index >= 0 && index < n) return static_cast<ColliderRec*>(compound->getChildShape(index)->getUserPointer());
    if (n == 1) return static_cast<ColliderRec*>(compound->getChildShape(0)->getUserPointer());
    return nullptr;
  }
  return info->single;
}

const PhysicsMaterial& PhysicsWorld::Impl::MaterialOf(const ColliderRec& r) {
  const auto& m = r.collider->sharedMaterial();
  return m ? *m : DefaultMaterial();
}

void PhysicsWorld::Impl::PrepareContacts() {
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int p = m->getNumContacts() - 1; p >= 0; --p) {
      btManifoldPoint& pt = m->getContactPoint(p);
      ColliderRec* a = Resolve(m->getBody0(), pt.m_index0);
      ColliderRec* b = Resolve(m->getBody1(), pt.m_index1);
      if (!a || !b || !Meets(a->layer, b->layer)) {
        m->removeContactPoint(p);
        continue;
      }
      const PhysicsMaterial& ma = MaterialOf(*a);
      const PhysicsMaterial& mb = MaterialOf(*b);
      pt.m_combinedFriction = PhysicsMaterial::Combine(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine);
      pt.m_combinedRestitution = PhysicsMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
    }
  }
}

namespace {

// Behaviours hear contacts on their own object and on the object of the body
// a collider belongs to, even while disabled (so that they can wake up).
void ForEachListener(const Handle<Collider>& c, const std::function<void(Behaviour&)>& call) {
  Collider* col = c.get();
  if (!col) return;
  std::vector<Handle<GameObject>> targets{Handle<GameObject>(&col->gameObject())};
  if (Rigidbody* rb = col->attachedRigidbody(); rb && &rb->gameObject() != &col->gameObject())
    targets.emplace_back(&rb->gameObject());
  for (auto& tg : targets) {
    GameObject* g = tg.get();
    if (!g || !LiveObject(*g)) continue;
    std::vector<Handle<Behaviour>> listeners;
    for (auto& comp : g->Components())
      if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b && !b->IsDestroying()) listeners.emplace_back(b);
    for (auto& h : listeners)
      if (Behaviour* b = h.get(); b && !b->IsDestroying()) call(*b);
  }
}

bool StillInPlay(const Handle<Collider>& h) {
  Collider* c = h.get();
  return c && !c->IsDestroying() && c->enabled() && LiveObject(c->gameObject());
}

}  // namespace

void PhysicsWorld::Impl::GatherAndDeliverContacts() {
  struct Now {
    Handle<Collider> a, b;
    bool trigger = false;
    Vector3 relativeVelocity;  // b's minus a's
    Vector3 impulseOnA;
    std::vector<ContactPoint> points;  // a's view
  };
  std::map<PairKey, Now> now;
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      ColliderRec* r0 = Resolve(m->getBody0(), pt.m_index0);
      ColliderRec* r1 = Resolve(m->getBody1(), pt.m_index1);
      if (!r0 || !r1 || r0 == r1) continue;
      const bool trigger = r0->collider->isTrigger() || r1->collider->isTrigger();
      if (pt.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
      Vector3 normalInto0 = Kv(pt.m_normalWorldOnB);
      bool swap = r0->collider->GetInstanceID() > r1->collider->GetInstanceID();
      ColliderRec* ra = swap ? r1 : r0;
      ColliderRec* rb = swap ? r0 : r1;
      PairKey key{ra->collider->GetInstanceID(), rb->collider->GetInstanceID()};
      auto [it, fresh] = now.try_emplace(key);
      Now& e = it->second;
      if (fresh) {
        e.a = Handle<Collider>(ra->collider);
        e.b = Handle<Collider>(rb->collider);
        e.trigger = trigger;
        Vector3 va = ra->body ? ra->body->preStepVelocity : Vector3{};
        Vector3 vb = rb->body ? rb->body->preStepVelocity : Vector3{};
        e.relativeVelocity = vb - va;
      }
      if (trigger) continue;
      Vector3 normalIntoA = swap ? -normalInto0 : normalInto0;
      ContactPoint cp;
      cp.point = (Kv(pt.getPositionWorldOnA()) + Kv(pt.getPositionWorldOnB())) * 0.5f;
      cp.normal = normalIntoA;
      cp.separation = float(pt.getDistance());
      cp.thisCollider_ = e.a;
      cp.otherCollider_ = e.b;
      e.points.push_back(cp);
      e.impulseOnA += normalIntoA * float(pt.getAppliedImpulse());
    }
  }

  enum class Phase { Enter, Stay, Exit };
  struct Event {
    Phase phase;
    bool trigger;
    Handle<Collider> a, b;
    Collision forA, forB;
  };
  std::vector<Event> events;
  auto makeCollisions = [](Event& ev, const Now* e) {
    ev.forA.collider_ = ev.b;
    ev.forB.collider_ = ev.a;
    if (!e) return;
    ev.forA.relativeVelocity = e->relativeVelocity;
    ev.forB.relativeVelocity = -e->relativeVelocity;
    ev.forA.impulse = e->impulseOnA;
    ev.forB.impulse = -e->impulseOnA;
    ev.forA.contacts = e->points;
    ev.forB.contacts.reserve(e->points.size());
    for (const ContactPoint& cp : e->points) {
      ContactPoint flipped = cp;
      flipped.normal = -cp.normal;
      flipped.thisCollider_ = cp.otherCollider_;
      flipped.otherCollider_ = cp.thisCollider_;
      ev.forB.contacts.push_back(flipped);
    }
  };
  for (auto& [key, e] : now) {
    auto old = pairs.find(key);
    bool stay = old != pairs.end() && old->second.trigger == e.trigger;
    Event ev{stay ? Phase::Stay : Phase::Enter, e.trigger, e.a, e.b, {}, {}};
    if (!e.trigger) makeCollisions(ev, &e);
    events.push_back(std::move(ev));
  }
  for (auto& [key, s] : pairs) {
    auto cur = now.find(key);
    if (cur != now.end() && cur->second.trigger == s.trigger) continue;
    // A collider that left play ends its pairs without a word, as the engine does.
    if (!StillInPlay(s.a) || !StillInPlay(s.b)) continue;
    Event ev{Phase::Exit, s.trigger, s.a, s.b, {}, {}};
    if (!s.trigger) makeCollisions(ev, nullptr);
    events.push_back(std::move(ev));
  }
  pairs.clear();
  for (auto& [key, e] : now) pairs[key] = PairState{e.a, e.b, e.trigger};

  for (Event& ev : events) {
    if (ev.trigger) {
      Handle<Collider> a = ev.a, b = ev.b;
      auto deliver = [&](const Handle<Collider>& self, const Handle<Collider>& other) {
        ForEachListener(self, [&](Behaviour& beh) {
          Collider* o = other.get();
          if (!o) return;
          if (ev.phase == Phase::Enter) beh.OnTriggerEnter(*o);
          else if (ev.phase == Phase::Stay) beh.OnTriggerStay(*o);
          else beh.OnTriggerExit(*o);
        });
      };
      deliver(a, b);
      deliver(b, a);
    } else {
      auto deliver = [&](const Handle<Collider>& self, const Collision& c) {
        ForEachListener(self, [&](Behaviour& beh) {
          if (ev.phase == Phase::Enter) beh.OnCollisionEnter(c);
          else if (ev.phase == Phase::Stay) beh.OnCollisionStay(c);
          else beh.OnCollisionExit(c);
        });
      };
      deliver(ev.a, ev.forA);
      deliver(ev.b, ev.forB);
    }
  }
}

// --- queries ----------------------------------------------------------------------

bool PhysicsWorld::Impl::Queryable(const ColliderRec& r, const RayQuery& q) const {
  using M = ColliderRec::Mode;
  if (r.mode == M::Detached || r.mode == M::Wheel) return false;
  if ((q.layerMask & (1u << r.layer)) == 0) return false;
  if (r.collider->isTrigger() && !q.hitTriggers) return false;
  if (q.ignoreBody && r.body && r.body->rb == q.ignoreBody) return false;
  return true;
}

bool PhysicsWorld::Impl::TestCollider(const ColliderRec& r, Vector3 origin, Vector3 dir, float maxDistance,
                                      bool backfaces, RaycastHit& hit, float minNormalUp) const {
  const Collider& c = *r.collider;
  if (c.shapeKind() == ColliderShape::Mesh) {
    if (!r.shape || !r.object) return false;
    btTransform inv = r.object->getWorldTransform().inverse();
    btVector3 from = inv * Bt(origin);
    btVector3 to = inv * Bt(origin + dir * maxDistance);
    MeshRay cb(from, to, backfaces ? 0u : unsigned(btTriangleRaycastCallback::kF_FilterBackfaces), r.meshPartSize);
    cb.up = r.object->getWorldTransform().getBasis().transpose() * btVector3(0, 1, 0);
    cb.minUp = minNormalUp;
    static_cast<btBvhTriangleMeshShape*>(r.shape.get())->performRaycast(&cb, from, to);
    if (!cb.hit) return false;
    hit.distance = cb.fraction * maxDistance;
    hit.point = origin + dir * hit.distance;
    hit.normal = Kv(r.object->getWorldTransform().getBasis() * cb.normal).Normalized();
    hit.triangleIndex = cb.triangle;
    hit.collider_ = Handle<Collider>(const_cast<Collider*>(&c));
    return true;
  }
  // The pose Bullet holds (as of the last sync), the same the broadphase used.
  btTransform pose;
  if (r.mode == ColliderRec::Mode::BodyChild) {
    if (!r.body || !r.body->body || r.childIndex < 0) return false;
    pose = r.body->body->getWorldTransform() * r.body->compound->getChildTransform(r.childIndex);
  } else if (r.object) {
    pose = r.object->getWorldTransform();
  } else {
    return false;
  }
  float t = 0;
  Vector3 n;
  ShapeFrame frame{Kv(pose.getOrigin()), Kq(pose.getRotation())};
  if (!physics_detail::RayShape(r.primitive, frame, origin, dir, maxDistance, t, n)) return false;
  // A primitive's faces are met from outside, so a steep face it is entered by hides the rest of it.
  if (n.y < minNormalUp) return false;
  hit.distance = t;
  hit.point = origin + dir * t;
  hit.normal = n;
  hit.triangleIndex = -1;
  hit.collider_ = Handle<Collider>(const_cast<Collider*>(&c));
  return true;
}

void PhysicsWorld::Impl::CollectRay(const RayQuery& q, bool all, RaycastHit* best, std::vector<RaycastHit>* hits) {
  Vector3 dir = q.direction.Normalized();
  if (dir == Vector3::Zero() || !(q.maxDistance > 0)) return;
  // Transforms moved since the last step or query of this frame count.
  if (Physics::autoSyncTransforms() || syncedFrame != Time::frameCount() || syncedStep != steps) Sync(true);
  else ProcessDirty();
  float maxDistance = std::min(q.maxDistance, kMaxRayLength);
  btVector3 from = Bt(q.origin), to = Bt(q.origin + dir * maxDistance);

  std::vector<const btCollisionObject*> candidates;
  if (q.near) {
    NearCandidates(*q.near, from, to, candidates);
  } else {
    RayCollect cb;
    cb.out = &candidates;
    btVector3 rd = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      cb.m_rayDirectionInverse[i] = rd[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / rd[i];
      cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0;
    }
    cb.m_lambda_max = rd.dot(to - from);
    broadphase.rayTest(from, to, cb);
  }

  // Hits at the same distance go to the collider made first, so the answer
  // does not hang on the order the candidates came in.
  bool found = false;
  uint64_t bestId = 0;
  auto consider = [&](const ColliderRec& r) {
    if (!Queryable(r, q)) return;
    RaycastHit h;
    if (!TestCollider(r, q.origin, dir, maxDistance, q.hitBackfaces, h, q.minNormalUp)) return;
    const uint64_t id = r.collider->GetInstanceID();
    if (all) {
      hits->push_back(h);
    } else if (!found || h.distance < best->distance || (h.distance == best->distance && id < bestId)) {
      *best = h;
      bestId = id;
      found = true;
    }
  };
  for (const btCollisionObject* o : candidates) {
    ObjInfo* info = InfoOf(o);
    if (!info) continue;
    if (info->kind == ObjKind::Dynamic || info->kind == ObjKind::Kinematic) {
      for (ColliderRec* s : info->body->solids) consider(*s);
    } else if (info->single) {
      consider(*info->single);
    }
  }
  if (all)
    std::stable_sort(hits->begin(), hits->end(), [](const RaycastHit& a, const RaycastHit& b) {
      if (a.distance != b.distance) return a.distance < b.distance;
      const Collider* ca = a.collider_.get();
      const Collider* cb = b.collider_.get();
      return ca && cb && ca->GetInstanceID() < cb->GetInstanceID();
    });
}

void PhysicsWorld::Impl::NearCandidates(RayNeighbourhood& near, const btVector3& from, const btVector3& to,
                                        std::vector<const btCollisionObject*>& out) {
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  const bool inside = near.sceneryVersion == sceneryVersion && Bt(near.lo).x() <= lo.x() && Bt(near.lo).y() <= lo.y() &&
                      Bt(near.lo).z() <= lo.z() && hi.x() <= Bt(near.hi).x() && hi.y() <= Bt(near.hi).y() &&
                      hi.z() <= Bt(near.hi).z();
  if (!inside) {
    // A few metres around the ray: a wheel rolls a while before it leaves.
    constexpr btScalar kMargin = 3;
    const btVector3 grow(kMargin, kMargin, kMargin);
    near.lo = Kv(lo - grow);
    near.hi = Kv(hi + grow);
    near.scenery.clear();
    SceneryCollect cb;
    cb.out = &near.scenery;
    broadphase.aabbTest(lo - grow, hi + grow, cb);
    near.sceneryVersion = sceneryVersion;
  }
  for (const void* p : near.scenery) {
    auto* o = static_cast<const btCollisionObject*>(p);
    if (Overlaps(o->getBroadphaseHandle(), lo, hi)) out.push_back(o);
  }
  // Bodies (and the triggers riding on them) move every step: asked each time.
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (b.body && Overlaps(b.body->getBroadphaseHandle(), lo, hi)) out.push_back(b.body.get());
    for (ColliderRec* t : b.triggers)
      if (t->object && Overlaps(t->object->getBroadphaseHandle(), lo, hi)) out.push_back(t->object.get());
  }
}

bool PhysicsWorld::Raycast(const RayQuery& query, RaycastHit& hit) {
  RaycastHit best;
  best.distance = Mathf::Infinity;
  impl_->CollectRay(query, false, &best, nullptr);
  if (!best.collider_) return false;
  hit = best;
  return true;
}

void PhysicsWorld::RaycastAll(const RayQuery& query, std::vector<RaycastHit>& hits) {
  impl_->CollectRay(query, true, nullptr, &hits);
}

bool PhysicsWorld::RaycastCollider(const Collider& collider, Vector3 origin, Vector3 direction, float maxDistance,
                                   RaycastHit& hit) {
  ColliderRec* r = collider.rec_;
  if (!r) return false;
  impl_->ProcessDirty();
  Vector3 dir = direction.Normalized();
  if (dir == Vector3::Zero()) return false;
  if (!r->shape) return false;
  return impl_->TestCollider(*r, origin, dir, std::min(maxDistance, kMaxRayLength), Physics::queriesHitBackfaces(), hit);
}

}  // namespace kick
