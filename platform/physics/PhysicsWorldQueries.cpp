/*
 * Finds what a ray hits in two stages: candidate objects are gathered by their boxes, then each
 * collider behind them is filtered by Queryable and tested exactly by TestCollider. Raycast and
 * RaycastAll share CollectRay, which first brings the poses up to date because the later stages
 * read Bullet's transforms. Candidates come from a broadphase walk, or from a neighbourhood that
 * the query carries from ray to ray. NearCandidates has to run before PieceOf, since it is what
 * throws away mesh pieces that no longer fit. RaycastCollider goes straight to the exact test for
 * one collider.
 */
#include "platform/physics/PhysicsWorldImpl.h"

// Ray queries against the colliders, with a neighbourhood of still scenery
// kept between rays.

namespace kick {

namespace {

// Rays are cut at this length; nothing in a scene lies farther.
constexpr float kMaxRayLength = 1e6f;

// Takes only still objects, solid or trigger, from a box query. Bodies are left out because a kept
// list of them would go stale as they move.
struct SceneryCollect : btBroadphaseAabbCallback {
  std::vector<const void*>* out = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    ObjInfo* info = InfoOf(o);
    if (info && (info->kind == ObjKind::Static || info->kind == ObjKind::StaticTrigger)) out->push_back(o);
    return true;
  }
};

// A null proxy counts as no overlap, so an object without a broadphase handle is passed over.
// Boxes that only touch do overlap.
bool Overlaps(const btBroadphaseProxy* p, const btVector3& lo, const btVector3& hi) {
  return p && TestAabbAgainstAabb2(p->m_aabbMin, p->m_aabbMax, lo, hi);
}

// Takes every object whose box the ray meets and never shortens the ray, so that RaycastAll sees
// them all and the exact tests decide.
struct RayCollect : btBroadphaseRayCallback {
  std::vector<const btCollisionObject*>* out = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// Bullet takes reportHit's return value as the new limit for later triangles, so returning f
// narrows the search to nearer faces.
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
  // No cosine is below -1, so this default switches the steepness test off.
  btScalar minUp = -2;
  btScalar reportHit(const btVector3& n, btScalar f, int part, int triangleIndex) override {
    // Returning the old limit leaves faces behind the skipped one within reach. With minUp 0.5, a
    // face tilted more than 60 degrees from level is skipped.
    if (minUp > -1 && n.dot(up) < minUp * n.length()) return m_hitFraction;
    if (f < fraction || !hit) {
      // Part and index fold into one number: with perPart 1000, triangle 5 of part 2 becomes 2005.
      hit = true, fraction = float(f), normal = n, triangle = part * perPart + triangleIndex;
    }
    return f;
  }
};

}  // namespace

// --- queries ----------------------------------------------------------------------

bool PhysicsWorld::Impl::Queryable(const ColliderRec& r, const RayQuery& q) const {
  using M = ColliderRec::Mode;
  if (r.mode == M::Detached || r.mode == M::Wheel) return false;
  if ((q.layerMask & (1u << r.layer)) == 0) return false;
  if (r.collider->isTrigger() && !q.hitTriggers) return false;
  // Only colliders with a body can be ignored this way; scenery has none to compare.
  if (q.ignoreBody && r.body && r.body->rb == q.ignoreBody) return false;
  return true;
}

// Gathers a mesh's triangles on the first request and returns the kept piece afterwards, even when
// it came out empty. Use the reference before the next call, which may grow near.meshes.
const PhysicsWorld::RayNeighbourhood::MeshPiece& PhysicsWorld::Impl::PieceOf(RayNeighbourhood& near,
                                                                             const ColliderRec& r) const {
  for (const auto& m : near.meshes)
    if (m.mesh == &r) return m;
  RayNeighbourhood::MeshPiece& piece = near.meshes.emplace_back();
  piece.mesh = &r;
  // The neighbourhood's box in the mesh's frame.
  const btTransform inv = r.object->getWorldTransform().inverse();
  // Starts inside out, so the first corner sets both ends.
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: 5 takes hi.x, lo.y, hi.z. All eight are needed because the
    // mesh may be rotated; the box around them can take in extra triangles but misses none.
    const btVector3 corner(i & 1 ? near.hi.x : near.lo.x, i & 2 ? near.hi.y : near.lo.y, i & 4 ? near.hi.z : near.lo.z);
    const btVector3 local = inv * corner;
    lo.setMin(local);
    hi.setMax(local);
  }
  struct Gather : btTriangleCallback {
    RayNeighbourhood::MeshPiece* out = nullptr;
    // The arrays run in step: triangle i owns corners 3i to 3i+2, boxes 2i (low) and 2i+1 (high),
    // and entry i of parts and triangles. TestCollider reads them by the same arithmetic.
    void processTriangle(btVector3* t, int part, int triangle) override {
      for (int k = 0; k < 3; ++k) out->corners.push_back(Kv(t[k]));
      btVector3 lo = t[0], hi = t[0];
      for (int k = 1; k < 3; ++k) lo.setMin(t[k]), hi.setMax(t[k]);
      out->boxes.push_back(Kv(lo));
      out->boxes.push_back(Kv(hi));
      out->parts.push_back(part);
      out->triangles.push_back(triangle);
    }
  } gather;
  gather.out = &piece;
  static_cast<btBvhTriangleMeshShape*>(r.shape.get())->processAllTriangles(&gather, lo, hi);
  return piece;
}

// Expects a unit dir, so that distances come out in world units, and writes hit only when it
// returns true. A piece, if given, must belong to this collider and cover the whole ray.
bool PhysicsWorld::Impl::TestCollider(const ColliderRec& r, Vector3 origin, Vector3 dir, float maxDistance,
                                      bool backfaces, RaycastHit& hit, float minNormalUp,
                                      const RayNeighbourhood::MeshPiece* piece) const {
  const Collider& c = *r.collider;
  if (c.shapeKind() == ColliderShape::Mesh) {
    if (!r.shape || !r.object) return false;
    btTransform inv = r.object->getWorldTransform().inverse();
    btVector3 from = inv * Bt(origin);
    btVector3 to = inv * Bt(origin + dir * maxDistance);
    MeshRay cb(from, to, backfaces ? 0u : unsigned(btTriangleRaycastCallback::kF_FilterBackfaces), r.meshPartSize);
    // The transpose of a rotation is its inverse, so this turns world up into the mesh's frame,
    // where the triangle normals are.
    cb.up = r.object->getWorldTransform().getBasis().transpose() * btVector3(0, 1, 0);
    cb.minUp = minNormalUp;
    if (piece) {
      // The same triangle test the tree's walk makes, over the same
      // triangles in the same order: the same answer. A triangle whose box
      // the ray's box misses cannot be hit.
      btVector3 rayLo = from, rayHi = from;
      rayLo.setMin(to);
      rayHi.setMax(to);
      const Vector3 lo = Kv(rayLo), hi = Kv(rayHi);
      for (size_t i = 0; i < piece->parts.size(); ++i) {
        const Vector3& boxLo = piece->boxes[2 * i];
        const Vector3& boxHi = piece->boxes[2 * i + 1];
        // Strict comparisons keep boxes that merely touch, which matters for a flat floor
        // triangle, whose box has no height.
        if (boxLo.x > hi.x || boxHi.x < lo.x || boxLo.y > hi.y || boxHi.y < lo.y || boxLo.z > hi.z || boxHi.z < lo.z)
          continue;
        btVector3 corners[3] = {Bt(piece->corners[3 * i]), Bt(piece->corners[3 * i + 1]), Bt(piece->corners[3 * i + 2])};
        cb.processTriangle(corners, piece->parts[i], piece->triangles[i]);
      }
    } else {
      static_cast<btBvhTriangleMeshShape*>(r.shape.get())->performRaycast(&cb, from, to);
    }
    if (!cb.hit) return false;
    // The fraction runs over the whole ray: 0.25 of a 40 unit ray is 10. Moving into the mesh's
    // frame does not change it.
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
    // A body's solids have no pose of their own here; the child's place in the compound is carried
    // along by the body's pose.
    pose = r.body->body->getWorldTransform() * r.body->compound->getChildTransform(r.childIndex);
  } else if (r.object) {
    pose = r.object->getWorldTransform();
  } else {
    return false;
  }
  float t = 0;
  Vector3 n;
  ShapeFrame frame{Kv(pose.getOrigin()), Kq(pose.getRotation())};
  // The backfaces flag is not passed on, so it affects meshes only.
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

// With all set, hits must be given and is appended to; otherwise best must be given. A query
// rejected at the top leaves both untouched.
void PhysicsWorld::Impl::CollectRay(const RayQuery& q, bool all, RaycastHit* best, std::vector<RaycastHit>* hits) {
  Vector3 dir = q.direction.Normalized();
  // Written as a negation so that a NaN distance is refused too.
  if (dir == Vector3::Zero() || !(q.maxDistance > 0)) return;
  // Transforms moved since the last step or query of this frame count.
  if (Physics::autoSyncTransforms() || syncedFrame != Time::frameCount() || syncedStep != steps) Sync(true);
  else ProcessDirty();
  // Also turns an infinite maxDistance into a finite one, without which the end point could not be
  // computed.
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
      // An axis the ray does not move along gets a huge reciprocal instead of a division by zero:
      // straight down gives large, -1, large, and only the y sign is set.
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
    // Only still meshes use kept triangles; a moving one would carry its triangles away from the
    // box they were gathered for.
    const RayNeighbourhood::MeshPiece* piece =
        q.near && r.mode == ColliderRec::Mode::Static && r.shape && r.object && r.collider->shapeKind() == ColliderShape::Mesh
            ? &PieceOf(*q.near, r)
            : nullptr;
    if (!TestCollider(r, q.origin, dir, maxDistance, q.hitBackfaces, h, q.minNormalUp, piece)) return;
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
    // A body is one candidate for all its solids, so each is filtered and tested by itself.
    if (info->kind == ObjKind::Dynamic || info->kind == ObjKind::Kinematic) {
      for (ColliderRec* s : info->body->solids) consider(*s);
    } else if (info->single) {
      consider(*info->single);
    }
  }
  // Sorts the whole vector, including hits the caller already had in it, with the same tie rule as
  // the nearest search.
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
  // The kept list serves only while the scenery is unchanged and the ray's whole box lies inside.
  // A ray from y 2 down to y 1 keeps y -7 to 10, so a later one reaching -6 reuses it and one
  // reaching -8 gathers again.
  const bool inside = near.sceneryVersion == sceneryVersion && Bt(near.lo).x() <= lo.x() && Bt(near.lo).y() <= lo.y() &&
                      Bt(near.lo).z() <= lo.z() && hi.x() <= Bt(near.hi).x() && hi.y() <= Bt(near.hi).y() &&
                      hi.z() <= Bt(near.hi).z();
  if (!inside) {
    // Metres around the ray: a wheel rolls a while before it leaves.
    constexpr btScalar kMargin = 8;
    const btVector3 grow(kMargin, kMargin, kMargin);
    near.lo = Kv(lo - grow);
    near.hi = Kv(hi + grow);
    near.scenery.clear();
    // Mesh pieces hold only triangles near the old box, so they must go together with the scenery
    // list.
    near.meshes.clear();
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
    // Triggers are objects of their own, outside the body's compound, so the body's box does not
    // stand for them.
    for (ColliderRec* t : b.triggers)
      if (t->object && Overlaps(t->object->getBroadphaseHandle(), lo, hi)) out.push_back(t->object.get());
  }
}

bool PhysicsWorld::Raycast(const RayQuery& query, RaycastHit& hit) {
  // Searches into a local, so the caller's hit keeps its value on a miss; a collider handle still
  // empty afterwards means nothing was hit.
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

// Skips Queryable, so layers, triggers and ignored bodies play no part. Without a piece, a mesh is
// searched through its full tree.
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
