/*
 * Drives the bike with held keys on a small built scene, steps the engine by frames or seconds,
 * and checks speeds, angles, events and sounds against the bike's own settings. Most tests start
 * with RideOnFlat, which provides the bike that the later calls read, so settings and listeners
 * are put on it only afterwards. Held keys stay down across steps until they are released, and
 * several tests rely on that. Tests that ride more than once destroy the old bike and ground
 * before the next ride. Where a state is brief or a peak matters, the test samples every frame
 * instead of looking only at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BikeFixture.h"
#include <functional>

#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"

namespace kick::test {

TEST_F(BikeTest, Rest_NoInputComesToRestWithoutRocking) {
  RideOnFlat();
  Body().velocity({0, 0, 5});
  float lowest = 1e9f, highest = -1e9f;
  float lastSpeed = 5;
  bool slowedEveryFrame = true;
  for (int i = 0; i < 12 * 60; ++i) {
    Frames(1);
    float v = Vector3::Dot(Body().velocity(), Vector3::Forward());
    lowest = std::min(lowest, v);
    if (i > 5) highest = std::max(highest, v);
    // An unchanged speed passes, as it must once the bike stands still; only a gain of more than
    // 1e-4 between two frames clears the flag.
    if (v > lastSpeed + 1e-4f) slowedEveryFrame = false;
    lastSpeed = v;
  }
  EXPECT_GE(lowest, -1e-4f);  // never rolls back
  EXPECT_TRUE(slowedEveryFrame);
  EXPECT_LT(Speed(), 0.01f);
  // Standing, not bobbing.
  float y = bike->transform().position().y;
  Step(1);
  EXPECT_NEAR(bike->transform().position().y, y, 1e-3f);
  EXPECT_TRUE(bike->bikeIsGrounded);
  EXPECT_FALSE(bike->isDoingWheelie);
  EXPECT_EQ(bike->CurrentSteerInput(), 0);
}

TEST_F(BikeTest, Throttle_FollowsTheCurveAndHoldsMaxSpeed) {
  // Starting far back along z leaves room for a straight ride of more than 44 seconds, 30 of them
  // at top speed.
  RideOnFlat(2000, {0, 0.4f, -1900});
  // Gear speeds above top speed: no shift cuts the thrust being measured.
  bike->gearSpeeds = {40, 80, 120, 160, 220};
  const float thrust = bike->bikeSettings.acceleration, top = bike->bikeSettings.maxSpeed;
  int gearChanges = 0;
  bike->bikeEvents.OnGearChange.AddListener([&] { ++gearChanges; });
  Hold(KeyCode::W);
  Step(1);
  EXPECT_NEAR(Forward(), thrust * 0.97f, 0.3f);  // full thrust at the start of the curve
  // Around half speed the curve gives 0.8 of the thrust.
  while (Forward() < top * 0.5f - thrust * 0.2f) Frames(1);
  // The measured second begins about 0.2 of the thrust below half speed and, gaining 0.8 of it,
  // ends about 0.6 above, so the 0.8 is an average over that stretch of the curve.
  float v0 = Forward();
  Step(1);
  EXPECT_NEAR(Forward() - v0, thrust * 0.8f, 0.3f);
  Step(12);
  EXPECT_NEAR(Forward(), top, 1e-3f);
  float most = 0;
  // The peak over these 1800 frames catches a brief overshoot that the final reading would miss,
  // while the final reading catches a speed that sags.
  for (int i = 0; i < 30 * 60; ++i) {
    Frames(1);
    most = std::max(most, Speed());
  }
  EXPECT_LE(most, top + 1e-3f);
  EXPECT_GE(Speed(), top - 1e-3f);
  // With every gear speed above the top speed the gear never leaves 1.
  EXPECT_EQ(bike->currentGear, 1);
  EXPECT_EQ(gearChanges, 0);
  EXPECT_TRUE(bike->bikeIsGrounded);
}

TEST_F(BikeTest, Steering_TurnsAndLeansToTheKeysSide) {
  struct Case {
    KeyCode key;
    float sign;  // +1 right
  } cases[] = {{KeyCode::D, 1}, {KeyCode::A, -1}};
  for (auto c : cases) {
    RideOnFlat();
    Hold(KeyCode::W);
    Step(2);
    float yaw = Yaw();
    Hold(c.key);
    Step(0.5f);
    EXPECT_EQ(bike->CurrentSteerInput(), int(c.sign));
    // Multiplying by the sign lets one bound serve both keys: for A, a turn of -12 degrees times
    // -1 gives 12, which passes, while a turn to the wrong side comes out negative and fails.
    EXPECT_GT(Mathf::DeltaAngle(yaw, Yaw()) * c.sign, 5);
    // Leaning into the turn: negative to the right.
    EXPECT_LT(bike->currentLeanAngle() * c.sign, -5);
    // Local Euler angles may read 0 to 360, so DeltaAngle from 0 makes them signed: 353 becomes
    // -7, which the bound below can judge.
    float roll = Mathf::DeltaAngle(0, bike->bikeReferences.LeanTransform->localEulerAngles().z);
    EXPECT_LT(roll * c.sign, -3);
    ReleaseAll();
    // The next pass builds its own bike and ground, so this pair has to go first or the second
    // ride would share the scene with the first.
    DestroyImmediate(&bike->gameObject());
    DestroyImmediate(GameObject::Find("Ground"));
  }
}

TEST_F(BikeTest, Steering_BothKeysCountAsNone) {
  RideOnFlat();
  Hold(KeyCode::W);
  Step(2);
  float yaw = Yaw();
  Hold(KeyCode::A);
  Hold(KeyCode::D);
  Step(1);
  EXPECT_EQ(bike->CurrentSteerInput(), 0);
  EXPECT_NEAR(Yaw(), yaw, 0.01f);
}

TEST_F(BikeTest, Wheelie_LeftShiftLiftsTheFrontToTheWheelieAngle) {
  RideOnFlat();
  Hold(KeyCode::W);
  Step(1);
  Hold(KeyCode::LeftShift);
  Step(3);
  EXPECT_TRUE(bike->isDoingWheelie);
  float pitch = Mathf::DeltaAngle(0, bike->bikeReferences.WheelieTransform->localEulerAngles().x);
  // Lifting the nose is a negative turn about x, hence the minus sign. Three seconds on the key
  // give the angle time to settle at its limit.
  EXPECT_NEAR(pitch, -bike->bikeSettings.maxWheelieAngle, 0.5f);
  EXPECT_FALSE(bike->frontWheelIsGrounded);
  EXPECT_TRUE(bike->rearWheelIsGrounded);
  // Let go: the front comes down and the wheelie ends.
  Hold(KeyCode::LeftShift, false);
  Step(2);
  EXPECT_FALSE(bike->isDoingWheelie);
  EXPECT_TRUE(bike->frontWheelIsGrounded);
  EXPECT_NEAR(Mathf::DeltaAngle(0, bike->bikeReferences.WheelieTransform->localEulerAngles().x), 0, 0.5f);
}

TEST_F(BikeTest, Burnout_ThrottleAndBrakeAtRestSpinsTheRearInPlace) {
  RideOnFlat();
  Transform& rear = *bike->bikeReferences.RearWheel;
  Transform& front = *bike->bikeReferences.FrontWheel;
  Quaternion rear0 = rear.localRotation(), front0 = front.localRotation();
  Vector3 at = bike->transform().position();
  Hold(KeyCode::W);
  Hold(KeyCode::S);
  Step(2);
  EXPECT_TRUE(bike->isDoingBurnout());
  EXPECT_TRUE(bike->isApplyingBrake);
  EXPECT_LT(Speed(), 0.05f);
  EXPECT_LT(Vector3::Distance(bike->transform().position(), at), 0.05f);
  EXPECT_NE(rear.localRotation(), rear0);     // the rear wheel spins
  EXPECT_EQ(front.localRotation(), front0);   // the braked front does not
  EXPECT_NEAR(bike->TotalSlip_rearWheel, 0.5f, 1e-3f);
  auto* skid = bike->bikeAudio.SkidSound.get();
  ASSERT_TRUE(skid);
  EXPECT_FALSE(skid->mute);
  // The skid volume is expected at the same 0.5 as the rear wheel's slip, so a change to the
  // burnout slip has to be checked against both.
  EXPECT_NEAR(skid->volume, 0.5f, 1e-3f);
  // The engine revs against the limiter.
  EXPECT_GT(bike->bikeAudio.engineSound->pitch, bike->bikeAudio.maxPitch - 0.3f);
  // With a steering key the bike swings round its rear wheel.
  float yaw = Yaw();
  // Throttle and brake are still held, so the steering key joins a burnout that is already
  // running.
  Hold(KeyCode::D);
  Step(2);
  EXPECT_TRUE(bike->isBournoutRotating);
  EXPECT_GT(Yaw() - yaw, 5);
}

TEST_F(BikeTest, Ramp_TakeOffOnceAndLandOnce) {
  testground::Ramp({0, 0, 40}, 0, 8, 2, 6);
  RideOnFlat();
  int takeOffs = 0, landings = 0;
  bike->bikeEvents.OnTakeOff.AddListener([&] { ++takeOffs; });
  bike->bikeEvents.OnGrounded.AddListener([&] { ++landings; });
  Hold(KeyCode::W);
  float highest = 0;
  bool airborne = false;
  for (int i = 0; i < 6 * 60; ++i) {
    Frames(1);
    highest = std::max(highest, bike->transform().position().y);
    airborne = airborne || !bike->bikeIsGrounded;
  }
  EXPECT_TRUE(airborne);
  EXPECT_GT(highest, 3);
  // Exact counts matter here: a bounce on landing, or a grounded state that flickers at the lip of
  // the ramp, would raise an event twice.
  EXPECT_EQ(takeOffs, 1);
  EXPECT_EQ(landings, 1);
  EXPECT_TRUE(bike->bikeIsGrounded);
  EXPECT_GT(bike->transform().position().z, 90);
}

TEST_F(BikeTest, Reverse_BrakesThenBacksUpToReverseMaxSpeed) {
  RideOnFlat();
  Hold(KeyCode::W);
  Step(1);
  Hold(KeyCode::W, false);
  Hold(KeyCode::S);
  // After three frames the bike still rolls forward from its second of throttle, so S brakes. Five
  // seconds later it has passed zero and the same held key drives it backwards, with the brake
  // flag off again.
  Frames(3);
  EXPECT_TRUE(bike->isApplyingBrake);
  Step(5);
  EXPECT_FALSE(bike->isApplyingBrake);
  EXPECT_NEAR(Forward(), -bike->bikeSettings.reverseMaxSpeed, 0.01f);
}

TEST_F(BikeTest, Reverse_ThrottleWhileRollingBackBrakesWithDeceleration) {
  RideOnFlat();
  Hold(KeyCode::S);
  Step(3);
  // An assertion, because the measurement below means nothing unless the bike is already rolling
  // back at a steady speed.
  ASSERT_NEAR(Forward(), -bike->bikeSettings.reverseMaxSpeed, 0.01f);
  Hold(KeyCode::S, false);
  Hold(KeyCode::W);
  float before = Forward();
  // The first braking step can come some frames after the key, so this waits for the first jump in
  // speed and stops there, before a second step adds to the difference. The limit of ten frames
  // ends the loop if no braking comes, and the check below then fails.
  for (int i = 0; i < 10 && Forward() - before < 0.1f; ++i) Frames(1);
  // One physics step of braking: deceleration, not the far weaker throttle.
  EXPECT_NEAR(Forward() - before, bike->bikeSettings.deceleration * Time::fixedDeltaTime(), 0.02f);
  EXPECT_TRUE(bike->isApplyingBrake);
  Step(1);
  EXPECT_GT(Forward(), 0);
  EXPECT_FALSE(bike->isApplyingBrake);
}

TEST_F(BikeTest, Steering_NoTurnAtRestAndTheHandBrakeTurnsHarder) {
  RideOnFlat();
  float yaw = Yaw();
  Hold(KeyCode::D);
  Step(1);
  EXPECT_EQ(bike->CurrentSteerInput(), 1);
  EXPECT_NEAR(Mathf::DeltaAngle(yaw, Yaw()), 0, 1e-4f);
  ReleaseAll();
  // The same frame of turning at the same speed, without and with the hand brake.
  float turned[2] = {};
  for (int handBrake = 0; handBrake < 2; ++handBrake) {
    // Destroying at the top of the loop covers both the bike left from the check at rest and the
    // one from the first pass.
    DestroyImmediate(&bike->gameObject());
    DestroyImmediate(GameObject::Find("Ground"));
    RideOnFlat();
    Hold(KeyCode::W);
    Step(2);
    ReleaseAll();
    Hold(KeyCode::D);
    if (handBrake) Hold(KeyCode::Space);
    Frames(1);  // the input reaches the bike
    float from = Yaw();
    Frames(1);
    turned[handBrake] = Mathf::DeltaAngle(from, Yaw());
    ReleaseAll();
  }
  EXPECT_GT(turned[0], 0.2f);
  // Only one frame is compared because the hand brake also slows the bike, and a longer window
  // would mix that into the ratio. With 0.5 degrees turned without it and a factor of 2, the
  // braked frame should turn 1 degree.
  EXPECT_NEAR(turned[1] / turned[0], bike->bikeSettings.driftTurnFactor, 0.05f);
}

TEST_F(BikeTest, HardLanding_LiftsTheBodyOnceAndKeepsAFifthOfTheFall) {
  RideOnFlat();
  Body().position(Body().position() + Vector3{0, 6, 0});
  int snaps = 0;
  float fallBefore = 0, fallAfter = 0;
  for (int i = 0; i < 3 * 60; ++i) {
    bool was = bike->bikeSnappedToGround;
    float vy = Body().velocity().y;
    Frames(1);
    // Counts only the change from off to on, and pairs the fall speed read before that frame with
    // the one after it.
    if (!was && bike->bikeSnappedToGround) {
      ++snaps;
      fallBefore = vy;
      fallAfter = Body().velocity().y;
    }
  }
  EXPECT_EQ(snaps, 1);
  EXPECT_LT(fallBefore, -4);
  // 20 percent of the fall is kept; the spring pushes back in the same step.
  EXPECT_GT(fallAfter, 0.2f * fallBefore);
  EXPECT_TRUE(bike->bikeIsGrounded);
  EXPECT_LT(Speed(), 0.05f);
}

TEST_F(BikeTest, HandBrake_StopsWithoutReversing) {
  RideOnFlat();
  Hold(KeyCode::W);
  Step(1.5f);
  Hold(KeyCode::W, false);
  Hold(KeyCode::Space);
  float lowest = 1e9f;
  for (int i = 0; i < 4 * 60; ++i) {
    Frames(1);
    lowest = std::min(lowest, Forward());
  }
  EXPECT_TRUE(bike->isApplyingHandBrake);
  EXPECT_GE(lowest, -1e-4f);
  EXPECT_LT(Speed(), 0.01f);
  // The handlebar shows the counter-steer.
  Hold(KeyCode::D);
  Step(2);
  float bar = Mathf::DeltaAngle(0, bike->bikeReferences.BikeSteering->localEulerAngles().y);
  // D steers right, yet with the hand brake still held the bar must stand at full lock on the
  // negative side.
  EXPECT_NEAR(bar, -bike->bikeSettings.maxTurnAngle, 0.5f);
}

TEST_F(BikeTest, Gears_EachGearIsAnnouncedOnceAndCutsThrust) {
  RideOnFlat();
  bike->gearSpeeds = {5, 10, 15};
  std::vector<int> announced;
  // The listener reads the gear while the event is being raised, so currentGear must already hold
  // the new value; raising the event first would record 1 and 2 instead of 2 and 3.
  bike->bikeEvents.OnGearChange.AddListener([&] { announced.push_back(bike->currentGear); });
  bool cut = false;
  Hold(KeyCode::W);
  for (int i = 0; i < 4 * 60; ++i) {
    Frames(1);
    // The cut is over again by the end of the ride, so it has to be looked for in each frame.
    cut = cut || !bike->canAccelerate;
  }
  // Gear 1 is taken at the first step, before any throttle: not announced.
  EXPECT_EQ(announced, (std::vector<int>{2, 3}));
  EXPECT_TRUE(cut);
  EXPECT_TRUE(bike->canAccelerate);
  EXPECT_EQ(bike->currentGear, 3);
  EXPECT_EQ(bike->CurrntGearProperty(), 3);
  // Slowing down keeps the gear.
  ReleaseAll();
  Hold(KeyCode::Space);
  Step(6);
  EXPECT_EQ(bike->currentGear, 3);
  Hold(KeyCode::Space, false);
  Hold(KeyCode::W);
  Step(3);
  // Speeding up again passes the lower gear speeds a second time, but the gear stayed at 3, so
  // nothing new is announced.
  EXPECT_EQ(announced.size(), 2u);
}

TEST_F(BikeTest, StopBike_CutsThrustAndMutesTheEngine) {
  RideOnFlat();
  bike->StopBike();
  Hold(KeyCode::W);
  Step(1);
  EXPECT_LT(Speed(), 0.01f);
  EXPECT_TRUE(bike->bikeAudio.engineSound->mute);
  // The throttle is still down from before, so starting the bike is the only change that can set
  // it moving.
  bike->StartBike();
  Step(1);
  EXPECT_GT(Forward(), 5);
  EXPECT_FALSE(bike->bikeAudio.engineSound->mute);
}

TEST_F(BikeTest, Wall_StopsTheBike) {
  testground::Wall({0, 2, 30}, {20, 4, 1});
  RideOnFlat();
  Hold(KeyCode::W);
  Step(4);
  // A position beyond the wall's centre would mean that the bike went through or over it under
  // steady throttle.
  EXPECT_LT(bike->transform().position().z, 30);
  EXPECT_LT(Forward(), 2);
}

TEST_F(BikeTest, Slope_SteeperThanTwentyDegreesEndsAWheelie) {
  testground::Slope({0, 0, 10}, 0, 25, 40, 10);
  RideOnFlat();
  Hold(KeyCode::W);
  Hold(KeyCode::LeftShift);
  bool wheelied = false, endedOnSlope = false;
  for (int i = 0; i < 3 * 60; ++i) {
    Frames(1);
    if (bike->isDoingWheelie) wheelied = true;
    // Requiring an earlier wheelie keeps the frames before the front lifts from counting, and the
    // rear normal shows that the wheel is on the steep face. LeftShift stays held, so letting go
    // cannot be what ended the wheelie.
    if (wheelied && !bike->isDoingWheelie && Vector3::Angle(bike->groundNormal_rear, Vector3::Up()) > 20) endedOnSlope = true;
  }
  EXPECT_TRUE(wheelied);
  EXPECT_TRUE(endedOnSlope);
  EXPECT_GT(bike->transform().position().y, 3);  // it climbs
}

TEST_F(BikeTest, Creation_WarnsAboutMissingEffects) {
  struct Case {
    const char* name;
    std::function<void(RivoBikeController&)> setUp;
    std::vector<const char*> expected;
  } cases[] = {
      {"as shipped", [](RivoBikeController&) {}, {"No Skidmarks Prefab has been assigned"}},
      {"no smoke",
       [](RivoBikeController& b) { b.bikeReferences.tireSmokePrefab = {}; },
       {"No Skidmarks Prefab has been assigned", "No Tire Smoke Prefab has been assigned"}},
      {"empty prefabs",
       [](RivoBikeController& b) {
         auto empty = Templates::Register("EmptyEffect", [] { return GameObject::Create("EmptyEffect"); });
         b.bikeReferences.tireSmokePrefab = empty;
         b.bikeReferences.skidmarksPrefab = empty;
       },
       {"No Skidmarks Controller found in the prefab", "No ParticleSystem found in the Tire Smoke prefab"}},
  };
  for (auto& c : cases) {
    LogCapture log;
    GameObject* g = nullptr;
    {
      // The case edits the prefabs while the build scope is still open, so that the bike's
      // creation checks, which run after the edit, see the changed references.
      BuildScope build;
      g = testground::SpawnRivoBike({0, 0.4f, 0});
      c.setUp(*g->GetComponent<RivoBikeController>());
    }
    int warnings = 0;
    for (auto& line : log.Lines()) warnings += line.level == LogLevel::Warning;
    // The total is checked as well as each text, so an unexpected extra warning fails the case
    // too.
    EXPECT_EQ(warnings, int(c.expected.size())) << c.name;
    for (const char* text : c.expected) EXPECT_EQ(log.Count(text), 1) << c.name << ": " << text;
    auto* bike = g->GetComponent<RivoBikeController>();
    // Only the shipped prefab yields a particle system. The missing skidmarks warned about in that
    // same case must not keep the smoke from being made.
    EXPECT_EQ(bike->tireSmoke_ps.get() != nullptr, std::string(c.name) == "as shipped") << c.name;
    DestroyImmediate(g);
  }
}

// Adds 60 units of speed along the heading frame's right, so the skid is sideways whatever way the
// bike points, then locks it with the hand brake. Once the keys are released and the slip dies
// away, the smoke must stop by itself.
TEST_F(BikeTest, TyreSmoke_PlaysWhileTheRearSlipsHard) {
  RideOnFlat();
  ParticleSystem* smoke = bike->tireSmoke_ps.get();
  ASSERT_TRUE(smoke);
  EXPECT_FALSE(smoke->isEmitting());
  Hold(KeyCode::W);
  Step(2);
  // A hard sideways skid: the rear slips beyond 0.5.
  Body().velocity(Body().velocity() + bike->bikeReferences.Rotator->right() * 60);
  Hold(KeyCode::Space);
  Frames(2);
  EXPECT_GT(bike->TotalSlip_rearWheel, 0.5f);
  EXPECT_TRUE(smoke->isEmitting());
  ReleaseAll();
  Step(4);
  EXPECT_FALSE(smoke->isEmitting());
}

TEST_F(BikeTest, Describe_ReportsTheRunnersKeys) {
  RideOnFlat();
  Hold(KeyCode::W);
  Hold(KeyCode::D);
  Step(1.5f);
  std::string d = bike->Describe();
  // The minus sign after currentLeanAngle is part of the check, because D leans the bike to the
  // right and that side is negative.
  for (const char* key : {"speed=", "forward=", "bikeIsGrounded=true", "isDoingWheelie=false", "isDoingBurnout=false",
                          "currentGear=1", "currentLeanAngle=-", "pos=", "yaw="})
    EXPECT_NE(d.find(key), std::string::npos) << key << " in " << d;
  // Heading in 0..360, growing to the right.
  float yaw = std::stof(d.substr(d.find("yaw=") + 4));
  EXPECT_GT(yaw, 0);
  EXPECT_LT(yaw, 360);
  // Repeat brings a signed heading into the reported range: -10 would read 350.
  EXPECT_NEAR(yaw, Mathf::Repeat(Yaw(), 360), 0.01f);
  Vector3 p = bike->transform().position();
  // Skips the four characters of the key; the value runs to the next space, so the three
  // coordinates must be joined by commas alone.
  std::string pos = d.substr(d.find("pos=") + 4);
  EXPECT_EQ(pos.substr(0, pos.find(' ')),
            FormatFixed(p.x, 2) + "," + FormatFixed(p.y, 2) + "," + FormatFixed(p.z, 2));
}

TEST_F(BikeTest, Runs_TheSameEachTime) {
  auto ride = [this] {
    RideOnFlat();
    Hold(KeyCode::W);
    Step(2);
    Hold(KeyCode::D);
    Step(1);
    Hold(KeyCode::LeftShift);
    Step(1);
    ReleaseAll();
    Vector3 p = bike->transform().position();
    float yaw = Yaw();
    DestroyImmediate(&bike->gameObject());
    DestroyImmediate(GameObject::Find("Ground"));
    // Plain numbers are returned so that the result outlives the engine, which is replaced between
    // the rides.
    return std::vector<float>{p.x, p.y, p.z, yaw};
  };
  auto first = ride();
  // The old engine is destroyed before the new one is built; assigning alone would construct the
  // second while the first still existed.
  engine.reset();
  engine = std::make_unique<Engine>();
  Input::Reset();
  auto second = ride();
  // Compared without tolerance: state left over from the first ride, or a step that varies between
  // runs, fails the test even if the difference is tiny.
  EXPECT_EQ(first, second);
}

}  // namespace kick::test
