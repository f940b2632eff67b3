/*
 * Turns joint components into Bullet constraints. A joint only registers itself and flags changes;
 * the real work happens in Build, which the physics world calls before solving and which creates,
 * keeps or drops each constraint to match the current bodies. A record remembers the bodies its
 * constraint was built on, so a replaced body forces a rebuild. Constraints refer to bodies
 * directly, so they must leave the world before either body goes.
 */
#include "platform/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/physics/JointSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace kick {

namespace {

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

Quaternion FrameRotation(Vector3 axis, Vector3 up) {
  Vector3 x = axis.Normalized();
  if (x.SqrMagnitude() < 0.5f) x = Vector3::Right();
  Vector3 y = Vector3::ProjectOnPlane(up, x).Normalized();
  // Needed when up is parallel to the axis: with both along y, forward becomes y. If the axis
  // itself runs along forward, this fails too and world up takes over.
  if (y.SqrMagnitude() < 0.5f) y = Vector3::ProjectOnPlane(Vector3::Forward(), x).Normalized();
  if (y.SqrMagnitude() < 0.5f) y = Vector3::ProjectOnPlane(Vector3::Up(), x).Normalized();
  Vector3 z = Vector3::Cross(x, y);
  // LookRotation(forward = z, up = y) gives a basis whose x is y × z = x.
  return Quaternion::LookRotation(z, y);
}

}  // namespace

// --- Joint ---------------------------------------------------------------------

Joint::Joint() {
  if (auto* s = JointSystem::Ensure()) s->Add(*this);
}

Joint::~Joint() {
  if (auto* s = JointSystem::Ensure()) s->Remove(*this);
}

void Joint::OnActiveChanged(bool) {
  if (auto* s = JointSystem::Ensure()) s->Refresh(*this);
}

// Set connectedBody first, as it decides which space the connected side is stored in. Lossy scale
// plays no part: for an unrotated body at (0,2,0), a world anchor of (0,3,0) is stored as (0,1,0).
void Joint::ConfigureFromPose(Vector3 worldAnchor, Vector3 worldAxis, Vector3 worldUp) {
  Quaternion world = FrameRotation(worldAxis, worldUp);
  const Transform& t = transform();
  anchor = Quaternion::Inverse(t.rotation()) * (worldAnchor - t.position());
  frame = Quaternion::Inverse(t.rotation()) * world;
  if (Rigidbody* other = connectedBody.get()) {
    const Transform& o = other->transform();
    connectedAnchor = Quaternion::Inverse(o.rotation()) * (worldAnchor - o.position());
    connectedFrame = Quaternion::Inverse(o.rotation()) * world;
  } else {
    // With no other body the world pose is stored unchanged.
    connectedAnchor = worldAnchor;
    connectedFrame = world;
  }
  if (auto* s = JointSystem::Ensure()) s->Refresh(*this);
}

std::string ConeTwistJoint::Describe() const {
  return "swing=" + FormatFixed(swingLimit1, 0) + "/" + FormatFixed(swingLimit2, 0) + " twist=" + FormatFixed(twistLimit, 0);
}

std::string HingeJoint::Describe() const {
  return "limits=" + FormatFixed(minAngle, 0) + ".." + FormatFixed(maxAngle, 0);
}

// --- JointSystem -----------------------------------------------------------------

struct JointSystem::Impl {
  struct Rec {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    // The bodies the constraint was built on, kept only for comparison and not owned.
    const btRigidBody* a = nullptr;
    const btRigidBody* b = nullptr;
    bool stale = true;
  };
  std::vector<std::unique_ptr<Rec>> recs;
  PhysicsWorld* world = nullptr;
  bool hooked = false;

  Rec* Find(const Joint& j) {
    for (auto& r : recs)
      if (r->joint == &j) return r.get();
    return nullptr;
  }

  void Drop(Rec& r) {
    // The Bullet world holds a plain pointer, so the constraint must be removed there before it is
    // destroyed.
    if (r.constraint && world) world->BulletWorld().removeConstraint(r.constraint.get());
    r.constraint.reset();
    r.a = r.b = nullptr;
    r.stale = true;
  }

  void Hook() {
    if (hooked) return;
    world = &PhysicsWorld::Get();
    PhysicsWorld::JointHooks hooks;
    // The hooks capture this object, so they have to be cleared before it is destroyed.
    hooks.beforeSolve = [this] { Build(); };
    hooks.bodyRemoved = [this](const btRigidBody* body) {
      for (auto& r : recs)
        if (r->constraint && (r->a == body || r->b == body)) Drop(*r);
    };
    world->SetJointHooks(std::move(hooks));
    hooked = true;
  }

  static btTransform BodyLocalFrame(const Rigidbody& rb, Vector3 anchor, Quaternion frame) {
    // Bullet's body frame sits at the centre of mass.
    btTransform fromTransform(Bt(frame), Bt(anchor));
    // An anchor at (0,1,0) on a body whose centre of mass is (0,0.5,0) becomes (0,0.5,0).
    return btTransform(btQuaternion::getIdentity(), Bt(-rb.centerOfMass())) * fromTransform;
  }

  void Build() {
    for (auto& rp : recs) {
      Rec& r = *rp;
      Joint& j = *r.joint;
      Rigidbody* own = j.gameObject().GetComponent<Rigidbody>();
      Rigidbody* other = j.connectedBody.get();
      // Both ends must be active and not being destroyed; a joint that fails this loses its
      // constraint but keeps its record, so it can come back later.
      bool live = own && j.gameObject().activeInHierarchy() && !j.IsDestroying() &&
                  (!other || (other->gameObject().activeInHierarchy() && !other->IsDestroying()));
      btRigidBody* a = live ? world->BulletBody(*own) : nullptr;
      btRigidBody* b = live && other ? world->BulletBody(*other) : nullptr;
      // A connected body that has no Bullet body yet must not fall through, or the joint would be
      // built as if attached to the world.
      if (!a || (other && !b)) {
        if (r.constraint) Drop(r);
        continue;
      }
      // Leaves an unchanged constraint alone, so the solver state it carries survives from step to
      // step.
      if (r.constraint && !r.stale && r.a == a && r.b == b) continue;
      Drop(r);
      btTransform fa = BodyLocalFrame(*own, j.anchor, j.frame);
      btTransform fb = other ? BodyLocalFrame(*other, j.connectedAnchor, j.connectedFrame)
                             : btTransform(Bt(j.connectedFrame), Bt(j.connectedAnchor));
      if (auto* cone = dynamic_cast<ConeTwistJoint*>(&j)) {
        std::unique_ptr<btConeTwistConstraint> c =
            b ? std::make_unique<btConeTwistConstraint>(*a, *b, fa, fb) : std::make_unique<btConeTwistConstraint>(*a, fa);
        c->setLimit(cone->swingLimit1 * Mathf::Deg2Rad, cone->swingLimit2 * Mathf::Deg2Rad,
                    cone->twistLimit * Mathf::Deg2Rad, 0.9f, 0.3f, 1.0f);
        r.constraint = std::move(c);
      } else if (auto* hinge = dynamic_cast<HingeJoint*>(&j)) {
        // Bullet hinges turn about their frame's z axis; ours about x.
        btTransform toZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI), btVector3(0, 0, 0));
        // A quarter turn about y carries z onto x, so Bullet's hinge axis lands on the joint's own
        // x axis.
        std::unique_ptr<btHingeConstraint> c = b ? std::make_unique<btHingeConstraint>(*a, *b, fa * toZ, fb * toZ)
                                                 : std::make_unique<btHingeConstraint>(*a, fa * toZ);
        if (hinge->useLimits) c->setLimit(hinge->minAngle * Mathf::Deg2Rad, hinge->maxAngle * Mathf::Deg2Rad, 0.9f, 0.3f, 1.0f);
        r.constraint = std::move(c);
      } else {
        // Other joint types get no constraint and stay stale.
        continue;
      }
      // Bullet's flag asks whether to disable collisions between the linked bodies, hence the
      // negation.
      world->BulletWorld().addConstraint(r.constraint.get(), !j.enableCollision);
      r.a = a;
      r.b = b;
      r.stale = false;
    }
  }
};

JointSystem* JointSystem::Ensure() {
  Engine* engine = Engine::TryGet();
  return engine ? &engine->GetOrAddSystem<JointSystem>() : nullptr;
}

JointSystem::JointSystem() : impl_(std::make_unique<Impl>()) {}

JointSystem::~JointSystem() {
  // The world may be gone before us; it dropped its hooks then.
  if (impl_->world && PhysicsWorld::Find() == impl_->world) {
    for (auto& r : impl_->recs) impl_->Drop(*r);
    // Empty hooks stop the world from calling into the implementation that is about to be freed.
    impl_->world->SetJointHooks({});
  }
}

void JointSystem::Add(Joint& j) {
  impl_->Hook();
  auto r = std::make_unique<Impl::Rec>();
  // This runs from the base constructor, when the object is not yet a hinge or cone twist, so only
  // the pointer is stored and Build finds the type later.
  r->joint = &j;
  impl_->recs.push_back(std::move(r));
}

void JointSystem::Remove(Joint& j) {
  auto& recs = impl_->recs;
  for (auto it = recs.begin(); it != recs.end(); ++it)
    if ((*it)->joint == &j) {
      // Dropping first takes the constraint out of the world; erasing the record alone would free
      // it while still in use there.
      impl_->Drop(**it);
      recs.erase(it);
      return;
    }
}

void JointSystem::Refresh(Joint& j) {
  // Only flags the record; the constraint is replaced at the next Build, so several changes in
  // between cost one rebuild.
  if (Impl::Rec* r = impl_->Find(j)) r->stale = true;
}

// Counts built constraints, not registered joints, so a new joint adds nothing until a Build
// succeeds for it.
int JointSystem::constraintCount() const {
  return int(std::count_if(impl_->recs.begin(), impl_->recs.end(), [](auto& r) { return r->constraint != nullptr; }));
}

}  // namespace kick
