/*
 * Turns poses stored relative to a parent into world poses, converts points and vectors both ways,
 * and edits the hierarchy. Local setters write their field and call Touch, which counts the change
 * and drops cached world values; World() rebuilds them at the next read. World-space setters
 * convert into the parent's space first and then use the local setters. SetParent keeps both ends
 * of a parent-child link in step.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/Culling.h"

namespace kick {

void Transform::localPosition(Vector3 v) {
  localPosition_ = v;
  Touch();
}

void Transform::localRotation(Quaternion q) {
  // World() uses the unit-quaternion formula, so a rotation of any other length would distort the
  // axes.
  localRotation_ = q.Normalized();
  Touch();
}

void Transform::localScale(Vector3 v) {
  localScale_ = v;
  Touch();
}

void Transform::position(Vector3 world) {
  localPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::rotation(Quaternion world) {
  localRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

void Transform::Invalidate() {
  if (!worldValid_) return;
  worldValid_ = false;
  // A box worked out from a valid pose is stale now; from an invalid one
  // it was marked when the pose went invalid.
  if (boundsWatched_) Culling::Moved(*this);
  for (auto* c : children_) c->Invalidate();
}

const Transform::WorldCache& Transform::World() const {
  if (worldValid_) return world_;
  // The local rotation's matrix columns, scaled: the local axes in the parent.
  const Quaternion& q = localRotation_;
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // A quarter turn about y has y = w = 0.707, so yy = wy = 0.5 and lx is (0, 0, -1) times the x
  // scale.
  Vector3 lx = Vector3{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)} * localScale_.x;
  Vector3 ly = Vector3{2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)} * localScale_.y;
  Vector3 lz = Vector3{2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)} * localScale_.z;
  if (parent_) {
    // This read also makes the parent's cache valid first, which the early return in Invalidate
    // depends on.
    const WorldCache& p = parent_->World();
    auto apply = [&p](Vector3 v) { return p.axisX * v.x + p.axisY * v.y + p.axisZ * v.z; };
    world_.position = apply(localPosition_) + p.position;
    world_.rotation = p.rotation * localRotation_;
    // A plain product per axis that ignores rotation: a child turned 90 degrees about y under a
    // parent scaled (2, 1, 1) reads (2, 1, 1), though its z axis is the one stretched.
    world_.lossyScale = Vector3::Scale(p.lossyScale, localScale_);
    world_.axisX = apply(lx);
    world_.axisY = apply(ly);
    world_.axisZ = apply(lz);
  } else {
    world_ = {localPosition_, localRotation_, localScale_, lx, ly, lz};
  }
  worldValid_ = true;
  return world_;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  position(p);
  rotation(q);
}

void Transform::RestoreLocalPose(Vector3 p, Quaternion q) {
  localPosition_ = p;
  localRotation_ = q;
  Touch();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const WorldCache& w = World();
  return w.axisX * local.x + w.axisY * local.y + w.axisZ * local.z + w.position;
}

static Vector3 SafeDivide(Vector3 v, Vector3 s) {
  auto d = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

// Solves axes · x = d by Cramer's rule; false when the map is (nearly) flat.
static bool SolveAxes(Vector3 ax, Vector3 ay, Vector3 az, Vector3 d, Vector3& out) {
  Vector3 bc = Vector3::Cross(ay, az);
  float det = Vector3::Dot(ax, bc);
  // Without shear, det is the product of the scales, so a uniform scale below about 0.0001 counts
  // as flat. Mirroring makes it negative, hence fabs.
  if (std::fabs(det) < 1e-12f) return false;
  out = Vector3{Vector3::Dot(bc, d), Vector3::Dot(Vector3::Cross(az, ax), d), Vector3::Dot(Vector3::Cross(ax, ay), d)} /
        det;
  return true;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 out;
  const WorldCache& w = World();
  return SolveAxes(w.axisX, w.axisY, w.axisZ, world - w.position, out) ? out : InverseTransformPointSlow(world);
}

// A zero scale on some axis: undo the chain step by step, reading 0 on that axis.
Vector3 Transform::InverseTransformPointSlow(Vector3 world) const {
  // The parent tries the fast solve again, so only flat links come this way. With position (1, 0,
  // 0), scale (2, 0, 1) and no rotation, the point (5, 3, 4) becomes (4, 3, 4), then (2, 0, 4).
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  return SafeDivide(Quaternion::Inverse(localRotation_) * (p - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(Vector3 local) const {
  const WorldCache& w = World();
  return w.axisX * local.x + w.axisY * local.y + w.axisZ * local.z;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
  Vector3 out;
  const WorldCache& w = World();
  return SolveAxes(w.axisX, w.axisY, w.axisZ, world, out) ? out : InverseTransformVectorSlow(world);
}

Vector3 Transform::InverseTransformVectorSlow(Vector3 world) const {
  Vector3 v = parent_ ? parent_->InverseTransformVector(world) : world;
  return SafeDivide(Quaternion::Inverse(localRotation_) * v, localScale_);
}

void Transform::Translate(Vector3 t, Space relativeTo) {
  // TransformDirection rotates without scaling, so a step of 1 stays 1 world unit on a scaled
  // object.
  position(position() + (relativeTo == Space::Self ? TransformDirection(t) : t));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    localRotation(localRotation_ * q);
  else
    rotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  if (relativeTo == Space::Self)
    localRotation(localRotation_ * q);
  else
    rotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  position(point + q * (position() - point));
  rotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - position();
  if (dir.SqrMagnitude() < 1e-12f) return;
  rotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* t = newParent; t; t = t->parent_)
    if (t == this) return;  // would make a cycle
  // The world pose must be read before the links change, as it depends on the old parent.
  Vector3 p = position();
  Quaternion r = rotation();
  Vector3 s = lossyScale();
  if (parent_) parent_->RemoveChild(this);
  parent_ = newParent;
  Invalidate();  // its cache was of the old parent
  if (parent_) {
    parent_->children_.push_back(this);
    gameObject().scene_ = parent_->gameObject().scene_;
  }
  if (worldPositionStays) {
    position(p);
    rotation(r);
    // Under a parent scaled 2, a world scale of 1 becomes a local 0.5. Shear from the parents is
    // not carried over.
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
    localScale(SafeDivide(s, ps));
  }
  // When the world pose is not kept, no setter has run, so this is what counts the change.
  Touch();
  gameObject().RefreshActiveInHierarchy();
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

// Takes the first match at each level and never backtracks: with two children "A", "A/B" looks
// only in the first. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty() && node) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto* c : node->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(node == this ? nullptr : node);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  // Erasing first makes index the final place: moving A to 2 in [A, B, C] leaves [B, C], then
  // gives [B, C, A]. Larger values clamp to the end, which SetAsLastSibling relies on.
  sib.erase(std::find(sib.begin(), sib.end(), this));
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
  // Works on a copy because each SetParent call removes an entry from children_.
  auto kids = children_;
  for (auto* c : kids) c->SetParent(nullptr, true);
}

// Leaves the child's parent_ as it is; SetParent sets that next.
void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

// Summed up the chain on each read, so a parent's change shows here without writing to its
// children: own 3 and parent 5 give 8, then 9 once the parent moves.
uint64_t Transform::version() const { return ownVersion_ + (parent_ ? parent_->version() : 0); }

}  // namespace kick
