// How the free-ride bike template rides: turns that a fast arcade bike would
// make at every speed, gears that shift on the way to top speed, and a
// burnout donut. These pin the template's tuning as a player feels it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BikeFixture.h"
#include "platform/audio/AudioSource.h"

namespace kick::test {

class BikeHandlingTest : public BikeTest {
 protected:
  // The bike on the throttle at `speed`, heading +z, settled on a big flat ground.
  void RideAt(float speed) {
    RideOnFlat(1500, {0, 0.4f, -1400});
    Hold(KeyCode::W);
    Body().velocity({0, 0, speed});
    Frames(3);
  }
  Vector3 Flat(Vector3 v) const { return {v.x, 0, v.z}; }
  // The largest sideways pull over `seconds`, from the velocity's change
  // across the direction of travel, 0.1 s at a time.
  float MostSidewaysPull(float seconds) {
    float most = 0;
    for (float t = 0; t < seconds; t += 0.1f) {
      Vector3 v0 = Flat(Body().velocity());
      Step(0.1f);
      Vector3 v1 = Flat(Body().velocity());
      Vector3 dir = v0.Normalized();
      Vector3 change = v1 - v0;
      Vector3 across = change - dir * Vector3::Dot(change, dir);
      most = std::max(most, across.Magnitude() / 0.1f);

    }
    return most;
  }
  float Heading(Vector3 v) const { return std::atan2(v.x, v.z) * Mathf::Rad2Deg; }
};

// Held with the throttle from 20 to 80 m/s: a wide sweep, never a spinning
// top. Above about 50 m/s the tyres give first and the bike slides wide.
TEST_F(BikeHandlingTest, HeldFullTurn_PullsUnderTwoGAtAnySpeed) {
  for (float speed : {20.0f, 30.0f, 40.0f, 50.0f, 60.0f, 70.0f, 80.0f}) {
    RideAt(speed);
    float course = Heading(Body().velocity());
    Hold(KeyCode::D);
    float pull = MostSidewaysPull(4);
    EXPECT_LT(pull, 2 * 9.81f) << speed;
    // Yet it does turn, and the way the key says.
    EXPECT_GT(Mathf::DeltaAngle(course, Heading(Body().velocity())), 45) << speed;
    EXPECT_TRUE(bike->bikeIsGrounded) << speed;
    ReleaseAll();
    DestroyImmediate(&bike->gameObject());
    DestroyImmediate(GameObject::Find("Ground"));
  }
}

// A 0.2 s tap at 28 m/s is a lane change, not a U-turn.
TEST_F(BikeHandlingTest, Tap_TurnsLittleAtSpeed) {
  RideAt(28);
  float yaw = Yaw();
  float course = Heading(Body().velocity());
  Hold(KeyCode::D);
  Step(0.2f);
  Hold(KeyCode::D, false);
  Step(1);
  for (float turned : {Mathf::DeltaAngle(yaw, Yaw()), Mathf::DeltaAngle(course, Heading(Body().velocity()))}) {
    EXPECT_LT(turned, 15);
    EXPECT_GT(turned, 2);
  }
}

// Two seconds of full turn from 40 m/s, on and off the throttle.
TEST_F(BikeHandlingTest, HeldTurn_KeepsTwoThirdsOfItsSpeed) {
  for (bool throttle : {true, false}) {
    RideAt(40);
    if (!throttle) Hold(KeyCode::W, false);
    Hold(KeyCode::D);
    Step(2);
    EXPECT_GT(Body().velocity().Magnitude(), 40 * 2.0f / 3) << throttle;
    ReleaseAll();
    DestroyImmediate(&bike->gameObject());
    DestroyImmediate(GameObject::Find("Ground"));
  }
}

// From rest to top speed: every gear is announced with its sound, below top speed.
TEST_F(BikeHandlingTest, Gears_ShiftWithTheirSoundOnTheWayToTopSpeed) {
  RideOnFlat(2000, {0, 0.4f, -1900});
  std::vector<int> announced;
  std::vector<float> at;
  int sounds = 0;
  bike->bikeEvents.OnGearChange.AddListener([&] { announced.push_back(bike->currentGear); at.push_back(Speed()); });
  Hold(KeyCode::W);
  bool wasPlaying = false;
  float t80 = -1;  // when top speed is reached
  for (int i = 0; i < 25 * 60; ++i) {
    Frames(1);
    bool playing = bike->bikeAudio.gearShiftSound->isPlaying();
    if (playing && !wasPlaying) ++sounds;
    wasPlaying = playing;
    if (t80 < 0 && Speed() > 79.5f) t80 = float(i) / 60;
  }
  const int gears = int(bike->gearSpeeds.size());
  std::vector<int> expected;
  for (int g = 2; g <= gears; ++g) expected.push_back(g);
  EXPECT_EQ(announced, expected);
  EXPECT_EQ(sounds, gears - 1);
  for (float speed : at) EXPECT_LT(speed, bike->bikeSettings.maxSpeed - 5);
  EXPECT_GT(t80, 0);  // top speed reached
  EXPECT_LT(t80, 15);
}

// Throttle, brake and a steering key at rest: the rear swings round the front
// fast enough to see, the bike staying on the spot.
TEST_F(BikeHandlingTest, Burnout_DonutTurnsAtANoticeableRate) {
  RideOnFlat();
  Hold(KeyCode::W);
  Hold(KeyCode::S);
  Step(1);
  Hold(KeyCode::D);
  Step(1);
  float yaw = Yaw();
  Vector3 front = bike->bikeReferences.FrontWheel->position();
  Step(2);
  EXPECT_TRUE(bike->isBournoutRotating);
  float rate = Mathf::DeltaAngle(yaw, Yaw()) / 2;  // under 180 degrees in 2 s: no wrap
  EXPECT_GT(rate, 40);
  EXPECT_LT(Vector3::Distance(front, bike->bikeReferences.FrontWheel->position()), 0.5f);
}

}  // namespace kick::test
