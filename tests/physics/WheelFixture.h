// Vehicles for the wheel-collider tests: a 1000 kg car on four wheels (its
// centre of mass 0.8 m above the ground at rest) and the race bike's set-up
// on two wheels with the local roll axis frozen.
#pragma once

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/Transform.h"

namespace kick::test {

namespace wheeltest {
constexpr float kRadius = 0.35f;
constexpr float kTravel = 0.3f;
constexpr float kMass = 1000;
}  // namespace wheeltest

class WheelTest : public PhysicsTest {
 protected:
  struct Car {
    Rigidbody* body = nullptr;
    WheelCollider* frontLeft = nullptr;
    WheelCollider* frontRight = nullptr;
    WheelCollider* rearLeft = nullptr;
    WheelCollider* rearRight = nullptr;
    WheelCollider* all[4] = {};
  };

  // A 1000 kg box on four wheels, wheel tops at the body's origin height.
  // `halfTrack` is half the distance between left and right wheels.
  Car MakeCar(Vector3 at, float targetPosition = 0.5f, Quaternion rotation = Quaternion::Identity(),
              float halfTrack = 0.8f, float travel = wheeltest::kTravel) {
    using namespace wheeltest;
    Car car;
    BuildScope b;
    auto* g = GameObject::Create("Car");
    g->transform().SetPositionAndRotation(at, rotation);
    g->AddComponent<BoxCollider>(Vector3{1.6f, 0.4f, 3.6f}, Vector3{0, 0.3f, 0});
    car.body = g->AddComponent<Rigidbody>();
    car.body->mass(kMass);
    int i = 0;
    for (float z : {1.5f, -1.5f})
      for (float x : {-halfTrack, halfTrack}) {
        auto* w = GameObject::Create("Wheel", &g->transform());
        w->transform().localPosition({x, 0, z});
        auto* wc = w->AddComponent<WheelCollider>();
        wc->radius(kRadius);
        wc->suspensionDistance(travel);
        JointSpring s = wc->suspensionSpring();
        s.targetPosition = targetPosition;
        wc->suspensionSpring(s);
        car.all[i++] = wc;
      }
    car.frontLeft = car.all[0], car.frontRight = car.all[1], car.rearLeft = car.all[2], car.rearRight = car.all[3];
    return car;
  }

  // Where the car's origin sits at rest above flat ground.
  static float CarRestHeight(float targetPosition = 0.5f, float travel = wheeltest::kTravel) {
    return travel + wheeltest::kRadius - (1 - targetPosition) * travel;
  }

  struct Bike {
    Rigidbody* body = nullptr;
    WheelCollider* front = nullptr;
    WheelCollider* rear = nullptr;
  };
  static constexpr float kBikeRadius = 0.32f;
  static constexpr float kBikeTravel = 0.2f;

  // The race bike: 250 kg, roll frozen, drag 0.01, no angular drag, angular
  // speed limit 2, wheels of 150 kg on spring 60000 / damper 4500.
  Bike MakeBike(Vector3 at, Vector3 centerOfMass = {0, 0.1f, 0.05f}, float mass = 250,
                Quaternion rotation = Quaternion::Identity()) {
    Bike bike;
    BuildScope b;
    auto* g = GameObject::Create("Bike");
    g->transform().SetPositionAndRotation(at, rotation);
    g->AddComponent<BoxCollider>(Vector3{0.4f, 0.6f, 1.8f}, Vector3{0, 0.4f, 0});
    bike.body = g->AddComponent<Rigidbody>();
    bike.body->mass(mass);
    bike.body->centerOfMass(centerOfMass);
    bike.body->constraints(RigidbodyConstraints::FreezeRotationZ);
    bike.body->drag(0.01f);
    bike.body->angularDrag(0);
    bike.body->maxAngularVelocity(2);
    for (float z : {0.7f, -0.7f}) {
      auto* w = GameObject::Create(z > 0 ? "Front" : "Rear", &g->transform());
      w->transform().localPosition({0, 0, z});
      auto* wc = w->AddComponent<WheelCollider>();
      wc->radius(kBikeRadius);
      wc->suspensionDistance(kBikeTravel);
      wc->mass(150);
      wc->wheelDampingRate(1);
      wc->suspensionSpring(JointSpring{60000, 4500, 0.5f});
      (z > 0 ? bike.front : bike.rear) = wc;
    }
    return bike;
  }
  static float BikeRestHeight() { return kBikeRadius + 0.5f * kBikeTravel; }

  // A static slab tilted by `degrees` about `axis`, its top face through the origin.
  GameObject* Slope(float degrees, Vector3 axis) {
    auto* g = GameObject::Create("Ground");
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    g->transform().SetPositionAndRotation(q * Vector3{0, -0.5f, 0}, q);
    g->AddComponent<BoxCollider>(Vector3{600, 1, 600});
    return g;
  }

  static float ForwardSpeed(const Car& c) { return Vector3::Dot(c.body->velocity(), c.body->transform().forward()); }
  static float SideSpeed(const Car& c) { return Vector3::Dot(c.body->velocity(), c.body->transform().right()); }
  static float Load(const WheelCollider* w) {
    WheelHit hit;
    return w->GetGroundHit(hit) ? hit.force : 0;
  }
};

}  // namespace kick::test
