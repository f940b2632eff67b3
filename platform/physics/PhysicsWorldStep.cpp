#include "platform/physics/PhysicsWorldImpl.h"

// The fixed step: forces, one Bullet step, poses written back, continuous
// detection for fast bodies, then contacts delivered to the behaviours.

namespace kick {

namespace {

// A contact counts while the surfaces are this close (the engine's contact offset).
constexpr float kContactOffset = 0.01f;

const PhysicsMaterial& DefaultMaterial() {
  static const PhysicsMaterial m("Default");
  return m;
}

bool Meets(int a, int b) { return (Physics::GetLayerCollisionMask(a) & (1u << b)) != 0; }

struct ProxyCollect : btBroadphaseAabbCallback {
  std::vector<btCollisionObject*>* out = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// Whether the segment a..b passes through the box lo..hi.
bool SegmentMeetsBox(const btVector3& a, const btVector3& b, const btVector3& lo, const btVector3& hi) {
  btScalar enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    const btScalar d = b[i] - a[i];
    if (d == 0) {
      if (a[i] < lo[i] || a[i] > hi[i]) return false;
      continue;
    }
    btScalar t0 = (lo[i] - a[i]) / d, t1 = (hi[i] - a[i]) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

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
    t.RestoreLocalPose(b.stepLocalPosition, b.stepLocalRotation);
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
      b.stepLocalPosition = t.localPosition();
      b.stepLocalRotation = t.localRotation();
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
      SweepSphere(sphere, btTransform(end.getRotation(), at), btTransform(end.getRotation(), at + rest), hit);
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

void PhysicsWorld::Impl::SweepSphere(const btSphereShape& sphere, const btTransform& from, const btTransform& to,
                                     btCollisionWorld::ConvexResultCallback& hit) {
  // Bullet's own sweep walks the broadphase with the path, the nodes grown
  // by the sphere, which costs more than the sweep itself. The same objects
  // are found here from the box around the whole path, each kept only when
  // the path meets its box grown by the sphere (as Bullet's walk keeps it:
  // an object just outside that is never swept against, even though the
  // sweep's margins would report it touching).
  const btScalar r = sphere.getRadius();
  const btVector3 grow(r, r, r);
  const btVector3& a = from.getOrigin();
  const btVector3& b = to.getOrigin();
  btVector3 lo = a, hi = a;
  lo.setMin(b);
  hi.setMax(b);
  sweepCandidates.clear();
  ProxyCollect cb;
  cb.out = &sweepCandidates;
  broadphase.aabbTest(lo - grow, hi + grow, cb);
  for (btCollisionObject* o : sweepCandidates) {
    if (hit.m_closestHitFraction == 0) break;
    const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    if (!SegmentMeetsBox(a, b, proxy->m_aabbMin - grow, proxy->m_aabbMax + grow)) continue;
    if (!hit.needsCollision(o->getBroadphaseHandle())) continue;
    btCollisionWorld::objectQuerySingle(&sphere, from, to, o, o->getCollisionShape(), o->getWorldTransform(), hit, 0);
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

}  // namespace kick
