// Shared set-up for the arcade bike tests: the engine, the bike content and
// a small flat ground to ride on.
#pragma once

#include <cmath>

#include "Fixture.h"
#include "bike/RivoBikeController.h"
#include "content/BikeContent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace kick::test {

class BikeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Physics::ResetSettings();
    RegisterBikeContent();
  }

  // The bike on flat ground, settled for a second.
  RivoBikeController* RideOnFlat(float groundHalfSize = 600, Vector3 at = {0, 0.4f, 0}) {
    testground::FlatGround(groundHalfSize, 50);
    GameObject* g = testground::SpawnRivoBike(at, 0);
    bike = g->GetComponent<RivoBikeController>();
    Step(1);
    return bike;
  }

  void Hold(KeyCode key, bool down = true) { Input::SetKey(key, down); }
  void ReleaseAll() {
    for (KeyCode k : {KeyCode::W, KeyCode::S, KeyCode::Space, KeyCode::A, KeyCode::D, KeyCode::LeftShift})
      Input::SetKey(k, false);
  }

  Rigidbody& Body() const { return *bike->bikeReferences.BikeRb; }
  float Forward() const { return bike->localBikeVelocity().z; }
  float Speed() const { return bike->localBikeVelocity().Magnitude(); }
  float Yaw() const {
    Vector3 f = bike->bikeReferences.Rotator->forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
  }

  RivoBikeController* bike = nullptr;
};

}  // namespace kick::test
