#include "platform/physics/PhysicsWorldImpl.h"

// PhysicsWorld's life and the registration of colliders and bodies.

namespace kick {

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

// The lists of records are declared after the world, and members die in reverse order, so left to
// itself the world would outlive the objects it points to. Taking everything out by hand and then
// resetting the world avoids that.
PhysicsWorld::Impl::~Impl() {
  // Has to come before the loop, since RemoveBodyFromWorld calls bodyRemoved when it is set.
  jointHooks = {};  // the joints' side may be gone already
  for (auto& b : bodies) RemoveBodyFromWorld(*b);
  CompactColliders();
  for (auto& c : colliders)
    if (c->object) world->removeCollisionObject(c->object.get());
  world.reset();
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(true); }

btRigidBody* PhysicsWorld::BulletBody(const Rigidbody& rb) const {
  // Null for a body registered with another world or with none, and also while the body is not
  // simulated.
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
  // The shape is not built here but at the next sync, so several changes before it cost one build.
  impl_->MarkDirty(*c.rec_);
}

// Takes the record out of Bullet and off its body, then destroys it. Its place in the list stays
// as a null until CompactColliders runs, so a walk over the colliders has to compact first.
void PhysicsWorld::Remove(Collider& c) {
  ColliderRec* r = c.rec_;
  if (!r) return;
  impl_->Detach(*r);
  auto& d = impl_->dirtyColliders;
  // Blanks the waiting entry, which would otherwise point to a freed record when ProcessDirty
  // reaches it. The comparison makes sure the slot still belongs to this record.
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

// Takes the body out of the world while its record is whole, then turns its colliders loose. Each
// is marked dirty, so the next sync places it as scenery or on another body above it.
void PhysicsWorld::Remove(Rigidbody& rb) {
  BodyRec* b = rb.rec_;
  if (!b) return;
  impl_->RemoveBodyFromWorld(*b);
  // Its colliders are still alive (a dead one has left the lists): they find a new home.
  for (auto* list : {&b->solids, &b->triggers, &b->wheels})
    for (ColliderRec* r : *list) {
      // Only followers have a Bullet object of their own here; solids were part of the compound
      // that has just gone.
      if (r->object && r->mode == ColliderRec::Mode::BodyTrigger) impl_->world->removeCollisionObject(r->object.get());
      r->object.reset();
      // Reset by hand instead of through Detach, which would erase from the very lists being
      // walked.
      r->mode = ColliderRec::Mode::Detached;
      r->body = nullptr;
      impl_->MarkDirty(*r);
    }
  auto& d = impl_->dirtyBodies;
  // The body is dropped from the dirty list before its record is freed below, or ProcessDirty
  // would rebuild a dangling pointer.
  d.erase(std::remove(d.begin(), d.end(), b), d.end());
  auto& list = impl_->bodies;
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == b; }), list.end());
  rb.rec_ = nullptr;
}

void PhysicsWorld::MarkDirty(Rigidbody& rb) {
  if (rb.rec_) impl_->MarkDirty(*rb.rec_);
}

// The flag keeps a collider from being queued twice, and dirtySlot lets Remove blank its entry
// without a search.
void PhysicsWorld::Impl::MarkDirty(ColliderRec& r) {
  if (r.dirty) return;
  r.dirty = true;
  r.dirtySlot = dirtyColliders.size();
  dirtyColliders.push_back(&r);
}

// Moves the live records down over the holes, keeps their order and corrects their slots: [A,
// null, B] becomes [A, B], and B's slot goes from 2 to 1. Only the owning pointers move, so plain
// pointers to the records held elsewhere stay valid.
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

// A new record starts out with dirty set but is not in the list yet, so the flag alone does not
// prove it is queued. The search adds it when it is missing and keeps it from being listed twice.
void PhysicsWorld::Impl::MarkDirty(BodyRec& b) {
  if (b.dirty) {
    if (std::find(dirtyBodies.begin(), dirtyBodies.end(), &b) == dirtyBodies.end()) dirtyBodies.push_back(&b);
    return;
  }
  b.dirty = true;
  dirtyBodies.push_back(&b);
}

}  // namespace kick
