/*
 * Brings the Bullet world up to date with the scene by working through two queues of dirty
 * records. Place gives a collider its mode and either adds an object of its own to the world or
 * hands its shape to a body and queues that body. RebuildBody then makes a new compound and
 * btRigidBody from the solids collected there. CheckMoves compares stored versions, scales and
 * layers with the scene and queues what no longer fits. Colliders are drained before bodies,
 * because placing a solid changes the list its body is built from.
 */
#include "platform/physics/PhysicsWorldImpl.h"

// Scene -> Bullet: shapes, bodies and filters rebuilt from what changed in
// the scene, and transforms moved from outside taken as teleports.

namespace kick {

// --- scene -> Bullet ----------------------------------------------------------

void PhysicsWorld::Impl::Sync(bool checkMoves) {
  // Collision masks are copied into each record's info, so a settings change reaches records
  // already placed only through RefreshFilters.
  if (settingsVersion != physics_detail::SettingsVersion()) {
    settingsVersion = physics_detail::SettingsVersion();
    RefreshFilters();
  }
  // Queued records are placed first, so CheckMoves compares against fresh versions; what it queues
  // itself is handled by the second pass.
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
    // The queue is moved out before the walk, so a record queued during Place lands in a fresh
    // list instead of growing the one being iterated. The clear is needed because a moved-from
    // vector has no guaranteed content.
    auto list = std::move(dirtyColliders);
    dirtyColliders.clear();
    for (ColliderRec* r : list) {
      if (!r) continue;  // removed while waiting
      r->dirty = false;
      Place(*r);
    }
  }
  // Bodies wait until the collider queue is empty, so a rebuild sees the complete list of solids.
  auto list = std::move(dirtyBodies);
  dirtyBodies.clear();
  for (BodyRec* b : list) {
    b->dirty = false;
    RebuildBody(*b);
  }
}

// Scale is left out on purpose: it is already baked into the shapes, and a btTransform is used
// here as a rigid pose.
btTransform PhysicsWorld::Impl::BodyFrame(const BodyRec& b) const {
  const Transform& t = b.rb->transform();
  return Bt(t.position(), t.rotation());
}

// Undoes what Place did, going by the record's mode, and leaves it Detached so that Place can
// start over. The shape itself is kept until BuildShape replaces it.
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
    // A solid is part of the compound and of the mass distribution, so losing one calls for a
    // rebuild. Triggers and wheels are in neither.
    if (r.mode == M::BodyChild) MarkDirty(b);
    else UpdateBodyInfo(b);
  }
  r.mode = M::Detached;
  r.body = nullptr;
  r.childIndex = -1;
}

// Returns false when there is nothing to collide with: no mesh, no usable triangle, too many parts
// or a kind not handled here. Scale goes into the vertices or the primitive, so a later change of
// scale needs a new shape; builtScale lets CheckMoves notice it.
bool PhysicsWorld::Impl::BuildShape(ColliderRec& r) {
  Collider& c = *r.collider;
  Vector3 scale = c.transform().lossyScale();
  r.builtScale = scale;
  // The mesh shape points into meshArrays, so it has to go first.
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
    // Bullet reads these two arrays in place, so they must not be resized while a shape built on
    // them exists.
    r.meshVertices.clear();
    r.meshIndices.clear();
    r.meshVertices.reserve(v.size() * 3);
    for (auto p : v) r.meshVertices.insert(r.meshVertices.end(), {p.x * scale.x, p.y * scale.y, p.z * scale.z});
    const int count = static_cast<int>(v.size());
    // An incomplete tail is dropped: with 7 indices, i = 0 and 3 pass and i = 6 fails since 8 < 7
    // is false. Triangles with an index outside the vertices are dropped too, so a triangle's
    // number here can differ from its number in the source mesh.
    for (size_t i = 0; i + 2 < t.size(); i += 3)
      if (t[i] >= 0 && t[i] < count && t[i + 1] >= 0 && t[i + 1] < count && t[i + 2] >= 0 && t[i + 2] < count)
        r.meshIndices.insert(r.meshIndices.end(), {t[i], t[i + 1], t[i + 2]});
    if (r.meshIndices.empty()) return false;
    // One part holds at most 2^21 triangles (the tree's triangle bits); a
    // bigger mesh is several parts over the same vertices.
    const int triangles = static_cast<int>(r.meshIndices.size() / 3);
    const int perPart = std::max(1, physics_detail::MeshPartTriangleLimit());
    // Rounds up: 10 triangles at 4 per part give (10 + 3) / 4 = 3 parts, holding 4, 4 and 2.
    const int parts = (triangles + perPart - 1) / perPart;
    if (parts > physics_detail::kMaxMeshParts) {
      Log::Error("MeshCollider '" + c.name() + "' has " + std::to_string(triangles) + " triangles; at most " +
                 std::to_string(int64_t(perPart) * physics_detail::kMaxMeshParts) + " can collide");
      r.meshIndices.clear();
      return false;
    }
    // With this size, triangle i of part p is triangle p * meshPartSize + i of meshIndices.
    r.meshPartSize = perPart;
    r.meshArrays = std::make_unique<btTriangleIndexVertexArray>();
    for (int part = 0; part < parts; ++part) {
      btIndexedMesh m;
      m.m_numTriangles = std::min(perPart, triangles - part * perPart);
      // Only the start in the index array differs between parts: at 4 triangles per part, part 2
      // begins at index 2 * 4 * 3 = 24.
      m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(r.meshIndices.data() + size_t(part) * perPart * 3);
      m.m_triangleIndexStride = static_cast<int>(3 * sizeof(int));
      m.m_numVertices = count;
      m.m_vertexBase = reinterpret_cast<const unsigned char*>(r.meshVertices.data());
      m.m_vertexStride = static_cast<int>(3 * sizeof(btScalar));
      r.meshArrays->addIndexedMesh(m, PHY_INTEGER);
    }
    r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshArrays.get(), true, true);
    // Volume only weighs the solids of a body, and Place turns meshes on a body away before they
    // get here.
    r.volume = 0;
  } else {
    r.primitive = ScaledShape(c, scale);
    const PrimitiveShape& p = r.primitive;
    switch (p.kind) {
      case ColliderShape::Box: r.shape = std::make_unique<btBoxShape>(Bt(p.halfExtents)); break;
      case ColliderShape::Sphere: r.shape = std::make_unique<btSphereShape>(p.radius); break;
      case ColliderShape::Capsule:
        // Bullet's capsule height is the distance between the two cap centres, without the radii:
        // radius 0.5 and halfSegment 0.5 pass a height of 1 for a capsule 2 long.
        if (p.axis == 0) r.shape = std::make_unique<btCapsuleShapeX>(p.radius, 2 * p.halfSegment);
        else if (p.axis == 2) r.shape = std::make_unique<btCapsuleShapeZ>(p.radius, 2 * p.halfSegment);
        else r.shape = std::make_unique<btCapsuleShape>(p.radius, 2 * p.halfSegment);
        break;
      default: return false;
    }
    r.volume = p.Volume();
  }
  // In a compound the object's user pointer names the whole body, so the shape's own pointer is
  // what leads back to the collider.
  r.shape->setUserPointer(&r);
  return true;
}

// Expects mode, info and shape to be filled in, and for a BodyTrigger also body and childLocal.
// Flags and pose are set before the object is added, since Bullet computes its bounding box and
// makes its proxy at that moment.
void PhysicsWorld::Impl::AddStandalone(ColliderRec& r) {
  r.object = std::make_unique<btCollisionObject>();
  r.object->setCollisionShape(r.shape.get());
  r.object->setUserPointer(&r.info);
  int flags = r.object->getCollisionFlags();
  if (r.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (r.mode == ColliderRec::Mode::BodyTrigger) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Bullet skips a pair when neither object is active. Keeping the follower awake lets it meet
    // sleeping scenery, while two static objects are never tested against each other.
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

// Starts from Detach, so it serves new, changed and moved colliders alike. Each early return
// leaves the record out of the simulation, until it is queued again.
void PhysicsWorld::Impl::Place(ColliderRec& r) {
  using M = ColliderRec::Mode;
  Detach(r);
  Collider& c = *r.collider;
  if (!c.enabled() || !LiveObject(c.gameObject())) return;
  Rigidbody* rb = c.GetComponentInParent<Rigidbody>();
  // A Rigidbody without a record counts as no body, and the collider is then placed as static.
  BodyRec* body = rb ? rb->rec_ : nullptr;
  r.layer = c.gameObject().layer();
  // One bit per layer, so layer 3 gives 8; the layer has to lie in 0 to 31 for the shift to be
  // defined.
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
    // The collider's pose seen from the body: with an unrotated body at (10, 0, 0) and a collider
    // centre at (10, 2, 0), the offset is (0, 2, 0). It is relative to the transform, not to the
    // centre of mass; RebuildBody adds that shift.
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
      // A solid gets no world object of its own and starts colliding once RebuildBody has put it
      // into the compound.
      body->solids.push_back(&r);
      MarkDirty(*body);
    }
    return;
  }
  r.mode = c.isTrigger() ? M::StaticTrigger : M::Static;
  r.info.kind = c.isTrigger() ? ObjKind::StaticTrigger : ObjKind::Static;
  r.info.body = nullptr;
  // For static colliders seenVersion is the transform's own version, for those on a body it is the
  // version relative to the body. CheckMoves has to compare with the matching kind.
  r.seenVersion = c.transform().version();
  AddStandalone(r);
}

// The order follows who points at whom: the joint hook runs while the body still exists, the world
// lets go before the body is freed, and the compound goes last because the body refers to it.
void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyRec& b) {
  if (b.body) {
    if (jointHooks.bodyRemoved) jointHooks.bodyRemoved(b.body.get());
    world->removeRigidBody(b.body.get());
    b.body.reset();
  }
  b.compound.reset();
}

// Refreshes the filter data without a rebuild. The masks are unions over the solids, so solids on
// layers 0 and 3 give 1 | 8 = 9, and the body may pass for a pair that one of its solids alone
// would not.
void PhysicsWorld::Impl::UpdateBodyInfo(BodyRec& b) {
  uint32_t layers = 0, meets = 0;
  for (ColliderRec* s : b.solids) layers |= s->info.layers, meets |= s->info.meets;
  bool changed = b.info.layers != layers || b.info.meets != meets || b.info.detect != b.rb->detectCollisions();
  b.info.layers = layers;
  b.info.meets = meets;
  b.info.detect = b.rb->detectCollisions();
  if (changed && b.body) world->refreshBroadphaseProxy(b.body.get());
}

// Builds the body anew instead of editing it. When the object is not live it stops after the
// removal, leaving b.body null, which CheckMoves takes as a reason to skip it.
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
    // Volumes 3 and 1 at x = 0 and x = 4 put the centre at x = 1. Without any volume the solids
    // count equally.
    for (ColliderRec* s : b.solids)
      com += s->localCenter * (totalVolume > 0 ? s->volume / totalVolume : 1.0f / float(b.solids.size()));
    // Written to the field directly, because the setter would mark the centre as set by hand and
    // queue another rebuild.
    rb.centerOfMass_ = com;
  } else {
    rb.centerOfMass_ = com;
  }
  b.com = com;

  // The argument turns on Bullet's tree over the children, used here from nine solids up.
  b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 8);
  // Bullet takes a body's origin as its centre of mass. Children move by -com here and the start
  // transform by +com below, so the shapes end up where the scene has them.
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
        // This sum is the diagonal of R * I * R^T, the solid's inertia turned into the body's
        // axes.
        for (int k = 0; k < 3; ++k) rot += float(R[i][k] * R[i][k] * local[k]);
        // Squared distance from axis i: for d = (3, 4, 0) it is 25 - 9 = 16 about x, 9 about y and
        // 25 about z.
        float dd = float(d.length2() - d[i] * d[i]);
        inertia[i] += rot + m * dd;
      }
    }
    // The floor keeps the inverses taken below finite for very light or tiny solids.
    for (int i = 0; i < 3; ++i)
      if (inertia[i] < 1e-6f) inertia[i] = 1e-6f;
  }
  rb.inertia_ = inertia;

  const bool kinematic = rb.isKinematic_;
  b.sweepRadius = 0;
  btRigidBody::btRigidBodyConstructionInfo ci(kinematic ? 0 : mass, nullptr, b.compound.get(),
                                             kinematic ? btVector3(0, 0, 0) : Bt(inertia));
  ci.m_startWorldTransform = BodyFrame(b) * btTransform(btQuaternion::getIdentity(), Bt(com));
  // Damping stays at zero because Rigidbody applies drag itself when it integrates; Bullet's would
  // come on top.
  ci.m_linearDamping = 0;
  ci.m_angularDamping = 0;
  ci.m_friction = 0.6f;
  b.body = std::make_unique<btRigidBody>(ci);
  btRigidBody& body = *b.body;
  if (kinematic) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  body.setActivationState(DISABLE_DEACTIVATION);
  if (!kinematic) {
    auto c = rb.constraints_;
    // A zero inverse inertia means no torque or contact can turn the body about that axis.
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
    // HasFlag is true when one of the bits is set, freezeRotation() only when all three are.
    // Bullet applies the angular factor in world axes, so it fits only a freeze that is the same
    // for each axis.
    if (rb.freezeRotation()) body.setAngularFactor(0);
    body.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                   HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                   HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    // Carries the changed diagonal into the world-space tensor, which still holds the
    // constructor's values.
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
  // Adding a body gives it the world's gravity, so this must come after addRigidBody; Rigidbody
  // adds gravity to its velocity itself.
  body.setGravity(btVector3(0, 0, 0));
  // The velocities live in the Rigidbody, so a rebuild does not stop the body.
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
  // Comes after the colliders, since UpdateBodyInfo gathers the masks just written to them.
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
    // Skipping here also puts off the layer and child checks below for this body.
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
        // Colliders are only queued here, because Place would erase them from the list being
        // walked.
        if (RelativeVersion(r->collider->transform(), t) != r->seenVersion) MarkDirty(*r);
        int layer = r->collider->gameObject().layer();
        if (layer != r->layer) {
          r->layer = layer;
          r->info.layers = 1u << layer;
          r->info.meets = Physics::GetLayerCollisionMask(layer);
          // A layer affects neither shape nor mass, so refreshing the filter is enough. Of these
          // three lists, only triggers have an object of their own.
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
      // The pointer catches a swapped mesh, the version one edited in place.
      if (mesh.get() != r.builtMesh || (mesh && mesh->version() != r.builtMeshVersion)) {
        MarkDirty(r);
        continue;
      }
    }
    uint64_t v = t.version();
    if (v != r.seenVersion) {
      r.seenVersion = v;
      // A changed transform can also mean the collider now sits under a Rigidbody, and then it
      // must be placed again as part of that body.
      if (t.lossyScale() != r.builtScale || r.collider->GetComponentInParent<Rigidbody>()) {
        MarkDirty(r);
        continue;
      }
      // A plain move keeps the shape and its tree; only the pose and the bounding box are renewed.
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

}  // namespace kick
