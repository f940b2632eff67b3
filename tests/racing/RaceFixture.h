// Shared set-up for the race tests: the engine with the race content, and
// helpers that put race bikes on flat ground or a whole race on a track.
#pragma once

#include "Fixture.h"
#include "content/BikeContent.h"
#include "content/Content.h"
#include "content/RaceContent.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "racing/Motorbike_Controller.h"

namespace kick::test {

class RaceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Physics::ResetSettings();
    RegisterContent();
  }

  // A race bike from its template on flat ground, settled for a second.
  float flatCell = 50;
  float flatYaw = 0;
  Motorbike_Controller* BikeOnFlat(const std::string& templ = "PlayerVehicles/Sportbike_1", Vector3 at = {0, 0.4f, 0}) {
    testground::FlatGround(1500, flatCell);
    GameObject* g = Instantiate(Templates::Find(templ), at, Quaternion::Euler(0, flatYaw, 0));
    auto* bike = g->GetComponent<Motorbike_Controller>();
    Step(1);
    return bike;
  }
};

}  // namespace kick::test
