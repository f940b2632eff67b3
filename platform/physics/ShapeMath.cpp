/*
 * Reduces box, sphere and capsule colliders to world-sized primitives and answers volume, ray and
 * bounds questions about them. ScaledShape folds the scale into the dimensions and FrameOf gives
 * the matching pose, so the two results are used as a pair and nothing later applies scale again.
 * RayShape works in the shape's own frame and turns only the normal back to world space.
 * WorldBounds builds a local box and hands it to TransformBounds. Other collider kinds have no
 * volume here and are never hit by a ray.
 */
#include "platform/physics/ShapeMath.h"

#include <cmath>

#include "platform/Transform.h"

namespace kick::physics_detail {

namespace {
constexpr float kPi = 3.14159265358979f;

float MaxAbs(float a, float b) { return std::fmax(std::fabs(a), std::fabs(b)); }

// Entry of a ray into a sphere; false when the origin is inside or the sphere is behind.
bool RaySphere(Vector3 center, float r, Vector3 o, Vector3 d, float& t) {
  Vector3 oc = o - center;
  // With a unit d the distances solve t² + 2bt + c = 0, and the smaller root is the entry. From
  // (0,0,-5) along +z at a unit sphere on the origin: b = -5, c = 24, disc = 1, so t = 4.
  float b = Vector3::Dot(oc, d);
  float c = Vector3::Dot(oc, oc) - r * r;
  if (c <= 0) return false;
  if (b > 0) return false;
  float disc = b * b - c;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return t >= 0;
}
}  // namespace

float PrimitiveShape::Volume() const {
  switch (kind) {
    case ColliderShape::Box: return 8 * halfExtents.x * halfExtents.y * halfExtents.z;
    case ColliderShape::Sphere: return 4.0f / 3.0f * kPi * radius * radius * radius;
    case ColliderShape::Capsule:
      return kPi * radius * radius * 2 * halfSegment + 4.0f / 3.0f * kPi * radius * radius * radius;
    default: return 0;
  }
}

Vector3 LocalCenter(const Collider& c) {
  switch (c.shapeKind()) {
    case ColliderShape::Box: return static_cast<const BoxCollider&>(c).center();
    case ColliderShape::Sphere: return static_cast<const SphereCollider&>(c).center();
    case ColliderShape::Capsule: return static_cast<const CapsuleCollider&>(c).center();
    default: return {};
  }
}

PrimitiveShape ScaledShape(const Collider& c, Vector3 s) {
  PrimitiveShape p;
  p.kind = c.shapeKind();
  switch (c.shapeKind()) {
    case ColliderShape::Box: {
      Vector3 size = static_cast<const BoxCollider&>(c).size();
      p.halfExtents = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
      break;
    }
    case ColliderShape::Sphere: {
      // A sphere cannot stretch, so the largest scale component sizes it: scale (1, -3, 2) triples
      // the radius.
      float m = std::fmax(std::fabs(s.x), std::fmax(std::fabs(s.y), std::fabs(s.z)));
      p.radius = std::fabs(static_cast<const SphereCollider&>(c).radius()) * m;
      break;
    }
    case ColliderShape::Capsule: {
      auto& cap = static_cast<const CapsuleCollider&>(c);
      p.axis = cap.direction();
      // The radius follows the larger scale of the two axes across the capsule, the height only
      // the scale along it.
      float across = p.axis == 0 ? MaxAbs(s.y, s.z) : (p.axis == 1 ? MaxAbs(s.x, s.z) : MaxAbs(s.x, s.y));
      float along = std::fabs(s[p.axis]);
      p.radius = std::fabs(cap.radius()) * across;
      // The height includes both caps, so it is raised to at least one diameter to keep
      // halfSegment from going negative. Radius 0.5 with height 2 gives halfSegment 0.5; with
      // height 0.6 it gives 0, a plain sphere.
      float height = std::fmax(std::fabs(cap.height()) * along, 2 * p.radius);
      p.halfSegment = height * 0.5f - p.radius;
      break;
    }
    default: break;
  }
  return p;
}

ShapeFrame FrameOf(const Collider& c) {
  const Transform& t = c.transform();
  Quaternion r = t.rotation();
  Vector3 center = LocalCenter(c);
  Vector3 offset = center == Vector3::Zero() ? Vector3::Zero() : r * Vector3::Scale(t.lossyScale(), center);
  return {t.position() + offset, r};
}

bool RayShape(const PrimitiveShape& s, const ShapeFrame& f, Vector3 origin, Vector3 direction, float maxDistance,
              float& distance, Vector3& normal) {
  {
    // Most rays pass a shape well clear: the ball around it rules them out
    // before the turn into its frame. A little larger, so rounding never
    // rules out a ray that touches.
    const float reach = s.kind == ColliderShape::Box       ? s.halfExtents.Magnitude()
                        : s.kind == ColliderShape::Capsule ? s.halfSegment + s.radius
                                                           : s.radius;
    const Vector3 toCentre = f.position - origin;
    // Clamping picks the nearest point on the stretch of ray actually cast, so shapes behind the
    // origin or beyond maxDistance drop out here too.
    const float along = Mathf::Clamp(Vector3::Dot(toCentre, direction), 0, maxDistance);
    const float margin = reach * 1.001f + 1e-4f;
    if ((toCentre - direction * along).SqrMagnitude() > margin * margin) return false;
  }
  // Rotation and translation keep lengths, so a t found in the local frame is also the world
  // distance.
  Quaternion inv = Quaternion::Inverse(f.rotation);
  Vector3 o = inv * (origin - f.position);
  Vector3 d = inv * direction;
  float t = 0;
  Vector3 n;
  switch (s.kind) {
    case ColliderShape::Box: {
      Vector3 h = s.halfExtents;
      if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z) return false;
      float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
      int nearAxis = -1;
      float nearSign = 0;
      for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing by d would blow up, and the ray either stays
        // between them all the way or misses.
        if (std::fabs(d[i]) < 1e-12f) {
          if (std::fabs(o[i]) > h[i]) return false;
          continue;
        }
        float inv_d = 1.0f / d[i];
        // Distances to the two faces of this axis. The box is entered at the latest near crossing
        // and left at the earliest far one. With h = 1, o = -3, d = 1 they are 2 and 4; with o =
        // 3, d = -1 they come out as 4 and 2, and the swap marks entry through the +h face.
        float t1 = (-h[i] - o[i]) * inv_d, t2 = (h[i] - o[i]) * inv_d;
        float sign = -1;  // entering through the -h face
        if (t1 > t2) std::swap(t1, t2), sign = 1;
        if (t1 > tNear) tNear = t1, nearAxis = i, nearSign = sign;
        if (t2 < tFar) tFar = t2;
        if (tNear > tFar || tFar < 0) return false;
      }
      if (nearAxis < 0 || tNear < 0) return false;
      t = tNear;
      n = {};
      n[nearAxis] = nearSign;
      break;
    }
    case ColliderShape::Sphere: {
      if (!RaySphere({}, s.radius, o, d, t)) return false;
      n = (o + d * t).Normalized();
      break;
    }
    case ColliderShape::Capsule: {
      int a = s.axis;
      float hs = s.halfSegment, r = s.radius;
      // Inside: closer to the segment than the radius.
      Vector3 onAxis;
      onAxis[a] = Mathf::Clamp(o[a], -hs, hs);
      if ((o - onAxis).SqrMagnitude() <= r * r) return false;
      bool found = false;
      float best = Mathf::Infinity;
      Vector3 bestN;
      // The side: a cylinder about the axis.
      Vector3 op = o, dp = d;
      op[a] = 0;
      dp[a] = 0;
      // The direction without its axis part is no longer unit length, so A stays in the quadratic.
      // Near zero the ray runs along the axis and can only enter through a cap.
      float A = Vector3::Dot(dp, dp);
      if (A > 1e-12f) {
        float B = Vector3::Dot(op, dp);
        float C = Vector3::Dot(op, op) - r * r;
        float disc = B * B - A * C;
        // C <= 0 means the origin is within the endless cylinder but beyond an end, so only a cap
        // can be hit first.
        if (disc >= 0 && C > 0) {
          float tc = (-B - std::sqrt(disc)) / A;
          float along = o[a] + d[a] * tc;
          if (tc >= 0 && along >= -hs && along <= hs) {
            found = true, best = tc;
            Vector3 p = o + d * tc;
            p[a] = 0;
            bestN = p.Normalized();
          }
        }
      }
      // Whole spheres are tested. Their inner halves lie inside the capsule, so a ray from outside
      // meets the true surface no later, and keeping the smallest distance is enough.
      for (float end : {-hs, hs}) {
        Vector3 c;
        c[a] = end;
        float ts = 0;
        if (RaySphere(c, r, o, d, ts) && ts < best) {
          found = true, best = ts;
          bestN = (o + d * ts - c).Normalized();
        }
      }
      if (!found) return false;
      t = best;
      n = bestN;
      break;
    }
    default: return false;
  }
  // The early ball test is only approximate, so the exact distance still needs this check. The
  // outputs stay untouched on a miss.
  if (t > maxDistance) return false;
  distance = t;
  normal = f.rotation * n;
  return true;
}

Bounds TransformBounds(const Bounds& local, Vector3 scale, Quaternion rotation, Vector3 position) {
  Vector3 c = position + rotation * Vector3::Scale(scale, local.center);
  Vector3 e = Vector3::Scale(local.extents, {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  Vector3 ax = rotation * Vector3::Right(), ay = rotation * Vector3::Up(), az = rotation * Vector3::Forward();
  // Each world axis sums the absolute reach of the three turned box axes, which covers every
  // corner. A unit-extent box turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x and
  // z.
  Vector3 ext{std::fabs(ax.x) * e.x + std::fabs(ay.x) * e.y + std::fabs(az.x) * e.z,
              std::fabs(ax.y) * e.x + std::fabs(ay.y) * e.y + std::fabs(az.y) * e.z,
              std::fabs(ax.z) * e.x + std::fabs(ay.z) * e.y + std::fabs(az.z) * e.z};
  Bounds b;
  b.center = c;
  b.extents = ext;
  return b;
}

Bounds WorldBounds(const PrimitiveShape& s, const ShapeFrame& f) {
  Bounds local;
  switch (s.kind) {
    case ColliderShape::Box: local.extents = s.halfExtents; break;
    case ColliderShape::Sphere: local.extents = {s.radius, s.radius, s.radius}; break;
    case ColliderShape::Capsule:
      local.extents = {s.radius, s.radius, s.radius};
      local.extents[s.axis] += s.halfSegment;
      break;
    default: break;
  }
  // Scale is one because the primitive's dimensions already include it.
  return TransformBounds(local, Vector3::One(), f.rotation, f.position);
}

}  // namespace kick::physics_detail
