// Transform: position, rotation and scale of an object, local to its parent,
// and the hierarchy (parent, children in sibling order). World values are
// derived from the chain of parents and cached; any change of a transform
// drops the cache of its whole subtree, so a read is never stale.
#pragma once

#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Vector.h"

namespace kick {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void localPosition(Vector3 v);
  Quaternion localRotation() const { return localRotation_; }
  void localRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void localScale(Vector3 v);
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void localEulerAngles(Vector3 degrees) { localRotation(Quaternion::Euler(degrees)); }

  Vector3 position() const { return World().position; }
  void position(Vector3 world);
  Quaternion rotation() const { return World().rotation; }
  void rotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void eulerAngles(Vector3 degrees) { rotation(Quaternion::Euler(degrees)); }
  Vector3 lossyScale() const { return World().lossyScale; }
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  // Puts back a local pose exactly as localPosition() and localRotation()
  // read it, without normalising the rotation again (which can move its last
  // bit): a pose taken and put back is the same pose to the bit.
  void RestoreLocalPose(Vector3 localPosition, Quaternion localRotation);

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  void forward(Vector3 direction) { rotation(Quaternion::LookRotation(direction)); }
  void up(Vector3 direction) { rotation(Quaternion::FromToRotation(Vector3::Up(), direction)); }

  // Conversions between this transform's local space and the world.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
  Vector3 TransformVector(Vector3 local) const;
  Vector3 InverseTransformVector(Vector3 world) const;

  void Translate(Vector3 translation, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::Up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.position(), worldUp); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void parent(Transform* p) { SetParent(p, true); }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // Grows by one on every change of this transform or of a parent, so a
  // system that placed an object can tell whether someone else moved it since.
  uint64_t version() const;

 private:
  friend class GameObject;
  friend class Engine;
  friend struct CullingAccess;
  // The local-to-world map: three axis columns (rotation, scale and any shear
  // of the parents) and the origin.
  struct WorldCache {
    Vector3 position;
    Quaternion rotation;
    Vector3 lossyScale;
    Vector3 axisX, axisY, axisZ;
  };
  const WorldCache& World() const;
  void Touch() {
    ++ownVersion_;
    Invalidate();
  }
  void Invalidate();
  void RemoveChild(Transform* child);
  Vector3 InverseTransformPointSlow(Vector3 world) const;
  Vector3 InverseTransformVectorSlow(Vector3 world) const;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t ownVersion_ = 0;
  // A renderer on this object keeps its world box: a change of the world
  // pose tells the culling grid (see Culling.h).
  bool boundsWatched_ = false;
  // A valid cache implies a valid parent cache, so dropping stops at the
  // first node already dropped.
  mutable WorldCache world_;
  mutable bool worldValid_ = false;
};

}  // namespace kick

#include "platform/GameObject.h"
