/*
 * Prints how a bike behaves at speed, for a person to read when tuning or tracing the physics. The
 * first test drives on flat ground for ten seconds and prints a line each half second; the second
 * casts rays at the coastline track, then rides a bike over the same stretch. Both switch
 * PlayerControl off so that the inputs they write stay in force.
 */
#include <cmath>

#include "RaceFixture.h"
#include "platform/physics/WheelCollider.h"
#include "racing/OpponentControl.h"
#include "racing/PlayerControl.h"

namespace kick::test {

TEST_F(RaceTest, Probe) {
  flatYaw = 90;
  Motorbike_Controller* bike = BikeOnFlat();
  bike->GetComponent<PlayerControl>()->enabled(false);
  bike->controllable = true;
  for (int i = 0; i < 20; ++i) {
    bike->motorInput = 1;
    bike->steerInput = 0;
    Step(0.5f);
    auto* rb = bike->rigid.get();
    auto v = rb->velocity(); printf("v=%.2f,%.2f,%.2f e=%s t=%.1f speed=%.1f pos=%.2f,%.2f,%.2f grounded=%d/%d rpm=%.0f comp=%s\n", v.x, v.y, v.z, std::to_string(bike->transform().eulerAngles().x).c_str(), 1 + 0.5 * i, bike->currentSpeed,
           bike->transform().position().x, bike->transform().position().y, bike->transform().position().z,
           bike->frontWheelCollider->isGrounded(), bike->rearWheelCollider->isGrounded(), bike->rearWheelCollider->rpm(),
           bike->rearWheelCollider->Describe().c_str());
    (void)rb;
  }
}

}  // namespace kick::test
namespace kick::test {
TEST_F(RaceTest, ProbeTrack) {
  SceneManager::LoadScene("Track_Coastline");
  Frames(2);
  for (float x : {-20.f, -5.f, 0.f, 5.f, 30.f}) {
    RaycastHit hit;
    // The ray starts at height 5 and is 20 long, so it finds surfaces down to -15.
    bool ok = Physics::Raycast({x, 5, -2}, {0, -1, 0}, hit, 20);
    printf("x=%.0f ok=%d y=%.3f n=%.2f,%.2f,%.2f %s\n", x, ok, hit.point.y, hit.normal.x, hit.normal.y, hit.normal.z,
           ok && hit.collider() ? hit.collider()->gameObject().name().c_str() : "-");
  }
  // A yaw of 90 degrees faces the bike along +x, the line the rays have just sampled.
  GameObject* g = Instantiate(Templates::Find("PlayerVehicles/Sportbike_1"), {0, 0.4f, -2}, Quaternion::Euler(0, 90, 0));
  auto* bike = g->GetComponent<Motorbike_Controller>();
  bike->GetComponent<PlayerControl>()->enabled(false);
  for (int i = 0; i < 16; ++i) {
    // The first four steps of 0.25 s give the bike one second to settle before it may drive.
    if (i == 4) bike->controllable = true;
    bike->motorInput = 0.94f;
    bike->steerInput = 0.0f;
    Step(0.25f);
    printf("pitch=%.2f y=%.3f grounded=%d/%d vy=%.2f\n", bike->transform().eulerAngles().x, bike->transform().position().y, bike->frontWheelCollider->isGrounded(),
           bike->rearWheelCollider->isGrounded(), bike->rigid->velocity().y);
  }
}
}  // namespace kick::test
